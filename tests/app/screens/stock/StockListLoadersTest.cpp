// The stock list's loaders on fixtures: a broker branch's stocks, convertible bonds, the strategy
// and lecturer signals, the treasure pools, the signal-history rebuilds merged with stored replies
// and filtered, and the JSON stock lists of the topics.
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Label.h"
#include "data/StockListRecords.h"
#include "shell/StringPreset.h"

#include <algorithm>

namespace {

// Runs the list's loaders one after another and checks the rows, history lines and bar buttons
// they leave. Each test first puts its input where the loader looks for it: in the call itself as
// pairs, strings or JSON, or in the hub's record lists and stored reply texts. The loader builds
// the rows from that, and the test reads them back by symbol. Hub records outlive a load, so a
// later step in a test still works on what an earlier step stored, unless it is replaced.
class StockListLoaders : public StockListFixture {
protected:
    void SetUp() override
    {
        // The clock is frozen before the base opens the list, so even the list's first frame runs
        // at 10:00.
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        StockListFixture::SetUp();
        s = ListedSymbols(6);
    }
    void TearDown() override
    {
        // The frozen clock is static state; left in place, it would carry over into whichever test
        // runs next in the process.
        TaiwanClock::UseSystemClock();
        StockListFixture::TearDown();
    }

    // One signal in short form. The key is the date and time in digits, followed directly by the
    // symbol or bond code. The first four members are given in every case, and the defaults
    // describe a current signal with no attack, volume share or row price.
    struct Signal {
        std::string key;
        std::string symbol;
        std::string id;
        float price;
        float attack { 0 };
        bool current { true };
        float volumePercent { 0 };
        float rowPrice { 0 };
    };
    void History(const std::vector<Signal>& signals)
    {
        // Clearing first makes each call replace the signals, so a test can call this again for
        // its next case without the old records mixing in.
        hub().signalHistoryList.Clear();
        for (const Signal& signal : signals) {
            auto* record = new GameCenter::StrategyHistory();
            record->key = signal.key;
            record->symbol = signal.symbol;
            record->id = signal.id;
            record->price = signal.price;
            // The change follows from the price, so a price of 10 gives 0.1, while the rate stays
            // 1 whatever the price.
            record->change = signal.price / 100;
            record->changeRate = 1;
            record->attack_m = signal.attack;
            record->current_match = signal.current;
            record->volume_p = signal.volumePercent;
            record->rowPrice = signal.rowPrice;
            hub().signalHistoryList.PushBack(record);
        }
    }
    std::vector<bool> ShowDates(const std::string& symbol)
    {
        std::vector<bool> flags;
        for (const RowHistory& entry : Row(symbol).history)
            flags.push_back(entry.showDate);
        return flags;
    }
    std::vector<std::string> Times(const std::string& symbol)
    {
        std::vector<std::string> times;
        for (const RowHistory& entry : Row(symbol).history)
            times.push_back(entry.time);
        return times;
    }
    int ListBottom() const { return list->GetListPanel()->GetTop() + list->GetListPanel()->GetHeight(); }
    int FilterTop() { return ControlOf(*list, "FilterPanel")->GetTop(); }

    std::vector<std::string> s;
};

TEST_F(StockListLoaders, BrokerNotesColourAndLotsByNetShares)
{
    list->SetCurrentSymbol({});
    // Notes count whole lots of 1000 shares without the sign: 999 gives "0" and -1500 gives "1".
    // The sign picks the leading text and the colour, and a net of 0 gets no note.
    list->LoadBrokerRows({ { s[0], 999 }, { s[1], -1500 }, { s[2], 0 } });
    EXPECT_EQ(Row(s[0]).note, GetString(52) + "0" + GetString(50));
    EXPECT_EQ(Row(s[0]).noteColor, 0x3B3BE1);
    EXPECT_EQ(Row(s[1]).note, GetString(53) + "1" + GetString(50));
    EXPECT_EQ(Row(s[1]).noteColor, 0x31A931);
    EXPECT_TRUE(Row(s[2]).note.empty());
    // No symbol was current before the load, so the list asks the page to open the first stock
    // passed in.
    EXPECT_EQ(page.LastOpened(), s[0]);
}

TEST_F(StockListLoaders, ConvertibleBondsOneRowAStockWithACellABond)
{
    // The input is one flat run of strings, six to a bond: stock, bond code, name, a 1 or 0, price
    // and date. The last group has only five, so s[2] gets no row.
    list->LoadConvertibleBondRows({ s[0], "B1", "一號", "1", "101.5", "2024/02/01", //
        s[0], "B2", "二號", "0", "", "2024/03/01", //
        s[1], "B4", "四號", "1", "99", "2024/03/01", //
        s[1], "B3", "三號", "1", "98", "2024/03/01", //
        s[2], "B5", "五號", "1", "97" });
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0], s[1] })) << "a group cut short is left out";
    ASSERT_EQ(Row(s[0]).cells.size(), 2u);
    EXPECT_EQ(Row(s[0]).bondCode, "B2") << "the later receive date";
    EXPECT_TRUE(Row(s[0]).cells[0].active);
    EXPECT_FALSE(Row(s[0]).cells[1].active);
    // B4 comes before B3 in the input, so simply keeping the last bond read would give B3 here.
    EXPECT_EQ(Row(s[1]).bondCode, "B4") << "the same date: the greater code";
    // The order is where the stock's first group starts in the flat input: two groups of six
    // strings come before it, so 2 * 6 = 12.
    EXPECT_EQ(Row(s[1]).order, 12);
    EXPECT_EQ(ListBottom(), FilterTop() + ControlOf(*list, "FilterPanel")->GetHeight()) << "the list reaches over the bar";
}

TEST_F(StockListLoaders, StrategySignalsByDayAllOrFollowingThePicks)
{
    // A full key here has fourteen digits before the symbol. The record of s[2] has only the year,
    // and 9999 is the stock the table does not know; both must be skipped without disturbing the
    // other rows.
    History({ { "20250311093000" + s[0], s[0], "S101", 10 }, { "20250312140000" + s[0], s[0], "S101", 11 },
        { "20250312101500" + s[1], s[1], "S101", 20 }, { "2025" + s[2], s[2], "S101", 30 }, { "20250312090000" + std::string("9999"), "9999", "S101", 1 } });
    list->LoadPowerRows(false, true, 0, -1);
    EXPECT_EQ(list->GetRows().size(), 2u) << "short keys and unknown stocks give no row";
    EXPECT_EQ(Row(s[0]).signalDate, "2025/03/12") << "the list is walked from its last record";
    EXPECT_EQ(Row(s[0]).signalTime, "") << "14:00 has no time";
    // The newest line comes first because of the backward walk, and the two lines fall on
    // different days, so both show their date.
    EXPECT_EQ(Times(s[0]), (std::vector<std::string> { "", "09:30" + GetString(18) }));
    EXPECT_EQ(ShowDates(s[0]), (std::vector<bool> { true, true }));
    EXPECT_TRUE(ControlOf(*list, "FilterPanel")->IsVisible());
    EXPECT_TRUE(list->GetFilterButton(4)->IsVisible());
    EXPECT_FALSE(list->GetFilterButton(5)->IsVisible());

    hub().isTradingDay.Set(false); // the service's answer: today has no session
    list->LoadPowerRows(true, false, 0, -1);
    EXPECT_TRUE(list->GetRows().empty()) << "no picks on a day that is not a trading day: no list day";

    auto* pick = new GameCenter::StrategyStock();
    pick->symbol = s[1];
    pick->datetime = "20250312";
    pick->price = 21;
    pick->change_range = 2.5f;
    // The pick's date supplies the list day that was missing a moment ago, so the same call now
    // finds the two signals of 2025/03/12.
    hub().strategyStockList.PushBack(pick);
    list->LoadPowerRows(true, false, 0, -1);
    std::vector<std::string> bySymbol = { s[0], s[1] };
    std::sort(bySymbol.begin(), bySymbol.end());
    EXPECT_EQ(RowSymbols(), bySymbol) << "neither traded: they keep the table's symbol order";
    EXPECT_TRUE(Row(s[0]).stale) << "a signal of the day without a pick";
    EXPECT_FALSE(Row(s[1]).stale);
    // The pick's price of 21 wins over the 20 recorded with the signal.
    EXPECT_DOUBLE_EQ(Row(s[1]).price, 21.0);
    EXPECT_EQ(Row(s[0]).history.size(), 1u) << "the day's last signal only";
    EXPECT_TRUE(list->GetFilterButton(5)->IsVisible());
    EXPECT_EQ(list->GetFilterButton(5)->GetWidth(), 2 * list->GetFilterButton(0)->GetWidth());

    // With both flags off a pick is required for a row, so s[0], which was only marked stale
    // before, is now left out.
    list->LoadPowerRows(false, false, 0, -1);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[1] })) << "the rows follow the picks";
    EXPECT_EQ(Row(s[1]).signalTime, "10:15" + GetString(18));
    EXPECT_FLOAT_EQ(Row(s[1]).signalPrice, 21.0f);
}

TEST_F(StockListLoaders, LecturerBondSignalsHideStaleRowsUnlessAllAreShown)
{
    const std::string stock = "2370";
    // These keys have twelve digits before the bond code, and the third has only ten. The symbol
    // holds the stock, so the bond code 23701 can come only from the key.
    History({ { "202503120930" + std::string("23701"), stock, "L1", 105, 0, true },
        { "202503121000" + std::string("23701"), stock, "L1", 106, 0, false }, { "2025031210" + std::string("23701"), stock, "L1", 1 } });
    list->LoadConvertibleBondZPRows(false);
    ASSERT_EQ(list->GetRows().size(), 1u);
    const MyStockInfo& row = *list->GetRows().front();
    EXPECT_EQ(row.code, "23701");
    EXPECT_EQ(row.bondCode, "23701");
    EXPECT_EQ(row.cells.size(), 2u) << "a cell from every record of the stock";
    EXPECT_EQ(row.history.size(), 1u);
    EXPECT_TRUE(row.visible);

    // Now the only record is one that is not current. The row is still built, just hidden, which
    // is why the count stays 1 while the visibility changes.
    History({ { "202503121000" + std::string("23701"), stock, "L1", 106, 0, false } });
    list->LoadConvertibleBondZPRows(false);
    ASSERT_EQ(list->GetRows().size(), 1u);
    EXPECT_FALSE(list->GetRows().front()->visible);
    list->LoadConvertibleBondZPRows(true);
    EXPECT_TRUE(list->GetRows().front()->visible);
    // Showing all rows only lifts the hiding; the row keeps its stale mark.
    EXPECT_TRUE(list->GetRows().front()->stale);
}

TEST_F(StockListLoaders, TreasurePoolsMergeTheirStocksAndChooseTheFilterBar)
{
    // Stores a record in the numbered pool of the hub. The parameter named list hides the
    // fixture's list inside this lambda.
    const auto add = [this](int list, const std::string& symbol, const char* time, float close, float value3) {
        auto* record = new GameCenter::TreasureStock();
        record->symbol = symbol;
        record->time = time;
        record->close = close;
        record->value3 = value3;
        hub().treasureStockLists[static_cast<size_t>(list)].PushBack(record);
    };
    add(0, s[0], "2025/03/11 10:00", 10, 1);
    add(1, s[0], "2025/03/12 10:30", 11, 2);
    add(1, s[1], "2025/03/12", 12, 3);
    add(2, s[0], "2025/03/10 11:00", 9, 0);
    add(2, s[2], "2025/03/12 09:15", 13, 0);
    // The argument selects the pools: 3 takes the first two and 7 takes all three, as one bit a
    // pool would.
    list->LoadTreasureRows(3);
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0] })) << "a time too short to hold the time gives no row";
    EXPECT_EQ(Row(s[0]).signalKind, 2);
    // Both pools hold s[0]. The later record, 2025/03/12 10:30 in the second pool, supplies the
    // row's value and time, while each day adds a history line.
    EXPECT_FLOAT_EQ(Row(s[0]).value3, 2.0f);
    EXPECT_EQ(Row(s[0]).history.size(), 2u);
    EXPECT_EQ(Row(s[0]).signalTime, "10:30");
    for (int i = 6; i <= 8; ++i)
        EXPECT_TRUE(list->GetFilterButton(i)->IsVisible()) << i;
    EXPECT_FALSE(list->GetFilterButton(0)->IsVisible());

    list->LoadTreasureRows(7);
    EXPECT_EQ(Row(s[0]).history.size(), 3u) << "the third pool adds a day the row does not have";
    EXPECT_EQ(Row(s[2]).signalTime, "09:15");
    EXPECT_FALSE(list->GetFilterButton(6)->IsVisible());
}

TEST_F(StockListLoaders, SignalHistoryRebuildsDatesTimesAndOneRowAStock)
{
    // Three signals on two days for s[0] test the date flags: the first line shows its date, the
    // 14:00 line of the same day does not, and the next day's line does again. The first record of
    // s[1] lacks the time, so its row comes from the 10:00 record.
    History({ { "202503110930" + s[0], s[0], "101", 10, 2 }, { "202503111400" + s[0], s[0], "102", 11 },
        { "202503120930" + s[0], s[0], "103", 12 }, { "20250312" + s[1], s[1], "101", 1 }, { "202503121000" + s[1], s[1], "201", 20 } });
    list->ApplyTavQuotes(true);
    EXPECT_EQ(RowSymbols().size(), 2u) << "a key without its whole date-time gives no row";
    EXPECT_EQ(ShowDates(s[0]), (std::vector<bool> { true, false, true }));
    EXPECT_EQ(Times(s[0]), (std::vector<std::string> { "09:30" + GetString(18), "", "09:30" + GetString(18) }));
    // This rebuild keeps the order of the records, unlike the strategy loader, which starts from
    // the last one and would give 2025/03/12.
    EXPECT_EQ(Row(s[0]).signalDate, "2025/03/11") << "the row's own values come from its first record";
    EXPECT_TRUE(Row(s[0]).strategyId.empty()) << "nothing merges without a match reply";
    EXPECT_TRUE(Row(s[0]).cowBearFeed);
    EXPECT_EQ(Row(s[0]).cowBearTopic, "/topic/cowbear." + s[0]);
    std::vector<std::string> ordered = { s[0], s[1] };
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(list->GetTavSymbols(), ordered[0] + "," + ordered[1]) << "in symbol order";
    EXPECT_NEAR(list->GetCountdowns().strategy0905.Countdown(), 0.1f, 1e-6f);
    EXPECT_FALSE(list->GetRankButton(4)->IsVisible());
    EXPECT_TRUE(list->GetRankButton(6)->IsVisible());
    EXPECT_FALSE(list->GetFilterButton(5)->IsVisible()) << "five columns with history";

    list->ApplyPoolTavQuotes(false);
    for (const auto& row : list->GetRows())
        EXPECT_TRUE(row->history.empty()) << "the pool list without history shows no lines";
}

TEST_F(StockListLoaders, MatchRepliesMergeAndFilterTheSignals)
{
    History({ { "202503120930" + s[0], s[0], "101", 10, 4, true, 0, 55 }, { "202503120931" + s[1], s[1], "201", 20, 1, false },
        { "202503120932" + s[2], s[2], "103", 30 } });
    // The reply holds s[0] and s[1] but not s[2], which separates a merged row from one that
    // merely survives. Its attack of 4.5 differs from the signal's 4, so the check below shows
    // which of the two the row took.
    hub().cowbearMatchText.Set(R"({"data":[{"symbol":")" + s[0] + R"(","attack_m":"4.5","volume_p":"80","volume":"500","price":"55","change_range":"1.5"},)"
        + R"({"symbol":")" + s[1] + R"(","attack_m":"1","volume":"100"}]})");
    // The signal of s[1] has an attack of 1, below this minimum of 2, so it is dropped although
    // the reply knows the symbol.
    hub().signalDownThreshold = 2;
    list->ApplyTavQuotes(false);
    EXPECT_EQ(RowSymbols().size(), 2u) << "the short signal below its minimum attack is dropped";
    EXPECT_EQ(Row(s[0]).strategyId, "101");
    EXPECT_FLOAT_EQ(Row(s[0]).attack, 4.5f);
    EXPECT_FALSE(Row(s[0]).stale);
    EXPECT_TRUE(Row(s[2]).strategyId.empty()) << "a symbol missing from the reply keeps its record unmerged";

    // This variant is stricter: s[2] goes because the reply lacks it, and s[1] has only 100 lots.
    // The 500 lots of s[0] pass.
    list->ApplyTavQuotesAndBars();
    EXPECT_EQ(RowSymbols(), (std::vector<std::string> { s[0] })) << "only symbols in the reply with 300 lots or more";

    hub().cowbearMatchText.Set("{\"data\":[]}");
    hub().quoteText.Set({});
    list->ApplyTavQuotesAndBars();
    EXPECT_TRUE(list->GetRows().empty());
    EXPECT_NEAR(list->GetCountdowns().strategy0905.Countdown(), 0.1f, 1e-6f) << "the header and countdowns are set all the same";
    EXPECT_TRUE(list->GetFilterButton(5)->IsVisible());
}

TEST_F(StockListLoaders, TomorrowFilterAtTheTwoPercentEdge)
{
    // With a close of 100 the highs stand 1.9, 2.5 and exactly 2 percent above it. The limit
    // itself still counts as kept.
    struct Case {
        const char* high;
        bool kept;
    } cases[] = { { "101.9", true }, { "102.5", false }, { "102.0", true } };
    for (const Case& c : cases) {
        History({ { "202503120930" + s[0], s[0], "103", 10 } });
        hub().quoteText.Set(R"({"data":[{"symbol":")" + s[0] + R"(","close":"100","high":")" + c.high
            + R"(","low":"99","avgPrice":"99","volume":"500"}]})");
        list->ApplyTavBars(false, true);
        EXPECT_EQ(list->GetRows().size(), c.kept ? 1u : 0u) << "high " << c.high;
    }
    // A signal with another id is used for the zero close. The division yields infinity in
    // floating point, and the row must pass the filter all the same.
    History({ { "202503120930" + s[0], s[0], "203", 10 } });
    hub().quoteText.Set(R"({"data":[{"symbol":")" + s[0] + R"(","close":"0","low":"1","avgPrice":"1","volume":"500"}]})");
    list->ApplyTavBars(false, true);
    EXPECT_EQ(list->GetRows().size(), 1u) << "a close of 0 gives an infinite ratio, not a crash";
}

TEST_F(StockListLoaders, TheNoticeShowsUntilTheSignalsLastMinute)
{
    History({});
    // The clock is set again before each load because the notice depends on the time: with no
    // signals at all it is there at 09:00 and gone at 09:01.
    for (const auto& [minute, shown] : { std::pair { 0, true }, std::pair { 1, false } }) {
        TaiwanClock::Freeze(TaiwanMoment(9, minute));
        list->ApplyTavQuotes(true);
        const auto* label = ControlOf<VC_Label>(*list, "NoDataLabel");
        // The comparison is checked against the flag, so for 09:01 the test only demands that the
        // caption is some other text.
        EXPECT_EQ(label->GetCaption() == GetString(8219), shown) << "09:0" << minute;
    }
}

TEST_F(StockListLoaders, VolumeEnergyLinesByPower)
{
    struct Case {
        const char* power;
        std::vector<int32_t> ids;
    } cases[] = {
        { R"(,"power":"3")", { 2551, 2553 } },
        { R"(,"power":"4")", { 2552, 2553 } },
        { R"(,"power":"1")", { 2553 } },
        { "", { 2553 } },
        // The service sends the power with its decimals: they count against the bounds.
        { R"(,"power":"1.80")", { 2553 } },
        { R"(,"power":"1.85")", { 2551, 2553 } },
        { R"(,"power":"3.00")", { 2551, 2553 } },
        { R"(,"power":"3.40")", { 2552, 2553 } },
    };
    for (const Case& c : cases) {
        // Each power text brings its own leading comma, so the empty case leaves the field out of
        // the JSON altogether.
        list->LoadVolumeEnergyStocks(R"({"stocks":[{"stockNo":")" + s[0] + "\"" + c.power + "}]}");
        ASSERT_EQ(list->GetRows().size(), 1u);
        EXPECT_EQ(Row(s[0]).signalTextIds, c.ids) << c.power;
        EXPECT_EQ(Row(s[0]).signalTexts.size(), c.ids.size());
        EXPECT_EQ(Row(s[0]).signalKind, 2);
    }
    // The same stock comes twice in one reply. The second item, with power 2, must replace the
    // lines of the first, so 2552 from power 4 may not remain.
    list->LoadVolumeEnergyStocks(R"({"stocks":[{"stockNo":")" + s[0] + R"(","power":"4"},{"stockNo":")" + s[0] + R"(","power":"2"}]})");
    EXPECT_EQ(Row(s[0]).signalTextIds, (std::vector<int32_t> { 2551, 2553 }));
    EXPECT_EQ(Row(s[0]).signalTexts, (std::vector<std::string> { GetString(2551), GetString(2553, 0) }))
        << "the texts follow the ids of the stock's latest item";
    list->LoadVolumeEnergyStocks("");
    EXPECT_TRUE(list->GetRows().empty());
    // An empty text clears the rows and also tells the page to open an empty symbol; without that
    // call the last opened symbol would still be s[0].
    EXPECT_EQ(page.LastOpened(), "");
}

TEST_F(StockListLoaders, EnergySurgeListsWithHistoryAndTheMergedAllStockList)
{
    // Items are read from both arrays, "stocks" and "data". The two times of s[1] fall on one day
    // and still give two history lines.
    list->LoadBrixStocks(R"({"stocks":[{"stockNo":")" + s[1] + R"(","time":"2025/03/12 09:30","price":"10"},)"
        + R"({"stockNo":")" + s[1] + R"(","time":"2025/03/12 10:00","price":"11"}],"data":[{"stockNo":")" + s[0]
        + R"(","time":"2025/03/12 10:30","price":"12"},{"stockNo":")" + s[2] + R"(","time":"short"}]})");
    EXPECT_EQ(Row(s[1]).history.size(), 2u);
    EXPECT_EQ(Row(s[0]).signalDate, "2025/03/12");
    EXPECT_EQ(Row(s[0]).signalTime, "10:30");
    EXPECT_TRUE(Row(s[2]).history.empty()) << "a time too short adds nothing to its row";

    const auto surge = [this](const std::string& symbol, const char* time) {
        auto* record = new GameCenter::EnergySurgeLog();
        record->stockNo = symbol;
        record->triggerTime = time;
        record->triggerPrice = 50;
        hub().energySurgeAllList.PushBack(record);
    };
    surge(s[0], "2025/03/12 13:00");
    surge(s[3], "2025/03/11 09:05");
    // The reply gives s[0] and s[1] the orders 0 and 1, and then the hub's surges are merged in.
    // The 13:00 surge of s[0] shares its row's day and is skipped, while s[3] has no row yet and
    // gets order 2.
    list->LoadBrixStockList(R"({"stocks":[{"stockNo":")" + s[0] + R"(","time":"2025/03/12 10:30"},{"stockNo":")" + s[1]
            + R"(","time":"2025/03/12 10:00"}]})",
        true);
    EXPECT_EQ(Row(s[0]).history.size(), 1u) << "a surge of the row's own day adds nothing";
    ASSERT_NE(list->FindRow(s[3]), nullptr) << "a surge of another stock adds its row";
    EXPECT_EQ(Row(s[3]).history.size(), 1u);
    EXPECT_EQ(Row(s[3]).order, 2);
    EXPECT_EQ(Row(s[0]).order, 0) << "orders stay the insertion indexes";
    EXPECT_EQ(Row(s[1]).order, 1);
}

TEST_F(StockListLoaders, ScoutWarningsNewestFirstWithTheirKindsAndTexts)
{
    // The older warning is sent first, so the checks on the history order fail if the list just
    // keeps the order of the reply.
    list->LoadScoutStocks(R"({"stocks":[{"stockNo":")" + s[0] + R"(","time":"2025/03/12 09:30","type":"l...15"},)"
        + R"({"stockNo":")" + s[0] + R"(","time":"2025/03/12 10:00","type":"s....60"}]})");
    ASSERT_EQ(Row(s[0]).history.size(), 2u);
    EXPECT_EQ(Row(s[0]).history[0].time, "10:00");
    EXPECT_TRUE(Row(s[0]).history[0].showDate);
    EXPECT_FALSE(Row(s[0]).history[1].showDate);
    EXPECT_EQ(Row(s[0]).historyLines, 2);
    // The row takes its kind from the newest warning, the "s" type of 10:00.
    EXPECT_EQ(Row(s[0]).signalKind, 32);
    EXPECT_EQ(Row(s[0]).history[0].text1, GetString(6996));
    EXPECT_EQ(Row(s[0]).history[0].text2, "ss");
    EXPECT_EQ(Row(s[0]).history[1].text1, GetString(6994));

    // The letter decides the kind and the number at the end decides the text. An unknown number
    // such as 45 keeps the kind but falls back to text 0. In this table -1 means that no text is
    // set at all, which differs from text 0.
    struct Type {
        const char* type;
        int kind;
        int text;
    } types[] = { { "l...30", 16, 6991 }, { "l...120", 16, 6993 }, { "s....15", 32, 6998 }, { "l...45", 16, 0 }, { "x", 0, 0 },
        { "s..", 0, -1 }, { "", 0, -1 } };
    for (const Type& t : types) {
        list->LoadScoutStocks(R"({"stocks":[{"stockNo":")" + s[0] + R"(","time":"2025/03/12 09:30","type":")" + t.type + "\"}]}");
        ASSERT_EQ(Row(s[0]).history.size(), 1u);
        EXPECT_EQ(Row(s[0]).signalKind, t.kind) << t.type;
        EXPECT_EQ(Row(s[0]).history[0].text1, t.text < 0 ? std::string() : GetString(t.text)) << t.type;
    }
}

} // namespace
