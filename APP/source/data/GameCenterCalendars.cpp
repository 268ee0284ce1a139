// Market and stock calendars: events of the market calendar and of a stock's three calendars, each a
// record with the index of its category among the names of a string text. The market calendar and
// the 10036 set keep the reply's rows reversed; the 10033 and 10034 sets make two dated records of
// every row that has both dates, in reply order.
#include "data/GameCenter.h"

#include "data/DataSetReplies.h"
#include "data/HolderRecords.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"

#include <algorithm>

namespace {

// String texts of the category names, split at ",".
constexpr int kMarketCategoriesText = 174;
constexpr int kStockCategoriesText = 175;
// The stock category whose events count only with a note (the record's sixth text).
constexpr int kCategoryNeedingNote = 1;

// The two date columns of a 10033 or 10034 row and the category position of each.
struct DatedColumns {
    size_t firstColumn;
    int firstCategory;
    size_t secondColumn;
    int secondCategory;
};
constexpr DatedColumns kDividendDates { 4, 8, 5, 9 };
constexpr DatedColumns kRightsDates { 6, 10, 7, 11 };

int CategoryIndex(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// A date of ten characters or fewer with separators after the year and the month ("2025/03/20",
// "2025/03") as its digits alone. A text too short to hold both separators stays as it is.
std::string DateDigits(const std::string& column)
{
    std::string date = column.substr(0, 10);
    if (date.size() < 7)
        return date;
    if (date.size() > 7)
        date.erase(7, 1);
    date.erase(4, 1);
    return date;
}

const std::string* RowText(const TreeNode& row, size_t column)
{
    return column < row.children.size() ? &row.children[column].value : nullptr;
}

using Calendar = GameCenter::CalendarData;

// Appends the row's two dated records when both date columns hold a text; the caller holds the
// list's lock.
void AddDatedRecords(LockedRecordList<Calendar>& list, const TreeNode& row, const DatedColumns& columns,
    const std::vector<std::string>& names)
{
    const std::string* first = RowText(row, columns.firstColumn);
    const std::string* second = RowText(row, columns.secondColumn);
    if (!first || !second || first->empty() || second->empty())
        return;
    for (const auto& [date, category] : { std::pair { first, columns.firstCategory }, { second, columns.secondCategory } }) {
        auto* record = new Calendar; // the list adopts this reference
        if (const std::string* number = RowText(row, 1))
            record->text1 = *number;
        if (const std::string* name = RowText(row, 2))
            record->text2 = *name;
        record->text3 = DateDigits(*date);
        // A string table with too few names gives no category rather than one it cannot name.
        if (category < static_cast<int>(names.size())) {
            record->text4 = names[static_cast<size_t>(category)];
            record->categoryIndex = category;
        }
        list.PushBack(record);
    }
}

std::vector<std::string> CategoryNames(int textId)
{
    return TextSplitter(GetString(textId), ',').Pieces();
}

// The steps of the 10033 and 10034 replies: the dated records of every row replace the list, which
// is labelled with the stock.
void StoreDatedRecords(GameCenter& hub, HTTPRequest* request, LockedRecordList<Calendar>& list,
    const DatedColumns& columns, int event)
{
    TreeNode tree;
    int error = 0;
    if (hub.ParseDataReply(request, tree, error)) {
        const std::vector<std::string> names = CategoryNames(kStockCategoriesText);
        list.Clear();
        CS_AutoLock guard(list.lock);
        list.key = ArgAt(*request, 0);
        for (const TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext())
            AddDatedRecords(list, *row, columns, names);
    }
    BroadcastUiMessage(event, error, 0, request->windowId);
}

} // namespace

bool GameCenter::RequestMarketCalendar(const std::string& month, bool showBusy, const std::string& requesterName)
{
    return SendMarketData("api/data/D7-14600b/" + PathSegment(month), { month }, &GameCenter::OnMarketCalendarReply, showBusy,
        requesterName);
}

void GameCenter::OnMarketCalendarReply(HTTPRequest* request)
{
    const std::vector<std::string> names = CategoryNames(kMarketCategoriesText);
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error)) {
        BroadcastUiMessage(EventMarketCalendarEmpty, error, 0, request->windowId);
        return;
    }
    const bool ofMonth = !ArgAt(*request, 0).empty();
    // Only the open calendar's events (no month) get their category index.
    RefillRows(ofMonth ? calendarList : marketCalendarList, tree, "Data",
        [&](Calendar& record, TreeNode& row) {
            record.ReadMarketJson(row);
            if (!ofMonth)
                record.categoryIndex = CategoryIndex(names, record.text4);
        },
        RowOrder::Reversed, nullptr);
    BroadcastUiMessage(ofMonth ? EventCalendarReady : EventMarketCalendarEmpty, 0, 0, request->windowId);
}

bool GameCenter::RequestStockCalendar10036(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10036a", symbol, 999), { symbol }, &GameCenter::OnStockCalendar10036Reply,
        showBusy, requesterName);
}

void GameCenter::OnStockCalendar10036Reply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const std::vector<std::string> names = CategoryNames(kStockCategoriesText);
        // Labelled with the stock: the list also holds the market's events of a month.
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(calendarList, tree, "Data",
            [&](Calendar& record, TreeNode& row) {
                record.ReadJson10036(row);
                const int index = CategoryIndex(names, record.text4);
                record.categoryIndex = index == kCategoryNeedingNote && record.text6.empty() ? -1 : index;
            },
            RowOrder::Reversed, &symbol);
    }
    BroadcastUiMessage(EventCalendarReady, error, 0, request->windowId);
}

bool GameCenter::RequestStockCalendar10033(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10033a", symbol, 999), { symbol }, &GameCenter::OnStockCalendar10033Reply,
        showBusy, requesterName);
}

bool GameCenter::RequestStockCalendar10034(const std::string& symbol, bool showBusy, const std::string& requesterName)
{
    return SendMarketData(DataSetPath("BU1-10034a", symbol, 999), { symbol }, &GameCenter::OnStockCalendar10034Reply,
        showBusy, requesterName);
}

void GameCenter::OnStockCalendar10033Reply(HTTPRequest* request)
{
    StoreDatedRecords(*this, request, stockCalendar10033List, kDividendDates, EventStockCalendar10033Ready);
}

void GameCenter::OnStockCalendar10034Reply(HTTPRequest* request)
{
    StoreDatedRecords(*this, request, stockCalendar10034List, kRightsDates, EventStockCalendar10034Ready);
}
