// The diagnosis rules of the introduction's detail grid: a value a line and whether it rose or fell
// against the period before; and the dividend estimate from the last years' payout ratios.
#include "screens/kestrin/DiagnosisRules.h"

#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"

#include <cmath>

namespace {

using DetailPerf = RefPtr<GameCenter::PerformanceData>;

float DetailCashOf(const GameCenter::SeasonDividendData& year)
{
    return year.valueA[0] + year.valueA[1] + year.valueA[2] + year.valueA[3];
}

float DetailTotalOf(const GameCenter::SeasonDividendData& year)
{
    float total = DetailCashOf(year);
    for (float stock : year.valueB)
        total += stock;
    return total;
}

// The highest-numbered group with a date; -1 without one.
int DetailLatestDatedGroup(const GameCenter::SeasonDividendData& year)
{
    for (int g = 3; g >= 0; --g) {
        if (!year.textB[static_cast<std::size_t>(g)].empty())
            return g;
    }
    return -1;
}

// Equal values give "-", and so does a comparison with NaN, since both tests are then false.
std::string DetailMark(double newer, double older)
{
    return newer > older ? "1" : newer < older ? "2" : "-";
}

// Column 84 less column 85 of one quarter: the columns run over the year, so a later quarter takes
// off the quarter before.
double DetailSingleQuarter(LockedRecordList<GameCenter::PerformanceData>& quarters, std::size_t i)
{
    DetailPerf r = quarters.At(i);
    if (!r)
        return 0;
    double q = r->column[84] - r->column[85];
    // The key is the year and two digits of quarter, and quarter "01" stands as it is. A second
    // quarter of 80 - 50 = 30 after a first of 40 - 28 = 12 gives 18. The length test keeps
    // substr(4) from throwing on a short key.
    if (r->column0.size() < 5 || r->column0.substr(4) != "01") {
        if (DetailPerf older = quarters.At(i + 1))
            q -= older->column[84] - older->column[85];
    }
    return q;
}

} // namespace

// Averages the payout ratio of the first years in the list that have a fourth quarter, three at
// most, and applies it to e. Ratios 0.6, 0.8 and 1.4, the last capped at 1, add to 2.4; with e at
// 5 the estimate is 2.4 * 5 / 3 = 4.
float DiagnosisRules::EstimateDividendFromPayout(float e)
{
    float sum = 0;
    int n = 0, found = 0;
    for (int i = 0; i < m_hub.seasonDividendList.Count() && found < 3; ++i) {
        RefPtr<GameCenter::SeasonDividendData> year = m_hub.seasonDividendList.At(static_cast<std::size_t>(i));
        DetailPerf fourth = FourthQuarterOf(year);
        if (!fourth)
            continue;
        const float t = DetailTotalOf(*year);
        // A year without a dividend is left out of the average but still counts in found, so it
        // uses up one of the three years.
        if (t > 0) {
            const float eps = static_cast<float>(fourth->column[9]);
            // Without positive earnings no sensible ratio can be formed; a year that paid all the
            // same counts as a full payout.
            const float ratio = eps > 0 ? t / eps : 1.0f;
            sum += ratio < 1 ? ratio : 1.0f;
            ++n;
        }
        ++found;
    }
    return n > 0 ? sum * e / static_cast<float>(n) : 0.0f;
}

void DiagnosisRules::EvaluateDetail(DiagnosisItem& item)
{
    // Taken by reference because rule 6 adds a line to the entry itself. Results are appended as
    // well, so an item must come in with empty lists and be evaluated once. A number without a
    // rule still adds an element, which keeps the lists in step with ruleCodes.
    for (std::string& code : item.ruleCodes) {
        Detail detail;
        DetailRule(DiagnosisRuleNumber(code), detail, code);
        item.resultTexts.push_back(std::move(detail.value));
        item.markTexts.push_back(std::move(detail.mark));
    }
}

// Fills value and mark for one rule. true means that the number has a case here, not that there
// was data: with records missing, detail keeps the values it came with.
bool DiagnosisRules::DetailRule(int rule, Detail& detail, std::string& entry)
{
    auto& quarters = m_hub.performanceList;
    auto& dividends = m_hub.seasonDividendList;
    const float e = static_cast<float>(fourQuarterEps);
    DetailPerf r0 = quarters.At(0);
    DetailPerf r1 = quarters.At(1);
    switch (rule) {
    case 5:
        if (e != 0)
            detail.value = GetString(8163, static_cast<double>(lastClose / e));
        return true;
    case 6: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        if (!year)
            return true;
        const int g = DetailLatestDatedGroup(*year);
        float v = 0;
        // g is tested first, as -1 must not become an index. A date equal to today is no longer
        // ahead and takes the estimate.
        if (g < 0 || IsLaterThanToday(year->textB[static_cast<std::size_t>(g)])) {
            // Declared: this year's cash as announced.
            entry += "\n" + GetString(8117);
            v = DetailCashOf(*year);
        } else {
            float sum = 0;
            int n = 0, found = 0;
            for (int i = 0; i < dividends.Count() && found < 3; ++i) {
                RefPtr<GameCenter::SeasonDividendData> r = dividends.At(static_cast<std::size_t>(i));
                DetailPerf fourth = FourthQuarterOf(r);
                if (!fourth)
                    continue;
                const float t = DetailTotalOf(*r);
                // The ratios are summed uncapped, unlike in EstimateDividendFromPayout: 4/5 and
                // 6/5 add to 2.0, which with earnings of 5 and two years gives 2.0 * 5 / 2 = 5.
                if (fourth->column[9] != 0)
                    sum += static_cast<float>(t / fourth->column[9]);
                if (t > 0)
                    ++n;
                ++found;
            }
            v = n > 0 ? static_cast<float>(sum * fourQuarterEps / n) : 0.0f;
            entry += "\n" + GetString(8116);
        }
        if (v > 0)
            detail.value = GetString(8161, static_cast<double>(v));
        return true;
    }
    case 7: {
        detail.value = GetString(8161, static_cast<double>(e));
        // The older figure is cut to float like e; a double beside a float could differ where both
        // stand for the same earnings.
        RefPtr<GameCenter::PerformanceSumData> older = m_hub.performanceSummaryList.At(1);
        // Without the four quarters before, nothing rose or fell.
        if (older && older->column[12] != 0)
            detail.mark = DetailMark(e, static_cast<float>(older->column[14] / older->column[12]));
        return true;
    }
    case 8: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        // As long as the newest year has no date in its last group, the year before is used. A
        // missing year gives g = -1 below and ends the rule without a value.
        if (year && year->textB[3].empty())
            year = dividends.At(1);
        const int g = year ? DetailLatestDatedGroup(*year) : -1;
        if (g < 0)
            return true;
        float v = 0;
        if (IsLaterThanToday(year->textB[static_cast<std::size_t>(g)])) {
            if (!FourthQuarterOf(year))
                year = dividends.At(1);
            v = year ? DetailCashOf(*year) : 0.0f;
        } else {
            v = EstimateDividendFromPayout(e);
        }
        if (v > 0 && lastClose != 0)
            detail.value = GetString(8162, static_cast<double>(v / lastClose * 100));
        return true;
    }
    case 9: {
        RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0);
        if (year && !FourthQuarterOf(year))
            year = dividends.At(1);
        DetailPerf fourth = FourthQuarterOf(year);
        // FourthQuarterOf gives null for a null year, so a record in fourth proves year valid
        // before it is read. A dividend of 3 on earnings of 4 gives 75.
        const float r = fourth && fourth->column[9] != 0 ? DetailTotalOf(*year) / static_cast<float>(fourth->column[9]) * 100 : 0.0f;
        if (r > 0)
            detail.value = GetString(8162, static_cast<double>(r));
        return true;
    }
    case 15:
        if (r0 && r0->column[8] > 0) {
            detail.value = GetString(58, r0->column[8] / 100000);
            if (r1)
                detail.mark = DetailMark(r0->column[8], r1->column[8]);
        }
        return true;
    case 27:
    case 28:
    case 30:
    case 68: {
        // Rule and column numbers overlap without matching: rule 27 reads column 25, and column 27
        // belongs to rule 68.
        const int column = rule == 27 ? 25 : rule == 28 ? 26 : rule == 30 ? 46 : 27;
        float x0 = 0, x1 = 0;
        if (TwoQuarters(column, x0, x1)) {
            detail.value = GetString(rule == 30 ? 8164 : 8162, static_cast<double>(x0));
            detail.mark = DetailMark(x0, x1);
        }
        return true;
    }
    case 31:
        if (lastClose != 0)
            detail.value = GetString(8162, static_cast<double>(averageCashDividend / lastClose * 100));
        return true;
    case 34:
    case 35: {
        const std::size_t column = rule == 34 ? 23 : 22;
        // The sum of the last four quarters against the four before it: five quarters, or no figure.
        if (quarters.Count() < 5)
            return true;
        float s = 0, p = 0;
        // Quarters 0 to 3 go into s and 1 to 4 into p: values 1, 2, 3, 4, 5 from the newest on
        // give 10 and 14, a fall. The three shared quarters cancel out, so the mark in effect
        // compares quarter 0 with quarter 4.
        for (std::size_t i = 0; i < 5; ++i) {
            DetailPerf r = quarters.At(i);
            const double value = r ? r->column[column] : 0.0;
            if (i < 4)
                s = static_cast<float>(s + value);
            if (i > 0)
                p = static_cast<float>(p + value);
        }
        detail.value = GetString(8162, static_cast<double>(s));
        detail.mark = DetailMark(s, p);
        return true;
    }
    case 56:
        if (RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0)) {
            const std::string text = FillDaysText(*year);
            if (!text.empty())
                detail.value = text;
        }
        return true;
    case 62:
        if (r0 && r0->column[12] > 0)
            detail.value = GetString(8163, static_cast<double>(lastClose / static_cast<float>(r0->column[12])));
        return true;
    case 66: {
        RefPtr<GameCenter::CapitalExpenditure> y0 = m_hub.capitalExpenditureList.At(0);
        RefPtr<GameCenter::CapitalExpenditure> y1 = m_hub.capitalExpenditureList.At(1);
        if (y0 && y1) {
            detail.value = GetString(58, std::fabs(y0->column1) / 100000.0);
            detail.mark = DetailMark(y0->column1, y1->column1);
        }
        return true;
    }
    case 69:
        detail.value = GetString(8161, static_cast<double>(m_industryFlag ? averageTotalDividend : averageCashDividend));
        return true;
    case 70:
        if (RefPtr<GameCenter::SeasonDividendData> year = dividends.At(0)) {
            const int g = DetailLatestDatedGroup(*year);
            // For g of -1 the cast gives a huge index; the g >= 0 test at the head of the
            // condition keeps k unused then.
            const auto k = static_cast<std::size_t>(g);
            if (g >= 0 && (year->valueA[k] > 0 || year->valueB[k] > 0))
                detail.value = year->textB[k];
        }
        return true;
    case 77:
        if (r0 && r1) {
            const double d0 = r0->column[16] - r0->column[14];
            detail.value = GetString(58, d0 / 100000);
            detail.mark = DetailMark(d0, r1->column[16] - r1->column[14]);
        }
        return true;
    case 78:
        if (r0 && r1) {
            // DetailSingleQuarter may read one quarter further back, so the mark can draw on the
            // third record of the list.
            const double q0 = DetailSingleQuarter(quarters, 0);
            detail.value = GetString(58, q0 / 100000);
            detail.mark = DetailMark(q0, DetailSingleQuarter(quarters, 1));
        }
        return true;
    case 79: {
        float sum = 0, best = 0;
        std::string name;
        for (int i = 0; i < m_hub.shareHolderList.Count(); ++i) {
            RefPtr<GameCenter::ShareHolder> holder = m_hub.shareHolderList.At(static_cast<std::size_t>(i));
            if (!holder)
                continue;
            float p = 0;
            ExtractFloat(holder->column6B, p);
            // sum decides the text and best the name. A sum above zero needs at least one positive
            // share, so name is then set; of equal shares the first in the list stays. An empty
            // list ends at 0 and shows text 8107.
            sum += p;
            if (p > 0 && p > best) {
                best = p;
                name = holder->column1;
            }
        }
        detail.value = sum > 0 ? name : GetString(sum < 0 ? 8146 : 8107);
        return true;
    }
    default:
        return false;
    }
}
