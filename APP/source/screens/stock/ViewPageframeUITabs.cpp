// The stock page frame's analysis tab strip: which tab buttons show for the edition and the opened
// stock, and where; the switch between the analysis screens; and the fit of the page frame into the
// main frame's content area.
#include "screens/stock/ViewPageframeUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/stock/AnalysisTabLists.h"
#include "screens/stock/ViewStockUI.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

// Opens a screen the frame made when it is not open, as a child screen of the frame (in front of
// it, hidden with it); false (the screen gone to its manager) when its layout cannot be loaded.
bool EnsureOpened(UI& frame, CustomUI*& screen)
{
    if (!screen)
        return false;
    if (screen->IsOpened())
        return true;
    if (!screen->Open(false)) {
        // The parameter refers to the caller's own pointer, so clearing it makes later calls stop
        // at the null test instead of trying the layout again.
        screen = nullptr;
        return false;
    }
    // Reached only on the call that opens the screen; one found open returns earlier and is not
    // added to the children again.
    frame.GetChildren().Add(screen);
    return true;
}

AnalysisStockKind KindOf(const MyStockInfo* stock)
{
    if (!stock)
        return AnalysisStockKind::Standard;
    // Emerging is tested before the bond code, so an emerging stock that also has a bond code
    // counts as Emerging. With no stock opened the kind is Standard.
    if (stock->isEmerging)
        return AnalysisStockKind::Emerging;
    return stock->bondCode.empty() ? AnalysisStockKind::Standard : AnalysisStockKind::Bond;
}

} // namespace

// An unknown class name gives 0, the same as the first entry, and so does an empty table. A caller
// must therefore still check the index against the table's size.
int ViewPageframeUI::FindTabIndex(const std::string& className) const
{
    for (std::size_t i = 0; i < tabEntries.size(); ++i) {
        if (tabEntries[i].className == className)
            return static_cast<int>(i);
    }
    return 0;
}

// Decided by the run-time class name: a derived page frame that reports any name but these two
// gets the layout's strip in BuildTabs.
bool ViewPageframeUI::ShowsLayoutStrip() const
{
    const std::string className = GetClassName();
    return className != "ViewPageframeUI" && className != "ViewIndependentPageframeUI";
}

// Hides every tab button, shows and places those that apply, then selects one. Places are worked
// out from right to left, since each button takes its left edge from the one after it. It runs
// again on each fit, so it must work from whatever state the last run left.
void ViewPageframeUI::BuildTabs(int productMode)
{
    for (int i = 0; i < kTabButtonCount; ++i)
        ShowControl(tabButtons[static_cast<std::size_t>(i)], false);
    VC_Button* firstTab = tabButtons[0];
    if (ShowsLayoutStrip()) {
        // The list pages show their layout's whole strip and place only its head.
        for (int i = 0; i < kTabButtonCount; ++i)
            ShowControl(tabButtons[static_cast<std::size_t>(i)], true);
        VC_Button* bondTab = tabButtons[kBondTabSlot];
        VC_Button* anchor = tabButtons[1];
        if (bondTab) {
            if (firstTab)
                bondTab->SetTop(firstTab->GetTop());
            // Hidden first, so the bond tab of a previously opened stock does not linger. With a
            // bond code it goes between the first two tabs: if tab 1 is at 300 and both other tabs
            // are 60 wide, the bond tab lands at 240 and the first tab at 180.
            bondTab->Hide();
            if (openedStock && !openedStock->bondCode.empty() && tabButtons[1]) {
                bondTab->Show();
                bondTab->SetLeft(tabButtons[1]->GetLeft() - bondTab->GetWidth());
                anchor = bondTab;
            }
        }
        if (firstTab && anchor) {
            firstTab->SetLeft(anchor->GetLeft() - firstTab->GetWidth());
            // One and a half button widths to the left leaves a gap of half a width: with the
            // first tab at 180 and a plus button 20 wide, it stands from 150 to 170.
            if (plusButton)
                plusButton->SetLeft(firstTab->GetLeft() - (3 * plusButton->GetWidth()) / 2);
        }
    } else {
        std::vector<int> indices;
        for (const std::string& name : AnalysisTabClasses(productMode, KindOf(openedStock.get())))
            indices.push_back(FindTabIndex(name));
        const auto buttonAt = [this](int index) -> VC_Button* {
            return index >= 0 && index < static_cast<int>(tabEntries.size()) ? tabEntries[static_cast<std::size_t>(index)].button
                                                                             : nullptr;
        };
        // From the end: the last two keep their layout places, every other button stands just left
        // of its successor.
        const int count = static_cast<int>(indices.size());
        for (int k = count - 1; k >= 0; --k) {
            VC_Button* button = buttonAt(indices[static_cast<std::size_t>(k)]);
            if (!button)
                continue;
            button->Show();
            // With five tabs, 4 and 3 stay where they are, then 2, 1 and 0 are placed in that
            // order. Going forwards would measure from successors that have not moved yet.
            if (k < count - 2) {
                if (VC_Button* next = buttonAt(indices[static_cast<std::size_t>(k + 1)]))
                    button->SetLeft(next->GetLeft() - button->GetWidth());
            }
        }
        if (!indices.empty()) {
            VC_Button* head = buttonAt(indices.front());
            if (head && plusButton)
                plusButton->SetLeft(head->GetLeft() - (3 * plusButton->GetWidth()) / 2);
            // The tab in use may not be offered for this edition and stock kind; the head of the
            // strip then takes over.
            if (std::find(indices.begin(), indices.end(), currentTabIndex) == indices.end())
                currentTabIndex = indices.front();
        }
    }
    VC_Control* selected = currentTabIndex >= 0 && currentTabIndex < static_cast<int>(tabEntries.size())
        ? tabEntries[static_cast<std::size_t>(currentTabIndex)].button
        : nullptr;
    // Without a button for the current index, a visible bond tab is preferred to the first tab.
    if (!selected) {
        VC_Button* bondTab = tabButtons[kBondTabSlot];
        selected = bondTab && bondTab->IsVisible() ? bondTab : firstTab;
    }
    SelectAnalysisTab(selected);
}

// Lifts every tab button but the given one and swaps the analysis screens. At most one slot is
// marked shown: the old one is cleared before the new one is set. A null control, or one that is
// no tab, lifts all buttons and hides the shown screen but leaves currentTabIndex as it was.
void ViewPageframeUI::SelectAnalysisTab(VC_Control* control)
{
    TabScreenSlot* current = nullptr;
    for (auto& [name, slot] : tabScreens) {
        if (slot.shown) {
            current = &slot;
            break;
        }
    }
    TabScreenSlot* target = nullptr;
    for (std::size_t i = 0; i < tabEntries.size(); ++i) {
        VC_Button* button = tabEntries[i].button;
        button->SetDown(false);
        if (!control || button != control)
            continue;
        button->SetDown(true);
        currentTabIndex = static_cast<int>(i);
        // The screen depends on the stock's kind as well as on the tab, so the same tab can lead
        // to another screen once a stock of another kind is opened. A class without a slot leaves
        // no analysis screen shown.
        auto found = tabScreens.find(TabScreenClass(tabEntries[i].className, KindOf(openedStock.get())));
        target = found == tabScreens.end() ? nullptr : &found->second;
    }
    // Nothing is placed on this path, so a change of size needs PlaceShownTabScreen as well.
    if (target == current)
        return;
    if (current) {
        current->shown = false;
        if (EnsureOpened(*this, current->screen)) {
            current->screen->SetVisible(false);
            current->screen->HideChildren();
        }
    }
    if (target) {
        target->shown = true;
        if (EnsureOpened(*this, target->screen)) {
            // Placed before it is made visible, so that it comes up at the panel's present size.
            PlaceTabScreen(*target);
            target->screen->SetVisible(true);
            target->screen->BringToFront(this);
        }
    }
}

// Lays the screen exactly over bgBasePanel. The panel must have its final height by then, because
// the size is copied once and does not follow later changes.
void ViewPageframeUI::PlaceTabScreen(TabScreenSlot& slot)
{
    if (!bgBasePanel || !EnsureOpened(*this, slot.screen))
        return;
    slot.screen->SetSize(bgBasePanel->GetWidth(), bgBasePanel->GetHeight());
    slot.screen->MoveTo(bgBasePanel->GetLeft(), bgBasePanel->GetTop());
}

void ViewPageframeUI::ShowAsListPage(int toolbarButtons)
{
    if (MainFrameHost* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(toolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    entered = false;
}

// Stretches the background to the content area's height and hangs the rest on its new bottom edge.
// The panels come first; the stock list and the analysis screen copy their sizes at the end.
void ViewPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Starts as the background's own size, so without a main frame the height stays unchanged.
    // Only the height is taken from the result, never the width.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    if (bgBasePanel)
        bgBasePanel->SetHeight(bottom - bgBasePanel->GetTop());
    if (addPanel) {
        // Kept from before the move, because the controls on the panel are still at their old
        // places and are recognised by it.
        const int oldTop = addPanel->GetTop();
        if (stockListPanel)
            stockListPanel->SetHeight(bottom - stockListPanel->GetTop() - addPanel->GetHeight());
        addPanel->SetTop(bottom - addPanel->GetHeight());
        const int shift = addPanel->GetTop() - oldTop;
        // What else the layout puts on the add panel goes with it.
        LayoutProject& layout = GetLayout();
        for (int i = 0; i < layout.GetCount(); ++i) {
            VC_Control* control = layout.GetObject(i)->GetControl();
            // The panel has already moved and must not be shifted twice; the other three get
            // places of their own below.
            if (!control || control == addPanel || control == addEdit || control == backButton || control == searchListBox)
                continue;
            // A control belongs to the panel when its top left corner lies within the old area. If
            // the panel is 40 high and moves from 600 to 700, a control at 610 goes to 710, while
            // one at 640 stays.
            if (control->GetTop() >= oldTop && control->GetTop() < oldTop + addPanel->GetHeight()
                && control->GetLeft() >= addPanel->GetLeft() && control->GetLeft() < addPanel->GetLeft() + addPanel->GetWidth())
                control->SetTop(control->GetTop() + shift);
        }
        if (addEdit)
            addEdit->SetTop(addPanel->GetTop() + (addPanel->GetHeight() - addEdit->GetHeight()) / 2);
        if (searchListBox)
            searchListBox->SetTop(addPanel->GetTop() - searchListBox->GetHeight());
        if (backButton)
            backButton->SetTop(addPanel->GetTop() + (addPanel->GetHeight() - backButton->GetHeight()) / 2);
    }
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (groupListBox) {
        // As high as its items, but cut at the bottom edge: ten items of 30 from 500 down to a
        // bottom of 740 get 240, not 300. A list that starts below the edge gets 0 rather than a
        // negative height.
        int height = static_cast<int>(groupItems.size()) * groupListBox->GetItemHeight();
        if (groupListBox->GetTop() + height > bottom)
            height = bottom - groupListBox->GetTop();
        groupListBox->SetHeight(std::max(height, 0));
    }
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    BuildTabs(ProductMode());
    PlaceStockList();
    // BuildTabs places a screen only when the selection changes, so the one that stays shown is
    // fitted here.
    PlaceShownTabScreen();
}

// The simpler fit: the stock list panel reaches the bottom edge, the add panel is left alone, and
// no tab is selected. The tab buttons are placed directly by slot number, without BuildTabs.
void ViewPageframeUI::FitListPage(int lastTab)
{
    if (!bgPanel)
        return;
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* panel : { bgBasePanel, stockListPanel }) {
        if (panel)
            panel->SetHeight(bottom - panel->GetTop());
    }
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    RefreshHook();
    for (int i = std::min(lastTab, kTabButtonCount - 1); i >= 0; --i) {
        VC_Button* button = tabButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        button->Show();
        // With lastTab 3, buttons 3 and 2 keep their places, 1 goes left of 2, and 0 left of 1.
        // This loop only shows buttons; those after lastTab keep the visibility they had.
        VC_Button* next = i <= lastTab - 2 ? tabButtons[static_cast<std::size_t>(i + 1)] : nullptr;
        if (next)
            button->SetLeft(next->GetLeft() - button->GetWidth());
    }
    PlaceStockList();
    PlaceShownTabScreen();
}

// Only the buttons go: currentTabIndex and the shown analysis screen stay as they are.
void ViewPageframeUI::HideAnalysisTabs()
{
    for (VC_Button* button : tabButtons)
        ShowControl(button, false);
}

// A count of 0 hides them all, and one beyond the strip shows them all. Places and pressed states
// are not touched.
void ViewPageframeUI::ShowFirstTabButtons(int count)
{
    for (int i = 0; i < kTabButtonCount; ++i)
        ShowControl(tabButtons[static_cast<std::size_t>(i)], i < count);
}

void ViewPageframeUI::PlaceStockList()
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The list is shown even without a panel to place it on; it then keeps its size and position.
    list->SetVisible(true);
    if (stockListPanel) {
        list->SetSize(stockListPanel->GetWidth(), stockListPanel->GetHeight());
        list->MoveTo(stockListPanel->GetLeft(), stockListPanel->GetTop());
    }
}

void ViewPageframeUI::PlaceShownTabScreen()
{
    for (auto& [name, slot] : tabScreens) {
        if (slot.shown) {
            PlaceTabScreen(slot);
            // No other slot can be marked shown, so the search ends at the first.
            return;
        }
    }
}
