// The stock page against the simulator, kept open across the trading day's 08:25 reset and its
// 08:30 pre-open: a minute after the boundary the header, the information line, the intraday chart
// with its book and tick list, and the stock's row show one state of the stock, the one the same
// page opened afresh then shows: the new day's reference with no trade, book or line of the
// finished session beside it, and a chart that says it waits for the open.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/StringPreset.h"
#include "shell/ShellEvents.h"
#include "shell/StringPrintf.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/StreamControl.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <map>
#include <ostream>

namespace {

constexpr int kNoDataText = 88;
constexpr int kOpenWaitText = 1265;

// What a trader reads on the page, piece by piece.
struct StockPageTexts {
    std::string header;      // the information line under the stock's name
    std::string chartLine;   // the chart's information line
    std::vector<std::string> book;   // prices and volumes of both sides, the buy and sell shares
    std::vector<std::string> ticks;  // the tick list's rows under its titles
    std::vector<std::string> captions; // the chart's no-data captions that show
    std::string row;         // the stock's row in the list
};

void PrintTo(const StockPageTexts& t, std::ostream* out)
{
    const auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += "[" + part + "]";
        return text;
    };
    *out << "header " << t.header << "; chart line " << t.chartLine << "; book " << join(t.book) << "; ticks "
         << join(t.ticks) << "; captions " << join(t.captions) << "; row " << t.row;
}

struct ResetMoment {
    const char* name;
    int beforeHour, beforeMinute;
    int afterHour, afterMinute;
    const char* rowVolume; // the day's volume the stock's row shows then, or none
};

void PrintTo(const ResetMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

const char* const kGroups
    = R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2317"}],"sort":"1"}]})";

class StockPageAcrossTheReset : public ScreenOnTheSimulator<PageFrameFixture>, public testing::WithParamInterface<ResetMoment> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        TukStockStompClient::CreatePool();
        BrixwoldStomp::CreatePool();
        DravelStockMinuteKBarStomp::CreatePool();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        TearDownEveryStream();
    }
    void TickStreams() override { TickEveryStream(); }
    void OpenPage()
    {
        ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("ViewPageframeUI"));
        hub().LoadStockGroupsFromPoolJson(kGroups);
        OpenFrame();
        ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    }
    // The stock's quote, its day of trades and its book have come and the page has taken them.
    bool Settled() const
    {
        const SubscribedFivePrice* book = TukStockStompClient::FindSubscription("2330");
        return frame && frame->ticksLoaded && (frame->quoteInvalid || frame->lastPrice > 0) && book && !book->IsEmpty()
            && AmountsCame();
    }
    // The rows' buy and sell amounts of the stock came since the list (or the reset) began.
    bool AmountsCame() const
    {
        GameCenter& data = const_cast<StockPageAcrossTheReset*>(this)->hub();
        for (int i = 0; i < data.sellBuyList.Count(); ++i) {
            const RefPtr<GameCenter::StockSellBuy> record = data.sellBuyList.At(static_cast<size_t>(i));
            if (record && record->symbol == "2330")
                return true;
        }
        return false;
    }
    std::string State() const
    {
        const SubscribedFivePrice* book = TukStockStompClient::FindSubscription("2330");
        return StringPrintf("ticks loaded %d, invalid %d, last %.2f, book %d, amounts %d", frame->ticksLoaded,
            frame->quoteInvalid, frame->lastPrice, book && !book->IsEmpty(), AmountsCame());
    }
    StockPageTexts Read()
    {
        StockPageTexts texts;
        std::map<int, std::vector<std::string>> tickRows;
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Round(); });
        bool inRow = false;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (!drawing.isText)
                continue;
            const std::string where = record.ClassOf(drawing.screen);
            const std::string& owner = drawing.owner;
            if (where == "ViewPageframeUI" && owner == "DescriptionViewer")
                texts.header += drawing.text;
            if (where == "AnalyseRealtimeChartUI") {
                if (owner == "Description")
                    texts.chartLine += drawing.text;
                else if (owner == "BuyLabel" || owner == "SellLabel" || owner == "BuyVLabel" || owner == "SellVLabel"
                    || owner == "BuyRateLabel" || owner == "SellRateLabel")
                    texts.book.push_back(owner + " " + drawing.text);
                else if (owner == "DetailListBox")
                    tickRows[drawing.box.top].push_back(drawing.text);
                else if (owner.starts_with("NoDataLabel"))
                    texts.captions.push_back(owner + " " + drawing.text);
            }
            if (where == "ViewStockUI" && owner == "StockListPanel") {
                // The row runs from the stock's name to the next stock's.
                if (drawing.text == "2330")
                    inRow = true;
                else if (drawing.text == "2317")
                    inRow = false;
                else if (inRow)
                    texts.row += drawing.text + " ";
            }
        }
        // The first row drawn is the list's titles.
        for (auto it = tickRows.begin(); it != tickRows.end(); ++it) {
            if (it == tickRows.begin())
                continue;
            std::string line;
            for (const std::string& cell : it->second)
                line += cell + " ";
            texts.ticks.push_back(line);
        }
        return texts;
    }
};

TEST_P(StockPageAcrossTheReset, APageKeptOpenShowsOneStateAndWhatAPageOpenedAfreshShows)
{
    const ResetMoment& moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(MoveClock(moment.beforeHour, moment.beforeMinute));
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 400)) << State();

    ASSERT_NO_FATAL_FAILURE(MoveClock(moment.afterHour, moment.afterMinute));
    hub().sellBuyList.Clear();
    ASSERT_NO_FATAL_FAILURE(RunDailyReset());
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 400)) << State();
    const StockPageTexts kept = Read();
    Save(std::string("stock_page_kept_") + moment.name);

    // The same page opened afresh: the page and the streams' records start anew.
    frame->Close();
    probe->Close();
    ASSERT_TRUE(RunUntil([&] { return Find<ViewPageframeUI>() == nullptr; }, 4));
    probe = nullptr;
    frame = nullptr;
    DisconnectAllStreams(false);
    ResetAllStreams();
    hub().sellBuyList.Clear();
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 400)) << State();
    const StockPageTexts fresh = Read();

    EXPECT_EQ(kept.header, fresh.header);
    EXPECT_EQ(kept.chartLine, fresh.chartLine);
    EXPECT_EQ(kept.book, fresh.book);
    EXPECT_EQ(kept.ticks, fresh.ticks);
    EXPECT_EQ(kept.captions, fresh.captions);
    EXPECT_EQ(kept.row, fresh.row);

    // One state: before the open no trade of the finished session stands beside the new reference.
    for (const StockPageTexts* page : { &kept, &fresh }) {
        SCOPED_TRACE(page == &kept ? "kept open" : "opened afresh");
        EXPECT_TRUE(page->ticks.empty()) << testing::PrintToString(*page);
        EXPECT_TRUE(page->chartLine.empty()) << testing::PrintToString(*page);
        if (moment.rowVolume)
            EXPECT_NE(page->row.find(std::string(" ") + moment.rowVolume), std::string::npos) << page->row;
        else
            EXPECT_EQ(page->row.find("張"), std::string::npos) << "no volume in the row: " << page->row;
        EXPECT_FALSE(page->captions.empty());
        for (const std::string& caption : page->captions) {
            EXPECT_EQ(caption.find(GetString(kNoDataText)), std::string::npos) << caption;
            EXPECT_NE(caption.find(GetString(kOpenWaitText)), std::string::npos) << caption;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, StockPageAcrossTheReset,
    testing::Values(ResetMoment { "reset", 8, 24, 8, 26, nullptr }, ResetMoment { "preopen", 8, 29, 8, 31, "0張" }),
    [](const testing::TestParamInfo<ResetMoment>& info) { return std::string(info.param.name); });

} // namespace
