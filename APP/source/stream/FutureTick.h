#pragma once
// One trade of a future's tick list.
#include "stream/TradeRow.h"

struct FutureTick : TradeRow {
    // The row of a live trade text; an empty row for a text of fewer than 7 values.
    static FutureTick FromMatchText(std::string_view text);
};
