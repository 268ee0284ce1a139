#pragma once
// Cuts a text at a delimiter byte like TextSplitter and reads each non-empty piece as a float
// (ExtractFloat; a piece that does not begin with a number gives 0): "1.5,,x" gives 1.5 and 0.
#include <string_view>
#include <vector>

class FloatSplitter {
public:
    FloatSplitter() = default;
    FloatSplitter(std::string_view text, char delimiter) { Split(text, delimiter); }

    // Replaces the values with those of the text.
    const std::vector<float>& Split(std::string_view text, char delimiter);

    unsigned Count() const { return static_cast<unsigned>(m_values.size()); }
    float Value(unsigned index) const { return m_values[index]; }
    const std::vector<float>& Values() const { return m_values; }

private:
    std::vector<float> m_values;
};
