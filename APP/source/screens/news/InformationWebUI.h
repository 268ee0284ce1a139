#pragma once
// A list page whose items open as web pages: a scrolling list of rows (date and title) on the left,
// the opened item's page on the right in the window's web view laid over "GridPanel". A subclass
// names the page and its layout and fills the rows; an item without a link asks the data hub for
// its page's address instead. The web view does not follow links to PDF files: their addresses go
// to the user's own program through the shell-open policy, and the pages' messages are ignored.
// While a message box or the main frame's product list is open the page is closed (the native view
// would cover it), and the same address is shown again once they close. Main thread only.
#include "screens/news/InformationItem.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class VC_Label;
class VC_Scrollbar;

class InformationWebUI : public CustomUI {
public:
    void FitToMainFrame() override;
    // Keeps an open web view over "GridPanel" wherever the page's frame has moved it since.
    void Update(float seconds) override;

    virtual InformationItem* HitTestItem(int x, int y);
    virtual void ClearItems();
    // Fills the rows; the subclass's.
    virtual void RebuildItems() { }
    virtual void LayoutItems();
    virtual void OpenItem(InformationItem* item);
    virtual void DrawVisibleItems(VC_Control* panel);
    virtual void OnTouchDown(VC_Control* panel, int button, int x, int y);
    virtual void OnTouchUp(VC_Control* panel, int button, int x, int y);
    virtual void OnTouchMove(VC_Control* panel, int x, int y);

    // The web view's callbacks while it shows a page of the information screens: a navigation or
    // new window to an address naming a PDF is refused and the address goes, as a text the message
    // owns, to the current window's screens (UI message 365); messages of the pages are ignored.
    static void PdfNavigationFilter(const std::string& address, bool& allow);
    static void IgnoreWebMessage(const std::string& message);
    // The current window's web view with those callbacks, over the area, showing the address.
    static void OpenPageOver(const std::string& address, const VC_Control& area);
    static void CloseWebView();
    // The opened item's page over "GridPanel": shown now, or once the box or list covering the
    // page has closed.
    void ShowPage(const std::string& address);
    const std::string& GetShownAddress() const { return m_shownAddress; }

    const std::vector<std::unique_ptr<InformationItem>>& GetItems() const { return m_items; }
    InformationItem* GetOpenedItem() const { return m_openedItem; }
    bool IsLoadMoreRequested() const { return m_loadMoreRequested; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    // A research page's address answered, the message's body naming the research asked: the opened
    // report's opens on the next frame; the reply of a report asked before, or its refusal, is
    // dropped. A refusal of the opened one is told, save a kick-out or a lapsed token (told where
    // the member signs in again).
    void TakeResearchReply(const UiMessage& message);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_titleListBox { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Label* m_contentLabel { nullptr };
    VC_Control* m_updateButton { nullptr };
    VC_Control* m_noneLabel { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_gridPanel { nullptr };

    std::vector<std::unique_ptr<InformationItem>> m_items;
    InformationItem* m_pressedItem { nullptr };
    InformationItem* m_openedItem { nullptr };
    bool m_loadMoreRequested { false };
    // Where the web view was last laid over the grid (left, top, width, height).
    std::array<int, 4> m_webViewArea {};

private:
    // The opened item's page address, kept while a box or list covers the page.
    std::string m_shownAddress;
    // A message box or the main frame's product list is open over the page (messages 19 and 18).
    bool m_covered { false };
    // The research whose address has come for the opened report; opened by the next update.
    std::string m_answeredResearch;
};
