#pragma once
// The tick list of the chart screens: the items of a stock's trades, newest first, one row of cells
// per trade (time, bid, ask, price, volume and, on the listed board, the big-trade mark), and the
// list box's cell-draw handler that decodes them. Every cell after the time starts with two code
// characters: '1' for a cell on a filled background ('0' none), then the colour, 'r' red, 'g' green
// or 'n' white; the text shown follows. Main thread only.
#include "Plinth/display/ColorF.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MatchTick;
struct Rect;
class UI;
class VC_Listbox;

// What the prices of the trades are measured against.
struct TickListLevels {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
};

// The items of the trades (oldest first in ticks), newest first; trades without a time are left out.
// columns is 6 with the big-trade mark, 5 without; volumeText prints a trade's volume.
void BuildTickListItems(const std::vector<MatchTick>& ticks, const TickListLevels& levels, int columns,
    const std::function<std::string(int32_t)>& volumeText, std::vector<std::string>& items);

// A cell after the time: the highlight flag, the colour and the text shown; false for a text too
// short to carry its two code characters.
bool ParseTickCell(const std::string& text, bool& highlight, ColorF& colour, std::string& shown);

// The list's cell-draw handler for a list of `columns` cells a row: the time as it stands, the other
// cells decoded (a highlighted cell white on its colour), each with a grey line along its bottom.
void DrawTickListCell(VC_Listbox& list, int cell, const Rect& rect, int columns);

// Refills the list with the items of the symbol's trades from the subscription hub (none for an
// empty symbol); ticks and items are the caller's buffers, kept between calls.
void FillTickList(VC_Listbox& list, const std::string& symbol, const TickListLevels& levels, int columns,
    const std::function<std::string(int32_t)>& volumeText, std::vector<MatchTick>& ticks, std::vector<std::string>& items);

// Scrolls the list to its top (the newest trade) or its end (the oldest).
void JumpTickList(VC_Listbox* list, bool toNewest);
// The arrows of the list's scroll bar jump to the newest and the oldest trade; the handlers run for
// the owner screen.
void BindTickListJumps(VC_Listbox& list, UI& owner, const std::function<void()>& toNewest,
    const std::function<void()>& toOldest);
// The columns share the list's width, the time (hh:mm:ss) with half a column more.
void SizeTickListColumns(VC_Listbox& list);
