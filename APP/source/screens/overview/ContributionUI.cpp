/*
 * Shows one market's rising and falling stocks in two scrolling lists, fed from the index stream.
 * Update asks for each market's subscription id until it has one; a stream event with that id
 * makes ParseContribution rebuild the market's rows from the client's stored record. The down
 * states of the tabs and indicators are the only record of the chosen market and sort order, and
 * later steps read them back. OnCreate sets up the scroll controllers, so it has to run before
 * Update or pointer input.
 */
#include "screens/overview/ContributionUI.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/DialogKeys.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFirstDestinationText = 3021;
constexpr int kSecondDestinationText = 3022;
const ColorF kRise { 0.8824f, 0.2314f, 0.2314f, 1.0f };
const ColorF kFall { 0.1922f, 0.6627f, 0.1922f, 1.0f };

// How a list is ordered while an indicator is down.
enum class Order { Ascending, Descending };

// The key is a pointer to member, so one function serves both number columns. Rows with equal keys
// may land in either order, since std::sort is not stable.
void SortBy(std::vector<ContributionRow>& rows, float ContributionRow::*key, Order order)
{
    std::sort(rows.begin(), rows.end(), [key, order](const ContributionRow& a, const ContributionRow& b) {
        return order == Order::Descending ? a.*key > b.*key : a.*key < b.*key;
    });
}

bool IsDown(const VC_Button* button)
{
    return button && button->IsDown();
}

void SetDown(VC_Button* button, bool down)
{
    if (button)
        button->SetDown(down);
}

} // namespace

// One index ties a market together: destination i, id i, tab i and row lists i all belong to the
// same market.
ContributionUI::ContributionUI()
    : m_destinations { GetString(kFirstDestinationText), GetString(kSecondDestinationText) }
    , m_painter(&DefaultChartPainter())
{
}

ContributionUI::~ContributionUI() = default;

void ContributionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_longPanel = BindControl(*this, "LongPanel");
    m_shortPanel = BindControl(*this, "ShortPanel");
    for (VC_Control* panel : { m_longPanel, m_shortPanel }) {
        if (!panel)
            continue;
        InstallListPanel(panel,
            { .down = [this, panel](int x, int y) { OnListDown(*panel, x, y); },
                .move = [this, panel](int x, int y) { OnListMove(*panel, x, y); },
                .up = [this, panel](int x, int y) { OnListUp(*panel, x, y); },
                .doubleClick = {},
                .paint = [this, panel] { DrawContributionRows(*panel); } });
    }
    m_linePanel = BindControl(*this, "LinePanel");
    m_nameLabel = BindControl(*this, "NameLabel");
    m_closeLabel = BindControl(*this, "CloseLabel");
    m_spreadLabel = BindControl(*this, "SpreadLabel");
    m_pointLabel = BindControl(*this, "PointLabel");
    // These controls are templates for one row: hidden here, they reach the screen only when
    // DrawContributionRow stamps them for each visible row.
    for (VC_Control* hidden : { m_linePanel, m_nameLabel, m_closeLabel, m_spreadLabel, m_pointLabel })
        ShowControl(hidden, false);
    // Indicators 0 and 1 belong to the rising list, 2 and 3 to the falling one; the first of each
    // pair stands for the percentage, the second for the points.
    for (std::size_t i = 0; i < 4; ++i) {
        m_upIndicators[i] = BindControlAs<VC_Button>(*this, "UpButton" + std::to_string(i));
        m_downIndicators[i] = BindControlAs<VC_Button>(*this, "DnButton" + std::to_string(i));
    }
    for (std::size_t i = 0; i < kMarkets; ++i) {
        m_marketTabs[i] = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        OnControlClick(m_marketTabs[i], [this](VC_Control* button) { SelectMarket(button); });
    }
    for (std::size_t i = 0; i < 2; ++i) {
        m_sortButtons[i] = BindControlAs<VC_Button>(*this, "SortButton" + std::to_string(i));
        OnControlClick(m_sortButtons[i], [this](VC_Control* button) { OnUpListSortClick(button); });
        m_sortButtons[i + 2] = BindControlAs<VC_Button>(*this, "SortButton" + std::to_string(i + 2));
        OnControlClick(m_sortButtons[i + 2], [this](VC_Control* button) { OnDownListSortClick(button); });
    }
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancelClick(); });
    m_scrollBar0 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar0");
    m_scrollBar1 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_longPanel, m_scrollBar0);
    AddWheelScroll(m_shortPanel, m_scrollBar1);
    m_longScroll = NewScrollCtrl();
    m_longScroll->Attach(m_scrollBar0, false);
    m_shortScroll = NewScrollCtrl();
    m_shortScroll->Attach(m_scrollBar1, false);
}

void ContributionUI::OnShow(bool shown)
{
    if (!shown)
        return;
    // Empty ids make the next Update look every market up again and parse what the client holds,
    // which catches up with stream messages that OnEvent ignored while the popup was hidden.
    ClearIds();
    SelectMarket(m_marketTabs[0]);
}

void ContributionUI::ClearIds()
{
    for (std::string& id : m_ids)
        id.clear();
}

void ContributionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    m_longScroll->Update(seconds);
    m_shortScroll->Update(seconds);
    for (std::size_t i = 0; i < kMarkets; ++i) {
        if (!m_ids[i].empty())
            continue;
        m_ids[i] = Subscriptions().Index(m_destinations[i]);
        // The client keeps what it already holds for the destination: the lists come at once.
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(m_destinations[i]);
        // The id is stored before this call because ParseContribution finds the market by it. With
        // no content yet, the rows stay as they are until a stream message arrives.
        if (!m_ids[i].empty() && record && !record->IsEmpty())
            ParseContribution(m_ids[i]);
    }
}

void ContributionUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventIndexStreamReady:
        ParseContribution(message.text);
        handled = true;
        return;
    case EventIndexStreamError:
        // Only the ids go, so the last lists stay on show while Update asks again.
        ClearIds();
        handled = true;
        return;
    case EventDailyReset:
        // The stream's contents went with the reset: the lists of the day before are not shown under
        // the new one; each market's comes again with its destination's next content.
        ClearIds();
        for (std::size_t i = 0; i < kMarkets; ++i) {
            m_upRows[i].clear();
            m_downRows[i].clear();
        }
        if (const int market = SelectedMarket(); market >= 0)
            SetScrollRanges(market);
        break;
    default:
        if (HandleDialogKeys(message, handled, [this] { OnCancelClick(); }, [this] { OnCancelClick(); }))
            return;
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void ContributionUI::ParseContribution(const std::string& id)
{
    int market = -1;
    for (int i = 0; i < kMarkets && market < 0; ++i) {
        // The test for an empty id keeps a message without one from matching a market that is
        // still waiting for its own.
        if (!id.empty() && m_ids[static_cast<std::size_t>(i)] == id)
            market = i;
    }
    if (market < 0)
        return;
    std::vector<ContributionRow>& up = m_upRows[static_cast<std::size_t>(market)];
    std::vector<ContributionRow>& down = m_downRows[static_cast<std::size_t>(market)];
    // Cleared before the record is checked, so a missing record or unreadable content leaves both
    // lists empty instead of showing old rows.
    up.clear();
    down.clear();
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(m_destinations[static_cast<std::size_t>(market)]);
    TreeNode root;
    if (record && JsonDocument(&root).ParseObject(record->content)) {
        for (const auto& [member, list] : { std::pair { "upList", &up }, std::pair { "downList", &down } }) {
            for (TreeNode* element = root.FindChild(member); element; element = root.FindNext())
                list->emplace_back().ReadJson(*element);
        }
    }
    std::printf("contribution: market %d with %zu up and %zu down\n", market, up.size(), down.size());
    std::fflush(stdout);
    SortContributionRows();
    // The bars scroll the lists on show: those of the selected market.
    const int shown = SelectedMarket();
    // With no tab down, the market just read stands in, as SetScrollRanges uses its argument as an
    // index and cannot take -1.
    SetScrollRanges(shown >= 0 ? shown : market);
}

int ContributionUI::RowHeight() const
{
    return m_nameLabel ? m_nameLabel->GetHeight() : 0;
}

// The range is the part of the list that does not fit: 30 rows of 40 in a panel 500 high give 1200
// - 500 = 700, while 10 rows give 400 - 500, held at 0. A position beyond the new maximum is
// pulled back, so a shorter list is not left scrolled past its end.
void ContributionUI::SetScrollRanges(int market)
{
    const int h = RowHeight();
    const auto fit = [h](VC_Scrollbar* bar, std::size_t rows, const VC_Control* panel) {
        if (!bar || !panel)
            return;
        const int max = std::max(0, static_cast<int>(rows) * h - panel->GetHeight());
        bar->SetMax(max);
        bar->SetPageSize(h);
        if (bar->GetPosition() > max)
            bar->SetPosition(max);
    };
    fit(m_scrollBar0, m_upRows[static_cast<std::size_t>(market)].size(), m_longPanel);
    fit(m_scrollBar1, m_downRows[static_cast<std::size_t>(market)].size(), m_shortPanel);
}

int ContributionUI::SelectedMarket() const
{
    for (int i = 0; i < kMarkets; ++i) {
        if (IsDown(m_marketTabs[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

void ContributionUI::SortContributionRows()
{
    const int market = SelectedMarket();
    if (market < 0)
        return;
    // Per list: its two sort buttons, and the order a "down" indicator gives for each key. The down
    // list holds negative values, so its largest magnitude comes first in ascending order.
    struct ListSort {
        std::vector<ContributionRow>* rows;
        std::size_t firstButton;
        Order downIndicatorOrder;
    };
    const ListSort lists[] = {
        { &m_upRows[static_cast<std::size_t>(market)], 0, Order::Descending },
        { &m_downRows[static_cast<std::size_t>(market)], 2, Order::Ascending },
    };
    // The keys stand in button order, so firstButton + k names both the button and its column:
    // index 3 is the falling list's points.
    float ContributionRow::*const keys[] = { &ContributionRow::changePercent, &ContributionRow::point };
    for (const ListSort& list : lists) {
        for (std::size_t k = 0; k < 2; ++k) {
            const std::size_t i = list.firstButton + k;
            // Falling points of -1, -12 and -5 become -12, -5, -1 under the down indicator and -1,
            // -5, -12 under the up one.
            const Order reverse = list.downIndicatorOrder == Order::Descending ? Order::Ascending : Order::Descending;
            if (IsDown(m_downIndicators[i]))
                SortBy(*list.rows, keys[k], list.downIndicatorOrder);
            else if (IsDown(m_upIndicators[i]))
                SortBy(*list.rows, keys[k], reverse);
        }
    }
}

// The tabs are set first because sorting and ranges ask them for the market. At most the given tab
// ends up down; a null button leaves none down, and both lists then draw nothing.
void ContributionUI::SelectMarket(VC_Control* button)
{
    for (VC_Button* tab : m_marketTabs)
        SetDown(tab, tab && tab == button);
    // The market's lists came while the other was shown, in the stream's order: they stand in the
    // order of the indicators that are down, without waiting for the market's next message (none
    // comes after the close).
    SortContributionRows();
    if (const int market = SelectedMarket(); market >= 0)
        SetScrollRanges(market);
}

// Both columns' indicators are cleared first, so at most one key orders the list. The clicked
// button's own state then picks the direction: down lights its down indicator, largest first, and
// up lights the other, smallest first. The row count is unchanged, so the scroll range stands.
void ContributionUI::OnUpListSortClick(VC_Control* button)
{
    for (std::size_t i = 0; i < 2; ++i) {
        SetDown(m_upIndicators[i], false);
        SetDown(m_downIndicators[i], false);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (button && button == m_sortButtons[i]) {
            SetDown(m_upIndicators[i], !m_sortButtons[i]->IsDown());
            SetDown(m_downIndicators[i], m_sortButtons[i]->IsDown());
        }
    }
    SortContributionRows();
}

// Works as the rising list's handler does, on indices 2 and 3; here a lit down indicator means
// ascending order, so the most negative value comes first.
void ContributionUI::OnDownListSortClick(VC_Control* button)
{
    for (std::size_t i = 2; i < 4; ++i) {
        SetDown(m_upIndicators[i], false);
        SetDown(m_downIndicators[i], false);
    }
    for (std::size_t i = 2; i < 4; ++i) {
        if (button && button == m_sortButtons[i]) {
            SetDown(m_upIndicators[i], !m_sortButtons[i]->IsDown());
            SetDown(m_downIndicators[i], m_sortButtons[i]->IsDown());
        }
    }
    SortContributionRows();
}

void ContributionUI::OnCancelClick()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

ContributionUI::PanelList ContributionUI::ListOf(const VC_Control& panel) const
{
    const int market = SelectedMarket();
    if (market < 0)
        return {};
    if (&panel == m_longPanel)
        return { &m_upRows[static_cast<std::size_t>(market)], m_scrollBar0 };
    if (&panel == m_shortPanel)
        return { &m_downRows[static_cast<std::size_t>(market)], m_scrollBar1 };
    return {};
}

void ContributionUI::DrawContributionRows(VC_Control& panel)
{
    const PanelList list = ListOf(panel);
    const int h = RowHeight();
    if (!list.rows || h <= 0 || !m_longPanel)
        return;
    const int position = list.bar ? list.bar->GetPosition() : 0;
    const bool downList = &panel == m_shortPanel;
    // The templates are laid out over the long panel; the short list shifts them by the distance
    // between the panels, so lefts of 20 and 420 give 400.
    const int dx = downList ? panel.GetLeft() - m_longPanel->GetLeft() : 0;
    // Rows cut by the panel's edge are still stamped whole, so the clip keeps them from painting
    // outside it.
    m_painter->ClipTo(panel.GetLeft(), panel.GetTop(), panel.GetWidth(), panel.GetHeight());
    for (std::size_t i = 0; i < list.rows->size(); ++i) {
        const int y = static_cast<int>(i) * h - position;
        // With rows of 40 scrolled by 100, row 1 ends at -20 and is skipped, while row 2 runs from
        // -20 to 20 and is drawn.
        if (y + h >= 0 && y <= panel.GetHeight())
            DrawContributionRow((*list.rows)[i], dx, y, downList);
    }
}

void ContributionUI::DrawContributionRow(const ContributionRow& row, int dx, int dy, bool downList)
{
    const auto stamp = [this, dx, dy](VC_Control* control, const std::string* caption, const ColorF* colour) {
        if (control)
            m_painter->Stamp(*control, control->GetLeft() + dx, control->GetTop() + dy, caption, colour);
    };
    const std::string name = row.name + row.symbol;
    stamp(m_nameLabel, &name, nullptr);
    const ColorF& colour = downList ? kFall : kRise;
    stamp(m_closeLabel, &row.price, &colour);
    stamp(m_spreadLabel, &row.changeText, &colour);
    stamp(m_pointLabel, &row.pointText, &colour);
    stamp(m_linePanel, nullptr, nullptr);
}

// Uses the same row positions as drawing, so y counts from the panel's top. Both bounds are
// strict: a point exactly on the edge between two rows hits neither. The pointer refers into the
// row vector and holds only until the next parse or sort.
const ContributionRow* ContributionUI::RowAt(const VC_Control& panel, int y) const
{
    const PanelList list = ListOf(panel);
    const int h = RowHeight();
    if (!list.rows || h <= 0)
        return nullptr;
    const int position = list.bar ? list.bar->GetPosition() : 0;
    for (std::size_t i = 0; i < list.rows->size(); ++i) {
        const int top = static_cast<int>(i) * h - position;
        if (top < y && y < top + h)
            return &(*list.rows)[i];
    }
    return nullptr;
}

UI_ScrollCtrl& ContributionUI::ScrollOf(const VC_Control& panel)
{
    return &panel == m_shortPanel ? *m_shortScroll : *m_longScroll;
}

void ContributionUI::OnListDown(VC_Control& panel, int x, int y)
{
    ScrollOf(panel).OnPointerDown(x, y);
    const ContributionRow* row = RowAt(panel, y);
    // The symbol is copied instead of keeping the row's pointer, because a stream message may
    // rebuild the rows before the release.
    m_pressedSymbol = row ? row->symbol : std::string();
}

void ContributionUI::OnListMove(VC_Control& panel, int x, int y)
{
    ScrollOf(panel).OnPointerMove(x, y);
}

// A tap opens the stock under it; a drag only scrolls the list. The popup stays open.
void ContributionUI::OnListUp(VC_Control& panel, int x, int y)
{
    UI_ScrollCtrl& scroll = ScrollOf(panel);
    scroll.OnPointerUp(x, y);
    std::string pressed;
    // The swap empties the stored press on every path, so a later release cannot reuse it.
    pressed.swap(m_pressedSymbol);
    if (scroll.GetMoved() > DragThresholdY || pressed.empty())
        return;
    const ContributionRow* row = RowAt(panel, y);
    // The list may have been rebuilt or sorted under the pointer; nothing opens unless the same
    // stock is still there.
    if (!row || row->symbol != pressed)
        return;
    if (MainFrameHost* frame = GetMainFrameHost())
        frame->OpenStock(row->symbol, {}, {}, {});
    // The stock's page came up over the popup; the popup stays open above it, its backdrop dimming
    // the page once, until it is closed (else it would lie unseen under the page, dimming the bars
    // above it on every page).
    if (IsVisible() && IsModal()) {
        SetActive(true);
        BringToFront(nullptr);
    }
}
