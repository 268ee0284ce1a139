/*
 * Turns a sub-chart selector and one bar's figures into a one-line caption, using HTML font tags
 * for the titles coloured here. Figures from the tail are formatted in this code, while the other
 * selectors go to the shared induction builders, which number their functions differently. The two
 * title helpers part ways on a value that shows as zero: one drops the title, the other prints it
 * in white. Nothing is kept between calls, so a caption depends only on the arguments and the
 * preset strings.
 */
#include "screens/brix/BrixCaptions.h"

#include "screens/induction/InductionInfoLine.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextRoutines.h"

#include <cmath>

namespace {

constexpr int kWeightedChangeText = 299;
constexpr int kBandText = 300;
constexpr int kCompareText = 8211;
constexpr int kReferenceText = 8212;
constexpr int kIndicatorText = 8220;
constexpr const char* kRise = "#e13b3b";
constexpr const char* kFall = "#31a931";
constexpr const char* kFlat = "#ffffff";

// A signed value by its sign's colour and its magnitude; nothing at all for one that shows as 0.00.
std::string SignedTitle(int label, float value)
{
    // The sign is taken at two decimals, the precision printed, so colour and digits agree: -0.004
    // gives no title, while -1.5 gives 1.50 in the fall colour. The magnitude is printed without a
    // minus, so the colour alone tells the direction.
    const int sign = ShownSign(value, 2);
    if (sign == 0)
        return {};
    return StringPrintf("%s<font color=\"%s\">%.02f</font>", BoundCaption(GetString(label) + " ").c_str(), sign > 0 ? kRise : kFall,
        std::fabs(static_cast<double>(value)));
}

// A comparison value: 0.00 in white when it shows as 0; "--" for a bar the series has no row for
// (before the series starts, or a stock it lacks), whose value is no figure.
std::string CompareTitle(int label, float value, bool held)
{
    if (!held)
        return BoundCaption(GetString(label) + " ") + kIndicatorNoValue;
    const int sign = ShownSign(value, 2);
    const char* colour = sign > 0 ? kRise : (sign < 0 ? kFall : kFlat);
    return StringPrintf("%s<font color=\"%s\">%.02f</font>", BoundCaption(GetString(label) + " ").c_str(), colour,
        std::fabs(static_cast<double>(value)));
}

} // namespace

std::string BuildBrixFunctionCaption(int selector, const InductionBar& bar, const InductionBar* previous,
    const BrixTail& tail, CompareChoice choice)
{
    using induction::BuildFunctionCaption;
    using induction::CaptionStyle;
    switch (selector) {
    case 0:
        return BuildFunctionCaption(0, bar, previous, CaptionStyle::Stock);
    case 1:
        return SignedTitle(kWeightedChangeText, tail.weightedPriceChange);
    case 2:
        return SignedTitle(kBandText, tail.atrBandPosition);
    case 3: {
        const float value = choice == CompareChoice::Value4 ? tail.compare129Value4
            : choice == CompareChoice::Value5               ? tail.compare129Value5
            : choice == CompareChoice::Value6               ? tail.compare129Value6
                                                            : 0.0f;
        // With no value chosen the title counts as held and shows a white 0.00, even when the
        // series has no row for the bar. A chosen value without a row shows the no-value text
        // instead.
        return CompareTitle(kCompareText, value, choice == CompareChoice::None || tail.hasCompare129);
    }
    case 4:
        return CompareTitle(kReferenceText, tail.compare130Data, tail.hasCompare130);
    case 5:
        return StringPrintf("%s %d", GetString(kIndicatorText).c_str(), tail.indicatorValue32);
    case 6:
        // K, D and J, as the index screens' caption gives them.
        return BuildFunctionCaption(1, bar, previous, CaptionStyle::MarketIndex);
    case 7:
        return BuildFunctionCaption(2, bar, previous, CaptionStyle::Stock);
    case 8:
        return BuildFunctionCaption(3, bar, previous, CaptionStyle::Stock);
    case 9:
        return induction::BuildLMFunctionCaption(6, bar, previous, 0.0f);
    case 10:
    case 11:
    case 12:
        // Selectors 10, 11 and 12 become the shared builder's functions 4, 5 and 6, so the three
        // must stay consecutive and in this order.
        return BuildFunctionCaption(selector - 6, bar, previous, CaptionStyle::Stock);
    case 13:
        return BuildFunctionCaption(7, bar, previous, CaptionStyle::Stock);
    case 14:
        return BuildFunctionCaption(8, bar, previous, CaptionStyle::Stock);
    default:
        return {};
    }
}
