/*
 * Switches between the pages of a frame by its row of buttons. Clicks, messages, names, indexes
 * and going back all end in SelectPage, which hides the other pages, shows the chosen one below
 * the frame and records the page that was left. The history holds buttons, not pages, and
 * m_currentIndex outlives hiding so that the frame can reopen on the same page.
 */
#include "ui/PageFrameUI.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "shell/ShellEvents.h"

namespace {

void SetDown(VC_Control* button, bool down)
{
    if (auto* pressable = dynamic_cast<VC_Button*>(button))
        pressable->SetDown(down);
}

} // namespace

void PageFrameUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_pageButtons.clear();
    // A button missing from the layout is skipped, so m_pageButtons can be shorter than
    // GetPageCount(); SelectPageByIndex checks both bounds for that reason.
    for (int i = 0; i < GetPageCount(); ++i) {
        LayoutObject* object = GetLayout().FindObject("PageButton" + std::to_string(i));
        VC_Control* button = object ? object->GetControl() : nullptr;
        if (!button)
            continue;
        m_pageButtons.push_back(button);
        ControlHandlers handlers = button->GetHandlers();
        handlers.userData = this;
        handlers.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnPageButtonMove(sender, x, y); };
        handlers.OnMouseDown = [this](VC_Control* sender, int mouseButton, int x, int y) {
            OnPageButtonDown(sender, mouseButton, x, y);
        };
        handlers.OnMouseUp = [this](VC_Control* sender, int mouseButton, int x, int y) {
            SelectPage(sender, mouseButton, x, y);
        };
        button->SetHandlers(handlers);
    }
    // The frame is as large as its row of buttons.
    context.anchor = GetLayout().FindObject("TopPanel");
}

void PageFrameUI::OnClose()
{
    for (PageEntry& entry : m_pages) {
        if (!entry.page)
            continue;
        // A page that never loaded its layout is in no manager's list: the frame still owns it.
        if (entry.page->GetLayout().GetCount() == 0)
            delete entry.page;
        else
            entry.page->Close();
        // The null makes SelectPage and SelectPageByName pass over the entry from here on.
        entry.page = nullptr;
    }
    CustomUI::OnClose();
}

void PageFrameUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    // Index -1 matches no button: the pages are hidden and the buttons released, while
    // m_currentIndex keeps its value for the next show.
    if (!shown)
        SelectPageByIndex(-1);
    else if (m_currentIndex >= 0 && m_currentIndex < GetPageCount())
        SelectPageByIndex(m_currentIndex);
    else
        GoBack(false);
}

void PageFrameUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden frame handles nothing, not even through the base class.
    if (!IsVisible())
        return;
    if (message.id != EventSelectPage) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    // The text wins over param1, which must point to a null-terminated name, and param2 serves as
    // the index when both are absent. The message counts as handled even if no page matches.
    if (!message.text.empty())
        SelectPageByName(message.text);
    else if (message.param1)
        SelectPageByName(reinterpret_cast<const char*>(message.param1));
    else
        SelectPageByIndex(static_cast<int>(message.param2));
    handled = true;
}

void PageFrameUI::SelectPageByIndex(int index)
{
    if (index < 0 || index >= GetPageCount() || index >= static_cast<int>(m_pageButtons.size()))
        SelectPage(nullptr, 0, 0, 0);
    else
        SelectPage(m_pageButtons[static_cast<std::size_t>(index)], 0, 0, 0);
}

bool PageFrameUI::SelectPageByName(const std::string& className)
{
    for (const PageEntry& entry : m_pages) {
        if (entry.page && entry.page->GetClassName() == className) {
            SelectPage(entry.button, 0, 0, 0);
            return true;
        }
    }
    return false;
}

bool PageFrameUI::GoBack(bool remove)
{
    if (m_history.empty())
        return false;
    VC_Control* button = m_history.back();
    if (remove)
        m_history.pop_back();
    // Without the flag SelectPage would record the page being left. With history A, B and C shown,
    // GoBack(true) selects B and leaves just A; recording C would make the next step return to C.
    m_restoring = true;
    SelectPage(button, 0, 0, 0);
    m_restoring = false;
    return true;
}

void PageFrameUI::SelectPage(VC_Control* button, int, int, int)
{
    int previous = -1;
    int match = -1;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        PageEntry& entry = m_pages[i];
        // Read before the flag is cleared below, since the history needs the page that was
        // showing.
        if (entry.shown && *entry.shown)
            previous = static_cast<int>(i);
        if (button && entry.button == button) {
            match = static_cast<int>(i);
            m_currentIndex = match;
            // The chosen page skips the hiding below, so selecting it again does not hide it
            // first.
            continue;
        }
        SetDown(entry.button, false);
        if (entry.shown)
            *entry.shown = false;
        if (entry.page) {
            entry.page->SetVisible(false);
            entry.page->HideChildren();
        }
    }
    if (match < 0)
        return;
    PageEntry& selected = m_pages[static_cast<std::size_t>(match)];
    SetDown(selected.button, true);
    if (selected.shown)
        *selected.shown = true;
    if (CustomUI* page = selected.page) {
        if (!page->IsOpened())
            page->Open(false);
        int pageX = 0, pageY = 0, frameX = 0, frameY = 0, width = 0, height = 0;
        page->GetPosition(pageX, pageY);
        GetPosition(frameX, frameY);
        GetClientSize(width, height);
        // The page keeps its own x and goes directly under the frame: a frame at y 40 with a
        // client height of 30 puts it at 70.
        page->MoveTo(pageX, frameY + height);
        page->SetActive(true);
    }
    // Going back, the first page after a show and a repeated choice leave the history alone.
    if (m_restoring || previous < 0 || previous == match)
        return;
    VC_Control* previousButton = m_pages[static_cast<std::size_t>(previous)].button;
    // The same button is not pushed twice in a row, so a step back does not land on one page
    // repeatedly.
    if (m_history.empty() || m_history.back() != previousButton)
        m_history.push_back(previousButton);
}
