/*
 * Runs the broker page: a grid of branches by category, a search, a favourite toggle and the stock
 * list of the chosen branch. Grid, search box and dialog all end in ChooseBranch, which sets the
 * caption and asks the hub through AskLists. The reply comes back as an event, and OnEvent accepts
 * it only while one is awaited and the hub's lists name the requested branch; ShowTopStocks then
 * fills the stock list. Update drives the timed refresh, the retries and the ask after the close.
 * The await flags and m_lastAsk tie these paths together and must change together.
 */
#include "screens/marketlists/BrokerPageframeUI.h"

#include "data/BrokerPreset.h"
#include "data/BrokerTables.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/cslock.h"
#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/marketlists/BrokerBranches.h"
#include "screens/marketlists/CardGrid.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
constexpr int kAddedText = 5010;
constexpr int kRemovedText = 5011;
// Marks the page's own notices, so that OnMessageBoxResult can end their results here and pass
// other boxes on to the base.
constexpr const char* kInfoTag = "ok";

// Returns a copy made under the profile's lock, so callers can search it without holding the lock.
// Without a profile the list is empty.
std::vector<std::string> FavouriteCodes()
{
    std::vector<std::string> codes;
    if (UserProfile* profile = UserProfile::Current()) {
        CS_AutoLock guard(profile->GetLock());
        codes = profile->FavoriteBrokers;
    }
    return codes;
}

} // namespace

BrokerPageframeUI::BrokerPageframeUI()
    : m_painter(&DefaultChartPainter())
{
    // The page lists a branch's stocks; the base's timed strategy requests have no place here.
    strategyFeedEnabled = false;
}

BrokerPageframeUI::~BrokerPageframeUI() = default;

void BrokerPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindBrokerControls();
}

void BrokerPageframeUI::BindBrokerControls()
{
    char name[32];
    for (int i = 0; i < kCategoryCount; ++i) {
        // The controls are named FuncButton0 to FuncButton5, and the number is the category.
        // SelectCategory finds the category again by the button's place in the array.
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        VC_Button* button = BindControlAs<VC_Button>(*this, name);
        m_categoryButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* c) { SelectCategory(c); });
    }
    m_brokerListPanel = BindControl(*this, "BrokerListPanel");
    // Press and release are handled apart because a branch is chosen only when both fall on the
    // same cell.
    InstallListPanel(m_brokerListPanel,
        { .down = [this](int x, int y) { OnGridPressed(x, y); },
            .move = {},
            .up = [this](int x, int y) { OnGridReleased(x, y); },
            .doubleClick = {},
            .paint = [this] { DrawCells(); } });
    m_topLabel = BindControlAs<VC_Label>(*this, "TopLabel");
    m_sellBuyLabel = BindControl(*this, "SellBuyLabel");
    ShowControl(m_sellBuyLabel, false);
    // This one hidden button is the stamp for the whole grid. Its place and size also feed the
    // CardGrid used for drawing, hit tests and scrolling, so moving it moves the grid.
    m_cellTemplate = BindControlAs<VC_Button>(*this, "HLineButton");
    ShowControl(m_cellTemplate, false);
    m_searchButton = BindControl(*this, "SearchButton");
    OnControlClick(m_searchButton, [this](VC_Control*) { OpenSearchDialog(); });
    m_favoriteButton = BindControlAs<VC_Button>(*this, "FavoriteButton");
    InstallHandlers(m_favoriteButton, [this](ControlHandlers& handlers) {
        handlers.OnMouseUp = [this](VC_Control*, int, int, int) { OnFavouriteReleased(); };
    });
    m_searchPanel = BindControl(*this, "SearchPanel");
    ShowControl(m_searchPanel, false);
    m_searchEdit = BindControlAs<VC_Edit>(*this, "SearchEdit");
    ShowControl(m_searchEdit, false);
    InstallHandlers(m_searchEdit, [this](ControlHandlers& handlers) {
        // A press in the search box starts a new search: the old text goes and the old hits are
        // hidden.
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) {
            if (m_searchEdit)
                m_searchEdit->SetText({});
            ShowControl(m_branchListBox, false);
        };
        handlers.OnChange = [this](VC_Control*) { OnSearchTextChanged(); };
    });
    m_branchListBox = BindControlAs<VC_Listbox>(*this, "SearchListBox");
    ShowControl(m_branchListBox, false);
    InstallHandlers(m_branchListBox, [this](ControlHandlers& handlers) {
        handlers.OnMouseUp = [this](VC_Control*, int, int, int) { OnSearchPicked(); };
    });
    m_gridScrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    // The test is needed because the list box's own scroll bar is reached through the pointer.
    if (m_branchListBox)
        AddWheelScroll(m_branchListBox, &m_branchListBox->GetVScrollBar());
    AddWheelScroll(m_brokerListPanel, m_gridScrollBar);
}

// Gives the caption of the top label, which is the full branch text and not the bare code.
// ChooseBranch sends this text to the hub.
std::string BrokerPageframeUI::GetBrokerId() const
{
    return m_topLabel ? m_topLabel->GetCaption() : std::string();
}

bool BrokerPageframeUI::IsFavouriteBroker(const std::string& code) const
{
    for (const std::string& favourite : FavouriteCodes()) {
        // A favourite whose code the broker table no longer finds does not count, so the toggle
        // stays up for it.
        if (favourite == code && broker_branches::FindBranch(favourite))
            return true;
    }
    return false;
}

void BrokerPageframeUI::SelectCategory(VC_Control* control)
{
    int chosen = -1;
    for (int i = 0; i < kCategoryCount; ++i) {
        VC_Button* button = m_categoryButtons[static_cast<std::size_t>(i)];
        if (button)
            button->SetDown(false);
        // The button is tested as well as compared; otherwise a null control would match the first
        // category whose button is missing.
        if (button && control == button)
            chosen = i;
    }
    if (chosen < 0)
        return;
    m_categoryButtons[static_cast<std::size_t>(chosen)]->SetDown(true);
    m_category = chosen;
    m_entries.clear();
    // The index pointed into the entries just cleared. Left standing, it could pair an old press
    // with a release on a new cell.
    m_pressedEntry = -1;
    for (const BrokerPreset* branch : broker_branches::BranchesOfCategory(chosen))
        m_entries.push_back({ branch->Name, branch->CodeNo, false });
    if (m_entries.empty()) {
        // Nothing to show: no branch, no toggle, no request; the stock list keeps its rows.
        if (m_topLabel)
            m_topLabel->SetCaption({});
        m_currentCode.clear();
        m_requestedBranch.clear();
        if (m_favoriteButton)
            m_favoriteButton->SetDown(false);
    } else {
        BrokerListEntry& first = m_entries.front();
        first.selected = true;
        ChooseBranch(first.code + " " + first.name, first.code);
    }
    // The range has to follow the new number of entries before the position goes back to the top.
    FitGridScroll();
    if (m_gridScrollBar)
        m_gridScrollBar->SetPosition(0);
}

// The common end of every way to pick a branch. It updates caption, code and favourite toggle,
// empties what belonged to the branch before, and only then sends the ask.
void BrokerPageframeUI::ChooseBranch(const std::string& caption, const std::string& code)
{
    if (m_topLabel)
        m_topLabel->SetCaption(caption);
    m_currentCode = code;
    if (m_favoriteButton)
        m_favoriteButton->SetDown(IsFavouriteBroker(code));
    // Read back from the label, so the caption has to be set first. This text is later compared
    // with the branch named in the reply.
    m_requestedBranch = GetBrokerId();
    // The branch before's stocks are not this branch's: the list loads until its own reply.
    m_shownRows.clear();
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    // A retry still pending belongs to the branch before, and the ask below takes its place.
    m_retry.Clear();
    m_retryCountdown = 0;
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Cleared before the ask, so that the clearing cannot wipe out what the ask brings.
    hub->brokerTopLists.Update([](BrokerTopLists& lists) { lists.Clear(); });
    AskLists(ListAsk::Choice);
    std::printf("broker: asked for %s\n", m_requestedBranch.c_str());
    std::fflush(stdout);
}

// Every request of the page goes through here, so the flags match the latest ask. ListAsk tells
// how the reply will be shown: Choice as a new list, Refresh only if the ranking changed, DayTurn
// as a new list if it changed.
void BrokerPageframeUI::AskLists(ListAsk ask)
{
    GameCenter* hub = Hub();
    if (!hub || m_requestedBranch.empty())
        return;
    // Stored before sending, because a refused ask is repeated from this value by Update or by
    // OnEvent.
    m_lastAsk = ask;
    m_listAwaited = hub->RequestBrokerLatestTop10(m_requestedBranch, ask == ListAsk::Choice, GetClassName());
    // Refused by the hub itself: it sends nothing without the market-data token, which it renews.
    m_awaitsToken = !m_listAwaited;
    // At most one of the two flags is set. Both false while a reply is awaited means the ask was a
    // Choice.
    m_refreshAwaited = m_listAwaited && ask == ListAsk::Refresh;
    m_dayTurnAwaited = m_listAwaited && ask == ListAsk::DayTurn;
    m_awaitedSeconds = 0;
    ArmRefresh();
}

void BrokerPageframeUI::ArmRefresh()
{
    constexpr int kCloseHour = 13;
    constexpr int kCloseMinute = 30;
    m_listPoll.Repeat(m_listPoll.Period());
    // Remembers that this ask went out on a trading day before 13:30. An ask made later sets it to
    // false, which keeps the ask after the close from repeating on every update.
    m_askedBeforeClose = IsTradingDay() && IsTaiwanTimeBefore(kCloseHour, kCloseMinute);
}

void BrokerPageframeUI::RefreshLists()
{
    AskLists(ListAsk::Refresh);
}

void BrokerPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (!IsVisible())
        return;
    // An ask that brought no reply in time (refused, or lost on its way) is given up.
    constexpr float kReplyWait = 30.0f;
    // The time adds up over the updates while the page is visible. Once it passes 30 seconds the
    // flags drop and the next poll may ask again; a reply that arrives after that is ignored,
    // since OnEvent wants m_listAwaited.
    if (m_listAwaited && (m_awaitedSeconds += seconds) > kReplyWait)
        m_listAwaited = m_refreshAwaited = m_dayTurnAwaited = false;
    // A refused ask goes again at the refusal pace, as what it was asked for.
    if (RunsOut(m_retryCountdown, seconds) && !m_listAwaited) {
        AskLists(m_lastAsk);
        return;
    }
    // Called ahead of the tests below for the same reason: the poll's clock must not depend on
    // whether an ask is possible right now.
    const bool due = m_listPoll.Tick(seconds, IsTradingDay());
    // The day's ranking is final once the session closed: a page that asked before the close asks
    // again, however its clock passed the close (kept open, or woken from a sleep).
    const bool closed = m_askedBeforeClose && IsTaiwanTimeAtOrAfter(13, 30);
    // While a retry is counting down, the refresh waits, so the two do not both send.
    if ((due || closed) && !m_listAwaited && m_retryCountdown <= 0)
        RefreshLists();
}

void BrokerPageframeUI::ClearSelection()
{
    for (BrokerListEntry& entry : m_entries)
        entry.selected = false;
}

int BrokerPageframeUI::GridScroll() const
{
    return m_gridScrollBar ? m_gridScrollBar->GetPosition() : 0;
}

void BrokerPageframeUI::FitGridScroll()
{
    if (!m_gridScrollBar || !m_brokerListPanel)
        return;
    // Only the extent of the grid matters here, so it is measured unscrolled.
    const CardGrid grid = CardGrid::Of(m_cellTemplate, m_brokerListPanel, 0);
    m_gridScrollBar->SetMin(0);
    m_gridScrollBar->SetMax(grid.ScrollRange(static_cast<int>(m_entries.size()), m_brokerListPanel->GetHeight()));
    m_gridScrollBar->SetPageSize(std::max(grid.height, 1));
    // Fewer entries or a taller panel can shrink the range below the old position, which would
    // leave the grid scrolled past its end.
    m_gridScrollBar->SetPosition(std::clamp(m_gridScrollBar->GetPosition(), 0, m_gridScrollBar->GetMax()));
}

// Uses the same template, panel and scroll position as DrawCells, so the cell hit is the cell
// seen. A negative result means no cell.
int BrokerPageframeUI::HitCell(int x, int y) const
{
    return CardGrid::Of(m_cellTemplate, m_brokerListPanel, GridScroll()).Hit(static_cast<int>(m_entries.size()), x, y);
}

void BrokerPageframeUI::OnGridPressed(int x, int y)
{
    const int hit = HitCell(x, y);
    if (hit >= 0)
        m_pressedEntry = hit;
}

void BrokerPageframeUI::OnGridReleased(int x, int y)
{
    const int hit = HitCell(x, y);
    // Pressing cell 5 and releasing on cell 6 chooses nothing, which lets the user back out of a
    // press.
    if (hit < 0 || hit != m_pressedEntry)
        return;
    ClearSelection();
    BrokerListEntry& entry = m_entries[static_cast<std::size_t>(hit)];
    entry.selected = true;
    rememberedSymbol.clear();
    const std::string code = entry.code;
    ChooseBranch(code + " " + entry.name, code);
}

void BrokerPageframeUI::DrawCells()
{
    if (!m_cellTemplate || !m_brokerListPanel)
        return;
    const CardGrid grid = CardGrid::Of(m_cellTemplate, m_brokerListPanel, GridScroll());
    const int panelHeight = m_brokerListPanel->GetHeight();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int index = static_cast<int>(i);
        const int top = grid.top + grid.OffsetY(index);
        // Cells wholly outside the panel would only be clipped away.
        if (top + grid.height <= 0 || top >= panelHeight)
            continue;
        // All cells share the one button, so its down state is set anew before each stamp.
        m_cellTemplate->SetDown(m_entries[i].selected);
        m_painter->Stamp(*m_cellTemplate, m_cellTemplate->GetLeft() + grid.OffsetX(index),
            m_cellTemplate->GetTop() + grid.OffsetY(index), &m_entries[i].name, nullptr);
    }
    // Left up again, so the template does not keep the last cell's state.
    m_cellTemplate->SetDown(false);
}

void BrokerPageframeUI::OnFavouriteReleased()
{
    if (!m_favoriteButton)
        return;
    UserProfile* profile = UserProfile::Current();
    // The button's state at release is taken as the user's wish: down adds the shown branch to the
    // favourites, up removes it.
    if (m_favoriteButton->IsDown()) {
        bool added = false;
        if (profile) {
            CS_AutoLock guard(profile->GetLock());
            auto& favourites = profile->FavoriteBrokers;
            // The search keeps a code from being stored twice. An addition is noted in added, and
            // the box is opened after the guard's block has ended, so the profile is not locked
            // while it is shown.
            if (std::find(favourites.begin(), favourites.end(), m_currentCode) == favourites.end()) {
                favourites.push_back(m_currentCode);
                added = true;
            }
        }
        if (added)
            ShowMessageBox(GetString(kAddedText), kInfoTag, MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (profile) {
        CS_AutoLock guard(profile->GetLock());
        auto& favourites = profile->FavoriteBrokers;
        const auto found = std::find(favourites.begin(), favourites.end(), m_currentCode);
        if (found != favourites.end())
            favourites.erase(found);
    }
    ShowMessageBox(GetString(kRemovedText), kInfoTag, MessageBoxRequest::ButtonsOk, 0, true);
}

void BrokerPageframeUI::OnSearchTextChanged()
{
    if (!m_searchEdit || !m_branchListBox)
        return;
    const std::string text = m_searchEdit->GetText();
    if (text.empty()) {
        ShowControl(m_branchListBox, false);
        return;
    }
    // Case matters here: the letters must be typed as they stand in the name.
    std::vector<std::string> found = broker_branches::SearchBranches(text, false);
    const std::size_t count = found.size();
    m_branchListBox->SetItems(std::move(found));
    // No row is marked in the new list, so an old row number cannot be taken as a pick from the
    // new hits.
    m_branchListBox->SetRowIndex(-1);
    ShowControl(m_branchListBox, true);
    // A single hit is chosen at once without a click, for example as soon as the typed digits fit
    // only one code.
    if (count == 1) {
        // Taken as a copy, because setting the text runs this handler again before the branch is
        // chosen.
        const std::string only = m_branchListBox->GetItems().front();
        // Emptying the text hides the list again through the change above.
        m_searchEdit->SetText({});
        ChooseBranch(only, broker_branches::CodeOfBranchText(only));
    }
    // None or one hit leaves nothing to pick from, so the list is only kept open from two hits on.
    if (count < 2)
        ShowControl(m_branchListBox, false);
    else
        m_branchListBox->BringToFront();
}

void BrokerPageframeUI::OnSearchPicked()
{
    if (!m_branchListBox)
        return;
    const int row = m_branchListBox->GetRowIndex();
    const auto& items = m_branchListBox->GetItems();
    // A release beside the rows, or with no row marked, gives -1 or a number past the end and
    // picks nothing.
    if (row < 0 || row >= static_cast<int>(items.size()))
        return;
    // Copied before the edit is emptied, since that runs OnSearchTextChanged, which works on the
    // same list box.
    const std::string picked = items[static_cast<std::size_t>(row)];
    if (m_searchEdit)
        m_searchEdit->SetText({});
    // The picked branch may not be among the cells of the shown category, so no cell stays marked.
    ClearSelection();
    ChooseBranch(picked, broker_branches::CodeOfBranchText(picked));
    ShowControl(m_branchListBox, false);
}

// Only opens the dialog. The choice made in it arrives later in OnChildClosed.
void BrokerPageframeUI::OpenSearchDialog()
{
    if (BrokerSearchUI* dialog = m_searchDialog.Get())
        dialog->DoModal(true);
}

void BrokerPageframeUI::OnChildClosed(UI* child, int result)
{
    ViewPageframeUI::OnChildClosed(child, result);
    if (!m_searchDialog.Is(child))
        return;
    // The dialog's marks add and remove favourites, the shown branch's too, whatever its result.
    if (m_favoriteButton)
        m_favoriteButton->SetDown(IsFavouriteBroker(m_currentCode));
    if (result != ResultOk)
        return;
    const std::string chosen = m_searchDialog.Peek()->GetChosenText();
    ClearSelection();
    ChooseBranch(chosen, broker_branches::CodeOfBranchText(chosen));
}

void BrokerPageframeUI::OnMessageBoxResult(const MessageBoxRequest& request, int result)
{
    if (request.tag == kInfoTag)
        return;
    ViewPageframeUI::OnMessageBoxResult(request, result);
}

// Handles the reply to the ask made at the daily reset. An unchanged ranking goes on as a refresh,
// which ShowTopStocks ends without a change; a changed one is shown like a fresh choice, closing
// the open stock.
void BrokerPageframeUI::ShowNewDaysTopStocks()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const BrokerTopLists lists = hub->brokerTopLists.Get();
    std::vector<std::pair<std::string, int32_t>> rows;
    // Buy entries come first and sell entries after them, as in ShowTopStocks. The comparison with
    // m_shownRows depends on that order.
    for (const BrokerTopEntry& entry : lists.pairs[0].buy)
        rows.emplace_back(entry.symbol, entry.total);
    for (const BrokerTopEntry& entry : lists.pairs[0].sell)
        rows.emplace_back(entry.symbol, entry.total);
    // The same ranking leaves the list and the open stock as they are.
    ShowTopStocks(rows == m_shownRows);
}

void BrokerPageframeUI::ShowTopStocks(bool refresh)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    BrokerTopLists lists = hub->brokerTopLists.Get();
    // A late reply for a branch asked for before the shown one is dropped.
    if (lists.latestBranch != m_requestedBranch)
        return;
    std::vector<std::pair<std::string, int32_t>> rows;
    for (const BrokerTopEntry& entry : lists.pairs[0].buy)
        rows.emplace_back(entry.symbol, entry.total);
    for (const BrokerTopEntry& entry : lists.pairs[0].sell)
        rows.emplace_back(entry.symbol, entry.total);
    // A refresh that brings the same ranking leaves the list and the open stock as they are.
    if (refresh && rows == m_shownRows)
        return;
    // Kept as the measure for the next refresh. ChooseBranch empties it, so a new branch is not
    // compared with the old one's rows.
    m_shownRows = rows;
    // A refresh carries the open stock over into the reloaded list, while a new choice closes it
    // and starts with none selected.
    const std::string kept = refresh ? GetCurrentSymbol() : std::string();
    if (!refresh)
        OpenSymbol({}, {});
    if (ViewStockUI* list = GetStockList()) {
        // The branch's newer ranking stands where the trader scrolled it.
        if (refresh)
            list->KeepPlaceThroughNextLoad();
        // The rows give back their quote keys from the list's own subscription set.
        list->ClearRows();
        list->SetCurrentSymbol(kept);
        // Loading comes last: the place to keep, the emptied rows and the current symbol all have
        // to be settled before the new rows go in.
        list->LoadBrokerRows(rows);
    }
    std::printf("broker: %zu stocks of %s\n", rows.size(), m_requestedBranch.c_str());
    std::fflush(stdout);
}

void BrokerPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A page that is hidden or not loaded takes no events at all, and the base does not see them
    // either. OnShow selects a category again, which asks anew when it has branches.
    if (!IsLoaded() || !IsVisible())
        return;
    // The event is not marked handled, so it still reaches the base at the end.
    if (message.id == EventDailyReset && !m_requestedBranch.empty()) {
        // The branch's ranking is of the last session, which the reset may have made another
        // (the page kept from a weekday to a weekend, or woken on another day): it is asked again,
        // a changed ranking shown as a page opened now shows it.
        m_retry.Clear();
        m_retryCountdown = 0;
        AskLists(ListAsk::DayTurn);
    }
    if (message.id == EventAuthTokenReady) {
        // The ask refused for its token, or not sent without one, goes with the new token.
        const bool refused = !m_retry.TokenCame(message).empty();
        // Two cases lead here: the server refused the ask, or the hub did not send it. A nonzero
        // param1 or a reply still awaited holds the repeat back.
        if ((refused || m_awaitsToken) && message.param1 == 0 && !m_listAwaited)
            AskLists(m_lastAsk);
    }
    if (message.id == EventBrokerLatestTop10Ready || message.id == EventBrokerDaysTop15Ready) {
        // Only the reply the page awaits for its branch: another page's (one closed since) may
        // answer another moment of the day.
        GameCenter* hub = Hub();
        const int error = static_cast<int>(message.param1);
        if (error != 0 && m_listAwaited && message.id == EventBrokerLatestTop10Ready) {
            // Refused: asked again at the pace (a 401 with the new token). A branch chosen says
            // its list could not be read; a refresh keeps the ranking shown.
            m_listAwaited = m_refreshAwaited = m_dayTurnAwaited = false;
            // m_retryCountdown is handed over to be set, and Update sends the ask again when it
            // runs out.
            m_retry.Took(hub, EventBrokerLatestTop10Ready, error, m_retryCountdown);
            if (m_lastAsk == ListAsk::Choice) {
                if (ViewStockUI* list = GetStockList())
                    list->ShowLoadFailed();
            }
            handled = true;
            return;
        }
        if (error == 0 && m_listAwaited && hub && hub->brokerTopLists.Get().latestBranch == m_requestedBranch) {
            m_retry.Took(hub, EventBrokerLatestTop10Ready, 0, m_retryCountdown);
            m_retryCountdown = 0;
            // Both flags are read before they are cleared, since they decide how the reply is
            // shown.
            const bool refresh = m_refreshAwaited;
            const bool dayTurned = m_dayTurnAwaited;
            m_listAwaited = m_refreshAwaited = m_dayTurnAwaited = false;
            if (dayTurned)
                ShowNewDaysTopStocks();
            else
                ShowTopStocks(refresh);
        }
        // Ranking replies end here even when the page did not wait for them, so the base does not
        // act on them.
        handled = true;
        return;
    }
    ViewPageframeUI::OnEvent(message, handled);
}

void BrokerPageframeUI::OnShow(bool shown)
{
    // The page frame's own show first: no stock open, its countdowns and index series reset.
    ViewPageframeUI::OnShow(shown);
    if (!shown)
        return;
    ShowAsListPage(kToolbarButtons);
    // Showing the page selects its last category again, which marks the first branch and asks for
    // its list. The clamp keeps the array index valid: a stored 6 would become 5.
    SelectCategory(m_categoryButtons[static_cast<std::size_t>(std::clamp(m_category, 0, kCategoryCount - 1))]);
    ShowControl(addButton, true);
    std::printf("broker: page shown in category %d\n", m_category);
    std::fflush(stdout);
}

void BrokerPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Starts as the panel's own size, so without a main frame the height stays as it is.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    // The panels start at different heights but share one lower edge. With the background at 40
    // and 600 high, the edge is 640, and a panel starting at 100 becomes 540 high.
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* panel : { bgBasePanel, stockListPanel, m_brokerListPanel }) {
        if (panel)
            panel->SetHeight(bottom - panel->GetTop());
    }
    if (m_gridScrollBar && m_brokerListPanel)
        m_gridScrollBar->SetHeight(m_brokerListPanel->GetHeight());
    // Has to follow the new panel height, from which the scroll range is worked out.
    FitGridScroll();
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    PlaceTabButtons();
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    PlaceStockList();
    PlaceShownTabScreen();
}

// The page uses three tabs whatever the argument says; the remaining buttons are hidden.
void BrokerPageframeUI::BuildTabs(int)
{
    for (int i = 0; i <= kTabButtonCount; ++i)
        ShowControl(tabButtons[static_cast<std::size_t>(i)], i < 3);
    PlaceTabButtons();
}

// Lays the tabs out from right to left, starting at the first, which stays put. Each step reads
// the place just given to its neighbour, so the order matters. With tab0 at 900 and tabs 100 wide,
// tab1 goes to 800 and tab2 to 700; a plus button 40 wide lands at 640, half its width clear of
// the last tab.
void BrokerPageframeUI::PlaceTabButtons()
{
    VC_Button* tab0 = tabButtons[0];
    VC_Button* tab1 = tabButtons[1];
    VC_Button* tab2 = tabButtons[2];
    if (tab0 && tab1)
        tab1->SetLeft(tab0->GetLeft() - tab1->GetWidth());
    if (tab1 && tab2)
        tab2->SetLeft(tab1->GetLeft() - tab2->GetWidth());
    if (tab2 && plusButton)
        plusButton->SetLeft(tab2->GetLeft() - plusButton->GetWidth() * 3 / 2);
}
