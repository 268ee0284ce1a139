#pragma once
// A search input with its drop-down list of stocks ("number name" rows) as the watch-list dialogs
// use it: typing searches the stock table, the arrow keys browse the hits (wrapping around) and put
// the hit into the input without searching again.
#include "data/StockSearch.h"

#include <functional>
#include <string>

class VC_Edit;
class VC_Listbox;

class StockSearchBox {
public:
    StockSearchBox() = default;
    StockSearchBox(VC_Edit* edit, VC_Listbox* list, StockSearchOptions options)
        : m_edit(edit), m_list(list), m_options(options)
    {
    }

    VC_Edit* Edit() const { return m_edit; }
    VC_Listbox* List() const { return m_list; }
    // True while the box itself writes the input: its change handler must not search then.
    bool IsSettingText() const { return m_settingText; }

    // The input's text cut to its "MaxLength" (when above 0); the list's rows become the hits of it
    // with none selected. False, the list left as it was, for an empty text.
    bool Search();
    int RowCount() const;
    int SelectedRow() const;
    std::string RowText(int row) const;
    // The input's text set without a search running.
    void SetTextQuietly(const std::string& text);
    // Up (38) and down (40) arrows: the selection moves, wrapping at the ends, is scrolled into view
    // and becomes the input's text. False for other keys or an empty list.
    bool Browse(int key);
    void ClearRows();
    // The input's handlers: a press empties it (quietly) and drops and hides the list's rows, so
    // that Enter or an arrow after it takes no hit the trader no longer sees; keys and changes go to
    // the screen's own handlers. The handlers refer to this box, so bind the box the screen keeps.
    void BindEdit(std::function<void(int key)> onKeyDown, std::function<void()> onChange);

private:
    void ScrollRowIntoView(int row);

    VC_Edit* m_edit { nullptr };
    VC_Listbox* m_list { nullptr };
    StockSearchOptions m_options;
    bool m_settingText { false };
};
