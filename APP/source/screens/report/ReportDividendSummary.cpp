/*
 * Fills the dividend figures beside the chart from row sets built earlier and the hub's price,
 * dividend and earnings lists. Labels are first set to a dash and overwritten only when a figure
 * can be worked out, so a missing input leaves the dash. The mean comes first, then the latest
 * dividend and its yield on the last close, by one of two routes chosen from the symbol. The fill
 * statistics come last and need only the cash distributions.
 */
#include "screens/report/ReportDividendSummary.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

constexpr int kMeanYears = 10;
constexpr int kPayoutYears = 3;
constexpr int kFillYears = 10;
constexpr int kLongestFill = 240;
// Serves both as a text number and as the status value of a distribution left out of the fill
// rate.
constexpr int kAheadText = 8180;
constexpr int kEstimateText = 8185;
constexpr int kLatestTitleText = 313;
constexpr int kPercentText = 70;
constexpr int kDaysText = 8127;
const char* const kDash = "-";

void SetText(VC_Label* label, std::string text)
{
    if (label)
        label->SetCaption(std::move(text));
}

void SetColour(VC_Label* label, const std::optional<ColorF>& colour)
{
    if (!label || !colour)
        return;
    // The font is copied and put back, so only its text colour changes.
    TextStyle font = label->GetFont();
    font.textColor = *colour;
    label->SetFont(font);
}

// The integer from the third character of a label on ("4Q23" and "2024H1" give 23 and 24).
std::optional<int> LabelYear(const std::string& label)
{
    if (label.size() < 3)
        return std::nullopt;
    int year = 0;
    ExtractInt(std::string_view(label).substr(2), year);
    return year;
}

// The four-quarter earnings per share times the mean payout of the last three years (a year that
// paid out more than it earned counts as all of it).
float EstimatedDividend(GameCenter& hub, const ReportRows& years)
{
    float eps = 0;
    // Without a summary or with a zero divisor the earnings stay 0, the estimate is 0 and the
    // caller keeps its dashes.
    if (RefPtr<GameCenter::PerformanceSumData> summary = hub.performanceSummaryList.At(0); summary && summary->column[12] != 0)
        eps = static_cast<float>(summary->column[14] / summary->column[12]);
    float sum = 0;
    int counted = 0;
    // A year without a payout is left out of the mean but still uses up one of the three places.
    for (std::size_t k = 0; k < years.size() && k < kPayoutYears; ++k) {
        const ReportPeriod& year = years[k];
        if (!(year.values[2] > 0))
            continue;
        // Zero or negative earnings count as a full payout, which also avoids the division.
        // Payouts of 2 from 4 and 3 from 2 give 0.5 and 1, a mean of 0.75; earnings of 6 then give
        // 4.5.
        const double ratio = year.values[6] > 0 ? year.values[2] / year.values[6] : 1.0;
        sum += static_cast<float>(ratio < 1 ? ratio : 1.0);
        ++counted;
    }
    const float payout = counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
    return payout * eps;
}

void WriteFillStatistics(const ReportRows& distributions, const ReportFigureLabels& labels)
{
    SetText(labels.data2[0], kDash);
    SetText(labels.data2[1], kDash);
    if (distributions.empty())
        return;
    const std::optional<int> newest = LabelYear(distributions[0].label);
    if (!newest)
        return;
    int filled = 0, decided = 0, days = 0;
    for (const ReportPeriod& row : distributions) {
        const std::optional<int> year = LabelYear(row.label);
        // Relies on rows stored newest first: with 24 as the newest year, 15 to 24 count and the
        // first row of 14 ends the loop, as does a label too short to hold a year.
        if (!year || *year <= *newest - kFillYears)
            break;
        const double status = row.values[4];
        if (status > 0 && status <= kLongestFill) {
            ++filled;
            days = static_cast<int>(days + status);
        }
        // A status of 0 or above 240 counts as decided but not filled. Statuses 12, 30, 0 and 8180
        // give 2 filled of 3 decided and a mean of 21 days.
        if (status != kAheadText)
            ++decided;
    }
    // Past this point decided is at least 1, since each filled row is also decided, so neither
    // division below is by zero.
    if (filled == 0)
        return;
    SetText(labels.data2[0], GetString(kPercentText, static_cast<float>(filled) * 100 / static_cast<float>(decided)));
    SetText(labels.data2[1], GetString(kDaysText, static_cast<float>(days) / static_cast<float>(filled)));
}

} // namespace

void WriteDividendSummary(GameCenter& hub, const std::string& symbol, const ReportContents& contents,
    const ReportFigureLabels& labels)
{
    // Returns before the dashes are written, so the labels keep what they showed.
    if (contents.Rows(DividendChartRows).empty())
        return;
    SetText(labels.data0[2], kDash);
    SetText(labels.data0[1], kDash);
    SetText(labels.data0[0], kDash);
    const ReportRows& years = contents.Rows(DividendYearRows);
    if (!years.empty()) {
        RefPtr<GameCenter::CandleChartData> latest =
            hub.dayKLineList.At(static_cast<std::size_t>(hub.dayKLineList.Count() - 1));
        const float close = latest ? latest->close : 0.0f;

        float sum = 0;
        int counted = 0;
        for (std::size_t k = 0; k < years.size() && k < kMeanYears; ++k) {
            // Years without a dividend enter neither sum nor count: 2, 0 and 4 average 3.00.
            if (years[k].values[0] > 0) {
                sum += static_cast<float>(years[k].values[0]);
                ++counted;
            }
        }
        if (counted > 0)
            SetText(labels.data0[0], StringPrintf("%.02f", sum / static_cast<float>(counted)));
        const std::optional<ColorF> meanColour =
            labels.data0[0] ? std::optional<ColorF>(labels.data0[0]->GetFont().textColor) : std::nullopt;

        if (!symbol.empty() && symbol[0] == '0') {
            SetText(labels.title0[3], "(" + (latest ? latest->date : std::string(kDash)) + ")");
            // This route takes the yield from the newest chart row: 1.5 in cash on a close of 30
            // gives 5.00. The dividend label keeps its dash.
            const double cash = contents.Rows(DividendChartRows)[0].values[0];
            SetText(labels.data0[2], cash > 0 && close > 0 ? StringPrintf("%.02f", cash / close * 100) : kDash);
            SetColour(labels.data0[2], meanColour);
        } else if (RefPtr<GameCenter::SeasonDividendData> record = hub.seasonDividendList.At(0)) {
            std::string tag = "Q";
            std::optional<std::string> date;
            // Searches from the fourth quarter back for the latest one with a date or an amount;
            // if none has either, the tag stays a bare "Q".
            for (int g = 3; g >= 0; --g) {
                const auto k = static_cast<std::size_t>(g);
                if (!record->textB[k].empty() || record->valueA[k] > 0) {
                    tag = "Q" + std::to_string(g + 1);
                    if (!record->textB[k].empty())
                        date = record->textB[k];
                    break;
                }
            }
            float value = static_cast<float>(years[0].values[0]);
            bool passed = false;
            // The length check also keeps the substr calls below in range, as substr throws when
            // its start lies past the end.
            if (date && date->size() < 6) {
                value = 0; // a date that cannot be read shows no figure
            } else if (date) {
                std::tm day {};
                // "20240715" becomes "2024/07/15" before it is parsed.
                ExtractDateTime(date->substr(0, 4) + "/" + date->substr(4, 2) + "/" + date->substr(6), day);
                std::tm now {};
                GetTaiwanLocalTime(now);
                passed = DiffTime(now, day) >= 0;
            }
            const std::string period = "(" + record->column0 + tag + ")";
            if (passed) {
                SetText(labels.title0[3], GetString(kEstimateText) + period);
                // Once the date has passed, the estimate replaces the newest year's dividend; with
                // no date that dividend stays.
                value = EstimatedDividend(hub, years);
            } else {
                SetText(labels.title0[3], GetString(kAheadText) + period);
            }
            SetColour(labels.data0[2], meanColour);
            SetColour(labels.data0[1], meanColour);
            if (value > 0) {
                SetText(labels.data0[1], StringPrintf("%.02f", value));
                // Without a close the dividend is still shown and only the yield is a dash.
                SetText(labels.data0[2], close > 0 ? StringPrintf("%.02f", value / close * 100) : kDash);
            }
        }
        // Reads back the caption of title0[3], so it must follow the branches that set it.
        if (labels.title0[2])
            SetText(labels.title0[2], GetString(kLatestTitleText) + (labels.title0[3] ? labels.title0[3]->GetCaption() : ""));
    }
    // Stands outside the block above, so the fill figures are written even when there are no year
    // rows.
    WriteFillStatistics(contents.Rows(DistributionCashRows), labels);
}
