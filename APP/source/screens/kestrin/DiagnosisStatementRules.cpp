// The diagnosis rules of the earnings, the quarterly statements, the capital expenditure and the
// ranks. A divisor of 0 that a rule does not name shows a dash for missing data.
#include "screens/kestrin/DiagnosisRules.h"

#include "data/FundamentalsRecords.h"
#include "data/GeneRecords.h"
#include "shell/StringPreset.h"

#include <cmath>
#include <cstdlib>

namespace {

using StatementPerf = RefPtr<GameCenter::PerformanceData>;

// Shared by the rules that print a percentage; the callers scale by 100 first, so 25 is passed for
// a quarter.
std::string StatementPercent(double value)
{
    return GetString(8162, value);
}

// The per-share value of the statements: equity less the listed assets and liabilities.
double StatementQuickValue(const GameCenter::PerformanceData& r)
{
    // Binds to the record without copying it, so the caller must hold the record for the whole
    // call. Rules 25 and 26 both pass the newest quarter, and both check that it is there first.
    const auto& c = r.column;
    return c[45] - c[38] - c[54] - c[39] - c[40] - c[43] - c[44] - c[91];
}

// Expenditure growth and size to capital share their grades.
void GradeStatementExpenditure(float r, std::string& result, std::string& level)
{
    // The tests run from the top down, so each band ends where the one above starts: 80 gets level
    // 3, 79.9 and 40 get level 2, 0 gets level 1. The two middle bands differ in text alone.
    if (r >= 80) {
        result = GetString(8101);
        level = "3";
    } else if (r >= 40) {
        result = GetString(8103);
        level = "2";
    } else if (r > 0) {
        result = GetString(8104);
        level = "2";
    } else {
        result = GetString(8107);
        level = "1";
    }
}

// The text for a fall comes from the caller, because rule 17 and rule 23 word it differently. No
// change has its own text but shares level 1 with a fall. Rule 17 also arrives here with g at 0
// when it has no growth to compute.
void GradeStatementGrowth(float g, int fallText, std::string& result, std::string& level)
{
    if (g >= 30) {
        result = GetString(8101);
        level = "3";
    } else if (g > 0) {
        result = GetString(8104);
        level = "2";
    } else if (g < 0) {
        result = GetString(fallText);
        level = "1";
    } else {
        result = GetString(8107);
        level = "1";
    }
}

} // namespace

// Record 0 is the newest quarter and record 1 the one before. The outputs are written only when
// both records exist, so a caller must test the result before using them. Both values are narrowed
// to float, so a difference too small for single precision counts as equal.
bool DiagnosisRules::TwoQuarters(int column, float& newest, float& previous)
{
    StatementPerf r0 = m_hub.performanceList.At(0);
    StatementPerf r1 = m_hub.performanceList.At(1);
    if (!r0 || !r1)
        return false;
    newest = static_cast<float>(r0->column[static_cast<std::size_t>(column)]);
    previous = static_cast<float>(r1->column[static_cast<std::size_t>(column)]);
    return true;
}

// True means the rule number is known here, even if the line ends up showing dashes for want of
// data; false leaves the line untouched. A Line starts with a dash in all its fields, so whatever
// a case does not set keeps that dash, as the number does in rule 7.
bool DiagnosisRules::StatementRule(int rule, Line& line)
{
    auto& quarters = m_hub.performanceList;
    StatementPerf r0 = quarters.At(0);
    // A missing newest quarter reads as 0 in any column. The zero and sign tests below therefore
    // cover both an absent record and an empty value.
    const auto c0 = [&](int k) { return r0 ? r0->column[static_cast<std::size_t>(k)] : 0.0; };
    const float e = static_cast<float>(fourQuarterEps);
    // Gives 0 with fewer than four quarters, so callers that must tell this from a real sum of 0
    // test the count themselves. The sum is rounded to float after each addition, and a null
    // record within the four adds nothing.
    const auto sumOverFour = [&](int column) {
        float s = 0;
        if (quarters.Count() >= 4) {
            for (std::size_t i = 0; i < 4; ++i) {
                if (StatementPerf r = quarters.At(i))
                    s = static_cast<float>(s + r->column[static_cast<std::size_t>(column)]);
            }
        }
        return s;
    };
    // The magnitude is used, so an amount stored as -400 counts as 400. A missing year also gives
    // 0, which is why the rules look the year up themselves before they show or divide anything.
    const auto expenditure = [&](std::size_t i) {
        RefPtr<GameCenter::CapitalExpenditure> year = m_hub.capitalExpenditureList.At(i);
        return year ? std::fabs(year->column1) : 0.0f;
    };
    switch (rule) {
    case 5: {
        // The close is divided by e below, so earnings of 0 must leave first.
        if (e == 0) {
            line.result = " -";
            return true;
        }
        const float p = lastClose / e;
        line.number = GetString(8163, static_cast<double>(p));
        // A close of 100 on earnings of 5 gives 20, which lands in the 15 to 25 band. A loss makes
        // p negative and takes the last text.
        line.result = GetString(p >= 25 ? 8102 : p >= 15 ? 8104 : p >= 0 ? 8106 : 8115);
        return true;
    }
    case 7:
        line.result = GetString(8161, static_cast<double>(e));
        return true;
    case 57: {
        RefPtr<GameCenter::PerformanceSumData> older = m_hub.performanceSummaryList.At(1);
        // The base is column 14 over column 12 of summary record 1. It stays 0 when the record is
        // missing or its divisor is 0, and the next test turns that into dashes before q is
        // divided by.
        const float q = older && older->column[12] != 0 ? static_cast<float>(older->column[14] / older->column[12]) : 0.0f;
        if (m_hub.performanceSummaryList.Count() < 2 || q == 0) {
            line.number = line.result = " -";
            return true;
        }
        // Earnings of 6 against a base of 4 give 50, just enough for level 3.
        const float g = (e - q) / q * 100;
        line.number = StatementPercent(g);
        if (g >= 50) {
            line.result = GetString(8102);
            line.level = "3";
        } else if (g > 0) {
            line.result = GetString(8104);
            line.level = "2";
        } else {
            line.result = GetString(8106);
            line.level = "1";
        }
        return true;
    }
    case 58: {
        line.number = " -";
        if (quarters.Count() < 4)
            return true;
        // The earnings are summed afresh from column 10 here instead of using fourQuarterEps.
        const float e4 = sumOverFour(10);
        const float g4 = sumOverFour(22);
        if (e4 > 0) {
            const float p = lastClose / e4;
            // With a close of 100, e4 of 5 and g4 of 10, p is 20 and h is 2. Anything not above 0
            // leaves the dash set at the start of the case.
            const float h = p > 0 && g4 != 0 ? p / g4 : 0.0f;
            if (h > 0)
                line.number = GetString(8163, static_cast<double>(h));
        }
        return true;
    }
    case 10:
    case 11: {
        // Unlike sumOverFour, this has no test of the count: a quarter that is absent adds nothing
        // and the rest still make a total.
        float t = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (StatementPerf r = quarters.At(i))
                t = static_cast<float>(t + r->column[16]);
        }
        double d = 0;
        if (rule == 10) {
            RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.At(0);
            const double par = basic ? basic->column24 : 0.0;
            // For rule 10, a close of 50 with 1000 in column 33 and a par of 10 gives 5000 before
            // columns 37 and 35 are applied. Without basic data, or with a par of 0, d stays 0 and
            // the line shows a dash.
            d = par != 0 ? lastClose * c0(33) / par + c0(37) - c0(35) : 0.0;
        } else {
            d = static_cast<float>(c0(4) - c0(35) - c0(40) + c0(36));
        }
        line.number = d != 0 ? StatementPercent(static_cast<float>(t / d) * 100.0) : " -";
        return true;
    }
    case 15:
        line.number = c0(8) > 0 ? GetString(58, c0(8) / 100000) : " -";
        return true;
    case 16: {
        const double c = c0(33);
        if (c == 0) {
            line.number = line.result = " -";
            return true;
        }
        // 30 over 60 gives 50 and level 3. A ratio of 0 or less shows a dash as its number but is
        // still graded, with level 1.
        const float r = static_cast<float>(c0(8) / c * 100);
        line.number = r <= 0 ? " -" : StatementPercent(r);
        if (r >= 50) {
            line.result = GetString(8101);
            line.level = "3";
        } else if (r > 0) {
            line.result = GetString(8104);
            line.level = "2";
        } else {
            line.result = GetString(8107);
            line.level = "1";
        }
        return true;
    }
    case 17: {
        // Record 4 lies four places behind the newest, which is the same quarter a year earlier as
        // long as the list has no gaps.
        StatementPerf r4 = quarters.At(4);
        const float a = static_cast<float>(c0(8));
        const float b = r4 ? static_cast<float>(r4->column[8]) : 0.0f;
        float g = 0;
        // Growth is computed only between two positive values; otherwise g stays 0 and is graded
        // as no change. From 100 to 130 it is 30, which reaches level 3.
        if (a <= 0 || b <= 0) {
            line.number = " -";
        } else {
            g = (a - b) / b * 100;
            line.number = StatementPercent(g);
        }
        GradeStatementGrowth(g, 8105, line.result, line.level);
        return true;
    }
    case 24: {
        // The grade uses the scaled value, so 5000000 in column 33 becomes 50 and takes the second
        // text. No level is set.
        const float c = static_cast<float>(c0(33) / 100000);
        line.number = GetString(58, static_cast<double>(c));
        line.result = GetString(c >= 100 ? 8151 : c >= 50 ? 8152 : c >= 25 ? 8153 : 8154);
        return true;
    }
    case 25: {
        const double shares = c0(33) + c0(92) + c0(93);
        RefPtr<GameCenter::BasicData> basic = r0 ? BasicOfYear(r0->column0) : nullptr;
        // column 33 can be non-zero only if the newest quarter exists, so this test has to stay
        // ahead of the dereference of r0.
        line.number = c0(33) != 0 && shares != 0 && basic ? GetString(8161, StatementQuickValue(*r0) / shares * basic->column24) : " -";
        return true;
    }
    case 26: {
        RefPtr<GameCenter::BasicData> basic = r0 ? BasicOfYear(r0->column0) : nullptr;
        const double a = r0 ? StatementQuickValue(*r0) : 0.0;
        // Divides by column 33 alone, where rule 25 adds columns 92 and 93.
        const double perShare = basic && c0(33) != 0 ? a / c0(33) * basic->column24 : 0.0;
        if (a > 0 && perShare != 0) {
            // A quick value of 2000 over 1000, times a column 24 of 10, gives 20 a share; a close
            // of 18 is then 90 percent of it, level 2. The dearer the price against this value,
            // the lower the level.
            const float r = static_cast<float>(lastClose / perShare * 100);
            line.number = StatementPercent(r);
            if (r >= 120) {
                line.result = GetString(8113);
                line.level = "1";
            } else if (r >= 80) {
                line.result = GetString(8112);
                line.level = "2";
            } else {
                line.result = GetString(8111);
                line.level = "3";
            }
        } else {
            line.number = line.result = " -";
        }
        return true;
    }
    case 27:
    case 28:
    case 30:
    case 36:
    case 74: {
        // Rule 74 is the fall-through of this chain, so a rule added to the labels above without
        // its own test here would read column 41.
        const int column = rule == 27 ? 25 : rule == 28 ? 26 : rule == 30 ? 46 : rule == 36 ? 29 : 41;
        float x0 = 0, x1 = 0;
        if (!TwoQuarters(column, x0, x1)) {
            line.number = " -";
            return true;
        }
        line.number = GetString(rule == 30 ? 8164 : 8162, static_cast<double>(x0));
        // Equal quarters match neither branch and keep the dashes for result and level.
        if (x0 > x1) {
            line.result = GetString(8141);
            line.level = "2";
        } else if (x0 < x1) {
            line.result = GetString(8142);
            line.level = "1";
        }
        return true;
    }
    case 29: {
        float x0 = 0, x1 = 0;
        if (!TwoQuarters(38, x0, x1) || x0 == 0 || x1 == 0) {
            // Zero in either quarter counts as missing data, which also keeps the division below
            // from a zero divisor.
            line.number = line.result = " -";
            return true;
        }
        // The change over the newer value.
        const float g = (x0 - x1) / x0 * 100;
        // From 100 to 125 this shows 20, not 25.
        line.number = StatementPercent(g);
        line.result = GetString(g > 0 ? 8141 : 8142);
        line.level = g > 0 ? "2" : "1";
        return true;
    }
    case 34:
    case 35:
        // Fewer than four quarters make no four-quarter sum.
        line.number = quarters.Count() >= 4 ? StatementPercent(sumOverFour(rule == 34 ? 23 : 22)) : " -";
        return true;
    case 61:
        line.number = c0(12) > 0 ? GetString(8161, c0(12)) : " -";
        return true;
    case 62: {
        const float bookValue = static_cast<float>(c0(12));
        if (!(bookValue > 0)) {
            line.number = " -";
            return true;
        }
        // The grade works on the percentage while the line shows the plain ratio: a close of 45 on
        // a book value of 30 gives r = 150, shown as 1.5, with level 1.
        const float r = lastClose / bookValue * 100;
        line.number = GetString(8163, static_cast<double>(r / 100));
        if (r >= 150) {
            line.result = GetString(8113);
            line.level = "1";
        } else if (r >= 80) {
            line.result = GetString(8112);
            line.level = "2";
        } else {
            line.result = GetString(8114);
            line.level = "3";
        }
        return true;
    }
    case 75:
    case 76: {
        int n = 0;
        if (rule == 75) {
            // Counts the unbroken run of falls from the newest quarter back; the first pair that
            // is equal, rising or incomplete ends it. Newest first, 80, 90, 100, 100 gives 2. The
            // bound leaves room for the older record of each pair.
            for (int i = 0; i + 1 < quarters.Count(); ++i) {
                StatementPerf newer = quarters.At(static_cast<std::size_t>(i));
                StatementPerf older = quarters.At(static_cast<std::size_t>(i + 1));
                if (!newer || !older || !(older->column[39] > newer->column[39]))
                    break;
                ++n;
            }
        } else {
            // Counts the negative quarters in a row from the newest: -1, -2, 3, -4 gives 2.
            for (int i = 0; i < quarters.Count(); ++i) {
                StatementPerf r = quarters.At(static_cast<std::size_t>(i));
                if (!r || !(r->column[18] < 0))
                    break;
                ++n;
            }
        }
        line.result = n < 1 ? " -" : GetString(8120, n);
        return true;
    }
    case 77: {
        // 30 in column 110 against 120 in column 39 gives 25. A divisor or result that is not
        // positive ends as a dash.
        const float v = c0(39) > 0 ? static_cast<float>(c0(110) * 100 / c0(39)) : 0.0f;
        line.number = v > 0 ? StatementPercent(v) : " -";
        return true;
    }
    case 21:
    case 66: {
        // A year the service has no expenditure for shows none, not 0.00.
        const std::size_t year = rule == 21 ? 1 : 0;
        // The year is looked up apart from the amount because expenditure() returns 0 for a
        // missing year and for a real 0 alike.
        line.number = m_hub.capitalExpenditureList.At(year) ? GetString(58, static_cast<double>(expenditure(year)) / 100000) : " -";
        return true;
    }
    case 22:
    case 67: {
        StatementPerf capital;
        if (rule == 67) {
            // Rule 67 sets the newest expenditure year against the newest quarter; rule 22 sets
            // the year before it against the fourth quarter of that same year.
            capital = r0;
        } else if (RefPtr<GameCenter::CapitalExpenditure> year = m_hub.capitalExpenditureList.At(1)) {
            const int y = std::atoi(year->column0.substr(0, 4).c_str());
            for (int i = 0; i < quarters.Count() && !capital; ++i) {
                StatementPerf r = quarters.At(static_cast<std::size_t>(i));
                // The key holds four characters of year, one separator and the quarter. The size
                // test comes first because substr(5) throws on a key shorter than five characters.
                if (r && std::atoi(r->column0.substr(0, 4).c_str()) == y && r->column0.size() > 5 && r->column0.substr(5) == "4")
                    capital = r;
            }
        }
        // Without that quarter, or without capital, there is nothing to divide by; without the
        // year's expenditure nothing to divide.
        if (!capital || capital->column[33] == 0 || !m_hub.capitalExpenditureList.At(rule == 67 ? 0 : 1)) {
            line.number = line.result = " -";
            return true;
        }
        // An expenditure of -400 against 1000 gives 40, the lower edge of the second band.
        const float r = static_cast<float>(expenditure(rule == 67 ? 0 : 1) / std::fabs(capital->column[33]) * 100);
        line.number = StatementPercent(r);
        GradeStatementExpenditure(r, line.result, line.level);
        return true;
    }
    case 23: {
        RefPtr<GameCenter::CapitalExpenditure> y0 = m_hub.capitalExpenditureList.At(0);
        RefPtr<GameCenter::CapitalExpenditure> y1 = m_hub.capitalExpenditureList.At(1);
        // The older year is the divisor, so 0 there must leave before the growth is computed.
        if (!y0 || !y1 || y1->column1 == 0) {
            line.number = line.result = " -";
            return true;
        }
        // Both amounts are magnitudes, so -100 followed by -150 is a growth of 50, not a fall.
        const float g = (expenditure(0) - expenditure(1)) / expenditure(1) * 100;
        line.number = StatementPercent(g);
        GradeStatementGrowth(g, 8106, line.result, line.level);
        return true;
    }
    case 59:
        // Without the stock's record the text is made with 0 and not replaced by a dash; rule 60
        // does the same.
        line.number = GetString(8124, m_gene ? m_gene->ROE_sort : 0);
        return true;
    case 60:
        line.number = GetString(8124, m_gene ? m_gene->ROA_sort : 0);
        return true;
    default:
        return false;
    }
}
