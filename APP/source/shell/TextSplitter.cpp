/*
 * Scans once from delimiter to delimiter and keeps copies of the pieces, so the source text need
 * not outlive the call.
 */
#include "shell/TextSplitter.h"

const std::vector<std::string>& TextSplitter::Split(std::string_view text, char delimiter)
{
    m_delimiter = delimiter;
    m_pieces.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            m_pieces.emplace_back(text.substr(start, end - start));
        // After the last piece start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return m_pieces;
}

const std::string* TextSplitter::Piece(unsigned index) const
{
    // Static, so the pointer stays valid and callers never get null.
    static const std::string none;
    return index < m_pieces.size() ? &m_pieces[index] : &none;
}
