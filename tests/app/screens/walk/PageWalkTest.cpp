// The page walk: a seeded trader's day against the simulator. A seed picks an edition, a window
// size and a set of the pages a trader reaches: the pages its menu opens and the stock page on each
// of its tabs (the lists come from the main frame's own menus and the stock page's tab lists, so a
// page added later is walked without a change here). It keeps them open and takes random steps:
// the clocks moved on to another moment of the market's day or week (with the program's daily
// reset at each of its moments on the way, and the client's clock a few seconds off the
// service's), to the simulator's next weekday
// holiday (its calendar replies answered or failing) or a Sunday, a sleep of the machine across a
// moment, a fault on a route one of the open pages used in the step before (refused, 401, an error
// result in a 200 body, a cut, malformed or empty body, a reset, a slow reply) for one request or for
// a while, a stream fault, a switch of the stock page's stock. Once a step's faults are cleared and
// the rules' own bounds have passed (a retry's 30 s, the polls' periods), every page is read by the
// texts it draws and compared with the same page opened afresh at that moment on streams and a data
// hub of its own (as a new window's): what differs is a fault of the kept page, reported with the
// seed, the steps and the lines that differ. The walk goes on with the fresh pages. The walk also
// counts each route's requests per minute of the pages' time: a route asked more often than a
// retry's pause allows fails it.
//
// CI walks the seeds of kCiSeeds; QUORVEX_PAGE_WALK_SEEDS ("7", "1,5,9", "1-40") and
// QUORVEX_PAGE_WALK_STEPS choose others (scripts/page-walk.sh walks many at once). The page is
// read by the screen tree without showing it again (one page a seed, as a window shows one at a
// time); QUORVEX_PAGE_WALK_READ=shown keeps up to four pages and reads each shown alone, once its
// show has settled. QUORVEX_PAGE_WALK_DUMP=1 prints both pages' lines in full beside a difference.
#include "tests/app/screens/KeptAndFreshTexts.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "app/DailyReset.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/frame/MainFrameMenus.h"
#include "screens/frame/MainFrameScreens.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/rankings/ToplegalPageframeUI.h"
#include "screens/stock/AnalysisTabLists.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/SessionPoll.h"
#include "shell/ShellEvents.h"
#include "shell/StringPrintf.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamControl.h"
#include "stream/TukStockStompClient.h"
#include "ui/ChildPages.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The seeds CI walks, each with the number of steps it takes there.
constexpr int kCiSeeds[] = { 2, 14 };
constexpr int kCiSteps = 3;
// At most this many pages open at once (the stock page counts as one).
constexpr std::size_t kMostPages = 4;

// Pages the walk does not keep open, each with its reason.
const std::map<std::string, std::string> kNotWalked = {
    // Its forms show what the trader typed and the saved settings, not the market.
    { "SettingPageframeUI", "the settings, no market figure" },
    // The web page of the service, drawn by the web view outside the engine's frame.
    { "NewsUI", "a web page, not drawn by the frame" },
};

// The window sizes a seed picks from: the design's, the smallest and the largest the client is laid
// out at, and one between.
constexpr std::pair<int, int> kWindowSizes[] = { { 1920, 1024 }, { 1280, 720 }, { 1600, 900 }, { 2560, 1440 } };
// Where the main frame puts a page in the design's window: under the header and the index bar.
constexpr int kDesignHeight = 1024;
constexpr int kDesignPageTop = 184;

// A page the walk keeps open: a page the main frame opens by its class, or the stock page on one
// of its tabs.
struct WalkPage {
    std::string className;
    std::string tab; // the stock page's tab, by its class

    std::string Name() const { return className + (tab.empty() ? "" : ":" + tab); }
};

// Every page the walk may keep open in the edition: each page of its menu but those not walked, and
// the stock page on each tab of its strip. The market page's inner pages are not walked yet.
std::vector<WalkPage> WalkPages(int edition)
{
    std::vector<WalkPage> pages;
    for (const std::string& className : MenuPageClasses(edition)) {
        if (kNotWalked.count(className))
            continue;
        pages.push_back({ className });
        if (className == "ViewPageframeUI") {
            for (const std::string& tab : AnalysisTabClasses(edition, AnalysisStockKind::Standard))
                pages.push_back({ className, tab });
        }
    }
    return pages;
}

// The member's watch list.
constexpr const char* kWatchList = R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2317"},)"
                                   R"({"stock_no":"2454"},{"stock_no":"0050"}],"sort":"1"}]})";

// The routes the walk asks itself as the program's loop does at a move of the clocks (the day's
// trading question, the reset's market-data token): a fault there stops the walk, not a page.
const std::set<std::string> kWalksOwnRoutes = { "isTradingDay", "notTradingDays", "tuk.auth", "unknown" };

// A moment of the simulator's calendar as the walk moves its clocks: 2025-03-12 is a Wednesday.
struct Moment {
    int64_t taiwan; // seconds since the epoch, Taiwan time

    std::string Text() const
    {
        const std::tm at = TaiwanTm(taiwan);
        return StringPrintf("%04d-%02d-%02d %02d:%02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour,
            at.tm_min, at.tm_sec);
    }
    static std::tm TaiwanTm(int64_t taiwan)
    {
        const std::time_t shifted = static_cast<std::time_t>(taiwan + TaiwanClock::kUtcOffsetSeconds);
        std::tm at {};
        gmtime_r(&shifted, &at);
        return at;
    }
    // The moment of the same Taiwan day at the time given.
    Moment At(int hour, int minute, int second = 0) const
    {
        const std::tm day = TaiwanTm(taiwan);
        return { TaiwanDateMoment(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, hour, minute, second) };
    }
};

// The boundaries of the market's day a step of time moves past, each a minute after one: the night
// session's close, the reset, the pre-opening, the opens, the closing auction, the closes, the
// night session's pre-opening and open, and midnight.
constexpr std::tuple<int, int, int> kBoundaries[] = { { 0, 1, 0 }, { 5, 1, 0 }, { 8, 26, 0 }, { 8, 31, 0 }, { 8, 36, 0 },
    { 8, 46, 0 }, { 9, 1, 0 }, { 10, 30, 0 }, { 13, 26, 0 }, { 13, 31, 0 }, { 13, 46, 0 }, { 14, 46, 30 }, { 15, 1, 0 } };
// The program's daily reset moments.
constexpr std::tuple<int, int, int> kResets[] = { { 8, 25, 30 }, { 8, 30, 0 }, { 9, 0, 0 }, { 14, 45, 30 } };
// The simulator's weekday holidays after the walk's first day (its calendar, sim/qsim/calendar.py).
constexpr std::tuple<int, int, int> kHolidays[] = { { 2025, 4, 4 }, { 2025, 5, 1 }, { 2025, 10, 10 } };
// The clocks moved further than this are a sleep of the machine: a client left running meets every
// reset on the way, and four days of them are the most a step runs through.
constexpr int64_t kLongestRun = 4 * 24 * 3600;
// The market's calendar, which the hub asks at every move of the clocks.
const std::string kCalendarRoutes[] = { "isTradingDay", "notTradingDays" };

enum class StepKind { Time, Sleep, RouteFault, StreamFault, Switch };

struct Step {
    StepKind kind { StepKind::Time };
    std::string text; // what the step does, as the failure names it
    Moment to {};     // Time, Sleep: where the clocks go
    int skew { 0 };   // Time, Sleep: the client's clock against the service's, in seconds
    bool calendarFails { false }; // Time, Sleep: the calendar's replies refused until the step ends
    std::string fault; // RouteFault, StreamFault: the fault's JSON
    bool lasting { false }; // RouteFault: until cleared, not for one request
    std::string symbol;     // Switch
};

// What a trader reads on a page: its drawn texts, each with the control that drew it, top to
// bottom and left to right.
using Lines = std::vector<std::string>;

// "7", "1,5,9", "1-40", or a mix.
std::vector<int> ParseSeeds(const std::string& text)
{
    std::vector<int> seeds;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const std::size_t dash = part.find('-');
        if (dash == std::string::npos) {
            seeds.push_back(std::atoi(part.c_str()));
            continue;
        }
        for (int seed = std::atoi(part.substr(0, dash).c_str()); seed <= std::atoi(part.substr(dash + 1).c_str()); ++seed)
            seeds.push_back(seed);
    }
    return seeds;
}

class PageWalk : public ScreenOnTheSimulator<PageFrameFixture>, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { }
    void TearDown() override
    {
        if (started)
            EndSession();
    }

    // One seed's session: the edition's window at its size, every stream pool, the member's watch
    // list.
    void StartSession(int edition, int width, int height)
    {
        started = true;
        windowWidth = width;
        windowHeight = height;
        ASSERT_NO_FATAL_FAILURE(SetUpSession(edition, width, height));
        DravelFutureStomp::CreatePool();
        DravelCBStockStomp::CreatePool();
        DravelStockMinuteKBarStomp::CreatePool();
        TukStockStompClient::CreatePool();
        BrixwoldStomp::CreatePool();
        hub().LoadStockGroupsFromPoolJson(kWatchList);
        ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
        ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
        now = { TaiwanDateMoment(2025, 3, 12, 10, 30, 0) };
        TaiwanClock::Freeze(now.taiwan);
        resetClock.Start();
        ASSERT_TRUE(hub().RequestAuthToken(false, "PageWalk"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }));
        ASSERT_TRUE(hub().RequestIsTradingDay(false, {}));
        ASSERT_TRUE(RunUntil([&] { return hub().isTradingDay.OfToday().has_value(); }));
    }
    void EndSession()
    {
        started = false;
        ClosePages(kept);
        sim->Request("DELETE", "/_sim/fault");
        probe = nullptr;
        frame = nullptr;
        TearDownEveryStream();
    }
    void TickStreams() override { TickEveryStream(); }

    // The clocks to the moment, the client's off the service's by the skew, as a client left
    // running meets the way there: the program's daily reset at each of its moments, and at each
    // of the day's boundaries and each minute mark while a session trades the service publishes
    // what traded since the stop before and the client takes it in. The day's trading question is
    // asked at each reset and at the moment as the program's loop asks it, and waited for unless
    // the calendar's replies fail.
    void MoveClocks(const Moment& to, int skew, bool calendarFails)
    {
        std::set<int64_t> resets;
        std::set<int64_t> stops;
        for (Moment day = now; day.At(0, 0).taiwan <= to.taiwan; day.taiwan += 24 * 3600) {
            for (const auto& [hour, minute, second] : kResets) {
                const Moment reset = day.At(hour, minute, second);
                if (now.taiwan < reset.taiwan && reset.taiwan < to.taiwan)
                    resets.insert(reset.taiwan);
            }
            for (const auto& [hour, minute, second] : kBoundaries) {
                const Moment boundary = day.At(hour, minute, second);
                if (now.taiwan < boundary.taiwan && boundary.taiwan < to.taiwan)
                    stops.insert(boundary.taiwan);
            }
        }
        // The minute marks after the last reset on the way: what a session before it sent the
        // reset takes off the pages, which ask afresh there.
        const int64_t from = resets.empty() ? now.taiwan : *resets.rbegin();
        for (int64_t mark = (from / 60 + 1) * 60; mark < to.taiwan; mark += 60) {
            if (SessionTrades(Moment { mark }))
                stops.insert(mark);
        }
        stops.insert(resets.begin(), resets.end());
        for (const int64_t at : stops) {
            if (resets.count(at)) {
                ASSERT_NO_FATAL_FAILURE(SetClocks(Moment { at }, 0, calendarFails));
            } else {
                ASSERT_NO_FATAL_FAILURE(PassBy(Moment { at }));
            }
        }
        ASSERT_NO_FATAL_FAILURE(SetClocks(to, skew, calendarFails));
    }
    // A moment on the way of the clocks: what the streams publish up to it sent and taken in, and
    // the pages' minute to the next stop run in one frame, so that a poll of the session asks on
    // the way as it would. Replies land at the frames after them, as on a slow line; every tenth
    // stop waits for those on their way, so that they never pile up.
    void PassBy(const Moment& at)
    {
        ASSERT_NO_FATAL_FAILURE(SetBothClocks(at, 0));
        ASSERT_EQ(sim->Control("pump", "{}"), 200) << at.Text();
        TickStreams();
        Frames(1, 60 * 1000);
        if (++stepMinutes % 10 == 0) {
            ASSERT_TRUE(RunUntil([&] { return http->ActiveCount() == 0; })) << "the replies on the way at " << at.Text();
        }
    }
    // Whether the simulator trades at the moment: the day session of a trading day from its
    // pre-opening to its close, or the futures' night session that a trading day opens at 15:00.
    static bool SessionTrades(const Moment& at)
    {
        const std::tm time = Moment::TaiwanTm(at.taiwan);
        const int minutes = time.tm_hour * 60 + time.tm_min;
        if (minutes >= 8 * 60 + 30 && minutes <= 13 * 60 + 46)
            return TradingDay(at);
        if (minutes >= 15 * 60)
            return TradingDay(at);
        if (minutes <= 5 * 60)
            return TradingDay(Moment { at.taiwan - 24 * 3600 });
        return false;
    }
    // A weekday that is none of the simulator's holidays.
    static bool TradingDay(const Moment& at)
    {
        const std::tm day = Moment::TaiwanTm(at.taiwan);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            return false;
        return std::none_of(std::begin(kHolidays), std::end(kHolidays), [&](const auto& holiday) {
            const auto& [year, month, date] = holiday;
            return day.tm_year + 1900 == year && day.tm_mon + 1 == month && day.tm_mday == date;
        });
    }
    void SetClocks(const Moment& at, int skew, bool calendarFails)
    {
        // The replies of the stops before land first: the day's question is asked once at a time.
        ASSERT_TRUE(RunUntil([&] { return http->ActiveCount() == 0; })) << "the replies on the way to " << at.Text();
        ASSERT_NO_FATAL_FAILURE(SetBothClocks(at, skew));
        ASSERT_NO_FATAL_FAILURE(AskTradingDay(calendarFails));
        if (resetClock.Check()) {
            ASSERT_NO_FATAL_FAILURE(RunTheDailyReset());
        }
    }
    void SetBothClocks(const Moment& at, int skew)
    {
        ASSERT_EQ(sim->Control("clock", R"({"time":")" + at.Text() + R"(","rate":0})"), 200);
        TaiwanClock::Freeze(at.taiwan + skew);
        now = at;
    }
    void AskTradingDay(bool calendarFails)
    {
        ASSERT_TRUE(hub().RequestIsTradingDay(false, {}));
        if (calendarFails) {
            ASSERT_TRUE(RunUntil([&] { return http->ActiveCount() == 0; })) << "the refused trading day of " << now.Text();
            return;
        }
        ASSERT_TRUE(RunUntil([&] { return hub().isTradingDay.OfToday().has_value(); })) << "the trading day of " << now.Text();
    }
    // The program's daily reset: also every resting session poll counts again towards the next
    // session.
    void RunTheDailyReset()
    {
        RearmAllSessionPolls();
        ASSERT_NO_FATAL_FAILURE(RunDailyReset());
    }
    // The machine asleep from now to the moment: the streams closed at its start (the program's
    // suspend), no frame meanwhile, and at the wake the daily reset when one of its moments passed,
    // else every page told to load again, as the program's resume does.
    void Sleep(const Moment& to, int skew, bool calendarFails)
    {
        DisconnectAllStreams(true);
        ResetAllStreams();
        ASSERT_NO_FATAL_FAILURE(SetBothClocks(to, skew));
        hub().masterListCountdown = 0.1f;
        hub().tokenAgeCountdown = 0.001f;
        if (resetClock.CheckAfterSleep()) {
            ASSERT_NO_FATAL_FAILURE(RunTheDailyReset());
        } else {
            RearmAllSessionPolls();
            Post(EventDailyReset);
        }
        ASSERT_NO_FATAL_FAILURE(AskTradingDay(calendarFails));
    }

    // The window's data hub made anew, as a new window's: the session of the hub before (its tokens,
    // login, edition and trading day), the member's watch list, none of its lists. Only once no
    // request is on its way: a reply is the hub's to take.
    void NewHub()
    {
        ASSERT_TRUE(RunUntil([&] { return http->ActiveCount() == 0; })) << "requests in flight before a hub of its own";
        auto fresh = std::make_unique<GameCenter>(context.Get(), hub());
        context->SetDataHub(std::move(fresh));
        hub().masterListApplied.Set(true);
        hub().LoadStockGroupsFromPoolJson(kWatchList);
        ASSERT_NO_FATAL_FAILURE(AskTradingDay(false));
    }

    // The pages of the seed, opened where the main frame shows a page in the window.
    struct Open {
        WalkPage walked;
        CustomUI* page { nullptr };
    };
    std::vector<Open> OpenPages(const std::vector<WalkPage>& walked)
    {
        std::vector<Open> pages;
        for (const WalkPage& one : walked) {
            CustomUI* page = MakeMainFrameScreen(one.className);
            EXPECT_NE(page, nullptr) << one.className << " has no maker";
            if (!page)
                continue;
            EXPECT_TRUE(ShowInWindowsPagePlace(*page)) << one.className << " does not open";
            pages.push_back({ one, page });
            if (auto* stockPage = ReadsByTree() ? nullptr : dynamic_cast<ViewPageframeUI*>(page)) {
                stockPage->OpenSymbol(symbol, {});
                SelectTab(*stockPage, one.tab);
            }
        }
        // Read by the tree, a page frame is never entered again: it enters at its first frame on
        // its list's first stock, and the stock page's stock is opened after that, as a trader
        // opens one on the page shown (a list page shows its own list's stock).
        Frames(2);
        if (ReadsByTree()) {
            for (Open& open : pages) {
                if (auto* stockPage = StockPage(open)) {
                    stockPage->OpenSymbol(symbol, {});
                    SelectTab(*stockPage, open.walked.tab);
                }
            }
            Frames(2);
        }
        return pages;
    }
    // The page frames a switch of the stock moves: read by the tree, the stock page alone, not a
    // list page made on the stock page's frame.
    static ViewPageframeUI* StockPage(const Open& open)
    {
        if (ReadsByTree() && open.walked.className != "ViewPageframeUI")
            return nullptr;
        return dynamic_cast<ViewPageframeUI*>(open.page);
    }
    bool ShowInWindowsPagePlace(CustomUI& page)
    {
        if (!page.Open(false))
            return false;
        const int top = kDesignPageTop * windowHeight / kDesignHeight;
        page.SetSize(windowWidth, windowHeight - top);
        page.MoveTo(0, top);
        page.SetVisible(true);
        return true;
    }
    // The stock page's tab of the class pressed, when its strip shows it.
    static void SelectTab(ViewPageframeUI& stockPage, const std::string& tab)
    {
        for (const ViewPageframeUI::TabEntry& entry : stockPage.GetTabEntries()) {
            if (!tab.empty() && entry.className == tab && entry.button && entry.button->IsVisible())
                stockPage.SelectAnalysisTab(entry.button);
        }
    }

    void ClosePages(std::vector<Open>& pages)
    {
        for (Open& open : pages) {
            if (open.page)
                open.page->Close();
        }
        pages.clear();
        Frames(2);
    }
    // The classes of the screens a page frame shows in its place as screens of their own (beside
    // its tree, shown and hidden with it): the market page's and the rankings page's inner pages.
    static std::vector<std::string> HostedClasses(CustomUI& page)
    {
        constexpr int kMostInnerPages = 16;
        std::vector<std::string> classes;
        const auto take = [&](const CustomUI* inner) {
            if (inner)
                classes.push_back(inner->GetClassName());
        };
        for (int at = 0; at < kMostInnerPages; ++at) {
            if (const auto* market = dynamic_cast<MarketPageframeUI*>(&page))
                take(market->GetSubPage(at));
            if (const auto* rankings = dynamic_cast<ToplegalPageframeUI*>(&page))
                take(rankings->GetChild(at));
        }
        return classes;
    }
    // What a trader reads on each page of the set, from one frame that draws them all: the texts of
    // the screens under the page's own screen, found by the screen tree of the frame's record (a page
    // is read where it stands, never shown again for the read, so that a page that asks afresh at
    // each show asks nothing of the walk's reads). A screen is the page of the outermost of its
    // ancestors (itself first) that is one of the set's pages; the test's own screens are no page's.
    std::map<std::string, Lines> ReadByTree(const std::vector<Open>& pages)
    {
        std::map<std::string, std::string> pageOfClass;
        for (const Open& open : pages) {
            pageOfClass[open.walked.className] = open.walked.Name();
            for (const std::string& hosted : HostedClasses(*open.page))
                pageOfClass[hosted] = open.walked.Name();
        }
        const screencheck::Record record
            = screentest::CheckedFrame(*context, UserFolder() + "walk-check.txt", [&] { Frames(1, 250); });
        std::map<int, std::string> pageOfScreen;
        for (const screencheck::Screen& screen : record.screens) {
            std::string page;
            for (const screencheck::Screen* at = &screen; at; at = record.FindScreen(at->parent)) {
                if (const auto found = pageOfClass.find(at->className); found != pageOfClass.end())
                    page = found->second;
            }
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
        std::map<std::string, Lines> texts;
        for (const Open& open : pages)
            texts[open.walked.Name()];
        for (auto& [page, lines] : drawn) {
            std::sort(lines.begin(), lines.end());
            for (const auto& line : lines)
                texts[page].push_back(std::get<2>(line));
        }
        return texts;
    }
    // The texts one frame draws.
    Lines ReadFrame()
    {
        const screencheck::Record record
            = screentest::CheckedFrame(*context, UserFolder() + "walk-check.txt", [&] { Frames(1, 250); });
        std::vector<std::tuple<int, int, std::string>> drawn;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && !drawing.text.empty())
                drawn.emplace_back(drawing.box.top, drawing.box.left, drawing.owner + ": " + drawing.text);
        }
        std::sort(drawn.begin(), drawn.end());
        Lines lines;
        for (const auto& line : drawn)
            lines.push_back(std::get<2>(line));
        return lines;
    }
    // The texts of a page just shown once what its show brings has come: a hidden page holds no
    // stream key and takes its keys again at the show (a quote whose record the reset emptied
    // comes with the stream's first message), and a page that asks afresh at each show has its
    // answers on their way. As a trader reads a page a moment after showing it, not in the frame
    // of the show, the read waits for no request in flight and the same texts over the time a
    // subscription's first message takes, with the streams ticked.
    Lines ReadOnceTheShowSettles()
    {
        using Clock = std::chrono::steady_clock;
        constexpr auto kShowSettle = std::chrono::milliseconds(600);
        const auto until = Clock::now() + kAnswerWait;
        Lines last = ReadFrame();
        Clock::time_point since = Clock::now();
        while (Clock::now() < until) {
            Round();
            if (http->ActiveCount() > 0) {
                since = Clock::now();
                continue;
            }
            Lines read = ReadFrame();
            if (read != last) {
                last = std::move(read);
                since = Clock::now();
            } else if (Clock::now() - since >= kShowSettle) {
                break;
            }
        }
        return last;
    }
    // Each page of the set read alone: only it shown, less what the frame draws with none of them
    // shown. Each read shows the page again, and its show rule runs (a page that asks afresh at
    // each show asks at each read, and a stock page enters again on its list's first stock); it is
    // read once its show has settled.
    std::map<std::string, Lines> ReadEachShownAlone(std::vector<Open>& pages)
    {
        const auto show = [&](bool shown) {
            for (Open& open : pages)
                open.page->SetVisible(shown);
        };
        show(false);
        const Lines none = ReadFrame();
        std::map<std::string, Lines> texts;
        for (Open& open : pages) {
            open.page->SetVisible(true);
            Lines lines = ReadOnceTheShowSettles();
            open.page->SetVisible(false);
            std::erase_if(lines, [&](const std::string& line) { return std::find(none.begin(), none.end(), line) != none.end(); });
            texts[open.walked.Name()] = std::move(lines);
        }
        show(true);
        shownSubscriptions = SubscriptionsOnceStill();
        return texts;
    }
    // What the simulator's streams carry once the pages' keys, let go and taken again by the
    // reads, have reached it: the same over two looks a few rounds apart.
    std::string SubscriptionsOnceStill()
    {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + kAnswerWait;
        std::string last = SimSubscriptions();
        while (Clock::now() < until) {
            Settle(4);
            std::string carried = SimSubscriptions();
            if (carried == last)
                break;
            last = std::move(carried);
        }
        return last;
    }
    std::map<std::string, Lines> Read(std::vector<Open>& pages)
    {
        return ReadsByTree() ? ReadByTree(pages) : ReadEachShownAlone(pages);
    }
    // The pages are read by the screen tree, none shown again, unless QUORVEX_PAGE_WALK_READ=shown
    // has each shown alone for its read.
    static bool ReadsByTree()
    {
        const char* read = std::getenv("QUORVEX_PAGE_WALK_READ");
        return !read || std::string(read) != "shown";
    }

    // What the simulator's streams carry now: the destinations subscribed on its open connections.
    std::string SimSubscriptions() const
    {
        std::string body;
        if (sim->Request("GET", "/_sim/subscriptions", {}, {}, &body) != 200)
            return {};
        TreeNode root;
        if (!JsonDocument(&root).ParseObject(body))
            return {};
        std::set<std::string> destinations;
        if (TreeNode* carried = root.FindChild("destinations")) {
            for (const TreeNode& destination : carried->children)
                destinations.insert(destination.name);
        }
        std::string text;
        for (const std::string& destination : destinations)
            text += destination + "\n";
        return text;
    }
    // The pages once no request is in flight, what the streams carry is what the pages hold, and what
    // they show has stood through three frames and the time a stream's refill waits after its
    // subscription (what a stream brings comes in real time).
    std::map<std::string, Lines> Settled(std::vector<Open>& pages, const std::string& what)
    {
        using Clock = std::chrono::steady_clock;
        std::map<std::string, Lines> last;
        std::map<std::string, Lines> before;
        std::string lastCarried;
        std::string carriedBefore;
        int still = 0;
        Clock::time_point since = Clock::now();
        // Each read waits for what the pages' shows asked for: the bound is a few reads' worth of
        // answers that never come.
        const auto until = Clock::now() + 3 * kAnswerWait;
        bool settled = false;
        while (!settled && Clock::now() < until) {
            // A page read alone is shown again, and a page that asks again at each show (the
            // industry page, the chips tab) has its answers on their way after the read: the reads
            // wait for them, and the pages settle on their texts.
            if (http->ActiveCount() > 0) {
                if (ReadsByTree())
                    still = 0;
                Round();
                continue;
            }
            std::map<std::string, Lines> read = Read(pages);
            std::string carried = ReadsByTree() ? SimSubscriptions() : shownSubscriptions;
            if (still == 0 || read != last || carried != lastCarried) {
                before = std::move(last);
                carriedBefore = std::move(lastCarried);
                last = std::move(read);
                lastCarried = std::move(carried);
                still = 1;
                since = Clock::now();
                Round();
                continue;
            }
            // A page read alone has settled after its show for each read: two reads that agree
            // are as much as three frames of a page read where it stands.
            settled = ++still >= (ReadsByTree() ? 3 : 2) && Clock::now() - since >= std::chrono::milliseconds(4000);
            if (!settled)
                Round();
        }
        std::ostringstream changing;
        for (const auto& [name, lines] : last) {
            if (before.count(name) && before[name] != lines)
                changing << name << " changed between its last two reads:\n" << KeptAndFreshDifference(before[name], lines);
        }
        if (carriedBefore != lastCarried)
            changing << "the simulator's subscriptions changed:\n" << carriedBefore << "to\n" << lastCarried;
        EXPECT_TRUE(settled) << what << ": requests in flight " << http->ActiveCount() << "\n" << changing.str();
        return last;
    }
    // The pages' own time: their countdowns run as they would.
    void RunSeconds(int seconds)
    {
        for (int second = 0; second < seconds; ++second) {
            TickStreams();
            Frames(1, 1000);
        }
    }

    // The request log's entries since the last look: the routes asked, each with the minute of the
    // pages' time it was asked in.
    std::vector<std::string> NewRoutes()
    {
        std::string body;
        std::vector<std::string> routes;
        if (sim->Request("GET", "/_sim/log?kind=http&since=" + std::to_string(logSeen), {}, {}, &body) != 200)
            return routes;
        // The log is an array: its entries become namesake children.
        TreeNode root;
        if (!JsonDocument(&root).ParseObject(R"({"entries":)" + body + "}"))
            return routes;
        for (TreeNode& entry : root.children) {
            const TreeNode* seq = entry.FindChild("seq");
            const TreeNode* route = entry.FindChild("route");
            if (seq)
                logSeen = std::max(logSeen, std::atoll(seq->value.c_str()));
            if (route && !route->value.empty() && !kWalksOwnRoutes.count(route->value))
                routes.push_back(route->value);
        }
        return routes;
    }

    Step PickStep(std::mt19937& random, const std::vector<std::string>& routes, bool stockPageOpen)
    {
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Time, a fault on a route, a stream fault, a day of the week or a sleep, and a switch of the
        // stock page's stock when one is open.
        const int kind = pick(stockPageOpen ? 5 : 4);
        Step step;
        if (kind == 1 && !routes.empty()) {
            static const char* const kFaults[] = { R"("status":500)", R"("status":401)", R"("result":9001)",
                R"("body":"truncate")", R"("body":"malformed")", R"("body":"empty")", R"("reset":true)", R"("delay_ms":1500)" };
            const std::string& route = routes[static_cast<std::size_t>(pick(static_cast<int>(routes.size())))];
            step.kind = StepKind::RouteFault;
            step.lasting = pick(2) == 0;
            step.fault = std::string(R"({"route":")") + route + R"(",)" + kFaults[pick(std::size(kFaults))]
                + (step.lasting ? "}" : R"(,"times":1})");
            step.text = "fault " + step.fault + (step.lasting ? " for 40 s" : "");
            return step;
        }
        if (kind == 2) {
            static const char* const kEndpoints[] = { "stock", "future" };
            static const char* const kActions[] = { "drop", "reject", "stall" };
            const std::string endpoint = kEndpoints[pick(2)];
            const std::string action = kActions[pick(3)];
            step.kind = StepKind::StreamFault;
            step.fault = action == "stall" ? R"({"endpoint":")" + endpoint + R"(","action":"stall"})"
                                           : R"({"stream":")" + endpoint + R"(","on":"connect","action":")" + action + R"("})";
            step.text = "stream " + endpoint + " " + action + " for 40 s";
            return step;
        }
        if (kind == 3)
            return PickDayOrSleep(pick);
        if (kind == 4) {
            static const char* const kSymbols[] = { "2330", "2317", "2454", "0050" };
            step.kind = StepKind::Switch;
            step.symbol = kSymbols[pick(std::size(kSymbols))];
            step.text = "the stock page to " + step.symbol;
            return step;
        }
        // Time: one to four boundaries on, the client's clock up to 3 s off the service's.
        step.to = BoundariesOn(1 + pick(4));
        step.skew = pick(7) - 3;
        step.text = "the clocks to " + step.to.Text() + (step.skew ? StringPrintf(", the client's %+d s off", step.skew) : "");
        return step;
    }
    // The moment the given number of the day's boundaries after now.
    Moment BoundariesOn(int count) const
    {
        Moment to = now;
        for (int passed = count; passed > 0;) {
            for (const auto& [hour, minute, second] : kBoundaries) {
                const Moment at = to.At(hour, minute, second);
                if (at.taiwan > to.taiwan) {
                    to = at;
                    --passed;
                    break;
                }
            }
            if (passed > 0 && to.At(15, 1).taiwan <= to.taiwan)
                to = { to.At(0, 1).taiwan + 24 * 3600 - 60 };
        }
        return to;
    }
    // The simulator's next weekday holiday, its calendar's replies answered or refused, the next
    // Sunday, each at one of the day's boundaries, or a sleep of the machine across one to four of
    // them. A move further than a client left running is walked through is a sleep too.
    template <typename Pick>
    Step PickDayOrSleep(Pick& pick)
    {
        Step step;
        const int kind = pick(4);
        const auto& [hour, minute, second] = kBoundaries[pick(static_cast<int>(std::size(kBoundaries)))];
        const Moment today = now.At(0, 0);
        std::string what;
        step.to = {};
        if (kind <= 1) {
            for (const auto& [year, month, day] : kHolidays) {
                const Moment holiday { TaiwanDateMoment(year, month, day, hour, minute, second) };
                if (holiday.At(0, 0).taiwan > today.taiwan) {
                    step.to = holiday;
                    break;
                }
            }
            step.calendarFails = kind == 1;
            what = step.calendarFails ? "the holiday, its calendar refused, " : "the holiday ";
        }
        if (kind == 2 || (kind <= 1 && step.to.taiwan == 0)) {
            Moment sunday { today.taiwan + 24 * 3600 };
            while (Moment::TaiwanTm(sunday.taiwan).tm_wday != 0)
                sunday.taiwan += 24 * 3600;
            step.to = sunday.At(hour, minute, second);
            step.calendarFails = false;
            what = "Sunday ";
        }
        if (kind == 3) {
            step.to = BoundariesOn(1 + pick(4));
            what = "";
        }
        step.kind = kind == 3 || step.to.taiwan - now.taiwan > kLongestRun ? StepKind::Sleep : StepKind::Time;
        step.skew = pick(7) - 3;
        step.text = std::string(step.kind == StepKind::Sleep ? "asleep until " : "the clocks to ") + what + step.to.Text()
            + (step.skew ? StringPrintf(", the client's %+d s off", step.skew) : "");
        return step;
    }
    // The calendar's routes refused until the faults end.
    void RefuseCalendar()
    {
        for (const std::string& route : kCalendarRoutes) {
            ASSERT_EQ(sim->Control("fault", R"({"route":")" + route + R"(","status":500})"), 200) << route;
        }
    }

    void Take(const Step& step)
    {
        switch (step.kind) {
        case StepKind::Time:
        case StepKind::Sleep:
            if (step.calendarFails) {
                ASSERT_NO_FATAL_FAILURE(RefuseCalendar());
            }
            if (step.kind == StepKind::Sleep) {
                ASSERT_NO_FATAL_FAILURE(Sleep(step.to, step.skew, step.calendarFails));
            } else {
                ASSERT_NO_FATAL_FAILURE(MoveClocks(step.to, step.skew, step.calendarFails));
            }
            RunSeconds(60);
            break;
        case StepKind::RouteFault:
            ASSERT_EQ(sim->Control("fault", step.fault), 200) << step.fault;
            RunSeconds(40);
            break;
        case StepKind::StreamFault: {
            // A fault at the next connect waits for one: the connection is cut to meet it.
            const bool onConnect = step.fault.find("\"stream\"") != std::string::npos;
            ASSERT_EQ(sim->Control(onConnect ? "fault" : "stream", step.fault), 200) << step.fault;
            if (onConnect) {
                const std::string endpoint = step.fault.find("future") != std::string::npos ? "future" : "stock";
                ASSERT_EQ(sim->Control("stream", R"({"endpoint":")" + endpoint + R"(","action":"drop"})"), 200);
            }
            RunSeconds(40);
            break;
        }
        case StepKind::Switch:
            symbol = step.symbol;
            for (Open& open : kept) {
                if (auto* stockPage = StockPage(open))
                    stockPage->OpenSymbol(symbol, {});
            }
            RunSeconds(5);
            break;
        }
        // The faults end; the rules' own bounds pass (a retry's pause of at most 30 s, a poll's period).
        ASSERT_EQ(sim->Request("DELETE", "/_sim/fault"), 200);
        RunSeconds(70);
    }

    // The requests of a step per route and minute of the pages' time: a route asked more than a
    // retry's 1 s doubling to 30 s allows in a minute (six) plus the pages' own polls is a fault.
    void CheckRequestCounts(const std::vector<std::string>& routes, int minutes, const std::string& where)
    {
        std::map<std::string, int> counts;
        for (const std::string& route : routes)
            ++counts[route];
        constexpr int kMostAMinute = 60;
        for (const auto& [route, count] : counts) {
            EXPECT_LE(count, kMostAMinute * std::max(1, minutes) * static_cast<int>(kept.size()))
                << where << ": " << route << " asked " << count << " times in " << minutes << " minutes of the pages' time";
        }
    }

    void Walk(int seed, int steps)
    {
        std::mt19937 random(static_cast<unsigned>(seed));
        const int edition = static_cast<int>(random() % kEditionCount);
        const auto [width, height] = kWindowSizes[random() % std::size(kWindowSizes)];
        // Up to kMostPages of the edition's pages, one of each class (the main frame holds one).
        std::vector<WalkPage> all = WalkPages(edition);
        std::printf("page walk: edition %d has %zu pages to walk\n", edition, all.size());
        std::shuffle(all.begin(), all.end(), random);
        // Read by the tree, the pages stand as the client shows them: a window shows one page of
        // its main frame at a time (the others hidden) and every other window has a data hub of
        // its own, so the walk keeps one page open on its hub. Shown alone for each read, the set
        // stays as drawn.
        const std::size_t drawn = 1 + random() % kMostPages;
        const std::size_t wanted = ReadsByTree() ? 1 : drawn;
        std::vector<WalkPage> candidates;
        for (const WalkPage& page : all) {
            const bool taken = std::any_of(candidates.begin(), candidates.end(), [&](const WalkPage& other) { return other.className == page.className; });
            if (!taken && candidates.size() < wanted)
                candidates.push_back(page);
        }
        std::ostringstream log;
        log << "seed " << seed << ", edition " << edition << ", pages:";
        for (const WalkPage& page : candidates)
            log << " " << page.Name();
        log << "\n";
        std::printf("page walk: %s", log.str().c_str());
        log << "window " << width << "x" << height << "\n";
        std::printf("page walk: window %dx%d\n", width, height);
        std::fflush(stdout);

        ASSERT_NO_FATAL_FAILURE(StartSession(edition, width, height));
        kept = OpenPages(candidates);
        ASSERT_FALSE(HasFailure()) << log.str();
        RunSeconds(30);
        Settled(kept, "first opened");
        const bool stockPageOpen
            = std::any_of(candidates.begin(), candidates.end(), [](const WalkPage& page) { return page.className == "ViewPageframeUI"; });
        std::vector<std::string> routes = NewRoutes();
        for (int at = 1; at <= steps && !HasFailure(); ++at) {
            const Step step = PickStep(random, routes, stockPageOpen);
            log << "step " << at << ": " << step.text << "\n";
            std::printf("page walk: step %d: %s\n", at, step.text.c_str());
            std::fflush(stdout);
            stepMinutes = 0;
            const uint32_t stepStart = TimeGetTime();
            ASSERT_NO_FATAL_FAILURE(Take(step)) << log.str();
            const std::map<std::string, Lines> keptTexts = Settled(kept, "kept through step " + std::to_string(at));
            routes = NewRoutes();
            // The pages' time is what their frames counted, the settle's included (a page whose
            // polls keep a request in flight settles over many of its periods), at least the step's.
            const int framedMinutes = static_cast<int>((TimeGetTime() - stepStart + 59999u) / 60000u);
            CheckRequestCounts(routes, std::max(2 + stepMinutes, framedMinutes), log.str());

            // The same pages opened afresh, on streams and a data hub of their own (a subscription
            // another page holds brings a new page nothing until its next message; a list the kept
            // pages' hub holds would hide one the fresh page never gets): they run their first
            // minute and the walk goes on with them.
            ClosePages(kept);
            ResetAllStreams();
            ASSERT_NO_FATAL_FAILURE(NewHub()) << log.str();
            kept = OpenPages(candidates);
            RunSeconds(60);
            const std::map<std::string, Lines> freshTexts = Settled(kept, "opened afresh at step " + std::to_string(at));
            NewRoutes();
            for (const WalkPage& page : candidates) {
                const auto keptPage = keptTexts.find(page.Name());
                const auto freshPage = freshTexts.find(page.Name());
                if (keptPage == keptTexts.end() || freshPage == freshTexts.end())
                    continue;
                if (std::getenv("QUORVEX_PAGE_WALK_DUMP") && keptPage->second != freshPage->second) {
                    for (const std::string& line : keptPage->second)
                        std::printf("page walk: kept %s: %s\n", page.Name().c_str(), line.c_str());
                    for (const std::string& line : freshPage->second)
                        std::printf("page walk: fresh %s: %s\n", page.Name().c_str(), line.c_str());
                }
                EXPECT_TRUE(keptPage->second == freshPage->second)
                    << log.str() << page.Name() << " at " << now.Text() << " differs from the page opened afresh:\n"
                    << KeptAndFreshDifference(keptPage->second, freshPage->second);
            }
            Save("page_walk_" + std::to_string(seed) + "_" + std::to_string(at));
        }
    }

    Moment now {};
    int windowWidth { 1920 };
    int windowHeight { 1024 };
    DailyResetClock resetClock;
    std::string symbol { "2330" };
    std::vector<Open> kept;
    // What the streams carried after the last read of each page shown alone.
    std::string shownSubscriptions;
    long long logSeen { 0 };
    bool started { false };
    // The minutes of the pages' time the clocks' stops of a step gave them.
    int stepMinutes { 0 };
};

// The seeds to walk: CI's, or those QUORVEX_PAGE_WALK_SEEDS names.
std::vector<int> SeedsToWalk()
{
    if (const char* chosen = std::getenv("QUORVEX_PAGE_WALK_SEEDS"); chosen && *chosen)
        return ParseSeeds(chosen);
    return { std::begin(kCiSeeds), std::end(kCiSeeds) };
}

int StepsToWalk()
{
    if (const char* chosen = std::getenv("QUORVEX_PAGE_WALK_STEPS"); chosen && *chosen)
        return std::max(1, std::atoi(chosen));
    return kCiSteps;
}

TEST_P(PageWalk, EveryPageKeptOpenShowsWhatThePageOpenedAfreshShows)
{
    Walk(GetParam(), StepsToWalk());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PageWalk, testing::ValuesIn(SeedsToWalk()),
    [](const testing::TestParamInfo<int>& info) { return "seed_" + std::to_string(info.param); });

// Every edition's menu lists pages the program can make, and the walk leaves out only the pages it
// names with a reason.
class PageWalkPages : public ScreenFixture { };

TEST_F(PageWalkPages, EveryEditionsMenuPageHasAMaker)
{
    for (int edition = 0; edition < kEditionCount; ++edition) {
        const std::vector<std::string> pages = MenuPageClasses(edition);
        EXPECT_GE(pages.size(), 10u) << "edition " << edition;
        for (const std::string& className : pages) {
            if (kNotWalked.count(className))
                continue;
            CustomUI* page = MakeMainFrameScreen(className);
            EXPECT_NE(page, nullptr) << className << " of edition " << edition;
            ReleaseScreen(page);
        }
    }
    EXPECT_TRUE(MenuPageClasses(kEditionCount).empty());
}

// The tabs the walk presses are buttons of the stock page's strip, each of the edition's strip once.
TEST_F(PageWalkPages, TheStockPagesTabsAreButtonsOfItsStrip)
{
    CustomUI* page = MakeMainFrameScreen("ViewPageframeUI");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Open(false));
    auto* stockPage = dynamic_cast<ViewPageframeUI*>(page);
    ASSERT_NE(stockPage, nullptr);
    std::set<std::string> buttons;
    for (const ViewPageframeUI::TabEntry& entry : stockPage->GetTabEntries())
        buttons.insert(entry.className);
    for (int edition = 0; edition < kEditionCount; ++edition) {
        const std::vector<WalkPage> walked = WalkPages(edition);
        std::size_t tabs = 0;
        for (const WalkPage& one : walked) {
            if (!one.tab.empty()) {
                ++tabs;
                EXPECT_TRUE(buttons.count(one.tab)) << one.Name() << " of edition " << edition;
            }
        }
        EXPECT_EQ(tabs, AnalysisTabClasses(edition, AnalysisStockKind::Standard).size()) << edition;
    }
    page->Close();
}

} // namespace
