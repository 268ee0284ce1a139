/*
 * Keeps a row of screens of which one is shown at a time. Add stores a screen unopened, Touch
 * opens it on first use, and Show hides the other pages, opens the wanted one, fits it to the box
 * and raises it. Ownership turns on whether a page was opened: the unopened ones are deleted here,
 * while an opened one ends through its Close.
 */
#include "ui/ChildPages.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Control.h"
#include "ui/CustomUI.h"

#include <cstddef>

void ReleaseScreen(CustomUI*& screen)
{
    if (!screen)
        return;
    // An opened screen whose layout holds no objects is deleted here too; Close is the way out for
    // one that has some.
    if (screen->IsOpened() && screen->GetLayout().GetCount() > 0)
        screen->Close();
    else
        delete screen;
    screen = nullptr;
}

ChildPages::~ChildPages()
{
    // A frame that never closed still owns the pages it never opened.
    for (Page& page : m_pages) {
        if (page.screen && !page.screen->IsOpened())
            delete page.screen;
    }
}

void ChildPages::Add(CustomUI* screen)
{
    m_pages.push_back({ screen, false });
}

void ChildPages::Release()
{
    for (Page& page : m_pages)
        ReleaseScreen(page.screen);
    m_pages.clear();
}

CustomUI* ChildPages::Get(int page) const
{
    return page >= 0 && page < Count() ? m_pages[static_cast<std::size_t>(page)].screen : nullptr;
}

CustomUI* ChildPages::Touch(int page)
{
    if (page < 0 || page >= Count())
        return nullptr;
    CustomUI*& screen = m_pages[static_cast<std::size_t>(page)].screen;
    if (screen && !screen->IsOpened() && !screen->Open(false)) {
        // A page whose layout cannot be read ends: Open closed it, the manager deletes it.
        screen = nullptr;
    }
    return screen;
}

int ChildPages::ShownPage() const
{
    for (int page = 0; page < Count(); ++page) {
        if (m_pages[static_cast<std::size_t>(page)].shown)
            return page;
    }
    return -1;
}

bool ChildPages::IsShown(int page) const
{
    return page >= 0 && page < Count() && m_pages[static_cast<std::size_t>(page)].shown;
}

void ChildPages::HideOthers(int page)
{
    for (int other = 0; other < Count(); ++other) {
        Page& entry = m_pages[static_cast<std::size_t>(other)];
        if (other == page || !entry.shown)
            continue;
        entry.shown = false;
        if (entry.screen && entry.screen->IsOpened()) {
            entry.screen->SetVisible(false);
            entry.screen->HideChildren();
        }
    }
}

namespace {

void Place(CustomUI& screen, const VC_Control* box)
{
    if (!box)
        return;
    // The size goes first: on an opened screen it runs OnResize, whose base version ends by moving
    // the screen, so a place set earlier would be lost.
    screen.SetSize(box->GetWidth(), box->GetHeight());
    screen.MoveTo(box->GetLeft(), box->GetTop());
}

} // namespace

bool ChildPages::Show(int page, const VC_Control* box)
{
    // The other pages go first, so they stay hidden even when this one cannot be opened and the
    // result is false.
    HideOthers(page);
    CustomUI* screen = Touch(page);
    if (!screen)
        return false;
    Page& entry = m_pages[static_cast<std::size_t>(page)];
    const bool newlyShown = !entry.shown;
    entry.shown = true;
    Place(*screen, box);
    screen->SetVisible(true);
    screen->BringToFront(nullptr);
    return newlyShown;
}

void ChildPages::PlaceShown(const VC_Control* box)
{
    const int page = ShownPage();
    if (CustomUI* screen = page >= 0 ? Touch(page) : nullptr)
        Place(*screen, box);
}
