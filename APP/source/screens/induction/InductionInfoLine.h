#pragma once
// The HTML texts above an induction chart: the information line of one bar (its prices, the change
// from the bar before it and the moving averages switched on) and the one-line caption of each of
// the nine indicator functions for the same bar. Values are followed by a rise, fall or unchanged
// mark against the bar before (unchanged when there is none).
#include "shell/KBarRecord.h"

#include <string>

namespace induction {

// Which moving averages the line lists.
struct InfoAverages {
    bool sma8And22 { false };
    bool sma5 { false };
    bool sma10 { false };
    bool sma20 { false };
};

// The stock screens' captions, or the index screens' (the trade value as the volume, the
// institutional figures in units of 100,000, and J beside K and D).
enum class CaptionStyle { Stock, MarketIndex };

inline constexpr int kFunctionCount = 9;

// The line's text, without the bold tags around it.
std::string BuildInfoLineText(const KBarRecord& bar, const KBarRecord* previous, const InfoAverages& averages);
// The caption of function 0 (volume) to 8 (trend); empty for any other index.
std::string BuildFunctionCaption(int function, const KBarRecord& bar, const KBarRecord* previous, CaptionStyle style);

// The LM screen's captions: 0 volume, 1 the week's holding ratio, 2 the main force, 3 KD with J,
// 4 MACD, 5 RSI, 6 DMI, 7 foreign and 8 investment trusts.
std::string BuildLMFunctionCaption(int function, const KBarRecord& bar, const KBarRecord* previous, float holdingRatio);

} // namespace induction
