// The information page's item list: the rows of the chosen category, their layout, drawing and
// touches.
#include "screens/news/InformationUI.h"

#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/news/InformationRows.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

// Replaces the rows with those of the current category held by the data hub, then opens one of
// them. Without a hub or a known category the list stays empty and the "none" label shows. A view
// counts only if its own categoryId matches too.
void InformationUI::RebuildList()
{
    FillFlowButtons();
    ClearEntries();
    std::size_t toOpen = 0;
    GameCenter* hub = MainHub();
    RefPtr<GameCenter::InformationCategory> category = hub ? hub->mediaCategoryList.FindByKey(m_currentCategoryId) : RefPtr<GameCenter::InformationCategory>();
    if (category) {
        // A page that arrives meanwhile rewrites the items under this lock.
        CS_AutoLock guard(hub->mediaCategoryList.lock);
        for (int i = 0; i < category->views.Count(); ++i) {
            RefPtr<GameCenter::InformationView> view = category->views.At(static_cast<std::size_t>(i));
            if (view && view->categoryId == m_currentCategoryId)
                m_entries.push_back(std::make_unique<InformationEntry>(view.Get()));
        }
        // An entry without a view stands for the pages still to load. With 2 of 5 pages loaded it
        // carries page 2; with 5 of 5 it is not added. It counts as a row, so a category with
        // pages left never shows the "none" label.
        if (category->loadedPage < category->totalPage) {
            auto more = std::make_unique<InformationEntry>(nullptr);
            more->page = category->loadedPage;
            m_entries.push_back(std::move(more));
        }
    }
    LayoutEntries();
    std::printf("information: %zu rows of category %s\n", m_entries.size(), m_currentCategoryId.c_str());
    std::fflush(stdout);
    m_openEntry = nullptr;
    if (m_titleLabel)
        m_titleLabel->SetCaption({});
    ShowControl(m_noneLabel, false);
    if (m_entries.empty()) {
        ShowControl(m_noneLabel, true);
        return;
    }
    // The symbol picks the row to open for one rebuild and is then cleared, matched or not.
    // Without a match toOpen stays 0 and the first row opens. An empty list returns above, so the
    // symbol waits for the next rebuild.
    if (!m_pendingSymbol.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const InformationEntry& entry = *m_entries[i];
            // The stock itself, not a longer number that holds its digits.
            const bool names = std::any_of(entry.stockLinks.begin(), entry.stockLinks.end(),
                [this](const InformationStockLink& link) { return link.stockNo == m_pendingSymbol; });
            if (!entry.IsMoreRow() && names) {
                toOpen = i;
                break;
            }
        }
        m_pendingSymbol.clear();
    }
    OpenItem(m_entries[toOpen].get());
}

void InformationUI::LayoutEntries()
{
    if (!m_linePanel || !m_itemListPanel)
        return;
    // The layout's gap between the panel's top and the line's top is the row height: tops of 100
    // and 160 give 60, and rows at 0, 60 and 120. These are positions in the unscrolled list;
    // drawing and hit tests apply the scroll position.
    const int pitch = m_linePanel->GetTop() - m_itemListPanel->GetTop();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->y = static_cast<int>(i) * pitch;
        m_entries[i]->height = pitch;
    }
    FitInformationScroll(m_scrollBar, *m_itemListPanel, static_cast<int>(m_entries.size()) * pitch, pitch, GetScrollCtrl());
}

void InformationUI::ClearEntries()
{
    // The vector owns the entries and the two pointers point into it, so they are dropped with it.
    m_entries.clear();
    m_openEntry = nullptr;
    m_pressedRow = nullptr;
}

void InformationUI::DrawList(VC_Control* panel)
{
    if (!panel)
        return;
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (const auto& entry : m_entries) {
        const int shift = entry->y - position;
        // Rows wholly outside the panel are skipped. Scrolled by 90 with rows of 60, the first row
        // spans -90 to -30 and is skipped, while the second spans -30 to 30 and is drawn in part.
        if (shift >= panel->GetHeight() || shift + entry->height <= 0)
            continue;
        if (entry->IsMoreRow()) {
            if (m_updateButton)
                PaintShifted(*m_updateButton, shift);
            continue;
        }
        if (m_contentLabel)
            PaintInformationRow(*m_contentLabel, *panel, m_titleListBox, entry->date, entry->title, entry->opened, shift);
    }
}

InformationEntry* InformationUI::EntryAt(int x, int y)
{
    if (!m_itemListPanel)
        return nullptr;
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (const auto& entry : m_entries) {
        if (IsOnInformationRow(*m_itemListPanel, position, entry->y, entry->height, x, y))
            return entry.get();
    }
    return nullptr;
}

void InformationUI::OnListDown(VC_Control* panel, int, int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    m_listPressed = true;
    // The handler's x and y count from the panel's corner, while EntryAt expects them in the space
    // of the panel's own left and top, hence the sums here and in OnListUp.
    m_pressedRow = EntryAt(x + panel->GetLeft(), y + panel->GetTop());
}

void InformationUI::OnListMove(VC_Control*, int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

void InformationUI::OnListUp(VC_Control* panel, int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    m_listPressed = false;
    // The pressed row is forgotten before any return, so a drag cannot leave it behind for a later
    // release.
    InformationEntry* pressed = m_pressedRow;
    m_pressedRow = nullptr;
    if (scroller.GetMoved() > DragThresholdY || !pressed)
        return;
    // A tap opens a row only when it ends on the row it began on. If the list was rebuilt in
    // between, ClearEntries has nulled the pressed row and nothing opens.
    if (EntryAt(x + panel->GetLeft(), y + panel->GetTop()) == pressed)
        OpenItem(pressed);
}
