// Every chart variant's textbook indicators against an independent computation: the Python script
// reference/indicator_oracle.py computes them with numpy in double precision from the same 999-bar
// fixture. The indicators are single precision, so a value agrees when it lies within
// 2e-6 x (|expected| + the series' mean close) of the script's: a few units in the last place of a
// price, which covers the rounding of sums over 240 bars and of long exponential averages. Where
// the textbook formula has no value yet (a window not full) the bar must hold 0, except for the
// Wilder averages, whose warm-up is the house's running mean (covered by ChartIndicatorsTest).
#include "shell/ChartIndicators.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace {

const std::string kReferenceFolder = std::string(QUORVEX_SOURCE_DIR) + "/tests/app/shell/reference/";

// A file that cannot be opened gives an empty series, which the test's count of 999 bars catches.
BarSeries ReadFixture(const std::string& path)
{
    BarSeries bars;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        KBarRecord bar;
        char date[16] = {};
        double amount = 0;
        // All seven fields must convert or the line is dropped. The date is a run of at most eight
        // digits followed directly by a comma, so a date with dashes does not match.
        if (std::sscanf(line.c_str(), "%8[0-9],%f,%f,%f,%f,%d,%lf", date, &bar.open, &bar.high, &bar.low,
                        &bar.close, &bar.volume, &amount) != 7)
            continue;
        bar.date = date;
        bar.amount = amount;
        bars.push_back(bar);
    }
    return bars;
}

// The script's lines: a name and one value per bar (NaN where the formula has none yet).
std::map<std::string, std::vector<double>> RunOracle(const std::string& fixture)
{
    // A script that does not start gives an empty map. One that stops before its "end" line gives
    // whatever was read so far, and the test's name and length checks then catch the gap.
    std::map<std::string, std::vector<double>> series;
    ChildProcess script;
    if (!script.Start({ QUORVEX_PYTHON3, kReferenceFolder + "indicator_oracle.py", fixture }))
        return series;
    std::string line;
    while (script.ReadLine(line, 60000) && line != "end") {
        std::istringstream in(line);
        std::string name;
        in >> name;
        // The entry exists as soon as the name is read, so a name without values fails the length
        // check, and a repeated name appends to the same list and fails it too.
        std::vector<double>& values = series[name];
        std::string value;
        while (in >> value)
            values.push_back(value == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::stod(value));
    }
    return series;
}

struct Variant {
    const char* name;
    IndicatorVariant variant;
};

// BigKIndex stands here twice because its argument chooses the ema23 factor: 2/24 for 1 and 1/23
// for 2.
const Variant kVariants[] = {
    { "ProgramWide", IndicatorVariant::ProgramWide() },
    { "BigKIndex", IndicatorVariant::BigKIndex(1) },
    { "BigKIndexProduct2", IndicatorVariant::BigKIndex(2) },
    { "BigKFuture", IndicatorVariant::BigKFuture(1) },
    { "KLineTab", IndicatorVariant::KLineTab() },
    { "Induction", IndicatorVariant::Induction() },
    { "LMInduction", IndicatorVariant::LMInduction() },
    { "BrixInduction", IndicatorVariant::BrixInduction() },
    { "TavInduction", IndicatorVariant::TavInduction() },
    { "ConvertibleBond", IndicatorVariant::ConvertibleBond() },
};

// Ties one series of the script to the bar field that must match it. A check whose applies gives
// false is skipped for that variant, because the field then holds something else or is not
// computed.
struct Check {
    std::string oracle;
    std::function<double(const KBarRecord&)> field;
    std::function<bool(const IndicatorVariant&)> applies;
    bool zeroWhileUndefined;
};

std::vector<Check> Checks()
{
    auto always = [](const IndicatorVariant&) { return true; };
    std::vector<Check> checks;
    // The order must match the slots of ma, ema and volumeMa: slot 3 is the 60-bar average in
    // each. The getters capture the slot by value because they outlive the loop.
    const int periods[6] = { 5, 10, 20, 60, 120, 240 };
    for (int slot = 0; slot < 6; ++slot) {
        const std::string n = std::to_string(periods[slot]);
        checks.push_back({ "ma" + n, [slot](const KBarRecord& b) { return b.ma[slot]; }, always, true });
        checks.push_back({ "ema" + n, [slot](const KBarRecord& b) { return b.ema[slot]; },
                           [](const IndicatorVariant& v) { return v.closeEmas; }, true });
        // volumeMa holds averages of trading units or of the traded amount, depending on the
        // variant, so the same field is compared with a different series of the script for each
        // source.
        checks.push_back({ "volumeMa" + n, [slot](const KBarRecord& b) { return b.volumeMa[slot]; },
                           [](const IndicatorVariant& v) { return v.volumeSource == VolumeAverageSource::TradingUnits; }, true });
        checks.push_back({ "amountMa" + n, [slot](const KBarRecord& b) { return b.volumeMa[slot]; },
                           [](const IndicatorVariant& v) { return v.volumeSource == VolumeAverageSource::Amount; }, true });
    }
    // The factors are compared as exact floats, so a variant must hold this very quotient. One
    // with any other factor matches neither ema23 check and goes uncompared.
    checks.push_back({ "ema23", [](const KBarRecord& b) { return b.ema23; },
                       [](const IndicatorVariant& v) { return v.ema23 && v.ema23Alpha == 2.0f / 24.0f; }, true });
    checks.push_back({ "ema23Product2", [](const KBarRecord& b) { return b.ema23; },
                       [](const IndicatorVariant& v) { return v.ema23 && v.ema23Alpha == 1.0f / 23.0f; }, true });
    // The field bias20 holds the bias over the variant's own period, so for a period of 5 it is
    // compared with bias5.
    checks.push_back({ "bias5", [](const KBarRecord& b) { return b.bias20; },
                       [](const IndicatorVariant& v) { return v.biasPeriod == 5; }, true });
    checks.push_back({ "bias20", [](const KBarRecord& b) { return b.bias20; },
                       [](const IndicatorVariant& v) { return v.biasPeriod == 20; }, true });
    // Only the difference is compared. Where the script has no value yet, the two averages need to
    // be equal, not zero.
    checks.push_back({ "macdDif", [](const KBarRecord& b) { return b.macdFast - b.macdSlow; }, always, true });
    checks.push_back({ "macdSignal", [](const KBarRecord& b) { return b.macdSignal; }, always, true });
    checks.push_back({ "macdHistogram", [](const KBarRecord& b) { return b.macdHistogram; }, always, true });
    checks.push_back({ "bollUpper1", [](const KBarRecord& b) { return b.bollUpper1; }, always, true });
    checks.push_back({ "bollLower1", [](const KBarRecord& b) { return b.bollLower1; }, always, true });
    checks.push_back({ "bollUpper2", [](const KBarRecord& b) { return b.bollUpper2; }, always, true });
    checks.push_back({ "bollLower2", [](const KBarRecord& b) { return b.bollLower2; }, always, true });
    checks.push_back({ "atr14", [](const KBarRecord& b) { return b.atr14; }, always, false });
    checks.push_back({ "atr10", [](const KBarRecord& b) { return b.atr10; }, always, false });
    checks.push_back({ "plusDi", [](const KBarRecord& b) { return b.plusDi; }, always, false });
    checks.push_back({ "minusDi", [](const KBarRecord& b) { return b.minusDi; }, always, false });
    checks.push_back({ "adx", [](const KBarRecord& b) { return b.adx; }, always, false });
    return checks;
}

} // namespace

TEST(ChartIndicatorsOracle, TextbookIndicatorsAgreeWithAnIndependentComputation)
{
    const std::string fixture = kReferenceFolder + "ohlcv999.csv";
    const BarSeries source = ReadFixture(fixture);
    // Script values and bars are matched by index alone, so a dropped line would shift every later
    // comparison.
    ASSERT_EQ(source.size(), 999u);
    const std::map<std::string, std::vector<double>> oracle = RunOracle(fixture);
    ASSERT_FALSE(oracle.empty()) << "the reference script gave nothing (is python3-numpy installed?)";

    double meanClose = 0;
    for (const KBarRecord& bar : source)
        meanClose += bar.close;
    meanClose /= static_cast<double>(source.size());

    for (const Variant& variant : kVariants) {
        // Each variant starts from a fresh copy, since a pass leaves the fields it does not
        // compute untouched and would otherwise show the results of the variant before.
        BarSeries bars = source;
        ComputeChartIndicators(bars, variant.variant);
        for (const Check& check : Checks()) {
            if (!check.applies(variant.variant))
                continue;
            const auto found = oracle.find(check.oracle);
            // Must be fatal, because the iterator is dereferenced next.
            ASSERT_NE(found, oracle.end()) << check.oracle;
            const std::vector<double>& expected = found->second;
            ASSERT_EQ(expected.size(), bars.size()) << check.oracle;
            int compared = 0;
            for (size_t i = 0; i < bars.size(); ++i) {
                const double actual = check.field(bars[i]);
                // NaN is handled before the comparison, as no tolerance would ever accept it.
                if (std::isnan(expected[i])) {
                    if (check.zeroWhileUndefined) {
                        ASSERT_EQ(actual, 0.0) << variant.name << ' ' << check.oracle << " bar " << i;
                    }
                    continue;
                }
                ++compared;
                // The mean close gives values near zero, such as a MACD histogram crossing its
                // axis, an absolute allowance. With a mean close of 100, an expected 0 may be off
                // by 0.0002 and an expected 50 by 0.0003.
                const double tolerance = 2e-6 * (std::fabs(expected[i]) + meanClose);
                ASSERT_NEAR(actual, expected[i], tolerance) << variant.name << ' ' << check.oracle << " bar " << i;
            }
            // Keeps a series of mostly NaN from passing unnoticed. The longest window, 240 bars,
            // has its first value at bar 239, which leaves 760 compared bars, just above the 759
            // required here.
            EXPECT_GT(compared, 999 - 240) << variant.name << ' ' << check.oracle;
        }
    }
}
