/*
 * TextSplitter does the cutting; Split converts its pieces in order into the member list, which
 * the next call overwrites.
 */
#include "shell/IntSplitter.h"

#include "Plinth/base/TextConvert.h"
#include "shell/TextSplitter.h"

const std::vector<int>& IntSplitter::Split(std::string_view text, char delimiter)
{
    m_values.clear();
    const TextSplitter pieces(text, delimiter);
    for (const std::string& piece : pieces.Pieces()) {
        int value = 0;
        ExtractInt(piece, value);
        m_values.push_back(value);
    }
    return m_values;
}
