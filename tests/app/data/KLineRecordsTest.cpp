// K-line records: which row column each reader takes for each field, the rows too short to read, the
// minute bar's keyed row, and the "kbars" JSON the bars are handed on as.
#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "tests/app/data/ReplyRows.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bar = GameCenter::CandleChartData;
using MarketBar = GameCenter::MarketChartData;

// A field of a bar as a number, and the column each period's reader takes it from (-1: not read).
struct BarField {
    const char* name;
    // Returns the field widened to double, so that one table can serve integers, floats and the
    // date alike.
    std::function<double(const Bar&)> value;
    int day, week, month;
};

// The table is built on the first call and shared by the tests that walk through it. A field added
// to the bar needs one line here with its three columns.
const std::vector<BarField>& BarFields()
{
    // Where both are read, the month column is one past the week column: open is 3 and 4, amount
    // 31 and 32. The day layout follows its own order after value6. An empty date counts as 0
    // because std::stod throws on an empty text.
    static const std::vector<BarField> fields = {
        { "date", [](const Bar& b) { return b.date.empty() ? 0 : std::stod(b.date); }, 0, 0, 1 },
        { "open", [](const Bar& b) { return b.open; }, 3, 3, 4 },
        { "high", [](const Bar& b) { return b.high; }, 4, 4, 5 },
        { "low", [](const Bar& b) { return b.low; }, 5, 5, 6 },
        { "close", [](const Bar& b) { return b.close; }, 6, 6, 7 },
        { "value1", [](const Bar& b) { return b.value1; }, 23, 10, 11 },
        { "value2", [](const Bar& b) { return b.value2; }, 24, -1, -1 },
        { "value3", [](const Bar& b) { return b.value3; }, 25, 11, 12 },
        { "value4", [](const Bar& b) { return b.value4; }, 26, 12, 13 },
        { "volume", [](const Bar& b) { return b.volume; }, 7, 7, 8 },
        { "value5", [](const Bar& b) { return b.value5; }, 8, 8, 9 },
        { "value6", [](const Bar& b) { return b.value6; }, 9, 9, 10 },
        { "amount", [](const Bar& b) { return b.amount; }, 22, 31, 32 },
        { "mainForce", [](const Bar& b) { return b.mainForce; }, -1, 22, 23 },
        { "foreign", [](const Bar& b) { return b.foreign; }, -1, 23, 24 },
        { "investment", [](const Bar& b) { return b.investment; }, -1, 24, 25 },
        { "self", [](const Bar& b) { return b.self; }, -1, 25, 26 },
        { "selfHedge", [](const Bar& b) { return b.selfHedge; }, -1, 26, 27 },
        { "value7", [](const Bar& b) { return b.value7; }, 10, 13, 14 },
        { "value8", [](const Bar& b) { return b.value8; }, 11, 14, 15 },
        { "value9", [](const Bar& b) { return b.value9; }, 12, 15, 16 },
        { "value10", [](const Bar& b) { return b.value10; }, 13, 16, 17 },
        { "value11", [](const Bar& b) { return b.value11; }, 14, 17, 18 },
        { "value12", [](const Bar& b) { return b.value12; }, 19, 35, 36 },
        { "value13", [](const Bar& b) { return b.value13; }, 20, 36, 37 },
        { "value14", [](const Bar& b) { return b.value14; }, 21, 37, 38 },
        { "intValue1", [](const Bar& b) { return b.intValue1; }, 42, -1, -1 },
        { "value15", [](const Bar& b) { return b.value15; }, 43, -1, -1 },
        { "equivalent", [](const Bar& b) { return b.equivalent; }, 49, -1, -1 },
    };
    return fields;
}

// A period's reader on a row whose column i holds i (dates come out as the column number).
struct Period {
    const char* name;
    // The reader as a member pointer, called on a fresh bar in the loops below.
    void (Bar::*read)(TreeNode&);
    // Selects which of BarField's three column numbers belongs to this period.
    int BarField::*column;
    // The shortest row the reader accepts; with one column less it reads nothing.
    size_t minimum;
};
// For week and month the minimum is just past the highest column in the table, 37 and 38. The day
// reader asks for 53 columns although the highest one listed is 49.
const Period kPeriods[] = {
    { "day", &Bar::ReadDayRow, &BarField::day, 53 },
    { "week", &Bar::ReadWeekRow, &BarField::week, 38 },
    { "month", &Bar::ReadMonthRow, &BarField::month, 39 },
};

TEST(KLineRecords, EachPeriodReadsItsColumnsFromARowOfTheMinimumLength)
{
    for (const Period& period : kPeriods) {
        // A row of exactly the minimum length tests two things at once: that the length is
        // accepted and that each field comes from its own column.
        TreeNode row = NumberedRow(period.minimum);
        Bar bar;
        (bar.*period.read)(row);
        for (const BarField& field : BarFields()) {
            // Picks the column for this period: for "open" it is 3 in a day or week row and 4 in a
            // month row. As column i holds i, that number is also the value expected in the field.
            const int column = field.*period.column;
            EXPECT_DOUBLE_EQ(field.value(bar), column < 0 ? 0 : column) << period.name << ' ' << field.name;
        }
    }
}

// The length check covers the row as a whole. Nearly all columns are present here, and still not
// one field may be filled, so a bar is not left half read.
TEST(KLineRecords, ARowOneColumnShortLeavesTheWholeBarAtItsDefaults)
{
    for (const Period& period : kPeriods) {
        TreeNode row = NumberedRow(period.minimum - 1);
        Bar bar;
        (bar.*period.read)(row);
        // Checked as text, because the table's date function gives 0 both for an empty date and
        // for the "0" of a numbered row.
        EXPECT_EQ(bar.date, "") << period.name;
        for (const BarField& field : BarFields())
            EXPECT_DOUBLE_EQ(field.value(bar), 0) << period.name << ' ' << field.name;
    }
}

// A day's day-trade lots and a week's or month's net buying come after the close: an empty column
// says they are not out yet (a "0" is a figure), whatever the other columns hold.
TEST(KLineRecords, AnEmptyAfterCloseColumnSaysItsFiguresAreNotOut)
{
    // The deciding column is the one that fills equivalent in a day row (49) and mainForce in a
    // week row (22) or month row (23).
    const struct {
        const Period& period;
        size_t column;
    } cases[] = { { kPeriods[0], 49 }, { kPeriods[1], 22 }, { kPeriods[2], 23 } };
    for (const auto& c : cases) {
        for (const char* text : { "", "0", "12" }) {
            // The other columns hold numbers, so the flag can follow from the changed column
            // alone.
            TreeNode row = NumberedRow(c.period.minimum);
            row.children[c.column].value = text;
            Bar bar;
            (bar.*c.period.read)(row);
            // The first character is the terminator only for the empty text, so "0" and "12" both
            // expect true.
            EXPECT_EQ(bar.afterCloseOut, *text != 0) << c.period.name << " \"" << text << '"';
        }
    }
}

TEST(KLineRecords, ValuesConvertByTheReplyRules)
{
    TreeNode row = NumberedRow(53);
    row.children[3].value = "";     // empty: the default stays
    row.children[4].value = "null"; // not a number: 0
    row.children[5].value = "12.5%";
    row.children[7].value = "1234.9"; // an int takes the leading integer
    Bar bar;
    // Set before the read to tell the two outcomes apart: an empty column keeps the 99, whereas
    // the unreadable text in the next column gives 0.
    bar.open = 99;
    bar.ReadDayRow(row);
    EXPECT_FLOAT_EQ(bar.open, 99);
    EXPECT_FLOAT_EQ(bar.high, 0);
    EXPECT_FLOAT_EQ(bar.low, 12.5f);
    EXPECT_EQ(bar.volume, 1234);
}

// An index bar reads the same rows as a stock bar and takes three more integers from neighbouring
// columns, starting at 32 in a week row and 33 in a month row. A row one column short gives none
// of them, and neither does a day row.
TEST(KLineRecords, IndexBarsReadThreeMoreValuesOnlyFromFullRows)
{
    struct Case {
        void (MarketBar::*read)(TreeNode&);
        size_t columns;
        int first; // column of extraInt1, or -1 when nothing is read
    };
    const Case cases[] = {
        { &MarketBar::ReadWeekRow, 38, 32 },
        { &MarketBar::ReadWeekRow, 37, -1 },
        { &MarketBar::ReadMonthRow, 39, 33 },
        { &MarketBar::ReadMonthRow, 38, -1 },
        { &MarketBar::ReadDayRow, 53, -1 },
    };
    for (const Case& c : cases) {
        TreeNode row = NumberedRow(c.columns);
        MarketBar bar;
        (bar.*c.read)(row);
        // A full week row gives 32, 33 and 34; where nothing is read the three stay 0.
        const int expected = c.first < 0 ? 0 : c.first;
        EXPECT_EQ(bar.extraInt1, expected) << c.columns;
        EXPECT_EQ(bar.extraInt2, c.first < 0 ? 0 : c.first + 1) << c.columns;
        EXPECT_EQ(bar.extraInt3, c.first < 0 ? 0 : c.first + 2) << c.columns;
    }
    // The day reader is the stock bar's.
    TreeNode day = NumberedRow(53);
    MarketBar bar;
    bar.ReadDayRow(day);
    EXPECT_EQ(bar.equivalent, 49);
}

TEST(KLineRecords, LightBarsAndIndexFutureBars)
{
    // Ten columns are the minimum for a light bar, and value6 comes from the last of them, column
    // 9.
    TreeNode ten = NumberedRow(10);
    GameCenter::CandleData candle;
    candle.ReadJson(ten);
    EXPECT_EQ(candle.date, "0");
    EXPECT_FLOAT_EQ(candle.value1, 3);
    EXPECT_EQ(candle.intValue, 7);
    EXPECT_FLOAT_EQ(candle.value6, 9);
    // With nine columns the date stays empty although its own column is there.
    TreeNode nine = NumberedRow(9);
    GameCenter::CandleData shortCandle;
    shortCandle.ReadJson(nine);
    EXPECT_EQ(shortCandle.date, "");

    struct Case {
        const char* name;
        void (GameCenter::TXFCandleData::*read)(TreeNode&);
        size_t columns;
        const char* text1;
        const char* text2;
        const char* text5;
        float value1;
        int intValue1;
        int intValue2;
    };
    // The three readers differ in row length and in layout. The week and month row has one column
    // more than the day row, so text5, value1 and the two integers move up by one, and text2 comes
    // from column 1 and not from column 0 again. The after-hours reader takes no text5 and no
    // second integer. Each length is tried again one column short, where nothing may be read.
    const Case cases[] = {
        { "regular day", &GameCenter::TXFCandleData::ReadTxfDayJson, 13, "0", "0", "3", 4, 10, 12 },
        { "regular week and month", &GameCenter::TXFCandleData::ReadZtxaJson, 14, "0", "1", "4", 5, 11, 13 },
        { "after hours", &GameCenter::TXFCandleData::ReadJson, 11, "0", "0", "", 3, 9, 0 },
        { "regular day, short", &GameCenter::TXFCandleData::ReadTxfDayJson, 12, "", "", "", 0, 0, 0 },
        { "regular week, short", &GameCenter::TXFCandleData::ReadZtxaJson, 13, "", "", "", 0, 0, 0 },
        { "after hours, short", &GameCenter::TXFCandleData::ReadJson, 10, "", "", "", 0, 0, 0 },
    };
    for (const Case& c : cases) {
        TreeNode row = NumberedRow(c.columns);
        GameCenter::TXFCandleData bar;
        (bar.*c.read)(row);
        EXPECT_EQ(bar.text1, c.text1) << c.name;
        EXPECT_EQ(bar.text2, c.text2) << c.name;
        EXPECT_EQ(bar.text5, c.text5) << c.name;
        EXPECT_FLOAT_EQ(bar.value1, c.value1) << c.name;
        EXPECT_EQ(bar.intValue1, c.intValue1) << c.name;
        EXPECT_EQ(bar.intValue2, c.intValue2) << c.name;
    }
}

TEST(KLineRecords, MinuteBarsJoinDateAndMinute)
{
    // Date and minute are joined into one text: "20250312" and "0905" give "202503120905".
    TreeNode full = KeyedRow(R"({"date":"20250312","hhmm":"0905","open":"10.5","volume":"12","price":"1234567.25"})");
    GameCenter::MinK bar;
    bar.ReadJson(full);
    EXPECT_EQ(bar.date, "202503120905");
    EXPECT_FLOAT_EQ(bar.open, 10.5f);
    EXPECT_EQ(bar.volume, 12);
    EXPECT_DOUBLE_EQ(bar.price, 1234567.25);
    // The row has no close member, so the field keeps its 0.
    EXPECT_FLOAT_EQ(bar.close, 0);

    // A minute without a date is dropped and does not become a date of four digits, but the prices
    // of the row are still read.
    TreeNode minuteOnly = KeyedRow(R"({"hhmm":"0905","close":"3"})");
    GameCenter::MinK other;
    other.ReadJson(minuteOnly);
    EXPECT_EQ(other.date, "");
    EXPECT_FLOAT_EQ(other.close, 3);
}

// Renders a tree as JSON text, so that the lists can be compared with the exact output, member
// order included.
std::string Written(TreeNode& root)
{
    std::ostringstream out;
    JsonDocument(&root).Write(out, 0);
    return out.str();
}

TEST(KLineRecords, BarListsAreWrittenAsKbarsInListOrder)
{
    LockedRecordList<Bar> bars;
    auto* first = new Bar;
    first->date = "20250311";
    // These prices test how numbers become text. The float nearest to 23035.73 is 23035.73046875
    // and must still be written as "23035.73"; 1234567 must come out in full and not in exponent
    // form.
    first->open = 23035.73f;
    first->high = 23.45f;
    first->low = 1234567;
    first->close = -0.5f;
    first->volume = 12;
    first->equivalent = -3;
    bars.PushBack(first);
    auto* second = new Bar;
    // Apart from its date, this bar sets just mainForce; the others must be written as "0" and not
    // left out.
    second->date = "20250312";
    second->mainForce = 7;
    bars.PushBack(second);

    TreeNode root;
    GameCenter::CandleListToJson(bars, root);
    // Each bar becomes a child of its own directly under the root. These children share the name
    // "kbars", and the writer joins them into the one array seen below.
    ASSERT_EQ(root.children.size(), 2u);
    // Figures are written as quoted texts, in a fixed order of twelve members. Fields such as
    // value1 or amount are not part of a stock bar's output.
    EXPECT_EQ(Written(root),
        R"({"kbars":[{"date":"20250311","open":"23035.73","high":"23.45","low":"1234567","close":"-0.5","volume":"12",)"
        R"("mainForce":"0","foreign":"0","investment":"0","self":"0","selfHedge":"0","equivalent":"-3"},)"
        R"({"date":"20250312","open":"0","high":"0","low":"0","close":"0","volume":"0","mainForce":"7","foreign":"0",)"
        R"("investment":"0","self":"0","selfHedge":"0","equivalent":"0"}]})");

    LockedRecordList<MarketBar> indexBars;
    auto* index = new MarketBar;
    index->date = "20250312";
    // Thirteen significant digits; the text checked below shows that none is lost on the way.
    index->amount = 352345678901.5;
    index->close = 23035.73f;
    indexBars.PushBack(index);
    TreeNode indexRoot;
    GameCenter::MarketChartListToJson(indexBars, indexRoot);
    ASSERT_EQ(indexRoot.children.size(), 1u);
    const TreeNode& kbar = indexRoot.children[0];
    EXPECT_EQ(kbar.name, "kbars");
    // One member more than a stock bar: the last one, "price", carries the bar's amount.
    ASSERT_EQ(kbar.children.size(), 13u);
    EXPECT_EQ(kbar.children.back().name, "price");
    EXPECT_EQ(kbar.children.back().value, "352345678901.5");
    EXPECT_EQ(kbar.children[4].name, "close");
    EXPECT_EQ(kbar.children[4].value, "23035.73") << "an index's price with every digit it has";

    // An empty list adds nothing, and what the root held stays in front.
    LockedRecordList<Bar> none;
    GameCenter::CandleListToJson(none, indexRoot);
    EXPECT_EQ(indexRoot.children.size(), 1u);

    LockedRecordList<GameCenter::CorporateData> rows;
    auto* row = new GameCenter::CorporateData;
    row->date = "20250312";
    row->foreign = -12;
    rows.PushBack(row);
    // Written into the root that already holds the index bar. The new row goes behind it under the
    // same name, so a root that is used again collects the rows of both lists.
    GameCenter::CorporateListToJson(rows, indexRoot);
    ASSERT_EQ(indexRoot.children.size(), 2u);
    EXPECT_EQ(indexRoot.children[1].name, "kbars");
    EXPECT_EQ(indexRoot.children[1].GetOrAddChild("foreign")->value, "-12");
}

} // namespace
