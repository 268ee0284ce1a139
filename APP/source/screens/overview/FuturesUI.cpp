/*
 * Runs a page that lists quotes of stock futures, from one request to live updates. Showing the
 * page drops the old rows and asks for the last matches; the reply is cached by symbol, turned
 * into rows and sorted. Update then subscribes the rows one by one and stream events write new
 * figures into them, while a short timer gathers the re-sorts. Sorting, resizing and building all
 * end in LayoutRows, which sets the row positions and the scroll range that painting relies on.
 * Painting stamps hidden label controls once per visible row, so the labels serve as templates.
 */
#include "screens/overview/FuturesUI.h"

#include "data/DataHubEvents.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/FutureMessageTarget.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDestinationText = 3111;
constexpr int kPoolKeyText = 11;
// Updates within this time share one re-sort.
constexpr float kResortDelay = 0.5f;
const ColorF kRise { 0.8824f, 0.2314f, 0.2314f, 1.0f };
const ColorF kFall { 0.1922f, 0.6627f, 0.1922f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };

// Red above zero, green below it, white for exactly zero.
const ColorF& ColourOf(float value)
{
    return value > 0 ? kRise : (value < 0 ? kFall : kEven);
}

// The stocks of the table that have a stock future, in table order.
template <typename Visit>
void ForEachStockFuture(Visit visit)
{
    // Walks the whole stock table and passes on the records that are a StockPreset with a
    // commodity code. The request body and the rows both come from this walk, so they cover the
    // same futures in the same order.
    PresetDB& stocks = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = stocks.FindFirstFrom(nullptr, 0, cursor); record; record = stocks.FindNextFrom(cursor)) {
        if (const auto* stock = dynamic_cast<const StockPreset*>(record); stock && !stock->CommodityCode.empty())
            visit(*stock);
    }
}

} // namespace

FuturesUI::FuturesUI()
    : m_painter(&DefaultChartPainter())
{
}

FuturesUI::~FuturesUI() = default;

void FuturesUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    if (m_itemListPanel) {
        // The press handlers are empty, so a tap on a row does nothing. The paint handler
        // dereferences the panel, which is why it is installed only once the panel is known to
        // exist.
        InstallListPanel(m_itemListPanel,
            { .down = [](int, int) { }, .move = [](int, int) { }, .up = [](int, int) { }, .doubleClick = {},
                .paint = [this] { PaintList(*m_itemListPanel); } });
    }
    m_linePanel = BindControl(*this, "LinePanel");
    VC_Control* boardPanel = BindControl(*this, "BoardPanel");
    m_nameLabel = BindControl(*this, "NameLabel");
    m_priceLabel = BindControl(*this, "PriceLabel");
    m_volumeLabel = BindControl(*this, "VolumeLabel");
    m_diffLabel = BindControl(*this, "DiffLabel");
    m_diffRateLabel = BindControl(*this, "DiffRateLabel");
    m_spreadLabel = BindControl(*this, "SpreadLabel");
    m_spreadRateLabel = BindControl(*this, "SpreadRateLabel");
    // These controls are hidden because PaintRow stamps them at the position of a row; left
    // visible they would also show once at their own place.
    for (VC_Control* hidden : { m_linePanel, boardPanel, m_nameLabel, m_priceLabel, m_volumeLabel, m_diffLabel, m_diffRateLabel,
             m_spreadLabel, m_spreadRateLabel })
        ShowControl(hidden, false);
    for (int i = 0; i < kColumns; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        m_sortButtons[slot] = BindControlAs<VC_Button>(*this, "SortButton" + std::to_string(i));
        OnControlClick(m_sortButtons[slot], [this, i](VC_Control*) { OnSortButton(i); });
        m_arrowButtons[slot] = BindControlAs<VC_Button>(*this, "ArrawButton" + std::to_string(i));
    }
    OnControlClick(BindControl(*this, "BackButton"), [this](VC_Control*) { SendMessage(EventEscape, 0, 0); });
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    // The anchor is set before CreateFor, which is handed this context for the message box.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_itemListPanel, m_scrollBar);
}

void FuturesUI::OnClose()
{
    // The rows go first, while their destinations can still be released.
    DeleteRows();
    CustomUI::OnClose();
}

void FuturesUI::DeleteRows()
{
    // The destinations live in the rows, so they are released before the rows are cleared. This
    // covers rows that have no subscription id at the moment, such as those whose id a stream
    // error emptied.
    for (const FuturesQuoteRow& row : m_rows)
        Subscriptions().ReleaseDestination(row.destination);
    m_rows.clear();
}

std::string FuturesUI::BuildRequestBody()
{
    // For the codes AAF and BBF the body is {"codes":["AAF","BBF"]}; with no stock future it is
    // {"codes":[]}.
    std::string body = "{\"codes\":[";
    bool first = true;
    ForEachStockFuture([&](const StockPreset& stock) {
        if (!first)
            body += ',';
        first = false;
        body += '"' + JsonEscape(stock.CommodityCode) + '"';
    });
    return body + "]}";
}

void FuturesUI::OnShow(bool shown)
{
    if (!shown)
        return;
    FitToMainFrame();
    // Rows of an earlier show must go, because OnMatchReply ignores a reply while rows stand.
    DeleteRows();
    m_futureMatchCache.clear();
    RequestMatches();
    // The column starts at total volume; the direction is set when the reply arrives. The scroll
    // flag is raised after FitToMainFrame, whose LayoutRows would otherwise use it up before the
    // new rows exist.
    m_sortColumn = 2;
    m_scrollToTop = true;
    m_resortTimer = 0;
}

void FuturesUI::RequestMatches()
{
    GameCenter* hub = CurrentHub();
    // True only when there is a hub and it did not take the request; EventAuthTokenReady then asks
    // again. Without a hub nothing waits for the token.
    m_matchAwaitsToken = hub && !hub->RequestStockFuturesMatch(BuildRequestBody(), false, GetClassName());
}

void FuturesUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (RunsOut(m_matchCountdown, seconds) && m_rows.empty())
        RequestMatches();
    // A row that gets no id does not end the loop, so it cannot hold up the rows behind it; it is
    // tried again in the next frame. A record the stream already holds is applied at once, without
    // waiting for an update.
    for (FuturesQuoteRow& row : m_rows) {
        if (!row.subId.empty())
            continue;
        row.subId = Subscriptions().Future(row.subName, row.destination);
        if (const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.destination))
            row.ApplyStream(*record);
        // One new subscription a frame.
        if (!row.subId.empty())
            break;
    }
    if (m_resortTimer > 0) {
        m_resortTimer -= seconds;
        if (m_resortTimer <= 0)
            SortRows();
    }
}

void FuturesUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Events that arrive while the page is hidden are dropped, the base class included; the next
    // show loads everything afresh.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventEscape:
        if (MainFrameHost* frame = GetMainFrameHost())
            frame->OpenMarketPage(0);
        handled = true;
        break;
    case EventFutureMessageReady: {
        FutureMessageTarget target(message.text);
        for (FuturesQuoteRow& row : m_rows) {
            if (message.text.empty() || row.subId.empty())
                continue;
            if (!target.IsOf(row.subId, row.destination))
                continue;
            if (const SubscribedFuture* record = DravelFutureStomp::FindSubscription(row.destination))
                row.ApplyStream(*record);
            break;
        }
        // A running timer is not restarted, so steady updates cannot put the re-sort off. Updates
        // at 0.0, 0.2 and 0.4 seconds share the sort at about 0.5.
        if (m_resortTimer <= 0)
            m_resortTimer = kResortDelay;
        break;
    }
    case EventFutureStreamError:
    case EventDailyReset:
        // Empty ids make Update subscribe the rows again, one a frame; their figures stay on show
        // until then.
        for (FuturesQuoteRow& row : m_rows)
            row.subId.clear();
        break;
    case EventStockFuturesMatchReady:
        OnMatchReply(static_cast<int>(message.param1));
        break;
    case EventAuthTokenReady: {
        // Rows built already follow their streams; a page left without them asks again.
        const bool refused = !m_matchRetry.TokenCame(message).empty();
        if (message.param1 == 0 && (m_matchAwaitsToken || refused) && m_rows.empty())
            RequestMatches();
        break;
    }
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void FuturesUI::OnMatchReply(int error)
{
    // Refused, the matches are asked again while no row stands: with the new token after a 401, at
    // the pace of every refusal after another.
    if (!m_matchRetry.Took(CurrentHub(), EventStockFuturesMatchReady, error, m_matchCountdown))
        return;
    // Later replies of the same load change nothing once the rows stand.
    if (!m_rows.empty())
        return;
    CacheFutureMatches();
    BuildRows();
    // With the direction at 0 and the column unchanged, OnSortButton steps to 1: the list opens
    // descending with its arrow shown. A column chosen before the reply is kept.
    m_sortDirection = 0;
    OnSortButton(m_sortColumn);
    std::printf("futures: %zu rows, %zu quoted\n", m_rows.size(), m_futureMatchCache.size());
    std::fflush(stdout);
}

void FuturesUI::CacheFutureMatches()
{
    m_futureMatchCache.clear();
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    LockedRecordList<GameCenter::Match>& list = hub->stockFuturesMatchList;
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        // The reference keeps the record alive while it is read; an index without a record is
        // skipped. emplace keeps the first record of a symbol and ignores later ones.
        if (const RefPtr<GameCenter::Match> record = list.At(i))
            m_futureMatchCache.emplace(record->symbol, record->matchText);
    }
}

void FuturesUI::BuildRows()
{
    DeleteRows();
    ForEachStockFuture([this](const StockPreset& stock) {
        // The reference holds until the next emplace_back, so the row is filled completely within
        // this visit.
        FuturesQuoteRow& row = m_rows.emplace_back();
        row.tableOrder = static_cast<int>(m_rows.size());
        row.nameText = stock.FutureName + "(" + stock.CommodityCode + ")";
        row.destination = GetString(kDestinationText) + stock.CommodityCode;
        // A code missing from the futures table leaves the pool key empty; the row still stands
        // and can show its cached match.
        if (const BasePreset* future = GetFutureTable().FindByKey(stock.CommodityCode))
            row.subName = GetString(kPoolKeyText, future->GetId());
        if (auto cached = m_futureMatchCache.find(stock.CommodityCode); cached != m_futureMatchCache.end())
            row.ApplyMatch(cached->second);
    });
    LayoutRows();
}

void FuturesUI::OnSortButton(int column)
{
    for (VC_Button* arrow : m_arrowButtons)
        ShowControl(arrow, false);
    if (column == m_sortColumn) {
        // Repeated clicks on one column go from 1 (descending) to 2 (ascending) to 0, where no
        // arrow shows, and then to 1 again. Another column starts at 1.
        if (++m_sortDirection > 2) {
            m_sortDirection = 0;
            SortRows();
            return;
        }
    } else {
        m_sortColumn = column;
        m_sortDirection = 1;
    }
    if (column >= 0 && column < kColumns) {
        if (VC_Button* arrow = m_arrowButtons[static_cast<std::size_t>(column)]) {
            ShowControl(arrow, true);
            arrow->SetDown(m_sortDirection == 1);
        }
    }
    SortRows();
}

void FuturesUI::SortRows()
{
    if (m_sortColumn < 0)
        return;
    // Direction 0 leaves the rows in the order they already have; the table order is not restored.
    if (m_sortDirection != 0) {
        const int column = m_sortColumn;
        const bool descending = m_sortDirection == 1;
        // Rows of equal value stand in the stock table's order, so that they keep their places
        // between re-sorts and a list kept open orders them as one opened afresh does.
        std::sort(m_rows.begin(), m_rows.end(), [column, descending](const FuturesQuoteRow& a, const FuturesQuoteRow& b) {
            const double x = a.SortKey(column), y = b.SortKey(column);
            if (x != y)
                return descending ? x > y : x < y;
            return a.tableOrder < b.tableOrder;
        });
    }
    LayoutRows();
}

void FuturesUI::LayoutRows()
{
    const int h = m_nameLabel ? m_nameLabel->GetHeight() : 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].rowY = static_cast<int>(i) * h;
        m_rows[i].rowHeight = h;
    }
    if (!m_scrollBar || !m_itemListPanel)
        return;
    const int panelHeight = m_itemListPanel->GetHeight();
    const int total = static_cast<int>(m_rows.size()) * h;
    // The range is what does not fit the panel: 20 rows of 30 in a panel of 400 give 600 - 400 =
    // 200, while 5 rows give 0. A position beyond a shrunken range is pulled back to its end.
    const int max = std::max(0, std::max(total, panelHeight) - panelHeight);
    m_scrollBar->SetMax(max);
    if (m_scrollBar->GetPosition() > max)
        m_scrollBar->SetPosition(max);
    m_scrollBar->SetAutoDragSize(false);
    m_scrollBar->SetPageSize(h);
    if (m_scrollToTop) {
        m_scrollBar->SetPosition(0);
        m_scrollToTop = false;
    }
}

void FuturesUI::PaintList(VC_Control& panel)
{
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    m_painter->ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    for (const FuturesQuoteRow& row : m_rows) {
        const int dy = row.rowY - position;
        // Rows partly in view are painted and cut by the clip. With rows of 30, a panel of 300 and
        // position 45, row 0 (-45 to -15) is skipped, row 1 (-15 to 15) is painted, and row 12 at
        // 315 is skipped.
        if (dy < panel.GetHeight() && dy + row.rowHeight > 0)
            PaintRow(row, dy);
    }
}

void FuturesUI::PaintRow(const FuturesQuoteRow& row, int dy)
{
    // Draws a control moved down by the row's offset; a control missing from the layout is passed
    // over.
    const auto stamp = [this, dy](VC_Control* control, const std::string* caption, const ColorF* colour) {
        if (control)
            m_painter->Stamp(*control, control->GetLeft(), control->GetTop() + dy, caption, colour);
    };
    stamp(m_nameLabel, &row.nameText, nullptr);
    // A future that has not traded shows its name only.
    if (row.price > 0) {
        // A future whose stream is away keeps its figures, in the grey of an old quote.
        const bool old = Looks().Old(StreamSource::Future(row.destination));
        const ColorF changeColour = streamlook::Colour(old, ColourOf(row.change));
        const ColorF spreadColour = streamlook::Colour(old, ColourOf(row.spread));
        stamp(m_priceLabel, &row.priceText, &changeColour);
        stamp(m_volumeLabel, &row.volumeText, nullptr);
        // The spread values go to DiffLabel and DiffRateLabel, the change to SpreadLabel and
        // SpreadRateLabel.
        stamp(m_diffLabel, &row.spreadText, &spreadColour);
        stamp(m_diffRateLabel, &row.spreadRatioText, &spreadColour);
        stamp(m_spreadLabel, &row.changeText, &changeColour);
        stamp(m_spreadRateLabel, &row.changePctText, &changeColour);
    }
    stamp(m_linePanel, nullptr, nullptr);
}

void FuturesUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    // Without a main frame the rectangle stays the panel's own size, so its height does not
    // change.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    if (m_itemListPanel) {
        // The list reaches down to the background's bottom edge: a background at 40 with height
        // 600 ends at 640, so a list starting at 120 becomes 520 high.
        const int height = bottom - m_itemListPanel->GetTop();
        m_itemListPanel->SetHeight(height);
        if (m_scrollBar)
            m_scrollBar->SetHeight(height);
    }
    // The scroll range depends on the new panel height, so the layout comes last.
    LayoutRows();
}
