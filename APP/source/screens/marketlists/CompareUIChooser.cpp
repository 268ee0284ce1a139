// The comparison page's chooser: the chosen stocks from the profile's history, the search box that
// adds one, and the pointer on the chosen list (delete mark, move handle, open).
#include "screens/marketlists/CompareUI.h"

#include "data/StockPreset.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/DropOrder.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kTooManyText = 8231;

} // namespace

int CompareUI::RowHeight() const
{
    // Without the label the height is 0, and then no row can be hit and no drag can start.
    return m_stockLabel ? m_stockLabel->GetHeight() : 0;
}

void CompareUI::ClearChosenStocks()
{
    m_chosenStocks.clear();
    // Both are indexes into the list just emptied; drawing would read past its end if a dragged
    // index stayed.
    m_pressedStock = -1;
    m_draggedStock = -1;
}

void CompareUI::LoadChosenStocks()
{
    ClearChosenStocks();
    std::vector<std::string> codes;
    if (UserProfile* profile = UserProfile::Current()) {
        // The lock is held only for the copy, not while the stocks are looked up.
        CS_AutoLock guard(profile->GetLock());
        codes = profile->CompareHistory;
    }
    for (const std::string& code : codes) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
        // A code the stock table does not know is left out, so the list can be shorter than the
        // history.
        if (!stock)
            continue;
        auto entry = std::make_unique<ChosenStock>();
        entry->height = RowHeight();
        entry->label = code + " " + stock->Name;
        entry->code = code;
        m_chosenStocks.push_back(std::move(entry));
    }
    LayoutChosenStocks();
}

void CompareUI::LayoutChosenStocks()
{
    // A row's place follows from its index alone, so this must run after each load, add, removal
    // or move; drawing reads the stored y.
    for (std::size_t i = 0; i < m_chosenStocks.size(); ++i)
        m_chosenStocks[i]->y = static_cast<int32_t>(i) * RowHeight();
}

void CompareUI::FilterSearchResults()
{
    if (!m_stockEdit || !m_stockListBox || m_search.IsSettingText())
        return;
    // Typing after a row was browsed into the box keeps only what was typed before the caret.
    const std::string text = m_stockEdit->GetText();
    // With "AB12" in the box and the caret at 2, the text becomes "AB"; a caret at the start or
    // the end leaves it whole.
    const int caret = m_stockEdit->GetCaret();
    if (caret > 0 && caret < static_cast<int>(text.size()))
        m_search.SetTextQuietly(text.substr(0, static_cast<std::size_t>(caret)));
    m_stockListBox->SetColumnWidth(0, m_stockListBox->GetWidth());
    if (!m_search.Search())
        return;
    ShowControl(m_stockListBox, true);
    m_stockListBox->BringToFront();
}

void CompareUI::OnStockEditKeyDown(int key)
{
    if (key == kKeyEnter) {
        m_addRequested = true;
        return;
    }
    m_search.Browse(key);
}

void CompareUI::OnSearchListMouseUp()
{
    const int row = m_search.SelectedRow();
    if (row < 0)
        return;
    // The row's text goes into the edit because AddTypedStock takes the label from there.
    m_search.SetTextQuietly(m_search.RowText(row));
    m_addRequested = true;
}

void CompareUI::AddTypedStock()
{
    // A full list refuses before anything is read, and the typed text stays in the box.
    if (m_chosenStocks.size() >= kMostStocks) {
        ShowMessageBox(GetString(kTooManyText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        ShowControl(m_stockListBox, false);
        return;
    }
    // Without a match nothing is added, so typed text alone does not become a stock.
    if (m_search.RowCount() == 0) {
        ShowControl(m_stockListBox, false);
        return;
    }
    // With no row selected the first match is taken; otherwise the edit already holds the text of
    // the selected row.
    if (m_search.SelectedRow() < 0)
        m_search.SetTextQuietly(m_search.RowText(0));
    const std::string label = m_stockEdit ? m_stockEdit->GetText() : std::string();
    auto entry = std::make_unique<ChosenStock>();
    entry->label = label;
    // The code is all that stands before the first blank: "AB12 Name" gives "AB12". Without a
    // blank, find returns npos and the whole label is the code.
    entry->code = label.substr(0, label.find(' '));
    entry->height = RowHeight();
    m_chosenStocks.push_back(std::move(entry));
    LayoutChosenStocks();
    m_search.SetTextQuietly({});
    ShowControl(m_stockListBox, false);
}

int CompareUI::FindChosenStockAt(int x, int y) const
{
    if (!m_stockListPanel)
        return -1;
    const int left = m_stockListPanel->GetLeft();
    const int top = m_stockListPanel->GetTop();
    const int h = RowHeight();
    if (x <= left || x >= left + m_stockListPanel->GetWidth())
        return -1;
    for (std::size_t k = 0; k < m_chosenStocks.size(); ++k) {
        const int rowTop = top + static_cast<int>(k) * h;
        // Both edges are left out: with top 100 and rows 20 high, 101 to 119 is the first row and
        // 120 belongs to none.
        if (y > rowTop && y < rowTop + h)
            return static_cast<int>(k);
    }
    return -1;
}

void CompareUI::OnChosenListMouseDown(int x, int y)
{
    if (!m_stockListPanel)
        return;
    m_pressedStock = FindChosenStockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y);
    // The height test also protects the remainder taken below from a division by zero.
    if (m_pressedStock < 0 || !m_movePanel || RowHeight() <= 0)
        return;
    // The template's position is turned into one relative to the list panel, to match x.
    const int handleLeft = m_movePanel->GetLeft() - m_stockListPanel->GetLeft();
    if (x > handleLeft && x < handleLeft + m_movePanel->GetWidth()) {
        m_dragAnchorX = x;
        // Keeps how deep in the row it was gripped: y 47 with rows 20 high gives 7, so the
        // floating row starts at 47 - 7 = 40, its own place.
        m_dragAnchorY = y % RowHeight();
        m_pointerX = x;
        m_pointerY = y;
        m_draggedStock = m_pressedStock;
    }
}

void CompareUI::OnChosenListMouseMove(int x, int y)
{
    if (m_draggedStock < 0)
        return;
    // Only the pointer is stored; the order of the list does not change until the release.
    m_pointerX = x;
    m_pointerY = y;
}

void CompareUI::OnChosenListMouseUp(int x, int y)
{
    if (!m_stockListPanel)
        return;
    if (m_draggedStock >= 0) {
        // A drag ends here and returns, so letting go over the delete mark neither deletes nor
        // opens a stock.
        DropInto(m_chosenStocks, static_cast<std::size_t>(m_draggedStock), y);
        LayoutChosenStocks();
        m_pressedStock = -1;
        m_draggedStock = -1;
        return;
    }
    const int hit = FindChosenStockAt(m_stockListPanel->GetLeft() + x, m_stockListPanel->GetTop() + y);
    // A tap counts only when press and release fall on the same row.
    if (hit < 0 || hit != m_pressedStock)
        return;
    m_pressedStock = -1;
    const int deleteLeft = m_delPanel ? m_delPanel->GetLeft() - m_stockListPanel->GetLeft() : 0;
    if (m_delPanel && x > deleteLeft && x < deleteLeft + m_delPanel->GetWidth()) {
        // Erasing the pointer frees the stock, and the rows below it must then be moved up.
        m_chosenStocks.erase(m_chosenStocks.begin() + hit);
        LayoutChosenStocks();
        return;
    }
    if (MainFrameHost* frame = GetMainFrameHost())
        frame->OpenStock(m_chosenStocks[static_cast<std::size_t>(hit)]->code, GetClassName(), {}, {});
}

void CompareUI::DrawChosenStocks()
{
    if (!m_stockLabel)
        return;
    const ChosenStock* dragged = m_draggedStock >= 0 ? m_chosenStocks[static_cast<std::size_t>(m_draggedStock)].get() : nullptr;
    const int floatingTop = m_pointerY - m_dragAnchorY;
    for (const auto& entry : m_chosenStocks) {
        if (entry.get() == dragged)
            continue;
        // The other rows are shifted to make room for the floating one; the stored y values stay
        // as they are until the drop.
        const int shift = dragged ? DragShift(entry->y, entry->y, entry->height, dragged->y, floatingTop) : 0;
        const int dy = entry->y + shift;
        for (VC_Control* part : { m_delPanel, m_movePanel })
            if (part)
                m_painter->Stamp(*part, part->GetLeft(), part->GetTop() + dy, nullptr, nullptr);
        m_painter->Stamp(*m_stockLabel, m_stockLabel->GetLeft(), m_stockLabel->GetTop() + dy, &entry->label, nullptr);
        if (m_linePanel)
            m_painter->Stamp(*m_linePanel, m_linePanel->GetLeft(), m_linePanel->GetTop() + dy, nullptr, nullptr);
    }
    if (!dragged)
        return;
    // The dragged row was skipped in the loop and is drawn last, so that it lies over the others.
    // It follows the pointer sideways too.
    const int dx = m_pointerX - m_dragAnchorX;
    if (m_boardPanel)
        m_painter->Stamp(*m_boardPanel, m_boardPanel->GetLeft() + dx, m_boardPanel->GetTop() + floatingTop, nullptr, nullptr);
    m_painter->Stamp(*m_stockLabel, m_stockLabel->GetLeft() + dx, m_stockLabel->GetTop() + floatingTop, &dragged->label, nullptr);
}
