#include "shell/FloatSplitter.h"

#include "Plinth/base/TextConvert.h"
#include "shell/TextSplitter.h"

#include <cfloat>
#include <cmath>

const std::vector<double>& FloatSplitter::Split(std::string_view text, char delimiter)
{
    m_values.clear();
    const TextSplitter pieces(text, delimiter);
    for (const std::string& piece : pieces.Pieces()) {
        double value = 0;
        ExtractDouble(piece, value);
        m_values.push_back(std::isfinite(value) && std::fabs(value) <= FLT_MAX ? value : 0.0);
    }
    return m_values;
}
