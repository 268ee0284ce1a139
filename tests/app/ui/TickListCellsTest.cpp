// The tick list's cells: what each trade's row says (the highlight and colour codes before each
// text), which trades get a big-trade mark, and the decoding of a cell.
#include "ui/TickListCells.h"

#include "Plinth/display/Canvas.h"

#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "stream/MatchTick.h"
#include "tests/support/RecordingDisplay.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/StringTableFixture.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "ui/TickListSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class TickListCells : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("147\tMarket\t市價\t市价\n161\tBig\t大單\t大单\n169\tHuge\t特大\t特大\n16\t%d\t%d\t%d"); }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        GetStringTable().Clear();
    }

    static MatchTick Tick(const std::string& time, double price, int volume, double bid, double ask)
    {
        MatchTick tick;
        tick.timeText = time;
        tick.price = price;
        tick.volume = volume;
        tick.bidPrice = bid;
        tick.askPrice = ask;
        return tick;
    }
    static std::vector<std::string> Row(const std::vector<MatchTick>& ticks, int columns = 6)
    {
        TickCellRules rules;
        rules.reference = 100;
        rules.limitUp = 110;
        rules.limitDown = 90;
        rules.bigTradeColumn = columns == 6;
        std::vector<std::string> items;
        BuildTickCells(ticks, rules, items);
        return items;
    }
};

// One trade against reference 100 (limits 110 and 90): its bid, ask, price and volume cells.
TEST_F(TickListCells, EachCellCarriesItsHighlightAndColour)
{
    struct Case {
        const char* what;
        double price, bid, ask;
        const char* bidCell;
        const char* askCell;
        const char* priceCell;
        const char* volumeCell;
    };
    const Case cases[] = {
        { "above the reference, bought at the ask", 101, 100.5, 101, "0r100.5", "0r101.0", "0r101.0", "0r2" },
        { "below it, sold at the bid", 99, 99, 99.5, "0g99.0", "0g99.5", "0g99.0", "0g2" },
        { "at it, between bid and ask", 100, 99.5, 100.5, "0g99.5", "0r100.5", "0n100.0", "0n2" },
        { "at the limit up", 110, 109.5, 110, "0r109.5", "1r110.0", "1r110.0", "0r2" },
        { "at the limit down", 90, 90, 90.5, "1g90.0", "0g90.5", "1g90.0", "0g2" },
        { "market bid, no ask", 101, 0, -1, "0n市價", "0n- -", "0r101.0", "0r2" },
        { "no quotes: the volume by the price", 99, 0, 0, "0n市價", "0n市價", "0g99.0", "0g2" },
        { "a trade price of 0: the text of the market price", 0, 99.5, 100.5, "0g99.5", "0r100.5", "0n市價", "0g2" },
        { "a trade price below 0: no price", -1, 99.5, 100.5, "0g99.5", "0r100.5", "0n- -", "0g2" },
    };
    for (const Case& c : cases) {
        const std::vector<std::string> items = Row({ Tick("2025/03/12 10:00:05", c.price, 2, c.bid, c.ask) });
        ASSERT_EQ(items.size(), 6u) << c.what;
        EXPECT_EQ(items[0], "10:00:05") << c.what;
        EXPECT_EQ(items[1], c.bidCell) << c.what;
        EXPECT_EQ(items[2], c.askCell) << c.what;
        EXPECT_EQ(items[3], c.priceCell) << c.what;
        EXPECT_EQ(items[4], c.volumeCell) << c.what;
        EXPECT_EQ(items[5], std::string("0") + c.volumeCell[1]) << c.what;
    }
}

// Big trades are marked, except the opening auction (the oldest trade at 09:00 or 09:01) and the
// closing one (the newest at 13:30 or a trade flagged as closing).
TEST_F(TickListCells, BigTradeMarksLeaveOutTheAuctions)
{
    const auto mark = [](const std::vector<std::string>& items, std::size_t row) { return items[row * 6 + 5].substr(2); };
    // 100 x 30 lots = 3,000,000: the larger mark; 100 x 15 = 1,500,000 the smaller.
    std::vector<MatchTick> ticks = { Tick("2025/03/12 09:00:30", 100, 30, 99, 100), Tick("2025/03/12 09:02:00", 100, 15, 99, 100),
        Tick("2025/03/12 13:30:00", 100, 30, 99, 100) };
    std::vector<std::string> items = Row(ticks);
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(mark(items, 0), "");   // 13:30, the newest
    EXPECT_EQ(mark(items, 1), "大單"); // 09:02
    EXPECT_EQ(mark(items, 2), "");   // 09:00:30, the oldest
    ticks[0].timeText = "2025/03/12 09:02:00";
    ticks[2].timeText = "2025/03/12 13:29:59";
    ticks[1].closingTrade = true;
    items = Row(ticks);
    EXPECT_EQ(mark(items, 0), "特大");
    EXPECT_EQ(mark(items, 1), "");
    EXPECT_EQ(mark(items, 2), "特大");
    // A single trade at 13:30 is also the oldest: only the closing flag keeps its mark away.
    items = Row({ Tick("2025/03/12 13:30:00", 100, 30, 99, 100) });
    EXPECT_EQ(mark(items, 0), "特大");
}

TEST_F(TickListCells, TheEmergingBoardHasFiveCellsAndNoMark)
{
    const std::vector<std::string> items = Row({ Tick("2025/03/12 10:00:05", 101, 1500, 100, 101), Tick("", 1, 1, 1, 1),
                                                   Tick("2025/03/12 10:00:09", 99, 1, 99, 100) },
        5);
    // Newest first; the trade without a time is left out.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[5], "10:00:05");
    EXPECT_EQ(items[4], "0g1");
    EXPECT_EQ(items[9], "0r1500");
}

// A list with too few columns for every cell (its headers) leaves out the bid and ask first, then
// the big-trade label; a list without headers keeps every column.
TEST_F(TickListCells, AListWithFewerColumnsLeavesOutTheBidAndAskThenTheLabel)
{
    struct Case {
        bool label;
        int listColumns;
        int columns;
        bool quotes, labelKept;
    } cases[] = { { true, 6, 6, true, true }, { true, 0, 6, true, true }, { true, 4, 4, false, true },
        { true, 3, 3, false, false }, { false, 5, 5, true, false }, { false, 3, 3, false, false } };
    for (const Case& c : cases) {
        TickCellRules rules;
        rules.bigTradeColumn = c.label;
        const TickCellRules fitted = rules.FittedTo(c.listColumns);
        EXPECT_EQ(fitted.Columns(), c.columns) << c.label << " " << c.listColumns;
        EXPECT_EQ(fitted.quoteColumns, c.quotes) << c.label << " " << c.listColumns;
        EXPECT_EQ(fitted.bigTradeColumn, c.labelKept) << c.label << " " << c.listColumns;
    }
    TickCellRules rules;
    rules.reference = 100;
    rules.limitUp = 110;
    std::vector<std::string> items;
    const std::vector<MatchTick> ticks { Tick("2025/03/12 10:00:05", 110, 200, 109.5, 110),
        Tick("2025/03/12 10:00:09", 99, 3, 99, 99.5) };
    BuildTickCells(ticks, rules.FittedTo(4), items);
    EXPECT_EQ(items, (std::vector<std::string> { "10:00:09", "0g99.0", "0g3", "0g", "10:00:05", "1r110.0", "0r200", "0r特大" }));
    BuildTickCells(ticks, rules.FittedTo(3), items);
    EXPECT_EQ(items, (std::vector<std::string> { "10:00:09", "0g99.0", "0g3", "10:00:05", "1r110.0", "0r200" }));
}

// A list box following the hub's list through its source draws exactly the cells that making the
// whole list again would give, as trades arrive, the rules change, the list is replaced or the
// symbol changes.
TEST_F(TickListCells, TheSourceFollowsTheHubAsMakingTheListAgainWould)
{
    SubscriptionHub& hub = SubscriptionHub::Instance();
    hub.Clear();
    TickStore& ticks = hub.GetOrCreateStock("2330").ticks;
    VC_Listbox list;
    TickListSource source;
    TickCellRules rules;
    rules.reference = 100;
    rules.limitUp = 110;
    rules.limitDown = 90;
    const auto drawn = [&list] {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < list.CellCount(); ++i)
            cells.push_back(list.CellText(i));
        return cells;
    };
    const auto remade = [&](const TickCellRules& with) {
        std::vector<MatchTick> all;
        hub.CopyTicks("2330", all);
        std::vector<std::string> cells;
        BuildTickCells(all, with, cells);
        return cells;
    };
    FillTickList(list, "2330", rules, source);
    EXPECT_EQ(list.GetCellSource(), &source);
    EXPECT_TRUE(drawn().empty());

    struct Step {
        const char* what;
        std::function<void()> change;
        bool rowsChanged;
    };
    const Step steps[] = {
        { "the morning", [&] { ticks.push_back(Tick("2025/03/12 09:00:30", 100, 30, 99, 100));
                               ticks.push_back(Tick("2025/03/12 13:30:00", 100, 30, 99, 100)); }, true },
        { "nothing new", [] {}, false },
        { "a trade after the one at 13:30, which is no longer the newest", [&] {
              ticks.push_back(Tick("2025/03/12 13:30:00", 100, 15, 99, 100)); }, true },
        { "a trade without a time", [&] { ticks.push_back(Tick("", 100, 1, 99, 100)); }, true },
        { "other limits", [&] { rules.limitUp = 100; }, true },
        { "the list replaced", [&] { ticks.Assign({ Tick("2025/03/12 10:00:00", 101, 2, 100, 101) }); }, true },
    };
    for (const Step& step : steps) {
        step.change();
        // Rows drawn before the change are made again only where they differ.
        drawn();
        const bool changed = source.Follow("2330", rules);
        FillTickList(list, "2330", rules, source);
        EXPECT_EQ(changed, step.rowsChanged) << step.what;
        EXPECT_EQ(drawn(), remade(rules)) << step.what;
    }
    FillTickList(list, "2317", rules, source);
    EXPECT_TRUE(drawn().empty()) << "a symbol the hub holds nothing of";
    FillTickList(list, "2330", rules, source);
    EXPECT_EQ(drawn(), remade(rules));
    hub.Clear();
    FillTickList(list, "2330", rules, source);
    EXPECT_TRUE(drawn().empty()) << "the daily reset";
}

// Without a reference price a trade neither rises nor falls: every price and volume is white.
TEST_F(TickListCells, WithoutAReferenceNothingRisesOrFalls)
{
    TickCellRules rules;
    std::vector<std::string> items;
    BuildTickCells({ Tick("2025/03/12 10:00:05", 18.85, 2, 18.8, 18.85) }, rules, items);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1], "0n18.80");
    EXPECT_EQ(items[2], "0n18.85");
    EXPECT_EQ(items[3], "0n18.85");
}

// The list writes each instrument's prices with the decimals of its own ticks: an ETF of the stock
// table at 153.45 keeps both decimals, where a stock's band of 50 to 500 has one.
class InstrumentTickList : public ShippedTablesFixture {
protected:
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        ShippedTablesFixture::TearDown();
    }
};

TEST_F(InstrumentTickList, PricesKeepTheDecimalsOfTheirInstrumentsTicks)
{
    const struct {
        const char* symbol;
        double price, bid;
        const char* priceCell;
        const char* bidCell;
    } cases[] = {
        { "0050", 153.45, 153.4, "0r153.45", "0r153.40" },
        { "2330", 153.5, 153.0, "0r153.5", "0r153.0" },
    };
    for (const auto& c : cases) {
        MatchTick tick;
        tick.timeText = "2025/03/12 10:00:05";
        tick.price = c.price;
        tick.volume = 3;
        tick.bidPrice = c.bid;
        tick.askPrice = c.price;
        SubscriptionHub::Instance().GetOrCreateStock(c.symbol).ticks.push_back(tick);
        VC_Listbox list;
        TickListSource source;
        TickCellRules rules;
        rules.reference = 150;
        FillTickList(list, c.symbol, rules, source);
        ASSERT_GE(list.CellCount(), 4u) << c.symbol;
        EXPECT_EQ(list.CellText(1), c.bidCell) << c.symbol;
        EXPECT_EQ(list.CellText(3), c.priceCell) << c.symbol;
    }
}

TEST_F(TickListCells, ACellIsDecodedOnlyWithItsTwoCodes)
{
    bool highlight = false;
    ColorF colour;
    std::string shown;
    EXPECT_FALSE(ParseTickCell("", highlight, colour, shown));
    EXPECT_FALSE(ParseTickCell("1", highlight, colour, shown));
    ASSERT_TRUE(ParseTickCell("1r", highlight, colour, shown));
    EXPECT_TRUE(highlight);
    EXPECT_EQ(shown, "");
    ASSERT_TRUE(ParseTickCell("0g12.5", highlight, colour, shown));
    EXPECT_FALSE(highlight);
    EXPECT_GT(colour.g, colour.r);
    EXPECT_EQ(shown, "12.5");
    ASSERT_TRUE(ParseTickCell("0x7", highlight, colour, shown));
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 1.0f);
}

// What a text takes in the list's font within the padding on either side.
int TextNeeds(VC_Listbox& list, const char* text)
{
    Canvas& canvas = list.GetCanvas();
    canvas.SetTextStyle(list.GetFont());
    int w = 0, h = 0;
    canvas.MeasureText(text, w, h);
    return w + 2 * list.GetTextPadding();
}

// The columns fill the width beside the scroll bar, each with room for its widest text within the
// padding on either side while the list is wide enough; a narrower list keeps the time whole, and
// no column ever goes below 0.
TEST(TickListColumns, EveryColumnHoldsItsWidestTextAndTheyFillTheWidth)
{
    struct Case {
        int columns;
        int width;
        bool roomy;
    } cases[] = { { 6, 383, true }, { 5, 383, true }, { 6, 900, true }, { 6, 200, false }, { 6, 120, false },
        { 1, 100, true } };
    for (const Case& c : cases) {
        VC_Listbox list;
        list.SetHeaders(std::vector<std::string>(static_cast<std::size_t>(c.columns), "h"));
        list.SetWidth(c.width);
        SizeTickListColumns(list);
        const int width = c.width - list.GetVScrollBar().GetWidth();
        const auto needs = [&list](const char* text) { return TextNeeds(list, text); };
        int sum = 0;
        for (int column = 0; column < c.columns; ++column) {
            const int w = list.GetColumnWidth(column);
            EXPECT_GE(w, 0) << c.columns << " " << c.width;
            sum += w;
            if (column == 0 && width >= needs("00:00:00") + needs("特大單") + 4) {
                EXPECT_GT(w, needs("00:00:00")) << c.columns << " columns, " << c.width << " wide: the time stays whole";
            }
            if (!c.roomy)
                continue;
            const char* widest = column == 0 ? "00:00:00" : column == 5 ? "特大單" : "0000.00";
            EXPECT_GT(w, needs(widest)) << c.columns << " columns, " << c.width << " wide: column " << column;
        }
        EXPECT_EQ(sum, width) << c.columns << " " << c.width;
    }
}

// A list too narrow for every widest text still holds each price of the day it shows whole: a
// low-priced stock's "13.55" is wider than a high-priced one's "735", and a right-aligned cell cut it
// at its first digit. The columns are sized again when another stock's rules come.
TEST(TickListColumns, ANarrowListHoldsTheDaysWidestPriceWhole)
{
    // Texts measured ten pixels a byte, so that a price's width follows its length.
    RecordingDisplayScope display;
    VC_Listbox list;
    list.SetHeaders(std::vector<std::string>(6, "h"));
    const auto needs = [&list](const char* text) { return TextNeeds(list, text); };
    TickListSource cells;
    const TickCellRules high { .reference = 731, .limitUp = 804, .limitDown = 658 };
    const TickCellRules low { .reference = 12.35, .limitUp = 13.55, .limitDown = 11.15 };
    const int narrow = needs("00:00:00") + needs("特大單") + 3 * needs("13.55") + needs("0000") + 12 + list.GetVScrollBar().GetWidth();
    ASSERT_LT(narrow - list.GetVScrollBar().GetWidth(), needs("00:00:00") + needs("特大單") + 4 * needs("0000.00"))
        << "the case is a list too narrow for every widest text";
    for (const int width : { narrow, narrow + 30 }) {
        list.SetWidth(width);
        FillTickList(list, "", high, cells, true);
        FillTickList(list, "", low, cells, true);
        for (int column = 1; column <= 3; ++column)
            EXPECT_GT(list.GetColumnWidth(column), needs("13.55")) << width << " wide: column " << column;
        EXPECT_GT(list.GetColumnWidth(4), needs("0000")) << width << " wide: the volume";
        EXPECT_GT(list.GetColumnWidth(5), needs("特大單")) << width << " wide: the label";
        int sum = 0;
        for (int column = 0; column < 6; ++column)
            sum += list.GetColumnWidth(column);
        EXPECT_EQ(sum, width - list.GetVScrollBar().GetWidth());
    }
}

// A header may be wider than the figures under it: the emerging board's "單量(張)" over volumes of
// four digits. The columns hold their headers whole in a list wide enough for every widest text and
// in one that only fits the day's prices, and still fill the width.
TEST(TickListColumns, EveryColumnHoldsItsHeaderWhole)
{
    // Texts measured ten pixels a byte.
    RecordingDisplayScope display;
    VC_Listbox list;
    const std::vector<std::string> headers = { "時間", "買進", "賣出", "成交", "單量(張)" };
    list.SetHeaders(headers);
    const auto header = [&list](const std::string& text) {
        Canvas& canvas = list.GetCanvas();
        canvas.SetTextStyle(list.GetHeaderFont());
        int w = 0, h = 0;
        canvas.MeasureText(text, w, h);
        return w + 2 * list.GetTextPadding();
    };
    const auto needs = [&list](const char* text) { return TextNeeds(list, text); };
    TickListSource cells;
    const TickCellRules low { .reference = 12.35, .limitUp = 13.55, .limitDown = 11.15 };
    const int bar = list.GetVScrollBar().GetWidth();
    const int fitted = bar + needs("00:00:00") + 3 * std::max(needs("13.55"), header(headers[1])) + header(headers[4]) + 12;
    ASSERT_LT(fitted - bar, needs("00:00:00") + 3 * needs("0000.00") + header(headers[4]))
        << "the case is a list too narrow for every widest text";
    FillTickList(list, "", low, cells, true);
    for (const int width : { fitted, fitted + 80 * 5 }) {
        list.SetWidth(width);
        SizeTickListColumns(list);
        int sum = 0;
        for (int column = 0; column < 5; ++column) {
            EXPECT_GE(list.GetColumnWidth(column), header(headers[static_cast<std::size_t>(column)]))
                << width << " wide: " << headers[static_cast<std::size_t>(column)];
            sum += list.GetColumnWidth(column);
        }
        EXPECT_EQ(sum, width - bar);
    }
}

} // namespace
