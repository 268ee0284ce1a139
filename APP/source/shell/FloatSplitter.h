#pragma once
// Cuts a text at a delimiter byte like TextSplitter and reads each non-empty piece as a number
// (a piece that does not begin with one gives 0): "1.5,,x" gives 1.5 and 0. The numbers keep a
// double's digits, so that a price read here ("57.2" of a limit or a reference price) equals the same
// price read from a trade; a number beyond a float's range gives 0.
#include <string_view>
#include <vector>

class FloatSplitter {
public:
    FloatSplitter() = default;
    FloatSplitter(std::string_view text, char delimiter) { Split(text, delimiter); }

    // Replaces the values with those of the text.
    const std::vector<double>& Split(std::string_view text, char delimiter);

    unsigned Count() const { return static_cast<unsigned>(m_values.size()); }
    double Value(unsigned index) const { return m_values[index]; }
    const std::vector<double>& Values() const { return m_values; }

private:
    std::vector<double> m_values;
};
