// The sibling services with bearer tokens (Tav, Ostrel, convertible-bond logic, lecturer logic): the
// token requests, the requests the hub builds, and what their replies leave in the hub and announce.
#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "data/TokenRetry.h"
#include "Plinth/ui/UiMessage.h"
#include "shell/Settings.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/StrategyTestSupport.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/StringTableFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The window id that SetUp makes current. Expected events name it, so an announcement sent to any
// other window fails the comparison.
constexpr int kWindow = 3;

const char* const kBases[][2] = {
    { "service.tav.base", "https://tav.test/tavApi/" },
    { "service.ostrel.base", "https://ostrel.test/ostrelApi/" },
    { "service.cb.base", "https://cb.test/cbLogicApi/" },
    { "service.lecturer.base", "https://lecturer.test/lecturerLogicApi/" },
    { "service.tav.app_id", "W1234567890123" },
    { "service.tav.app_secret", "0123456789abcdef0123456789abcdef" },
};

// Gives each test a hub that sends through a recording connection, with a token held for each of
// the four services and the announced messages recorded. A test calls a hub method, answers the
// recorded request with a body and a status, then compares the hub's lists and the events. The
// settings, the current window and the clock outlive a test, so TearDown puts them back.
class BearerServices : public StringTableFixture {
protected:
    void SetUp() override
    {
        // Each row is an id and three tab-separated texts. The three are the same, so the results
        // do not depend on which column is read.
        LoadTexts("9\t%.2f\t%.2f\t%.2f\n16\t%d\t%d\t%d\n10001\tkey\tkey\tkey\n10002\tname\tname\tname\n"
                  "10012\tprice\tprice\tprice\n10058\tprice\tprice\tprice");
        // The old value has to be read before the new one is written. In the other order TearDown
        // would write the test value back as if it were the shipped one.
        for (const auto& [key, value] : kBases) {
            m_saved.emplace_back(key, Settings::Instance().Get(key));
            Settings::Instance().Set(key, value);
        }
        SetCurrentUiWindowId(kWindow);
        // Four different texts, so that the Authorization header of a request shows whose token
        // was taken. EveryRequest spells out the same values.
        m_hub.tavToken.Set("tav-1");
        m_hub.ostrelToken.Set("ostrel-1");
        m_hub.cbLogicToken.Set("cb-1");
        m_hub.lecturerLogicToken.Set("lecturer-1");
    }
    void TearDown() override
    {
        // Undoes the window set by SetUp or by a test, such as the kWindow + 4 of the retry test.
        SetCurrentUiWindowId(-1);
        // The shipped values return: later tests of this process sign in with them.
        for (const auto& [key, value] : m_saved)
            Settings::Instance().Set(key, value);
        // Some tests freeze the clock. Without this, tests that run later in the process would
        // stay at that fixed moment.
        TaiwanClock::UseSystemClock();
        StringTableFixture::TearDown();
    }

    // Sends, answers with the body and returns the messages other than busy notices.
    std::vector<RecordedUiMessage> Exchange(const std::function<bool()>& send, const std::string& body,
        int httpStatus = 200)
    {
        // These are EXPECT checks because the ASSERT macros of GoogleTest return without a value
        // and cannot stand in a function that returns one. A failed send is therefore reported,
        // and the exchange carries on.
        EXPECT_TRUE(send());
        EXPECT_TRUE(m_connection.AnswerNext(body, httpStatus));
        return Events();
    }

    // Taking the messages also empties the recorder. A test can therefore call this to drop what
    // earlier steps announced, and events left unread would turn up in the result of the next
    // Exchange.
    std::vector<RecordedUiMessage> Events() { return DataEvents(m_messages.Take()); }

    // Builds the expected list for exactly one event, in window kWindow and with an empty text.
    // Event(EventTavTokenReady, 401) stands for { EventTavTokenReady, 401, 0, 3, "" }.
    static std::vector<RecordedUiMessage> Event(int id, int error = 0, intptr_t sub = 0)
    {
        return { { id, error, sub, kWindow, "" } };
    }

    // The settings as they were before SetUp, as key and value. GoogleTest makes a new fixture
    // object for each test, so this starts empty each time.
    std::vector<std::pair<std::string, std::string>> m_saved;
    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    // Declared after the connection it points to. Members are destroyed in reverse order, so the
    // hub goes first and its pointer stays valid for its whole life.
    GameCenter m_hub { nullptr, &m_connection };
};

// A 401: the first refused ask gets a new token of its service (the refused one held till it comes),
// the asks refused meanwhile wait with it without asking again, and the token's event hands every one
// back once; a failed token keeps them waiting.
TEST_F(BearerServices, ARefusedAskWaitsForOneNewTokenOfItsService)
{
    using Token = TokenRetry::Token;
    // One round of the test: the kind of token that was refused, the event that brings a new one,
    // and the URL the retry must ask.
    struct Case {
        Token token;
        int event;
        const char* asked; // the token request sent
    };
    const Case cases[] = {
        { Token::MarketData, EventAuthTokenReady, "https://tuk.test/tuk2-api/auth" },
        { Token::Tav, EventTavTokenReady, "https://tav.test/tavApi/auth" },
        { Token::Ostrel, EventOstrelTokenReady, "https://ostrel.test/ostrelApi/auth" },
        { Token::CbLogic, EventCbLogicTokenReady, "https://cb.test/cbLogicApi/auth" },
        { Token::Lecturer, EventLecturerTokenReady, "https://lecturer.test/lecturerLogicApi/auth" },
    };
    // The market-data base is not in kBases, so SetUp and TearDown do not cover it and the test
    // saves and restores it by hand. The checks up to the restore are EXPECT ones: a failing
    // ASSERT would leave the function early and keep the test host in the settings.
    const std::string tukBase = Settings::Instance().Get("service.tuk.base");
    Settings::Instance().Set("service.tuk.base", "https://tuk.test/tuk2-api/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        m_hub.marketDataToken.Set("market-1");
        TokenRetry retry(c.token, "Page");
        // Three refusals with a duplicate: 7, 3 and 7 again. The first one sends the token
        // request, the other two only join the wait, and the second 7 must not add a second entry.
        retry.Refused(&m_hub, 7);
        retry.Refused(&m_hub, 3);
        retry.Refused(&m_hub, 7);
        std::vector<std::string> sent;
        // Next gives a null pointer once nothing is left, which ends the loop. The loop collects
        // whatever was sent, so a second token request would show up as a second URL.
        while (RefPtr<HTTPRequest> request = m_connection.Next())
            sent.push_back(request->url);
        EXPECT_EQ(sent, std::vector<std::string> { c.asked }) << "one token for every ask refused";
        // Refusals do not clear the held token. This matters most in the MarketData round, where
        // this is the very token that was refused.
        EXPECT_EQ(m_hub.marketDataToken.Get(), "market-1");
        // The token requests were taken from the connection but are not answered in this test, so
        // the flag is cleared by hand.
        m_hub.authInFlight.Set(false);
        EXPECT_TRUE(retry.Waits(7) && retry.Waits(3));
        // Picks a token event that is not the one of this round: the Tav event for the market-data
        // case, the market-data event for the others.
        const int other = c.event == EventAuthTokenReady ? EventTavTokenReady : EventAuthTokenReady;
        EXPECT_TRUE(retry.TokenCame(UiMessage { other, 0 }).empty()) << "another service's token";
        // The right event with an error code hands nothing back. Asks 7 and 3 go on waiting, which
        // the next check proves by receiving them.
        EXPECT_TRUE(retry.TokenCame(UiMessage { c.event, 9050 }).empty()) << "a failed token";
        // The asks come back in the order of their first refusal, so 7, 3, 7 becomes 7, 3.
        EXPECT_EQ(retry.TokenCame(UiMessage { c.event, 0 }), (std::vector<int> { 7, 3 }));
        EXPECT_FALSE(retry.Waiting());
        EXPECT_TRUE(retry.TokenCame(UiMessage { c.event, 0 }).empty()) << "handed back once";
        // Empties the recorder so that the messages of this service do not reach the next round.
        Events();
    }
    Settings::Instance().Set("service.tuk.base", tukBase);
}

// Follows a token request from its form to its reply, then sends two replies that bring no token
// to show that the stored one is replaced only by a new one.
TEST_F(BearerServices, TokenRequestsSendTheApplicationAndKeepTheAnsweredToken)
{
    // Starts without a token, since this request has to work when there is nothing yet to
    // authorize with.
    m_hub.tavToken.Set({});
    ASSERT_TRUE(m_hub.RequestTavAuth("TavPageUI"));
    RefPtr<HTTPRequest> request = m_connection.Next();
    EXPECT_EQ(request->url, "https://tav.test/tavApi/auth");
    EXPECT_EQ(request->isGet, 0);
    // A token request has no Authorization header. The application id and secret in the parameters
    // identify the caller instead.
    EXPECT_TRUE(request->headers.empty());
    EXPECT_EQ(request->tag, "TavPageUI");
    // Parameters are a flat list in which names and values alternate.
    EXPECT_EQ(request->params,
        (std::vector<std::string> { "appId", "W1234567890123", "appSecret", "0123456789abcdef0123456789abcdef" }));
    // The trade-state token is another service's: its ask goes meanwhile.
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
    // The busy notice always, whatever the caller's screen.
    EXPECT_EQ(m_messages.Take().size(), 1u);
    // The notice of the send was already taken above, so the Events call below sees just what the
    // answer caused.
    m_connection.Answer(*request, R"({"token":"tav-2"})");
    EXPECT_EQ(m_hub.tavToken.Get(), "tav-2");
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
    EXPECT_EQ(Events(), Event(EventTavTokenReady));

    // A reply without a token keeps the old one and still succeeds; a failed one keeps it too.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavAuth("T"); }, R"({"expiresIn":86400})"),
        Event(EventTavTokenReady));
    // The HTTP status becomes the error of the event: 401 here, where the tokenless 200 reply
    // before it gave 0.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavAuth("T"); }, "denied", 401), Event(EventTavTokenReady, 401));
    // Still the token of the first answer, after one success without a token and one failure.
    EXPECT_EQ(m_hub.tavToken.Get(), "tav-2");
}

// A strategy service's token ask, answered or not, never holds up the trade-state token's, nor
// does the trade-state token's reply end a strategy service's ask.
TEST_F(BearerServices, EachServicesTokenAskIsItsOwn)
{
    // Two token requests are left open on purpose, so that the trade-state request below goes out
    // while others are unanswered.
    ASSERT_TRUE(m_hub.RequestOstrelAuth("A"));
    ASSERT_TRUE(m_hub.RequestLecturerLogicAuth("B"));
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
    // With the old token gone, the "state-2" checked at the end can only come from the reply.
    m_hub.tradeStateToken.Set({});
    // Another base outside kBases, saved and restored by hand. The checks in between are EXPECT
    // ones, so the restore is reached even when one fails.
    const std::string base = Settings::Instance().Get("service.trade.base");
    Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
    EXPECT_TRUE(m_hub.RequestTradeStateToken(false, "reading1/1")) << "the trade-state token is asked at once";
    EXPECT_TRUE(m_hub.tradeStateTokenPending.Get());
    // Answers go out in the order of sending: Ostrel, lecturer, trade state. Each body brings a
    // different token, so a reply stored under the wrong service would be noticed below.
    m_connection.AnswerNext(R"({"token":"ostrel-2"})");
    EXPECT_TRUE(m_hub.tradeStateTokenPending.Get()) << "until its own answer";
    m_connection.AnswerNext(R"({"token":"lecturer-2"})");
    m_connection.AnswerNext(R"({"token":"state-2"})");
    Settings::Instance().Set("service.trade.base", base);
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
    EXPECT_EQ(m_hub.tradeStateToken.Get(), "state-2");
    EXPECT_EQ(m_hub.ostrelToken.Get(), "ostrel-2");
    EXPECT_EQ(m_hub.lecturerLogicToken.Get(), "lecturer-2");
    // One event for each answer, in the order of the answers. The trade-state token is announced
    // with an event of its own.
    EXPECT_EQ(Events(),
        (std::vector<RecordedUiMessage> { { EventOstrelTokenReady, 0, 0, kWindow, "" },
            { EventLecturerTokenReady, 0, 0, kWindow, "" }, { EventTradeStateTokenReady, 0, 0, kWindow, "" } }));
    // A token request the connection refuses leaves no flag behind.
    m_connection.accept = false;
    // When the connection does not take the request, the method passes the failure on as false.
    EXPECT_FALSE(m_hub.RequestCbLogicAuth("C"));
    EXPECT_FALSE(m_hub.tradeStateTokenPending.Get());
}

// The token asks of the four services, with what each keeps and announces.
struct TokenAsk {
    const char* url;
    // Takes the hub as a parameter, so the table can be built without a fixture and used with the
    // hub of any test.
    std::function<bool(GameCenter&, const std::string&)> ask;
    // A pointer to the hub member that holds the token. The tests clear and read it as hub.*token,
    // which lets one loop serve four services.
    HubValue<std::string> GameCenter::*token;
    int event;
};

// The four bearer services share the same retry rules, so the retry tests walk this table. A
// service added here is covered by both of them.
std::vector<TokenAsk> EveryTokenAsk()
{
    return {
        { "https://tav.test/tavApi/auth", [](GameCenter& hub, const std::string& tag) { return hub.RequestTavAuth(tag); },
            &GameCenter::tavToken, EventTavTokenReady },
        { "https://ostrel.test/ostrelApi/auth",
            [](GameCenter& hub, const std::string& tag) { return hub.RequestOstrelAuth(tag); }, &GameCenter::ostrelToken,
            EventOstrelTokenReady },
        { "https://cb.test/cbLogicApi/auth",
            [](GameCenter& hub, const std::string& tag) { return hub.RequestCbLogicAuth(tag); },
            &GameCenter::cbLogicToken, EventCbLogicTokenReady },
        { "https://lecturer.test/lecturerLogicApi/auth",
            [](GameCenter& hub, const std::string& tag) { return hub.RequestLecturerLogicAuth(tag); },
            &GameCenter::lecturerLogicToken, EventLecturerTokenReady },
    };
}

// The requests sent to the four services, taken from the connection; the market-data token the tick
// asks for on its own is left out.
std::vector<RefPtr<HTTPRequest>> ServiceRequests(RecordingConnection& connection)
{
    // The loop drains the connection completely, including the requests it leaves out. A later
    // Next therefore starts with what is sent after this call.
    std::vector<RefPtr<HTTPRequest>> requests;
    while (RefPtr<HTTPRequest> request = connection.Next()) {
        // The service bases in kBases contain ".test/". The market-data base is not changed in the
        // tests that call this, so requests to it do not match.
        if (request->url.find(".test/") != std::string::npos)
            requests.push_back(request);
    }
    return requests;
}

// Walks each service through two failed asks and a good one. The pause is 10 seconds after the
// first failure and 20 after the second, and a received token ends the repeats.
TEST_F(BearerServices, ATokenAskThatBringsNoTokenIsAskedAgainForItsWindowAfterGrowingPauses)
{
    // Asks are repeated only while somebody is logged in; the logout test below covers state 0.
    m_hub.loginState.Set(2);
    for (const TokenAsk& service : EveryTokenAsk()) {
        SCOPED_TRACE(service.url);
        (m_hub.*service.token).Set({});
        // Set again in each round, because the round before left kWindow + 4 as the current
        // window.
        SetCurrentUiWindowId(kWindow);
        ASSERT_TRUE(service.ask(m_hub, "PageUI"));
        m_connection.AnswerNext("busy", 500);
        EXPECT_EQ(Events(), Event(service.event, 500));
        // Another window draws meanwhile; the answer still goes to the screen that waits for it.
        SetCurrentUiWindowId(kWindow + 4);
        // Ticks add up. After 9.9 seconds the 10-second pause is still running; the 0.2 below
        // brings it to 10.1 and the request goes out.
        m_hub.Tick(9.9f);
        EXPECT_TRUE(ServiceRequests(m_connection).empty());
        m_hub.Tick(0.2f);
        std::vector<RefPtr<HTTPRequest>> sent = ServiceRequests(m_connection);
        // This must be an ASSERT, because front() of an empty vector is undefined.
        ASSERT_EQ(sent.size(), 1u);
        RefPtr<HTTPRequest> again = sent.front();
        EXPECT_EQ(again->url, service.url);
        EXPECT_EQ(again->tag, "PageUI");
        // The repeat keeps the window and the tag of the first ask, although window 7 is current
        // when the tick sends it.
        EXPECT_EQ(again->windowId, kWindow);
        // An answer without a token is no token either: the pause has doubled.
        m_connection.Answer(*again, R"({"expiresIn":86400})");
        // A 200 reply without a token is announced as a success, with error 0, and still leads to
        // another ask.
        EXPECT_EQ(Events(), Event(service.event));
        // The second pause is 20 seconds: nothing is sent at 19.9, and the request goes out at
        // 20.1.
        m_hub.Tick(19.9f);
        EXPECT_TRUE(ServiceRequests(m_connection).empty());
        m_hub.Tick(0.2f);
        sent = ServiceRequests(m_connection);
        ASSERT_EQ(sent.size(), 1u);
        m_connection.Answer(*sent.front(), R"({"token":"fresh"})");
        // Event expects window 3 while 7 is current, so the announcement too goes to the window of
        // the first ask.
        EXPECT_EQ(Events(), Event(service.event));
        EXPECT_EQ((m_hub.*service.token).Get(), "fresh");
        // 600 seconds is far beyond both pauses, so a repeat that was still planned would be sent
        // here.
        m_hub.Tick(600);
        EXPECT_TRUE(ServiceRequests(m_connection).empty());
    }
}

// Checks two ways in which a planned repeat must vanish: a logout after the failure, and a failure
// that arrives when nobody is logged in.
TEST_F(BearerServices, NoTokenIsAskedAgainAfterALogout)
{
    m_hub.loginState.Set(2);
    for (const TokenAsk& service : EveryTokenAsk()) {
        (m_hub.*service.token).Set({});
        ASSERT_TRUE(service.ask(m_hub, "PageUI"));
        // Each service now has a repeat planned, so the logout has four of them to drop.
        m_connection.AnswerNext("busy", 500);
    }
    m_hub.Logout();
    // Logged in again before the tick. Otherwise the silence could come from the logged-out state
    // and would not prove that Logout dropped the repeats.
    m_hub.loginState.Set(2);
    m_hub.Tick(600);
    EXPECT_TRUE(ServiceRequests(m_connection).empty());
    // An ask that fails once nobody is logged in leaves nothing to ask again.
    m_hub.loginState.Set(0);
    ASSERT_TRUE(m_hub.RequestTavAuth("PageUI"));
    m_connection.AnswerNext("busy", 500);
    // The state was 0 when the failure arrived and is 2 when the tick runs. The failure itself
    // must have planned nothing, since a plan made then would be carried out now.
    m_hub.loginState.Set(2);
    m_hub.Tick(600);
    EXPECT_TRUE(ServiceRequests(m_connection).empty());
}

// Every data request of the four services, as a screen calls it.
struct Sent {
    // Names the failing row in the test output, through SCOPED_TRACE.
    const char* name;
    std::function<bool(GameCenter&)> send;
    const char* url;
    // The whole header text, not just the token.
    const char* token;
    // Empty for a request without a body; the check of the content type is then skipped.
    const char* body;
    // The context strings the request carries beside its URL. They need not equal the path: the
    // variant "A104_2" is asked as A104 but kept here in full.
    std::vector<std::string> args;
};

// One row for each request and for some special arguments.
// EveryRequestCarriesItsTokenPathAndContext compares the rows field by field, and
// NothingIsSentWithoutTheServicesToken sends the same rows to show that each is refused. A new
// request of these services gets both checks by adding a row.
std::vector<Sent> EveryRequest()
{
    // These match the tokens given in SetUp, and both places must change together.
    const char* tav = "Authorization:Bearer tav-1";
    const char* ostrel = "Authorization:Bearer ostrel-1";
    const char* cb = "Authorization:Bearer cb-1";
    const char* lecturer = "Authorization:Bearer lecturer-1";
    using S = std::vector<std::string>;
    // Some rows rest on state. The 0.10 thresholds and the 7 at the end of the long/short paths
    // are what an untouched hub sends, and "typeAllDayAndHistory" needs the 13:00 clock. The match
    // requests differ in their input: the 0905, joker and long/short ones wrap a text of quoted
    // symbols in {"symbols":[...]}, while the cowbear one sends the caller's JSON as it is. An
    // empty stock in the joker history leaves an empty path segment, hence "//907".
    return {
        { "ema 23", [](GameCenter& h) { return h.RequestTavEma23("2330", true, "T"); },
            "https://tav.test/tavApi/api/ema/23/2330", tav, "", S { "2330" } },
        { "ema 5", [](GameCenter& h) { return h.RequestTavEma5mk("2330", true, "T"); },
            "https://tav.test/tavApi/api/ema/5mk/2330", tav, "", S { "2330" } },
        { "ema 30", [](GameCenter& h) { return h.RequestTavEma30mk("2330", true, "T"); },
            "https://tav.test/tavApi/api/ema/30mk/2330", tav, "", S { "2330" } },
        { "history today", [](GameCenter& h) { return h.RequestTavStrategyHistoryToday("901", true, "T", 5); },
            "https://tav.test/tavApi/api/strategy/historyToday/901", tav, "", S {} },
        { "history", [](GameCenter& h) { return h.RequestTavStrategyHistory("2330", "901", true, "T"); },
            "https://tav.test/tavApi/api/strategy/history/2330/901", tav, "", S { "901", "2330", "0", "0" } },
        { "0905 match", [](GameCenter& h) { return h.RequestTavStrategy0905Match(R"("2330","2317")", true, "T"); },
            "https://tav.test/tavApi/api/strategy/strategy0905Match", tav, R"({"symbols":["2330","2317"]})",
            S { R"("2330","2317")" } },
        { "cowbear match",
            [](GameCenter& h) { return h.RequestTavCowbearMatch(R"({"symbols":["2330"]})", true, true, "T"); },
            "https://tav.test/tavApi/api/cowbear/match", tav, R"({"symbols":["2330"]})", S { "1" } },
        { "cowbear kline", [](GameCenter& h) { return h.RequestTavCowbearKline("2330", true, "T"); },
            "https://tav.test/tavApi/api/cowbear/kline/2330", tav, "", S { "2330" } },
        { "cowbear history", [](GameCenter& h) { return h.RequestTavCowbearHistory("2330", false, true, "T"); },
            "https://tav.test/tavApi/api/cowbear/history/2330?down_m=0.10&today=N&up_m=0.10", tav, "", S { "2330" } },
        { "cowbear history by type",
            [](GameCenter& h) { return h.RequestTavCowbearHistoryByType("206", true, true, "T"); },
            "https://tav.test/tavApi/api/cowbear/history/type/206?down_m=0.10&up_m=0.10", tav, "", S {} },
        { "type and history",
            [](GameCenter& h) { return h.RequestTavCowbearTypeAndHistory("206", false, true, "T", 2); },
            "https://tav.test/tavApi/api/cowbear/typeAllDayAndHistory/206?down_m=0.10&up_m=0.10", tav, "",
            S { "206" } },
        { "joker match", [](GameCenter& h) { return h.RequestTavJokerMatch(R"("2330")", true, "T"); },
            "https://tav.test/tavApi/api/strategy/joker/match", tav, R"({"symbols":["2330"]})", S {} },
        { "joker history", [](GameCenter& h) { return h.RequestTavJokerHistory("907", true, "T"); },
            "https://tav.test/tavApi/api/strategy/joker/history/907", tav, "", S { "907" } },
        { "joker history of a stock, even none",
            [](GameCenter& h) { return h.RequestTavJokerHistoryOf("", "907", true, "T"); },
            "https://tav.test/tavApi/api/strategy/joker/history//907", tav, "", S { "907", "" } },
        { "joker list", [](GameCenter& h) { return h.RequestTavJokerList("907", true, "T"); },
            "https://tav.test/tavApi/api/strategy/joker/list/907", tav, "", S { "907" } },
        { "joker today", [](GameCenter& h) { return h.RequestTavJokerHistoryToday("907", true, "T"); },
            "https://tav.test/tavApi/api/strategy/joker/historyToday/907", tav, "", S { "907" } },
        { "long/short", [](GameCenter& h) { return h.RequestTavLongShort("2330", true, "T"); },
            "https://tav.test/tavApi/api/strategy/strategyLongShort/2330/7", tav, "", S { "2330" } },
        { "long/short history of a stock",
            [](GameCenter& h) { return h.RequestTavLongShortHistoryBySymbol("2330", true, "T"); },
            "https://tav.test/tavApi/api/strategy/strategyLongShort/history/symbol/2330", tav, "", S { "2330" } },
        { "long/short history", [](GameCenter& h) { return h.RequestTavLongShortHistory("903", true, "T"); },
            "https://tav.test/tavApi/api/strategy/strategyLongShort/history/903", tav, "", S { "903" } },
        { "long/short list", [](GameCenter& h) { return h.RequestTavLongShortList("903", true, "T", 4); },
            "https://tav.test/tavApi/api/strategy/strategyLongShortList/903/7", tav, "", S { "903" } },
        { "long/short match", [](GameCenter& h) { return h.RequestTavLongShortSymbolMatch(R"("2330")", true, "T"); },
            "https://tav.test/tavApi/api/strategy/strategyLongShortSymbolMatch/7", tav, R"({"symbols":["2330"]})",
            S { R"("2330")" } },
        { "ostrel strategy", [](GameCenter& h) { return h.RequestOstrelStrategy("L01", true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/strategy/L01", ostrel, "", S { "L01" } },
        { "ostrel history", [](GameCenter& h) { return h.RequestOstrelHistory("2330", true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/history/2330", ostrel, "", S { "2330" } },
        { "ostrel strategy history", [](GameCenter& h) { return h.RequestOstrelStrategyHistory("L01", 5, true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/history/strategy/L01?days=5", ostrel, "", S { "L01" } },
        { "ostrel strategy history, no days",
            [](GameCenter& h) { return h.RequestOstrelStrategyHistory("L01", 0, true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/history/strategy/L01", ostrel, "", S { "L01" } },
        { "ostrel today", [](GameCenter& h) { return h.RequestOstrelTodayStrategy("L01", true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/today/strategy/L01", ostrel, "", S { "L01" } },
        { "ostrel high/low", [](GameCenter& h) { return h.RequestOstrelHighLow("2330", true, "T"); },
            "https://ostrel.test/ostrelApi/api/logic/highLow/2330", ostrel, "", S { "2330" } },
        { "ostrel high/low match",
            [](GameCenter& h) {
                // This match takes a list and quotes the symbols itself. They keep the order of
                // the caller, so 2382 stays ahead of 2303.
                return h.RequestOstrelHighLowMatch({ "2382", "2303" }, true, "T");
            },
            "https://ostrel.test/ostrelApi/api/logic/highLow/match", ostrel, R"({"symbols":["2382","2303"]})", S {} },
        { "cb strategy of a variant", [](GameCenter& h) { return h.RequestCbLogicStrategy("A104_2", "T", true); },
            "https://cb.test/cbLogicApi/api/logic/strategy/A104", cb, "", S { "A104_2" } },
        { "cb strategy", [](GameCenter& h) { return h.RequestCbLogicStrategy("A101", "T", true); },
            "https://cb.test/cbLogicApi/api/logic/strategy/A101", cb, "", S { "A101" } },
        { "cb logic of a path", [](GameCenter& h) { return h.RequestCbLogic("bond/65331", "T", true); },
            "https://cb.test/cbLogicApi/api/logic/bond/65331", cb, "", S { "bond/65331" } },
        { "cb broker strategy", [](GameCenter& h) { return h.RequestCbBrokerStrategy("B07", "T", true); },
            "https://cb.test/cbLogicApi/api/logic/broker/strategy/B07", cb, "", S {} },
        { "cb D101", [](GameCenter& h) { return h.RequestCbBrokerStrategyD101("T", true); },
            "https://cb.test/cbLogicApi/api/logic/broker/strategy/D101", cb, "", S {} },
        { "cb D102", [](GameCenter& h) { return h.RequestCbBrokerStrategyD102("T", true); },
            "https://cb.test/cbLogicApi/api/logic/broker/strategy/D102", cb, "", S {} },
        { "lecturer overall", [](GameCenter& h) { return h.RequestLecturerOverall("T", true); },
            "https://lecturer.test/lecturerLogicApi/api/logic/overall", lecturer, "", S {} },
        { "lecturer today", [](GameCenter& h) { return h.RequestLecturerToday("", "T", true); },
            "https://lecturer.test/lecturerLogicApi/api/logic/today/", lecturer, "", S {} },
    };
}

// Sends each row of the table and compares the URL, header, tag, context and body of the recorded
// request.
TEST_F(BearerServices, EveryRequestCarriesItsTokenPathAndContext)
{
    // After the session's first hour, whenever the test runs: some paths follow the time of day.
    TaiwanClock::Freeze(TaiwanMoment(13, 0));
    for (const Sent& c : EveryRequest()) {
        SCOPED_TRACE(c.name);
        // ASSERT, because the checks below need a request to read.
        ASSERT_TRUE(c.send(m_hub));
        RefPtr<HTTPRequest> request = m_connection.Next();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url, c.url);
        EXPECT_EQ(request->isGet, 0);
        EXPECT_EQ(request->headers, c.token);
        EXPECT_EQ(request->tag, "T");
        EXPECT_EQ(request->args, c.args);
        const std::vector<uint8_t>& body = request->GetBody();
        // The body is held as bytes, so it is turned into a string before it is compared with the
        // table.
        EXPECT_EQ(std::string(body.begin(), body.end()), c.body);
        if (*c.body) {
            // rfind with position 0 tests only the start of the text, so a charset after
            // "application/json" is accepted.
            EXPECT_EQ(request->GetContentType().rfind("application/json", 0), 0u) << request->GetContentType();
        }
        // The rows ask for the busy notice, and sending gives exactly that one message. Taking it
        // also clears the recorder for the next row.
        EXPECT_EQ(m_messages.Take().size(), 1u);
    }
}

TEST_F(BearerServices, NothingIsSentWithoutTheServicesToken)
{
    // Logging out clears the tokens of the four services, which makes every row of the table
    // refuse.
    m_hub.Logout();
    for (const Sent& c : EveryRequest()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.send(m_hub));
    }
    EXPECT_TRUE(m_connection.sent.empty());
    // The refusal comes before the busy notice. A notice without a request would have no answer to
    // end it.
    EXPECT_TRUE(m_messages.Take().empty());
    // The token requests are still sent.
    EXPECT_TRUE(m_hub.RequestTavAuth("T"));
    // The connection had recorded nothing until now, so the token request is the only entry.
    EXPECT_EQ(m_connection.sent.size(), 1u);
}

// An empty stock, code or list is refused although the token is there. This is not a general rule:
// the table above sends a joker history with an empty stock and a lecturer request with an empty
// code.
TEST_F(BearerServices, EmptyArgumentsAreRefusedWhereTheServiceNeedsThem)
{
    EXPECT_FALSE(m_hub.RequestTavEma23("", true, "T"));
    EXPECT_FALSE(m_hub.RequestTavStrategyHistory("", "901", true, "T"));
    EXPECT_FALSE(m_hub.RequestTavStrategy0905Match("", true, "T"));
    // This argument is the complete JSON body. Only an empty text is refused; MatchRepliesAndMarks
    // sends "{}" and gets an answer.
    EXPECT_FALSE(m_hub.RequestTavCowbearMatch("", true, true, "T"));
    EXPECT_FALSE(m_hub.RequestTavCowbearHistory("", true, true, "T"));
    EXPECT_FALSE(m_hub.RequestTavJokerMatch("", true, "T"));
    EXPECT_FALSE(m_hub.RequestTavLongShort("", true, "T"));
    EXPECT_FALSE(m_hub.RequestTavLongShortSymbolMatch("", true, "T"));
    EXPECT_FALSE(m_hub.RequestOstrelStrategy("", true, "T"));
    EXPECT_FALSE(m_hub.RequestOstrelStrategyHistory("", 3, true, "T"));
    EXPECT_FALSE(m_hub.RequestOstrelHighLow("", true, "T"));
    EXPECT_FALSE(m_hub.RequestOstrelHighLowMatch({}, true, "T"));
    // The refusals leave no request and, as checked next, no busy notice.
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_TRUE(m_messages.Take().empty());
}

// Arguments are percent-encoded before they enter a path, so a character with a meaning in URLs
// cannot change which address is asked.
TEST_F(BearerServices, PathArgumentsStayInTheirSegment)
{
    ASSERT_TRUE(m_hub.RequestTavEma23("../auth?x=1", false, "T"));
    // The slash, question mark and equals sign become %2F, %3F and %3D. The two dots may stay,
    // since with the rest of the text they are no longer a segment of their own.
    EXPECT_EQ(m_connection.Next()->url, "https://tav.test/tavApi/api/ema/23/..%2Fauth%3Fx%3D1");
    ASSERT_TRUE(m_hub.RequestOstrelHighLow("..", false, "T"));
    // Here the dots are the whole segment, which would mean one level up, so they are encoded as
    // well.
    EXPECT_EQ(m_connection.Next()->url, "https://ostrel.test/ostrelApi/api/logic/highLow/%2E%2E");
    ASSERT_TRUE(m_hub.RequestCbLogic("bond/6533 1#x", "T", false));
    // This argument is a path, so its slash stays a separator. The blank becomes %20, and the #
    // becomes %23 so that it does not begin a fragment.
    EXPECT_EQ(m_connection.Next()->url, "https://cb.test/cbLogicApi/api/logic/bond/6533%201%23x");
    // Symbols inside a watch-list body stay strings.
    ASSERT_TRUE(m_hub.RequestOstrelHighLowMatch({ "23\"30" }, false, "T"));
    RefPtr<HTTPRequest> request = m_connection.Next();
    const std::vector<uint8_t>& body = request->GetBody();
    // The quote inside the symbol is escaped with a backslash, so it does not end the JSON string.
    EXPECT_EQ(std::string(body.begin(), body.end()), R"({"symbols":["23\"30"]})");
}

TEST_F(BearerServices, ThresholdsAndPeriodShapeTheQueries)
{
    // Values that differ from the untouched ones and from each other, so that swapped or ignored
    // thresholds show in the URL.
    m_hub.signalUpThreshold = 2;
    m_hub.signalDownThreshold = 1.5f;
    m_hub.longShortCount = 10;
    ASSERT_TRUE(m_hub.RequestTavCowbearHistory("2330", true, false, "T"));
    // Thresholds are written with two decimals: 1.5 becomes 1.50 and 2 becomes 2.00. The second
    // argument turns into today=Y or today=N.
    EXPECT_EQ(m_connection.Next()->url,
        "https://tav.test/tavApi/api/cowbear/history/2330?down_m=1.50&today=Y&up_m=2.00");
    // With false as second argument the hub's thresholds are ignored and 0.10 is sent for both.
    // The same call with true, below, sends 1.50 and 2.00.
    ASSERT_TRUE(m_hub.RequestTavCowbearHistoryByType("206", false, false, "T"));
    EXPECT_EQ(m_connection.Next()->url, "https://tav.test/tavApi/api/cowbear/history/type/206?down_m=0.10&up_m=0.10");
    ASSERT_TRUE(m_hub.RequestTavCowbearHistoryByType("206", true, false, "T"));
    EXPECT_EQ(m_connection.Next()->url, "https://tav.test/tavApi/api/cowbear/history/type/206?down_m=1.50&up_m=2.00");
    ASSERT_TRUE(m_hub.RequestTavLongShort("2330", false, "T"));
    // The count of the hub is the last path segment, 10 here where an untouched hub sends 7.
    EXPECT_EQ(m_connection.Next()->url, "https://tav.test/tavApi/api/strategy/strategyLongShort/2330/10");
}

TEST_F(BearerServices, TypeAndHistoryAsksForThePreOpeningOnlyBeforeTheSession)
{
    struct Case {
        int hour, minute, second;
        bool tradingDay;
        const char* folder;
    };
    // The times lie on both sides of each limit. "typeAndHistory" is used from 08:25:00, included,
    // to 09:30:00, excluded, on a trading day. At 09:00 on another day the all-day path is used.
    const Case cases[] = {
        { 8, 24, 59, true, "typeAllDayAndHistory" },
        { 8, 25, 0, true, "typeAndHistory" },
        { 9, 29, 59, true, "typeAndHistory" },
        { 9, 30, 0, true, "typeAllDayAndHistory" },
        { 9, 0, 0, false, "typeAllDayAndHistory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute, c.second));
        // The trading day is a flag of the hub and not worked out from the frozen date, so each
        // case sets both.
        m_hub.isTradingDay.Set(c.tradingDay);
        ASSERT_TRUE(m_hub.RequestTavCowbearTypeAndHistory("206", false, false, "T", 0));
        EXPECT_EQ(m_connection.Next()->url,
            std::string("https://tav.test/tavApi/api/cowbear/") + c.folder + "/206?down_m=0.10&up_m=0.10");
    }
}

TEST_F(BearerServices, ARefusedTokenIsKeptUntilANewOneArrives)
{
    // The 401 is reported in the event of the request itself, and nothing asks for a new token
    // here. Asking again is the work of TokenRetry, tested above.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavEma23("2330", false, "T"); }, "{}", 401),
        Event(EventTavEma23Ready, 401));
    EXPECT_EQ(m_hub.tavToken.Get(), "tav-1");
    ASSERT_TRUE(m_hub.RequestTavEma23("2330", false, "T"));
    // The next request still carries the refused token, because the hub does not clear it.
    EXPECT_EQ(m_connection.Next()->headers, "Authorization:Bearer tav-1");
}

// A reply for one stock may fill a list only while the key of that list names the stock. Here the
// key changes between the request and the reply.
TEST_F(BearerServices, PerSymbolRepliesForAnotherStockAreDropped)
{
    m_hub.symbolSignalHistoryList.key = "2330";
    ASSERT_TRUE(m_hub.RequestTavStrategyHistory("2330", "901", false, "T"));
    ASSERT_TRUE(m_hub.RequestTavCowbearHistory("2330", false, false, "T"));
    ASSERT_TRUE(m_hub.RequestTavJokerHistoryOf("2330", "907", false, "T"));
    ASSERT_TRUE(m_hub.RequestTavLongShortHistoryBySymbol("2330", false, "T"));
    // The high/low marks have a list and a key of their own, apart from the signal history.
    m_hub.ostrelHighLowList.key = "2330";
    ASSERT_TRUE(m_hub.RequestOstrelHighLow("2330", false, "T"));
    // The screen moves on to another stock before the replies come.
    m_hub.symbolSignalHistoryList.key = "2317";
    m_hub.ostrelHighLowList.key = "2317";
    // One body that suits both kinds of reply: "data" holds a signal row, "datas" the high/low
    // marks. The first two entries of "datas" are not read as marks, so the mark stands third.
    const std::string rows = R"({"data":[{"datetime":"202503121030","symbol":"2330","id":"901"}],)"
                             R"("datas":[{},{},{"type":"H","date":"20250312","high":"1","low":"1"}]})";
    while (RefPtr<HTTPRequest> request = m_connection.Next()) {
        m_connection.Answer(*request, rows);
        // The busy-off notice is the whole result: first number 0, second the address of the
        // answered request. It has to come for a dropped reply too, but no ready event may follow.
        EXPECT_EQ(m_messages.Take(),
            (std::vector<RecordedUiMessage> {
                { EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request.Get()), kWindow, "" } }));
    }
    EXPECT_EQ(m_hub.symbolSignalHistoryList.Count(), 0);
    EXPECT_EQ(m_hub.ostrelHighLowList.Count(), 0);

    // For the stock shown they append; the high/low list keeps naming its stock.
    ASSERT_TRUE(m_hub.RequestTavCowbearHistory("2317", false, false, "T"));
    ASSERT_TRUE(m_hub.RequestTavJokerHistoryOf("2317", "907", false, "T"));
    ASSERT_TRUE(m_hub.RequestOstrelHighLow("2317", false, "T"));
    ASSERT_TRUE(m_hub.RequestOstrelHighLow("2317", false, "T"));
    // AnswerNext returns false when no request is left, so this answers all four in the order of
    // sending.
    while (m_connection.AnswerNext(rows)) { }
    EXPECT_EQ(Events(),
        (std::vector<RecordedUiMessage> { { EventTavCowbearHistoryReady, 0, 0, kWindow, "" },
            { EventTavJokerHistoryOfReady, 0, 907, kWindow, "" }, { EventOstrelHighLowReady, 0, 0, kWindow, "" },
            { EventOstrelHighLowReady, 0, 0, kWindow, "" } }));
    // Both replies hold the same row and both are kept: this list appends and does not look for
    // duplicates.
    EXPECT_EQ(m_hub.symbolSignalHistoryList.Count(), 2);
    // Two equal replies leave one mark, unlike the signal history above. The key is the type
    // followed by the date.
    EXPECT_EQ(Keys(m_hub.ostrelHighLowList), (std::vector<std::string> { "H20250312" }));
    EXPECT_EQ(m_hub.ostrelHighLowList.key, "2317");
}

// The screen moves on to another stock while a reply is being read: the envelope's busy-off notice
// comes between the reply's first look at the list's stock and its rows.
GameCenter* g_movingHub = nullptr;

// The message sink is a plain function and cannot capture the fixture, so it finds the hub through
// g_movingHub.
void MoveOnWhenTheReplyIsRead(int id, intptr_t a, intptr_t, int, bool)
{
    // A first value of 0 marks the busy-off notice. Other messages must not move the lists, or the
    // stock would change at the wrong step.
    if (id == EventBusyIndicator && a == 0 && g_movingHub) {
        g_movingHub->symbolSignalHistoryList.Clear();
        g_movingHub->symbolSignalHistoryList.key = "2317";
        g_movingHub->ostrelHighLowList.Clear();
        g_movingHub->ostrelHighLowList.key = "2317";
    }
}

// Unlike the test before, the key still fits when the reply arrives and changes while it is
// handled. Looking at the key once, at the start, is therefore not enough; it has to be compared
// again before the rows are stored.
TEST_F(BearerServices, PerSymbolRepliesOfAStockLeftWhileTheyAreReadAreDropped)
{
    const std::string rows = R"({"data":[{"datetime":"202503121030","symbol":"2330","id":"901"}],)"
                             R"("datas":[{},{},{"type":"H","date":"20250312","high":"1","low":"1"}]})";
    // Kept as functions and not sent at once, because both keys must name 2330 again before each
    // request.
    const std::vector<std::function<bool()>> asks = {
        [this] { return m_hub.RequestTavStrategyHistory("2330", "901", false, "T"); },
        [this] { return m_hub.RequestTavCowbearHistory("2330", false, false, "T"); },
        [this] { return m_hub.RequestTavJokerHistoryOf("2330", "907", false, "T"); },
        [this] { return m_hub.RequestTavLongShortHistoryBySymbol("2330", false, "T"); },
        [this] { return m_hub.RequestOstrelHighLow("2330", false, "T"); },
    };
    g_movingHub = &m_hub;
    SetUiMessageSink(&MoveOnWhenTheReplyIsRead);
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        // The sink moved both keys to 2317 in the round before, so they are set back.
        m_hub.symbolSignalHistoryList.key = "2330";
        m_hub.ostrelHighLowList.key = "2330";
        ASSERT_TRUE(asks[i]());
        ASSERT_TRUE(m_connection.AnswerNext(rows));
        EXPECT_EQ(m_hub.symbolSignalHistoryList.Count(), 0);
        EXPECT_EQ(m_hub.ostrelHighLowList.Count(), 0);
        // Shows that the sink did run in this round, and that the dropped reply did not put its
        // own stock back as the key.
        EXPECT_EQ(m_hub.ostrelHighLowList.key, "2317");
    }
    // The global points to the hub of this fixture, which ends with the test, so both are cleared
    // here.
    SetUiMessageSink(nullptr);
    g_movingHub = nullptr;
}

TEST_F(BearerServices, AttackThresholdsFilterTheStrategyHistory)
{
    struct Case {
        float up, down;
        std::vector<std::string> kept;
    };
    // Attack values 1.5, 3 and 9 for the ids 901, 902 and 905; the cases below compare them with
    // the two thresholds.
    const std::string rows = R"({"data":[{"datetime":"202503120901","symbol":"A","id":"901","attack_m":"1.5"},)"
                             R"({"datetime":"202503120902","symbol":"B","id":"902","attack_m":"3"},)"
                             R"({"datetime":"202503120903","symbol":"C","id":"905","attack_m":"9"}]})";
    // A zero in either threshold turns the filter off, as the first two cases show. With both set,
    // 901 is measured against up and 902 against down, and an equal value is kept. For 2 and 3,
    // 901 falls out (1.5 is below 2) and 902 stays (3 equals 3). For 1.5 and 3.5 it is the other
    // way round. Row 905 is dropped in both, although its 9 is above either limit.
    const Case cases[] = {
        { 0, 5, { "202503120901A", "202503120902B", "202503120903C" } },
        { 2, 0, { "202503120901A", "202503120902B", "202503120903C" } },
        { 2, 3, { "202503120902B" } },
        { 1.5f, 3.5f, { "202503120901A" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.up) + " " + std::to_string(c.down));
        // Replies append to this list, so the rows of the case before must go first.
        m_hub.symbolSignalHistoryList.Clear();
        m_hub.signalUpThreshold = c.up;
        m_hub.signalDownThreshold = c.down;
        // The key has to equal the stock of the request. The symbols in the rows are A, B and C,
        // so the rows themselves are not compared with it.
        m_hub.symbolSignalHistoryList.key = "X";
        ASSERT_TRUE(m_hub.RequestTavStrategyHistory("X", "901", false, "T"));
        // The thresholds that count are those of the request's time.
        m_hub.signalUpThreshold = 0;
        // Up is already 0 by now. If the reply read the thresholds from the hub, the filter would
        // be off and the last two cases would keep all three rows.
        ASSERT_TRUE(m_connection.AnswerNext(rows));
        // The strategy code of the request, "901", comes back as the number in the event.
        EXPECT_EQ(Events(), Event(EventTavStrategyHistoryReady, 0, 901));
        EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList), c.kept);
    }
}

TEST_F(BearerServices, CodeListsOfTheBullBearStrategies)
{
    // History by type: reverse order.
    Exchange([this] { return m_hub.RequestTavCowbearHistoryByType("206", false, false, "T"); },
        R"({"data":[{"datetime":"202503120901","symbol":"A"},{"datetime":"202503120902","symbol":"B"}]})");
    EXPECT_EQ(Keys(m_hub.signalHistoryList), (std::vector<std::string> { "202503120902B", "202503120901A" }));

    // Type and history: the icon decides the match, a row without its history gets a zero time.
    EXPECT_EQ(
        Exchange([this] { return m_hub.RequestTavCowbearTypeAndHistory("206", false, false, "T", 7); },
            R"({"data":[{"symbol":"A","icon":"2","historys":{"datetime":"202503121000","symbol":"A","id":"206"}},)"
            R"({"symbol":"B","icon":"1","datetime":"202503121001"},{"symbol":"C","icon":"0"},{"symbol":"D"}]})"),
        Event(EventTavCowbearTypeAndHistoryReady, 0, 7));
    // Row B does carry a time, but beside the history and not inside it, so it gets twelve zeros
    // as well.
    EXPECT_EQ(Keys(m_hub.signalHistoryList),
        (std::vector<std::string> { "202503121000A", "000000000000B", "000000000000C", "000000000000D" }));
    std::vector<bool> matches;
    for (int i = 0; i < 4; ++i)
        matches.push_back(m_hub.signalHistoryList.At(static_cast<size_t>(i))->current_match);
    // Only icon "2" counts as a match in this list; "1", "0" and a missing icon do not. The joker
    // list for today reads "1" as a match.
    EXPECT_EQ(matches, (std::vector<bool> { true, false, false, false }));
    // The symbols of the list in list order, joined by commas.
    EXPECT_EQ(m_hub.listSymbolText.Get(), "A,B,C,D");

    // Today's history of a code rewrites the codes too.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavStrategyHistoryToday("901", false, "T", 11); },
                  R"({"data":[{"datetime":"202503121000","symbol":"E","current_match":"Y"}]})"),
        Event(EventTavStrategyHistoryTodayReady, 0, 11));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "E");
    EXPECT_TRUE(m_hub.signalHistoryList.At(0)->current_match);

    // A failed reply leaves both.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavStrategyHistoryToday("901", false, "T", 11); }, "<html>"),
        Event(EventTavStrategyHistoryTodayReady, 9045, 11));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "E");
    EXPECT_EQ(m_hub.signalHistoryList.Count(), 1);
}

TEST_F(BearerServices, MatchRepliesAndMarks)
{
    // The kept match text is the reply as the envelope reads it; without keeping, nothing changes.
    Exchange([this] { return m_hub.RequestTavCowbearMatch("{}", true, false, "T"); }, R"([{"symbol":"2330"}])");
    // A bare array is put under "data" by the envelope, so the kept text is not the text that was
    // received.
    EXPECT_EQ(m_hub.cowbearMatchText.Get(), R"({"data":[{"symbol":"2330"}]})");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavCowbearMatch("{}", false, false, "T"); }, "[]"),
        Event(EventTavCowbearMatchReady));
    // The first flag was false in the second call, so its empty array did not replace the text.
    EXPECT_EQ(m_hub.cowbearMatchText.Get(), R"({"data":[{"symbol":"2330"}]})");
    // The plain envelope's own codes.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavCowbearKline("2330", false, "T"); }, "oops"),
        Event(EventTavCowbearKlineReady, 9049));

    Exchange([this] { return m_hub.RequestTavCowbearKline("2330", false, "T"); },
        R"([{"icon":"1","date":"20250310"},{"icon":"2","date":"20250311"}])");
    // The key of a mark is its icon followed by its date: "1" and "20250310".
    EXPECT_EQ(Keys(m_hub.cowbearHighLowList), (std::vector<std::string> { "120250310", "220250311" }));
    EXPECT_EQ(m_hub.cowbearHighLowList.key, "2330") << "the marks are the symbol's";

    Exchange([this] { return m_hub.RequestTavStrategy0905Match(R"("2330")", false, "T"); },
        R"({"data":[{"symbol":"2330","strategy_id":"905","current_match":"Y"},{"symbol":"2317"}]})");
    const auto entries = m_hub.strategyMatchQueue.Get();
    ASSERT_EQ(entries.size(), 2u);
    // The id arrives as text and is stored as a number. The second row has neither an id nor a
    // flag, and its match counts as false.
    EXPECT_EQ(entries[0].strategy_id, 905);
    EXPECT_TRUE(entries[0].current_match);
    EXPECT_FALSE(entries[1].current_match);

    Exchange([this] { return m_hub.RequestTavLongShortSymbolMatch(R"("2330")", false, "T"); },
        R"({"data":[{"symbol":"2330","strategy_ids":["903","905"]}]})");
    ASSERT_EQ(m_hub.longShortMatchQueue.Get().size(), 1u);
    // The array of ids is flattened into one text with commas.
    EXPECT_EQ(m_hub.longShortMatchQueue.Get().front()->strategy_ids, "903,905");

    Exchange([this] { return m_hub.RequestTavEma5mk("2330", false, "T"); },
        R"({"data":[{"date":"20250312","hhmm":"0905","ema":"601.5"}]})");
    // The five-minute values go to list 1 with date and time as key, "20250312" and "0905".
    EXPECT_EQ(Keys(m_hub.emaLists[1]), (std::vector<std::string> { "202503120905" }));
    EXPECT_FLOAT_EQ(m_hub.emaLists[1].At(0)->value, 601.5f);
    Exchange([this] { return m_hub.RequestTavEma23("2330", false, "T"); },
        R"({"data":[{"date":"20250312","hhmm":"0905","ema":"1","ema23":"600"}]})");
    // List 0 has the date alone as key and takes its value from "ema23". The different "ema" of 1
    // in the row shows that the right field is read.
    EXPECT_EQ(Keys(m_hub.emaLists[0]), (std::vector<std::string> { "20250312" }));
    EXPECT_FLOAT_EQ(m_hub.emaLists[0].At(0)->value, 600);
}

TEST_F(BearerServices, JokerReplies)
{
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavJokerHistory("907", false, "T"); },
                  R"({"data":[{"datetime":"202503120901","symbol":"A"},{"datetime":"202503120902","symbol":"B"}]})"),
        Event(EventTavJokerHistoryReady, 0, 907));
    // The reply is oldest first and the list is stored in reverse, as with the cowbear history by
    // type.
    EXPECT_EQ(Keys(m_hub.signalHistoryList), (std::vector<std::string> { "202503120902B", "202503120901A" }));
    // A failed reply is announced without the code: the last number is 0 here, and 907 only after
    // a success.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestTavJokerHistory("907", false, "T"); }, "", 500),
        Event(EventTavJokerHistoryReady, 500, 0));

    Exchange([this] { return m_hub.RequestTavJokerList("907", false, "T"); },
        R"({"data":[{"symbol":"A","historys":{"datetime":"202503121000","symbol":"A","current_match":"N"}},{"symbol":"B"}]})");
    // A row without a history is kept with a zero time, so B is still listed.
    EXPECT_EQ(Keys(m_hub.signalHistoryList), (std::vector<std::string> { "202503121000A", "000000000000B" }));
    EXPECT_FALSE(m_hub.signalHistoryList.At(0)->current_match); // the history's own flag wins
    // Row B has no history and no flag, and being in the list is enough to count as a match.
    EXPECT_TRUE(m_hub.signalHistoryList.At(1)->current_match);

    Exchange([this] { return m_hub.RequestTavJokerHistoryToday("907", false, "T"); },
        R"({"data":[{"datetime":"202503121000","symbol":"A","icon":"1"},{"datetime":"202503121000","symbol":"B","icon":"0","current_match":"Y"}]})");
    // The icon decides here, with "1" as a match. Row B says current_match "Y" but has icon "0",
    // and the icon prevails.
    EXPECT_TRUE(m_hub.signalHistoryList.At(0)->current_match);
    EXPECT_FALSE(m_hub.signalHistoryList.At(1)->current_match);

    Exchange([this] { return m_hub.RequestTavJokerMatch(R"("2330")", false, "T"); },
        R"([{"symbol":"2330","strategy_id":"909"}])");
    ASSERT_EQ(m_hub.jokerMatchQueue.Get().size(), 1u);
    // This reply is a bare array without "data", and its rows are read just the same.
    EXPECT_EQ(m_hub.jokerMatchQueue.Get().front().strategy_id, 909);
}

TEST_F(BearerServices, LongShortMarksAndLists)
{
    Exchange([this] { return m_hub.RequestTavLongShort("2330", false, "T"); },
        R"({"long_matchs":[{"date":"20250311","hhmm":"0930","strategy_id":"903"},{"hhmm":"1000"}],)"
        R"("short_buysell_logs":[{"date":"20250312","hhmm":"1010","strategy_id":"905","status":"258"}]})");
    // The key is the date followed by the time. The second mark has no date, so its key is the
    // time alone.
    EXPECT_EQ(Keys(m_hub.longMatchList), (std::vector<std::string> { "202503110930", "1000" }));
    EXPECT_EQ(m_hub.longMatchList.At(0)->strategy_ids, "903");
    // The reply has no such member, which leaves the list empty and is no error.
    EXPECT_EQ(m_hub.shortMatchList.Count(), 0);
    RefPtr<GameCenter::ShortSellBuyLog> log = m_hub.shortBuySellLogList.At(0);
    EXPECT_EQ(log->key, "202503121010");
    EXPECT_EQ(log->strategyId, 905);
    // 258 is 256 + 2, so its low byte is 2.
    EXPECT_EQ(log->status, 2); // the low byte
    // The marks are the stock's: the lists name it, so that a screen of another stock leaves them.
    EXPECT_EQ(KeyOf(m_hub.longMatchList), "2330");
    EXPECT_EQ(KeyOf(m_hub.shortMatchList), "2330");
    EXPECT_EQ(KeyOf(m_hub.shortBuySellLogList), "2330");

    struct Case {
        const char* code;
        const char* data;
        std::vector<std::string> keys;
        const char* symbols;
    };
    // The code picks the kind of mark, and the last mark of that kind must carry the code. For 903
    // that is long_matchs: ending in 905 drops row C, ending in 903 keeps it with the time of that
    // mark. For 905 it is short_buysell_logs. For 904 those logs are not the chosen kind, so B is
    // dropped even though its log names 904. Rows without marks, like A and E, are kept with a
    // zero time.
    const Case cases[] = {
        // Simple rows are the code's; structured ones need their chosen marks to end with the code.
        { "904", R"([{"symbol":"A"},{"symbol":"B","short_buysell_logs":[{"symbol":"B","strategy_id":"904"}]}])",
            { "000000000000A" }, "A" },
        { "903",
            R"([{"symbol":"C","long_matchs":[{"datetime":"202503110900","symbol":"C","strategy_id":"903"},)"
            R"({"datetime":"202503120900","symbol":"C","strategy_id":"905"}]}])",
            {}, "" },
        { "903",
            R"([{"symbol":"C","long_matchs":[{"datetime":"202503110900","symbol":"C","strategy_id":"905"},)"
            R"({"datetime":"202503120900","symbol":"C","strategy_id":"903"}]}])",
            { "202503120900C" }, "C" },
        { "905",
            R"([{"symbol":"D","short_buysell_logs":[{"datetime":"202503120900","symbol":"D","strategy_id":"905"}]},{"symbol":"E"}])",
            { "202503120900D", "000000000000E" }, "D,E" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(Exchange([&] { return m_hub.RequestTavLongShortList(c.code, false, "T", 3); },
                      std::string("{\"data\":") + c.data + "}"),
            Event(EventTavLongShortListReady, 0, 3));
        EXPECT_EQ(Keys(m_hub.signalHistoryList), c.keys);
        // The symbol text follows the kept rows, so dropped symbols are missing and an empty list
        // gives an empty text.
        EXPECT_EQ(m_hub.listSymbolText.Get(), c.symbols);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // Rows without an id of their own, such as A and E, also get the code that was asked
            // for.
            EXPECT_EQ(m_hub.signalHistoryList.At(i)->id, c.code);
            EXPECT_TRUE(m_hub.signalHistoryList.At(i)->current_match);
        }
    }
}

TEST_F(BearerServices, OstrelMarksAndLists)
{
    m_hub.ostrelHighLowList.key = "2330";
    EXPECT_EQ(Exchange([this] { return m_hub.RequestOstrelHighLow("2330", false, "T"); },
                  R"({"datas":[{"type":"H","date":"1","high":"1"},{"type":"L","date":"2"}]})"),
        Event(EventOstrelHighLowReady));
    // Both entries are well placed to be taken for marks, but reading begins with the third, so
    // two entries give none.
    EXPECT_EQ(m_hub.ostrelHighLowList.Count(), 0);

    // A row needs both an H and an L mark. The high comes from H and the low from L, in whichever
    // order they stand: A gives 10 and 7, B gives 4 and 5. C has one mark only and the second mark
    // of D has no type, so both are dropped.
    const char* match
        = R"({"data":[)"
          R"({"symbol":"A","a":1,"b":2,"c":3,"d":4,"e":5,"m1":{"type":"H","high":"10","low":"9"},"m2":{"type":"L","high":"8","low":"7"}},)"
          R"({"symbol":"B","a":1,"b":2,"c":3,"d":4,"e":5,"m1":{"type":"L","high":"6","low":"5"},"m2":{"type":"H","high":"4","low":"3"}},)"
          R"({"symbol":"C","a":1,"b":2,"c":3,"d":4,"e":5,"m1":{"type":"H"}},)"
          R"({"symbol":"D","a":1,"b":2,"c":3,"d":4,"e":5,"m1":{"type":"H","high":"1"},"m2":{"low":"1"}}]})";
    Exchange([this] { return m_hub.RequestOstrelHighLowMatch({ "A" }, false, "T"); }, match);
    // Only A was asked for, yet B is kept too: the rows are not compared with the symbols of the
    // request.
    EXPECT_EQ(Keys(m_hub.ostrelHighLowMatchList), (std::vector<std::string> { "A", "B" }));
    EXPECT_FLOAT_EQ(m_hub.ostrelHighLowMatchList.At(0)->high, 10);
    EXPECT_FLOAT_EQ(m_hub.ostrelHighLowMatchList.At(0)->low, 7);
    EXPECT_FLOAT_EQ(m_hub.ostrelHighLowMatchList.At(1)->high, 4);
    EXPECT_FLOAT_EQ(m_hub.ostrelHighLowMatchList.At(1)->low, 5);

    Exchange([this] { return m_hub.RequestOstrelStrategy("L01", false, "T"); },
        R"({"data":[{"symbol":"2330","price":"600","change_range":"1.2"}]})");
    EXPECT_FLOAT_EQ(m_hub.strategyStockList.At(0)->change_range, 1.2f);
    // The stock's history goes after what the list holds while the list names the stock (the
    // screen empties it and names its stock before it asks); a late reply for the stock shown
    // before is dropped with its busy notice only, its signals never among the shown stock's.
    EmptyFor(m_hub.symbolSignalHistoryList, "2330");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestOstrelHistory("2330", false, "T"); },
                  R"({"data":[{"datetime":"202503121000","symbol":"2330","price":"600"}]})"),
        Event(EventOstrelHistoryReady));
    Exchange([this] { return m_hub.RequestOstrelHistory("2330", false, "T"); },
        R"({"data":[{"datetime":"202503121100","symbol":"2330"}]})");
    EXPECT_TRUE(Exchange([this] { return m_hub.RequestOstrelHistory("2317", false, "T"); },
        R"({"data":[{"datetime":"202503121100","symbol":"2317"}]})")
                    .empty());
    // Both replies are there, the later one appended. The key is the time followed by the symbol:
    // "202503121000" and "2330".
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList),
        (std::vector<std::string> { "2025031210002330", "2025031211002330" }));
    EXPECT_EQ(KeyOf(m_hub.symbolSignalHistoryList), "2330");
    // The reply for today is announced with the strategy history event and fills
    // signalHistoryList, not the list of the shown stock.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestOstrelTodayStrategy("L01", false, "T"); },
                  R"({"data":[{"datetime":"202503121000","symbol":"2317"}]})"),
        Event(EventOstrelStrategyHistoryReady));
    EXPECT_EQ(Keys(m_hub.signalHistoryList), (std::vector<std::string> { "2025031210002317" }));
}

TEST_F(BearerServices, ConvertibleBondLogicAndLecturerReplies)
{
    Exchange([this] { return m_hub.RequestCbLogicStrategy("A104_2", "T", false); },
        R"({"data":[{"name":"Bond A"},{"name":"Bond B","price":"101.5"}]})");
    // The rows take the code of the request as key, with its "_2", although the path was sent
    // without it. Equal keys stand side by side.
    EXPECT_EQ(Keys(m_hub.cbStrategyList), (std::vector<std::string> { "A104_2", "A104_2" }));
    EXPECT_EQ(KeyOf(m_hub.cbStrategyList), "A104_2") << "the list names its code";
    EXPECT_EQ(m_hub.cbStrategyList.At(1)->text3, "Bond B");

    // Two single records in a row. The first fills key and price so that the second, which has
    // only a name, shows whether old fields survive.
    Exchange([this] { return m_hub.RequestCbLogic("bond/1", "T", false); },
        R"({"key":"65331","name":"X","price":"99"})");
    Exchange([this] { return m_hub.RequestCbLogic("bond/2", "T", false); }, R"({"name":"Y"})");
    {
        // The record is read under the shared lock of the hub. The braces release the lock before
        // the next exchange.
        CS_AutoLock guard(m_hub.sharedLock);
        EXPECT_EQ(m_hub.cbStrategy->text3, "Y");
        EXPECT_EQ(m_hub.cbStrategy->key, ""); // every field replaced
        EXPECT_FLOAT_EQ(m_hub.cbStrategy->value15, 0);
    }

    // A text that must disappear: a successful reply without rows empties the symbol text, where a
    // failed one leaves such texts alone.
    m_hub.listSymbolText.Set("old");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestCbBrokerStrategy("B07", "T", false); }, R"({"data":[]})"),
        Event(EventCbStrategyReady));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "");
    Exchange([this] { return m_hub.RequestCbBrokerStrategy("B07", "T", false); },
        R"({"data":[{"symbol":"2330"},{"name":"no symbol"},{"symbol":"2317"}]})");
    // The row without a symbol adds nothing, not even an empty place between the commas.
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2317");

    Exchange([this] { return m_hub.RequestCbBrokerStrategyD101("T", false); },
        R"({"data":[{"datetime":"20250312","symbol":"2330"}]})");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestCbBrokerStrategyD101("T", false); }, "", 404),
        Event(EventCbBrokerStrategyD101Ready, 404));
    // The row of the first reply survives the 404, since a failed reply does not touch the list.
    EXPECT_EQ(m_hub.overBuyD101List.Count(), 1);

    Exchange([this] { return m_hub.RequestLecturerOverall("T", false); }, R"({"data":[{"key":"65331"}]})");
    EXPECT_EQ(Keys(m_hub.lecturerBondList), (std::vector<std::string> { "65331" }));
    EXPECT_EQ(Exchange([this] { return m_hub.RequestLecturerOverall("T", false); }, R"({"data":[]})"),
        Event(EventLecturerOverallReady));
    // An empty "data" is a valid answer and clears the list, in contrast to the failure above.
    EXPECT_EQ(m_hub.lecturerBondList.Count(), 0);

    Exchange([this] { return m_hub.RequestLecturerToday("L1", "T", false); },
        R"({"data":[{"historys":{"datetime":"202503121000","cbSymbol":"65331","current_match":"Y"}},)"
        R"({"historys":{"datetime":"202503121001","cbSymbol":"65332"},"match":"Y"},{"match":"Y"},)"
        R"({"historys":{"datetime":"202503121002","cbSymbol":"65333"},"match":"N"}]})");
    // Four rows came and three are kept: the one with only a "match" has no history to show and is
    // dropped. The key is the time followed by the cbSymbol.
    EXPECT_EQ(Keys(m_hub.signalHistoryList),
        (std::vector<std::string> { "20250312100065331", "20250312100165332", "20250312100265333" }));
    EXPECT_FALSE(m_hub.signalHistoryList.At(0)->current_match); // no "match": the reader's default
    // The "match" beside the history decides, and the current_match inside it is not used: the
    // first row says "Y" there and still counts as no match.
    EXPECT_TRUE(m_hub.signalHistoryList.At(1)->current_match);
    EXPECT_FALSE(m_hub.signalHistoryList.At(2)->current_match);
}

} // namespace
