#pragma once
// A screen with a row of page buttons ("PageButton0", "PageButton1", ...) above a set of page
// screens: pressing a button shows its page just below the frame and hides the others, and the
// frame remembers the pages shown before so that it can go back. A subclass gives the number of
// pages and fills the page list with a button, a page screen and a shown flag for each page.
#include "ui/CustomUI.h"

#include <list>
#include <string>
#include <vector>

class PageFrameUI : public CustomUI {
public:
    struct PageEntry {
        VC_Control* button { nullptr };
        CustomUI* page { nullptr };
        // The subclass's flag, true while the page is shown.
        bool* shown { nullptr };
    };

    PageFrameUI() = default;
    ~PageFrameUI() override = default;

    virtual int GetPageCount() const = 0;
    virtual void OnPageHook() { }
    virtual void OnPageButtonDown(VC_Control* button, int mouseButton, int x, int y)
    {
        (void)button, (void)mouseButton, (void)x, (void)y;
    }
    virtual void OnPageButtonMove(VC_Control* button, int x, int y) { (void)button, (void)x, (void)y; }
    // Shows the page of the button and hides the others; null hides every page.
    virtual void SelectPage(VC_Control* button, int mouseButton, int x, int y);

    void SelectPageByIndex(int index);
    // The first page whose class name is the text; false when none has it.
    bool SelectPageByName(const std::string& className);
    // Shows the page shown before the current one; false when there is none.
    bool GoBack(bool remove);

    int GetCurrentIndex() const { return m_currentIndex; }
    const std::vector<VC_Control*>& GetPageButtons() const { return m_pageButtons; }
    const std::list<VC_Control*>& GetHistory() const { return m_history; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    std::vector<VC_Control*> m_pageButtons;
    std::vector<PageEntry> m_pages;

private:
    std::list<VC_Control*> m_history;
    int m_currentIndex { 0 };
    bool m_restoring { false };
};
