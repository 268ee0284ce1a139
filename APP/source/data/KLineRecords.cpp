/*
 * Turns reply rows into bar records and writes lists of bars back out as "kbars" nodes. For stock
 * and index bars the column tables below say where each period keeps a field, and ReadRow walks
 * them with the period as index; the lighter bars and the index future's bars name their columns
 * in their own readers. Positional readers compare the row's length with a minimum before they
 * touch a field, so a short row changes nothing. Minute bars are read by member name instead. On
 * the way out, ListToJson holds the list's lock and lets each record write itself.
 */
#include "data/KLineRecords.h"

#include "data/ChipsRecords.h"
#include "data/RecordFields.h"

#include "Plinth/base/cslock.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <array>
#include <utility>

namespace {

// Marks a field that a period's rows do not carry; ReadBarColumn skips it and the field keeps its
// default.
constexpr int kNone = -1;

// The row columns each period's reader takes a field from (day, week, month).
template <typename Field>
struct BarColumn {
    // A pointer to member, so that one loop in ReadRow can fill different fields of the same type.
    Field GameCenter::CandleChartData::*field;
    // Indexed by Period, so the three entries must stay in the order of that enum: Day 0, Week 1,
    // Month 2.
    std::array<int, 3> column;
};

using Bar = GameCenter::CandleChartData;

// Each minimum must exceed the highest column its period reads. For week and month it is exactly
// one more (columns 37 and 38); day rows are read up to column 49 but must have 53 columns.
constexpr std::array<int, 3> kMinimumColumns { 53, 38, 39 };
// Month rows carry the date in column 1, and each month column in these tables is one past the
// week's: open is 3 for a week and 4 for a month.
constexpr BarColumn<std::string> kDateColumn { &Bar::date, { 0, 0, 1 } };
// Day rows agree with week rows up to column 9 and then part: value1 is column 23 of a day but 10
// of a week. A new entry with a higher column may need a larger kMinimumColumns.
constexpr BarColumn<float> kFloatColumns[] = {
    { &Bar::open, { 3, 3, 4 } },
    { &Bar::high, { 4, 4, 5 } },
    { &Bar::low, { 5, 5, 6 } },
    { &Bar::close, { 6, 6, 7 } },
    { &Bar::value1, { 23, 10, 11 } },
    { &Bar::value2, { 24, kNone, kNone } },
    { &Bar::value3, { 25, 11, 12 } },
    { &Bar::value4, { 26, 12, 13 } },
    { &Bar::value5, { 8, 8, 9 } },
    { &Bar::value6, { 9, 9, 10 } },
    { &Bar::value7, { 10, 13, 14 } },
    { &Bar::value8, { 11, 14, 15 } },
    { &Bar::value9, { 12, 15, 16 } },
    { &Bar::value10, { 13, 16, 17 } },
    { &Bar::value11, { 14, 17, 18 } },
    { &Bar::value12, { 19, 35, 36 } },
    { &Bar::value13, { 20, 36, 37 } },
    { &Bar::value14, { 21, 37, 38 } },
    { &Bar::value15, { 43, kNone, kNone } },
};
// The five fields from mainForce to selfHedge exist only in week and month rows, intValue1 and
// equivalent only in day rows.
constexpr BarColumn<int32_t> kIntColumns[] = {
    { &Bar::volume, { 7, 7, 8 } },
    { &Bar::mainForce, { kNone, 22, 23 } },
    { &Bar::foreign, { kNone, 23, 24 } },
    { &Bar::investment, { kNone, 24, 25 } },
    { &Bar::self, { kNone, 25, 26 } },
    { &Bar::selfHedge, { kNone, 26, 27 } },
    { &Bar::intValue1, { 42, kNone, kNone } },
    { &Bar::equivalent, { 49, kNone, kNone } },
};
constexpr BarColumn<double> kAmountColumn { &Bar::amount, { 22, 31, 32 } };
// The column whose empty text says that the row's after-close figures are not out yet.
constexpr std::array<int, 3> kAfterCloseColumn { 49, 22, 23 };

// Record is deduced from both the object and the member pointer, and the two must agree: a field
// inherited from CandleChartData cannot be named this way for a MarketChartData object.
template <typename Record, typename Field>
void ReadBarColumn(Record& record, Field Record::*field, const TreeNode& row, int k)
{
    // The test must come before the cast, which would turn -1 into a huge index.
    if (k != kNone)
        ReadColumn(row, static_cast<size_t>(k), record.*field);
}

bool HasColumns(const TreeNode& row, size_t count)
{
    return row.children.size() >= count;
}

// The bar's members as the subscription hub reads them back, each price and amount with all its
// digits (an index at 23035.73 is no 23035.7).
void WriteBarMembers(const Bar& bar, TreeNode& node)
{
    // The values below are appended to what the children already hold, so the node should arrive
    // without these members.
    node.name = "kbars";
    node.GetOrAddChild("date")->value += bar.date;
    for (const auto& [name, value] : { std::pair { "open", bar.open }, { "high", bar.high }, { "low", bar.low },
             { "close", bar.close } })
        AppendExactFloatWithSpace(node.GetOrAddChild(name)->value, value);
    for (const auto& [name, value] : { std::pair { "volume", bar.volume }, { "mainForce", bar.mainForce },
             { "foreign", bar.foreign }, { "investment", bar.investment }, { "self", bar.self },
             { "selfHedge", bar.selfHedge }, { "equivalent", bar.equivalent } })
        AppendSignedIntWithSpace(node.GetOrAddChild(name)->value, value);
}

// One "kbars" child of the root per record, in list order, under the list's lock.
template <typename T>
void ListToJson(LockedRecordList<T>& list, TreeNode& root)
{
    // Held for the whole walk, so that a thread adding or removing records under the same lock
    // cannot upset the loop.
    CS_AutoLock guard(list.lock);
    for (const RefPtr<T>& record : list.records) {
        // Null entries produce no child, so the root can gain fewer children than the list has
        // entries.
        if (!record)
            continue;
        TreeNode node;
        node.name = "object";
        // For candle records the call is virtual, so an index bar adds its "price" even when it is
        // reached through the base type.
        record->WriteKbarJson(node);
        // Appended after whatever children the root already has.
        root.children.push_back(std::move(node));
    }
}

} // namespace

// The one reader behind all stock and index bars. Its result matters to the index readers, which
// go on to further columns only after true.
bool GameCenter::CandleChartData::ReadRow(TreeNode& row, Period period)
{
    if (!HasColumns(row, static_cast<size_t>(kMinimumColumns[period])))
        return false;
    ReadBarColumn(*this, kDateColumn.field, row, kDateColumn.column[period]);
    for (const auto& column : kFloatColumns)
        ReadBarColumn(*this, column.field, row, column.column[period]);
    for (const auto& column : kIntColumns)
        ReadBarColumn(*this, column.field, row, column.column[period]);
    ReadBarColumn(*this, kAmountColumn.field, row, kAmountColumn.column[period]);
    // The number itself is thrown away; only the empty flag is wanted, because a stored 0 cannot
    // tell an empty column from a real zero.
    int32_t figure = 0;
    bool empty = false;
    ReadColumn(row, static_cast<size_t>(kAfterCloseColumn[period]), figure, empty);
    // A week row with nothing in column 22 gives mainForce 0 and false here, while the text "0"
    // gives mainForce 0 and true. A row that is too short never gets this far and leaves the
    // default, true.
    afterCloseOut = !empty;
    return true;
}

void GameCenter::CandleChartData::ReadDayRow(TreeNode& row)
{
    // The result is dropped: the caller is not told of a short row and finds the record unchanged.
    ReadRow(row, Day);
}

void GameCenter::CandleChartData::ReadWeekRow(TreeNode& row)
{
    ReadRow(row, Week);
}

void GameCenter::CandleChartData::ReadMonthRow(TreeNode& row)
{
    ReadRow(row, Month);
}

void GameCenter::CandleChartData::WriteKbarJson(TreeNode& node)
{
    WriteBarMembers(*this, node);
}

void GameCenter::MarketChartData::ReadDayRow(TreeNode& row)
{
    // A day row has no extra values, so extraInt1 to extraInt3 stay 0.
    ReadRow(row, Day);
}

void GameCenter::MarketChartData::ReadWeekRow(TreeNode& row)
{
    // The length check in ReadRow covers the extra columns too: 32 to 34 lie below the week
    // minimum of 38.
    if (!ReadRow(row, Week))
        return;
    ReadBarColumn(*this, &MarketChartData::extraInt1, row, 32);
    ReadBarColumn(*this, &MarketChartData::extraInt2, row, 33);
    ReadBarColumn(*this, &MarketChartData::extraInt3, row, 34);
}

void GameCenter::MarketChartData::ReadMonthRow(TreeNode& row)
{
    // As with the shared fields, the month's extra columns are one past the week's, 33 to 35, and
    // lie below the minimum of 39.
    if (!ReadRow(row, Month))
        return;
    ReadBarColumn(*this, &MarketChartData::extraInt1, row, 33);
    ReadBarColumn(*this, &MarketChartData::extraInt2, row, 34);
    ReadBarColumn(*this, &MarketChartData::extraInt3, row, 35);
}

void GameCenter::MarketChartData::WriteKbarJson(TreeNode& node)
{
    WriteBarMembers(*this, node);
    // The amount is a double and goes through the double's own writer, not the float one used for
    // the prices.
    AppendExactNumberWithSpace(node.GetOrAddChild("price")->value, amount);
}

void GameCenter::CandleData::ReadJson(TreeNode& row)
{
    // Column 9 is the last one read, hence ten; columns 1 and 2 are passed over.
    if (!HasColumns(row, 10))
        return;
    ReadBarColumn(*this, &CandleData::date, row, 0);
    ReadBarColumn(*this, &CandleData::value1, row, 3);
    ReadBarColumn(*this, &CandleData::value2, row, 4);
    ReadBarColumn(*this, &CandleData::value3, row, 5);
    ReadBarColumn(*this, &CandleData::value4, row, 6);
    ReadBarColumn(*this, &CandleData::intValue, row, 7);
    ReadBarColumn(*this, &CandleData::value5, row, 8);
    ReadBarColumn(*this, &CandleData::value6, row, 9);
}

void GameCenter::TXFCandleData::ReadTxfDayJson(TreeNode& row)
{
    if (!HasColumns(row, 13))
        return;
    ReadBarColumn(*this, &TXFCandleData::text2, row, 0);
    // text1 is the record's key. This layout has no separate column for it, so column 0 serves as
    // both, and the copy must follow the reading of text2.
    text1 = text2;
    ReadBarColumn(*this, &TXFCandleData::text3, row, 1);
    ReadBarColumn(*this, &TXFCandleData::text4, row, 2);
    ReadBarColumn(*this, &TXFCandleData::text5, row, 3);
    ReadBarColumn(*this, &TXFCandleData::value1, row, 4);
    ReadBarColumn(*this, &TXFCandleData::value2, row, 5);
    ReadBarColumn(*this, &TXFCandleData::value3, row, 6);
    ReadBarColumn(*this, &TXFCandleData::value4, row, 7);
    ReadBarColumn(*this, &TXFCandleData::value5, row, 8);
    ReadBarColumn(*this, &TXFCandleData::value6, row, 9);
    ReadBarColumn(*this, &TXFCandleData::intValue1, row, 10);
    ReadBarColumn(*this, &TXFCandleData::value7, row, 11);
    ReadBarColumn(*this, &TXFCandleData::intValue2, row, 12);
}

void GameCenter::TXFCandleData::ReadZtxaJson(TreeNode& row)
{
    // Here text1 has a column of its own in front, which moves every other field one to the right
    // of ReadTxfDayJson's layout and raises the minimum from 13 to 14.
    if (!HasColumns(row, 14))
        return;
    ReadBarColumn(*this, &TXFCandleData::text1, row, 0);
    ReadBarColumn(*this, &TXFCandleData::text2, row, 1);
    ReadBarColumn(*this, &TXFCandleData::text3, row, 2);
    ReadBarColumn(*this, &TXFCandleData::text4, row, 3);
    ReadBarColumn(*this, &TXFCandleData::text5, row, 4);
    ReadBarColumn(*this, &TXFCandleData::value1, row, 5);
    ReadBarColumn(*this, &TXFCandleData::value2, row, 6);
    ReadBarColumn(*this, &TXFCandleData::value3, row, 7);
    ReadBarColumn(*this, &TXFCandleData::value4, row, 8);
    ReadBarColumn(*this, &TXFCandleData::value5, row, 9);
    ReadBarColumn(*this, &TXFCandleData::value6, row, 10);
    ReadBarColumn(*this, &TXFCandleData::intValue1, row, 11);
    ReadBarColumn(*this, &TXFCandleData::value7, row, 12);
    ReadBarColumn(*this, &TXFCandleData::intValue2, row, 13);
}

void GameCenter::TXFCandleData::ReadJson(TreeNode& row)
{
    // The shortest layout: there is no text5, so value1 already follows in column 3, and text5,
    // value7 and intValue2 keep their defaults. The row must have eleven columns although column 9
    // is the last one stored.
    if (!HasColumns(row, 11))
        return;
    ReadBarColumn(*this, &TXFCandleData::text2, row, 0);
    text1 = text2;
    ReadBarColumn(*this, &TXFCandleData::text3, row, 1);
    ReadBarColumn(*this, &TXFCandleData::text4, row, 2);
    ReadBarColumn(*this, &TXFCandleData::value1, row, 3);
    ReadBarColumn(*this, &TXFCandleData::value2, row, 4);
    ReadBarColumn(*this, &TXFCandleData::value3, row, 5);
    ReadBarColumn(*this, &TXFCandleData::value4, row, 6);
    ReadBarColumn(*this, &TXFCandleData::value5, row, 7);
    ReadBarColumn(*this, &TXFCandleData::value6, row, 8);
    ReadBarColumn(*this, &TXFCandleData::intValue1, row, 9);
}

void GameCenter::MinK::ReadJson(TreeNode& row)
{
    if (const TreeNode* node = row.FindChild("date")) {
        date = node->value;
        // The minute is appended only when there is a date: "20240105" and "0901" give the key
        // "202401050901", while a row without "date" leaves the key empty even if it has "hhmm".
        if (const TreeNode* minute = row.FindChild("hhmm"))
            date += minute->value;
    }
    ReadMember(row, "open", open);
    ReadMember(row, "high", high);
    ReadMember(row, "low", low);
    ReadMember(row, "close", close);
    ReadMember(row, "volume", volume);
    ReadMember(row, "avgPrice", avgPrice);
    ReadMember(row, "price", price);
}

void GameCenter::CandleListToJson(LockedRecordList<CandleChartData>& list, TreeNode& root)
{
    // ListToJson is local to this source, so each record type needs a named entry like this one;
    // the type must offer WriteKbarJson.
    ListToJson(list, root);
}

void GameCenter::MarketChartListToJson(LockedRecordList<MarketChartData>& list, TreeNode& root)
{
    ListToJson(list, root);
}

void GameCenter::CorporateListToJson(LockedRecordList<CorporateData>& list, TreeNode& root)
{
    ListToJson(list, root);
}
