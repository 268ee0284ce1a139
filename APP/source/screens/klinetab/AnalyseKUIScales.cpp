// The K-line tab's scales of the visible window: the candle range widened by the overlays that are
// on, the six price labels, the slots of the highest high and lowest low, the price-volume profile
// and one range for every sub-panel. Recomputed when the window or its content changes, never while
// drawing.
#include "screens/klinetab/AnalyseKUI.h"

#include "data/InstrumentTicks.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "shell/IndicatorPresence.h"
#include "shell/AxisScale.h"
#include "shell/MacdFigures.h"
#include "shell/PriceFormat.h"
#include "ui/KLineChartShapes.h"
#include "ui/StockPageHost.h"
#include "ui/ValueExtremes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Extremes = ValueExtremes;

KRange<int> SymmetricWhole(const Extremes& e)
{
    const int top = static_cast<int>(std::fabs(e.Largest()));
    return { top, -top };
}

// top = the maximum cut + 1, bottom = the minimum cut, the difference made even.
KRange<int> EvenWhole(float max, float min)
{
    KRange<int> range { static_cast<int>(max) + 1, static_cast<int>(min) };
    const int span = range.top - range.bottom;
    if (span > 0 && span % 2 == 1)
        ++range.top;
    return range;
}

} // namespace

bool AnalyseKUI::IsCheckBoxShown(const VC_Control* control) const
{
    return control
        && std::any_of(checkStrip.begin(), checkStrip.end(), [control](const KStripEntry& e) { return e.control == control; });
}

bool AnalyseKUI::IsSwitchOn(Check check) const
{
    const VC_CheckBox* box = CheckBox(check);
    return box && box->IsChecked() && IsCheckBoxShown(box);
}

void AnalyseKUI::RescaleVisibleRange()
{
    if (bars.empty())
        return;
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    const float width = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
    float priceMax = 0, priceMin = 999999;
    int volumeMax = 0;
    float indexHigh = 0, indexLow = 9999999;
    float profileTop = 0, profileBottom = 9999;
    int equivalentMax = 0;
    float ratioMax = 0;
    Extremes mainforce { -999999, 999999 }, foreign = mainforce, investment = mainforce, dealer = mainforce,
             indicator = mainforce, macd = mainforce, dmi = mainforce, moneyFlow = mainforce;
    Extremes bias { -100, 100 }, atr { -100, 100 }, turnover { 0, 100 };
    std::vector<std::pair<float, float>> pairs;
    profileRows.clear();
    maxHighSlot = minLowSlot = 0;

    const bool shortMa = IsSwitchOn(ShortCheck), longMa = IsSwitchOn(LongCheck), shortEma = IsSwitchOn(ShortEmaCheck),
               longEma = IsSwitchOn(LongEmaCheck), ema23 = IsSwitchOn(EmaCheck), boll1 = IsSwitchOn(Boll1Check),
               boll2 = IsSwitchOn(Boll2Check), keltner = IsSwitchOn(KeltnerCheck), sar = IsSwitchOn(SarCheck),
               profile = IsSwitchOn(VolumeCheck);
    const bool costs[4] = { IsSwitchOn(MainforceCheck), IsSwitchOn(ForeignCheck), IsSwitchOn(CreditCheck),
        IsSwitchOn(FinancingCheck) };
    const auto include = [&](float v) {
        if (v <= 0)
            return;
        priceMax = std::max(priceMax, v);
        priceMin = std::min(priceMin, v);
    };
    for (int s = 0; s < visibleCount; ++s) {
        const int b = first + s;
        // The window never reaches past the newest bar.
        if (b < 0 || b >= n)
            break;
        const float x = (static_cast<float>(s) + 0.5f) * slotWidth;
        if (x + slotWidth / 2 < 0 || x - slotWidth / 2 > width)
            continue;
        const AnalyseKBarRecord& bar = bars[static_cast<std::size_t>(b)];
        volumeMax = std::max(volumeMax, bar.volumeInShares ? 1 + bar.volume / 1000 : bar.volume);
        if (bar.high > priceMax) {
            priceMax = bar.high;
            maxHighSlot = s;
        }
        if (bar.low < priceMin) {
            priceMin = bar.low;
            minLowSlot = s;
        }
        if (bar.indexHigh > 0)
            indexHigh = std::max(indexHigh, bar.indexHigh);
        if (bar.indexLow > 0)
            indexLow = std::min(indexLow, bar.indexLow);
        for (std::size_t k = 0; k < 3; ++k) {
            if (shortMa) {
                include(bar.ma[k]);
                volumeMax = std::max(volumeMax, static_cast<int>(bar.volumeMa[k]));
            }
            if (longMa) {
                include(bar.ma[k + 3]);
                volumeMax = std::max(volumeMax, static_cast<int>(bar.volumeMa[k + 3]));
            }
            if (shortEma)
                include(bar.ema[k]);
            if (longEma)
                include(bar.ema[k + 3]);
        }
        if (ema23)
            include(bar.ema23);
        const auto band = [&](bool on, float upper, float lower) {
            if (!on)
                return;
            if (upper > 0)
                priceMax = std::max(priceMax, upper);
            if (lower > 0)
                priceMin = std::min(priceMin, lower);
        };
        band(boll1, bar.bollUpper1, bar.bollLower1);
        band(boll2, bar.bollUpper2, bar.bollLower2);
        band(keltner, bar.bandUpper, bar.bandLower);
        if (sar)
            include(static_cast<float>(bar.sar));
        const float costValues[4] = { bar.chipsValue, bar.cost[0], bar.cost[1], bar.cost[2] };
        for (int k = 0; k < 4; ++k) {
            const float v = costValues[k];
            if (!costs[k] || v <= 0)
                continue;
            if (v > priceMax)
                priceMax = v;
            else if (v < priceMin)
                priceMin = v;
        }
        mainforce.Take(static_cast<float>(bar.chips[1]));
        foreign.Take(static_cast<float>(bar.chips[2]));
        investment.Take(static_cast<float>(bar.chips[3]));
        dealer.Take(static_cast<float>(bar.chips[4]));
        // The dealers' panel draws their hedging line on the scale of their own account.
        dealer.Take(static_cast<float>(bar.chips[5]));
        indicator.Take(static_cast<float>(bar.screenValue3));
        for (float figure : MacdPanelFigures(bar))
            macd.Take(figure);
        TakeDirectional(bar, [&dmi](float v) { dmi.Take(v); });
        if (bar.spareValue2 != 0)
            moneyFlow.Take(bar.spareValue2);
        bias.Take(bar.bias20);
        // The series' first bar has no true range: its 0 is no figure the line draws.
        if (HasAtr(bar))
            atr.Take(bar.atr14);
        equivalentMax = std::max(equivalentMax, bar.screenValue4);
        // A bar without volume has no equivalent share.
        if (bar.volume > 0)
            ratioMax = std::max(ratioMax, static_cast<float>(bar.screenValue4) * 100.0f / static_cast<float>(bar.volume));
        turnover.Take(bar.turnoverRate);
        if (profile && !bar.pairs.empty()) {
            pairs.insert(pairs.end(), bar.pairs.begin(), bar.pairs.end());
            profileTop = std::max(profileTop, bar.pairs.front().first);
            profileBottom = std::min(profileBottom, bar.pairs.back().first);
        }
    }

    // A window of one flat price still gets a range: NiceAxisLimit never returns 0.
    const float span = NiceAxisLimit(priceMax - priceMin);
    const float middle = (priceMax + priceMin) * 0.5f;
    priceTop = middle + span * 0.5f;
    priceBottom = middle - span * 0.5f;
    // The profile stands on the instrument's own ticks (an ETF's 0.05 from 50 on).
    const TickTable ticks = TickTableOf(pageFrame->GetCurrentSymbol());
    std::string format;
    GetPriceFormat(priceTop, format, ticks);
    // Bars the index's rows have not reached hold no index figure: without one in view the panel
    // has no scale, not the search's start values.
    indexRange = indexHigh > 0 && indexLow <= indexHigh ? EvenWhole(indexHigh, indexLow) : KRange<int> { 0, 0 };

    if (!pairs.empty()) {
        // Levels and traded prices meet in whole hundredths.
        const int64_t low = HundredthsOf(profileBottom);
        const int64_t high = HundredthsOf(profileTop);
        // The ladder climbs from the lowest level: a traded price finds its row by halving, not by a
        // walk of every level for every price of every bar in view.
        std::vector<int64_t> levels;
        for (const ProfileLevel& level : ProfileLadder(static_cast<int>(std::clamp<int64_t>(low, 0, INT32_MAX)),
                 static_cast<int>(std::clamp<int64_t>(high, 0, INT32_MAX)), ticks)) {
            profileRows.push_back({ static_cast<float>(level.hundredths) / 100.0f + 0.000005f, 0, level.step, false });
            levels.push_back(level.hundredths);
        }
        for (const auto& [price, volume] : pairs) {
            const int64_t traded = HundredthsOf(price);
            const auto at = std::lower_bound(levels.begin(), levels.end(), traded);
            if (at != levels.end() && *at == traded)
                profileRows[static_cast<std::size_t>(at - levels.begin())].volume += static_cast<int>(volume);
        }
        profileMaxVolume = 0;
        for (const KProfileRow& row : profileRows)
            profileMaxVolume = std::max(profileMaxVolume, row.volume);
    }

    priceAxisLabels.resize(6);
    const float step = (priceTop - priceBottom) / 5.0f;
    const float chartHeight = chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0.0f;
    for (int k = 0; k < 6; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, format.c_str(), static_cast<double>(priceTop - static_cast<float>(k) * step));
        priceAxisLabels[static_cast<std::size_t>(k)] = { text,
            static_cast<int>(chartHeight * static_cast<float>(k) * step / (priceTop - priceBottom)) };
    }

    const int unit = volumeMax < 1000 ? 100 : 1000;
    volumeTop = volumeMax + unit - volumeMax % unit;
    mainforceRange = SymmetricWhole(mainforce);
    foreignRange = SymmetricWhole(foreign);
    investmentRange = SymmetricWhole(investment);
    dealerRange = SymmetricWhole(dealer);
    indicatorValueRange = SymmetricWhole(indicator);
    const float m = std::fabs(macd.Largest());
    macdRange = { m, -m };
    kdRange = { 110.0f, -10.0f };
    rsiRange = { 100.0f, 0.0f };
    // Without a visible bar holding a DMI value the range holds none, not the pass's start values.
    if (dmi.high >= dmi.low)
        dmiRange = { dmi.high, dmi.low };
    else
        dmiRange = { 0.0f, 0.0f };
    const int flow = std::min(100, static_cast<int>(std::fabs(moneyFlow.Largest())) / 10 * 10 + 10);
    moneyFlowRange = { static_cast<float>(flow), -static_cast<float>(flow) };
    const float b = static_cast<float>(static_cast<int>(std::fabs(bias.Largest())) + 1);
    biasRange = { b, -b };
    const float atrSpan = NiceAxisLimit(atr.high - atr.low);
    const float atrMiddle = (atr.high + atr.low) * 0.5f;
    atrRange = { atrMiddle + atrSpan * 0.5f, atrMiddle - atrSpan * 0.5f };
    equivalentTop = equivalentMax > 0 && equivalentMax % 2 == 1 ? equivalentMax + 1 : equivalentMax;
    equivalentRateTop = static_cast<int>(ratioMax) / 10 * 10 + 10;
    turnoverRange = EvenWhole(turnover.high, turnover.low);
}
