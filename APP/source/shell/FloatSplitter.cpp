#include "shell/FloatSplitter.h"

#include "Plinth/base/TextConvert.h"
#include "shell/TextSplitter.h"

const std::vector<float>& FloatSplitter::Split(std::string_view text, char delimiter)
{
    m_values.clear();
    const TextSplitter pieces(text, delimiter);
    for (const std::string& piece : pieces.Pieces()) {
        float value = 0;
        ExtractFloat(piece, value);
        m_values.push_back(value);
    }
    return m_values;
}
