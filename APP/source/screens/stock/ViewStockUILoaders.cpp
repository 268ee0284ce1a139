// The stock list's loaders from records the data hub holds or a page frame gathered: a broker
// branch's stocks, convertible bonds, strategy signals and the treasure pools.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/ui/VC_Button.h"
#include "data/ConvertibleBondPreset.h"
#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Fills the stock list from broker pairs, bond texts and the hub's signal and treasure records.
// Each loader clears the rows, builds new ones and ends by ordering them and restoring the filter
// or the selection. Where several records can name one stock, they are first gathered in a map by
// symbol, or looked up in m_rows, and become extra history entries or cells of one row.
// RenumberRows follows an ordering made here, because SortRows goes back to each row's order when
// no header sort is on. Controls are touched only when bound.
constexpr int kNumberFormat = 9;
constexpr int kCountFormat = 16;
constexpr int kHourMark = 18;
constexpr int kLotsUnit = 50;
constexpr int kBoughtText = 52;
constexpr int kSoldText = 53;
constexpr int32_t kBoughtColour = 0x3B3BE1;
constexpr int32_t kSoldColour = 0x31A931;
constexpr size_t kBondFields = 6;
// A signal key: the date and time, then the stock number (or a bond code).
constexpr size_t kPowerStampLength = 14;
constexpr size_t kBondStampLength = 12;
// A treasure time: the date in its first 10 characters, the time from the 12th.
constexpr size_t kTreasureDateLength = 10;
constexpr size_t kTreasureTimeStart = 11;

// The cast gives null for an unknown symbol as well as for a preset of another type, so callers
// need a single null check. A stock whose IsListed is neither 1 nor 2 is treated as absent.
const StockPreset* ListedStock(const std::string& symbol)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
    return stock && (stock->IsListed == 1 || stock->IsListed == 2) ? stock : nullptr;
}

// "YYYY/MM/DD" from the first eight digits of a stamp.
std::string SlashedDate(const std::string& stamp)
{
    // "20240305133000" becomes "2024/03/05". The stamp must hold the eight digits: substr throws
    // when its start lies past the end.
    return stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2);
}

// "hh:mm" and the hour mark from four digits.
std::string HourMinute(const std::string& hhmm) { return hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + GetString(kHourMark); }

// Copies the signal fields as they stand, so the row's signal must be filled in before the call.
RowHistory EntryOf(const MyStockInfo& row, bool showDate)
{
    RowHistory entry;
    entry.time = row.signalTime;
    entry.date = row.signalDate;
    entry.price = row.signalPrice;
    entry.change = row.signalChange;
    entry.changePercent = row.signalChangePercent;
    entry.showDate = showDate;
    return entry;
}

} // namespace

// Newest signal first, among rows that have traded. Equal times fall back to the smaller symbol,
// so the order does not depend on how the records came.
bool ViewStockUI::CompareRowsBySignalTime(const MyStockInfo& a, const MyStockInfo& b)
{
    // If either row has no volume, the larger volume goes first: traded rows precede the others,
    // and two untraded rows tie and keep their order.
    if (a.totalVolume < 1 || b.totalVolume < 1)
        return b.totalVolume < a.totalVolume;
    // Compared as text, which follows time only while dates and times have a fixed width. An empty
    // time sorts after the timed signals of its day.
    const std::string first = a.signalDate + a.signalTime;
    const std::string second = b.signalDate + b.signalTime;
    if (first == second)
        return a.symbol < b.symbol;
    return first > second;
}

void ViewStockUI::SortRowsBySignalTime()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) { return CompareRowsBySignalTime(*a, *b); });
}

void ViewStockUI::LoadBrokerRows(const std::vector<std::pair<std::string, int32_t>>& pairs)
{
    ClearRows();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [symbol, shares] = pairs[i];
        MyStockInfo* row = AddRow(symbol, static_cast<int>(i), true);
        // A stock with 0 shares keeps its row but gets no note.
        if (!row || shares == 0)
            continue;
        // Whole lots, cut toward zero: -2500 shares give 2, and 999 give 0. Dividing before abs
        // keeps even the smallest int32 in range; the sign is told by the colour and the word.
        const int lots = std::abs(shares / 1000);
        row->noteColor = shares > 0 ? kBoughtColour : kSoldColour;
        row->note = GetString(shares > 0 ? kBoughtText : kSoldText) + GetString(kCountFormat, lots) + GetString(kLotsUnit);
    }
    FinishLoad();
}

// Reads flat groups of six texts: symbol, bond code, title, active flag, value and date. A row can
// gather several bonds as cells, while its own bondCode names just one of them.
void ViewStockUI::LoadConvertibleBondRows(const std::vector<std::string>& texts)
{
    ClearRows();
    // Whole groups only: a short tail is left out.
    for (size_t k = 0; k + kBondFields <= texts.size(); k += kBondFields) {
        const std::string& code = texts[k + 1];
        const std::string& date = texts[k + 5];
        MyStockInfo* row = AddRow(texts[k], static_cast<int>(k), true);
        if (!row)
            continue;
        // The latest date wins, and on equal dates the greater code: 12342 replaces 12341. Dates
        // compare as text, so they must share one format.
        if (row->bondReceiveDate.empty() || date > row->bondReceiveDate
            || (date == row->bondReceiveDate && code > row->bondCode)) {
            row->bondCode = code;
            row->bondReceiveDate = date;
        }
        // Added for each group that has a row, whether or not its bond became the row's own.
        StockCell cell;
        cell.title = texts[k + 2];
        cell.key = code;
        cell.active = texts[k + 3] == "1";
        cell.value = texts[k + 4];
        row->cells.push_back(std::move(cell));
    }
    if (m_bound)
        EndListAtFilterBar(true);
    FinishLoad();
}

// Gathers the signal history by stock, then fills the list in one of three ways: allSignals lists
// every gathered stock and goes before latestDayOnly, which keeps the stocks of one day; with
// neither, the rows come from strategyStockList and the history lends only dates and times.
void ViewStockUI::LoadPowerRows(bool latestDayOnly, bool allSignals, int direction, int sortKind)
{
    ClearRows();
    GameCenter* hub = Hub();
    std::map<std::string, MyStockInfo> table;
    if (hub) {
        // Walks from the end of the list, so a stock's row takes its signal fields from its record
        // nearest the end, and history.back() is the one nearest the start.
        for (int i = hub->signalHistoryList.Count() - 1; i >= 0; --i) {
            RefPtr<GameCenter::StrategyHistory> record = hub->signalHistoryList.At(static_cast<size_t>(i));
            // Checked before cutting, so both parts exist: "202403051330001234" splits into the
            // stamp "20240305133000" and the symbol "1234".
            if (!record || record->key.size() < kPowerStampLength)
                continue;
            const std::string stamp = record->key.substr(0, kPowerStampLength);
            const std::string symbol = record->key.substr(kPowerStampLength);
            const StockPreset* stock = ListedStock(symbol);
            if (!stock)
                continue;
            MyStockInfo row;
            row.symbol = symbol;
            row.FillFromPreset(*stock, false);
            row.UpdateFromStream();
            const std::string hhmm = stamp.substr(8, 4);
            row.signalDate = SlashedDate(stamp);
            // A stamp of 1400 is given no time text; 1330 reads 13:30 with the hour mark.
            row.signalTime = hhmm == "1400" ? std::string() : HourMinute(hhmm);
            row.signalPrice = record->price;
            row.signalChange = record->change;
            row.signalChangePercent = record->changeRate;
            auto found = table.find(symbol);
            if (found != table.end()) {
                MyStockInfo& held = found->second;
                // A date heading is shown only where the date changes from the entry before, so
                // signals of one day stand under one heading.
                const bool newDay = held.history.empty() || held.history.back().date != row.signalDate;
                held.history.push_back(EntryOf(row, newDay));
            } else {
                // The entry is made from the row before the row is moved into the table.
                row.history.push_back(EntryOf(row, true));
                table.emplace(symbol, std::move(row));
            }
        }
    }
    if (allSignals) {
        for (auto& [symbol, row] : table)
            AppendRow(row).order = static_cast<int>(m_rows.size()) - 1;
        SortRowsBySignalTime();
    } else if (latestDayOnly) {
        // The day comes from the first strategy stock. Without one it is today, but only on a
        // trading day from 9:00 on. Otherwise it stays empty and no gathered stock matches, so the
        // list is empty.
        std::string day;
        RefPtr<GameCenter::StrategyStock> first = hub ? hub->strategyStockList.At(0) : RefPtr<GameCenter::StrategyStock>();
        if (first) {
            if (first->datetime.size() >= 8)
                day = SlashedDate(first->datetime);
        } else if (const GameCenter* main = MainHub(); main && main->TradesToday() && IsTaiwanTimeAtOrAfter(9, 0)) {
            const std::string today = GetTaiwanDateString();
            day = SlashedDate(today);
        }
        int counter = 0;
        for (auto& [symbol, held] : table) {
            if (held.signalDate != day || held.history.empty())
                continue;
            // Works on a copy cut down to its last history entry. That entry now stands alone, so
            // it must show its date, and the row's signal date and time are set to match it.
            MyStockInfo row = held;
            RowHistory last = held.history.back();
            last.showDate = true;
            row.history = { last };
            row.signalDate = last.date;
            row.signalTime = last.time;
            RefPtr<GameCenter::StrategyStock> pick = hub ? hub->strategyStockList.FindByKey(symbol) : RefPtr<GameCenter::StrategyStock>();
            // A stock that signalled that day but is no longer among the strategy stocks stays
            // listed, marked stale; one that is still there takes its price and change from that
            // record.
            if (!pick) {
                row.stale = true;
            } else {
                row.price = pick->price;
                row.changePercent = pick->change_range;
            }
            // Counts only the rows kept, in the map's symbol order, which remains the order for a
            // sortKind other than 0, 1 or a negative one.
            row.order = counter++;
            AppendRow(std::move(row));
        }
        if (sortKind < 0) {
            SortRowsBySignalTime();
        } else if (sortKind == 1) {
            std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) {
                const auto volume = [](const MyStockInfo& r) {
                    // Shares are brought to lots, so 1500 shares of an emerging stock rank as 1.5.
                    return r.isEmerging ? static_cast<float>(r.totalVolume) / 1000.0f : static_cast<float>(r.totalVolume);
                };
                if ((a->totalVolume > 0) != (b->totalVolume > 0))
                    return a->totalVolume > 0;
                return volume(*a) > volume(*b);
            });
        } else if (sortKind == 0) {
            std::stable_sort(m_rows.begin(), m_rows.end(), [direction](const auto& a, const auto& b) {
                if ((a->totalVolume > 0) != (b->totalVolume > 0))
                    return a->totalVolume > 0;
                // Direction 0 puts the largest rise first, and any other value the largest fall;
                // untraded rows stay last either way.
                return direction == 0 ? a->changePercent > b->changePercent : a->changePercent < b->changePercent;
            });
        }
    } else if (hub) {
        for (int i = 0; i < hub->strategyStockList.Count(); ++i) {
            RefPtr<GameCenter::StrategyStock> pick = hub->strategyStockList.At(static_cast<size_t>(i));
            if (!pick)
                continue;
            MyStockInfo* row = AddRow(pick->symbol, i, true);
            if (!row)
                continue;
            row->signalPrice = pick->price;
            row->signalChange = pick->change;
            row->signalChangePercent = pick->change_range;
            row->UpdateFromStream();
            // A stock without a gathered history keeps its row, just without a signal date and
            // time.
            if (const auto found = table.find(pick->symbol); found != table.end()) {
                row->signalDate = found->second.signalDate;
                row->signalTime = found->second.signalTime;
            }
        }
    }
    RenumberRows();
    if (m_bound) {
        EndListAtFilterBar(false);
        ShowControl(m_controls.filterPanel, true);
        // All buttons are hidden first so that none from another page's set stays visible beside
        // the ones spread next.
        for (VC_Button* button : m_controls.filterButtons)
            ShowControl(button, false);
        if (latestDayOnly)
            SpreadFilterButtons(0, 5, 7);
        else
            SpreadFilterButtons(0, 4, 5);
        ShowHeaderButtons(6, 7);
    }
    SortRows();
    OnFilterButton(GetFilterButton(m_filterIndex));
}

// Makes one row per stock from bond signals. The first record of a stock sets the row and its
// signal; later ones only add their bond as a cell.
void ViewStockUI::LoadConvertibleBondZPRows(bool showAll)
{
    ClearRows();
    GameCenter* hub = Hub();
    std::map<std::string, MyStockInfo> table;
    int counter = 0;
    std::tm now {};
    // Read once, so that all bonds are measured against the same moment.
    GetTaiwanLocalTime(now);
    for (int i = 0; hub && i < hub->signalHistoryList.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = hub->signalHistoryList.At(static_cast<size_t>(i));
        if (!record || record->key.size() < kBondStampLength)
            continue;
        // Twelve characters of date and time, then the bond: "20240305133012341" gives the stamp
        // "202403051330" and the bond "12341". The stock itself comes from record->symbol.
        const std::string stamp = record->key.substr(0, kBondStampLength);
        const std::string bondCode = record->key.substr(kBondStampLength);
        const StockPreset* stock = ListedStock(record->symbol);
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(GetConvertibleBondTable().FindByKey(bondCode));
        if (!stock || !bond)
            continue;
        MyStockInfo row;
        row.symbol = record->symbol;
        row.FillFromPreset(*stock, false);
        row.bondCode = bondCode;
        // With the bond's code here, SelectSymbol finds this row by the bond and not by the stock
        // number.
        row.code = bondCode;
        if (!stock->ConvertibleBonds.empty()) {
            row.bondReceiveDate = bond->receiveDate;
            StockCell cell;
            cell.title = bond->name;
            cell.key = bondCode;
            cell.value = GetString(kNumberFormat, static_cast<double>(bond->lastClose));
            // Worked out only when the text is long enough for a ten-character date; a shorter one
            // leaves active at its default.
            if (bond->listingDate.size() > 9) {
                std::tm listing {};
                ExtractDateTime(bond->listingDate, listing);
                cell.active = DiffTime(now, listing) >= 0;
            }
            row.cells.push_back(std::move(cell));
        }
        row.stale = !record->current_match;
        // Rows that no longer match are kept but hidden, so the layout, hit tests and key steps
        // pass over them.
        if (!showAll)
            row.visible = !row.stale;
        row.UpdateFromStream();
        row.order = counter++;
        const std::string hhmm = stamp.substr(8, 4);
        row.signalDate = SlashedDate(stamp);
        row.signalTime = hhmm.empty() ? std::string() : HourMinute(hhmm);
        row.signalPrice = record->price;
        row.signalChange = record->change;
        row.signalChangePercent = record->changeRate;
        auto found = table.find(row.symbol);
        if (found != table.end()) {
            if (!row.cells.empty())
                found->second.cells.push_back(row.cells.front());
            continue;
        }
        row.history.push_back(EntryOf(row, true));
        // The key is copied out first, because the same call moves the row away.
        const std::string key = row.symbol;
        table.emplace(key, std::move(row));
    }
    for (auto& [symbol, row] : table)
        AppendRow(row);
    SortRowsBySignalTime();
    RenumberRows();
    if (m_bound)
        EndListAtFilterBar(true);
    FinishLoad();
}

// listBits is a sum of 1, 2 and 4, one for each list: 5 loads the first and the third. Lists 1 and
// 2 give their records rows directly, while list 4 first looks for a row the stock already has.
void ViewStockUI::LoadTreasureRows(int listBits)
{
    ClearRows();
    GameCenter* hub = Hub();
    static constexpr int kBits[3] = { 1, 2, 4 };
    for (size_t list = 0; list < 3 && hub; ++list) {
        const int bit = kBits[list];
        if ((listBits & bit) == 0)
            continue;
        LockedRecordList<GameCenter::TreasureStock>& records = hub->treasureStockLists[list];
        for (int i = 0; i < records.Count(); ++i) {
            RefPtr<GameCenter::TreasureStock> record = records.At(static_cast<size_t>(i));
            // Eleven characters at least, so the cut at the time cannot throw: "2024-03-05 13:30"
            // gives "2024-03-05" and "13:30".
            if (!record || record->time.size() < kTreasureTimeStart)
                continue;
            const std::string date = record->time.substr(0, kTreasureDateLength);
            const auto fill = [&](MyStockInfo& row) {
                row.signalDate = date;
                row.signalTime = record->time.substr(kTreasureTimeStart);
                row.signalPrice = record->close;
                row.signalChange = record->pxSpread;
                row.signalChangePercent = record->pxSpreadRate;
            };
            if (bit != 4) {
                MyStockInfo* row = AddRow(record->symbol, i, true);
                if (!row)
                    continue;
                // The list's bit is the row's kind, 1 or 2; rows from list 4 are not given one
                // here.
                row->signalKind = bit;
                fill(*row);
                row->value3 = record->value3;
                row->value4 = record->value4;
                row->UpdateFromStream();
                row->history.push_back(EntryOf(*row, true));
                continue;
            }
            MyStockInfo* earlier = nullptr;
            for (auto& row : m_rows) {
                // Rows of the lists loaded before count too. A record with the same date as the
                // row is not merged here and goes on to AddRow.
                if (row->symbol == record->symbol && row->signalDate != date) {
                    earlier = row.get();
                    break;
                }
            }
            if (earlier) {
                // Filled on a copy, so the new signal enters the history while the earlier row
                // keeps its own date, price and change.
                MyStockInfo entrySource = *earlier;
                fill(entrySource);
                earlier->history.push_back(EntryOf(entrySource, true));
                continue;
            }
            MyStockInfo* row = AddRow(record->symbol, i, true);
            if (!row)
                continue;
            fill(*row);
            row->UpdateFromStream();
            row->history.push_back(EntryOf(*row, true));
        }
    }
    if (m_bound)
        ShowHeaderButtons(6, 7);
    SortRows();
    if (m_bound) {
        HideFilterBar();
        // Below 7 at least one list is left out, and the filter bar is shown; with all three
        // loaded the list takes its place.
        if (listBits < 7) {
            EndListAtFilterBar(false);
            ShowControl(m_controls.filterPanel, true);
            SpreadFilterButtons(6, 8, 3);
            OnFilterButton(GetFilterButton(m_filterIndex));
        } else {
            EndListAtFilterBar(true);
            RestoreSelection();
        }
    } else {
        RestoreSelection();
    }
    // Comes last because restoring the selection may have scrolled to the chosen row; a freshly
    // loaded list starts at the top.
    SetScrollOffset(0);
}
