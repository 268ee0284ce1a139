/*
 * Shows a ranking of net sell and buy records, chosen by two pairs of buttons: one picks the hub's
 * 10025 or 10024 lists, the other which of the two lists in that pair. Countdowns in Update either
 * fill the rows from records the hub already holds or request them, and the reply arrives in
 * OnEvent, which fills the rows or lets the retry helper set the countdown again. Rows are rebuilt
 * as a whole by FillList, while stream messages refresh the quote of a single row. Painting stamps
 * hidden layout controls once per visible row and marks which rows are drawn.
 */
#include "screens/rankings/ToplegalLayoutUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/rankings/RankingRowUpkeep.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// The column count must match the cells written in DrawRow, which reads that many widths from the
// head list.
constexpr int kCountText = 16;
constexpr int kColumns = 6;

} // namespace

ToplegalLayoutUI::ToplegalLayoutUI()
    : m_painter(&DefaultChartPainter())
{
}

ToplegalLayoutUI::~ToplegalLayoutUI() = default;

void ToplegalLayoutUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    for (int i = 0; i < 2; ++i) {
        m_typeButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
        OnControlClick(m_typeButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnTypeButtonClick(b); });
        m_filterButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "FilterButton" + std::to_string(i));
        OnControlClick(m_filterButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnFilterButtonClick(b); });
    }
    m_headListBox = BindControlAs<VC_Listbox>(*this, "HeadListBox");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    // The panel has no content of its own; the paint handler draws the rows, and the mouse
    // handlers stay empty.
    InstallListPanel(m_stockListPanel,
        { .down = {}, .move = {}, .up = {}, .doubleClick = {}, .paint = [this] {
             if (m_stockListPanel)
                 PaintList(*m_stockListPanel);
         } });
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    m_contentLabel = BindControlAs<VC_Label>(*this, "ContentLabel");
    m_currStatePanel = BindControl(*this, "CurrStatePanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    // The head list, content label, state panel and line panel are hidden because PaintList and
    // DrawRow use them as patterns for stamping, sizes and positions.
    for (VC_Control* hidden : { static_cast<VC_Control*>(m_headListBox), static_cast<VC_Control*>(m_contentLabel),
             m_currStatePanel, m_linePanel, BindControl(*this, "ArrawButton"), BindControl(*this, "SelectPanel"),
             BindControl(*this, "TitleLabel") })
        ShowControl(hidden, false);
    for (const char* name : { "LimitPanel", "DescriptionViewer", "PlusButton" })
        BindControl(*this, name);
    // The anchor has to be set before the message box is created, since CreateFor receives this
    // context.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_stockListPanel, m_scrollBar);
}

void ToplegalLayoutUI::OnShow(bool shown)
{
    if (shown && m_bgPanel)
        SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
}

// Works as a radio pair: the clicked button goes down, the other comes up, and its index becomes
// the choice. A null button releases both and keeps the earlier choice, and the list is filled
// again in either case.
void ToplegalLayoutUI::OnTypeButtonClick(VC_Control* button)
{
    for (std::size_t i = 0; i < m_typeButtons.size(); ++i) {
        if (!m_typeButtons[i])
            continue;
        m_typeButtons[i]->SetDown(m_typeButtons[i] == button);
        if (button && m_typeButtons[i] == button)
            m_investorType = static_cast<int>(i);
    }
    FillList();
}

// The same radio pair for the side; index 0 selects the first list of the pair and 1 the second.
void ToplegalLayoutUI::OnFilterButtonClick(VC_Control* button)
{
    for (std::size_t i = 0; i < m_filterButtons.size(); ++i) {
        if (!m_filterButtons[i])
            continue;
        m_filterButtons[i]->SetDown(m_filterButtons[i] == button);
        if (button && m_filterButtons[i] == button)
            m_side = static_cast<int>(i);
    }
    FillList();
}

int ToplegalLayoutUI::RowHeight() const
{
    return m_contentLabel ? m_contentLabel->GetHeight() : 0;
}

void ToplegalLayoutUI::RefreshRowQuote(RankingRow& row)
{
    RefreshRankingQuote(*this, row);
}

// Replaces all rows from the hub's list for the current buttons. Without a hub the list ends up
// empty, and LayoutRows still runs so that the scroll range shrinks with it.
void ToplegalLayoutUI::FillList()
{
    ClearRows();
    // The rows about to be made take their quotes again as they are drawn.
    Subscriptions().ReleaseAll();
    GameCenter* hub = CurrentHub();
    if (hub) {
        auto& lists = m_investorType == 0 ? hub->netSellBuy10025Lists : hub->netSellBuy10024Lists;
        LockedRecordList<GameCenter::NetSellBuyInShares>& source = lists[m_side == 0 ? 0 : 1];
        for (std::size_t i = 0; i < static_cast<std::size_t>(source.Count()); ++i) {
            // The reference keeps the record alive while the row is made from it. Null records and
            // records that give no row are skipped, so row indexes can differ from list indexes.
            RefPtr<GameCenter::NetSellBuyInShares> record = source.At(i);
            if (!record)
                continue;
            std::unique_ptr<RankingRow> row = MakeNetSellBuyRow(*record);
            if (!row)
                continue;
            RefreshRowQuote(*row);
            m_rows.push_back(std::move(row));
        }
    }
    LayoutRows();
}

void ToplegalLayoutUI::LayoutRows()
{
    const int height = RowHeight();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->y = static_cast<int>(i) * height;
        m_rows[i]->height = height;
    }
    // The range is what doesn't fit: 50 rows of 40 on a panel 600 high give 1400. When all rows
    // fit, it is 0 and not negative.
    if (m_scrollBar && m_stockListPanel)
        m_scrollBar->SetMax(std::max(0, static_cast<int>(m_rows.size()) * height - m_stockListPanel->GetHeight()));
}

void ToplegalLayoutUI::KeepSubscriptions(float seconds)
{
    for (auto& row : m_rows)
        KeepRankingSubscription(*this, *row, seconds);
}

void ToplegalLayoutUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsVisible())
        return;
    // The two countdowns start 0.05 seconds apart, so the requests don't go out together. The flag
    // is cleared at once, or every frame would start them over.
    if (m_reloadPending) {
        m_netSellBuy10024Countdown = 0.1f;
        m_netSellBuy10025Countdown = 0.15f;
        m_reloadPending = false;
    }
    KeepSubscriptions(seconds);
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string tag = GetClassName();
    if (RunsOut(m_netSellBuy10024Countdown, seconds)) {
        // Records on either side mean the hub already has this ranking, so no request is sent.
        // FillList follows the buttons, so it may show the other ranking than the one whose
        // countdown ran out.
        if (hub->netSellBuy10024Lists[0].Count() > 0 || hub->netSellBuy10024Lists[1].Count() > 0)
            FillList();
        else
            hub->RequestNetSellBuy10024(true, tag);
    }
    if (RunsOut(m_netSellBuy10025Countdown, seconds)) {
        if (hub->netSellBuy10025Lists[0].Count() > 0 || hub->netSellBuy10025Lists[1].Count() > 0)
            FillList();
        else
            hub->RequestNetSellBuy10025(true, tag);
    }
}

void ToplegalLayoutUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // Each id returned here names a reading to be asked again; the countdown that belongs to it is
    // armed with 0.1 seconds, and Update sends the request.
    for (const int refused : m_retry.TokenCame(message))
        ArmNoLaterThan(refused == EventNetSellBuy10024Ready ? m_netSellBuy10024Countdown : m_netSellBuy10025Countdown, 0.1f);
    switch (message.id) {
    case EventStockStreamReady:
        for (auto& row : m_rows) {
            // Rows without a subscription have an empty id and must not match a message whose text
            // is empty too.
            if (!row->subscriptionId.empty() && row->subscriptionId == message.text) {
                RefreshRowQuote(*row);
                break;
            }
        }
        break;
    case EventStockStreamError:
        // With the ids cleared, no row answers to a ready message until it has been given a new
        // id.
        for (auto& row : m_rows)
            row->subscriptionId.clear();
        break;
    case EventNetSellBuy10024Ready:
    case EventNetSellBuy10025Ready: {
        handled = true;
        // The first refusal of a run is told; the list is asked again quietly after it.
        float& countdown = message.id == EventNetSellBuy10024Ready ? m_netSellBuy10024Countdown : m_netSellBuy10025Countdown;
        // On success the rows are rebuilt. Otherwise Took has been given the countdown of this
        // very ranking, so the other one's timing isn't touched.
        if (m_retry.Took(CurrentHub(), static_cast<int>(message.id), error, countdown))
            FillList();
        else if (m_retry.Tell())
            ShowErrorCode(error);
        return;
    }
    case EventDailyReset:
        // Only marks the reload; Update starts the countdowns on its next visible frame, and the
        // present rows stay until FillList replaces them.
        m_reloadPending = true;
        m_retry.Clear();
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void ToplegalLayoutUI::OnResize(int width, int height)
{
    // The order matters: the layout positions come first, then the background is fitted to the
    // area, and its lower edge then sets the heights below.
    RelayoutFromLayout(width, height, 0, 0);
    FitBackgroundToArea(*this, m_bgPanel, width, height);
    KeepAnchorAtOrigin(*this);
    if (m_bgPanel) {
        const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
        for (VC_Control* control : { m_stockListPanel, static_cast<VC_Control*>(m_scrollBar), m_bgBasePanel }) {
            // Stretches each control down to the background's lower edge without moving its top:
            // with the edge at 800 and a top of 120, the height becomes 680.
            if (control)
                control->SetHeight(bottom - control->GetTop());
        }
    }
    // The scroll range depends on the panel's new height, so it is worked out after the
    // stretching.
    LayoutRows();
}

void ToplegalLayoutUI::PaintList(VC_Control& panel)
{
    // The head is stamped before the clip is set, so the list's rectangle doesn't cut it off.
    if (m_headListBox)
        m_painter->Stamp(*m_headListBox, m_headListBox->GetLeft(), m_headListBox->GetTop(), nullptr, nullptr);
    m_painter->ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    const int scroll = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        RankingRow& row = *m_rows[i];
        const int y = static_cast<int>(i) * row.height - scroll;
        // Rows that show even in part are drawn. With height 40 and scroll 100, row 2 runs from
        // -20 to 20 and is drawn, while row 1 ends at -20 and is marked as not drawn.
        if (y < panel.GetHeight() && y + row.height > 0)
            DrawRow(row, y);
        else
            row.drawn = false;
    }
}

void ToplegalLayoutUI::DrawRow(RankingRow& row, int dy)
{
    row.drawn = true;
    if (!m_contentLabel)
        return;
    // Running sums of the column widths: widths of 90 and 70 give edges at 0, 90 and 160, so
    // column k spans x[k] to x[k + 1].
    int x[kColumns + 1] = {};
    for (int k = 0; k < kColumns; ++k)
        x[k + 1] = x[k] + (m_headListBox ? m_headListBox->GetColumnWidth(k) : 0);
    const int left = m_contentLabel->GetLeft();
    const int width = m_contentLabel->GetWidth();
    const auto cell = [&](int column, const std::string& text, const ColorF& colour) {
        // One label serves every cell, taking the column's width just before it is stamped.
        m_contentLabel->SetWidth(x[column + 1] - x[column]);
        m_painter->Stamp(*m_contentLabel, left + x[column], m_contentLabel->GetTop() + dy, &text, &colour);
    };
    cell(0, row.name + " " + row.symbol, kEvenColour);
    // The limit fill goes between the first and second cell, so that the price text of column 1 is
    // painted over it.
    if (row.AtLimit() && m_currStatePanel) {
        m_painter->SetColor(row.limitState == RankingRow::kLimitUp ? kRiseColour : kFallColour);
        m_painter->FillRect(static_cast<float>(left + x[1]), static_cast<float>(m_currStatePanel->GetTop() + dy),
            static_cast<float>(x[2] - x[1]), static_cast<float>(m_currStatePanel->GetHeight()));
    }
    const ColorF quote = row.TextColour();
    cell(1, row.priceText + "\n" + row.changeText, quote);
    cell(2, row.ChangePercentCellText(), quote);
    cell(3, row.PriceCellText(), quote);
    cell(4, GetString(kCountText, row.column4Count), RankingSignColour(row.column4Count));
    cell(5, GetString(kCountText, row.column5Count), RankingSignColour(row.column5Count));
    // Gives the shared label its own width back after the cells have changed it.
    m_contentLabel->SetWidth(width);
    if (m_linePanel)
        m_painter->Stamp(*m_linePanel, m_linePanel->GetLeft(), m_linePanel->GetTop() + dy, nullptr, nullptr);
}
