#pragma once
// Cuts a text at a delimiter byte like TextSplitter and reads each non-empty piece as an int
// (ExtractInt; a piece that is not a number gives 0): "5,,7" gives 5 and 7.
#include <string_view>
#include <vector>

class IntSplitter {
public:
    IntSplitter() = default;
    IntSplitter(std::string_view text, char delimiter) { Split(text, delimiter); }

    // Replaces the values with those of the text.
    const std::vector<int>& Split(std::string_view text, char delimiter);

    unsigned Count() const { return static_cast<unsigned>(m_values.size()); }
    int Value(unsigned index) const { return m_values[index]; }
    const std::vector<int>& Values() const { return m_values; }

private:
    std::vector<int> m_values;
};
