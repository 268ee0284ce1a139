// Every page a trader keeps open through a boundary of the market's day or week, against the
// simulator: opened a minute before the boundary, kept open while the clocks pass it and a minute of
// the page's own time runs, it shows the same figures as the same pages opened afresh a minute after
// the boundary. The pages are read as the trader reads them, from the texts the frame draws (labels,
// list cells, information lines, chart captions), one page at a time: the futures' day and
// after-hours big-K pages, the stock page (header, information line, tabs) with its watch list,
// the index bar, the market overview and the futures quote list. Each row names the pages it
// compares (every one, in every row now). A row opens its pages together and settles them
// together, so that the table stays cheap. A fault that both pages share passes that comparison: at
// the minute after the morning's reset moments the rows' figures are checked against the
// simulator's own quotes as well. The rows of a sleep keep the pages open while the machine sleeps
// past the boundary, as a trader's laptop does over lunch or the night.
#include "tests/app/screens/KeptAndFreshTexts.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "screens/browse/ViewExponentUI.h"
#include "screens/market/MarketUI.h"
#include "screens/overview/FuturesUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "shell/StringPrintf.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/DravelStockMatchingStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockSellBuyStomp.h"
#include "stream/StreamControl.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A moment of the simulator's calendar: 2025-03-12 is a Wednesday, 03-14 a Friday, 03-16 a Sunday,
// 04-03 the Thursday before the holiday of 04-04.
struct Moment {
    int year, month, day, hour, minute, second;

    std::string Text() const
    {
        return StringPrintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    }
    int64_t Taiwan() const { return TaiwanDateMoment(year, month, day, hour, minute, second); }
};

// The pages of the table, each read from the screens under its root class.
enum Page : unsigned {
    kDayFutures = 1 << 0,
    kNightFutures = 1 << 1,
    kStockPage = 1 << 2,
    kWatchList = 1 << 3,
    kIndexBar = 1 << 4,
    kOverview = 1 << 5,
    kFuturesList = 1 << 6,
};
const std::map<Page, std::string> kPageNames = { { kDayFutures, "day futures" }, { kNightFutures, "night futures" },
    { kStockPage, "stock page" }, { kWatchList, "watch list" }, { kIndexBar, "index bar" },
    { kOverview, "market overview" }, { kFuturesList, "futures list" } };

struct Boundary {
    const char* name;
    Moment before; // a minute before the boundary
    Moment after;  // a minute after it
    unsigned pages; // the pages compared across it
    // The machine sleeps from before to after: its streams closed and emptied as it goes to sleep,
    // nothing ticking meanwhile, and the program's wake when it comes back.
    bool asleep { false };
};

void PrintTo(const Boundary& boundary, std::ostream* out)
{
    *out << boundary.name << " (" << boundary.before.Text() << " to " << boundary.after.Text() << ")";
}

// The page a screen of the frame belongs to, by the nearest of its ancestors (itself first) that
// roots a page; empty for the test's own screens.
std::string PageOfClass(const std::string& className)
{
    static const std::map<std::string, std::string> roots = {
        { "MarketFutureAfterHoursBigKUI", "night futures" },
        { "MarketFutureBigKUI", "day futures" },
        { "ViewStockUI", "watch list" },
        { "ViewPageframeUI", "stock page" },
        { "ViewExponentUI", "index bar" },
        { "MarketUI", "market overview" },
        { "FuturesUI", "futures list" },
    };
    const auto found = roots.find(className);
    return found == roots.end() ? std::string() : found->second;
}

// What a trader reads on each page: its drawn texts, each with the control that drew it, top to
// bottom and left to right.
using PageTexts = std::map<std::string, std::vector<std::string>>;

class PageKeptOpenAcrossABoundary : public ScreenOnTheSimulator<PageFrameFixture>,
                                    public testing::WithParamInterface<Boundary> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        DravelFutureStomp::CreatePool();
        DravelCBStockStomp::CreatePool();
        DravelStockMinuteKBarStomp::CreatePool();
        TukStockStompClient::CreatePool();
        BrixwoldStomp::CreatePool();
        // The member's watch list: a group of listed stocks of both markets.
        hub().LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2317"},)"
            R"({"stock_no":"2454"},{"stock_no":"0050"}],"sort":"1"}]})");
    }
    void TearDown() override
    {
        probe = nullptr;
        frame = nullptr;
        TearDownEveryStream();
    }
    // The main window's frame: every stream client, and what a gap in a stock's trades left out.
    void TickStreams() override { TickEveryStream(); }

    // The simulator's clock and the client's at the same moment; the market-data service's answer
    // to whether the day trades, asked again as the program asks it on a new day. A move past one of
    // the program's daily reset moments runs the reset, as the program's loop does once its clock
    // passes one.
    void MoveClocks(const Moment& moment)
    {
        ASSERT_EQ(sim->Control("clock", R"({"time":")" + moment.Text() + R"(","rate":0})"), 200);
        TaiwanClock::Freeze(moment.Taiwan());
        ASSERT_TRUE(hub().RequestIsTradingDay(false, {}));
        ASSERT_TRUE(RunUntil([&] { return hub().isTradingDay.OfToday().has_value(); })) << "the trading day of " << moment.Text();
        if (!resetClockStarted) {
            resetClock.Start();
            resetClockStarted = true;
            return;
        }
        if (!resetClock.Check())
            return;
        ASSERT_NO_FATAL_FAILURE(RunDailyReset());
    }
    DailyResetClock resetClock;
    bool resetClockStarted { false };

    // The pages of the row, each where the main frame shows a page (the index bar at its own place),
    // with the index future's two big-K pages open beside them.
    void OpenPages(unsigned pages)
    {
        pages |= kDayFutures | kNightFutures;
        const auto open = [](CustomUI* page) { return ShowInPagePlace(*page); };
        if (pages & kDayFutures) {
            ASSERT_TRUE(open(dayFutures = new MarketFutureBigKUI(100001)));
        }
        if (pages & kNightFutures) {
            ASSERT_TRUE(open(nightFutures = new MarketFutureAfterHoursBigKUI(100101)));
        }
        if (pages & kOverview) {
            ASSERT_TRUE(open(overview = new MarketUI()));
        }
        if (pages & kFuturesList) {
            ASSERT_TRUE(open(futuresList = new FuturesUI()));
        }
        if (pages & kIndexBar) {
            indexBar = new ViewExponentUI();
            ASSERT_TRUE(indexBar->Open(false));
            indexBar->SetVisible(true);
        }
        if (pages & (kStockPage | kWatchList)) {
            OpenFrame();
            ASSERT_NE(frame, nullptr);
            frame->OpenSymbol("2330", {});
        }
    }
    void ClosePages()
    {
        for (CustomUI* page : std::vector<CustomUI*> { dayFutures, nightFutures, overview, futuresList, indexBar, frame, probe }) {
            if (page)
                page->Close();
        }
        dayFutures = nightFutures = nullptr;
        overview = nullptr;
        futuresList = nullptr;
        indexBar = nullptr;
        frame = nullptr;
        probe = nullptr;
        Frames(2);
    }

    // Every page holds what it asked for first: the futures' tick lists applied, the stock page's
    // stock opened and its watch list filled, every stock of the overview's weight strip carried by
    // a connection of the quote stream (one still connecting after the reset holds the quotes of its
    // stocks back, as long as the connection takes in real time).
    bool Loaded() const
    {
        const auto weightsCarried = [this] {
            return std::all_of(overview->GetWeightRows().begin(), overview->GetWeightRows().end(),
                [](const MarketWeightRow& row) { return !DravelStockStomp::HeldId(row.symbol).empty(); });
        };
        // The index future's quote and bars are subscribed on a connection, and what the stream
        // missed before has been asked for and has come (a connection made again after the streams
        // went, and the refill asked 3 s after it, can outlast the page's settling on a loaded machine).
        const auto futureCarried = [this] {
            for (const std::string& destination : { overview->Charts().TxfQuoteDestination(), overview->Charts().TxfKBarDestination() }) {
                if (!DravelFutureStomp::FindSubscription(destination) || DravelFutureStomp::HasGap(destination))
                    return false;
            }
            return true;
        };
        // The two indices' records hold their day (their stream's first message, which on a loaded
        // machine can come seconds after the rest of the page has settled).
        const auto indicesCarried = [this] {
            for (const auto chart : { IndexMiniCharts::Tse, IndexMiniCharts::Otc }) {
                const SubscribedExponent* record
                    = TukExponentStompClient::Instance().FindSubscription(overview->Charts().IndexDestination(chart));
                if (!record || record->IsEmpty())
                    return false;
            }
            return true;
        };
        return (!dayFutures || dayFutures->detailsApplied) && (!nightFutures || nightFutures->detailsApplied)
            && (!frame
                || (frame->GetOpenedStock() != nullptr && frame->GetStockList() && !frame->GetStockList()->GetRows().empty()))
            && (!overview || (weightsCarried() && futureCarried() && indicesCarried()));
    }

    PageTexts Read()
    {
        const screencheck::Record record
            = screentest::CheckedFrame(*context, UserFolder() + "boundary-check.txt", [&] { Frames(1, 250); });
        std::map<int, std::string> pageOfScreen;
        for (const screencheck::Screen& screen : record.screens) {
            std::string page;
            for (const screencheck::Screen* at = &screen; at && page.empty(); at = record.FindScreen(at->parent))
                page = PageOfClass(at->className);
            pageOfScreen[screen.id] = page;
        }
        std::map<std::string, std::vector<std::tuple<int, int, std::string>>> drawn;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (!drawing.isText || drawing.text.empty())
                continue;
            const std::string& page = pageOfScreen[drawing.screen];
            if (!page.empty())
                drawn[page].emplace_back(drawing.box.top, drawing.box.left, drawing.owner + ": " + drawing.text);
        }
        PageTexts texts;
        for (auto& [page, lines] : drawn) {
            std::sort(lines.begin(), lines.end());
            for (const auto& line : lines)
                texts[page].push_back(std::get<2>(line));
        }
        return texts;
    }

    // The pages once every answer they asked for is in and what they show has stood through two of
    // the simulator's publishing periods.
    PageTexts Settled(const char* what)
    {
        using Clock = std::chrono::steady_clock;
        PageTexts last;
        bool read = false;
        Clock::time_point since = Clock::now();
        const bool settled = RunUntil([&] {
            if (!Loaded() || http->ActiveCount() > 0) {
                read = false;
                return false;
            }
            PageTexts now = Read();
            if (!read || now != last) {
                last = std::move(now);
                read = true;
                since = Clock::now();
                return false;
            }
            return Clock::now() - since >= std::chrono::milliseconds(2500);
        });
        EXPECT_TRUE(settled) << what << ": loaded " << Loaded() << ", requests in flight " << http->ActiveCount();
        return last;
    }

    // A minute of the page's own time: its countdowns run as they would between the boundary and
    // the moment it is read.
    void RunAMinute()
    {
        for (int second = 0; second < 60; ++second) {
            TickStreams();
            Frames(1, 1000);
        }
    }

    // The simulator's own quote of a symbol at the clocks' moment: the day of its session
    // ("YYYY-MM-DD") and the lots traded in it.
    struct SimQuote {
        std::string day;
        long long total { -1 };
    };
    SimQuote SimQuoteOf(const std::string& symbol) const
    {
        std::string body;
        SimQuote quote;
        if (sim->Request("GET", "/_sim/quote/" + symbol, {}, {}, &body) != 200)
            return quote;
        TreeNode root;
        if (!JsonDocument(&root).ParseObject(body))
            return quote;
        if (TreeNode* day = root.FindChild("day"))
            quote.day = day->value;
        if (TreeNode* total = root.FindChild("total"))
            quote.total = std::atoll(total->value.c_str());
        return quote;
    }

    // The rows against the simulator's quotes (the pages kept open and the fresh ones alike): a
    // watch-list row shows the volume of the simulator's session only when that session is today's
    // and has traded, never the finished session's; the stock futures of the overview and of the
    // futures list show the lots of today's session, none of the finished one's beside the new
    // day's reference; the overview's mini charts draw no minute of a session that is not today's,
    // and its sector panel lists no sector at 0.00 among its inflows and outflows.
    void CheckAgainstTheSimulator(const Moment& at, const char* what, const PageTexts& texts)
    {
        SCOPED_TRACE(std::string(what) + " at " + at.Text());
        const std::string today = at.Text().substr(0, 10);
        if (ViewStockUI* list = frame ? frame->GetStockList() : nullptr) {
            for (const auto& row : list->GetRows()) {
                const SimQuote quote = SimQuoteOf(row->symbol);
                ASSERT_FALSE(quote.day.empty()) << row->symbol;
                if (quote.day == today && quote.total > 0) {
                    EXPECT_EQ(row->totalVolume, quote.total) << row->symbol;
                } else {
                    EXPECT_EQ(row->volumeText.find_first_of("123456789"), std::string::npos)
                        << row->symbol << " shows " << row->priceText << " " << row->changeText << " " << row->volumeText
                        << " of the session of " << quote.day;
                }
            }
        }
        const auto futureRow = [&](const std::string& destination, long long total, const std::string& shown) {
            const std::string symbol = destination.substr(destination.rfind('/') + 1);
            const SimQuote quote = SimQuoteOf(symbol);
            ASSERT_FALSE(quote.day.empty()) << symbol;
            EXPECT_EQ(total, quote.day == today ? quote.total : 0)
                << symbol << " shows " << shown << " beside the reference, the session of " << quote.day;
        };
        std::size_t futureRows = 0;
        if (overview) {
            for (const MarketFutureRow& row : overview->GetFutureRows()) {
                futureRow(row.destination, row.totalVolume, std::to_string(row.totalVolume) + " at " + std::to_string(row.lastPrice));
                ++futureRows;
            }
        }
        if (futuresList) {
            for (const FuturesQuoteRow& row : futuresList->Rows()) {
                futureRow(row.destination, row.totalVolume, row.volumeText + " at " + row.priceText);
                ++futureRows;
            }
        }
        EXPECT_GT(futureRows, 0u) << "no stock future listed";
        if (overview) {
            const auto chartDay = [&](IndexMiniCharts::Chart chart) {
                return SimQuoteOf(chart == IndexMiniCharts::Txf ? "TXF" : chart == IndexMiniCharts::Tse ? "001" : "101").day;
            };
            for (const auto chart : { IndexMiniCharts::Tse, IndexMiniCharts::Otc, IndexMiniCharts::Txf }) {
                if (chartDay(chart) != today) {
                    EXPECT_TRUE(overview->Charts().Data(chart).points.empty())
                        << "chart " << chart << " draws the session of " << chartDay(chart);
                }
            }
        }
        const auto shown = texts.find("market overview");
        if (shown == texts.end())
            return;
        for (const std::string& line : shown->second) {
            const std::string owner = "IndustryNumLabel: ";
            if (line.rfind(owner, 0) == 0) {
                EXPECT_NE(line.find_first_of("123456789", owner.size()), std::string::npos) << "a sector listed at " << line;
            }
        }
    }

    MarketFutureBigKUI* dayFutures { nullptr };
    MarketFutureAfterHoursBigKUI* nightFutures { nullptr };
    MarketUI* overview { nullptr };
    FuturesUI* futuresList { nullptr };
    ViewExponentUI* indexBar { nullptr };
};

TEST_P(PageKeptOpenAcrossABoundary, ShowsWhatThePageOpenedAfreshShows)
{
    const Boundary& boundary = GetParam();
    ASSERT_TRUE(hub().RequestAuthToken(false, "PageKeptOpenAcrossABoundary"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }));
    ASSERT_NO_FATAL_FAILURE(MoveClocks(boundary.before));

    ASSERT_NO_FATAL_FAILURE(OpenPages(boundary.pages));
    RunAMinute();
    Settled("before the boundary");
    ASSERT_FALSE(HasFailure());

    if (boundary.asleep) {
        // The program's suspend, the clocks moved on while nothing runs, and its wake.
        DisconnectAllStreams(true);
        ResetAllStreams();
        ASSERT_EQ(sim->Control("clock", R"({"time":")" + boundary.after.Text() + R"(","rate":0})"), 200);
        TaiwanClock::Freeze(boundary.after.Taiwan());
        if (ReloadAfterSleep(resetClock)) {
            // The reset's part of the main window's hub, as RunDailyReset has it.
            ClearDailyLists(hub());
            hub().ResetAuthToken();
            ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("DailyReset"));
        }
    }
    // A client left running meets each of the program's daily reset moments on its way, at the moment
    // itself: the clocks stop there first.
    for (const Moment& reset : { Moment { boundary.before.year, boundary.before.month, boundary.before.day, 8, 25, 30 },
             Moment { boundary.before.year, boundary.before.month, boundary.before.day, 8, 30, 0 },
             Moment { boundary.before.year, boundary.before.month, boundary.before.day, 9, 0, 0 },
             Moment { boundary.before.year, boundary.before.month, boundary.before.day, 14, 45, 30 } }) {
        if (!boundary.asleep && boundary.before.Taiwan() < reset.Taiwan() && reset.Taiwan() < boundary.after.Taiwan()) {
            ASSERT_NO_FATAL_FAILURE(MoveClocks(reset));
        }
    }
    ASSERT_NO_FATAL_FAILURE(MoveClocks(boundary.after));
    RunAMinute();
    const PageTexts kept = Settled("kept past the boundary");
    ASSERT_FALSE(HasFailure());
    Save(std::string("boundary_kept_") + boundary.name);
    // Only the rows of the morning's reset moments: the check asks the simulator a few questions.
    const bool atAReset = std::string(boundary.name) == "reset" || std::string(boundary.name) == "pre_open_0830";
    if (atAReset)
        CheckAgainstTheSimulator(boundary.after, "kept open", kept);

    // The same pages opened afresh: every stream's subscriptions and records start anew. They run
    // their first minute, as the kept ones ran theirs past the boundary.
    ClosePages();
    ResetAllStreams();
    ASSERT_NO_FATAL_FAILURE(OpenPages(boundary.pages));
    RunAMinute();
    const PageTexts fresh = Settled("opened afresh");
    ASSERT_FALSE(HasFailure());
    Save(std::string("boundary_fresh_") + boundary.name);
    if (atAReset)
        CheckAgainstTheSimulator(boundary.after, "opened afresh", fresh);

    for (const auto& [flag, page] : kPageNames) {
        if (!(boundary.pages & flag))
            continue;
        const auto keptPage = kept.find(page);
        const auto freshPage = fresh.find(page);
        ASSERT_NE(freshPage, fresh.end()) << page << " drew nothing";
        ASSERT_NE(keptPage, kept.end()) << page << " drew nothing kept open";
        EXPECT_TRUE(keptPage->second == freshPage->second) << page << " at " << boundary.after.Text() << "\n"
                                                           << KeptAndFreshDifference(keptPage->second, freshPage->second);
    }
}

constexpr Moment At(int month, int day, int hour, int minute, int second = 0)
{
    return Moment { 2025, month, day, hour, minute, second };
}

constexpr unsigned kAll = kDayFutures | kNightFutures | kStockPage | kWatchList | kIndexBar | kOverview | kFuturesList;

std::string RowName(const testing::TestParamInfo<Boundary>& info)
{
    return info.param.name;
}

// The boundaries of the night session and of the calendar day.
INSTANTIATE_TEST_SUITE_P(Night, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "midnight", At(3, 12, 23, 59), At(3, 13, 0, 1), kAll },
        Boundary { "night_close", At(3, 13, 4, 59), At(3, 13, 5, 1), kAll },
        Boundary { "night_open", At(3, 13, 14, 59), At(3, 13, 15, 1), kAll }),
    RowName);
// The exchange's reset and the pre-opening of the day session (the first row ends at 08:25:10: the
// exchange's hours have turned, the program's reset at 08:25:30 has not come yet).
INSTANTIATE_TEST_SUITE_P(Morning, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "reset_hours_before_the_programs_reset", At(3, 13, 8, 24), At(3, 13, 8, 25, 10), kAll },
        Boundary { "reset", At(3, 13, 8, 24), At(3, 13, 8, 26), kAll },
        Boundary { "pre_open_0830", At(3, 13, 8, 29), At(3, 13, 8, 31), kAll },
        Boundary { "pre_open_0835", At(3, 13, 8, 34), At(3, 13, 8, 36), kAll }),
    RowName);
// The opens of the futures' and the stocks' day sessions.
INSTANTIATE_TEST_SUITE_P(Open, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "futures_open", At(3, 13, 8, 44), At(3, 13, 8, 46), kAll },
        Boundary { "stock_open", At(3, 13, 8, 59), At(3, 13, 9, 1), kAll }),
    RowName);
// The closing auction and the closes of the day sessions, and the pre-opening of the night one.
INSTANTIATE_TEST_SUITE_P(Close, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "closing_auction", At(3, 13, 13, 24), At(3, 13, 13, 26), kAll },
        Boundary { "stock_close", At(3, 13, 13, 29), At(3, 13, 13, 31), kAll },
        Boundary { "futures_close", At(3, 13, 13, 44), At(3, 13, 13, 46), kAll },
        Boundary { "night_pre_open", At(3, 13, 14, 44, 30), At(3, 13, 14, 46, 30), kAll }),
    RowName);
// Into and out of days without a session.
INSTANTIATE_TEST_SUITE_P(Week, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "friday_into_saturday", At(3, 14, 23, 59), At(3, 15, 0, 1), kAll },
        Boundary { "sunday_into_monday", At(3, 16, 23, 59), At(3, 17, 0, 1), kAll },
        Boundary { "into_a_holiday", At(4, 3, 23, 59), At(4, 4, 0, 1), kAll }),
    RowName);

// A sleep of the machine with every page open: within the session, and from one afternoon into the
// next day's session past the day's resets.
INSTANTIATE_TEST_SUITE_P(Sleep, PageKeptOpenAcrossABoundary,
    testing::Values(Boundary { "asleep_in_the_session", At(3, 13, 10, 30), At(3, 13, 10, 40), kAll, true },
        Boundary { "asleep_overnight", At(3, 12, 13, 0), At(3, 13, 10, 0), kAll, true }),
    RowName);

} // namespace
