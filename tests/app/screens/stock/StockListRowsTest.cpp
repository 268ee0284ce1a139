// The stock list's rows under a page frame: plain loads and their ending (sort, selection, the
// opened symbol), signal texts, the sort headers and keys, the filter bar's modes, the row layout,
// selection by symbol, by key and by arrow keys, and taps on rows.
#include "tests/app/screens/stock/StockListFixture.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/TaiwanMoment.h"
#include "shell/StringPreset.h"
#include "ui/GameContext.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <functional>

namespace {

// Drives the stock list through its own calls and checks the rows, the selection, the layout and
// the symbol the page opened. Tests load symbols with SetStockList and most then write values
// straight into the rows, so a sort, filter or layout has known input. An action follows: a header
// or filter click, a key step, a touch or a resize. Work that waits on time, such as the sort and
// the pause between key steps, needs Frames to run before the result is read. Clock, subscription
// hub and main frame are shared beyond a single test, so tests that set them put them back.
class StockListRows : public StockListFixture {
protected:
    // Volume and a sort key on the rows of the symbols, in order.
    void Trade(const std::vector<std::string>& symbols, const std::vector<int>& volumes)
    {
        // Pairs the two lists by index, so volumes needs at least as many entries as symbols. Rows
        // are looked up by symbol, which keeps the pairing right after a sort has moved them.
        for (size_t i = 0; i < symbols.size(); ++i)
            Row(symbols[i]).totalVolume = volumes[i];
    }
    void ClickHeader(int column)
    {
        // The click only starts a countdown. The single frame of 600 outlasts the half second, so
        // callers can read the sorted order at once.
        list->OnHeaderButton(list->GetRankButton(column));
        Frames(1, 600);
    }
};

TEST_F(StockListRows, ALoadKeepsOneRowAStockInItsFirstPlaceAndOpensTheFirstRow)
{
    // Before any load the header shows one pair of the last two columns, not both over each other.
    EXPECT_TRUE(list->GetRankButton(4)->IsVisible());
    EXPECT_FALSE(list->GetRankButton(6)->IsVisible());
    EXPECT_FALSE(list->GetRankButton(7)->IsVisible());
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList({ s[0], s[1], "9999", s[0], s[2] });
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0], s[1], s[2] })) << "unknown numbers give no row";
    EXPECT_EQ(Row(s[0]).order, 0);
    // The order is the place in the loaded list, not among the rows made: the unknown number at 2
    // and the repeated s[0] at 3 use up their places, so s[2] gets 4.
    EXPECT_EQ(Row(s[2]).order, 4);
    EXPECT_EQ(list->GetRowSymbols().size(), 3u);
    EXPECT_EQ(page.LastOpened(), s[0]);
    EXPECT_EQ(list->GetCurrentSymbol(), s[0]);
    EXPECT_TRUE(Row(s[0]).selected);
    EXPECT_EQ(list->FindSelectedRow(), &Row(s[0]));
    EXPECT_FALSE(list->GetFilterButton(0)->IsVisible()) << "the plain ending hides the filter bar";
    EXPECT_TRUE(list->GetRankButton(5)->IsVisible());
    EXPECT_FALSE(list->GetRankButton(6)->IsVisible());
}

TEST_F(StockListRows, AReloadKeepsTheCurrentStockWhileItIsListed)
{
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList({ s[0], s[1], s[2] });
    list->SelectSymbol(s[2]);
    EXPECT_EQ(list->GetCurrentSymbol(), s[2]);
    list->SetStockList({ s[3], s[2], s[1] });
    EXPECT_EQ(page.LastOpened(), s[2]) << "the current symbol survives the reload";
    // The index follows the stock: s[2] stood at 2 in the first load and stands at 1 in this one.
    EXPECT_EQ(list->GetCurrentRowIndex(), 1);
    list->SetStockList({ s[3], s[1] });
    EXPECT_EQ(page.LastOpened(), s[3]) << "gone from the list: the first row opens";

    list->SetStockList({});
    EXPECT_EQ(page.LastOpened(), "") << "an empty list opens no stock";
    VC_Control* noData = ControlOf(*list, "NoDataLabel");
    ASSERT_NE(noData, nullptr);
    EXPECT_TRUE(noData->IsVisible());
    // The label found before is read again after this load, so a load must show and hide the same
    // control and not build a new one.
    list->SetStockList({ s[0] });
    EXPECT_FALSE(noData->IsVisible());
}

// A list its owner loads again on its poll stands where the trader scrolled it (a shorter one at its
// last rows); any other load starts at its top.
TEST_F(StockListRows, ALoadTheOwnerSaysIsTheSameListKeepsThePlaceScrolledTo)
{
    const std::vector<std::string> s = ListedSymbols(40);
    list->SetStockList(s);
    Frames(1);
    const int place = Row(s[20]).top;
    // With a place of 0 a kept offset and a reset one would look the same, and the checks below
    // would prove nothing.
    ASSERT_GT(place, 0);
    // The order matters: scroll first, then ask to keep the place, then load with no frame
    // between, because the request lasts only for a load that follows at once.
    const auto scrolledReload = [&](const std::vector<std::string>& symbols, bool kept) {
        list->SetScrollOffset(place);
        if (kept)
            list->KeepPlaceThroughNextLoad();
        list->SetStockList(symbols);
        Frames(1);
        return list->GetScrollOffset();
    };
    EXPECT_EQ(scrolledReload(s, true), place);
    EXPECT_EQ(scrolledReload(s, false), 0) << "another list starts at its top";
    // The place is the top of the 21st row. With 25 rows of equal height and more than five of
    // them fitting the panel, the furthest offset falls short of that place, so the offset has to
    // be pulled back to the last rows.
    const std::vector<std::string> shorter(s.begin(), s.begin() + 25);
    const int shortened = scrolledReload(shorter, true);
    EXPECT_LT(shortened, place);
    EXPECT_GT(shortened, 0) << "a shorter list rests at its last rows";
    // A place kept for a load that never came is not taken by a later one.
    list->SetScrollOffset(place);
    list->KeepPlaceThroughNextLoad();
    // This frame is what makes the request lapse. Without it the load below would be the awaited
    // one and would keep the place, as in the first case above.
    Frames(1);
    list->SetStockList(s);
    Frames(1);
    EXPECT_EQ(list->GetScrollOffset(), 0);
}

TEST_F(StockListRows, SignalTextsGoToListedRowsAndMakeTheMissingOnes)
{
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList({ s[0] });
    // Neither call below passes 5, so a kind overwritten by one of them would show.
    Row(s[0]).signalKind = 5;
    // The arguments are the kind, the text id and the symbols. s[0] is listed and only gains the
    // text; s[1] is not, so a row is made for it with kind 1.
    list->AddSignalToRows(1, 2552, { s[0], s[1] });
    // By now s[1] has a row, so this call's kind 0 must not replace its 1. The unknown 9999 makes
    // no row, which leaves the count at two.
    list->AddSignalToRows(0, 2551, { s[1], "9999" });
    EXPECT_EQ(Row(s[0]).signalKind, 5) << "a listed row keeps its kind";
    EXPECT_EQ(Row(s[0]).signalTextIds, (std::vector<int32_t> { 2552 }));
    EXPECT_EQ(Row(s[1]).signalKind, 1) << "the call that made the row gives its kind";
    EXPECT_EQ(Row(s[1]).signalTextIds, (std::vector<int32_t> { 2552, 2551 }));
    EXPECT_EQ(Row(s[1]).signalTexts, (std::vector<std::string> { GetString(2552), GetString(2551) }));
    EXPECT_EQ(list->GetRows().size(), 2u);
}

TEST_F(StockListRows, ASortPutsRowsWithoutVolumeLastAndNoSortKeepsTheLoadersOrder)
{
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList(s);
    Trade(s, { 0, 300, 200, 100 });
    Row(s[0]).changePercent = 9;
    Row(s[1]).changePercent = -2;
    Row(s[2]).changePercent = 5;
    Row(s[3]).changePercent = 1;
    // The steps share one list and build on each other: clicks on the same header go from state 1
    // to 2 to 0, and a click on another header begins at 1 again.
    struct Step {
        int column;
        int state;
        std::vector<int> order; // indexes into s
    } steps[] = {
        { 0, 1, { 2, 3, 1, 0 } }, // change descending; the untraded row last despite its 9%
        { 0, 2, { 1, 3, 2, 0 } }, // ascending; still last
        { 0, 0, { 0, 1, 2, 3 } }, // the loaders' order, traded or not
        { 1, 1, { 1, 2, 3, 0 } }, // volume descending
    };
    for (const Step& step : steps) {
        ClickHeader(step.column);
        EXPECT_EQ(list->GetSortColumn(), step.column);
        EXPECT_EQ(list->GetSortState(), step.state);
        std::vector<std::string> expected;
        for (int i : step.order)
            expected.push_back(s[static_cast<size_t>(i)]);
        EXPECT_EQ(RowSymbols(), expected) << "column " << step.column << " state " << step.state;
    }
    VC_Control* arrow = ControlOf(*list, "ArrawButton");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsVisible());
    // The table left column 1 in state 1, so these two clicks take it through 2 to 0. The arrow
    // shows only while a sort is on.
    ClickHeader(1);
    ClickHeader(1);
    EXPECT_EQ(list->GetSortState(), 0) << "three clicks on one header: back to the loaders' order";
    EXPECT_FALSE(arrow->IsVisible());

    // Column 3: stock futures first and numbers ascending, or the others first and descending.
    Trade(s, { 1, 1, 1, 1 });
    // Stocks at even indexes, s[0] and s[2], get the future. All volumes were set to 1 just
    // before, so no row goes last for want of trades and the column alone decides.
    for (size_t i = 0; i < s.size(); ++i)
        Row(s[i]).hasStockFuture = i % 2 == 0 ? 1 : 0;
    ClickHeader(3);
    std::vector<std::string> futuresFirst = { s[0], s[2], s[1], s[3] };
    // The listed symbols need not come in ascending order, so each half of the expected list is
    // sorted by itself. The split is at 2 because two stocks have a future and two have none.
    std::sort(futuresFirst.begin(), futuresFirst.begin() + 2);
    std::sort(futuresFirst.begin() + 2, futuresFirst.end());
    EXPECT_EQ(RowSymbols(), futuresFirst);
    ClickHeader(3);
    std::vector<std::string> othersFirst = { s[1], s[3], s[0], s[2] };
    std::sort(othersFirst.begin(), othersFirst.begin() + 2, std::greater<>());
    std::sort(othersFirst.begin() + 2, othersFirst.end(), std::greater<>());
    EXPECT_EQ(RowSymbols(), othersFirst);
}

TEST_F(StockListRows, ARowWhoseFirstTradeComesAfterTheSortTakesItsPlace)
{
    // The quote streamed below carries the time 10:00:00, so the clock is held at that same time
    // and does not run on during the test.
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList(s);
    Trade(s, { 300, 200, 100, 0 });
    Row(s[0]).changePercent = 1;
    Row(s[1]).changePercent = 5;
    Row(s[2]).changePercent = 3;
    ClickHeader(0);
    ASSERT_EQ(RowSymbols(), (std::vector<std::string> { s[1], s[2], s[0], s[3] })) << "no quote yet: last";

    // Its quote comes, +9 %: after a moment it stands first, where its change puts it.
    StreamQuote(s[3], "109,5,500,100,20250312100000,108.5,109");
    // A row without volume sorts last whatever its change, so the quote must have brought volume
    // before the new place can be checked.
    ASSERT_GT(Row(s[3]).totalVolume, 0);
    EXPECT_NEAR(Row(s[3]).changePercent, 9.0f, 0.001f);
    // The row does not move in the call that takes the quote. The list places it after a short
    // wait, which this long frame covers.
    Frames(1, 600);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[3], s[1], s[2], s[0] }));

    // A later move of a row already placed leaves the order as it is until the next sort.
    Row(s[0]).changePercent = 20;
    // Tells the list that the stream has news while s[0] holds 20, more than the 9 of the first
    // row. A new sort would put s[0] on top, so its staying last shows that none ran.
    Post(EventStockStreamReady, 0, 0, "sub-" + s[3]);
    Frames(2, 600);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[3], s[1], s[2], s[0] }));
    // The hub is one instance for the whole program; subscriptions left in it would reach the
    // tests that run later.
    SubscriptionHub::Instance().Clear();
    TaiwanClock::UseSystemClock();
}

TEST_F(StockListRows, ARowRankedByItsLoadedQuoteTakesItsPlaceWhenItsStreamBringsItsOwn)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList(s);
    // Unlike in the test before, each row has volume when the sort runs, so s[0] is ranked by its
    // change of 1 and not put last as untraded. Its first streamed quote must still move it once.
    Trade(s, { 300, 200, 100 });
    Row(s[0]).changePercent = 1;
    Row(s[1]).changePercent = 5;
    Row(s[2]).changePercent = 3;
    ClickHeader(0);
    ASSERT_EQ(RowSymbols(), (std::vector<std::string> { s[1], s[2], s[0] }));

    // The first quote of s[0]'s own stream, +9 %: it was ranked by the one it was loaded with.
    const auto stream = [&](const std::string& match) {
        StreamQuote(s[0], match);
        Frames(1, 600);
    };
    stream("109,5,500,100,20250312100000,108.5,109");
    EXPECT_NEAR(Row(s[0]).changePercent, 9.0f, 0.001f);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0], s[1], s[2] }));

    // Its next quotes move it no more until the next sort.
    stream("102,5,600,100,20250312100010,102,102.5");
    // The price of 102 is about +2 %, under the 5 of s[1] and the 3 of s[2]. A fresh sort would
    // put s[0] last, so its first place shows that the order was left alone.
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0], s[1], s[2] }));
    SubscriptionHub::Instance().Clear();
    TaiwanClock::UseSystemClock();
}

TEST_F(StockListRows, HeaderClicksWithinHalfASecondSortOnce)
{
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList(s);
    Trade(s, { 1, 2, 3 });
    list->OnHeaderButton(list->GetRankButton(1));
    Frames(1, 100);
    EXPECT_EQ(RowSymbols(), s) << "the sort waits for its countdown";
    // Together with the frame of 100 above this makes 700, past the half second; the first 100
    // alone was not enough.
    Frames(6, 100);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[2], s[1], s[0] }));
}

TEST_F(StockListRows, FilterModesPriceRangeStaleRowsAndValues)
{
    const std::vector<std::string> s = ListedSymbols(5);
    list->SetStockList(s);
    // The prices sit on the edges of the range 50 to 100: none at all, exactly the low bound, just
    // above it, exactly the high bound, and far outside.
    const double prices[] = { 0, 50, 50.01, 100, 700 };
    for (size_t i = 0; i < s.size(); ++i)
        Row(s[i]).price = prices[i];
    Row(s[1]).stale = true;
    // Shows the filter bar with buttons 0 to 4, each a fifth of the bar wide, and leaves button 5
    // hidden. Whether button 5 is shown later decides if stale rows are filtered.
    list->LayoutFiveColumns();
    EXPECT_TRUE(list->GetFilterButton(4)->IsVisible());
    EXPECT_FALSE(list->GetFilterButton(5)->IsVisible());
    EXPECT_FALSE(list->GetRankButton(6)->IsVisible());
    const VC_Control* bar = ControlOf(*list, "FilterPanel");
    EXPECT_EQ(list->GetFilterButton(1)->GetWidth(), bar->GetWidth() / 5);
    EXPECT_EQ(list->GetFilterButton(1)->GetLeft(), list->GetFilterButton(0)->GetLeft() + bar->GetWidth() / 5);

    // Filtering only clears a row's visible flag. The row stays in GetRows at its place, so the
    // symbols come out in list order.
    const auto shown = [&] {
        std::vector<std::string> symbols;
        for (const auto& row : list->GetRows()) {
            if (row->visible)
                symbols.push_back(row->symbol);
        }
        return symbols;
    };
    // A filter button carries its criterion in its hint, here the low and high price parted by a
    // space. The hint has to be set before the click that applies it.
    list->GetFilterButton(2)->SetHint("50 100");
    list->OnFilterButton(list->GetFilterButton(2));
    EXPECT_EQ(list->GetFilterIndex(), 2);
    EXPECT_TRUE(list->GetFilterButton(2)->IsDown());
    EXPECT_EQ(shown(), (std::vector<std::string> { s[0], s[2], s[3] }))
        << "no price passes; the low bound is out, the high bound in; stale rows stay while button 5 is hidden";
    EXPECT_EQ(page.LastOpened(), s[0]);

    list->GetFilterButton(5)->Show();
    // The range takes in all five prices, so s[1] can be missing from the result only because it
    // is stale.
    list->GetFilterButton(1)->SetHint("0 1000");
    list->OnFilterButton(list->GetFilterButton(1));
    EXPECT_EQ(shown(), (std::vector<std::string> { s[0], s[2], s[3], s[4] })) << "button 5 shown and up hides stale rows";
    // The test sets the button down itself before the call. The range of button 1 stays in force
    // meanwhile, so the stale s[1] joins the other four rows.
    list->GetFilterButton(5)->SetDown(true);
    list->OnFilterButton(list->GetFilterButton(5));
    EXPECT_EQ(shown(), s);
    EXPECT_EQ(list->GetFilterIndex(), 1) << "button 5 toggles itself only";

    // No priced row lies in this range; s[0] remains because a row without a price passes any
    // range.
    list->GetFilterButton(3)->SetHint("5000 6000");
    list->OnFilterButton(list->GetFilterButton(3));
    EXPECT_EQ(shown(), (std::vector<std::string> { s[0] }));

    // Value mode: buttons 6 to 8 with their criteria.
    for (int i = 0; i < ViewStockUI::kFilterButtonCount; ++i)
        list->GetFilterButton(i)->Hide();
    // With buttons 6 to 8 shown in place of the others, rows are judged by kind and values. Price
    // no longer counts: the empty criterion below shows all five rows.
    for (int i = 6; i <= 8; ++i)
        list->GetFilterButton(i)->Show();
    // Value4 is 7 throughout, so kind and value3 decide. For kind 1 the criterion & takes 9 and !
    // takes 8; for kind 2 & takes 9 and ! takes 10. Kind 3 passes only the empty criterion.
    struct Values {
        int kind;
        float value3;
        float value4;
    } values[] = { { 1, 9, 7 }, { 1, 8, 7 }, { 2, 9, 7 }, { 2, 10, 7 }, { 3, 9, 7 } };
    for (size_t i = 0; i < s.size(); ++i) {
        Row(s[i]).signalKind = values[i].kind;
        Row(s[i]).value3 = values[i].value3;
        Row(s[i]).value4 = values[i].value4;
    }
    struct Mode {
        const char* hint;
        std::vector<int> rows;
    } modes[] = { { "", { 0, 1, 2, 3, 4 } }, { "&", { 0, 2 } }, { "!", { 1, 3 } }, { "?", {} } };
    for (const Mode& mode : modes) {
        list->GetFilterButton(7)->SetHint(mode.hint);
        list->OnFilterButton(list->GetFilterButton(7));
        std::vector<std::string> expected;
        for (int i : mode.rows)
            expected.push_back(s[static_cast<size_t>(i)]);
        EXPECT_EQ(shown(), expected) << "criterion '" << mode.hint << "'";
    }
    EXPECT_TRUE(list->GetFilterButton(7)->IsDown());
    EXPECT_FALSE(list->GetFilterButton(6)->IsDown());
    // The last criterion of the table hid all the rows, so no first visible row is left to open.
    EXPECT_EQ(page.LastOpened(), "") << "every row filtered out: no stock opens";
}

TEST_F(StockListRows, KeySetFilterAndTheRowLayout)
{
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList(s);
    Row(s[0]).historyLines = 1;
    Row(s[0]).signalKind = 16;
    Row(s[1]).historyLines = 3;
    Row(s[1]).signalKind = 32;
    Row(s[2]).historyLines = 2;
    Row(s[2]).signalKind = 16;
    Row(s[3]).historyLines = 0;
    Row(s[3]).signalKind = 0;
    // A row's key is a bit for its level plus its kind: level n gives 1 shifted left by n - 1.
    // Level 1 with 16 is 17 and level 3 with 32 is 36, both in the set; level 2 with 16 is 18,
    // which is not. The last key is what level 0 would match if a shift by -1 ended in bit 31.
    list->MarkRowsByKeySet({ 1 + 16, 4 + 32, static_cast<int32_t>(0x80000000u) });
    EXPECT_TRUE(Row(s[0]).visible);
    EXPECT_TRUE(Row(s[1]).visible);
    EXPECT_FALSE(Row(s[2]).visible);
    EXPECT_FALSE(Row(s[3]).visible) << "level 0 has no key, not the key of bit 31";
    list->MarkRowsByKeySet({});
    for (const std::string& symbol : s)
        EXPECT_FALSE(Row(symbol).visible) << "an empty key set hides every row";

    // The empty key set left all rows hidden, so they are shown again before their heights are
    // measured.
    for (const std::string& symbol : s)
        Row(symbol).visible = true;
    Row(s[0]).historyLines = 0;
    // Both entries carry the same date, so the block needs one date line above its two history
    // lines.
    Row(s[0]).history = { { "09:30", "2025/03/12", 1, 1, 1, true, {}, {} }, { "10:00", "2025/03/12", 1, 1, 1, false, {}, {} } };
    Row(s[0]).cells = { {}, {} };
    Row(s[1]).historyLines = 0;
    Row(s[1]).signalTextIds = { 1, 2, 3 };
    Row(s[1]).cells = { {} };
    Row(s[2]).historyLines = 0;
    Row(s[2]).cowBearTopic = "/topic/cowbear.x";
    list->LayoutRows();
    // The last row has no history, signal texts, cells or topic, so its height is the bare row to
    // which the others add.
    const int base = Row(s[3]).height;
    const int line = ControlOf(*list, "HistPriceLabel")->GetHeight();
    const int dateLine = ControlOf(*list, "HistSeperateLabel")->GetHeight();
    const int blockTop = ControlOf(*list, "BlockTopPanel")->GetHeight();
    // The space between the bottom of the base panel and the top of the block's head, taken from
    // the controls so that the expected heights follow the layout.
    const int gap = ControlOf(*list, "BlockTopPanel")->GetTop() - ControlOf(*list, "StockBasePanel")->GetTop()
        - ControlOf(*list, "StockBasePanel")->GetHeight();
    const int strip = ControlOf(*list, "TavPanel")->GetHeight();
    // Two blocks, each with a gap and a head: the first adds a date line and two history lines,
    // the second a line for each of the two cells.
    EXPECT_EQ(Row(s[0]).height, base + 2 * (gap + blockTop) + dateLine + 2 * line + 2 * line) << "history, then two bond lines";
    // The three lines are those of the three signal texts; the row's single cell adds no line of
    // its own.
    EXPECT_EQ(Row(s[1]).height, base + 2 * (gap + blockTop) + 3 * line) << "signal lines, not the bond line";
    EXPECT_EQ(Row(s[2]).height, base + strip);
    EXPECT_EQ(Row(s[1]).top, Row(s[0]).top + Row(s[0]).height);
    const auto* bar = ControlOf<VC_Scrollbar>(*list, "ScrollBar");
    const int total = Row(s[3]).top + Row(s[3]).height;
    // The furthest offset puts the bottom of the last row on the bottom of the panel. It is held
    // at 0 when the rows are shorter than the panel.
    EXPECT_EQ(bar->GetMax(), std::max(0, total - list->GetListPanel()->GetHeight()));
}

TEST_F(StockListRows, SelectionBySymbolKeyAndArrowKeys)
{
    const std::vector<std::string> s = ListedSymbols(12);
    list->SetStockList(s);
    EXPECT_FALSE(list->SelectRowBySymbol("")) << "an empty symbol changes nothing";
    list->SetScrollOffset(200);
    EXPECT_FALSE(list->SelectRowBySymbol(s[5])) << "the row is not selected";
    EXPECT_EQ(list->GetScrollOffset(), 0) << "and the list scrolls to the top";

    list->SelectSymbol(s[11]);
    EXPECT_EQ(page.LastOpened(), s[11]);
    EXPECT_TRUE(Row(s[11]).selected);
    EXPECT_FALSE(Row(s[0]).selected);
    const MyStockInfo& last = Row(s[11]);
    // This is the smallest offset that shows the whole last row, with its bottom edge on the
    // bottom edge of the panel.
    EXPECT_EQ(list->GetScrollOffset(), last.top + last.height - list->GetListPanel()->GetHeight())
        << "the opened row is scrolled into view";
    EXPECT_EQ(list->GetCurrentRowIndex(), 11);

    // SelectSymbol matches a row's code as well as its symbol. Rows that share a code are all
    // marked selected, yet only one stock can be open.
    Row(s[3]).code = "same";
    Row(s[7]).code = "same";
    list->SelectSymbol("same");
    EXPECT_TRUE(Row(s[3]).selected);
    EXPECT_TRUE(Row(s[7]).selected);
    EXPECT_EQ(page.LastOpened(), s[7]) << "the later of two rows of one key opens";
    list->SelectSymbol("none");
    EXPECT_EQ(page.LastOpened(), "");

    list->SelectSymbol(s[2]);
    // Lets the half-second pause between steps run out, so that the first key step below counts.
    Frames(40);
    Row(s[3]).visible = false;
    list->SelectNextRow();
    EXPECT_EQ(page.LastOpened(), s[4]) << "a hidden row is stepped over";
    list->SelectNextRow();
    EXPECT_EQ(page.LastOpened(), s[4]) << "a second step within half a second is ignored";
    Frames(40);
    // The step back from s[4] passes over the hidden s[3] as the step forward did, and lands on
    // s[2].
    list->SelectPreviousRow();
    EXPECT_EQ(page.LastOpened(), s[2]);
    EXPECT_EQ(std::count_if(list->GetRows().begin(), list->GetRows().end(), [](const auto& r) { return r->selected; }), 1);
}

// The rows move under the selection (a header click, or a sorted list taking its quotes): an arrow
// key steps from the place the opened row stands in now, not from the place it stood in when opened.
TEST_F(StockListRows, ArrowKeysStepFromTheOpenedRowsPlaceAfterASort)
{
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList(s);
    Trade(s, { 100, 200, 300, 400 });
    list->SelectSymbol(s[0]);
    ASSERT_EQ(page.LastOpened(), s[0]);
    // Volume descending turns the list round, so the opened s[0] goes from the first place to the
    // last.
    ClickHeader(1);
    ASSERT_EQ(RowSymbols(), (std::vector<std::string> { s[3], s[2], s[1], s[0] }));
    ASSERT_TRUE(Row(s[0]).selected) << "the opened row keeps its frame where it went";
    Frames(40);

    // From place 3 the steps go to 2, 1, 2 and 3, and the last finds nothing below. Counted from
    // the old place 0, the first step up would have had no row to go to. The symbols are held by
    // reference, so s must stay unchanged while the table is in use.
    struct Step {
        int direction;
        const std::string& opens;
    } steps[] = {
        { -1, s[1] }, // the row above the opened one, now third
        { -1, s[2] },
        { 1, s[1] },
        { 1, s[0] },
        { 1, s[0] }, // the last row: nothing below it
    };
    for (const Step& step : steps) {
        step.direction > 0 ? list->SelectNextRow() : list->SelectPreviousRow();
        EXPECT_EQ(page.LastOpened(), step.opens) << "step " << step.direction;
        // Without this wait the next step would fall within half a second of this one and be
        // ignored.
        Frames(40);
    }
    EXPECT_EQ(std::count_if(list->GetRows().begin(), list->GetRows().end(), [](const auto& r) { return r->selected; }), 1);
}

// The main frame's side of a tap on a row's industry name or warning mark.
class RecordingMainFrame : public MainFrameAccess {
public:
    UI* GetFrameScreen() override { return nullptr; }
    void GetContentRect(Rect& rect, int) override { rect = { 0, 0, 1920, 1024 }; }
    void OpenMainPage(bool) override { }
    // Keeps the stock number, so a test can tell which row's industry was tapped; it stays empty
    // until one is.
    int OpenIndustryPageForStock(const std::string& stockNo) override
    {
        industry = stockNo;
        return 1;
    }
    void ShowWarningPage(const std::vector<std::string>& lines) override { warnings = lines; }

    std::string industry;
    std::vector<std::string> warnings;
};

TEST_F(StockListRows, TapsOpenRowsTheIndustryOrTheWarningsAndDragsOpenNothing)
{
    RecordingMainFrame frame;
    SetMainFrame(&frame);
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList(s);
    VC_Control* panel = list->GetListPanel();
    const MyStockInfo& third = Row(s[2]);
    // Presses and releases at one point, with y counted from the top of the panel. Row tops can be
    // used as they are only while the list is not scrolled.
    const auto tap = [&](int x, int y) {
        list->OnTouchDown(panel, x, y);
        list->OnTouchUp(panel, x, y);
    };
    const int middle = third.top + third.height / 2;
    tap(500, middle);
    EXPECT_EQ(page.LastOpened(), s[2]);
    EXPECT_TRUE(third.selected);

    list->OnTouchDown(panel, 500, Row(s[1]).top + 10);
    // Goes 5 past the drag threshold, so the touch counts as a drag and its release must not open
    // the row under it.
    list->OnTouchMove(panel, 500, Row(s[1]).top + 10 + DragThresholdY + 5);
    list->OnTouchUp(panel, 500, Row(s[1]).top + 10 + DragThresholdY + 5);
    EXPECT_EQ(page.LastOpened(), s[2]) << "a drag opens nothing";
    // Gives the list time to spring back. The taps below take their y from the row tops and would
    // hit other rows if an offset remained.
    Frames(120);
    EXPECT_EQ(list->GetScrollOffset(), 0) << "the short list springs back";
    // No move is sent between press and release, so what keeps a row from opening is that the two
    // points lie on different rows.
    list->OnTouchDown(panel, 500, Row(s[0]).top + 10);
    list->OnTouchUp(panel, 500, Row(s[1]).top + 10);
    EXPECT_EQ(page.LastOpened(), s[2]) << "released on another row than the pressed one";

    const VC_Control* industry = ControlOf(*list, "IndustryLabel");
    // The label's distance from the panel top is its place within a row. Adding the top of s[1]
    // and half the label's height gives the middle of that row's industry name.
    const int industryY = industry->GetTop() - panel->GetTop() + Row(s[1]).top + industry->GetHeight() / 2;
    tap(industry->GetLeft() + industry->GetWidth() / 2, industryY);
    EXPECT_EQ(frame.industry, s[1]);
    EXPECT_EQ(page.LastOpened(), s[2]) << "the industry opens, the row does not";

    const VC_Control* warning = ControlOf(*list, "WarningPanel");
    const int warningY = warning->GetTop() - panel->GetTop() + Row(s[1]).top + warning->GetHeight() / 2;
    tap(warning->GetLeft() + warning->GetWidth() / 2, warningY);
    EXPECT_EQ(page.LastOpened(), s[1]) << "no warning lines: the tap selects the row";
    Row(s[0]).warningLines = { "line" };
    tap(warning->GetLeft() + warning->GetWidth() / 2, warning->GetTop() - panel->GetTop() + Row(s[0]).top + 5);
    EXPECT_EQ(frame.warnings, (std::vector<std::string> { "line" }));
    // With warning lines present the tap goes to the main frame, and the row of s[0] neither opens
    // nor takes the place of s[1].
    EXPECT_EQ(page.LastOpened(), s[1]);
    // The frame is a local object registered by its address, so it must be taken out before the
    // test returns and destroys it.
    SetMainFrame(nullptr);
}

TEST_F(StockListRows, AResizeSpreadsTheShownFilterButtons)
{
    // Button 5 is twice as wide as the others, so buttons 0 to 5 make 5 + 2 = 7 parts, while 0 to
    // 4 make five and 6 to 8 make three.
    struct Case {
        int first;
        int last;
        int parts;
    } cases[] = { { 0, 4, 5 }, { 0, 5, 7 }, { 6, 8, 3 } };
    for (const Case& c : cases) {
        for (int i = 0; i < ViewStockUI::kFilterButtonCount; ++i)
            ShowControl(list->GetFilterButton(i), i >= c.first && i <= c.last);
        // From the second case on the size is the one already set, so the list must lay its
        // buttons out again even when the size does not change.
        list->SetSize(kWidth, kHeight);
        const int part = ControlOf(*list, "FilterPanel")->GetWidth() / c.parts;
        int left = ControlOf(*list, "BgPanel")->GetLeft();
        for (int i = c.first; i <= c.last; ++i) {
            const VC_Button* button = list->GetFilterButton(i);
            EXPECT_EQ(button->GetLeft(), left) << "button " << i << " of " << c.first << ".." << c.last;
            EXPECT_EQ(button->GetWidth(), i == 5 ? 2 * part : part) << "button " << i;
            // Adds the button's real width and not one part, so that a button after the double one
            // would still be expected in the right place.
            left += button->GetWidth();
        }
    }
}

// A resize keeps the list above a filter bar that is shown, so that no row lies under the buttons
// and the last row scrolls into view above them; without a bar the list reaches the bottom.
TEST_F(StockListRows, AResizeKeepsTheListAboveAShownFilterBar)
{
    // Thirty rows are meant to be taller than the panel in each case; the scroll check at the end
    // allows for no shorter list.
    list->SetStockList(ListedSymbols(30));
    const VC_Control* panel = list->GetListPanel();
    const VC_Control* bar = ControlOf(*list, "FilterPanel");
    const VC_Control* background = ControlOf(*list, "BgPanel");
    const auto* scroll = ControlOf<VC_Scrollbar>(*list, "ScrollBar");
    // Looks the last row up at each call, because the cases without the bar load the list again
    // and an earlier reference might no longer hold.
    const auto lastRowBottom = [&] {
        const MyStockInfo& last = *list->GetRows().back();
        return last.top + last.height;
    };
    struct Case {
        bool filterBar;
        int height;
    } cases[] = { { true, kHeight - 200 }, { true, kHeight }, { false, kHeight - 200 }, { false, kHeight } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filterBar ? "with" : "without") + " the bar, height " + std::to_string(c.height));
        // Each case sets its own state: the five-column layout shows the bar, and a plain load
        // hides it again after the cases that had it.
        if (c.filterBar)
            list->LayoutFiveColumns();
        else
            list->SetStockList(ListedSymbols(30));
        ASSERT_EQ(bar->IsVisible(), c.filterBar);
        list->SetSize(kWidth, c.height);
        const int listBottom = panel->GetTop() + panel->GetHeight();
        // With the bar the panel ends exactly where the bar begins, leaving neither overlap nor
        // gap; without it the panel ends with the background.
        EXPECT_EQ(listBottom, c.filterBar ? bar->GetTop() : background->GetTop() + background->GetHeight());
        EXPECT_EQ(scroll->GetHeight(), panel->GetHeight());
        EXPECT_EQ(scroll->GetMax(), lastRowBottom() - panel->GetHeight()) << "the last row scrolls fully into view";
    }
}

} // namespace
