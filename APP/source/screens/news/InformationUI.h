#pragma once
// The information page of the main frame: the member service's media items by category. A strip of
// category tabs and a keyword search over the list of the chosen category's items (date and title,
// twenty a page, a "more" row while pages are left); the open item on the right: its title, its
// stocks as links that open a stock window, a video block that plays the item's media link, the
// content as HTML and the item's pictures, all scrolled together, or, for an item with a hosted
// video, the video host's player page in the window's web view over the content area. For product 4
// a floating panel offers the stocks of the newest items. The open item can go to a window of its
// own (InformationFocusUI).
//
// The categories and their items are the main window's data hub's; item pages are asked of the
// hub of the window the page is in. Links from the service open only through the shell-open policy,
// and the web view loads only player pages built from http or https links. Main thread only.
#include "screens/news/InformationEntry.h"
#include "screens/news/InformationGroupItem.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class UI_ScrollCtrl;
class VC_Button;
class VC_Edit;
class VC_HTMLViewer;
class VC_Label;
class VC_Scrollbar;
class WebViewDialog;

class InformationUI : public CustomUI {
public:
    static constexpr int kFlowButtonCount = 6;
    static constexpr int kPageSize = 20;

    InformationUI();
    ~InformationUI() override;

    std::string GetClassName() const override { return "InformationUI"; }
    UI* CreateInstance() const override { return new InformationUI(); }
    std::string GetLayoutFileName() const override { return "ui/informationui.xml"; }
    void FitToMainFrame() override;

    // Rebuilds the rows from the chosen category's items (a page of them has arrived) and opens
    // one: the first, or the first naming the pending stock.
    virtual void RebuildList();
    // Shows the entry on the right; the "more" row asks for the next page instead.
    virtual void OpenItem(InformationEntry* entry);
    // The paint of the item list: the rows in view.
    virtual void DrawList(VC_Control* panel);

    // The strip: its tabs from the hub's categories, their places, the tab at a window point.
    void RebuildGroups();
    void LayoutGroups();
    InformationGroupItem* GroupAt(int x, int y);
    void SelectGroup(InformationGroupItem* tab);
    // Every category's cached items are dropped, so the next requests go to the service.
    void ClearAllCategoryViews();
    void Search();
    void FillFlowButtons();
    void FitItemList();
    void OpenFlowPanel();
    void CloseFlowPanel();
    void OnFlowHomeClicked();
    void OnFlowButtonClicked(VC_Control* button);
    void OnOpenButtonClicked();

    void LayoutEntries();
    void ClearEntries();
    InformationEntry* EntryAt(int x, int y);

    UI_ScrollCtrl& GetGroupScrollCtrl();
    UI_ScrollCtrl& GetContentScrollCtrl();

    // What tests and the detached window look at.
    const std::vector<std::unique_ptr<InformationEntry>>& GetEntries() const { return m_entries; }
    InformationEntry* GetOpenEntry() const { return m_openEntry; }
    const std::vector<InformationGroupItem>& GetTabs() const { return m_tabs; }
    InformationGroupItem* GetTab(std::size_t index) { return index < m_tabs.size() ? &m_tabs[index] : nullptr; }
    const std::string& GetCurrentCategoryId() const { return m_currentCategoryId; }
    int GetPage() const { return m_page; }
    bool IsLoadMoreRequested() const { return m_loadMoreRequested; }
    const std::string& GetPendingSymbol() const { return m_pendingSymbol; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // Pointer handlers, coordinates local to their control.
    void OnGroupPanelDown(VC_Control* panel, int button, int x, int y);
    void OnGroupPanelMove(VC_Control* panel, int x, int y);
    void OnGroupPanelUp(VC_Control* panel, int button, int x, int y);
    void OnListDown(VC_Control* panel, int button, int x, int y);
    void OnListMove(VC_Control* panel, int x, int y);
    void OnListUp(VC_Control* panel, int button, int x, int y);
    void OnContentDown(VC_Control* panel, int button, int x, int y);
    void OnContentMove(VC_Control* panel, int x, int y);
    void OnContentUp(VC_Control* panel, int button, int x, int y);
    void OnSearchEditPressed(VC_Control* edit, int button, int x, int y);
    void OnSearchKeyDown(VC_Control* edit, int key);
    void DrawGroups(VC_Control* panel);
    void DrawContent(VC_Control* panel);

    // The window's web view: closed, and made to show an address over the content area (with the
    // web information pages' callbacks: PDF links go outside, messages are ignored).
    void CloseWebView();
    void OpenInWebView(const std::string& address);
    // Requests a page of the chosen category with the keyword in the search field: the first page
    // when the hub's listing of the category is another keyword's.
    void RequestItems(const std::string& categoryId, int page);
    // True when the hub's listing of the current category holds the page the list waits for, of the
    // keyword the list asked with; a listing that another keyword started over is asked for again.
    bool TakeAwaitedList();

    // Controls, bound by name (null when the layout lacks one).
    VC_Control* m_bgPanel { nullptr };
    // The list column's backdrop, stretched with the page.
    VC_Control* m_listBackPanel { nullptr };
    VC_Control* m_groupPanel { nullptr };
    VC_Button* m_groupButton { nullptr };
    VC_Scrollbar* m_scrollBar3 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_groupScrollCtrl;
    VC_Control* m_searchButton { nullptr };
    VC_Edit* m_searchEdit { nullptr };
    VC_Control* m_titleListBox { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Label* m_contentLabel { nullptr };
    VC_Control* m_updateButton { nullptr };
    VC_Control* m_noneLabel { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_gridPanel { nullptr };
    VC_Button* m_stockLinkButton { nullptr };
    VC_HTMLViewer* m_contentViewer { nullptr };
    VC_Control* m_youtubePanel { nullptr };
    VC_Control* m_youtubePlayPanel { nullptr };
    VC_Scrollbar* m_scrollBar2 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_contentScrollCtrl;
    VC_Control* m_flowOpenButton { nullptr };
    VC_Control* m_flowCloseButton { nullptr };
    VC_Control* m_flowPanel { nullptr };
    VC_Control* m_flowHomeButton { nullptr };
    std::array<VC_Button*, kFlowButtonCount> m_flowButtons {};
    VC_Control* m_openButton { nullptr };

    std::vector<std::unique_ptr<InformationEntry>> m_entries;
    std::vector<InformationGroupItem> m_tabs;
    // Compared at the release only.
    InformationEntry* m_pressedRow { nullptr };
    int m_pressedTab { -1 };
    // Shown on the right: one of the entries (the detached window's own entry there).
    InformationEntry* m_openEntry { nullptr };
    std::string m_currentCategoryId;
    std::string m_pendingSymbol;
    int m_page { 1 };
    bool m_loadMoreRequested { false };
    bool m_listPressed { false };
    std::string m_lastKeyword;
    // What the list last asked the hub for: the keyword sent and the page it waits for (0: none).
    // Replies of other requests, and of this page's earlier keywords, rebuild nothing.
    std::string m_listedKeyword;
    int m_awaitedPage { 0 };
    bool m_categoriesWanted { false };
    bool m_flowButtonsNeedFilling { false };

private:
    // The cell, video block, text and picture geometry of the entry at the content area's width.
    void LayOutEntry(InformationEntry& entry);
};
