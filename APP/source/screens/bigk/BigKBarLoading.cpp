#include "screens/bigk/BigKBarLoading.h"

#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "screens/bigk/BigKText.h"
#include "shell/StringPreset.h"

#include "Plinth/base/TextConvert.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kMonthText = 10;
constexpr int kYearText = 11;
constexpr int kMonthDayText = 106;
constexpr int kDateText = 107;

// Year, month and day from the first 8 characters of an eight-digit date.
void ReadDate(const std::string& date, int& y, int& m, int& d)
{
    y = m = d = 0;
    ExtractInt(TextPart(date, 0, 4), y);
    ExtractInt(TextPart(date, 4, 2), m);
    ExtractInt(TextPart(date, 6, 2), d);
}

// The mark of a bar where the month changes: the month characters, or the year characters when
// the year changes as well (never on the first bar).
std::string MonthOrYearMark(const std::string& date, int y, int m, int previousYear, int previousMonth)
{
    if (m == previousMonth)
        return {};
    if (previousYear > 0 && previousYear != y)
        return TextPart(date, 0, 4);
    return TextPart(date, 4, 2);
}

// The rows of a list while its key is the given one, taken with the key under the list's lock: a
// reply refilling the list meanwhile (another screen's, of another series) is read whole or not at
// all, never half of each. False, with no rows, when the key is another.
template <typename T>
bool RowsOf(LockedRecordList<T>& list, const std::string& key, std::vector<RefPtr<T>>& rows)
{
    CS_AutoLock guard(list.lock);
    rows.clear();
    if (list.key != key)
        return false;
    for (const RefPtr<T>& record : list.records) {
        if (record)
            rows.push_back(record);
    }
    return true;
}

// The parts of a minute record's "YYYYMMDDhhmm" date.
struct MinuteDate {
    std::string Y, M, D, h, mi;
};

// A minute record (its date at least 10 characters long) as a bar: its date, "hh:mm" label,
// "YYYY/MM/DD hh:mm" date label, prices and volume; the parts of its date into `parts`.
KBarRecord MinuteBar(const GameCenter::MinK& record, MinuteDate& parts)
{
    parts = { TextPart(record.date, 0, 4), TextPart(record.date, 4, 2), TextPart(record.date, 6, 2),
        TextPart(record.date, 8, 2), TextFrom(record.date, 10).substr(0, 2) };
    KBarRecord bar;
    bar.date = record.date;
    bar.label = parts.h + ":" + parts.mi;
    bar.dateLabel = parts.Y + "/" + parts.M + "/" + parts.D + " " + parts.h + ":" + parts.mi;
    bar.open = record.open;
    bar.high = record.high;
    bar.low = record.low;
    bar.close = record.close;
    bar.volume = record.volume;
    return bar;
}

} // namespace

int MinuteListOfButton(int minuteButton)
{
    switch (minuteButton) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
    }
}

int MinuteListOfLength(int minutes)
{
    switch (minutes) {
    case 5: return 2;
    case 15: return 3;
    case 30: return 4;
    case 60: return 5;
    default: return 0;
    }
}

int MinutesOfButton(int minuteButton)
{
    constexpr int kMinutes[] = { 1, 5, 15, 30, 60 };
    return minuteButton >= 0 && minuteButton < 5 ? kMinutes[minuteButton] : 0;
}

void LoadIndexKBars(LockedRecordList<GameCenter::MarketChartData>& list,
    LockedRecordList<GameCenter::CorporateData>* institutions, int period, const std::string& symbol,
    BarSeries& bars)
{
    bars.clear();
    std::vector<RefPtr<GameCenter::MarketChartData>> rows;
    if (!RowsOf(list, symbol, rows) || rows.empty())
        return;
    // The institutional rows by date, taken once with the list's key (they are the index's only while
    // their list names it): one look-up a day bar, not a walk of the list for each.
    std::unordered_map<std::string_view, RefPtr<GameCenter::CorporateData>> nets;
    std::vector<RefPtr<GameCenter::CorporateData>> netRows;
    if (institutions && RowsOf(*institutions, symbol, netRows)) {
        for (const RefPtr<GameCenter::CorporateData>& row : netRows)
            nets.emplace(row->KeyText(), row); // the first row of a date, as a search from the top finds
    }
    int previousYear = 0;
    int previousMonth = 0;
    for (const RefPtr<GameCenter::MarketChartData>& row : rows) {
        const GameCenter::MarketChartData& record = *row;
        if (record.date.size() < 8)
            continue;
        int y = 0, m = 0, d = 0;
        ReadDate(record.date, y, m, d);
        KBarRecord bar;
        if (period == BigKMonth)
            bar.periodLabel = y != previousYear ? TextPart(record.date, 0, 4) : std::string();
        else
            bar.periodLabel = MonthOrYearMark(record.date, y, m, previousYear, previousMonth);
        previousYear = y;
        previousMonth = m;
        bar.date = record.date;
        bar.label = period == BigKMonth ? TextPart(record.date, 4, 2) + "/" + TextPart(record.date, 6, 2)
                                        : GetString(kMonthDayText, m, d);
        bar.dateLabel = GetString(kDateText, y, m, d);
        bar.open = record.open;
        bar.high = record.high;
        bar.low = record.low;
        bar.close = record.close;
        bar.volume = record.volume;
        bar.amount = record.amount / 100;
        bar.totalAmount = bar.amount;
        if (period == BigKDay) {
            if (const auto found = nets.find(record.date); found != nets.end()) {
                const GameCenter::CorporateData& row = *found->second;
                bar.foreignNet = row.column8;
                bar.investmentNet = row.column15;
                bar.selfEmployNet = row.column22;
            }
        } else {
            bar.foreignNet = record.extraInt1;
            bar.investmentNet = record.extraInt2;
            bar.selfEmployNet = record.extraInt3;
        }
        bars.push_back(std::move(bar));
    }
}

bool LoadIndexMinuteBars(LockedRecordList<GameCenter::MinK>& list, const std::string& symbol, int minuteButton,
    BarSeries& bars)
{
    std::vector<RefPtr<GameCenter::MinK>> rows;
    if (!RowsOf(list, symbol, rows) || rows.empty())
        return false;
    const RefPtr<GameCenter::MinK>& newest = rows.back();
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        if (!bar->date.empty() && bar->date == newest->date)
            return false;
    }
    bars.clear();
    const bool hourMarks = minuteButton == 0 || minuteButton == 1;
    std::string previousKey;
    for (const RefPtr<GameCenter::MinK>& row : rows) {
        const GameCenter::MinK& record = *row;
        // A row too short to name its hour has no place on the time axis.
        if (record.date.size() < 10)
            continue;
        MinuteDate at;
        KBarRecord bar = MinuteBar(record, at);
        const std::string key = hourMarks ? at.h : at.M + at.D;
        if (key != previousKey)
            bar.periodLabel = at.M + "/" + at.D + " " + at.h + ":" + at.mi;
        previousKey = key;
        bar.amount = record.price / 100000000.0;
        bar.totalAmount = bar.amount;
        if (!bars.empty() && TextPart(bars.back().dateLabel, 0, 10) == TextPart(bar.dateLabel, 0, 10))
            bar.totalAmount += bars.back().totalAmount;
        bars.push_back(std::move(bar));
    }
    return true;
}

void LoadFutureKBars(LockedRecordList<GameCenter::TXFCandleData>& list, int period, const std::string& session,
    BarSeries& bars)
{
    bars.clear();
    std::vector<RefPtr<GameCenter::TXFCandleData>> rows;
    if (!RowsOf(list, session, rows))
        return;
    int previousYear = 0;
    int previousMonth = 0;
    for (const RefPtr<GameCenter::TXFCandleData>& row : rows) {
        const GameCenter::TXFCandleData& record = *row;
        // The eight-digit date of every session's rows (week and month rows lead with their period).
        const std::string& date = record.text2;
        int y = 0, m = 0, d = 0;
        if (period == BigKDay) {
            // What cannot be read stays 0.
            std::sscanf(date.c_str(), "%04d%02d%02d", &y, &m, &d);
        } else {
            if (date.size() < 8)
                continue;
            ReadDate(date, y, m, d);
        }
        KBarRecord bar;
        if (period == BigKDay) {
            if (m != previousMonth)
                bar.periodLabel = previousYear > 0 && previousYear != y ? GetString(kYearText, y) : GetString(kMonthText, m);
            bar.label = GetString(kMonthDayText, m, d);
        } else if (period == BigKWeek) {
            bar.periodLabel = MonthOrYearMark(date, y, m, previousYear, previousMonth);
            bar.label = TextPart(date, 4, 2) + "/" + TextPart(date, 6, 2);
        } else {
            bar.periodLabel = y != previousYear ? TextPart(date, 0, 4) : std::string();
            bar.label = TextPart(date, 4, 2) + "/" + TextPart(date, 6, 2);
        }
        previousYear = y;
        previousMonth = m;
        bar.date = date;
        bar.dateLabel = GetString(kDateText, y, m, d);
        bar.open = record.value1;
        bar.high = record.value2;
        bar.low = record.value3;
        bar.close = record.value4;
        bar.volume = record.intValue1;
        bar.volumeCopy = record.intValue1;
        bars.push_back(std::move(bar));
    }
}

bool LoadFutureMinuteBars(LockedRecordList<GameCenter::MinK>& list, const std::string& session, int minutes,
    const SameSessionTest& sameSession, BarSeries& bars)
{
    std::vector<RefPtr<GameCenter::MinK>> rows;
    if (!RowsOf(list, session, rows))
        return false;
    bars.clear();
    std::string previousKey;
    for (const RefPtr<GameCenter::MinK>& row : rows) {
        const GameCenter::MinK& record = *row;
        if (record.date.size() < 10)
            continue;
        MinuteDate at;
        KBarRecord bar = MinuteBar(record, at);
        if (minutes == 1) {
            if (at.D != previousKey) {
                bar.periodLabel = at.M + "/" + at.D;
                previousKey = at.D;
            }
            if (at.mi == "00")
                bar.dateLabel2 = at.h;
        } else if (at.M + at.D != previousKey) {
            bar.dateLabel2 = at.M + "/" + at.D;
            previousKey = at.M + at.D;
        }
        bar.volumeCopy = record.volume;
        if (!bars.empty() && sameSession && sameSession(bar, bars.back()))
            bar.volumeCopy += bars.back().volumeCopy;
        bars.push_back(std::move(bar));
    }
    return true;
}
