// The KN valuation-band tab's estimate panel: the four estimates from the data hub's lists, the
// chosen one's figures and explanation, and the five prices at levels of its growth, which follow
// the growth rate typed into the edit box.
#include "screens/kestrin/AnalyseKNFluidUI.h"

#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"
#include "shell/StringPreset.h"
#include "ui/StockPageHost.h"

#include <algorithm>

namespace {

void SetEstimateText(VC_Label* label, const std::string& text)
{
    if (label)
        label->SetCaption(text);
}

// The label's whole font is read, its colour replaced and the font set again, so that size and
// face stay as the layout gave them.
void SetEstimateColour(VC_Label* label, const ColorF& colour)
{
    if (!label)
        return;
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

std::string EstimateNumber(double value)
{
    return GetString(9, value);
}

// The year's dividends and whether its fourth quarter's earnings exist, for the payout ratio.
float KnPayoutOf(GameCenter& hub)
{
    // When the first year has no fourth value yet, its sum would cover part of a year, so the
    // record after it is used. With neither record the payout is 0.
    RefPtr<GameCenter::SeasonDividendData> year = hub.seasonDividendList.At(0);
    if (year && year->valueAEmpty[3])
        year = hub.seasonDividendList.At(1);
    if (!year)
        return 0;
    float dividends = 0;
    for (float cash : year->valueA)
        dividends += cash;
    // A quarter's key is the year's followed by its number: 2023 looks up 202304. A missing
    // quarter is passed on as a flag, so that it can be told apart from one that earned 0.
    RefPtr<GameCenter::PerformanceData> fourth = hub.performanceList.FindByKey(year->column0 + "04");
    return KNPayoutRatio(dividends, fourth != nullptr, fourth ? static_cast<float>(fourth->column[9]) : 0.0f);
}

} // namespace

// Gathers the inputs, computes all four estimates at once and shows the chosen one. Until the four
// required lists are this stock's it returns without touching what was computed before, so it can
// be called again as replies come in.
void AnalyseKNFluidUI::ComputeEstimates()
{
    GameCenter* hub = Hub();
    // Every list must hold the shown stock's rows: a late reply for the stock before fills them too.
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || !HeldFor(hub->performanceList, symbol, 1) || !HeldFor(hub->seasonDividendList, symbol, 1)
        || !HeldFor(hub->monthlyRevenueList, symbol, 1) || !HeldFor(hub->basicDataList, symbol, 1))
        return;
    KNEstimateInputs in;
    if (RefPtr<GameCenter::BasicData> basic = hub->basicDataList.At(0))
        in.parValue = basic->column24;
    if (RefPtr<GameCenter::PerformanceData> newest = hub->performanceList.At(0)) {
        in.newestQuarter = newest->column0;
        in.shareCapital = newest->column[33];
    }
    // Adds up at most the first four quarters; where fewer are held, the sum covers just those.
    for (std::size_t i = 0; i < 4; ++i) {
        if (RefPtr<GameCenter::PerformanceData> quarter = hub->performanceList.At(i))
            in.growthSum += static_cast<float>(quarter->column[22]);
    }
    // The summary is optional, unlike the lists tested above: one that belongs to another stock is
    // treated as absent, and its inputs keep their starting values.
    const bool ownSummary = KeyIs(hub->performanceSummaryList, symbol);
    if (RefPtr<GameCenter::PerformanceSumData> summary = ownSummary ? hub->performanceSummaryList.At(0) : nullptr) {
        const auto& c = summary->column;
        in.c4 = c[4];
        in.c5 = c[5];
        in.c6 = c[6];
        in.c12 = c[12];
        in.c14 = c[14];
    }
    for (int i = 0, n = hub->monthlyRevenueList.Count(); i < n; ++i) {
        if (RefPtr<GameCenter::MonthlyRevenue> month = hub->monthlyRevenueList.At(static_cast<std::size_t>(i)))
            in.revenues.emplace_back(month->column0, month->column1);
    }
    in.price = LastClose();
    in.payout = KnPayoutOf(*hub);
    estimates = ComputeKNEstimates(in);
    // The computed growth replaces whatever rate was typed before, so a recomputation starts the
    // five prices afresh.
    growthInput = in.growthSum;
    if (auto* edit = dynamic_cast<VC_TextInput*>(earningEdit)) {
        // Writing the computed rate is no edit by the user.
        m_writingGrowth = true;
        // Without the flag OnGrowthEdit would take the formatted text back into growthInput in
        // place of the exact sum, and would show the estimate an extra time.
        edit->SetText(EstimateNumber(in.growthSum));
        m_writingGrowth = false;
    }
    // The estimates and the growth must be in place by now, since ShowEstimate reads both. The
    // clamp keeps a stored choice outside 0 to 3 from indexing past the buttons.
    ShowEstimate(funcButtons[static_cast<std::size_t>(std::clamp(estimate, 0, 3))]);
}

// Works in three passes: release the other buttons, press the chosen one, then fill in the
// figures. It serves for a click, a recomputation and an edited growth rate alike.
void AnalyseKNFluidUI::ShowEstimate(VC_Control* button)
{
    int chosen = -1;
    for (std::size_t i = 0; i < funcButtons.size(); ++i) {
        VC_Button* b = funcButtons[i];
        // The test for null comes first so that a button missing from the layout does not match a
        // null argument.
        if (b && b == button) {
            chosen = static_cast<int>(i);
            continue;
        }
        if (b) {
            b->SetDown(false);
            SetEstimateColour(funcSLabels[i], b->GetFont().textColor);
            SetEstimateColour(funcLabels[i], b->GetFont().textColor);
        }
    }
    // A control that is none of the four leaves all the buttons released and the figures
    // untouched.
    if (chosen < 0)
        return;
    const auto d = static_cast<std::size_t>(chosen);
    VC_Button* pressed = funcButtons[d];
    pressed->SetDown(true);
    SetEstimateColour(funcSLabels[d], funcDownColours[d]);
    SetEstimateColour(funcLabels[d], funcDownColours[d]);
    // Each estimate has its texts ten numbers after the one before: for the third, chosen = 2, the
    // titles are 6931 to 6933 and the explanation 6934.
    SetEstimateText(peTitleLabel, GetString(6911 + 10 * chosen));
    SetEstimateText(pegTitleLabel, GetString(6912 + 10 * chosen));
    SetEstimateText(epsTitleLabel, GetString(6913 + 10 * chosen));
    if (funcViewer) {
        funcViewer->documentText = { GetString(6914 + 10 * chosen) };
        funcViewer->ApplyDocument(false, 0);
    }
    // Everything is reset before the early return below, so an estimate without earnings shows
    // dashes and not the figures of the one shown before.
    for (VC_Label* label : { funcNumLabel, pegLabel, peLabel, epsLabel })
        SetEstimateText(label, "-");
    for (VC_Label* label : pegLabels)
        SetEstimateText(label, GetString(6905));
    // Remembered before that return as well, so that a later recomputation or growth edit comes
    // back to this estimate even when it has no figures now.
    estimate = chosen;
    const float eps = estimates.eps[d];
    if (eps == 0)
        return;
    const float growth = estimates.growth[d];
    SetEstimateText(funcNumLabel, EstimateNumber(growth) + "%");
    // A ratio of 0 is none (no price, or no earnings to divide by): a dash, not 0.00.
    SetEstimateText(peLabel, estimates.pe[d] != 0 ? EstimateNumber(estimates.pe[d]) : std::string("-"));
    // A ratio of 0 or less gets a text of its own instead of a number.
    SetEstimateText(pegLabel, estimates.peg[d] > 0 ? EstimateNumber(estimates.peg[d]) : GetString(6904));
    SetEstimateText(epsLabel, EstimateNumber(eps));
    // Applies to the first two estimates and overwrites the two figures written just above. Base
    // -1 with earnings of 2 gives 6901, base 1 with -0.5 gives 6902, base -1 with -2 gives 6903.
    // Base 0 with positive earnings keeps its numbers.
    if (d < 2) {
        // A loss at the base or in the estimate has no growth to speak of.
        const float base = estimates.base[d];
        int text = 0;
        if (base < 0 && eps > 0)
            text = 6901;
        else if (base > 0 && eps < 0)
            text = 6902;
        else if ((base < 0 && eps <= 0) || (base == 0 && eps < 0))
            text = 6903;
        if (text != 0) {
            SetEstimateText(funcNumLabel, GetString(text));
            SetEstimateText(pegLabel, GetString(text));
        }
    }
    // Whether there are prices depends on the estimate's own growth, but their levels come from
    // growthInput, which the user may have typed. Without positive growth the labels keep text
    // 6905 from the reset.
    if (growth > 0) {
        const std::array<double, 5> prices = KNPegPrices(eps, static_cast<float>(growthInput));
        for (std::size_t i = 0; i < pegLabels.size(); ++i)
            SetEstimateText(pegLabels[i], EstimateNumber(prices[i]));
    }
}

void AnalyseKNFluidUI::OnGrowthEdit(VC_Control* edit)
{
    if (m_writingGrowth)
        return;
    float value = 0;
    if (const auto* input = dynamic_cast<const VC_TextInput*>(edit))
        ExtractFloat(input->GetText(), value);
    // The estimates themselves are not recomputed: growthInput feeds the five prices alone, and
    // showing the estimate again is enough to refresh them.
    growthInput = value;
    ShowEstimate(funcButtons[static_cast<std::size_t>(std::clamp(estimate, 0, 3))]);
}
