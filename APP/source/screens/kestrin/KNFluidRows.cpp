/*
 * Turns daily candles into valuation rows, then into band charts and the zone a close lies in.
 * Either row builder fills the same slots of FluidRow: one from net-profile records matched by
 * date, the other from quarterly statements, par values and monthly revenue. BuildKNBandRows reads
 * those slots and scales per-share figures and closes by the par ratio in values[2], so bands and
 * price stay on one scale. KNBandZone places a price among the bands, and KNFluidZone words the
 * result.
 */
#include "screens/kestrin/KNFluidRows.h"

#include "Plinth/base/TextConvert.h"
#include "shell/ReportedQuarter.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>

namespace {

int KnRowNumber(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

// The first day of each newly published quarter carries its label.
void KnLabelQuarter(FluidRow& row, int date, int& previousQuarter)
{
    // The quarter number alone is compared, so a change of year matters just through the change of
    // quarter. Callers start previousQuarter at -1, which gives the first row a label.
    const ReportedQuarter published = LatestReportedQuarter(date);
    if (published.quarter != previousQuarter)
        row.label = FluidQuarterLabel(published);
    previousQuarter = published.quarter;
}

float KnPositiveRatio(float numerator, double denominator)
{
    return denominator > 0 ? static_cast<float>(numerator / denominator) : 0.0f;
}

// The revenue of the month with the key and of the eleven older records after it; 0 without the month.
double KnTwelveMonths(const std::vector<std::pair<std::string, double>>& revenues, const std::string& key)
{
    // Counts records, not calendar months, so the list must run newest first. Fewer than twelve
    // remaining records are summed as they are.
    const auto it = std::find_if(revenues.begin(), revenues.end(), [&](const auto& month) { return month.first == key; });
    double sum = 0;
    for (auto m = it; m != revenues.end() && m - it < 12; ++m)
        sum += m->second;
    return sum;
}

} // namespace

std::vector<FluidRow> BuildKNRowsFromNetProfile(const std::vector<FluidCandle>& candles,
    const std::vector<KNNetProfile>& profiles)
{
    std::vector<FluidRow> rows;
    int previousQuarter = -1;
    for (const FluidCandle& candle : candles) {
        const auto profile = std::find_if(profiles.begin(), profiles.end(), [&](const KNNetProfile& p) { return p.date == candle.date; });
        // A day without a profile gives no row and leaves previousQuarter alone, so a quarter's
        // label moves on to its first day that has one.
        if (profile == profiles.end())
            continue;
        FluidRow row;
        row.period = candle.date;
        row.close = candle.close;
        row.values[0] = profile->column4 > 0 ? static_cast<float>(profile->column3 / profile->column4) : 0.0f;
        // The per-share figure is worked back from the ratio: a close of 50 at a ratio of 20 gives
        // 2.5. A ratio of 0 gives 0.
        row.values[1] = KnPositiveRatio(row.close, row.values[0]);
        row.values[2] = 1.0f;
        row.values[3] = profile->column5 > 0 ? static_cast<float>(profile->column3 / profile->column5) : 0.0f;
        row.values[4] = KnPositiveRatio(row.close, row.values[3]);
        KnLabelQuarter(row, KnRowNumber(candle.date), previousQuarter);
        rows.push_back(std::move(row));
    }
    return rows;
}

int KNRevenueMonth(int date)
{
    int year = date / 10000;
    // 20240315 gives 202402, as the 15th is past the 10th. 20240105 gives month -1, which wraps to
    // 202311.
    int month = date / 100 % 100 - (date % 100 > 10 ? 1 : 2);
    if (month < 1) {
        month += 12;
        --year;
    }
    return year * 100 + month;
}

std::vector<FluidRow> BuildKNRowsFromStatements(const KNStatementInputs& inputs)
{
    // Quarter rows: values (EPS, share capital, book value per share).
    const std::vector<FluidRow> quarters = BuildFluidQuarterRows(inputs.quarters);
    std::vector<FluidRow> rows = BuildFluidDailyRows(inputs.candles, quarters);
    // This return also guards quarters[3] below, which needs at least four quarters.
    if (rows.empty() || inputs.parValues.empty())
        return {};
    const int base = KnRowNumber(quarters[3].period);
    const long last = static_cast<long>(quarters.size()) - 4;
    const float basePar = inputs.parValues.front().second;
    for (FluidRow& row : rows) {
        const int date = KnRowNumber(row.period);
        const ReportedQuarter published = LatestReportedQuarter(date);
        // Counts quarters from the fourth one to the one published by that day. With quarters[3]
        // at 202204 and the second quarter of 2023 published, w is 4 - 2 = 2, which picks
        // quarters[5]. The cap keeps days on the newest statement when a later one is due but not
        // in the list.
        const long w = std::min(4L * (published.year - base / 100) + (published.quarter - base % 100), last);
        const auto year = row.period.substr(0, 4);
        const auto par = std::find_if(inputs.parValues.begin(), inputs.parValues.end(), [&](const auto& p) { return p.first == year; });
        // A year without its own par value takes the last one in the list, whereas the ratio below
        // is measured against the first.
        const float parValue = par != inputs.parValues.end() ? par->second : inputs.parValues.back().second;
        // The close must be taken out of values[2] before the next line puts the par ratio in that
        // slot.
        row.close = row.values[2];
        row.values[2] = basePar != 0 ? parValue / basePar : 0.0f;
        // Text 10 has to write the month in the form of the revenue keys; otherwise nothing
        // matches and the revenue is 0.
        const double revenue = KnTwelveMonths(inputs.revenues, GetString(10, KNRevenueMonth(date)));
        const float capital = quarters[static_cast<std::size_t>(w + 3)].values[1];
        // No capital or no revenue: no sales per share, so no price-to-sales bands that day.
        if (capital != 0 && revenue > 0) {
            row.salesPerShare = static_cast<float>(parValue * revenue / capital);
            row.psr = KnPositiveRatio(row.close, row.salesPerShare);
        }
    }
    return rows;
}

// The three moving averages must already stand in the source rows, as they are just read here.
// Days dated on the cut-off itself are left out.
KNBandRows BuildKNBandRows(const std::vector<FluidRow>& source, int cutoff)
{
    KNBandRows bands;
    for (const FluidRow& day : source) {
        if (KnRowNumber(day.period) <= cutoff)
            continue;
        const float par = day.values[2];
        const float price = par * day.close;
        bands.charts[0].push_back(MakeFluidBandRow(day, day.perAverage, day.values[1] * par, price));
        bands.charts[1].push_back(MakeFluidBandRow(day, day.pbrAverage, day.values[4] * par, price));
        FluidRow psr = MakeFluidBandRow(day, day.psrAverage, day.salesPerShare * par, price);
        // Without sales per share the row is still added, with its bands hidden, so the three
        // charts keep the same days.
        if (!(day.salesPerShare > 0))
            psr.bandShown.fill(0);
        bands.charts[2].push_back(std::move(psr));
    }
    return bands;
}

// Expects bands in rising order, since the first one above the price decides. With 10, 12, 14, 16
// and 18, a price of 13 stops at 14 and gives zone 1; 9 and 11 both give 0, and 17 and 20 both
// give 3. A price equal to a band counts as above it.
int KNBandZone(const std::array<float, 5>& bands, double price)
{
    bool anyBand = false;
    for (std::size_t j = 0; j < bands.size(); ++j) {
        if (!(bands[j] > 0))
            continue;
        anyBand = true;
        if (bands[j] > price)
            return j == 0 ? 0 : static_cast<int>(j) - 1;
    }
    return anyBand ? 3 : -1;
}

std::string KNFluidZone(const FluidRow& last, float close)
{
    if (!last.bandShown[0])
        return {};
    // Zones 0 and 3 also cover prices outside the bands, so the outermost bands are compared again
    // below. With bands from 10 to 18, a close of 9 gives a bare "0" and 11 gives text 16 with 0.
    const int zone = KNBandZone(last.values, close);
    if (zone < 0)
        return {};
    // Below every band and above them the zone stands bare; between two bands it takes text 16.
    const bool belowAll = last.values[0] > 0 && last.values[0] > close;
    const bool aboveAll = zone == 3 && !(last.values[4] > close);
    return belowAll || aboveAll ? std::to_string(zone) : GetString(16, zone);
}
