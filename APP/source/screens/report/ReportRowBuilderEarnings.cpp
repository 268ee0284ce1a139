// Pages 0 and 5: earnings per share by quarter with their year-on-year change and two estimates
// from the monthly revenue, and growth beside the price-earnings-to-growth ratio, priced on the first
// trading day after each quarter's report deadline.
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "screens/report/ReportRowSums.h"
#include "screens/report/ReportTexts.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int kPercentText = 70;
constexpr int kYearText = 11;
constexpr int kMonthText = 10;
// Year-on-year changes across a sign: loss to profit, profit to loss, loss to loss.
constexpr int kTurnedProfit = 2301;
constexpr int kTurnedLoss = 2302;
constexpr int kStillLoss = 2303;
// Earnings this small give no price-earnings ratio.
constexpr float kLeastEarnings = 0.0005f;
constexpr float kShrinking = -0.2f;

int DateNumber(const std::string& text)
{
    int number = 0;
    ExtractInt(text, number);
    return number;
}

// The change of b on a year earlier's a, in percent with the flag cleared, or a text id when the
// sign turns or both are losses; 0 with the flag set when either is 0.
void YearOnYear(double a, double b, double& value, std::uint8_t& missing)
{
    value = 0;
    missing = 1;
    if (a < 0 && b > 0)
        value = kTurnedProfit;
    else if (a > 0 && b < 0)
        value = kTurnedLoss;
    else if (a < 0 && b < 0)
        value = kStillLoss;
    else if (a > 0 && b > 0) {
        value = (b / a - 1) * 100;
        missing = 0;
    }
}

std::string ChangeCell(double value, bool missing)
{
    if (!missing)
        return "n" + GetString(kPercentText, value);
    if (value == 0)
        return kMissingCell;
    return "n" + GetString(static_cast<int>(value));
}

std::string NonZeroCell(double value)
{
    return value != 0 ? ValueCell(value) : kMissingCell;
}

// The trading days a quarter's price may come from: from the day after its report deadline to the
// deadline of the next quarter.
struct ReportWindow {
    int start { 0 };
    int end { 0 };
};

std::optional<ReportWindow> WindowOf(const std::string& key)
{
    if (key.size() < 6)
        return std::nullopt;
    int year = 0;
    ExtractInt(key.substr(0, 4), year);
    const int y = year * 10000;
    switch (key[5]) {
    case '1':
        return ReportWindow { y + 516, y + 814 };
    case '2':
        return ReportWindow { y + 815, y + 1114 };
    case '3':
        return ReportWindow { y + 1115, y + 10331 };
    case '4':
        return ReportWindow { y + 10401, y + 10515 };
    default:
        return std::nullopt;
    }
}

// The close of the first day candle on or after the start of the key's window; none when the window
// starts after the last candle or ends before the first.
std::optional<float> WindowPrice(GameCenter& hub, const std::string& key)
{
    const std::optional<ReportWindow> window = WindowOf(key);
    if (!window)
        return std::nullopt;
    auto& list = hub.dayKLineList;
    CS_AutoLock guard(list.lock);
    if (list.records.empty() || !list.records.front() || !list.records.back())
        return std::nullopt;
    const int first = DateNumber(list.records.front()->date);
    const int last = DateNumber(list.records.back()->date);
    if (window->start > last || (window->start < first && window->end < first))
        return std::nullopt;
    for (const RefPtr<GameCenter::CandleChartData>& candle : list.records) {
        if (candle && DateNumber(candle->date) >= window->start)
            return candle->close;
    }
    return std::nullopt;
}

// Price over the earnings over their growth, with the flag set when there is no price, the summed
// columns have an empty value or the earnings are too small to price.
void PegValue(std::optional<float> price, float eps, float growth, bool emptyColumn, double& value,
    std::uint8_t& missing)
{
    if (!price || emptyColumn || !(eps > kLeastEarnings)) {
        missing = 1;
        return;
    }
    const float pe = *price / eps;
    if (!(pe > 0))
        return;
    const float peg = pe / growth;
    // No growth gives no ratio at all, not an endless one.
    if (!std::isfinite(peg)) {
        missing = 1;
        return;
    }
    value = peg;
}

} // namespace

void ReportRowBuilder::BuildEpsRows()
{
    ReportRows& rows = Rows(EpsRows);
    rows.clear();
    auto& performance = m_hub.performanceList;
    auto& revenue = m_hub.monthlyRevenueList;
    if (performance.Count() == 0 || revenue.Count() == 0) {
        DataMissing();
        return;
    }

    double shares = 0;
    float margin = 0;
    if (RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.At(0)) {
        shares = summary->column[12];
        if (summary->column[2] != 0)
            margin = static_cast<float>(summary->column[14] / summary->column[2]);
    }
    RefPtr<GameCenter::PerformanceData> newest = performance.At(0);
    RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.At(0);
    if (newest && basic && basic->column24 != 0)
        shares = (newest->column[92] + newest->column[33] + newest->column[93]) / basic->column24;

    double recent = 0, prior = 0;
    for (int i = 0; i < 24; ++i) {
        if (RefPtr<GameCenter::MonthlyRevenue> month = revenue.At(static_cast<std::size_t>(i)))
            (i < 12 ? recent : prior) += month->column1;
    }
    float trailing = 0;
    if (prior != 0 && shares != 0) {
        const float growth = static_cast<float>((recent - prior) / prior);
        trailing = static_cast<float>((growth + 1) * recent * margin / shares);
    }

    // This year's revenue as last year's full year grown by this year's change so far (in January and
    // February, when the year has hardly begun, last year as the year before grown by last year's).
    float yearEstimate = 0;
    if (revenue.Count() >= 16 && shares != 0) {
        RefPtr<GameCenter::MonthlyRevenue> latest = revenue.At(0);
        int year = 0, month = 0;
        if (latest && std::sscanf(latest->column0.c_str(), "%04d%02d", &year, &month) == 2) {
            float growth = latest->column4 / 100.0f;
            bool growthKnown = true;
            std::string december = GetString(kYearText, year - 1) + GetString(kMonthText, 12);
            if (month < 3) {
                --year;
                RefPtr<GameCenter::MonthlyRevenue> last = revenue.FindByKey(december);
                growthKnown = static_cast<bool>(last);
                if (last)
                    growth = last->column4 / 100.0f;
                december = GetString(kYearText, year - 1) + GetString(kMonthText, 12);
            }
            RefPtr<GameCenter::MonthlyRevenue> base = revenue.FindByKey(december);
            if (growthKnown && base)
                yearEstimate = static_cast<float>((growth + 1) * base->column2 * margin / shares);
        }
    }

    Cells(EpsList).clear();
    const int count = performance.Count();
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = performance.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        const auto& c = record->column;
        const auto& empty = record->columnEmpty;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        row.values[0] = c[10];
        row.missing[0] = empty[10];
        row.missing[1] = row.missing[3] = row.missing[4] = 1;
        RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.FindByKey(record->column0);
        if (summary && summary->column[12] != 0) {
            const auto& s = summary->column;
            const double n = s[12];
            row.values[1] = s[14] / n;
            row.missing[1] = 0;
            // The operating income carried to the parent's share as the pretax income was, capped at
            // the whole net income.
            if (c[16] != 0 && c[17] != 0) {
                const double f = c[16] < 0 ? static_cast<double>(kShrinking) : c[47] / c[16] - 1;
                const double share = std::min(1.0, c[47] / c[17]);
                row.values[3] = (f + 1) * c[15] * share / n;
                row.missing[3] = empty[15] || empty[47] || empty[16];
            }
            if (s[5] != 0 && s[6] != 0) {
                const double f = s[5] < 0 ? static_cast<double>(kShrinking) : s[14] / s[5] - 1;
                const double share = std::min(1.0, s[14] / s[6]);
                row.values[4] = (f + 1) * s[4] * share / n;
                row.missing[4] = 0;
            }
        }
        rows.push_back(row);
    }
    if (!rows.empty()) {
        rows[0].values[6] = trailing;
        rows[0].values[7] = yearEstimate;
    }
    auto& cells = Cells(EpsList);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        ReportPeriod& row = rows[j];
        row.values[2] = row.values[5] = 0;
        row.missing[2] = row.missing[5] = 1;
        if (j + 4 < rows.size()) {
            YearOnYear(rows[j + 4].values[0], row.values[0], row.values[2], row.missing[2]);
            YearOnYear(rows[j + 4].values[3], row.values[3], row.values[5], row.missing[5]);
        }
        cells.push_back("n" + row.label);
        cells.push_back(NonZeroCell(row.values[0]));
        cells.push_back(NonZeroCell(row.values[1]));
        cells.push_back(ChangeCell(row.values[2], row.missing[2]));
        cells.push_back(NonZeroCell(row.values[3]));
        cells.push_back(NonZeroCell(row.values[4]));
        cells.push_back(ChangeCell(row.values[5], row.missing[5]));
    }
}

void ReportRowBuilder::BuildFinanceRows()
{
    for (int set : { FinanceRows, FinanceQuarterRows, FinanceFourQuarterRows, FinanceYearRows })
        Rows(set).clear();
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    if (count == 0 || m_hub.dayKLineList.Count() == 0) {
        DataMissing();
        return;
    }
    const int basics = m_hub.basicDataList.Count();
    RefPtr<GameCenter::BasicData> lastBasic = m_hub.basicDataList.At(static_cast<std::size_t>(basics - 1));

    for (int i = 0; i < count - 3; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        float sA = 0, sB = 0;
        bool fA = false, fB = false;
        for (int r = i; r < i + 4; ++r) {
            if (RefPtr<GameCenter::PerformanceData> quarter = list.At(static_cast<std::size_t>(r))) {
                AddSingle(sA, quarter->column[47]);
                fA = fA || quarter->columnEmpty[47];
                AddSingle(sB, quarter->column[22]);
                fB = fB || quarter->columnEmpty[22];
            }
        }
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.FindByKey(record->column0.substr(0, 4));
        if (!basic)
            basic = lastBasic;
        const std::optional<float> price = WindowPrice(m_hub, record->column0);
        // Without basic data the par value, and so the share count, is unknown.
        const double shares = basic && basic->column24 != 0 ? record->column[33] / basic->column24 : 0;
        if (shares == 0)
            row.missing[2] = 1;
        else
            PegValue(price, static_cast<float>(sA / shares), sB, fA || fB, row.values[2], row.missing[2]);
        row.values[0] = record->column[23];
        row.missing[0] = record->columnEmpty[23];
        row.values[1] = record->column[22];
        row.missing[1] = record->columnEmpty[22];
        Rows(FinanceQuarterRows).push_back(row);
    }
    Rows(FinanceRows) = Rows(FinanceQuarterRows);

    for (int i = 0; i < count - 3; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        float s23 = 0, s22 = 0, s10 = 0;
        bool f23 = false, f22 = false, f10 = false;
        for (int r = i; r < i + 4; ++r) {
            if (RefPtr<GameCenter::PerformanceData> quarter = list.At(static_cast<std::size_t>(r))) {
                AddSingle(s23, quarter->column[23]);
                AddSingle(s22, quarter->column[22]);
                AddSingle(s10, quarter->column[10]);
                f23 = f23 || quarter->columnEmpty[23];
                f22 = f22 || quarter->columnEmpty[22];
                f10 = f10 || quarter->columnEmpty[10];
            }
        }
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        row.values[0] = s23;
        row.missing[0] = f23;
        row.values[1] = s22;
        row.missing[1] = f22;
        PegValue(WindowPrice(m_hub, record->column0), s10, s22, f22 || f10, row.values[2], row.missing[2]);
        Rows(FinanceFourQuarterRows).push_back(row);
    }
    AppendYearRows(Rows(FinanceFourQuarterRows), Rows(FinanceYearRows));
}
