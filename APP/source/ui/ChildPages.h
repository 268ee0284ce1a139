#pragma once
// The screens a page frame shows one at a time in its base panel. The frame hands each page over
// unopened when it is made; a page's layout is loaded the first time it is asked for, and a shown
// page is hidden with its dialogs when another is shown. On release an opened page is closed (the
// screen manager then deletes it) and a page never opened is deleted here.
#include <vector>

class CustomUI;
class VC_Control;

class ChildPages {
public:
    ChildPages() = default;
    ChildPages(const ChildPages&) = delete;
    ChildPages& operator=(const ChildPages&) = delete;
    ~ChildPages();

    // Takes the unopened screen as the next page (null keeps the place empty).
    void Add(CustomUI* screen);
    // Ends every page: the opened ones close, the others are deleted.
    void Release();

    int Count() const { return static_cast<int>(m_pages.size()); }
    CustomUI* Get(int page) const;
    // The page with its layout loaded, or null when it has none or its layout cannot be read.
    CustomUI* Touch(int page);
    // The shown page's index, or -1.
    int ShownPage() const;
    bool IsShown(int page) const;

    // Hides every shown page but the one given (-1 hides them all).
    void HideOthers(int page);
    // Shows the page over the others in the box's place and size; true when it was not shown before.
    bool Show(int page, const VC_Control* box);
    // Lays the shown page out in the box again, as after the frame's resize.
    void PlaceShown(const VC_Control* box);

private:
    struct Page {
        CustomUI* screen { nullptr };
        bool shown { false };
    };

    std::vector<Page> m_pages;
};

// Ends a screen that its holder made: closed when opened (the screen manager deletes it), else deleted.
void ReleaseScreen(CustomUI*& screen);
