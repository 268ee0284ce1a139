#pragma once
// The big-K charts' bar series rebuilt from the data hub's lists: the index K bars (with the
// index's institutional amounts on day bars), the index-future K bars, and the minute bars of both
// families, with their date texts and time-axis marks. A list is read only while its key names the
// series the screen shows; the key and the records are taken together under the list's lock and
// converted after it, so that a reply of another screen's series refilling the list meanwhile is
// never read in part (the screens of both futures sessions and of a stock share the minute lists).
#include "data/GameCenter.h"
#include "shell/KBarRecord.h"

#include <functional>
#include <string>

// The key of a hub list, under the list's lock: whether it is the key; the list emptied and given
// the key; whether the list holds rows of the key.
template <typename T>
bool KeyNames(LockedRecordList<T>& list, const std::string& key)
{
    CS_AutoLock guard(list.lock);
    return list.key == key;
}

template <typename T>
void ClearKeyed(LockedRecordList<T>& list, const std::string& key)
{
    list.Clear();
    CS_AutoLock guard(list.lock);
    list.key = key;
}

template <typename T>
bool HoldsRowsOf(LockedRecordList<T>& list, const std::string& key)
{
    CS_AutoLock guard(list.lock);
    return list.key == key && !list.records.empty();
}

// Periods of the big-K charts.
enum BigKPeriod : int { BigKMinute = 0, BigKDay = 1, BigKWeek = 2, BigKMonth = 3 };

// The hub's minute list (0 to 5 for 1, 3, 5, 15, 30 and 60 minutes) of an index minute button
// (0 to 4 for 1, 5, 15, 30 and 60 minutes) and of a bar length in minutes.
int MinuteListOfButton(int minuteButton);
int MinuteListOfLength(int minutes);
// The bar length in minutes of a minute button; 0 for another value.
int MinutesOfButton(int minuteButton);

// Index day, week or month bars: bars emptied, then one bar per record of 8 or more date
// characters. The list is used only while its key is the symbol. Day bars take the institutional
// amounts of their date from the institutional list (0 without a record).
void LoadIndexKBars(LockedRecordList<GameCenter::MarketChartData>& list,
    LockedRecordList<GameCenter::CorporateData>* institutions, int period, const std::string& symbol,
    BarSeries& bars);

// Index minute bars of the button's list. False, leaving the bars as they are, when the list holds
// another symbol's rows or none, or when its newest row is already a bar of the series.
bool LoadIndexMinuteBars(LockedRecordList<GameCenter::MinK>& list, const std::string& symbol, int minuteButton,
    BarSeries& bars);

// Index-future day, week or month bars, as the index loaders (the day loader converts every record).
void LoadFutureKBars(LockedRecordList<GameCenter::TXFCandleData>& list, int period, const std::string& session,
    BarSeries& bars);

// Whether a new bar belongs to the session of the bar before it.
using SameSessionTest = std::function<bool(const KBarRecord& bar, const KBarRecord& previous)>;

// Index-future minute bars of the length's list, rebuilt whenever the key matches (none when the
// list is empty: the session's reply holds no bars, it has not traded yet); false, leaving the bars,
// when the list names another series or none.
bool LoadFutureMinuteBars(LockedRecordList<GameCenter::MinK>& list, const std::string& session, int minutes,
    const SameSessionTest& sameSession, BarSeries& bars);
