#include "ui/StockSearchBox.h"

#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

} // namespace

bool StockSearchBox::Search()
{
    if (!m_edit || !m_list)
        return false;
    std::string text = m_edit->GetText();
    const int maxLength = m_edit->GetMaxLength();
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        text.resize(static_cast<std::size_t>(maxLength));
        SetTextQuietly(text);
    }
    if (text.empty())
        return false;
    m_list->SetItems(SearchStockRows(text, m_options));
    m_list->SetRowIndex(-1);
    m_list->GetVScrollBar().SetPosition(0);
    return true;
}

int StockSearchBox::RowCount() const
{
    return m_list ? m_list->RowCount() : 0;
}

int StockSearchBox::SelectedRow() const
{
    return m_list ? m_list->GetRowIndex() : -1;
}

std::string StockSearchBox::RowText(int row) const
{
    return ListRowText(m_list, row);
}

void StockSearchBox::SetTextQuietly(const std::string& text)
{
    if (!m_edit)
        return;
    m_settingText = true;
    m_edit->SetText(text);
    m_settingText = false;
}

bool StockSearchBox::Browse(int key)
{
    const int count = RowCount();
    if (count == 0 || (key != kKeyUp && key != kKeyDown))
        return false;
    int row = SelectedRow();
    if (key == kKeyUp)
        row = row <= 0 || row >= count ? count - 1 : row - 1;
    else
        row = row < 0 || row >= count - 1 ? 0 : row + 1;
    m_list->SetRowIndex(row);
    ScrollRowIntoView(row);
    SetTextQuietly(RowText(row));
    return true;
}

void StockSearchBox::ClearRows()
{
    if (!m_list)
        return;
    m_list->SetItems({});
    m_list->SetRowIndex(-1);
}

void StockSearchBox::ScrollRowIntoView(int row)
{
    const int height = m_list->GetItemHeight();
    const int scrolled = m_list->GetScrollY();
    int position = scrolled;
    if ((row + 1) * height - scrolled > m_list->GetHeight())
        position = (row + 1) * height - m_list->GetHeight();
    else if (row * height < scrolled)
        position = row * height;
    if (position == scrolled)
        return;
    m_list->GetVScrollBar().SetPosition(position);
    m_list->GetVScrollBar().Tick();
}

void StockSearchBox::BindEdit(std::function<void(int key)> onKeyDown, std::function<void()> onChange)
{
    if (!m_edit)
        return;
    ControlHandlers handlers = m_edit->GetHandlers();
    handlers.OnMouseDown = [this](VC_Control*, int, int, int) {
        // The hits go with the text they were found for: Enter or the arrows then take none of them.
        SetTextQuietly({});
        ClearRows();
        ShowControl(m_list, false);
    };
    handlers.OnKeyDown = [onKeyDown = std::move(onKeyDown)](VC_Control*, int key) { onKeyDown(key); };
    handlers.OnChange = [onChange = std::move(onChange)](VC_Control*) { onChange(); };
    m_edit->SetHandlers(handlers);
}
