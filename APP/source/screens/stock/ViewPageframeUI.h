#pragma once
// The stock page frame: the watch-list page of the main menu and the base of the list pages built
// on it. On the left the watch-list group selector, the stock list (ViewStockUI) and a search box;
// on the right the opened stock: its information line, a strip of analysis tabs and the one
// analysis screen shown. The frame makes its 45 analysis screens once, by class name, and shows
// them one at a time; the tabs read the opened stock and its real-time items through the frame as
// their StockPageHost and hear of changes by the messages 20 to 26 and 281 (ScreenEvents.h).
//
// Subclasses override OnCreate, OnShow, Update and OnEvent and call these bodies (OnCreate and
// Update first; OnEvent for the messages they leave). What only the plain watch-list page does
// (going back, deleting a stock from the group, typing into the search box, the unlinked name)
// is decided by comparing GetClassName with "ViewPageframeUI".
//
// Streams: the opened stock's quote and the two market indices are taken through the screen's own
// subscription set; opening another stock lets go of the previous one's keys. Replies of the data
// hub that name another stock than the opened one are dropped. Main thread only.
#include "data/TokenRetry.h"
#include "screens/groups/PendingGroupsSave.h"
#include "screens/stock/MyStockInfo.h"
#include "screens/stock/PageframeGroupItem.h"
#include "screens/stock/StockListOwner.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/StockPageFrame.h"
#include "ui/StockPageHost.h"
#include "shell/RetryPause.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DravelStock;
class GameCenter;
class AddStockBatchUI;
class AddStockUI;
class GroupEditUI;
class ManualUI;
struct MatchTick;
class VC_Button;
class VC_Edit;
class VC_HTMLViewer;
class VC_Listbox;
class ViewStockUI;

class ViewPageframeUI : public CustomUI, public StockListOwner, public StockPageHost, public StockPageFrame {
public:
    static constexpr int kTabButtonCount = 32;
    // The slot of "CbButton" in tabButtons.
    static constexpr int kBondTabSlot = 32;
    static constexpr int kRankButtonCount = 4;
    static constexpr int kStrategyCountdownCount = 8;
    // The strategy-history countdowns, in the order they are checked.
    enum StrategyCountdown : int {
        History901 = 0,
        History902,
        CowBearHistory,
        LongShortHistory,
        Joker907,
        Joker908,
        Joker909,
        Joker910,
    };

    // One tab button and the class of the analysis screen it shows (the button's hint).
    struct TabEntry {
        int32_t value1 { 0 };
        int32_t value2 { 0 };
        VC_Button* button { nullptr };
        std::string className;
    };
    // An analysis screen and whether it is the one shown.
    struct TabScreenSlot {
        CustomUI* screen { nullptr };
        bool shown { false };
    };

    ViewPageframeUI();
    ~ViewPageframeUI() override;

    std::string GetClassName() const override { return "ViewPageframeUI"; }
    UI* CreateInstance() const override { return new ViewPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewpageframeui.xml"; }

    // Groups.
    virtual void ReloadGroups();
    virtual void SelectGroup(PageframeGroupItem* item);
    // Empty here and in every page frame so far: called after a fit and after a group's stocks
    // were refreshed.
    virtual void RefreshHook() { }
    void Refresh() override;
    // The groups as saved, the opened stock kept open whether or not the group shown lists it.
    void ShowSavedGroups() override;
    // The opened stock: the stock number (empty closes the stock) and the bond code of the picked
    // row (may be empty).
    void OpenSymbol(const std::string& symbol, const std::string& extra) override;
    virtual void OnEnter();
    virtual void OpenGroupEditor();
    virtual void OnGroupPicked();
    virtual void OpenManual();
    virtual void OpenAddStock();
    virtual void OpenLinkInMainFrame();
    virtual void OnLinkClicked(VC_Control* control, const std::string& link);
    void FitToMainFrame() override;
    void BuildTabs(int productMode) override;
    // A list page built on this frame, shown: the main frame's tool bar with these buttons, no bottom
    // bar and no title; the page fitted to the main frame's content and sized to its background.
    void ShowAsListPage(int toolbarButtons);
    // A list page lets go of the streams it took for a row's symbol, but never of the opened
    // stock's, which the frame holds through the same set.
    void ReleaseRowSymbol(const std::string& symbol);

    // The stock list, made on first use and opened whenever it is not.
    ViewStockUI* GetStockList();
    void ClearGroupItems();
    void SelectGroupByName(const std::string& groupId) override;
    void UpdateGroupStocks(const std::string& groupId);
    void RemoveOpenedStockFromGroup();
    // Opens a stock the main frame hands over: its row in the stock list is selected first.
    void OpenSymbolFromMainFrame(const std::string& symbol) override;
    // A new record from the stock table; null for a stock it lacks or does not list.
    static std::unique_ptr<MyStockInfo> CreateStockRecord(const std::string& symbol, int order);
    // Resets what belonged to the stock the frame leaves (the opened one on a stream reset); the
    // hub's lists are emptied unless another stock's rows are in them.
    void ResetOpenedStock(const std::string& leaving);
    void TickStrategyFeed(float seconds);

    // The tab strip.
    void SelectAnalysisTab(VC_Control* control);
    // Every tab button hidden, the bond tab too: for the list pages' own views, where the strip
    // would stand under their rows and take their presses. The next BuildTabs shows them again.
    void HideAnalysisTabs();
    // The index of the first entry of the class; 0 when none has it.
    int FindTabIndex(const std::string& className) const;

    // The information line.
    void UpdateInfoLine(const MyStockInfo* record);
    void ShowBlankInfoLine();
    void PlaceLimitPanel();

    // The real-time items.
    // The header's figures from the opened stock's quote record; a quote the page had not shown yet
    // (a reply, a refill or the row's own subscription moved the record on) goes to the information
    // line and the stock's row as well, so that the page shows one last price.
    void RefreshQuote();
    void ConsumeRealtimeItems() override;
    void AddTickToPriceVolume(const MatchTick& tick);
    void BuildMinuteBars();
    // A minute-bar reply of the opened stock: built at once, unless the stock's quote stream is away
    // and the reply's newest minute is later than the quote's; then the page asks for the day's
    // trades and builds the bars once they are in, so that its quote line, tick list and book are
    // never behind its chart (one last price on the page).
    void TakeMinuteBars();
    bool BarsAheadOfQuote() const;
    float AverageClose(int i, int n) const;
    void BuildLargeTradeMinutes();
    void UpdateIndexSeries1();
    void UpdateIndexSeries2();
    void OnEstimatedVolumeReady();

    // What the page and its tabs read.
    MyStockInfo* GetOpenedStock() const override { return openedStock.get(); }
    bool GetTavState(int& stars, int& gold, std::string& attack) const override;
    std::string GetOpenedBondCode() const override;
    const std::string& GetCurrentSymbol() const override { return currentSymbol; }
    const std::string& GetRememberedSymbol() const { return rememberedSymbol; }
    const std::string& GetRememberedGroupId() const { return rememberedGroupId; }
    // The position of the remembered group in the group list; -1 when none is remembered.
    int GetRememberedGroupIndex() const { return rememberedGroupIndex; }
    void SetRememberedGroupIndex(int index) { rememberedGroupIndex = index; }
    bool IsOpenedFromList() const { return openedFromList; }
    const std::vector<std::unique_ptr<PageframeGroupItem>>& GetGroupItems() const { return groupItems; }
    PageframeGroupItem* GetCurrentGroup() const { return currentGroup; }
    const std::vector<TabEntry>& GetTabEntries() const { return tabEntries; }
    const std::map<std::string, TabScreenSlot>& GetTabScreens() const { return tabScreens; }
    // The analysis screen of the class, or null.
    CustomUI* GetTabScreen(const std::string& className) const;
    int GetCurrentTabIndex() const { return currentTabIndex; }
    VC_Button* GetTabButton(int slot) const;
    float GetStrategyCountdown(int which) const
    {
        return which == Joker907 ? joker907Poll.Countdown() : strategyCountdowns[static_cast<std::size_t>(which)];
    }
    bool IsStrategyFeedEnabled() const { return strategyFeedEnabled; }
    int GetRankColumn() const { return rankColumn; }
    int GetRankState() const { return rankState; }
    const std::string& GetEstimatedVolumeText() const { return estimatedVolumeText; }

    // Request countdowns of the update (0 idle).
    float largeTradeCountdown { 0 };
    float estimatedVolumeCountdown { 0 };
    float matchDetailsCountdown { 0 };
    float quoteCountdown { 0 };
    int32_t matchDetailsStart { 0 };
    float minuteBarCountdown { 0 };
    // The readings the page makes in the background (minute bars, trades, large trades, the
    // estimated volume): one refused with 401 waits for the new token, refused minute bars are
    // asked again at the pace of every refusal; neither raises a box.
    TokenRetry backgroundToken;
    RetryPause minuteBarRetry;
    RetryPause strategyRetry;

    // The opened stock's quote snapshot (RefreshQuote) and real-time items are the StockPageHost
    // fields; what the frame keeps of their loading.
    bool ticksPending { false };
    bool ticksLoaded { false };
    int32_t ticksConsumed { 0 };
    bool minuteBarsReady { false };
    // The service answered for the opened stock with no bars (a day it has not traded): asked again
    // only while the session runs.
    bool minuteBarsAnsweredEmpty { false };
    // A minute-bar reply ahead of the quote waits for the day's trades asked for after it.
    bool barsAwaitTrades { false };

protected:
    // A reply the stock list waits for failed: the list says so in place of its loading notice,
    // and the error box tells the code (ShowErrorCode).
    void ShowListError(int code);
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // Control handlers.
    void OnBackButtonClick();
    void OnViewButtonClick();
    void OnGroupButtonClick();
    void OnAddButtonClick();
    void OnRankButtonClick(VC_Control* control);
    void OnSearchTextChanged();
    void OnSearchKeyDown(int key);
    void OnSearchMouseDown();
    void OnSearchListMouseUp();

    // The layout's controls; each is optional.
    VC_Control* bgPanel { nullptr };
    VC_Control* bgBasePanel { nullptr };
    VC_Control* expPanel { nullptr };
    VC_Button* groupButton { nullptr };
    VC_Button* groupOpenButton { nullptr };
    VC_Control* editButton { nullptr };
    VC_Listbox* groupListBox { nullptr };
    VC_Control* stockListPanel { nullptr };
    VC_Control* limitPanel { nullptr };
    VC_HTMLViewer* descriptionViewer { nullptr };
    VC_Control* addPanel { nullptr };
    VC_Edit* addEdit { nullptr };
    VC_Listbox* searchListBox { nullptr };
    VC_Control* addButton { nullptr };
    VC_Control* backButton { nullptr };
    std::array<VC_Button*, kRankButtonCount> rankButtons {};
    std::array<VC_Button*, kRankButtonCount> arrowButtons {};
    VC_Control* menuButton { nullptr };
    VC_Control* buyButton { nullptr };
    VC_Control* sellButton { nullptr };
    VC_Control* plusButton { nullptr };
    VC_Control* stateButton { nullptr };
    VC_Control* viewButton { nullptr };
    VC_Control* topPanel { nullptr };
    std::array<VC_Button*, kTabButtonCount + 1> tabButtons {};

    bool entered { false };
    std::unique_ptr<MyStockInfo> openedStock;
    std::string rememberedSymbol;
    // The stock handed to the detail page: the page shows it again when it is entered next (back
    // from there), whether or not its list holds it.
    std::string symbolOnReturn;
    bool openedFromList { false };
    std::vector<std::unique_ptr<PageframeGroupItem>> groupItems;
    PageframeGroupItem* currentGroup { nullptr };
    std::string rememberedGroupId;
    int rememberedGroupIndex { -1 };
    // While the saved groups are shown again: the stock open before, which the group's list selects,
    // and whether it was opened off the list (by search), so that it stays open when the group does
    // not list it instead of the group's first stock opening.
    std::string keptSymbol;
    bool keptOffList { false };
    std::string estimatedVolumeText;
    std::vector<TabEntry> tabEntries;
    std::map<std::string, TabScreenSlot> tabScreens;
    int currentTabIndex { 0 };
    std::string currentSymbol;
    std::array<float, kStrategyCountdownCount> strategyCountdowns {};
    // The joker "907" history's poll, every minute of the session (its slot above stays idle).
    SessionPoll joker907Poll { 60.0f, 13, 30 };
    bool strategyFeedEnabled { true };
    // Made by the frame; its UI manager's once loaded (OnClose closes it).
    ViewStockUI* stockList { nullptr };
    int rankColumn { -1 };
    int rankState { 0 };
    DialogHolder<ManualUI> manualDialog { *this };
    DialogHolder<GroupEditUI> groupEditorDialog { *this };
    DialogHolder<AddStockUI> addStockDialog { *this };
    DialogHolder<AddStockBatchUI> addStockBatchDialog { *this };
    PendingGroupsSave groupsSave;

    // The main window's edition (GameCenter::productType), -1 without a main hub.
    static int ProductMode();
    // The data hub of the window that shows the frame.
    static GameCenter* Hub();
    // Whether the main hub says today is a trading day.
    static bool IsTradingDay();
    // The main frame's feeds of product 1, switched on when the frame shows and after a stream
    // reset.
    static void EnableProductOneFeeds();
    // Makes the record (or none) the opened stock: everything of the previous one reset, the
    // edition's feed started, the tabs rebuilt, the quote refreshed, the tabs told (20) and the
    // information line rebuilt.
    void InstallOpenedStock(std::unique_ptr<MyStockInfo> record, const std::string& leaving);
    // The show of the list pages without groups: the toolbar's Exit, Logout and Search, the fit, no
    // stock and no group, the list's stock and filter set back, the batch button shown, the
    // first frame's enter armed and product 1's feeds on.
    void ShowListPage(int listFilter);
    // The fit of the list pages without groups or search: the stock list and the tab area reach
    // the content's bottom, tab buttons 0 to lastTab are shown, and all but the last two stand edge
    // to edge left of their successors (by default 0 to 11 left of button 12).
    void FitListPage(int lastTab = 13);
    // Only the first count tab buttons shown (the pages that offer just the head of the strip).
    void ShowFirstTabButtons(int count);
    // The stock list shown over "StockListPanel".
    void PlaceStockList();
    // The analysis screen on show placed over "BgBasePanel".
    void PlaceShownTabScreen();
    // The analysis screen opened when needed, sized to "BgBasePanel" and moved to its place.
    void PlaceTabScreen(TabScreenSlot& slot);
    // A list page shows its layout's whole strip, with a bond button for the opened stock's bond;
    // the stock pages show the tabs of the stock's kind.
    bool ShowsLayoutStrip() const;

private:
    void BindControls();
    void CreateAnalysisScreens();
    void SubscribeIndices();
    // Step 6 of the update: the opened stock's quote stream, true once it is carried.
    bool SubscribeOpenedStock();
    void RunCountdowns(float seconds);
    void StartFeedForOpenedStock();
    // The daily reset's tail: the feeds switched on again, the opened stock's quote forgotten so
    // that the update subscribes it anew, and its strategy chain started again from its head.
    void ResetStreams();
    // At the daily reset: the opened stock's strategy histories emptied, the tabs told, and the
    // chain started again (edition 2).
    void RestartStrategyHistories();
    // Drops the figures of the finished session's trades once the reset has set its quote aside.
    void ForgetFinishedSession();
    void RestartStrategyChain();
    // Arms the joker "907" request as a round of its own, not a repeat of the session's poll.
    void ArmJoker907(float seconds);
    // The reply of a strategy-history step: 401 asks for a new strategy token, other errors restart
    // the chain after a pause, without a box. True on success.
    bool StrategyReplyOk(int error);
    void HandleBrixMessage(int number);
    void HandleKey(int key, bool& handled);
    void HandleTypedText(const std::string& text);
    // The reply of a background reading (its event and error): quiet, a 401 waiting for a new token.
    void OnBackgroundReply(int event, int error);
    // The token came: the background readings it refused go again.
    void AskAgainWithToken(int event);
    // The record of the opened stock's stream in the subscription hub.
    DravelStock* StreamRecord() const;
    // The rest of the page follows a quote of the record it has not shown yet (RefreshQuote).
    void FollowNewQuote(const DravelStock& record);
    void UpdateIndexSeries(IndexSeries& series);
    // The name and industry parts of the information line.
    std::string NamePart(const MyStockInfo& record) const;
    std::string IndustryPart(const MyStockInfo& record) const;
    void SearchOpen(const std::string& rowText);
    void ScrollSearchRowIntoView(int row);

    // Set while the search box shows a hit picked from its list, which is no new search.
    bool m_searchTextFromList { false };
    // The trade text of the quote the header, the information line and the stock's row show.
    std::string shownMatch;
};
