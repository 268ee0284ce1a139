#pragma once
// What a MACD panel draws of a bar. The bar keeps the signal line and the histogram; DIF, the fast
// average less the slow, is their sum.
#include "shell/KBarRecord.h"

#include <array>

inline float MacdDif(const KBarRecord& bar)
{
    return bar.macdSignal + bar.macdHistogram;
}

// DIF, the signal and the histogram between them: every figure the panel draws, which its scale
// takes in. With DIF and the signal on opposite sides of zero the histogram reaches further than
// either line, so a scale of the lines alone would draw its bar past the panel.
inline std::array<float, 3> MacdPanelFigures(const KBarRecord& bar)
{
    return { MacdDif(bar), bar.macdSignal, bar.macdHistogram };
}
