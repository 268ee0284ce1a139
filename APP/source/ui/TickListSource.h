#pragma once
// One symbol's tick list as a list box draws it (TickListCells.h): the trades are taken from the
// subscription hub as the symbol's list grows, only those it gained since the last refresh, into a
// copy of the list's own; the cells of a row are made when the list box draws the row, and kept
// while it is drawn, so a day of any length costs a screenful of cells a frame. Main thread only.
#include "Plinth/ui/VC_Listbox.h"
#include "stream/TickStore.h"
#include "ui/TickListCells.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TickListSource : public ListboxCells {
public:
    // Takes what the symbol's list gained since the last call: everything for another symbol or
    // after the list was replaced, and the rows again for other rules. True when the rows changed.
    // An empty symbol, or one the hub holds no record of, has no rows.
    bool Follow(const std::string& symbol, const TickCellRules& rules);
    // Forgets the list: the next Follow takes it whole.
    void Clear();

    std::size_t RowCount() const { return m_rows.size(); }
    // The rules of the last Follow.
    const TickCellRules& Rules() const { return m_rules; }
    std::size_t CellCount() const override;
    const std::string& CellText(std::size_t cell) const override;

private:
    const std::vector<std::string>& Row(std::size_t tick) const;

    std::string m_symbol;
    TickCursor m_cursor;
    TickStore m_ticks;
    // The trade of each row, oldest first (the trades with a time text).
    std::vector<std::uint32_t> m_rows;
    TickCellRules m_rules;
    bool m_followed { false };
    // The cells of the rows drawn lately, by trade.
    mutable std::unordered_map<std::uint32_t, std::vector<std::string>> m_made;
};
