// Page 1: the dividends of each year (cash, stock, total, yield on the ex-day base, payout of the
// year's earnings) and each distribution with its previous close and how many trading days the price
// took to fill the gap the distribution left.
#include "screens/report/ReportRowBuilder.h"

#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "screens/report/ReportTexts.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <cstdio>
#include <ctime>

namespace {

// Turns the hub's dividend records into report rows and, alongside them, the text cells of two
// lists. BuildDividendRows clears its sets, stops with DataMissing when yearly dividends or day
// candles are absent, makes the yearly rows, and then takes single distributions from the
// quarterly slots of a share or from the fund's own list. The helpers read dates, look up the
// previous close and encode the fill state. That state shares values[4] with the day count, so the
// code that writes it and StatusCell, which reads it, depend on the same limit.
constexpr int kDayCountText = 16;
// Fill states of a distribution beside its day count.
constexpr int kNoAmount = 8179;
constexpr int kAhead = 8180;
constexpr int kNotFilled = 8181;
constexpr int kUnknown = 8182;
// Also separates counts from states in values[4]: StatusCell takes anything above it for a text
// id, so it has to stay below the smallest state, 8179.
constexpr int kLongestFill = 240;

double DateNumber(const std::string& text)
{
    double number = 0;
    ExtractDouble(text, number);
    return number;
}

// Midnight of the date a date number names.
std::tm CalendarDate(double number)
{
    // 20240718 splits into 2024, 7 and 18. std::tm counts years from 1900 and months from 0, so
    // these are stored as 124, 6 and 18.
    const long long n = static_cast<long long>(number);
    std::tm date {};
    date.tm_year = static_cast<int>(n / 10000) - 1900;
    date.tm_mon = static_cast<int>(n % 10000 / 100) - 1;
    date.tm_mday = static_cast<int>(n % 100);
    return date;
}

// The date of a "YYYYMMDD" text; the all-zero record when it cannot be read.
std::tm ScannedDate(const std::string& text)
{
    std::tm date {};
    int year = 0, month = 0, day = 0;
    // All three numbers must be read before any is stored, so a text cut short such as "202407"
    // leaves the record at zero instead of half filled.
    if (std::sscanf(text.c_str(), "%04d%02d%02d", &year, &month, &day) == 3) {
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
    }
    return date;
}

bool IsAhead(std::tm now, std::tm date)
{
    // The comparison is strict, so a distribution going ex today, dated at its midnight, is no
    // longer ahead.
    return DiffTime(now, date) < 0;
}

// The close of the trading day before the date; 0 when no candle has that date or it is the first.
float PreviousClose(GameCenter& hub, const std::string& date)
{
    auto& list = hub.dayKLineList;
    // The loop walks list.records directly, so the list's lock is held until the close has been
    // read.
    CS_AutoLock guard(list.lock);
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        if (!list.records[i] || list.records[i]->date != date)
            continue;
        // The index is unsigned, so 0 has to be ruled out before i - 1 is used.
        if (i == 0 || !list.records[i - 1])
            return 0;
        return list.records[i - 1]->close;
    }
    return 0;
}

// What a distribution whose count is unknown shows: undecided, or not filled once a newer
// distribution (the latest date) has gone ex.
int UnknownFill(int index, const std::tm& now, const std::tm& latest)
{
    // Index 0 is the newest record. For a share the index counts years, so all quarters of the
    // newest year stay undecided; for a fund it counts single distributions.
    return index > 0 && !IsAhead(now, latest) ? kNotFilled : kUnknown;
}

std::string StatusCell(double status)
{
    // A state is its own text id: 8181 shows text 8181, while 12 is put into the day count text. 0
    // or less falls through to the missing cell.
    if (status > kLongestFill)
        return "n" + GetString(static_cast<int>(status));
    if (status > 0)
        return "n" + GetString(kDayCountText, static_cast<int>(status));
    return kMissingCell;
}

// Adds the six cells of one distribution. values[1], [2] and [4] must already be set, and for a
// share they must still be the cash figures.
void AppendDistributionCells(std::vector<std::string>& cells, const ReportPeriod& row, const std::string& date,
    const std::string& secondDate)
{
    cells.push_back("n" + row.label);
    cells.push_back("n" + SlashedDate(date));
    cells.push_back(ValueCell(row.values[1]));
    cells.push_back(row.values[2] > 0 ? ValueCell(row.values[2]) : kMissingCell);
    cells.push_back(StatusCell(row.values[4]));
    cells.push_back("n" + SlashedDate(secondDate));
}

} // namespace

void ReportRowBuilder::BuildDividendRows()
{
    // Cleared before the data check, so an early return leaves no rows of an earlier build behind.
    for (int set : { DividendYearRows, DistributionCashRows, DistributionStockRows, DividendChartRows })
        Rows(set).clear();
    Cells(YearDividList).clear();
    Cells(SeasonDividList).clear();
    if (m_hub.seasonDividendList.Count() == 0 || m_hub.dayKLineList.Count() == 0) {
        DataMissing();
        return;
    }
    const bool fund = IsFund();

    const int years = m_hub.seasonDividendList.Count();
    for (int i = 0; i < years; ++i) {
        RefPtr<GameCenter::SeasonDividendData> record = m_hub.seasonDividendList.At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        // The key is the year with "04", as in "202304". A share's year without a fourth-quarter
        // record gets no row, since its payout needs the full year's earnings; a fund has no such
        // condition.
        RefPtr<GameCenter::PerformanceData> fourth = m_hub.performanceList.FindByKey(record->column0 + "04");
        if (!fund && !fourth)
            continue;
        float cash = 0, stock = 0;
        for (int g = 0; g < 4; ++g) {
            cash += record->valueA[static_cast<std::size_t>(g)];
            stock += record->valueB[static_cast<std::size_t>(g)];
        }
        const float total = cash + stock;
        float base = 0, yield = 0;
        const float price = record->valueC[3];
        if (price > 0) {
            // Adds the dividends back onto the ex-day price, with each 1 of stock dividend worth a
            // tenth of a share. Cash 3, stock 1 and price 100 give 1.1 * 100 + 3 = 113, and a
            // yield of 3 / 113, about 2.65 percent.
            base = (stock * 0.1f + 1) * price + cash;
            if (base > 0)
                yield = cash / base * 100;
        }
        const float eps = fourth ? static_cast<float>(fourth->column[9]) : 0.0f;
        float payout = 0;
        // Cash 3 on earnings of 5 pays out 60 percent. A loss or zero earnings leaves 0, which the
        // cell shows as missing.
        if (!fund && eps > 0)
            payout = cash / eps * 100;
        ReportPeriod row;
        row.label = record->column0;
        row.values = { cash, stock, total, yield, payout, base, eps, 0 };
        Rows(DividendYearRows).push_back(row);
        auto& cells = Cells(YearDividList);
        cells.push_back("n" + row.label);
        cells.push_back(ValueCell(cash));
        cells.push_back(ValueCell(stock));
        for (float value : { total, yield, payout })
            cells.push_back(value > 0 ? ValueCell(value) : kMissingCell);
    }

    std::tm now {};
    GetTaiwanLocalTime(now);
    if (!fund) {
        std::tm latest {};
        if (RefPtr<GameCenter::SeasonDividendData> newest = m_hub.seasonDividendList.At(0)) {
            // Quarters are tried from the last back, so the first date found is the latest of the
            // newest year.
            for (int g = 3; g >= 0; --g) {
                if (!newest->textB[static_cast<std::size_t>(g)].empty()) {
                    latest = ScannedDate(newest->textB[static_cast<std::size_t>(g)]);
                    break;
                }
            }
        }
        for (int i = 0; i < years; ++i) {
            RefPtr<GameCenter::SeasonDividendData> record = m_hub.seasonDividendList.At(static_cast<std::size_t>(i));
            if (!record || record->column0.size() < 4)
                continue;
            for (int g = 3; g >= 0; --g) {
                const auto k = static_cast<std::size_t>(g);
                if (!m_hub.performanceList.FindByKey(record->column0 + StringPrintf("%02d", g + 1)))
                    continue;
                const std::string& date = record->textB[k];
                if (date.empty())
                    continue;
                ReportPeriod row;
                // Quarter index 2 of "2024" becomes "3Q24". The size check above keeps substr(2)
                // within the text.
                row.label = StringPrintf("%dQ%s", g + 1, record->column0.substr(2).c_str());
                row.values[0] = DateNumber(date);
                row.values[1] = record->valueA[k];
                row.values[2] = record->valueC[k];
                row.values[3] = PreviousClose(m_hub, date);
                row.values[5] = record->textC[k].empty() ? 0.0 : DateNumber(record->textC[k]);
                const std::tm exDay = CalendarDate(row.values[0]);
                const int days = record->intValue[k];
                const bool unknown = record->intValueNull[k];
                // The order of the cases matters: a missing amount outranks everything, and an
                // unknown count is settled before the count is looked at. After the ex day, 5
                // stays 5, while 0 or 300 becomes kNotFilled.
                if (record->valueA[k] <= 0)
                    row.values[4] = kNoAmount;
                else if (unknown)
                    row.values[4] = UnknownFill(i, now, latest);
                else if (IsAhead(now, exDay))
                    row.values[4] = kAhead;
                else
                    row.values[4] = days >= 1 && days <= kLongestFill ? days : kNotFilled;
                Rows(DistributionCashRows).push_back(row);
                AppendDistributionCells(Cells(SeasonDividList), row, date, record->textC[k]);

                // The same row now serves the stock part, with the amount and state replaced and
                // the dates and prices kept. The cash row and its cells must be stored before this
                // point.
                row.values[1] = record->valueB[k];
                if (record->valueB[k] <= 0)
                    row.values[4] = kNoAmount;
                else if (unknown)
                    row.values[4] = kUnknown;
                else if (IsAhead(now, exDay))
                    row.values[4] = kAhead;
                else
                    row.values[4] = days > kLongestFill ? kNotFilled : days;
                Rows(DistributionStockRows).push_back(row);
            }
        }
    } else {
        std::tm latest {};
        if (RefPtr<GameCenter::ETF_DividendData> newest = m_hub.etfDividendList.At(0))
            latest = ScannedDate(newest->column1);
        // A late reply for the fund shown before leaves that fund's distributions in the hub.
        const int count = KeyIs(m_hub.etfDividendList, m_symbol) ? m_hub.etfDividendList.Count() : 0;
        for (int i = 0; i < count; ++i) {
            RefPtr<GameCenter::ETF_DividendData> record = m_hub.etfDividendList.At(static_cast<std::size_t>(i));
            if (!record || record->column1.empty())
                continue;
            ReportPeriod row;
            row.label = record->column0;
            row.values[0] = DateNumber(record->column1);
            row.values[1] = record->column4;
            row.values[2] = record->column6;
            row.values[3] = PreviousClose(m_hub, record->column1);
            row.values[5] = record->column3.empty() ? 0.0 : DateNumber(record->column3);
            if (record->column4 <= 0) {
                row.values[4] = kNoAmount;
            } else if (record->column7.empty()) {
                row.values[4] = UnknownFill(i, now, latest);
            } else {
                int days = 0;
                ExtractInt(record->column7, days);
                // The ex day is checked before the count, so a count sent early is ignored.
                // Afterwards "7" gives 7, "300" gives kNotFilled, and "null" or 0 is treated like
                // an empty text.
                if (IsAhead(now, CalendarDate(row.values[0])))
                    row.values[4] = kAhead;
                else if (record->column7 != "null" && days != 0)
                    row.values[4] = days > kLongestFill ? kNotFilled : days;
                else
                    row.values[4] = UnknownFill(i, now, latest);
            }
            Rows(DistributionCashRows).push_back(row);
            AppendDistributionCells(Cells(SeasonDividList), row, record->column1, record->column3);
        }
    }
    // Copied last, once the yearly rows are complete, so chart and table show the same years.
    Rows(DividendChartRows) = Rows(DividendYearRows);
}
