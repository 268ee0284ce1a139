#pragma once
// The broker page of the main menu: a stock page frame whose left part picks a broker branch (one
// of six category buttons, a three-column grid of the category's branches, an in-page search or
// the search dialog) and whose stock list shows the branch's latest top-10 bought stocks followed by
// its top-10 sold ones; the analysis tabs show the picked stock as in every page frame, the broker
// tab reading the shown branch through GetBrokerId. A toggle marks the shown branch as a favourite
// (the profile's "FavoriteBrokers", in memory; the search dialog's confirmation saves the profile).
//
// The shown branch is the caption of "TopLabel" (its branch text, also the id sent to the server)
// and its code. Every show picks the first branch of the current category again and asks for its
// lists; a reply is used only while the page is shown, only for the branch it was asked for and only
// while the page awaits one (a reply another page asked for is not this page's). The lists rank the
// day's trading: they are asked again every minute of the session and once after its close (a
// page kept past the close, or woken after it, shows the day's final ranking), and a refresh that
// changes them keeps the stock the trader opened when it is still listed. A branch chosen shows its
// list loading until its own reply, never the branch before's stocks; a refused ask goes again at
// the refusal pace (a 401 with the new token), and one the hub could not send for want of its
// token goes once the token is there.
// Main thread only.
#include "data/AskRetry.h"
#include "screens/marketlists/BrokerListEntry.h"
#include "screens/marketlists/BrokerSearchUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/SessionPoll.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class VC_Label;
class VC_Scrollbar;

class BrokerPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kCategoryCount = 6;

    BrokerPageframeUI();
    ~BrokerPageframeUI() override;

    std::string GetClassName() const override { return "BrokerPageframeUI"; }
    UI* CreateInstance() const override { return new BrokerPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/brokerpageframeui.xml"; }

    void FitToMainFrame() override;
    // The page's own tab strip: its three tabs, the first at its layout place, each next one left of it.
    void BuildTabs(int productMode) override;
    void ReloadGroups() override { }
    void Refresh() override { }
    std::string GetBrokerId() const override;

    bool IsFavouriteBroker(const std::string& code) const;
    // A click on a category button (any other control leaves every category button up).
    void SelectCategory(VC_Control* control);
    // The lists' reply: a branch chosen lists its stocks and opens none; a refresh changes the rows
    // only when the ranking changed, the open stock staying open while it is listed.
    void ShowTopStocks(bool refresh = false);
    // The reply asked for at the daily reset: a changed ranking shown as a branch chosen shows it,
    // the same one left as it is.
    void ShowNewDaysTopStocks();
    void OpenSearchDialog();
    // Pointer handlers of the grid, coordinates relative to "BrokerListPanel".
    void OnGridPressed(int x, int y);
    void OnGridReleased(int x, int y);
    void DrawCells();
    void OnFavouriteReleased();
    void OnSearchTextChanged();
    void OnSearchPicked();
    // The grid's cell under a point relative to the panel, or -1.
    int HitCell(int x, int y) const;

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    const std::vector<BrokerListEntry>& GetEntries() const { return m_entries; }
    int GetCategory() const { return m_category; }
    const std::string& GetCurrentCode() const { return m_currentCode; }
    // The branch text the stock list's rows were asked for; empty while none is.
    const std::string& GetRequestedBranch() const { return m_requestedBranch; }
    BrokerSearchUI* GetSearchDialog() const { return m_searchDialog.Peek(); }

protected:
    void OnCreate(UICreateContext& context) override;
    void PlaceTabButtons();
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void Update(float seconds) override;

private:
    // What an ask of the lists is for: a branch chosen (its rows wait for the reply), a refresh of
    // the shown ranking, or the ranking asked again at the daily reset.
    enum class ListAsk { Choice, Refresh, DayTurn };
    // Sends the ask for the requested branch; one the hub cannot send waits for the token.
    void AskLists(ListAsk ask);
    // The shown branch's lists asked for again (the rows stay until the reply).
    void RefreshLists();
    // After an ask: the session's poll and whether the close is still to come.
    void ArmRefresh();
    void BindBrokerControls();
    // The steps every way of choosing a branch shares: caption, code, favourite toggle, the hub's
    // lists emptied and the request sent.
    void ChooseBranch(const std::string& caption, const std::string& code);
    void ClearSelection();
    void FitGridScroll();
    int GridScroll() const;

    VC_Label* m_topLabel { nullptr };
    VC_Control* m_brokerListPanel { nullptr };
    VC_Button* m_cellTemplate { nullptr };
    std::array<VC_Button*, kCategoryCount> m_categoryButtons {};
    VC_Scrollbar* m_gridScrollBar { nullptr };
    VC_Control* m_searchButton { nullptr };
    VC_Button* m_favoriteButton { nullptr };
    VC_Control* m_sellBuyLabel { nullptr };
    VC_Control* m_searchPanel { nullptr };
    VC_Edit* m_searchEdit { nullptr };
    VC_Listbox* m_branchListBox { nullptr };
    std::vector<BrokerListEntry> m_entries;
    int m_pressedEntry { -1 };
    int m_category { 0 };
    std::string m_currentCode;
    std::string m_requestedBranch;
    // A lists' reply is awaited (for a refresh when m_refreshAwaited).
    bool m_listAwaited { false };
    bool m_refreshAwaited { false };
    // The awaited reply is the one asked for at the daily reset.
    bool m_dayTurnAwaited { false };
    float m_awaitedSeconds { 0 };
    // The lists were asked for in a trading day's session, before its close.
    bool m_askedBeforeClose { false };
    SessionPoll m_listPoll { 60.0f, 13, 35 };
    // The last ask, sent again after a refusal or once the token it lacked is there.
    ListAsk m_lastAsk { ListAsk::Choice };
    AskRetry m_retry;
    float m_retryCountdown { 0 };
    bool m_awaitsToken { false };
    std::vector<std::pair<std::string, int32_t>> m_shownRows;
    DialogHolder<BrokerSearchUI> m_searchDialog { *this };
    ChartPainter* m_painter;
};
