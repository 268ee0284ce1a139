// The data hub hands every reply that fills a page's stock list back with the tag of its request,
// whether the service answered or failed, so that the page that asked knows its own reply among
// those every page of the window hears.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "net/HTTPRequest.h"
#include "screens/stock/PendingTabUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hears every message and its text, without taking any.
class ReplyProbeUI : public PendingTabUI {
public:
    // The title is passed on to PendingTabUI; the probe adds no controls or requests of its own,
    // so what it hears comes from the hub and the window.
    ReplyProbeUI() : PendingTabUI("ReplyProbeUI") { }

    // Id and text in the order of arrival. TextsOf empties this list at each look but leaves the
    // one below alone, so a test that reads the bodies must clear that one itself.
    std::vector<std::pair<int, std::string>> heard;
    // The tag and the body of each message heard, by event.
    std::vector<std::pair<int, std::pair<std::string, std::string>>> carried;

protected:
    // Copies the message into both lists before the base class sees it, so the records hold
    // whatever PendingTabUI does with the message or the flag. The probe never sets the flag
    // itself.
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        heard.emplace_back(message.id, message.text);
        carried.push_back({ message.id, { message.text, message.body } });
        PendingTabUI::OnEvent(message, handled);
    }
};

// One kind of list request and the event its reply is announced with. The hub's methods take the
// tag at different places among their arguments, so each case wraps its call in a function that
// needs just the hub and the tag.
struct TaggedCase {
    // Used for the tag and as the ending of the test's name, so it must be unique within the suite
    // and hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Sends the request with the tag; whether it went.
    std::function<bool(GameCenter&, const std::string&)> ask;
    // Not unique to a case: the Brixwold stocks, pool and strategy requests, for one, all end in
    // EventBrixwoldStocksReady.
    int event;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TaggedCase. Without it a failure would show the parameter as raw bytes instead of its name.
void PrintTo(const TaggedCase& c, std::ostream* os)
{
    *os << c.name;
}

// A probe screen open on the host, with the tokens the list services ask for.
class ReplyProbeFixture : public ScreenFixture {
protected:
    // The base fixture comes first, since the hub and the profile used below belong to it. The
    // clock is stopped before the token's time is written, so that text is taken from a clock that
    // already stands still. The tokens are set before the probe opens and before a test can ask
    // for a list.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        // A market-data token of now, which the hub's tick keeps.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().marketDataToken.Set("token");
        hub().tavToken.Set("tav-token");
        hub().ostrelToken.Set("ostrel-token");
        hub().cbLogicToken.Set("cb-token");
        probe = new ReplyProbeUI();
        // A fatal failure here skips the test body, so no test goes on with a probe that did not
        // open; TearDown still runs.
        ASSERT_TRUE(probe->Open(false));
        Frames(1);
    }
    // The clock is set through static calls and outlives the fixture, so it must go back to the
    // system's time or later tests in the same process would still see 10:00. The pointer is
    // dropped before the base fixture takes the screens down.
    void TearDown() override
    {
        probe = nullptr;
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The texts the probe heard with the event since the last look.
    std::vector<std::string> TextsOf(int event)
    {
        // Gathers the texts in the order heard and keeps repeats, so a caller can tell a reply
        // told twice from one told once.
        std::vector<std::string> texts;
        for (const auto& [id, text] : probe->heard) {
            if (id == event)
                texts.push_back(text);
        }
        // Clears the messages of every event, not just the one asked for: a second call for
        // another event in the same round would find nothing.
        probe->heard.clear();
        return texts;
    }

    // Set anew by SetUp for each test, so no records pass from one case to the next.
    ReplyProbeUI* probe { nullptr };
};

// The parameter is mixed in here and not in ReplyProbeFixture, because the two suites share that
// fixture but take different case types.
class ListReplyTags : public ReplyProbeFixture, public ::testing::WithParamInterface<TaggedCase> {
};

// Asks, answers and looks twice with the same hub and probe: first a good reply with no stocks,
// then a failure with no body. The second round also shows that the tag still comes back right
// after an earlier success.
TEST_P(ListReplyTags, TheReplyCarriesItsRequestsTagWhateverItsOutcome)
{
    const TaggedCase& c = GetParam();
    // The good body has both a "data" and a "stocks" member, so one text serves replies read from
    // either. Both pairs must have the same type for the list to compile, hence the explicit
    // std::string on each side.
    for (const auto& [status, body] : { std::pair { 200, std::string(R"({"data":[],"stocks":[]})") }, std::pair { 500, std::string() } }) {
        SCOPED_TRACE(status);
        // Drops what was sent while the screen opened or in the round before, so that the count
        // below is of this request alone.
        connection.sent.clear();
        const std::string tag = std::string("page-of-") + c.name;
        ASSERT_TRUE(c.ask(hub(), tag));
        // Must be fatal: front() on an empty list is undefined, and with two requests the one
        // answered might not be the one that was tagged.
        ASSERT_EQ(connection.sent.size(), 1u);
        // Holds its own reference, so the request stays alive through Answer whatever becomes of
        // the list of sent ones.
        const RefPtr<HTTPRequest> request = connection.sent.front();
        connection.Answer(*request, body, status);
        Frames(1);
        // The whole list is compared, so a missing message, a second one or a foreign tag each
        // fail. For the case KestrinStocks it must be exactly one text, "page-of-KestrinStocks",
        // in both rounds.
        EXPECT_EQ(TextsOf(c.event), std::vector<std::string> { tag });
    }
}

// A new list request needs a line here with its tag in the right place: RequestKestrinStocks takes
// it last, RequestTaiexLong first, RequestStrategyStocks before two numbers. The closing function
// names each test after its case, so a failure reads as .../KestrinStocks and not as an index.
INSTANTIATE_TEST_SUITE_P(EveryListReply, ListReplyTags,
    ::testing::Values(
        TaggedCase { "KestrinStocks", [](GameCenter& h, const std::string& t) { return h.RequestKestrinStocks("VX_O_64", true, t); }, EventKestrinStocksReady },
        TaggedCase { "KestrinGene99", [](GameCenter& h, const std::string& t) { return h.RequestKestrinGene99(true, t); }, EventKestrinGene99Ready },
        TaggedCase { "KestrinGene100", [](GameCenter& h, const std::string& t) { return h.RequestKestrinGene100(true, t); }, EventKestrinGene100Ready },
        TaggedCase { "KestrinStockList89", [](GameCenter& h, const std::string& t) { return h.RequestKestrinStockList89(true, t); }, EventKestrinStockList89Ready },
        TaggedCase { "KestrinTacticStocks", [](GameCenter& h, const std::string& t) { return h.RequestKestrinTacticStocks("7", true, t); }, EventKestrinTacticStocksReady },
        TaggedCase { "StrategyStocks", [](GameCenter& h, const std::string& t) { return h.RequestStrategyStocks("TUKS-10033b", false, true, t, -1, 0); }, EventStrategyStocksReady },
        TaggedCase { "BrixwoldStocks", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldStocks("BW_O_150", true, t, 0); }, EventBrixwoldStocksReady },
        TaggedCase { "BrixwoldPool", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldStocksAsPool("BW_O_140", true, t, 0); }, EventBrixwoldStocksReady },
        TaggedCase { "BrixwoldStrategy", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldStrategyStocks(true, t, 0); }, EventBrixwoldStocksReady },
        TaggedCase { "BrixwoldEnergySurgeAll", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldEnergySurgeAll(true, t); }, EventBrixwoldEnergySurgeAllReady },
        TaggedCase { "Treasure120", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldTreasure120(true, t); }, EventBrixwoldTreasure120Ready },
        TaggedCase { "Treasure121", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldTreasure121(true, t); }, EventBrixwoldTreasure121Ready },
        TaggedCase { "Treasure122", [](GameCenter& h, const std::string& t) { return h.RequestBrixwoldTreasure122({}, true, t); }, EventBrixwoldTreasure122Ready },
        TaggedCase { "TavStrategyHistoryToday", [](GameCenter& h, const std::string& t) { return h.RequestTavStrategyHistoryToday("901", true, t, 0); }, EventTavStrategyHistoryTodayReady },
        TaggedCase { "TavJokerHistory", [](GameCenter& h, const std::string& t) { return h.RequestTavJokerHistory("907", true, t); }, EventTavJokerHistoryReady },
        TaggedCase { "TavJokerHistoryToday", [](GameCenter& h, const std::string& t) { return h.RequestTavJokerHistoryToday("907", true, t); }, EventTavJokerHistoryReady },
        TaggedCase { "TavCowbearHistoryByType", [](GameCenter& h, const std::string& t) { return h.RequestTavCowbearHistoryByType("101", true, true, t); }, EventTavCowbearHistoryByTypeReady },
        TaggedCase { "TavCowbearTypeAndHistory", [](GameCenter& h, const std::string& t) { return h.RequestTavCowbearTypeAndHistory("101", true, true, t, 0); }, EventTavCowbearTypeAndHistoryReady },
        TaggedCase { "TavCowbearMatch", [](GameCenter& h, const std::string& t) { return h.RequestTavCowbearMatch(R"({"symbols":["2330"]})", true, true, t); }, EventTavCowbearMatchReady },
        TaggedCase { "Quote", [](GameCenter& h, const std::string& t) { return h.RequestQuote(R"({"symbols":["2330"]})", true, true, t); }, EventQuoteReady },
        TaggedCase { "TavLongShortHistory", [](GameCenter& h, const std::string& t) { return h.RequestTavLongShortHistory("903", true, t); }, EventTavLongShortHistoryReady },
        TaggedCase { "TavLongShortList", [](GameCenter& h, const std::string& t) { return h.RequestTavLongShortList("903", true, t, 0); }, EventTavLongShortListReady },
        TaggedCase { "MoneyFlowRanking", [](GameCenter& h, const std::string& t) { return h.RequestMoneyFlowRanking("1", true, t, 0); }, EventMoneyFlowRankingReady },
        TaggedCase { "TurnoverRanking", [](GameCenter& h, const std::string& t) { return h.RequestTurnoverRanking(true, t); }, EventTurnoverRankingReady },
        TaggedCase { "TaiexLong", [](GameCenter& h, const std::string& t) { return h.RequestTaiexLong(t, true); }, EventTaiexLongReady },
        TaggedCase { "TaiexShort", [](GameCenter& h, const std::string& t) { return h.RequestTaiexShort(t, true); }, EventTaiexShortReady },
        TaggedCase { "TechLong", [](GameCenter& h, const std::string& t) { return h.RequestTechLong(t, true); }, EventTechLongReady },
        TaggedCase { "StrongStocks", [](GameCenter& h, const std::string& t) { return h.RequestStrongStocks(t, true); }, EventStrongStocksReady },
        TaggedCase { "WeakStocks", [](GameCenter& h, const std::string& t) { return h.RequestWeakStocks(t, true); }, EventWeakStocksReady },
        TaggedCase { "SectorMoneyFlowLong", [](GameCenter& h, const std::string& t) { return h.RequestSectorMoneyFlowLong(t, true); }, EventSectorMoneyFlowLongReady },
        TaggedCase { "SectorMoneyFlowShort", [](GameCenter& h, const std::string& t) { return h.RequestSectorMoneyFlowShort(t, true); }, EventSectorMoneyFlowShortReady },
        TaggedCase { "VolumeKeltnerLong", [](GameCenter& h, const std::string& t) { return h.RequestVolumeKeltnerLong(t, true); }, EventVolumeKeltnerLongReady },
        TaggedCase { "VolumeKeltnerShort", [](GameCenter& h, const std::string& t) { return h.RequestVolumeKeltnerShort(t, true); }, EventVolumeKeltnerShortReady },
        TaggedCase { "CowBearTypes206", [](GameCenter& h, const std::string& t) { return h.RequestCowBearTypes("206", t, true); }, EventCowBearTypeReady206 },
        TaggedCase { "CowBearTypes202", [](GameCenter& h, const std::string& t) { return h.RequestCowBearTypes("202", t, true); }, EventCowBearTypeReady202 },
        TaggedCase { "LumetraStocks", [](GameCenter& h, const std::string& t) { return h.RequestLumetraStocks("LM_O_01", t, true); }, EventLumetraStocksReady },
        TaggedCase { "OstrelStrategyHistory", [](GameCenter& h, const std::string& t) { return h.RequestOstrelStrategyHistory("C01", 1, true, t); }, EventOstrelStrategyHistoryReady },
        TaggedCase { "OstrelTodayStrategy", [](GameCenter& h, const std::string& t) { return h.RequestOstrelTodayStrategy("C01", true, t); }, EventOstrelStrategyHistoryReady },
        TaggedCase { "OstrelStrategy", [](GameCenter& h, const std::string& t) { return h.RequestOstrelStrategy("C01", true, t); }, EventOstrelStrategyReady },
        TaggedCase { "CbLogicStrategy", [](GameCenter& h, const std::string& t) { return h.RequestCbLogicStrategy("A101", t, true); }, EventCbStrategyReady },
        TaggedCase { "CbBrokerStrategy", [](GameCenter& h, const std::string& t) { return h.RequestCbBrokerStrategy("B01", t, true); }, EventCbStrategyReady }),
    [](const auto& info) { return std::string(info.param.name); });

// ----- the stocks a list reply carries -----

struct CarriedCase {
    const char* name;
    std::function<bool(GameCenter&, const std::string&)> ask;
    // Picks the case's own messages out of all that the probe hears in the frame.
    int event;
    // The service's reply listing the stocks.
    std::string (*reply)(const std::vector<std::string>& symbols);
};

void PrintTo(const CarriedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds an object with one array of one-member rows: "data", "symbol" and the symbols 2330 and
// 2317 give {"data":[{"symbol":"2330"},{"symbol":"2317"}]}, and no symbols give {"data":[]}.
// Nothing is escaped, so the texts must hold no quotes or backslashes.
std::string ObjectRows(const char* member, const char* key, const std::vector<std::string>& symbols)
{
    std::string rows;
    // The comma goes before each row but the first, told by whether anything has been written yet.
    for (const std::string& symbol : symbols)
        rows += (rows.empty() ? "" : ",") + std::string("{\"") + key + "\":\"" + symbol + "\"}";
    return std::string("{\"") + member + "\":[" + rows + "]}";
}

// The data-transfer frame of the Kestrin service: the payload as a JSON text in "response_data".
std::string KestrinRows(const std::vector<std::string>& symbols)
{
    // substr(1) cuts the opening brace of the rows object, so its member follows the result within
    // a single object: {"result":0,"stocks":[{"stockNo":"2303"}]}.
    std::string payload = "{\"result\":0," + ObjectRows("stocks", "stockNo", symbols).substr(1);
    std::string escaped;
    // The payload becomes a string value inside another JSON text, so its quotes need a backslash
    // or they would end that string early. Quotes are the only characters to escape as long as the
    // symbols are plain codes.
    for (const char ch : payload)
        escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    return "{\"response_data\":\"" + escaped + "\"}";
}

class ListReplyBodies : public ReplyProbeFixture, public ::testing::WithParamInterface<CarriedCase> {
};

// Two replies of the same kind, asked under two tags, are answered together and heard in one
// frame: each message carries the stocks of its own reply, whichever reply the hub kept last.
TEST_P(ListReplyBodies, TwoRepliesInOneFrameEachCarryTheirOwnStocks)
{
    const CarriedCase& c = GetParam();
    connection.sent.clear();
    ASSERT_TRUE(c.ask(hub(), "page-A"));
    ASSERT_TRUE(c.ask(hub(), "page-B"));
    // Two requests must really have gone out: were the second held back or merged with the first,
    // the indexes below would not match the tags.
    ASSERT_EQ(connection.sent.size(), 2u);
    // The sent list is in the order of asking, so this is page-A's request and the next one
    // page-B's.
    const RefPtr<HTTPRequest> first = connection.sent[0];
    const RefPtr<HTTPRequest> second = connection.sent[1];
    // Starts the record afresh just before the answers, so only what follows them is compared.
    probe->carried.clear();
    // The later request is answered first, and the lists differ in length and content, so a hub
    // that paired replies with tags by the order of asking, or gave both messages the same stocks,
    // would fail.
    connection.Answer(*second, c.reply({ "2330", "2317" }));
    connection.Answer(*first, c.reply({ "2303" }));
    // The only frame run, after both answers. A frame between them would let the first message be
    // heard before the second reply was in, and the test would no longer cover two replies waiting
    // together.
    Frames(1);
    std::vector<std::pair<std::string, std::string>> carried;
    for (const auto& [id, message] : probe->carried) {
        if (id == c.event)
            carried.push_back(message);
    }
    // In the order of the answers, not of the asking: page-B first. The body is the reply's
    // symbols joined by commas in their own order.
    const std::vector<std::pair<std::string, std::string>> expected = { { "page-B", "2330,2317" }, { "page-A", "2303" } };
    EXPECT_EQ(carried, expected);
}

// The cases cover three shapes of reply: a JSON text wrapped in a string, rows of objects under
// "data", and a bare array of symbols. The reply member is a plain function pointer, so the
// functions given here may be named ones or lambdas that capture nothing.
INSTANTIATE_TEST_SUITE_P(StockListReplies, ListReplyBodies,
    ::testing::Values(
        CarriedCase { "KestrinStocks", [](GameCenter& h, const std::string& t) { return h.RequestKestrinStocks("VX_O_64", true, t); },
            EventKestrinStocksReady, KestrinRows },
        CarriedCase { "TurnoverRanking", [](GameCenter& h, const std::string& t) { return h.RequestTurnoverRanking(true, t); },
            EventTurnoverRankingReady, [](const std::vector<std::string>& s) { return ObjectRows("data", "symbol", s); } },
        CarriedCase { "CbBrokerStrategy", [](GameCenter& h, const std::string& t) { return h.RequestCbBrokerStrategy("B01", t, true); },
            EventCbStrategyReady, [](const std::vector<std::string>& s) { return ObjectRows("data", "symbol", s); } },
        CarriedCase { "TaiexLong", [](GameCenter& h, const std::string& t) { return h.RequestTaiexLong(t, true); },
            EventTaiexLongReady,
            [](const std::vector<std::string>& s) {
                // Joins quoted symbols, with the comma placed before all but the first: 2330 and
                // 2317 give {"symbols":["2330","2317"]}.
                std::string list;
                for (const std::string& symbol : s)
                    list += (list.empty() ? "\"" : ",\"") + symbol + "\"";
                return "{\"symbols\":[" + list + "]}";
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
