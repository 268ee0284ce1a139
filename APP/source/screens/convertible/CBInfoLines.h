#pragma once
// The info lines of the convertible-bond chart for one bar: the main chart's line (date, the four
// prices coloured by the bar's direction, the change from the previous close, the 20- and 240-bar
// averages) and one line per sub-chart function with the values its drawer plots. Values carry a
// rise, fall or unchanged mark against the previous bar (unchanged without one).
#include "screens/convertible/CBBarRecord.h"
#include "screens/convertible/CBFunction.h"

#include <string>

// The main line, without the bold tags around it.
std::string CBMainInfoLine(const CBBarRecord& bar, const CBBarRecord* previous);
// The line of a sub-chart function; empty for a function without one.
std::string CBFunctionInfoLine(CBFunction function, const CBBarRecord& bar, const CBBarRecord* previous);
