#pragma once
// Cuts a text at a delimiter byte into its non-empty pieces, in order: ",a,,b," gives "a" and "b".
#include <string>
#include <string_view>
#include <vector>

class TextSplitter {
public:
    TextSplitter() = default;
    TextSplitter(std::string_view text, char delimiter) { Split(text, delimiter); }

    // Replaces the pieces with those of the text.
    const std::vector<std::string>& Split(std::string_view text, char delimiter);

    unsigned Count() const { return static_cast<unsigned>(m_pieces.size()); }
    // Piece i; an empty text past the last piece (callers index captions and string-table pieces that
    // may be fewer than they expect).
    const std::string* Piece(unsigned index) const;
    const std::vector<std::string>& Pieces() const { return m_pieces; }

private:
    std::vector<std::string> m_pieces;
    char m_delimiter { 0 };
};
