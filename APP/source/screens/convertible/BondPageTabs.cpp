#include "screens/convertible/BondPageTabs.h"

#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewPageframeUI.h"

void PackBondPageTabs(const std::array<VC_Button*, 14>& tabs, VC_Control* plusButton)
{
    const auto placeLeftOf = [](VC_Button* button, const VC_Button* next) {
        if (button && next)
            button->SetLeft(next->GetLeft() - button->GetWidth());
    };
    for (int i = 10; i >= 1; --i)
        placeLeftOf(tabs[static_cast<std::size_t>(i)], tabs[static_cast<std::size_t>(i + 1)]);
    placeLeftOf(tabs[13], tabs[1]);
    // The head stands left of the fourteenth button where the layout shows one, else left of the
    // second (a layout without it left the head at its authored place, on another button).
    placeLeftOf(tabs[0], tabs[13] && tabs[13]->IsVisible() ? tabs[13] : tabs[1]);
    if (plusButton && tabs[0])
        plusButton->SetLeft(tabs[0]->GetLeft() - plusButton->GetWidth() * 3 / 2);
}

void PackBondPageTabs(const ViewPageframeUI& page, VC_Control* plusButton)
{
    std::array<VC_Button*, 14> tabs {};
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i] = page.GetTabButton(static_cast<int>(i));
    PackBondPageTabs(tabs, plusButton);
}
