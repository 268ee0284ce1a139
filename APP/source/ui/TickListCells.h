#pragma once
// The cells of a tick list as the intraday screens show it, newest trade first, with a row of
// `columns` texts per trade: the time of day, then the bid, ask, trade price and volume (and the
// big-trade label when the list has six columns). Every cell after the time starts with two marker
// characters that the cell drawer reads and does not show: "1" when the price sits at a limit
// price (else "0"), then the colour letter "r" (up), "g" (down) or "n" (neutral).
#include "Plinth/display/ColorF.h"

#include <cstddef>
#include <string>
#include <vector>

struct MatchTick;
struct Rect;
class VC_Listbox;

struct TickCellRules {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    // Volumes counted in shares (the emerging board): shown as lots with the decimals needed, and
    // the big-trade test made on lots.
    bool volumesInShares { false };
    bool bigTradeColumn { true };
    // Ticks whose time text is shorter are left out; the time of day starts at the twelfth character.
    std::size_t minTimeLength { 1 };
};

// The list's texts from the ticks (oldest first, as the hub keeps them); `out` is replaced.
void BuildTickCells(const std::vector<MatchTick>& ticks, const TickCellRules& rules, std::vector<std::string>& out);

// The markers of a cell: false for a text too short to carry them.
bool ParseTickCell(const std::string& text, bool& highlight, ColorF& colour, std::string& shown);

// Draws cell `cell` of the list in its rectangle (list-local): the time column as it stands, the
// others in their colour, a highlighted one white on a box of its colour; a grey rule under it.
void DrawTickCell(VC_Listbox& list, int cell, const Rect& rect, int columns);
