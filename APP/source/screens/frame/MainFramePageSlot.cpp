#include "screens/frame/MainFramePageSlot.h"

#include "ui/CustomUI.h"

CustomUI* MainFramePageSlot::GetPage()
{
    if (page && !page->IsOpened() && !page->Open(false)) {
        // A failed open has handed the page to its screen manager for deletion.
        page = nullptr;
    }
    return page;
}
