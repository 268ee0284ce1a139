// The diagnosis rules of the monthly revenue, the prices and the dividends, and what every rule
// shares: the values read once, the dividend averages, the dated groups, the close averages.
#include "screens/kestrin/DiagnosisRules.h"

#include "data/FundamentalsRecords.h"
#include "data/GeneRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/PeriodRows.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

int DiagnosisDate(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

float SummaryCashOf(const GameCenter::SeasonDividendData& year)
{
    float sum = 0;
    for (float cash : year.valueA)
        sum += cash;
    return sum;
}

float SummaryStockOf(const GameCenter::SeasonDividendData& year)
{
    float sum = 0;
    for (float stock : year.valueB)
        sum += stock;
    return sum;
}

// Grades of a value: at or above `high` level "3" with the first text, above `low` "2" with the
// second, else "1" with the third.
void GradeSummary(float value, float high, float low, bool lowInclusive, int highText, int midText, int lowText, std::string& result,
    std::string& level)
{
    // With lowInclusive a value equal to low still earns level "2": rule 4 grades 5 years as "2",
    // while rule 1 grades growth of exactly 0 as "1".
    if (value >= high) {
        result = GetString(highText);
        level = "3";
    } else if (lowInclusive ? value >= low : value > low) {
        result = GetString(midText);
        level = "2";
    } else {
        result = GetString(lowText);
        level = "1";
    }
}

} // namespace

DiagnosisRules::DiagnosisRules(GameCenter& hub, std::string symbol, int today, bool industryFlag)
    : m_hub(hub)
    , m_symbol(std::move(symbol))
    , m_today(today)
    , m_industryFlag(industryFlag)
{
    // Daily bars run from the oldest to the newest, so the last one holds the latest close.
    // std::max keeps the index at 0 for an empty list; without a record lastClose keeps its
    // initial value.
    const int days = m_hub.dayKLineList.Count();
    if (RefPtr<GameCenter::CandleChartData> last = m_hub.dayKLineList.At(static_cast<std::size_t>(std::max(days - 1, 0))))
        lastClose = last->close;
    if (RefPtr<GameCenter::PerformanceSumData> sum = m_hub.performanceSummaryList.At(0))
        fourQuarterEps = sum->column[12] != 0 ? sum->column[14] / sum->column[12] : 0.0;
    m_gene = m_hub.geneStockList.FindByKey(m_symbol);
    ComputeAverageDividends();
}

bool DiagnosisRules::IsLaterThanToday(const std::string& date) const
{
    return DiagnosisDate(date) > m_today;
}

RefPtr<GameCenter::BasicData> DiagnosisRules::BasicOfYear(const std::string& key)
{
    // The list starts with the newest record, so a year it lacks falls back on the record at the
    // other end. With an empty list the result is null.
    RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.FindByKey(key.substr(0, 4));
    if (!basic && m_hub.basicDataList.Count() > 0)
        basic = m_hub.basicDataList.At(static_cast<std::size_t>(m_hub.basicDataList.Count() - 1));
    return basic;
}

RefPtr<GameCenter::PerformanceData> DiagnosisRules::FourthQuarterOf(const RefPtr<GameCenter::SeasonDividendData>& year)
{
    return year ? m_hub.performanceList.FindByKey(year->column0 + "04") : RefPtr<GameCenter::PerformanceData>();
}

// Adds to the two members and then divides them, so it must run once, from the constructor. It
// looks at five years at most: a missing record ends the run, and a year with valueAEmpty[3] set
// is passed over without counting.
void DiagnosisRules::ComputeAverageDividends()
{
    RefPtr<GameCenter::BasicData> newest = m_hub.basicDataList.At(0);
    int count = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        RefPtr<GameCenter::SeasonDividendData> year = m_hub.seasonDividendList.At(i);
        if (!year)
            break;
        if (year->valueAEmpty[3])
            continue;
        RefPtr<GameCenter::BasicData> basic = BasicOfYear(year->column0);
        // Amounts of a year of another par value are scaled to today's.
        const float scale = newest && basic && basic->column24 != 0 ? newest->column24 / basic->column24 : 1.0f;
        // With the newest column 24 at 5 and that year's at 10 the scale is 0.5, and a dividend of
        // 4 counts as 2. The four groups add up to one year, so the division below is by years and
        // not by payments.
        for (std::size_t g = 0; g < 4; ++g) {
            averageCashDividend += year->valueA[g] * scale;
            averageTotalDividend += (year->valueA[g] + year->valueB[g]) * scale;
        }
        ++count;
    }
    if (count > 0) {
        averageCashDividend /= static_cast<float>(count);
        averageTotalDividend /= static_cast<float>(count);
    }
}

namespace {

// Averages the n closes that end at bar i. Fewer than n bars up to i give 0: i = 3 with n = 5 has
// four. An index of -1, from an empty list, ends here too, as i + 1 is 0.
float DiagnosisCloseAverage(LockedRecordList<GameCenter::CandleChartData>& list, int i, int n)
{
    if (n < 1 || i >= list.Count() || i + 1 < n)
        return 0;
    float sum = 0;
    for (int k = i - n + 1; k <= i; ++k) {
        if (RefPtr<GameCenter::CandleChartData> bar = list.At(static_cast<std::size_t>(k)))
            sum += bar->close;
    }
    return sum / static_cast<float>(n);
}

} // namespace

float DiagnosisRules::DayCloseAverage(int i, int n)
{
    return DiagnosisCloseAverage(m_hub.dayKLineList, i, n);
}

float DiagnosisRules::WeekCloseAverage(int i, int n)
{
    return DiagnosisCloseAverage(m_hub.weekKLineList, i, n);
}

// Gives every entry one element in each of the four lists, whether a rule answered or not.
// SummaryRule goes first and StatementRule takes the numbers it returns false for. The lists are
// appended to, so the item must come in with them empty.
void DiagnosisRules::EvaluateSummary(DiagnosisItem& item)
{
    for (const std::string& code : item.ruleCodes) {
        Line line;
        const int rule = DiagnosisRuleNumber(code);
        if (!SummaryRule(rule, line))
            StatementRule(rule, line);
        item.numberTexts.push_back(std::move(line.number));
        item.resultTexts.push_back(std::move(line.result));
        item.levelTexts.push_back(std::move(line.level));
        item.markTexts.emplace_back("-");
    }
}

// Checks the dated groups from the last to the first, and the first obstacle met decides the text:
// no amount, a date still ahead, no day count, more than 240 days. A count is shown if all of them
// pass; no dated group gives an empty string, which callers treat as no figure.
std::string DiagnosisRules::FillDaysText(const GameCenter::SeasonDividendData& year)
{
    int count = 0;
    for (int g = 3; g >= 0; --g) {
        const auto k = static_cast<std::size_t>(g);
        if (year.textB[k].empty())
            continue;
        if (year.valueA[k] <= 0 && year.valueB[k] <= 0)
            return GetString(8179);
        if (IsLaterThanToday(year.textB[k]))
            return GetString(8180);
        if (year.intValueNull[k])
            return GetString(8182);
        if (year.intValue[k] > 240)
            return GetString(8181);
        count = year.intValue[k];
    }
    return count >= 1 && count <= 240 ? GetString(8126, count) : std::string();
}

// Returns false for a number without a case here, which sends EvaluateSummary on to StatementRule.
// Missing data still returns true, since the rule is known; fields that a rule does not set keep
// the defaults of Line.
bool DiagnosisRules::SummaryRule(int rule, Line& line)
{
    auto& revenue = m_hub.monthlyRevenueList;
    auto& dividends = m_hub.seasonDividendList;
    switch (rule) {
    case 1: {
        RefPtr<GameCenter::MonthlyRevenue> month = revenue.At(0);
        const float g = month ? month->column5 : 0.0f;
        // Cleared first because the value is appended to whatever number already holds, and Line
        // may start with a placeholder.
        line.number.clear();
        AppendFloatWithSpace(line.number, g);
        line.number += "%";
        GradeSummary(g, 30, 0, false, 8101, 8104, 8105, line.result, line.level);
        return true;
    }
    case 2: {
        RefPtr<GameCenter::MonthlyRevenue> newest = revenue.At(0);
        int n = 0;
        // Counts back while months stay below the newest: after 120, the values 110, 100 and 130
        // give 2 and level "2". An equal month ends the run.
        for (int i = 1; newest && i < revenue.Count(); ++i) {
            RefPtr<GameCenter::MonthlyRevenue> month = revenue.At(static_cast<std::size_t>(i));
            if (!month || !(month->column1 < newest->column1))
                break;
            ++n;
        }
        line.result = n == 0 ? " -" : GetString(8122, n);
        line.level = n == 0 ? "1" : n < 3 ? "2" : "3";
        return true;
    }
    case 3: {
        int n = 0;
        // Starts at Count() - 2 to leave out the newest bar. With lastClose at 50, highs of 48, 49
        // and 50 going back give 2, since an equal high ends the run.
        for (int i = m_hub.monthKLineList.Count() - 2; i >= 0; --i) {
            RefPtr<GameCenter::CandleChartData> bar = m_hub.monthKLineList.At(static_cast<std::size_t>(i));
            if (!bar || !(bar->high < lastClose))
                break;
            ++n;
        }
        line.result = n == 0 ? " -" : GetString(8122, n);
        return true;
    }
    case 12: {
        int i = m_hub.weekKLineList.Count() - 1;
        if (RefPtr<GameCenter::CandleChartData> bar = m_hub.weekKLineList.At(static_cast<std::size_t>(std::max(i, 0)))) {
            const int date = DiagnosisDate(bar->date);
            // A week still running is not used.
            if (IsSameTradingWeek(m_today / 10000, m_today / 100 % 100, m_today % 100, date / 10000, date / 100 % 100, date % 100))
                --i;
        }
        // Stepping back from a list of one bar leaves i at -1, which must not be cast to an index.
        RefPtr<GameCenter::CandleChartData> bar = i >= 0 ? m_hub.weekKLineList.At(static_cast<std::size_t>(i)) : nullptr;
        if (!bar) {
            line.result = " -";
            return true;
        }
        const bool above = bar->close > WeekCloseAverage(i, 20);
        line.result = GetString(above ? 8131 : 8132);
        line.level = above ? "2" : "1";
        return true;
    }
    case 13:
    case 14: {
        auto& months = m_hub.monthKLineList;
        int n = 0;
        bool matched = false;
        // Searches back for the latest month in which value9 and value10 crossed: value9 rising
        // over value10 below 25 for rule 13, falling under it above 75 for rule 14. i stops at 1
        // because the month before is needed.
        for (int i = months.Count() - 1; i >= 1 && !matched; --i) {
            RefPtr<GameCenter::CandleChartData> bar = months.At(static_cast<std::size_t>(i));
            RefPtr<GameCenter::CandleChartData> before = months.At(static_cast<std::size_t>(i - 1));
            if (!bar || !before)
                break;
            // Dividing by 100 drops the day. The running month is passed over before n is raised,
            // so n = 1 is the newest finished month; a crossing more than nine months back shows
            // text 8107.
            if (DiagnosisDate(bar->date) / 100 == m_today / 100)
                continue;
            ++n;
            const float a = bar->value9, b = bar->value10;
            matched = rule == 13 ? b < 25 && before->value10 > before->value9 && a > b
                                 : b > 75 && before->value9 > before->value10 && b > a;
        }
        line.result = matched && n >= 1 && n <= 9 ? GetString(8123, n) : GetString(8107);
        return true;
    }
    case 18:
    case 19: {
        static constexpr int kShort[] = { 5, 10, 20 };
        static constexpr int kLong[] = { 20, 60, 120, 240 };
        const int i = m_hub.dayKLineList.Count() - 1;
        float lo = 0, hi = 0;
        bool first = true;
        const auto take = [&](int n) {
            const float average = DayCloseAverage(i, n);
            lo = first ? average : std::min(lo, average);
            hi = first ? average : std::max(hi, average);
            first = false;
        };
        if (rule == 18)
            std::for_each(std::begin(kShort), std::end(kShort), take);
        else
            std::for_each(std::begin(kLong), std::end(kLong), take);
        // The spread between the highest and lowest average in percent of the lowest: 100, 102 and
        // 103.5 give 3.5. An average is 0 when there are too few bars; NAN then fails every
        // comparison below and leaves " -".
        const float s = lo > 0 ? (hi - lo) / lo * 100 : NAN;
        line.number = " -";
        for (int k = 0; k <= 10; ++k) {
            // Rounds up to whole percent: 3.5 satisfies 3 < s <= 4 and shows 4. A spread above 10
            // matches no k and stays " -".
            if (static_cast<float>(k - 1) < s && s <= static_cast<float>(k)) {
                line.number.clear();
                AppendSignedIntWithSpace(line.number, k);
                line.number += "%";
                break;
            }
        }
        return true;
    }
    case 20: {
        const int count = m_hub.dayKLineList.Count();
        // Takes the 900th bar from the end, or the first when there are fewer: 1000 bars give
        // index 100. An empty list gives index 0.
        RefPtr<GameCenter::CandleChartData> bar = m_hub.dayKLineList.At(static_cast<std::size_t>(count - std::min(count, 900)));
        line.number = bar && bar->close != 0 ? GetString(8162, static_cast<double>((lastClose - bar->close) / bar->close * 100)) : " -";
        return true;
    }
    case 4: {
        int n = 0;
        for (int i = 0; i < dividends.Count(); ++i) {
            RefPtr<GameCenter::SeasonDividendData> year = dividends.At(static_cast<std::size_t>(i));
            if (!year || !(SummaryCashOf(*year) + SummaryStockOf(*year) > 0))
                break;
            ++n;
        }
        line.number = GetString(8121, n);
        GradeSummary(static_cast<float>(n), 15, 5, true, 8101, 8104, 8105, line.result, line.level);
        return true;
    }
    case 6:
    case 64: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        // These two rules go by the date of the last group, rules 8 and 9 by the fourth-quarter
        // record, so the pairs can speak of different years.
        if (year && year->textB[3].empty())
            year = dividends.At(1);
        const float v = year ? (rule == 6 ? SummaryCashOf(*year) : SummaryStockOf(*year)) : 0.0f;
        line.result = v > 0 ? GetString(8161, static_cast<double>(v)) : " -";
        return true;
    }
    case 8:
    case 9: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        if (year && !FourthQuarterOf(year))
            year = dividends.At(1);
        if (rule == 8) {
            const float cash = year ? SummaryCashOf(*year) : 0.0f;
            const float y = lastClose != 0 ? cash / lastClose * 100 : 0.0f;
            line.number = GetString(8162, static_cast<double>(y));
            GradeSummary(y, 7, 3, true, 8102, 8104, 8106, line.result, line.level);
            return true;
        }
        RefPtr<GameCenter::PerformanceData> fourth = FourthQuarterOf(year);
        const float total = year ? SummaryCashOf(*year) + SummaryStockOf(*year) : 0.0f;
        const float r = fourth && fourth->column[9] != 0 ? total / static_cast<float>(fourth->column[9]) * 100 : 0.0f;
        line.number = GetString(8162, static_cast<double>(r));
        // A negative ratio comes from a loss in column 9 of the fourth quarter; graded, it would
        // pass for a low payout.
        if (r < 0)
            line.result = GetString(8115);
        else
            GradeSummary(r, 75, 40, true, 8102, 8104, 8106, line.result, line.level);
        return true;
    }
    case 31: {
        const float y = lastClose != 0 ? averageCashDividend / lastClose * 100 : 0.0f;
        line.number = GetString(8162, static_cast<double>(y));
        GradeSummary(y, 7, 3, true, 8102, 8104, 8106, line.result, line.level);
        return true;
    }
    case 32:
    case 33:
    case 63:
    case 71:
    case 72:
    case 73: {
        const bool cash = rule == 32 || rule == 33 || rule == 63;
        const float rate = rule == 32 ? 0.07f : rule == 33 ? 0.03f : rule == 71 ? 0.06f : rule == 72 ? 0.04f : 0.05f;
        const float a = cash ? averageCashDividend : averageTotalDividend;
        const float y = lastClose != 0 ? a / lastClose * 100 : NAN;
        // Finds the price at which the average dividend would yield the rate: 3.5 at 0.07 gives
        // 50. Below a yield of 3 percent text 8178 stands instead. The NAN of a missing close
        // fails both tests and ends at " -".
        if (y >= 3 && a / rate > 0)
            line.number = GetString(8161, static_cast<double>(a / rate));
        else if (y < 3)
            line.number = GetString(8178);
        else
            line.number = " -";
        return true;
    }
    case 56: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        const std::string text = year ? FillDaysText(*year) : std::string();
        line.number = text.empty() ? " -" : text;
        return true;
    }
    case 65: {
        int sum = 0, k = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            RefPtr<GameCenter::SeasonDividendData> year = dividends.At(i);
            if (!year)
                break;
            for (int g = 3; g >= 0; --g) {
                const auto j = static_cast<std::size_t>(g);
                // Groups enter the average if they have a date already reached, a dividend and a
                // known count of at most 240 days: 10, 30 and 300 days give 20. A sum of at least
                // 1 means that k is at least 1, so the division below has a divisor.
                if (year->textB[j].empty() || !(year->valueA[j] > 0 || year->valueB[j] > 0) || IsLaterThanToday(year->textB[j])
                    || year->intValueNull[j] || year->intValue[j] > 240)
                    continue;
                sum += year->intValue[j];
                ++k;
            }
        }
        line.number = sum < 1 ? " -" : GetString(8127, static_cast<double>(sum) / k);
        return true;
    }
    default:
        return false;
    }
}
