#pragma once
// The frame of the main window once the user is logged in: a top bar (the product, the title, the
// tool and window buttons and a row of menu buttons), an optional bottom bar, the index bar under
// the top bar, and one page at a time below them. It owns every top-level page in its page table
// and is the one place through which screens switch pages: by menu button, by class name, by stock,
// by industry, or back. It logs out (button, kick-out, product switch), keeps the stream topic feeds
// and quote snapshots that the strategy pages share, and writes the daily reference lists into the
// preset tables as the data hub delivers them.
//
// One frame at a time; screens reach it through GetMainFrame (MainFrameAccess.h) and its pages
// through GetMainFrameHost (MainFrameHost.h) while it exists.
// Main thread only.
#include "data/SignalEntry.h"
#include "data/WarningRecord.h"
#include "Plinth/base/TreeNode.h"
#include "screens/frame/MainFramePageSlot.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/MainFrameHost.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DravelStock;
class EditPhotoUI;
class GameCenter;
class SearchUI;
class VC_Button;
class VC_Control;
class VC_Label;
class VC_Listbox;

class MainFrameUI : public CustomUI, public MainFrameHost {
public:
    static constexpr int kMenuButtonCount = 35;
    static constexpr int kHiddenPageButtonCount = 10;
    static constexpr int kSettingsMenuButton = 34;
    static constexpr int kSubscriptionCount = 8;

    MainFrameUI();
    ~MainFrameUI() override;

    // The hand-over from the login screens: the screen closes, the busy indicator shows at once,
    // and a new frame opens with activation, kept in front of the pages.
    static MainFrameUI* OpenAfterLogin(UI& loginScreen);

    std::string GetClassName() const override { return "MainFrameUI"; }
    UI* CreateInstance() const override { return new MainFrameUI(); }
    std::string GetLayoutFileName() const override { return "ui/mainframeui.xml"; }
    bool IsEmbedded() const override { return false; }

    // MainFrameAccess.
    UI* GetFrameScreen() override { return this; }
    void GetContentRect(Rect& rect, int flag) override;
    void OpenMainPage(bool hideAllFirst) override;
    DravelStock* GetDravelStock(const std::string& symbol) override;

    // Navigation.
    // The user's press on a menu button: the popups over the page go, then the page switches.
    void PressMenuButton(VC_Control* button);
    void SelectMenuButton(VC_Control* button);
    void ActivatePage(VC_Control* key);
    void OpenPageByButton(VC_Control* key, bool hideAllFirst);
    int OpenPageByClassName(const std::string& className, bool hideAllFirst, const std::string& returnTarget) override;
    void GoBack(bool hideAllFirst) override;
    void OpenStock(const std::string& symbol, const std::string& ignored, const std::string& industryName,
        const std::string& industryClass) override;
    void OpenInformationForStock(const std::string& symbol) override;
    void OpenIndustryPage(const std::string& industryName) override;
    void OpenIndustryPageByClass(const std::string& classification);
    // 0 when the stock table lacks the number.
    int OpenIndustryPageForStock(const std::string& stockNo) override;
    void FollowStockHeaderLink(const std::string& link, const std::string& symbol) override;
    void OpenMarketPage(int subPage) override;
    void OpenRiseFallPage(const std::string& rowName) override;
    void OpenRankingPage(int page, const std::string& returnTarget) override;
    void OpenDetailPage(const std::string& symbol, int mode, const std::string& returnTarget) override;
    // The technical-chart page on the stock and period, as the detail page opens.
    void OpenTechPage(const std::string& symbol, int mode, const std::string& returnTarget);
    void OpenBrowsePage(const std::string& symbol, const std::vector<std::string>& stocks, const std::string& returnTarget);
    void OpenWebPage(const std::string& address, const std::string& title, const std::string& returnTarget);
    void ShowWarningPage(const std::vector<std::string>& lines) override;
    void ShowCurrentPage() override;
    void RelayoutPages();
    CustomUI* GetIndexBar();
    const char* GetPendingSymbol() const override { return m_pendingSymbol.c_str(); }
    const char* GetPendingIndustryName() const override { return m_pendingIndustryName.c_str(); }
    const char* GetPendingIndustryClass() const override { return m_pendingIndustryClass.c_str(); }
    void ClearPendingSymbol() override { m_pendingSymbol.clear(); }
    void ClearPendingIndustry() override
    {
        m_pendingIndustryName.clear();
        m_pendingIndustryClass.clear();
    }
    const std::string& GetSelectedGroupId() const override { return m_selectedGroupId; }
    void SetSelectedGroupId(std::string id) override { m_selectedGroupId = std::move(id); }

    // The bars.
    void SetTitle(const std::string& text) override;
    void ShowBottomBar(bool show) override;
    void SetToolbarButtons(int mask) override;
    void ArrangeMenuButtons();

    // Logout, product switch, search and screenshot.
    void Logout();
    void ReturnToLogin();
    void TogglePluginList();
    void OnProductPicked();
    void StartProduct() override;
    void OpenSearch();
    // A picked search entry, "<stock number> <name>": the stock before the first blank opens (the
    // whole entry when it has no blank).
    void OpenSearchEntry(const std::string& entry);
    void CaptureScreen();

    // Topic feeds of the strategy pages.
    void EnableLongShortWarningFeed() override;
    void EnableInfantryFeeds() override;
    void EnableTurnoverKamaFeeds() override;
    void EnableVolumeEnergyFeed() override;
    void EnableDailyVEFeeds() override;
    void ResetFeeds() override;
    const SignalEntry* FindInfantryStock(const std::string& stockNo) const;
    const SignalEntry* FindInfantryShortStock(const std::string& stockNo) const;
    const SignalEntry* FindTurnoverKamaStock(const std::string& stockNo) const;
    const SignalEntry* FindTurnoverKamaShortStock(const std::string& stockNo) const;
    const SignalEntry* FindVolumeEnergyStock(const std::string& stockNo) const;
    const SignalEntry* FindDailyVE1Stock(const std::string& stockNo) const;
    const SignalEntry* FindDailyVE2Stock(const std::string& stockNo) const;
    const WarningRecord* FindLongShortWarning(const std::string& stockNo) const override;
    const SignalEntry* FindSignalStock(SignalFeed feed, const std::string& stockNo) const override;
    // Side 1 long, 0 short: the stocks whose latest warning is of that side, joined with ",".
    void GetLongShortWarningStocks(int side, std::string& text) const override;
    void ParseLongShortWarning(const std::string& body);
    void ParseInfantry(const std::string& body, int side);
    void ParseTurnoverKama(const std::string& body, int side);
    void ParseVolumeEnergy(const std::string& body);
    void ParseDailyVE1(const std::string& body);
    void ParseDailyVE2(const std::string& body);

    // Quote snapshots and the information stocks.
    void CacheMatchSnapshots() override;
    void RebuildInformationStockText();
    bool IsStockInInformationStocks(const std::string& stockNo) const override;

    // What tests and the pages look at.
    int GetCurrentMenuIndex() const { return m_currentMenuIndex; }
    const std::string& GetPreviousPageClass() const { return m_previousPageClass; }
    std::vector<MainFramePageSlot>& GetPageTable() { return m_pages; }
    VC_Button* GetMenuButton(int index) const { return m_menuButtons[static_cast<std::size_t>(index)]; }
    VC_Control* GetHiddenPageButton(int index) const;
    VC_Control* GetNamedControl(const std::string& name) const;
    // The page on screen (the first current slot's), or null.
    CustomUI* GetCurrentPage();
    const std::string& GetSubscriptionId(int index) const { return m_subscriptions[static_cast<std::size_t>(index)].id; }
    bool IsFeedEnabled(int feed) const { return m_feedEnabled[static_cast<std::size_t>(feed)]; }
    float GetLogoutCountdown() const { return m_logoutCountdown; }
    const std::string& GetInformationStockText() const { return m_informationStocks; }
    bool HasMatchSnapshot(const std::string& symbol) const { return m_matchSnapshots.count(symbol) != 0; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    struct TopicSubscription {
        std::string destination;
        std::string id;
    };

    void BindControls();
    void CreatePages();
    MainFramePageSlot* FindSlotByKey(const VC_Control* key);
    MainFramePageSlot* FindSlotByClass(const std::string& className, bool open);
    int MenuIndexOf(const VC_Control* control) const;
    int TopBottom() const;
    // Picks the first free subscription of the enabled feeds, and parses what the pool holds.
    void SubscribeFeeds();
    void ParseSubscription(int index);
    // A subscription made again while the pool holds no body for it: the list stays as it is and
    // the screens are told as the parse of a message that does not read would tell them.
    void AnnounceHeldList(int index);
    void OnFeedMessage(int subscriptionNumber);
    void HandleReferenceList(int event, int code);
    void HandleGroupsChanged();
    void ApplyScreenshot(const std::string& path);
    void PaintTopInset();
    void PaintBottomInset();
    void ShowFrameMessage(const std::string& text, const std::string& tag, int buttonSet);
    GameCenter* Hub() const;

    VC_Control* m_topPanel { nullptr };
    VC_Control* m_bottomPanel { nullptr };
    VC_Control* m_exitButton { nullptr };
    VC_Control* m_maxButton { nullptr };
    VC_Control* m_normButton { nullptr };
    VC_Control* m_minButton { nullptr };
    VC_Control* m_logoutButton { nullptr };
    VC_Control* m_detailButton { nullptr };
    VC_Control* m_searchButton { nullptr };
    VC_Button* m_pluginButton { nullptr };
    VC_Button* m_openButton { nullptr };
    VC_Label* m_typeLabel { nullptr };
    VC_Listbox* m_pluginListBox { nullptr };
    VC_Control* m_pluginListFrame { nullptr };
    VC_Control* m_captureButton { nullptr };
    VC_Control* m_compareButton { nullptr };
    VC_Control* m_dailyButton { nullptr };
    VC_Control* m_lookAtButton { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_fpsLabel { nullptr };
    // Keys of the pages without a menu button; never shown, owned here.
    std::vector<std::unique_ptr<VC_Button>> m_hiddenPageButtons;
    std::array<VC_Button*, kMenuButtonCount> m_menuButtons {};
    std::string m_previousPageClass;
    // The pages left, the last left last; going back walks it back, so that the page gone back to
    // does not lead back to the one it was reached from.
    std::vector<std::string> m_backHistory;
    bool m_goingBack { false };
    int m_currentMenuIndex { -1 };
    std::vector<MainFramePageSlot> m_pages;
    std::string m_pendingSymbol;
    std::string m_pendingIndustryName;
    std::string m_pendingIndustryClass;
    std::string m_selectedGroupId;
    CustomUI* m_indexBar { nullptr };
    EditPhotoUI* m_photoEditor { nullptr };
    CustomUI* m_backgroundScreen { nullptr };

    // Events, logout and product switching.
    float m_logoutCountdown { 0 };
    bool m_firstShow { true };
    float m_lecturerCountdown { 0 };
    // Set from the capture button's screenshot request until its answer.
    bool m_screenshotPending { false };

    // Topic feeds: the eight subscriptions in the order long/short warning, infantry, infantry
    // short, turnover, turnover short, volume energy, daily 1, daily 2; five feeds switch them.
    std::array<TopicSubscription, kSubscriptionCount> m_subscriptions;
    std::array<bool, 5> m_feedEnabled {};
    std::map<std::string, WarningRecord> m_warnings;
    std::deque<SignalEntry> m_infantry;
    std::deque<SignalEntry> m_infantryShort;
    std::deque<SignalEntry> m_turnover;
    std::deque<SignalEntry> m_turnoverShort;
    std::deque<SignalEntry> m_volumeEnergy;
    std::deque<SignalEntry> m_dailyVE1;
    std::deque<SignalEntry> m_dailyVE2;
    std::map<std::string, TreeNode> m_matchSnapshots;
    std::string m_informationStocks;
    DialogHolder<SearchUI> m_searchDialog { *this };
};
