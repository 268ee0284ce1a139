// The sibling strategy services end to end: a data hub sends every request of the seven services to
// the simulator over HTTPS through the real transport. The simulator's request log shows what arrived
// (transaction code, parameters in order, a checksum it verified over the flagged ones, which bearer
// token), and the hub shows what the replies left. Then a reply for a stock the screen has left is
// dropped, and an expired token is renewed once, as the screens do it.
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "shell/AppNotification.h"
#include "shell/PlatformServices.h"
#include "tests/app/data/SimulatorHubFixture.h"
#include "tests/app/data/StrategyTestSupport.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kWindow = 1;

// Each pair is a setting's key and the path under which the simulator serves it; the fixture's
// constructor takes the whole table. The paths do not follow from the keys (their upper and lower
// case differs), so both have to be spelled out.
const std::vector<std::pair<std::string, std::string>> kServices = {
    { "service.member.base", "/member/" },
    { "service.brixwold.base", "/brixwold/BrixwoldApi/" },
    { "service.kestrin.base", "/kestrin/kestrinApi/" },
    { "service.lumetra.base", "/lumetra/LumetraApi/" },
    { "service.tav.base", "/tav/tavApi/" },
    { "service.ostrel.base", "/ostrel/ostrelApi/" },
    { "service.cb.base", "/cb/cbLogicApi/" },
    { "service.lecturer.base", "/lecturer/lecturerLogicApi/" },
};

// A member that is absent reads as empty text, so a missing field fails a comparison instead of
// dereferencing null. The search runs on the node given, which lets a caller read an entry's
// members inside a FindChild/FindNext loop over that entry's parent.
std::string Text(TreeNode& node, const char* member)
{
    const TreeNode* child = node.FindChild(member);
    return child ? child->value : std::string();
}

// How many stock codes a list reply's joined text names.
size_t CodeCount(const std::string& joined)
{
    // One more than the commas, so "2330,2317" has one comma and gives 2. Empty text is handled
    // first because the same rule would give 1 for it.
    return joined.empty() ? 0 : static_cast<size_t>(std::count(joined.begin(), joined.end(), ',')) + 1;
}

// Rebuilds the text from the list's keys in list order. Comparing it with the hub's listSymbolText
// therefore checks which codes are there, their number and their order in one step.
template <typename T>
std::string JoinedSymbols(LockedRecordList<T>& list)
{
    std::string joined;
    for (const std::string& key : Keys(list))
        joined += (joined.empty() ? "" : ",") + key;
    return joined;
}

// One request as a screen sends it, what the simulator must have logged for it and what the hub
// must hold once its event has come.
struct Case {
    // Goes into the failure trace, so a failed expectation in the shared loop can be traced to its
    // row.
    const char* name;
    // Its result must be true, meaning the hub took the request. The outcome itself comes later as
    // the event.
    std::function<bool(GameCenter&)> send;
    int event;
    // Expected in the message's b. It is either the number given as the request's last argument (5
    // for "strategy stocks") or the strategy code as a number ("901" gives 901), and 0 where a
    // request has neither.
    intptr_t sub;
    // The two tests match it against different log fields: the transaction code "txid" for data
    // transfer requests, the simulator's "route" name for bearer requests.
    const char* route;
    // Order counts, since the names are compared as a whole vector. The bearer cases leave it
    // empty and do not compare it.
    std::vector<std::string> params; // data transfer: the body's names after the device's
    // May be nullptr where the reply leaves nothing to check by itself, so the loops test it
    // before the call. It runs after the event, when the reply is already in the hub.
    std::function<void(GameCenter&)> holds;
};

// The program's device as the platform layer names it: a hashed id in the random UUID form.
class HashedDevice : public AppNotification {
public:
    // The comma operator stores the text and then yields true as the result; the three overrides
    // below work the same way.
    bool GetPlatformName(std::string& name) override { return (name = "PC"), true; }
    bool GetOSVersion(std::string& version) override { return (version = "6.1"), true; }
    bool GetDeviceId(std::string& id) override { return (id = "3f2c9a10-5b7e-4d21-9c3a-00000000abcd"), true; }
    bool GetAppVersion(std::string& version) override { return (version = "6.29.1.1"), true; }
};

// Owns the device and hands out a plain pointer to it, so this object has to live as long as it is
// installed.
class HashedDeviceServices : public PlatformServices {
public:
    AppNotification* GetAppNotification() override { return &device; }
    HashedDevice device;
};

// Drives one hub against a simulator that the whole suite shares. A test signs in, takes a log
// position with Log, sends a request, waits for its event with Await and then reads what the log
// has gained. Because the simulator outlives a single test, its log and its stored data carry
// over, and tests work from a log position instead of assuming an empty log.
class StrategyServicesOnSimulator : public SimulatorHubFixture {
protected:
    StrategyServicesOnSimulator() : SimulatorHubFixture(kWindow, kServices) { }

    // Fixes the simulated time that many expectations are built on, such as the last day bar
    // "20250312" and the limit "2025/03/12 10:30:00". Changing it means changing those. The clock
    // goes in front of the options a suite adds.
    static void StartAt(std::vector<std::string> options)
    {
        options.insert(options.begin(), { "--clock", "2025-03-12 10:30" });
        StartSimulator(options);
    }
    // Runs once for the suite, not for each test. A derived suite that declares its own function
    // of this name replaces it and so gets a simulator with other options.
    static void SetUpTestSuite() { StartAt({}); }
    static void TearDownTestSuite() { StopSimulator(); }

    // The base goes first because m_hub is used at the end of this function. The platform services
    // are installed before the hub is put to work, so its requests carry the device given here.
    void SetUp() override
    {
        SimulatorHubFixture::SetUp();
        InstallPlatformServices(&m_platform);
        m_hub->SelectProduct(2);
    }
    // The installed pointer leads into this fixture object, which is destroyed after the test, so
    // it is taken back here and cannot outlast m_platform.
    void TearDown() override
    {
        InstallPlatformServices(nullptr);
        SimulatorHubFixture::TearDown();
    }

    // Installed by address in SetUp and withdrawn in TearDown, both within this object's lifetime.
    HashedDeviceServices m_platform;

    // The next message of the event (others are kept aside); an id of 0 when none came in time.
    RecordedUiMessage Await(int event, double seconds = 90)
    {
        // The steady clock does not jump when the system time is set, so the limit holds. The
        // seconds are a double so that callers can ask for fractions such as 0.3.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // Newly arrived messages go to the end of m_pending on every pass, and the search
            // starts at the front. Messages that came during an earlier wait are thus found first,
            // in order of arrival.
            for (const RecordedUiMessage& message : m_messages.Take())
                m_pending.push_back(message);
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->id == event) {
                    // Copied before the erase, which invalidates the iterator. Since the found
                    // message is removed, two calls for the same event need two messages.
                    const RecordedUiMessage found = *it;
                    m_pending.erase(it);
                    return found;
                }
            }
            // Gives up the processor between passes. Nothing wakes this loop, so the pause is also
            // the longest extra delay after a message arrives, apart from scheduling.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    }

    // Whether the event comes within the time.
    bool Arrives(int event, double seconds) { return Await(event, seconds).id == event; }

    // Returns void because the ASSERT macros leave the function without a value. They leave this
    // helper only; the calling test is marked as failed but runs on.
    void LogIn()
    {
        ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        // Polls the state instead of waiting for a message. The loop ends at 2 or above, or when
        // the time is up, and the check after it accepts exactly 2, so a timeout and any other end
        // state both fail.
        while (m_hub->loginState.Get() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(m_hub->loginState.Get(), 2);
    }

    // Takes the hub's request as a member pointer so that four services can share the steps. It
    // waits until the token is there, because a request sent straight afterwards needs it in its
    // header.
    void SignIn(bool (GameCenter::*request)(const std::string&), int event)
    {
        ASSERT_TRUE((m_hub.get()->*request)("StrategyUI"));
        const RecordedUiMessage ready = Await(event);
        ASSERT_EQ(ready.id, event);
        ASSERT_EQ(ready.a, 0);
    }

    // The request log's HTTP entries after the sequence number, as one tree with an "entry" per
    // request; the last sequence number in seq.
    static TreeNode Log(int& seq)
    {
        std::string reply;
        // EXPECT is used here because the function returns a tree, and ASSERT needs a function
        // returning void. The query asks for entries after seq, which makes the log readable in
        // portions.
        EXPECT_EQ(s_sim->Request("GET", "/_sim/log?kind=http&since=" + std::to_string(seq), {}, {}, &reply), 200);
        TreeNode log;
        // The reply is a JSON array, but the parser is asked for an object, so the array is
        // wrapped under one name. A reply of two elements becomes {"entry":[{...},{...}]} and
        // gives two children named "entry".
        EXPECT_TRUE(JsonDocument(&log).ParseObject("{\"entry\":" + reply + "}")) << reply;
        // Raises seq to the highest number seen, so the next call starts after it; an empty reply
        // leaves seq as it was. Calling Log and ignoring the result is how the tests skip what was
        // logged so far. An entry must have a numeric "seq", as std::stoi throws on anything else.
        for (TreeNode* entry = log.FindChild("entry"); entry; entry = log.FindNext())
            seq = std::max(seq, std::stoi(Text(*entry, "seq")));
        return log;
    }

    // Sends the case's request, awaits its event (a success with the case's sub-argument) and returns
    // the one request the simulator logged for it (empty when there was none).
    TreeNode Exchange(const Case& c, int& seq)
    {
        EXPECT_TRUE(c.send(*m_hub));
        // Waiting for the event before reading the log matters: by then the simulator has
        // answered, so it has seen the request. Read earlier, the log could still be empty.
        const RecordedUiMessage event = Await(c.event);
        EXPECT_EQ(event.id, c.event);
        EXPECT_EQ(event.a, 0);
        // Tells apart requests that share an event, for example the two compare requests, which
        // end in the same event with 1 and 2.
        EXPECT_EQ(event.b, c.sub);
        TreeNode log = Log(seq);
        TreeNode* entry = log.FindChild("entry");
        // An empty node stands for "no request", and callers check for children before they read
        // it. The checks here are EXPECTs, since a value has to be returned.
        if (!entry)
            return {};
        // FindNext continues the search begun by FindChild above, so a result here would be a
        // second request, such as an unwanted repeat.
        EXPECT_FALSE(log.FindNext()) << "one request each";
        EXPECT_EQ(Text(*entry, "method"), "POST");
        // Returned as a copy, because entry points into log, which ends with this function.
        return *entry;
    }

    // Messages that came while another event was awaited, in order of arrival. Without it they
    // would be lost, since taking messages from the recorder happens in bulk.
    std::vector<RecordedUiMessage> m_pending;
};

TEST_F(StrategyServicesOnSimulator, DataTransferRequestsArriveSealedAndFillTheHub)
{
    LogIn();
    // Read after the login and compared below with the memberUid that the simulator received.
    const std::string memberId = m_hub->memberInfo.Get().memberId;
    // The inner "tactics" is a text that itself looks like JSON. It has to come back from the
    // service as the text [3,5] and not as a parsed array, which the later load checks.
    const std::string tactics = R"([{"uid":"7","name":"Mine","tactics":"[3,5]"}])";
    using P = std::vector<std::string>;
    // The order of the rows is part of the test, as all run on one hub and one simulator. A save
    // comes before the load that must see it, a delete after that, and some checks look at what an
    // earlier row left. Moving or removing a row can break those after it.
    const Case cases[] = {
        { "strategy stocks", [](GameCenter& h) { return h.RequestBrixwoldStrategyStocks(true, "T", 5); },
            EventBrixwoldStocksReady, 5, "BW_O_118", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(h.strategyStockList.Count(), 8);
                // The list and the text are two results of the same reply; they must name the same
                // codes in the same order.
                EXPECT_EQ(h.listSymbolText.Get(), JoinedSymbols(h.strategyStockList));
            } },
        { "stocks of a code", [](GameCenter& h) { return h.RequestBrixwoldStocks("BW_O_7", true, "T", 4); },
            EventBrixwoldStocksReady, 4, "BW_O_7", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(h.strategyStockList.Count(), 8);
                EXPECT_EQ(h.listSymbolText.Get(), JoinedSymbols(h.strategyStockList));
            } },
        { "pool", [](GameCenter& h) { return h.RequestBrixwoldStocksAsPool("BW_O_140", true, "T", 6); },
            EventBrixwoldStocksReady, 6, "BW_O_140", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(h.strategyStockList.Count(), 8);
                EXPECT_EQ(h.listSymbolText.Get(), JoinedSymbols(h.strategyStockList));
            } },
        { "compare", [](GameCenter& h) { return h.RequestBrixwoldCompare129("2330", true, "T"); },
            EventBrixwoldCompareReady, 1, "BW_O_129", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                ASSERT_EQ(h.compare129List.Count(), 20);
                // Index 19 is the last of the 20 rows and holds the simulated day, so the series
                // ends with the newest day. The count is asserted first because this access
                // depends on it.
                EXPECT_EQ(h.compare129List.At(19)->trading_date, "20250312");
            } },
        { "second compare", [](GameCenter& h) { return h.RequestBrixwoldCompare130("2317", true, "T"); },
            EventBrixwoldCompareReady, 2, "BW_O_130", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                // Its own series, beside the first one's.
                EXPECT_EQ(h.compare130List.Count(), 20);
                EXPECT_EQ(h.compare129List.Count(), 20);
            } },
        { "volume averages", [](GameCenter& h) { return h.RequestBrixwoldVolumeAvg("2330", true, "T"); },
            EventBrixwoldVolumeAvgReady, 0, "BW_O_126", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                // The day's profile: a "hhmm_average" text for every minute of the session.
                const std::vector<std::string> minutes = h.volumeAverageSymbols.Get();
                // The minutes 09:01 to 13:30, both included: 13:30 less 09:00 is 4 hours 30
                // minutes, or 4 * 60 + 30 = 270.
                ASSERT_EQ(minutes.size(), 270u);
                // Five characters take in the underscore too, so this checks the form of the text
                // as well as its minute.
                EXPECT_EQ(minutes.front().substr(0, 5), "0901_");
                EXPECT_EQ(minutes.back().substr(0, 5), "1330_");
            } },
        { "treasure pool", [](GameCenter& h) { return h.RequestBrixwoldTreasure120(true, "T"); },
            EventBrixwoldTreasure120Ready, 0, "BW_O_120", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(h.treasureStockLists[0].Count(), 6);
                EXPECT_EQ(h.listSymbolText.Get(), JoinedSymbols(h.treasureStockLists[0]));
            } },
        { "second treasure pool", [](GameCenter& h) { return h.RequestBrixwoldTreasure121(true, "T"); },
            EventBrixwoldTreasure121Ready, 0, "BW_O_121", P { "memberToken" },
            [](GameCenter& h) {
                // Kept apart from the first pool's list by index: 0 for the first request, 1 for
                // this one, 2 for the pool of a stock.
                EXPECT_EQ(h.treasureStockLists[1].Count(), 6);
                // Only the first pool names the last list's codes.
                EXPECT_EQ(h.listSymbolText.Get(), JoinedSymbols(h.treasureStockLists[0]));
            } },
        { "treasure pool of a stock", [](GameCenter& h) { return h.RequestBrixwoldTreasure122("2330", true, "T"); },
            EventBrixwoldTreasure122Ready, 0, "BW_O_122", P { "memberToken", "stockNo" },
            [](GameCenter& h) { EXPECT_EQ(Keys(h.treasureStockLists[2]).front(), "2330"); } },
        { "energy surges", [](GameCenter& h) { return h.RequestBrixwoldEnergySurge("2330", true, "T"); },
            EventBrixwoldEnergySurgeReady, 0, "BW_O_98", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                EXPECT_GT(h.energySurgeList.Count(), 0);
                for (const std::string& key : Keys(h.energySurgeList))
                    EXPECT_EQ(key, "2330");
                // Trigger times as "YYYY/MM/DD hh:mm:ss", none after the simulated clock.
                for (int i = 0; i < h.energySurgeList.Count(); ++i) {
                    const std::string time = h.energySurgeList.At(static_cast<size_t>(i))->triggerTime;
                    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)"))) << time;
                    // Comparing as text gives the order in time because the fields have a fixed
                    // width and run from year to second: "2025/03/12 10:29:59" sorts before
                    // "2025/03/12 10:30:00". The pattern above makes sure of that form.
                    EXPECT_LE(time, "2025/03/12 10:30:00");
                }
            } },
        { "energy surges of all stocks", [](GameCenter& h) { return h.RequestBrixwoldEnergySurgeAll(false, "T"); },
            EventBrixwoldEnergySurgeAllReady, 0, "BW_O_99", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_GT(h.energySurgeAllList.Count(), 0);
                EXPECT_GT(h.energySurgeList.Count(), 0) << "the one stock's surges stay";
            } },
        { "tactics", [](GameCenter& h) { return h.RequestBrixwoldTactics(true, 0); }, EventBrixwoldTacticsReady, 0,
            "BW_O_137", P { "memberUid" },
            [](GameCenter& h) {
                // These two rows are what the simulator holds before anything is saved. The next
                // case saves a single row with uid 7, and the lists after it show that a save
                // replaces the whole set instead of adding to it.
                EXPECT_EQ(Keys(h.tacticsList), P({ "1", "2" }));
            } },
        { "tactics saved", [&tactics](GameCenter& h) { return h.SaveBrixwoldTactics(tactics, true, 0); },
            EventBrixwoldTacticsSaved, 0, "BW_O_138", P { "memberUid", "strategy" },
            [](GameCenter& h) { EXPECT_EQ(Keys(h.tacticsList), P({ "7" })); } },
        { "tactics loaded again", [](GameCenter& h) { return h.RequestBrixwoldTactics(true, 0); },
            EventBrixwoldTacticsReady, 0, "BW_O_137", P { "memberUid" },
            [](GameCenter& h) {
                // Asked from the service again, so this shows that the simulator kept the save;
                // the check of the case before could be met by the hub's own list.
                ASSERT_EQ(Keys(h.tacticsList), P({ "7" }));
                EXPECT_EQ(h.tacticsList.At(0)->tactics, "[3,5]");
            } },
        { "gene stocks", [](GameCenter& h) { return h.RequestKestrinStocks("VX_O_7", false, "T"); },
            EventKestrinStocksReady, 0, "VX_O_7", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 8u);
                // The reply leaves both a joined text and a list, and both must have the same
                // eight stocks.
                EXPECT_EQ(h.geneStockList.Count(), 8);
            } },
        { "gene 99", [](GameCenter& h) { return h.RequestKestrinGene99(true, "T"); }, EventKestrinGene99Ready, 0,
            "VX_O_99", P { "memberToken" }, [](GameCenter& h) { EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 8u); } },
        { "gene 100", [](GameCenter& h) { return h.RequestKestrinGene100(true, "T"); }, EventKestrinGene100Ready, 0,
            "VX_O_100", P { "memberToken" }, [](GameCenter& h) { EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 8u); } },
        { "tactic stocks", [](GameCenter& h) { return h.RequestKestrinTacticStocks("1", false, "T"); },
            EventKestrinTacticStocksReady, 0, "VX_O_63", P { "memberToken", "tacticsId" },
            [](GameCenter& h) { EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 8u); } },
        { "gene of a stock", [](GameCenter& h) { return h.RequestKestrinGene95("2330", true, "T"); },
            EventKestrinGene95Ready, 0, "VX_O_95", P { "memberToken", "stockNo" },
            [](GameCenter& h) { EXPECT_TRUE(h.geneStockList.FindByKey("2330")); } },
        { "gene row of a stock", [](GameCenter& h) { return h.RequestKestrinGene86("2330", true, "T"); },
            EventKestrinGene86Ready, 0, "VX_O_86", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                RefPtr<GameCenter::GeneStock> gene = h.geneStockList.FindByKey("2330");
                // Must hold before the fields are read through the pointer. Inside a lambda ASSERT
                // leaves just the lambda, so the loop goes on to the next case.
                ASSERT_TRUE(gene);
                // The stock's own P/E levels over its last year, lowest first.
                EXPECT_GT(gene->PE1, 0.0f);
                EXPECT_LE(gene->PE1, gene->PE2);
                EXPECT_LE(gene->PE2, gene->PE3);
                EXPECT_LE(gene->PE3, gene->PE4);
                EXPECT_LE(gene->PE4, gene->PE5);
            } },
        { "stock numbers", [](GameCenter& h) { return h.RequestKestrinStockList89(true, "T"); },
            EventKestrinStockList89Ready, 0, "VX_O_89", P { "memberToken" },
            [](GameCenter& h) { EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 6u); } },
        { "compare", [](GameCenter& h) { return h.RequestKestrinCompare("2330", true, "T"); }, EventKestrinCompareReady,
            0, "VX_O_91", P { "memberToken", "stockNo" },
            [](GameCenter& h) { EXPECT_EQ(Keys(h.geneCompareList).front(), "2330"); } },
        { "address", [](GameCenter& h) { return h.RequestKestrinUrl93("2330", true, "T"); }, EventKestrinUrlReady, 0,
            "VX_O_93", P { "memberToken", "stockNo" },
            [](GameCenter& h) {
                // A page of the simulator's own file service.
                EXPECT_TRUE(std::regex_match(h.lastReplyMessage.Get(),
                    std::regex("https://127\\.0\\.0\\.1:[0-9]+/files/files/kestrin/report/2330\\.html")))
                    << h.lastReplyMessage.Get();
            } },
        { "history of a type", [](GameCenter& h) { return h.RequestKestrinHistory78(3, "2330", true, "T"); },
            EventKestrinHistoryReady, 0, "VX_O_78", P { "type", "stockNo", "memberToken" },
            [](GameCenter& h) {
                // Asserted so that the loop below has rows to check; with an empty list it would
                // pass without looking at anything.
                ASSERT_GT(h.symbolSignalHistoryList.Count(), 0);
                for (int i = 0; i < h.symbolSignalHistoryList.Count(); ++i) {
                    RefPtr<GameCenter::StrategyHistory> row = h.symbolSignalHistoryList.At(static_cast<size_t>(i));
                    EXPECT_EQ(row->type, 3);
                    // Twelve characters come before the four of the stock number, 12 + 4 = 16, and
                    // the next check takes what follows position 12.
                    EXPECT_EQ(row->key.size(), 16u);
                    EXPECT_EQ(row->key.substr(12), "2330");
                }
            } },
        { "history", [](GameCenter& h) { return h.RequestKestrinStockHistory("2330", true, "T"); },
            EventKestrinHistoryReady, 0, "VX_O_104", P { "stockNo", "memberToken" },
            [](GameCenter& h) { EXPECT_GT(h.symbolSignalHistoryList.Count(), 0); } },
        { "surprise index", [](GameCenter& h) { return h.RequestKestrinSurpriseIndex(true, "T"); },
            EventKestrinSurpriseIndexReady, 0, "VX_O_58", P { "memberToken" },
            [](GameCenter& h) { EXPECT_EQ(h.surpriseIndexList.Count(), 999) << "every day of the index's day bars"; } },
        { "conditions", [](GameCenter& h) { return h.RequestKestrinFilterConditions(true, "T"); },
            EventKestrinFilterConditionsReady, 0, "VX_O_101", P { "memberToken" },
            [](GameCenter& h) {
                EXPECT_EQ(Keys(h.geneFilterConditionList),
                    P({ "per", "roe", "yield", "rebot", "pbr", "eps", "profit", "ma", "kd", "legal", "main" }));
                // Index 3 is "rebot" and index 0 is "per", by the key order checked just above. A
                // change in that order changes which conditions these two lines look at.
                EXPECT_FALSE(h.geneFilterConditionList.At(3)->show_data);
                EXPECT_EQ(h.geneFilterConditionList.At(0)->category, "A1");
            } },
        { "tactic saved",
            [](GameCenter& h) {
                // Stores tactic 9, which the next case has to find, the delete then removes and
                // the last load must no longer find. The save and the delete have no check of
                // their own, because their effect shows in the loads that follow.
                return h.SaveKestrinTactic("9", "Value", R"([{"id":"per","data_limit":"5,15"}])", true, "T");
            },
            EventKestrinTacticSaved, 0, "VX_O_61",
            P { "memberToken", "memberId", "tacticsId", "tacticsName", "condition" }, nullptr },
        { "tactics", [](GameCenter& h) { return h.RequestKestrinTactics(true, "T"); }, EventKestrinTacticsReady, 0,
            "VX_O_102", P { "memberToken", "memberId" },
            [](GameCenter& h) {
                RefPtr<GameCenter::GeneTactics> saved = h.geneTacticsList.FindByKey("9");
                ASSERT_TRUE(saved);
                EXPECT_EQ(saved->title, "Value");
                EXPECT_EQ(Keys(saved->conditions), P({ "per" }));
            } },
        { "tactic deleted", [](GameCenter& h) { return h.DeleteKestrinTactic("9", true, "T"); },
            EventKestrinTacticDeleted, 0, "VX_O_62", P { "memberToken", "memberId", "tacticsId" }, nullptr },
        { "tactics after the delete", [](GameCenter& h) { return h.RequestKestrinTactics(true, "T"); },
            EventKestrinTacticsReady, 0, "VX_O_102", P { "memberToken", "memberId" },
            [](GameCenter& h) { EXPECT_FALSE(h.geneTacticsList.FindByKey("9")); } },
        { "industry stocks", [](GameCenter& h) { return h.RequestLumetraStocks("LM_O_3", "T", true); },
            EventLumetraStocksReady, 0, "LM_O_3", P {},
            [](GameCenter& h) { EXPECT_EQ(h.strategyStockList.Count(), 6); } },
        { "industry history", [](GameCenter& h) { return h.RequestLumetraStockHistory("2330", "T", true); },
            EventLumetraHistoryReady, 0, "LM_O_10", P { "stockNo" },
            [](GameCenter& h) {
                // Reads the last four characters, since the stock number ends the key whatever
                // comes before it. A key has to be at least four characters long for this.
                for (const std::string& key : Keys(h.symbolSignalHistoryList))
                    EXPECT_EQ(key.substr(key.size() - 4), "2330") << key;
            } },
    };
    int seq = 0;
    // Skips the requests already logged, the login's included, so that the first case finds just
    // its own entry.
    Log(seq);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeNode entry = Exchange(c, seq);
        // An empty node means that nothing was logged. The test stops here, as the checks below
        // would have nothing to read.
        ASSERT_FALSE(entry.children.empty());
        EXPECT_EQ(Text(entry, "txid"), c.route);
        EXPECT_EQ(Text(entry, "checksum"), "ok");
        TreeNode* body = entry.FindChild("body");
        ASSERT_TRUE(body);
        std::vector<std::string> names;
        // The children keep the order of the members in the body, so names shows the parameters as
        // they were sent.
        for (const TreeNode& param : body->children)
            names.push_back(param.name);
        // These three open every data transfer body, and the case's own names follow. For
        // "compare" the expected list is deviceToken, deviceUUID, deviceType, memberToken,
        // stockNo. A missing, extra or swapped name fails the comparison.
        std::vector<std::string> expected { "deviceToken", "deviceUUID", "deviceType" };
        expected.insert(expected.end(), c.params.begin(), c.params.end());
        EXPECT_EQ(names, expected);
        // The member token travels (the log masks it); the member's id is plain.
        if (body->FindChild("memberToken")) {
            EXPECT_EQ(Text(*body, "memberToken"), "***");
        }
        // Not every request carries this parameter. Whether it should be there was settled by the
        // comparison of names above, so here it is enough to check the value where it exists.
        if (body->FindChild("memberUid")) {
            EXPECT_EQ(Text(*body, "memberUid"), memberId);
        }
        if (c.holds)
            c.holds(*m_hub);
    }
}

TEST_F(StrategyServicesOnSimulator, BearerRequestsCarryTheirTokenAndFillTheHub)
{
    int seq = 0;
    // Taken before the sign-ins, so that the next reading of the log contains the four token
    // requests and nothing older.
    Log(seq);
    SignIn(&GameCenter::RequestTavAuth, EventTavTokenReady);
    SignIn(&GameCenter::RequestOstrelAuth, EventOstrelTokenReady);
    SignIn(&GameCenter::RequestCbLogicAuth, EventCbLogicTokenReady);
    SignIn(&GameCenter::RequestLecturerLogicAuth, EventLecturerTokenReady);
    EXPECT_FALSE(m_hub->tradeStateTokenPending.Get());
    // Which token each service issued (the log names tokens by their issue number).
    std::map<std::string, std::string> issued;
    TreeNode auths = Log(seq);
    for (TreeNode* entry = auths.FindChild("entry"); entry; entry = auths.FindNext()) {
        const std::string route = Text(*entry, "route");
        // The part before the dot names the service: "tav.auth" has its dot at position 3 and
        // gives "tav". The same cut is made on each data request's route, which links a request to
        // the token of its own service.
        issued[route.substr(0, route.find('.'))] = Text(*entry, "issued");
    }
    // Four different services must have answered. This is asserted because the look-ups in the
    // loop use operator[], which would quietly add an empty text for a missing service.
    ASSERT_EQ(issued.size(), 4u);
    // The stock page shows 2330.
    m_hub->symbolSignalHistoryList.key = "2330";
    // A reply is taken into these lists only while their key names its stock, so both keys are set
    // before any request goes out. Without them the history and mark cases would lose their rows.
    m_hub->ostrelHighLowList.key = "2330";
    using P = std::vector<std::string>;
    // Shared by several cases whose lists may be empty at the simulated time, so it asks for no
    // rows. Twelve characters is the width of the part that leads a key, which can also consist of
    // zeros, as the "type and history" case shows.
    const auto allZeroOrTimed = [](GameCenter& h) {
        for (const std::string& key : Keys(h.signalHistoryList))
            EXPECT_GE(key.size(), 12u) << key;
    };
    const Case cases[] = {
        { "ema 23", [](GameCenter& h) { return h.RequestTavEma23("2330", true, "T"); }, EventTavEma23Ready, 0,
            "tav.ema23", P {},
            [](GameCenter& h) {
                ASSERT_EQ(h.emaLists[0].Count(), 60);
                // Day rows have eight-digit keys in rising order, so the last one is the simulated
                // day.
                EXPECT_EQ(Keys(h.emaLists[0]).back(), "20250312");
            } },
        { "ema 5", [](GameCenter& h) { return h.RequestTavEma5mk("2330", true, "T"); }, EventTavEma5mkReady, 0,
            "tav.ema_minutes", P {},
            [](GameCenter& h) {
                ASSERT_GT(h.emaLists[1].Count(), 0);
                // Minute rows have twelve-digit keys, the date followed by hours and minutes. This
                // one reads 2025-03-12 09:05, so the five-minute rows begin on the simulated day
                // itself.
                EXPECT_EQ(Keys(h.emaLists[1]).front(), "202503120905");
            } },
        { "ema 30", [](GameCenter& h) { return h.RequestTavEma30mk("2330", true, "T"); }, EventTavEma30mkReady, 0,
            "tav.ema_minutes", P {},
            [](GameCenter& h) {
                // The days of the 30-minute history, ten trading days back, to today's half hours.
                const auto keys = Keys(h.emaLists[2]);
                ASSERT_FALSE(keys.empty());
                // 26 February is two weeks before 12 March, which is ten weekdays. The second
                // check finds a half hour of the simulated day, so the rows reach from the history
                // into today.
                EXPECT_EQ(keys.front(), "202502260930");
                EXPECT_NE(std::find(keys.begin(), keys.end(), "202503120930"), keys.end());
            } },
        { "history today", [](GameCenter& h) { return h.RequestTavStrategyHistoryToday("901", true, "T", 12); },
            EventTavStrategyHistoryTodayReady, 12, "tav.history_today", P {},
            [](GameCenter& h) {
                EXPECT_GT(h.signalHistoryList.Count(), 0);
                // The text must name one code per row, whatever number of signals has come by the
                // simulated time.
                EXPECT_EQ(CodeCount(h.listSymbolText.Get()), static_cast<size_t>(h.signalHistoryList.Count()));
            } },
        { "history of the stock", [](GameCenter& h) { return h.RequestTavStrategyHistory("2330", "901", true, "T"); },
            EventTavStrategyHistoryReady, 901, "tav.symbol_history", P {},
            [](GameCenter& h) { EXPECT_GT(h.symbolSignalHistoryList.Count(), 0); } },
        { "0905 match",
            [](GameCenter& h) { return h.RequestTavStrategy0905Match(R"("2330","2317","2303")", true, "T"); },
            EventTavStrategy0905MatchReady, 0, "tav.match_0905", P {},
            [](GameCenter& h) { EXPECT_GT(h.strategyMatchQueue.Get().size(), 0u); } },
        { "cowbear match",
            [](GameCenter& h) { return h.RequestTavCowbearMatch(R"({"symbols":["2330"]})", true, true, "T"); },
            EventTavCowbearMatchReady, 0, "tav.cowbear_match", P {},
            [](GameCenter& h) {
                // With a start position of 0, rfind can match at the beginning only, so this tests
                // that the text starts with the given one. On failure the whole text is printed.
                EXPECT_EQ(h.cowbearMatchText.Get().rfind(R"({"data":[{"symbol":"2330")", 0), 0u)
                    << h.cowbearMatchText.Get();
            } },
        { "cowbear marks", [](GameCenter& h) { return h.RequestTavCowbearKline("2330", true, "T"); },
            EventTavCowbearKlineReady, 0, "tav.cowbear_kline", P {},
            [](GameCenter& h) {
                ASSERT_GT(h.cowbearHighLowList.Count(), 0);
                for (const std::string& key : Keys(h.cowbearHighLowList))
                    EXPECT_EQ(key.size(), 9u) << key;
            } },
        { "cowbear history", [](GameCenter& h) { return h.RequestTavCowbearHistory("2330", false, true, "T"); },
            EventTavCowbearHistoryReady, 0, "tav.cowbear_history", P {}, nullptr },
        { "cowbear history of a type",
            [](GameCenter& h) { return h.RequestTavCowbearHistoryByType("206", true, true, "T"); },
            EventTavCowbearHistoryByTypeReady, 0, "tav.code_history", P {},
            [](GameCenter& h) { EXPECT_GT(h.signalHistoryList.Count(), 0); } },
        { "type and history",
            [](GameCenter& h) { return h.RequestTavCowbearTypeAndHistory("206", false, true, "T", 3); },
            EventTavCowbearTypeAndHistoryReady, 3, "tav.type_and_history", P {},
            [](GameCenter& h) {
                EXPECT_EQ(h.signalHistoryList.Count(), 8);
                // A key keeps its twelve leading characters even when they are all zeros, so code
                // that cuts a key at position 12 still works for such a row.
                EXPECT_EQ(Keys(h.signalHistoryList)[1].substr(0, 12), "000000000000");
                EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 8u);
            } },
        { "joker match", [](GameCenter& h) { return h.RequestTavJokerMatch(R"("2330","2317")", true, "T"); },
            EventTavJokerMatchReady, 0, "tav.joker_match", P {},
            [](GameCenter& h) { EXPECT_EQ(h.jokerMatchQueue.Get().size(), 2u); } },
        { "joker history", [](GameCenter& h) { return h.RequestTavJokerHistory("907", true, "T"); },
            EventTavJokerHistoryReady, 907, "tav.code_history", P {}, allZeroOrTimed },
        { "joker history of the stock",
            [](GameCenter& h) { return h.RequestTavJokerHistoryOf("2330", "908", true, "T"); },
            EventTavJokerHistoryOfReady, 908, "tav.symbol_history", P {}, nullptr },
        { "joker list", [](GameCenter& h) { return h.RequestTavJokerList("907", true, "T"); },
            EventTavJokerHistoryReady, 0, "tav.joker_list", P {},
            [](GameCenter& h) { EXPECT_EQ(h.signalHistoryList.Count(), 6); } },
        { "joker today", [](GameCenter& h) { return h.RequestTavJokerHistoryToday("907", true, "T"); },
            EventTavJokerHistoryReady, 0, "tav.joker_today", P {}, allZeroOrTimed },
        { "long/short", [](GameCenter& h) { return h.RequestTavLongShort("2330", true, "T"); }, EventTavLongShortReady,
            0, "tav.long_short", P {},
            [](GameCenter& h) {
                // One reply fills three lists, and the check asks just for a row in any of them,
                // not for a particular split.
                EXPECT_GT(h.longMatchList.Count() + h.shortMatchList.Count() + h.shortBuySellLogList.Count(), 0);
            } },
        { "long/short history of the stock",
            [](GameCenter& h) { return h.RequestTavLongShortHistoryBySymbol("2330", true, "T"); },
            EventTavLongShortHistoryBySymbolReady, 0, "tav.long_short_history_of", P {}, nullptr },
        { "long/short history", [](GameCenter& h) { return h.RequestTavLongShortHistory("903", true, "T"); },
            EventTavLongShortHistoryReady, 0, "tav.code_history", P {}, allZeroOrTimed },
        { "long/short list", [](GameCenter& h) { return h.RequestTavLongShortList("903", true, "T", 8); },
            EventTavLongShortListReady, 8, "tav.long_short_list", P {},
            [](GameCenter& h) {
                // Three simple rows, three whose last mark is the code's; two end with another's.
                // A row whose mark of the day has not come by the clock ends with its mark before.
                EXPECT_GE(h.signalHistoryList.Count(), 3);
                // With the bound above, this accepts 3 to 6 rows: the three simple rows count in
                // any case, and up to three more depend on the simulated time.
                EXPECT_LE(h.signalHistoryList.Count(), 6);
                EXPECT_EQ(CodeCount(h.listSymbolText.Get()), static_cast<size_t>(h.signalHistoryList.Count()));
                for (int i = 0; i < h.signalHistoryList.Count(); ++i)
                    EXPECT_EQ(h.signalHistoryList.At(static_cast<size_t>(i))->id, "903");
            } },
        { "long/short match",
            [](GameCenter& h) { return h.RequestTavLongShortSymbolMatch(R"("2330","2317")", true, "T"); },
            EventTavLongShortSymbolMatchReady, 0, "tav.long_short_match", P {},
            [](GameCenter& h) { EXPECT_EQ(h.longShortMatchQueue.Get().size(), 2u); } },
        { "ostrel strategy", [](GameCenter& h) { return h.RequestOstrelStrategy("L01", true, "T"); },
            EventOstrelStrategyReady, 0, "ostrel.ostrel_strategy", P {},
            [](GameCenter& h) { EXPECT_EQ(h.strategyStockList.Count(), 8); } },
        { "ostrel history", [](GameCenter& h) { return h.RequestOstrelHistory("2330", true, "T"); },
            EventOstrelHistoryReady, 0, "ostrel.ostrel_history", P {}, nullptr },
        { "ostrel strategy history", [](GameCenter& h) { return h.RequestOstrelStrategyHistory("L01", 5, true, "T"); },
            EventOstrelStrategyHistoryReady, 0, "ostrel.ostrel_code_history", P {},
            [](GameCenter& h) { EXPECT_GT(h.signalHistoryList.Count(), 0); } },
        { "ostrel today", [](GameCenter& h) { return h.RequestOstrelTodayStrategy("L01", true, "T"); },
            EventOstrelStrategyHistoryReady, 0, "ostrel.ostrel_today", P {},
            [](GameCenter& h) {
                for (const std::string& key : Keys(h.signalHistoryList))
                    EXPECT_EQ(key.substr(0, 8), "20250312");
            } },
        { "ostrel marks", [](GameCenter& h) { return h.RequestOstrelHighLow("2330", true, "T"); },
            EventOstrelHighLowReady, 0, "ostrel.ostrel_high_low", P {},
            [](GameCenter& h) {
                EXPECT_GT(h.ostrelHighLowList.Count(), 0);
                EXPECT_EQ(h.ostrelHighLowList.key, "2330");
            } },
        { "ostrel watch list",
            [](GameCenter& h) {
                return h.RequestOstrelHighLowMatch({ "2330", "2317" }, true, "T");
            },
            EventOstrelHighLowMatchReady, 0, "ostrel.ostrel_high_low_match", P {},
            [](GameCenter& h) {
                // Besides the count, this checks that the rows keep the order of the request. It
                // also guards the two index accesses below.
                ASSERT_EQ(Keys(h.ostrelHighLowMatchList), P({ "2330", "2317" }));
                for (int i = 0; i < 2; ++i) {
                    RefPtr<GameCenter::HighLow> row = h.ostrelHighLowMatchList.At(static_cast<size_t>(i));
                    EXPECT_GE(row->high, row->low);
                    // Together with the check above it makes both marks positive, so rows left at
                    // zero do not pass.
                    EXPECT_GT(row->low, 0);
                }
            } },
        { "bond strategy", [](GameCenter& h) { return h.RequestCbLogicStrategy("A104_2", "T", true); },
            EventCbStrategyReady, 0, "cblogic.cb_strategy", P {},
            [](GameCenter& h) {
                // Each row names its bond: the rows of the parity screens span eight bonds.
                const P keys = Keys(h.cbStrategyList);
                ASSERT_EQ(keys.size(), 8u);
                for (const std::string& key : keys)
                    EXPECT_EQ(key.size(), 5u) << key;
            } },
        { "bond logic", [](GameCenter& h) { return h.RequestCbLogic("24201", "T", true); }, EventCbLogicReady, 0,
            "cblogic.cb_logic", P {}, nullptr },
        { "broker strategy", [](GameCenter& h) { return h.RequestCbBrokerStrategy("B01", "T", true); },
            EventCbStrategyReady, 0, "cblogic.cb_broker_strategy", P {},
            [](GameCenter& h) { EXPECT_EQ(CodeCount(h.listSymbolText.Get()), 7u); } },
        { "over-buy D101", [](GameCenter& h) { return h.RequestCbBrokerStrategyD101("T", true); },
            EventCbBrokerStrategyD101Ready, 0, "cblogic.cb_over_buy", P {},
            [](GameCenter& h) {
                ASSERT_EQ(h.overBuyD101List.Count(), 10);
                EXPECT_GT(h.overBuyD101List.At(0)->intValue1, 0);
            } },
        { "over-buy D102", [](GameCenter& h) { return h.RequestCbBrokerStrategyD102("T", true); },
            EventCbBrokerStrategyD102Ready, 0, "cblogic.cb_over_buy", P {},
            [](GameCenter& h) { EXPECT_EQ(h.overBuyD102List.Count(), 10); } },
        { "lecturer's bonds", [](GameCenter& h) { return h.RequestLecturerOverall("T", true); },
            EventLecturerOverallReady, 0, "lecturer.lecturer_overall", P {},
            [](GameCenter& h) { EXPECT_EQ(h.lecturerBondList.Count(), 8); } },
        { "lecturer today", [](GameCenter& h) { return h.RequestLecturerToday("L1", "T", true); },
            EventLecturerTodayReady, 0, "lecturer.lecturer_today", P {},
            [](GameCenter& h) {
                // The signals on the lecturer's bonds that have come by the simulator's 10:30, one
                // about every 25 minutes from 09:00 (of six in the day); the last element has none.
                ASSERT_GE(h.signalHistoryList.Count(), 3);
                // By the spacing given above, signals at 09:00, 09:25, 09:50 and 10:15 would make
                // four by 10:30. The bounds leave room for the uneven spacing, but six would mean
                // that signals from later in the day were sent.
                ASSERT_LT(h.signalHistoryList.Count(), 6);
                EXPECT_FALSE(h.signalHistoryList.At(0)->cbSymbol.empty());
            } },
    };
    // Rows in the stock's history list after the previous case, the least that the next case may
    // find there.
    int history = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeNode entry = Exchange(c, seq);
        ASSERT_FALSE(entry.children.empty());
        EXPECT_EQ(Text(entry, "route"), c.route);
        EXPECT_EQ(Text(entry, "status"), "200");
        // The token the service issued to the hub, sent in the header (which the log masks).
        const std::string route = Text(entry, "route");
        // Compares issue numbers, so a request that went out with another service's token fails
        // although the header has the right form.
        EXPECT_EQ(Text(entry, "token"), issued[route.substr(0, route.find('.'))]);
        TreeNode* headers = entry.FindChild("headers");
        ASSERT_TRUE(headers);
        EXPECT_EQ(Text(*headers, "Authorization"), "Bearer ***");
        if (c.holds)
            c.holds(*m_hub);
        // The stock's histories add up in its list, except the strategy service's, whose reply is
        // the stock's whole history and replaces the list.
        const int rows = m_hub->symbolSignalHistoryList.Count();
        // The route is a plain character pointer, so one side is made a std::string to compare the
        // text and not the addresses.
        if (c.route == std::string("ostrel.ostrel_history"))
            EXPECT_GT(rows, 0);
        else
            EXPECT_GE(rows, history);
        // Also taken after the reply that replaces the list. If the list had 9 rows and that reply
        // left 4, the following cases are measured against 4.
        history = rows;
    }
    EXPECT_GT(history, 0);
    // The stock number is looked for anywhere in the key, because the list mixes rows from several
    // requests. The check before this loop makes sure that there are rows to look at.
    for (const std::string& key : Keys(m_hub->symbolSignalHistoryList))
        EXPECT_NE(key.find("2330"), std::string::npos) << key;
}

TEST_F(StrategyServicesOnSimulator, AReplyForAStockNoLongerShownIsDropped)
{
    SignIn(&GameCenter::RequestTavAuth, EventTavTokenReady);
    SignIn(&GameCenter::RequestOstrelAuth, EventOstrelTokenReady);
    // Slow replies, so that the screen moves on before they come.
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"tav.symbol_history","delay_ms":400,"times":1})"), 200);
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"ostrel.ostrel_high_low","delay_ms":400,"times":1})"), 200);
    m_pending.clear();
    // Drops what the sign-ins left behind, both here and in m_pending. A busy notice from them
    // could otherwise be counted below as the end of one of the two replies.
    m_messages.Take();
    int seq = 0;
    Log(seq);
    // At the time of sending, the keys still match the stock asked for, so the requests are
    // ordinary ones; the mismatch arises while they are on their way.
    m_hub->symbolSignalHistoryList.key = "2330";
    m_hub->ostrelHighLowList.key = "2330";
    ASSERT_TRUE(m_hub->RequestTavStrategyHistory("2330", "901", false, "ViewPageframeUI"));
    ASSERT_TRUE(m_hub->RequestOstrelHighLow("2330", false, "StockInductionUI"));
    // Does what a change of stock does: the rows go and the key changes, within the 400 ms before
    // the replies. The order of these steps after the two requests is what the test depends on.
    m_hub->symbolSignalHistoryList.Clear();
    m_hub->symbolSignalHistoryList.key = "2317";
    m_hub->ostrelHighLowList.key = "2317";

    // Each reply ends its busy notice and nothing else.
    const RecordedUiMessage first = Await(EventBusyIndicator);
    // The first wait removed its message, so this one needs a second notice. Once both are in,
    // both replies have been handled and the absence of their events can be checked.
    const RecordedUiMessage second = Await(EventBusyIndicator);
    EXPECT_EQ(first.a, 0);
    EXPECT_EQ(second.a, 0);
    EXPECT_FALSE(Arrives(EventTavStrategyHistoryReady, 0.3));
    // A short time is enough here, as the wait before it already gave both events 0.3 seconds and
    // would have kept this one in m_pending.
    EXPECT_FALSE(Arrives(EventOstrelHighLowReady, 0.01));
    EXPECT_EQ(m_hub->symbolSignalHistoryList.Count(), 0);
    EXPECT_EQ(m_hub->ostrelHighLowList.Count(), 0);
    TreeNode log = Log(seq);
    int answered = 0;
    for (TreeNode* entry = log.FindChild("entry"); entry; entry = log.FindNext())
        answered += Text(*entry, "status") == "200";
    EXPECT_EQ(answered, 2) << "the service did answer";

    // The stock now shown gets its rows.
    ASSERT_TRUE(m_hub->RequestTavStrategyHistory("2317", "901", false, "ViewPageframeUI"));
    const RecordedUiMessage shown = Await(EventTavStrategyHistoryReady);
    ASSERT_EQ(shown.id, EventTavStrategyHistoryReady);
    EXPECT_EQ(shown.a, 0);
    EXPECT_GT(m_hub->symbolSignalHistoryList.Count(), 0);
    EXPECT_EQ(m_hub->symbolSignalHistoryList.key, "2317");
}

// A suite of its own, because the token lifetime is an option given when the simulator starts and
// would disturb the longer tests above. Sharing the fixture keeps the clock and the helpers the
// same.
class ExpiringTokens : public StrategyServicesOnSimulator {
protected:
    // Used both for the start option and for ageing the tokens, so the two cannot drift apart. It
    // has to be long enough for the first request to be sent while the token is still good.
    static constexpr int kLifetimeSeconds = 30;
    static void SetUpTestSuite() { StartAt({ "--token-ttl", std::to_string(kLifetimeSeconds) }); }
};

TEST_F(ExpiringTokens, AnExpiredTokenIsRenewedOnceAndTheRequestRepeated)
{
    SignIn(&GameCenter::RequestTavAuth, EventTavTokenReady);
    // Kept to show that the refusal leaves the token in place and that the renewal changes it.
    const std::string first = m_hub->tavToken.Get();
    ASSERT_TRUE(m_hub->RequestTavEma23("2330", false, "ViewPageframeUI"));
    ASSERT_EQ(Await(EventTavEma23Ready).a, 0);
    // The simulator's token clock moves past the lifetime at once.
    ASSERT_EQ(s_sim->Control("tokens/age", "{\"seconds\": " + std::to_string(kLifetimeSeconds + 1) + "}"), 200);

    // The screen's rule: a request refused with 401 asks for a token once, then asks again.
    int renewals = 0;
    // The hub still takes the request, as it has a token to send; the refusal comes back with the
    // event, as 401 in a.
    ASSERT_TRUE(m_hub->RequestTavEma23("2330", false, "ViewPageframeUI"));
    RecordedUiMessage answer = Await(EventTavEma23Ready);
    ASSERT_EQ(answer.a, 401);
    EXPECT_EQ(m_hub->tavToken.Get(), first); // the hub keeps the refused token
    EXPECT_EQ(m_hub->emaLists[0].Count(), 60); // and the rows it had
    // Empties the list so that the 60 rows checked after the repeat can come only from the second
    // answer.
    m_hub->emaLists[0].Clear();
    // The count is raised when the answer is 401 and lets the branch run for the first refusal
    // only. A screen that keeps the same count does not loop when a new token is refused as well.
    if (answer.a == 401 && renewals++ == 0) {
        SignIn(&GameCenter::RequestTavAuth, EventTavTokenReady);
        ASSERT_TRUE(m_hub->RequestTavEma23("2330", false, "ViewPageframeUI"));
        // Overwrites the refused answer, so the check below looks at the repeated request.
        answer = Await(EventTavEma23Ready);
    }
    EXPECT_EQ(answer.a, 0);
    EXPECT_EQ(renewals, 1);
    EXPECT_NE(m_hub->tavToken.Get(), first);
    EXPECT_EQ(m_hub->emaLists[0].Count(), 60);

    // The log: the first token twice (accepted, then refused), one renewal, the second token.
    int seq = 0;
    TreeNode log = Log(seq);
    std::vector<std::string> seen;
    for (TreeNode* entry = log.FindChild("entry"); entry; entry = log.FindNext())
        seen.push_back(Text(*entry, "route") + " " + Text(*entry, "issued") + Text(*entry, "token") + " "
            + Text(*entry, "status"));
    EXPECT_EQ(seen,
        (std::vector<std::string> { "tav.auth 1 200", "tav.ema23 1 200", "tav.ema23 1 401", "tav.auth 2 200",
            "tav.ema23 2 200" }));
}

} // namespace
