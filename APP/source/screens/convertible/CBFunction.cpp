/*
 * Turns a sub-chart number of either tab into its function through two ordered tables, and tells
 * which numbers the upper and lower sub-charts take. An entry's position is its number, so moving
 * one renumbers the functions after it.
 */
#include "screens/convertible/CBFunction.h"

#include <array>

namespace {

constexpr std::array<CBFunction, 16> kInduction { CBFunction::BondCandles, CBFunction::Volume, CBFunction::Mainforce,
    CBFunction::IndicatorValue, CBFunction::Foreign, CBFunction::Investment, CBFunction::Dealers, CBFunction::ChipsA,
    CBFunction::ChipsB, CBFunction::Kdj, CBFunction::Macd, CBFunction::Rsi, CBFunction::Dmi, CBFunction::Bias,
    CBFunction::TrendBreak, CBFunction::BondVolume };
// Without ChipsA and ChipsB the numbers from Kdj on are two lower than in kInduction: Kdj is 7
// here and 9 there.
constexpr std::array<CBFunction, 15> kAnalysis { CBFunction::BondCandles, CBFunction::Volume, CBFunction::Mainforce,
    CBFunction::IndicatorValue, CBFunction::Foreign, CBFunction::Investment, CBFunction::Dealers, CBFunction::Kdj,
    CBFunction::Macd, CBFunction::Rsi, CBFunction::Dmi, CBFunction::Bias, CBFunction::TrendBreak,
    CBFunction::BondVolume, CBFunction::DerivedChips };

} // namespace

int CBFunctionCount(bool induction)
{
    return induction ? static_cast<int>(kInduction.size()) : static_cast<int>(kAnalysis.size());
}

CBFunction CBFunctionOf(bool induction, int index)
{
    if (index < 0 || index >= CBFunctionCount(induction))
        return CBFunction::None;
    return induction ? kInduction[static_cast<std::size_t>(index)] : kAnalysis[static_cast<std::size_t>(index)];
}

bool CBUpperAccepts(bool induction, int index)
{
    // 14 leaves out DerivedChips, which must stay last in kAnalysis; these literals do not follow
    // the table sizes.
    return index >= 0 && index < (induction ? 16 : 14);
}

bool CBLowerAccepts(bool induction, int index)
{
    return index >= 2 && index < CBFunctionCount(induction);
}
