/*
 * Runs the rise/fall page: it asks the hub for counts, trend and list in turn, builds band entries
 * from the records and paints two charts from them. OnEvent lets each accepted reply start the
 * countdown of the next request, and the list reply calls RebuildBands. Selecting a band only
 * marks its entry as not loaded; the next Update copies its stocks into the list. groupItems,
 * m_bandEntries and, by position, m_groupButtons share one index, so the first two must be filled
 * and cleared together. Mouse handlers change the selection or the cursor, which the paint
 * handlers then read.
 */
#include "screens/overview/RiseFallPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
// Text ids for GetString: the first takes one number, the second an hour and a minute, the third
// the four series values.
constexpr int kCountText = 16;
constexpr int kMinuteText = 109;
constexpr int kTrendInfoText = 8507;
// The strongest rising band, selected when no band is asked for.
constexpr int kDefaultBand = 11;
// Seconds, and above zero on purpose: RunsOut takes a countdown of 0 as stopped, so 0 would never
// send the request.
constexpr float kNextRequest = 0.1f;
constexpr float kFirstCountDelay = 60.0f;
const ColorF kRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1.0f };
const ColorF kFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kCursor { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1.0f };

// True just once, on the call that takes the countdown to zero or below; after that it rests until
// set again. From 0.1 with frames of 0.04 it goes 0.06, 0.02, -0.02 and fires on the third call.
bool RunsOut(float& countdown, float seconds)
{
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

} // namespace

RiseFallPageframeUI::RiseFallPageframeUI()
    : m_painter(&DefaultChartPainter())
{
    strategyFeedEnabled = false;
}

RiseFallPageframeUI::~RiseFallPageframeUI() = default;

void RiseFallPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    InstallHandlers(m_groupPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnChartMouseDown(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnChartMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control* panel) { DrawDistribution(*panel); };
    });
    m_udLabel = BindControlAs<VC_Label>(*this, "UDLabel");
    // The number in the control's name is its place in the array, and SelectBand uses that place
    // as the index into groupItems.
    for (std::size_t i = 0; i < m_groupButtons.size(); ++i) {
        m_groupButtons[i] = BindControlAs<VC_Button>(*this, "GroupButton" + std::to_string(i));
        OnControlClick(m_groupButtons[i], [this](VC_Control* button) { SelectBand(button); });
    }
    m_ratePanel = BindControl(*this, "RatePanel");
    m_rateBullLabel = BindControlAs<VC_Label>(*this, "RateBullLabel");
    m_rateBearLabel = BindControlAs<VC_Label>(*this, "RateBearLabel");
    m_infoViewer = BindControlAs<VC_HTMLViewer>(*this, "InfoViewer");
    m_trendPanel = BindControl(*this, "TrendPanel");
    InstallHandlers(m_trendPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseMove = [this](VC_Control*, int x, int) { OnTrendMouseMove(x); };
        handlers.OnDoubleClick = [this](VC_Control*, int, int x, int) { OnTrendDoubleClick(x); };
        handlers.OnPaint = [this](VC_Control* panel) { DrawTrend(*panel); };
    });
    m_trendTimeLabel = BindControlAs<VC_Label>(*this, "TrendTimeLabel");
    m_trendLabel = BindControlAs<VC_Label>(*this, "TrendLabel");
    m_xPanel = BindControl(*this, "XPanel");
    m_xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    m_titleLabel = BindControl(*this, "TitleLabel");
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    // These controls are hidden because the paint handlers use them as patterns: labels are
    // stamped wherever a text is needed, and the rate panel only lends its rectangle to the ratio
    // bar.
    for (VC_Control* hidden : { static_cast<VC_Control*>(m_udLabel), m_ratePanel, static_cast<VC_Control*>(m_rateBullLabel),
             static_cast<VC_Control*>(m_rateBearLabel), static_cast<VC_Control*>(m_trendTimeLabel),
             static_cast<VC_Control*>(m_trendLabel), m_xPanel, static_cast<VC_Control*>(m_xLabel) })
        ShowControl(hidden, false);
    // The button sends the same message as Escape, so leaving the page has a single path through
    // OnEvent.
    OnControlClick(BindControl(*this, "BackButton"), [this](VC_Control*) { SendMessage(EventEscape, 0, 0); });
}

void RiseFallPageframeUI::OnClose()
{
    ClearGroupItems();
    m_bandEntries.clear();
    // The pressed entry points into the group items, so it must not outlive them.
    m_pressedEntry = nullptr;
    ViewPageframeUI::OnClose();
}

void RiseFallPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowAsListPage(kToolbarButtons);
    ShowControl(addButton, true);
    largeTradeCountdown = 0;
    m_cursorShown = false;
    ShowInfoHint();
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
    OpenSymbol({}, {});
    // Shows what the hub already holds before any new reply comes. The list is then asked for
    // almost at once, without waiting for the count that normally leads the chain.
    RebuildBands();
    m_listCountdown = kNextRequest;
    // The count comes a minute after the page is shown, and every two minutes, in the session.
    m_countPoll.Repeat(kFirstCountDelay);
}

void RiseFallPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunCountdowns(seconds);
    // Runs on each update because SelectBand and RebuildBands load no stocks themselves; they
    // leave the entry marked as not loaded for this call to find.
    LoadCurrentBand();
}

void RiseFallPageframeUI::RunCountdowns(float seconds)
{
    GameCenter* hub = Hub();
    const std::string tag = GetClassName();
    if (m_countPoll.Tick(seconds, IsTradingDay()) && hub)
        hub->RequestUpDownCount(false, tag);
    // RunsOut stands before the hub test so that the countdown moves on even while there is no
    // hub. A countdown that ends without one sends nothing.
    if (RunsOut(m_trendCountdown, seconds) && hub)
        hub->RequestUpDownTrendline(tag, false);
    if (RunsOut(m_listCountdown, seconds) && hub)
        hub->RequestUpDownList(true, tag);
}

void RiseFallPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden page leaves the message alone, and the base class does not see it from here either.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventEscape:
        if (MainFrameHost* frame = GetMainFrameHost())
            frame->OpenMarketPage(0);
        handled = true;
        return;
    case EventUpDownCountReady:
    case EventUpDownListReady:
    case EventUpDownTrendlineReady:
        handled = true;
        // Each reply is checked against its own timer, the poll for the count and a countdown for
        // the others. A reply that is not taken ends here, so it neither starts the next request
        // nor rebuilds the bands.
        if (message.id == EventUpDownCountReady ? !m_retry.Took(Hub(), message.id, error, m_countPoll)
                                                : !m_retry.Took(Hub(), message.id, error,
                                                      message.id == EventUpDownTrendlineReady ? m_trendCountdown : m_listCountdown))
            return;
        if (message.id == EventUpDownCountReady) {
            m_trendCountdown = kNextRequest;
        } else if (message.id == EventUpDownTrendlineReady) {
            m_listCountdown = kNextRequest;
        } else {
            RebuildBands();
            // The band's stocks are read again from the new reply.
            if (const int current = EntryIndexOf(currentGroup); current >= 0) {
                // RebuildBands has made new entries, so the flag must be set after it; set
                // earlier, it would be lost with the old entry. LoadCurrentBand uses it to hold
                // the list's scroll place.
                BandEntry& entry = m_bandEntries[static_cast<std::size_t>(current)];
                entry.loaded = false;
                entry.keepPlace = true;
            }
        }
        return;
    case EventAuthTokenReady:
        // What was refused for want of a token is asked again, each on its countdown.
        for (const int refused : m_retry.TokenCame(message)) {
            if (refused == EventUpDownCountReady)
                m_countPoll.Start(kNextRequest);
            else
                (refused == EventUpDownTrendlineReady ? m_trendCountdown : m_listCountdown) = kNextRequest;
        }
        // Breaking with handled unchanged still passes the message to the base class below, unlike
        // the replies above, which return.
        break;
    case EventDailyReset:
        // Only the count is started. The other two are stopped, since the count's reply starts the
        // trend and the trend's reply starts the list.
        m_countPoll.Start(kNextRequest);
        m_trendCountdown = 0;
        m_listCountdown = 0;
        break;
    default:
        break;
    }
    if (!handled)
        ViewPageframeUI::OnEvent(message, handled);
}

// Finds the item by address, not by key. The result also indexes m_bandEntries, and null or an
// item no longer in the list gives -1.
int RiseFallPageframeUI::EntryIndexOf(const PageframeGroupItem* item) const
{
    for (std::size_t i = 0; i < groupItems.size(); ++i) {
        if (item && groupItems[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

void RiseFallPageframeUI::RebuildBands()
{
    // A new reply of the band shown keeps the stock the trader picked in its list (while the band
    // still lists it); another band starts at its first row.
    const std::string shownBand = currentGroup ? currentGroup->id : std::string();
    // The band key and the picked symbol are copied before anything is cleared, because clearing
    // the groups and selecting a band below lose both.
    ViewStockUI* stockList = GetStockList();
    const std::string picked = stockList ? stockList->GetCurrentSymbol() : std::string();
    ClearGroupItems();
    m_bandEntries.clear();
    m_pressedEntry = nullptr;
    m_trends = {};
    GameCenter* hub = Hub();
    for (int b = 0; hub && b < rise_fall::kBandCount; ++b) {
        const rise_fall::Band& band = rise_fall::Bands()[static_cast<std::size_t>(b)];
        LockedRecordList<GameCenter::UpDown>& list = hub->upDownList;
        const RefPtr<GameCenter::UpDown> record = list.FindByKey(band.key);
        // A band without a record gets no item, so an item's position can differ from its band
        // number. If the first band is missing, the second stands at position 0 with entry.band 1.
        if (!record)
            continue;
        auto item = std::make_unique<PageframeGroupItem>();
        item->id = band.key;
        item->displayName = band.label;
        BandEntry entry;
        entry.band = b;
        {
            // The reply handlers refill the records' points on the worker under the same lock.
            CS_AutoLock guard(list.lock);
            entry.count = record->count;
            m_trends.Add(b, record->trend);
        }
        groupItems.push_back(std::move(item));
        m_bandEntries.push_back(entry);
    }
    // Comes after the last band's Add, since it cuts the series and fixes the axis top from their
    // summed values.
    m_trends.Finish();
    m_largestCount = 0;
    for (const BandEntry& entry : m_bandEntries)
        m_largestCount = std::max(m_largestCount, entry.count);
    currentGroup = nullptr;
    for (VC_Button* button : m_groupButtons) {
        if (button)
            button->SetDown(false);
    }
    if (groupItems.empty())
        return;
    // The remembered key is either the one given to SetPendingSelection or the last band selected,
    // so a rebuild returns to the same band. If no item has that key, no band becomes current.
    if (rememberedGroupId.empty()) {
        SelectBand(m_groupButtons[kDefaultBand]);
    } else {
        for (std::size_t i = 0; i < groupItems.size() && i < m_groupButtons.size(); ++i) {
            if (groupItems[i]->id == rememberedGroupId) {
                SelectBand(m_groupButtons[i]);
                break;
            }
        }
    }
    // Must follow SelectBand, which empties the current symbol.
    if (stockList && currentGroup && !shownBand.empty() && currentGroup->id == shownBand)
        stockList->SetCurrentSymbol(picked);
}

void RiseFallPageframeUI::SelectBand(VC_Control* control)
{
    int position = -1;
    for (std::size_t i = 0; i < m_groupButtons.size(); ++i) {
        if (m_groupButtons[i])
            m_groupButtons[i]->SetDown(control && m_groupButtons[i] == control);
        // The test for a null control matters: without it, null would match a button that failed
        // to bind and select its band.
        if (control && m_groupButtons[i] == control)
            position = static_cast<int>(i);
    }
    if (position < 0)
        return;
    for (const auto& item : groupItems)
        item->selected = false;
    if (position >= static_cast<int>(groupItems.size()))
        return;
    PageframeGroupItem& item = *groupItems[static_cast<std::size_t>(position)];
    // Remembering the key lets the next RebuildBands find this band again, though its item will be
    // a new object.
    rememberedGroupId = item.id;
    currentGroup = &item;
    item.selected = true;
    item.stockNumbers.clear();
    // Update sees this mark and fills the list, so a band chosen before its record is there is
    // loaded once the record comes.
    m_bandEntries[static_cast<std::size_t>(position)].loaded = false;
    // The list selects its first row when the band's stocks arrive.
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
}

// Does its work once per selection or rebuild. The entry is marked loaded only after the hub and
// the record are found, so until then each update tries again.
void RiseFallPageframeUI::LoadCurrentBand()
{
    const int current = EntryIndexOf(currentGroup);
    if (current < 0 || m_bandEntries[static_cast<std::size_t>(current)].loaded)
        return;
    GameCenter* hub = Hub();
    if (!hub)
        return;
    LockedRecordList<GameCenter::UpDown>& list = hub->upDownList;
    const RefPtr<GameCenter::UpDown> record = list.FindByKey(currentGroup->id);
    if (!record)
        return;
    BandEntry& entry = m_bandEntries[static_cast<std::size_t>(current)];
    entry.loaded = true;
    {
        // The reply handlers write these records under the same lock; the symbols are copied
        // inside it so that the list can be filled after it is released.
        CS_AutoLock guard(list.lock);
        currentGroup->stockNumbers = record->symbols;
    }
    // Has to come before SelectGroup, which does the load it speaks of. The exchange clears the
    // flag, so a later selection of the band starts without it.
    if (ViewStockUI* stockList = GetStockList(); stockList && std::exchange(entry.keepPlace, false))
        stockList->KeepPlaceThroughNextLoad();
    SelectGroup(currentGroup);
    std::printf("rise/fall: band %s with %zu stocks\n", currentGroup->id.c_str(), currentGroup->stockNumbers.size());
    std::fflush(stdout);
}

void RiseFallPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    if (!item)
        return;
    // Shortens the item's own list, not just what is shown, so the size printed by LoadCurrentBand
    // is at most 50 as well.
    if (item->stockNumbers.size() > kListedStocks)
        item->stockNumbers.resize(kListedStocks);
    if (ViewStockUI* list = GetStockList())
        list->SetStockList(item->stockNumbers);
}

// --- the distribution chart ---

PageframeGroupItem* RiseFallPageframeUI::BandAt(int x, int y) const
{
    if (!m_groupPanel || groupItems.empty())
        return nullptr;
    const int top = m_groupPanel->GetTop();
    if (!(top < y && y < top + m_groupPanel->GetHeight()))
        return nullptr;
    // A whole-number division, the same as in DrawDistribution, so columns and bars line up. A
    // panel 605 wide with 12 items has columns of 50 pixels, and the last 5 pixels belong to none.
    const float slot = static_cast<float>(m_groupPanel->GetWidth() / static_cast<int>(groupItems.size()));
    for (std::size_t i = 0; i < groupItems.size(); ++i) {
        const int left = static_cast<int>(static_cast<float>(i) * slot + static_cast<float>(m_groupPanel->GetLeft()));
        const int right = static_cast<int>(static_cast<float>(left) + slot);
        // The selected entry is passed over, so a click on the band already shown does not reload
        // it.
        if (left < x && x < right && !groupItems[i]->selected)
            return groupItems[i].get();
    }
    return nullptr;
}

void RiseFallPageframeUI::OnChartMouseDown(int x, int y)
{
    // The handler gets panel coordinates while BandAt compares with the panel's place in the
    // window, so the origin is added.
    if (m_groupPanel)
        m_pressedEntry = BandAt(x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop());
}

void RiseFallPageframeUI::OnChartMouseUp(int x, int y)
{
    if (!m_groupPanel)
        return;
    PageframeGroupItem* entry = BandAt(x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop());
    PageframeGroupItem* pressed = m_pressedEntry;
    m_pressedEntry = nullptr;
    const int position = EntryIndexOf(entry);
    // A click counts only if press and release fall on the same entry. A rebuild in between clears
    // the pressed entry, so the release then selects nothing.
    if (!entry || entry != pressed || position < 0 || position >= static_cast<int>(m_groupButtons.size()))
        return;
    SelectBand(m_groupButtons[static_cast<std::size_t>(position)]);
}

void RiseFallPageframeUI::DrawDistribution(VC_Control& panel)
{
    ChartPainter& painter = *m_painter;
    const int x = panel.GetLeft(), y = panel.GetTop(), w = panel.GetWidth(), h = panel.GetHeight();
    painter.SetColor(kGrid);
    for (int k = 0; k <= 4; ++k) {
        const float line = static_cast<float>(y + h * k / 4);
        painter.Line(static_cast<float>(x), line, static_cast<float>(x + w), line, 1);
    }
    const int n = static_cast<int>(groupItems.size());
    if (n == 0)
        return;
    const float slot = static_cast<float>(w / n);
    // The counts and names are stamped above the bars and under the panel's lower edge, so the
    // drawing goes beyond the panel.
    painter.ClipOff();
    int32_t falling = 0, rising = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t count = m_bandEntries[static_cast<std::size_t>(i)].count;
        const int left = static_cast<int>(static_cast<float>(i) * slot);
        // The largest count fills the panel: 300 of 400 at height 200 gives a bar of 150. The
        // product is taken in 64 bits to keep it from overflowing, and a largest count of 0 gives
        // bars of no height instead of a division by zero.
        const int bar = m_largestCount > 0 ? static_cast<int>(static_cast<int64_t>(count) * h / m_largestCount) : 0;
        const int top = h - bar;
        // Tests the band number, not the position, because bands without a record are left out and
        // the positions then shift.
        const bool down = m_bandEntries[static_cast<std::size_t>(i)].band < rise_fall::kBandCount / 2;
        (down ? falling : rising) += count;
        painter.SetColor(down ? kFall : kRise);
        // The bar takes the middle half of its column: for a column of 50 it starts 12.5 in and is
        // 25 wide.
        painter.FillRect(static_cast<float>(x + left) + slot * 0.25f, static_cast<float>(y + top), slot * 0.5f, static_cast<float>(bar));
        if (m_udLabel) {
            const std::string countText = GetString(kCountText, count);
            painter.Stamp(*m_udLabel, x + left, y + top - m_udLabel->GetHeight(), &countText, nullptr);
            painter.Stamp(*m_udLabel, x + left, y + h, &groupItems[static_cast<std::size_t>(i)]->displayName, nullptr);
        }
    }
    if (m_ratePanel) {
        const float rx = static_cast<float>(m_ratePanel->GetLeft()), ry = static_cast<float>(m_ratePanel->GetTop());
        const float rw = static_cast<float>(m_ratePanel->GetWidth()), rh = static_cast<float>(m_ratePanel->GetHeight());
        const int32_t total = falling + rising;
        if (total > 0) {
            // The falling share is drawn from the left and the rising share fills the rest: 300
            // falling and 100 rising gives 0.75 and 0.25 of the width.
            const float r = static_cast<float>(falling) / static_cast<float>(total);
            painter.SetColor(kFall);
            painter.FillRect(rx, ry, rw * r, rh);
            painter.SetColor(kRise);
            painter.FillRect(rx + rw * r, ry, (1 - r) * rw, rh);
        } else {
            // No stock counted either way: no share to show.
            painter.SetColor(kGrid);
            painter.FillRect(rx, ry, rw, rh);
        }
    }
    for (const auto& [label, total] : { std::pair { m_rateBearLabel, falling }, std::pair { m_rateBullLabel, rising } }) {
        if (!label)
            continue;
        // The label's hint serves as the fixed text in front of the number.
        const std::string text = label->GetHint() + GetString(kCountText, total);
        painter.Stamp(*label, label->GetLeft(), label->GetTop(), &text, nullptr);
    }
}

// --- the trend chart ---

void RiseFallPageframeUI::DrawTrend(VC_Control& panel)
{
    // The top is 4 even with no points, so the divisions by it below hold; this test keeps that
    // true should the top ever be set otherwise.
    const int32_t max = m_trends.Maximum();
    if (max <= 0)
        return;
    ChartPainter& painter = *m_painter;
    const int x = panel.GetLeft(), y = panel.GetTop(), w = panel.GetWidth(), h = panel.GetHeight();
    painter.ClipOff();
    for (int k = 0; k <= 4; ++k) {
        painter.SetColor(kGrid);
        const float line = static_cast<float>(y + h * k / 4);
        painter.Line(static_cast<float>(x), line, static_cast<float>(x + w), line, 1);
        if (m_trendLabel) {
            // The labels run from the top down, for a top of 16 as 16, 12, 8, 4 and 0. They come
            // out exact because Finish gives a multiple of 4.
            const std::string text = GetString(kCountText, max - max * k / 4);
            painter.Stamp(*m_trendLabel, m_trendLabel->GetLeft(), y - m_trendLabel->GetHeight() / 2 + h * k / 4, &text, nullptr);
        }
    }
    if (m_trendTimeLabel) {
        for (int c = 0; c <= 4; ++c) {
            const std::string text = GetString(kCountText, 9 + c);
            // An hour is 60 of the 270 minutes, which is 2/9 of the width: 120 pixels on a panel
            // of 540. The labels are the hours 9 to 13, and the last half hour has none.
            painter.Stamp(*m_trendTimeLabel, x - m_trendTimeLabel->GetWidth() / 2 + c * w * 2 / 9, y + h, &text, nullptr);
        }
    }
    // ShowCursorAt and MinuteAt use the same step, which puts the cursor line exactly on a plotted
    // minute.
    const float step = static_cast<float>(w) / rise_fall::kSessionMinutes;
    for (std::size_t s = 0; s < rise_fall::kSeriesCount; ++s) {
        const std::vector<int32_t>& series = m_trends.Series()[s];
        std::vector<PointF> points;
        // 09:00 itself is not plotted: the first minute's line starts at 09:01.
        for (std::size_t i = 1; i < series.size(); ++i) {
            if (series[i] < 0)
                continue;
            // With a top of 16, a value of 12 at height 200 lies 4 * 200 / 16 = 50 pixels below
            // the panel's top.
            points.push_back({ static_cast<float>(x) + static_cast<float>(i) * step,
                static_cast<float>(y + static_cast<int>(static_cast<int64_t>(max - series[i]) * h / max)) });
        }
        painter.SetColor(rise_fall::SeriesColours()[s]);
        painter.LineStrip(points, 1);
    }
    if (!m_cursorShown)
        return;
    const float cx = static_cast<float>(x) + m_cursorOffset;
    painter.SetColor(kCursor);
    painter.Line(cx, static_cast<float>(y), cx, static_cast<float>(y + h), 1);
    if (m_xPanel) {
        const int left = static_cast<int>(cx - static_cast<float>(m_xPanel->GetWidth() / 2));
        painter.Stamp(*m_xPanel, left, y + h, nullptr, nullptr);
        // No text is passed here: ShowCursorAt has already set the caption to the cursor's time.
        if (m_xLabel)
            painter.Stamp(*m_xLabel, left, y + h + m_xPanel->GetHeight() - m_xLabel->GetHeight(), nullptr, nullptr);
    }
}

void RiseFallPageframeUI::ShowInfoHint()
{
    if (!m_infoViewer)
        return;
    m_infoViewer->documentText = { m_infoViewer->GetHint() };
    m_infoViewer->ApplyDocument(false, 0);
}

void RiseFallPageframeUI::ShowCursorAt(int minute)
{
    if (!m_trendPanel)
        return;
    // Past the last minute with counts (a minute still to come) the cursor stays on that minute,
    // where the lines end, as on the overview's trend, rather than read counts of 0 no minute had.
    const int last = static_cast<int>(m_trends.Series()[0].size()) - 1;
    if (last >= 0)
        minute = std::min(minute, last);
    const float step = static_cast<float>(m_trendPanel->GetWidth()) / rise_fall::kSessionMinutes;
    m_cursorMinute = minute;
    m_cursorOffset = static_cast<float>(minute) * step;
    if (m_xLabel)
        m_xLabel->SetCaption(GetString(kMinuteText, 9 + minute / 60, minute % 60));
    if (!m_infoViewer)
        return;
    // Without a minute of counts there is nothing to read.
    if (last < 0) {
        ShowInfoHint();
        return;
    }
    // The minute is also the slot, since slot 0 is 09:00, and the values follow the order of the
    // series, A to D.
    const auto values = m_trends.ValuesAt(minute);
    m_infoViewer->documentText = { GetString(kTrendInfoText, values[0], values[1], values[2], values[3]) };
    m_infoViewer->ApplyDocument(false, 0);
}

void RiseFallPageframeUI::OnTrendDoubleClick(int x)
{
    // Each double click turns the cursor on or off. Turning it on places it at once, without
    // waiting for a mouse move, and turning it off puts the hint back in place of the values.
    m_cursorShown = !m_cursorShown;
    if (!m_cursorShown) {
        ShowInfoHint();
        return;
    }
    if (!m_trendPanel)
        return;
    if (const int minute = rise_fall::MinuteAt(x, m_trendPanel->GetWidth()); minute >= 0)
        ShowCursorAt(minute);
}

void RiseFallPageframeUI::OnTrendMouseMove(int x)
{
    if (!m_cursorShown || !m_trendPanel)
        return;
    // An x that matches no minute leaves the cursor where it was.
    if (const int minute = rise_fall::MinuteAt(x, m_trendPanel->GetWidth()); minute >= 0)
        ShowCursorAt(minute);
}

// --- layout ---

void RiseFallPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // The panel's own size is the fallback when there is no main frame to give a content area.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* panel : { bgBasePanel, stockListPanel, m_groupBasePanel }) {
        if (panel)
            panel->SetHeight(bottom - panel->GetTop());
    }
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    // The separator goes to the middle of the group area, and everything below is placed from it,
    // so it must be set first.
    if (m_seperatePanel && m_groupBasePanel)
        m_seperatePanel->SetTop(bgPanel->GetTop() + (m_groupBasePanel->GetHeight() - m_seperatePanel->GetHeight()) / 2);
    if (m_ratePanel && m_seperatePanel) {
        // Half a bar's height stays free above the separator: with a bar of 20 and a separator at
        // 400, the bar runs from 370 to 390.
        const int rateTop = m_seperatePanel->GetTop() - m_ratePanel->GetHeight() * 3 / 2;
        for (VC_Control* control : { m_ratePanel, static_cast<VC_Control*>(m_rateBullLabel), static_cast<VC_Control*>(m_rateBearLabel) }) {
            if (control)
                control->SetTop(rateTop);
        }
        // Leaves one label height between chart and ratio bar, where DrawDistribution stamps the
        // band names.
        if (m_groupPanel && m_udLabel)
            m_groupPanel->SetHeight(rateTop - m_udLabel->GetHeight() - m_groupPanel->GetTop());
    }
    if (m_seperatePanel && m_titleLabel && m_infoViewer && m_trendPanel) {
        m_titleLabel->SetTop(m_seperatePanel->GetTop() + m_seperatePanel->GetHeight());
        m_infoViewer->SetTop(m_titleLabel->GetTop() + m_titleLabel->GetHeight());
        m_trendPanel->SetTop(m_infoViewer->GetTop() + m_infoViewer->GetHeight());
        // Each control here starts where the one above ends, so the order matters. The trend chart
        // takes what is left, less the height of the time panel stamped under it.
        m_trendPanel->SetHeight(bottom - (m_xPanel ? m_xPanel->GetHeight() : 0) - m_trendPanel->GetTop());
    }
    for (VC_Button* button : tabButtons)
        ShowControl(button, false);
    ShowControl(tabButtons[0], true);
    ShowControl(tabButtons[1], true);
    PlaceStockList();
    PlaceShownTabScreen();
}
