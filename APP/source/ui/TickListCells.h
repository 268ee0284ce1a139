#pragma once
// The tick list of the quote screens: a stock's trades, newest first, one row of cells per trade
// (the time of day, then the bid, ask, trade price and volume, and the big-trade label when the
// list has six columns; a narrow list leaves the bid and ask out, a narrower one the label too),
// and the list box's cell-draw handler that decodes them. Every cell after
// the time starts with two code characters that the drawer reads and does not show: '1' for a cell
// on a filled background (the price sits at a limit price), else '0'; then the colour letter, 'r'
// red (up), 'g' green (down) or 'n' white. Main thread only.
//
// A screen's list follows the subscription hub through a TickListSource (FillTickList).
#include "Plinth/display/ColorF.h"
#include "shell/PriceFormat.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct MatchTick;
struct Rect;
class TickListSource;
class UI;
class VC_Listbox;

struct TickCellRules {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    // Volumes counted in shares (the emerging board): shown as lots with the decimals needed, and
    // the big-trade test made on the shares' value.
    bool volumesInShares { false };
    bool bigTradeColumn { true };
    // The bid and ask columns after the time; without them a list has the time, the trade price,
    // the volume and the label.
    bool quoteColumns { true };
    // Ticks whose time text is shorter are left out; the time of day starts at the twelfth character.
    std::size_t minTimeLength { 1 };
    // The instrument's tick table, whose decimals the prices are written with (FillTickList takes
    // it from the symbol).
    TickTable ticks { TickTable::Stock };

    int Columns() const { return 3 + (quoteColumns ? 2 : 0) + (bigTradeColumn ? 1 : 0); }
    // The rules for a list of that many columns (its headers): one with too few for every column
    // leaves out the bid and ask, and with still too few the label; a list without headers keeps
    // every column.
    TickCellRules FittedTo(int listColumns) const;
    bool operator==(const TickCellRules&) const = default;
};

// The list's texts from the ticks (oldest first, as the hub keeps them); `out` is replaced.
void BuildTickCells(const std::vector<MatchTick>& ticks, const TickCellRules& rules, std::vector<std::string>& out);

// The cells of trade `index` of a list of `count` trades (oldest first), appended to out in row
// order; and whether a trade with a time text of that length has a row.
void AppendTickRowCells(const MatchTick& tick, std::size_t index, std::size_t count, const TickCellRules& rules,
    std::vector<std::string>& out);
bool TickRowShown(std::size_t timeTextSize, const TickCellRules& rules);

// The markers of a cell: false for a text too short to carry them.
bool ParseTickCell(const std::string& text, bool& highlight, ColorF& colour, std::string& shown);

// Draws cell `cell` of the list in its rectangle (list-local): the time column as it stands, the
// others in their colour, a highlighted one white on a box of its colour; a grey rule under it.
void DrawTickCell(VC_Listbox& list, int cell, const Rect& rect, int columns);

// Brings the list up to the symbol's trades in the subscription hub (none for an empty symbol),
// through the caller's cells, which the list then draws from; the prices in the decimals of the
// symbol's own ticks. A list whose columns
// SizeTickListColumns sets (sizedColumns) is sized again when the rules change, as another stock's
// prices may be wider.
void FillTickList(VC_Listbox& list, const std::string& symbol, const TickCellRules& rules, TickListSource& cells,
    bool sizedColumns = false);

// Scrolls the list to its top (the newest trade) or its end (the oldest); nothing for a null list.
void JumpTickList(VC_Listbox* list, bool toNewest);
// The arrows of the list's scroll bar jump to the newest and the oldest trade; the handlers run for
// the owner screen.
void BindTickListJumps(VC_Listbox& list, UI& owner, const std::function<void()>& toNewest,
    const std::function<void()>& toOldest);
// The columns fill the list's width beside its scroll bar: each gets room for its widest text (the
// time, a price or volume, a six-column list's big-trade label) and a gap of at least a space of
// the list's font, so that neighbouring texts never run together, and an even share of what is left;
// in a narrower list the time and the label keep their room, the prices the room of the widest
// price of the day the list shows (its limits and reference) and the volume four digits' room, and
// the prices and volume share the rest; narrower still, the prices and volumes share what the time
// and the label leave evenly. A column's header, with the padding on either side, counts among its
// texts.
void SizeTickListColumns(VC_Listbox& list);
