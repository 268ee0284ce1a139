/*
 * Joins candles with institutional figures into chart rows, and writes the detail cells, the fund
 * cells and the fund summary. Day rows look their figures up by date in a second list, while week
 * and month rows take them from the candle itself. The detail cells are built from the finished
 * rows; the fund list is independent of them and reads its own records.
 */
#include "screens/chips/LegalRow.h"

#include "data/ChipsRecords.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "screens/chips/ChipsChart.h"
#include "screens/chips/ChipsDate.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"

#include <cstdio>

namespace {

// Caps the slots looked at, not the funds found: an empty slot among them uses up one of the 20.
constexpr std::size_t kMostFunds = 20;

} // namespace

void BuildLegalRows(int period, LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::CorporateData>* institutional, ChipsRowList<LegalRow>& rows)
{
    rows.Clear();
    KLineAxisLabeller labeller;
    labeller.yearsOnly = period == ChipsChart::Month;
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        ChipsDate date;
        if (!candle || !date.Read(candle->date))
            continue;
        LegalRow row;
        SetRowDates(row, date, candle->date, labeller);
        // Only day candles are asked for their averages; the other periods compute theirs below.
        ReadChipsCandle(row, *candle, period == ChipsChart::Day);
        if (period == ChipsChart::Day) {
            // A day's figures come after its close: a day without its institutional row (one still
            // trading) has none, not zeros.
            if (RefPtr<GameCenter::CorporateData> day = institutional ? institutional->FindByKey(candle->date) : RefPtr<GameCenter::CorporateData>()) {
                row.bands = { day->foreign, day->investment, day->selfEmploy };
                row.hasChips = true;
            }
            rows.rows.push_back(std::move(row));
            continue;
        }
        row.bands = { candle->foreign, candle->investment, candle->self };
        row.hasChips = candle->afterCloseOut;
        rows.rows.push_back(std::move(row));
        // The row must be in the list before its averages are taken, because AverageClose reads
        // the closes from there, this one included. The fourth row (last is 3) has no five closes
        // yet, so its ma5 is 0.
        const int last = rows.Count() - 1;
        LegalRow& added = rows.rows.back();
        added.ma5 = AverageClose(rows, last, 5);
        added.ma20 = AverageClose(rows, last, 20);
        added.ma60 = AverageClose(rows, last, 60);
    }
}

std::vector<std::string> LegalDetailCells(const ChipsRowList<LegalRow>& rows)
{
    std::vector<std::string> cells;
    for (auto it = rows.rows.rbegin(); it != rows.rows.rend(); ++it) {
        // Rows without figures stay in the chart but are left out of the list, so list and chart
        // positions need not match.
        if (!it->hasChips)
            continue;
        // Widening the first term makes the whole sum 64-bit, so three large values cannot
        // overflow it.
        const long long sum = static_cast<long long>(it->Foreign()) + it->InvestmentTrusts() + it->Dealers();
        cells.push_back(it->shortDate);
        cells.push_back(GetString(16, it->Foreign()));
        cells.push_back(GetString(16, it->InvestmentTrusts()));
        cells.push_back(GetString(16, it->Dealers()));
        cells.push_back(GetString(16, sum));
    }
    return cells;
}

LegalFundList BuildLegalFundList(LockedRecordList<GameCenter::StockFundHoldings>& funds)
{
    LegalFundList list;
    int month = 0;
    long long sum = 0;
    std::string largestName, smallestName;
    float largest = 0, smallest = 0;
    for (std::size_t i = 0; i < kMostFunds; ++i) {
        RefPtr<GameCenter::StockFundHoldings> fund = funds.At(i);
        if (!fund)
            continue;
        int year = 0;
        // Four digits of year, then two of month: "202403" gives month 3. A text that does not
        // yield both gives 0. Each fund overwrites the month, so the last one read decides what
        // the summary shows.
        if (std::sscanf(fund->column0.c_str(), "%04d%02d", &year, &month) < 2)
            month = 0;
        sum += fund->column3;
        // Both extremes start at 0 and the tests are strict, so only a positive percentage can be
        // the largest and only a negative one the smallest. Of equal values the first fund keeps
        // its place.
        if (fund->column5 > largest) {
            largest = fund->column5;
            largestName = fund->column1;
        }
        if (fund->column5 < smallest) {
            smallest = fund->column5;
            smallestName = fund->column1;
        }
        list.cells.push_back(fund->column1);
        list.cells.push_back(GetString(16, fund->column2));
        list.cells.push_back(GetString(16, fund->column3));
        list.cells.push_back(GetString(9, static_cast<double>(fund->column4)));
        list.cells.push_back(GetString(9, static_cast<double>(fund->column5)));
    }
    // Fund names come from the server: escaped before they go into the summary's HTML.
    std::string html = "<b>";
    // If no fund was above 0 there is no name to give, and a text with the month alone is used;
    // the smallest is handled alike.
    html += largest > 0 ? GetString(1921, month, HtmlEscaped(largestName)) : GetString(1922, month);
    html += "<br>";
    html += smallest < 0 ? GetString(1923, month, HtmlEscaped(smallestName)) : GetString(1924, month);
    html += "<br>";
    // A sum of exactly 0 adds no line.
    if (sum >= 1)
        html += GetString(1925, month, sum) + "<br>";
    else if (sum < 0)
        html += GetString(1926, month, sum) + "<br>";
    list.summary = html + "</b>";
    return list;
}
