#pragma once

#include <cstdint>
#include <string>

// Appends the decimal value (a minus sign for negative values, no grouping), preceded by one
// blank when the text is not empty: the blank-separated number lists of request parameters.
std::string& AppendNumber(std::string& text, int64_t value);
