// The order screen's reading of the account driven through the data hub's own reply handlers: the
// trading and trade-state services behind a recording connection answer each request as the
// account stands (2,000 shares of 2330 and one order), or refuse it, or hold it, and the replies'
// events reach the session with their tags as they reach the screen's window. A show's reading is
// its own: nothing of a reading a closed show left (a reply on its way, a token asked for it) is
// taken by the next show, opened at once or seconds later.
#include "data/TradeStateRecords.h"
#include "data/TradingRecords.h"
#include "screens/order/OrderSession.h"
#include "shell/Settings.h"
#include "tests/app/data/HubRequestFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

class OrderReading : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
        Settings::Instance().Set("service.trade.base", "https://state.test/trade/");
        m_hub.memberInfo.Update([](MemberInfo& member) { member.broker_account = "9203-1234567"; });
        TaiwanClock::Freeze(TaiwanMoment(10, 30, 10));
        m_messages.KeepTags();
    }
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        Settings::Instance().Set("service.palvick.data_trans_url", "");
        Settings::Instance().Set("service.trade.base", "");
        HubRequestFixture::TearDown();
    }

    // The hub as a login leaves it, with or without the trade-state token, and nothing asked.
    void Fresh(bool token)
    {
        m_hub.tradeStateToken.Set(token ? "token" : "");
        m_hub.tradeStateTokenPending.Set(false);
        m_hub.accountStateAwaitsToken.Set(std::nullopt);
        m_hub.inventoryList.Clear();
        m_hub.orderList.Clear();
        m_hub.requestList.Clear();
        m_connection.sent.clear();
        m_messages.Take();
        m_plan.clear();
        m_asked.clear();
        m_now = 0;
    }

    // The route of a request: its transaction code, or the last segment of its path.
    static std::string Route(const HTTPRequest& request)
    {
        const std::string code = Txid(request);
        return code.empty() ? request.GetUrl().substr(request.GetUrl().rfind('/') + 1) : code;
    }
    std::string OldestRoute() const { return m_connection.sent.empty() ? std::string() : Route(*m_connection.sent.front()); }

    // An answer a route gives in place of the account's, once each, in order.
    struct Answer {
        int status;
        std::string body;
    };
    std::map<std::string, std::deque<Answer>> m_plan;
    // The services' answer to a route, in place of the account's when not empty.
    std::function<std::string(const std::string& route)> m_serve;

    // Answers the oldest request as the services do, or with a 500, or as planned, through the
    // hub's handler.
    void AnswerOldest(bool refuse)
    {
        RefPtr<HTTPRequest> request = m_connection.Next();
        ASSERT_TRUE(request);
        const std::string route = Route(*request);
        m_asked[route].push_back(m_now);
        if (refuse) {
            m_connection.Answer(*request, "{}", 500);
            return;
        }
        if (m_serve) {
            if (const std::string body = m_serve(route); !body.empty()) {
                m_connection.Answer(*request, route.starts_with("ZQV_") ? RecordingConnection::Sealed(body, route) : body);
                return;
            }
        }
        if (std::deque<Answer>& planned = m_plan[route]; !planned.empty()) {
            const Answer answer = planned.front();
            planned.pop_front();
            m_connection.Answer(*request, answer.body, answer.status);
            return;
        }
        if (route == "auth") {
            m_connection.Answer(*request, R"({"token":"token"})");
        } else if (route == "account") {
            m_connection.Answer(*request, R"({"data":[{"oid":"O1","requests":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330"}]}]})");
        } else {
            std::string json = R"({"result":"0"})";
            if (route == "ZQV_O_07")
                json = R"({"result":"0","poolList":[{"stock_code":"2330","stock_name":"台積電","market_type":"1"}]})";
            else if (route == "ZQV_O_08")
                json = R"({"result":"0","inventoryList":[{"stock_code":"2330","stock_name":"台積電","inventory_date":"2025/03/12","amt":"2,000","amt_cost":"1,170,000"}]})";
            else if (route == "ZQV_O_10")
                json = R"({"result":"0","transList":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330","qty":"1","px":"585","ot":"L"}]})";
            m_connection.Answer(*request, RecordingConnection::Sealed(json, route));
        }
    }

    // Hands the replies' events to the session as the window does (none when it is closed).
    void Deliver(OrderSession* session)
    {
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id == EventBusyIndicator || !session)
                continue;
            if (session->OnEvent(message.id, static_cast<int>(message.a), m_hub, message.text).rebuild)
                ++m_states;
        }
    }

    // The shares of 2330 the hub's holdings list.
    int Shares()
    {
        RefPtr<GameCenter::InventoryData> row = m_hub.inventoryList.FindByKey("2330");
        return row ? row->amt + row->filledShares : 0;
    }

    // Runs the session for so many seconds, every request answered as it goes (a few a frame at
    // most), its events delivered; whether a state came, and whether the outage stood meanwhile.
    struct Run {
        bool read { false };
        bool unread { false };
    };
    Run Serve(OrderSession& session, float seconds, bool untilRead = true)
    {
        Run run;
        m_states = 0;
        for (float t = 0; t < seconds && !(untilRead && run.read && !session.Refreshing()); t += 0.05f) {
            m_now += 0.05f;
            session.Update(0.05f, m_hub);
            for (int answered = 0; answered < 8 && !m_connection.sent.empty(); ++answered) {
                AnswerOldest(false);
                Deliver(&session);
            }
            run.read = run.read || m_states > 0;
            run.unread = run.unread || session.Unread();
        }
        return run;
    }
    // The times a route was asked since the clock's start.
    std::vector<float> Asked(const std::string& route) { return m_asked[route]; }

    int m_states { 0 };
    float m_now { 0 };
    std::map<std::string, std::vector<float>> m_asked;
};

// A screen closed while its first reading's step was refused once (the refusal or the step's next
// try still on its way) and opened again 0.1-10 s later, as the same screen or a new one: the new
// show reads the whole account itself, its holdings and its orders, and says no outage of its own.
TEST_F(OrderReading, AShowOpenedAgainSoonAfterACloseReadsTheAccountOfItsOwn)
{
    struct Step {
        const char* what;
        const char* route;
    };
    const Step steps[] = {
        { "the pool list", "ZQV_O_07" },
        { "the holdings", "ZQV_O_08" },
        { "the day's requests", "ZQV_O_10" },
        { "the state", "account" },
        { "the state's token", "auth" },
    };
    enum class OnItsWay { Refusal, NextTry };
    for (const Step& step : steps) {
        for (const OnItsWay onItsWay : { OnItsWay::Refusal, OnItsWay::NextTry }) {
            for (const float gap : { 0.1f, 1.0f, 3.0f, 10.0f }) {
                for (const float answerAfter : { 0.05f, 2.0f, 12.0f }) {
                    for (const bool sameScreen : { true, false }) {
                        SCOPED_TRACE(std::string(step.what) + (onItsWay == OnItsWay::Refusal ? ", its refusal" : ", its next try")
                            + " on its way, answered " + std::to_string(answerAfter) + " s after the close, opened again "
                            + std::to_string(gap) + " s after it, " + (sameScreen ? "the same screen" : "a new screen"));
                        const std::string route = step.route;
                        Fresh(route != "auth");
                        OrderSession closed;
                        closed.Start();
                        // The first show: the step refused once; it closes while the request named
                        // is on its way.
                        bool refused = false;
                        bool leftOnItsWay = false;
                        for (int frame = 0; frame < 100 && !leftOnItsWay; ++frame) {
                            closed.Update(0.1f, m_hub);
                            while (!m_connection.sent.empty()) {
                                const bool ours = OldestRoute() == route;
                                if (ours && refused == (onItsWay == OnItsWay::NextTry)) {
                                    leftOnItsWay = true;
                                    break;
                                }
                                ASSERT_NO_FATAL_FAILURE(AnswerOldest(ours && !refused));
                                refused = refused || ours;
                                Deliver(&closed);
                            }
                        }
                        ASSERT_TRUE(leftOnItsWay);
                        // The request left answers after a while; the services answer in order, so
                        // what the new show asks comes after it.
                        OrderSession fresh;
                        OrderSession& shown = sameScreen ? closed : fresh;
                        bool opened = false;
                        bool heldAnswered = false;
                        bool unread = false;
                        m_states = 0;
                        float t = 0;
                        for (int frame = 0; frame < 1000 && !(opened && m_states > 0 && !shown.Refreshing()); ++frame) {
                            t += 0.05f;
                            if (!opened && t >= gap) {
                                opened = true;
                                m_hub.inventoryList.Clear(); // as the screen's show does
                                shown.Start();
                            }
                            if (opened)
                                shown.Update(0.05f, m_hub);
                            if (!heldAnswered && t >= answerAfter) {
                                heldAnswered = true;
                                ASSERT_NO_FATAL_FAILURE(AnswerOldest(onItsWay == OnItsWay::Refusal));
                                Deliver(opened ? &shown : nullptr);
                            }
                            while (heldAnswered && !m_connection.sent.empty()) {
                                ASSERT_NO_FATAL_FAILURE(AnswerOldest(false));
                                Deliver(opened ? &shown : nullptr);
                            }
                            unread = unread || (opened && shown.Unread());
                        }
                        EXPECT_GT(m_states, 0) << "the new show's state came";
                        EXPECT_FALSE(shown.Refreshing());
                        EXPECT_EQ(Shares(), 2000) << "its holdings are the account's";
                        EXPECT_TRUE(m_hub.orderList.FindByKey("O1")) << "and its orders";
                        // Only a token the new show's state waits for may fail it, and it is
                        // read all the same.
                        if (route != "auth")
                            EXPECT_FALSE(unread) << "no failure of its own";
                        // Read: nothing more is asked.
                        shown.Update(20, m_hub);
                        EXPECT_TRUE(m_connection.sent.empty());
                    }
                }
            }
        }
    }
}

// Every event the reading can meet in every state it can be in, each state reached and each event
// made through the services' answers to the hub's own requests (or the screen's own calls): the
// state it moves to, whether the outage line stands, and that the account is read in the end once
// the services answer, with nothing asked after it. A success without the list its step answers is a
// failed step like a refusal.
TEST_F(OrderReading, EveryEventInEveryStateOfTheReadingHasItsMove)
{
    using Phase = OrderSession::Phase;
    using Stage = OrderSession::Stage;
    // Where the reading stands, and the request it awaits left unanswered.
    enum class At {
        Idle,
        AskingPool,         // ZQV_O_07
        AskingHoldings,     // ZQV_O_08
        AskingRequests,     // ZQV_O_10
        AskingState,        // account
        AskingStateToken,   // auth: no token at hand when the day's requests came
        AwaitingToken,      // auth: the state answered 401
        AskingStateAgain,   // account: asked again with the new token
        RetryingHoldings,   // the holdings refused once; nothing awaited
        Done,
    };
    enum class Event {
        Good,
        WithoutList, // 200 without the list (the token answer without its token)
        ErrorCode,   // 200 with an error code in place of the list
        Refused,     // 500
        Unauthorised,
        Silent,      // the transport gave up: cut, or silent past its time-out
        LoggedInElsewhere,
        Reopen,      // the screen closed and opened again
        DayTurn,
        Reconcile,   // an order's outcome, the periodic reading
        Pause,       // 1.2 s with nothing answered
    };
    struct Cell {
        At at;
        Event event;
        Phase phase;
        Stage stage;
        bool unread;
    };
    constexpr Stage P = Stage::Pool, I = Stage::Inventory, T = Stage::Transactions;
    constexpr Phase Asking = Phase::Asking, Retrying = Phase::Retrying, Token = Phase::AwaitingToken;
    const Cell cells[] = {
        { At::Idle, Event::Pause, Phase::Idle, P, false },
        { At::Idle, Event::Reopen, Asking, P, false },
        { At::Idle, Event::DayTurn, Asking, P, false },
        { At::Idle, Event::Reconcile, Asking, T, false },

        { At::AskingPool, Event::Good, Asking, I, false },
        { At::AskingPool, Event::WithoutList, Retrying, P, true },
        { At::AskingPool, Event::ErrorCode, Retrying, P, true },
        { At::AskingPool, Event::Refused, Retrying, P, true },
        { At::AskingPool, Event::Silent, Retrying, P, true },
        { At::AskingPool, Event::LoggedInElsewhere, Retrying, P, true },
        { At::AskingPool, Event::Reopen, Asking, P, false },
        { At::AskingPool, Event::DayTurn, Asking, P, false },
        { At::AskingPool, Event::Reconcile, Asking, P, false },
        { At::AskingPool, Event::Pause, Asking, P, false },

        { At::AskingHoldings, Event::Good, Asking, T, false },
        { At::AskingHoldings, Event::WithoutList, Retrying, I, true },
        { At::AskingHoldings, Event::ErrorCode, Retrying, I, true },
        { At::AskingHoldings, Event::Refused, Retrying, I, true },
        { At::AskingHoldings, Event::Silent, Retrying, I, true },
        { At::AskingHoldings, Event::LoggedInElsewhere, Retrying, I, true },
        { At::AskingHoldings, Event::Reopen, Asking, P, false },
        { At::AskingHoldings, Event::DayTurn, Asking, I, false },

        { At::AskingRequests, Event::Good, Asking, T, false },
        { At::AskingRequests, Event::WithoutList, Retrying, T, true },
        { At::AskingRequests, Event::ErrorCode, Retrying, T, true },
        { At::AskingRequests, Event::Refused, Retrying, T, true },
        { At::AskingRequests, Event::Silent, Retrying, T, true },
        { At::AskingRequests, Event::LoggedInElsewhere, Retrying, T, true },
        { At::AskingRequests, Event::Reopen, Asking, P, false },

        { At::AskingState, Event::Good, Phase::Done, T, false },
        { At::AskingState, Event::WithoutList, Retrying, T, true },
        { At::AskingState, Event::ErrorCode, Retrying, T, true },
        { At::AskingState, Event::Refused, Retrying, T, true },
        { At::AskingState, Event::Silent, Retrying, T, true },
        { At::AskingState, Event::Unauthorised, Token, T, false },
        { At::AskingState, Event::Reopen, Asking, P, false },
        { At::AskingState, Event::DayTurn, Asking, T, false },
        { At::AskingState, Event::Reconcile, Asking, T, false },

        { At::AskingStateToken, Event::Good, Asking, T, false },
        { At::AskingStateToken, Event::WithoutList, Retrying, T, true },
        { At::AskingStateToken, Event::ErrorCode, Retrying, T, true },
        { At::AskingStateToken, Event::Refused, Retrying, T, true },
        { At::AskingStateToken, Event::Silent, Retrying, T, true },
        { At::AskingStateToken, Event::Reopen, Asking, P, false },

        { At::AwaitingToken, Event::Good, Asking, T, false },
        { At::AwaitingToken, Event::WithoutList, Retrying, T, true },
        { At::AwaitingToken, Event::ErrorCode, Retrying, T, true },
        { At::AwaitingToken, Event::Refused, Retrying, T, true },
        { At::AwaitingToken, Event::Silent, Retrying, T, true },
        { At::AwaitingToken, Event::Reopen, Asking, P, false },
        { At::AwaitingToken, Event::DayTurn, Token, T, false },
        { At::AwaitingToken, Event::Reconcile, Token, T, false },

        { At::AskingStateAgain, Event::Good, Phase::Done, T, false },
        { At::AskingStateAgain, Event::Unauthorised, Retrying, T, true },

        { At::RetryingHoldings, Event::Pause, Asking, I, true },
        { At::RetryingHoldings, Event::Reconcile, Retrying, I, true },
        { At::RetryingHoldings, Event::DayTurn, Retrying, P, true },
        { At::RetryingHoldings, Event::Reopen, Asking, P, false },

        { At::Done, Event::Pause, Phase::Done, T, false },
        { At::Done, Event::Reconcile, Asking, T, false },
        { At::Done, Event::DayTurn, Asking, P, false },
        { At::Done, Event::Reopen, Asking, P, false },
    };
    // The request the state awaits, once reached.
    const auto awaited = [](At at) -> std::string {
        switch (at) {
        case At::AskingPool: return "ZQV_O_07";
        case At::AskingHoldings: return "ZQV_O_08";
        case At::AskingRequests: return "ZQV_O_10";
        case At::AskingState:
        case At::AskingStateAgain: return "account";
        case At::AskingStateToken:
        case At::AwaitingToken: return "auth";
        default: return {};
        }
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(cell.at)) + ", event " + std::to_string(static_cast<int>(cell.event)));
        Fresh(cell.at != At::AskingStateToken);
        OrderSession session;
        // Runs the frames until the request is the oldest unanswered one, answering those before it.
        const auto until = [&](const std::string& route) {
            for (int frame = 0; frame < 200 && OldestRoute() != route; ++frame) {
                m_now += 0.05f;
                session.Update(0.05f, m_hub);
                while (!m_connection.sent.empty() && OldestRoute() != route) {
                    AnswerOldest(false);
                    Deliver(&session);
                }
            }
            ASSERT_EQ(OldestRoute(), route);
        };
        if (cell.at != At::Idle)
            session.Start("20250312");
        switch (cell.at) {
        case At::Idle:
            break;
        case At::AwaitingToken:
        case At::AskingStateAgain:
            ASSERT_NO_FATAL_FAILURE(until("account"));
            m_plan["account"].push_back({ 401, R"({"message":"token expired"})" });
            AnswerOldest(false);
            Deliver(&session);
            if (cell.at == At::AwaitingToken)
                break;
            ASSERT_NO_FATAL_FAILURE(until("account"));
            break;
        case At::RetryingHoldings:
            ASSERT_NO_FATAL_FAILURE(until("ZQV_O_08"));
            AnswerOldest(true);
            Deliver(&session);
            break;
        case At::Done:
            Serve(session, 10);
            break;
        default:
            ASSERT_NO_FATAL_FAILURE(until(awaited(cell.at)));
            break;
        }
        const std::string route = awaited(cell.at);
        const bool zqv = route.starts_with("ZQV_");
        const auto answer = [&](int status, const std::string& body) {
            m_plan[route].push_back({ status, zqv && status == 200 ? RecordingConnection::Sealed(body, route) : body });
            AnswerOldest(false);
            Deliver(&session);
        };
        switch (cell.event) {
        case Event::Good:
            AnswerOldest(false);
            Deliver(&session);
            break;
        case Event::WithoutList:
            answer(200, zqv ? R"({"result":"0"})" : "{}");
            break;
        case Event::ErrorCode:
            answer(200, zqv ? R"({"result":"950","message":"busy"})" : R"({"result":9001})");
            break;
        case Event::Refused:
            answer(500, "{}");
            break;
        case Event::Unauthorised:
            answer(401, R"({"message":"token expired"})");
            break;
        case Event::Silent:
            answer(0, "");
            break;
        case Event::LoggedInElsewhere:
            answer(200, R"({"result":"912","message":"elsewhere"})");
            break;
        case Event::Reopen:
            // What the closed show awaited comes after the new show's start.
            m_hub.inventoryList.Clear();
            session.Start("20250312");
            break;
        case Event::DayTurn:
            session.ReadAll("20250313");
            break;
        case Event::Reconcile:
            session.Reconcile();
            break;
        case Event::Pause:
            for (int frame = 0; frame < 24; ++frame)
                session.Update(0.05f, m_hub);
            break;
        }
        EXPECT_EQ(static_cast<int>(session.ReadingPhase()), static_cast<int>(cell.phase)) << "the state it moves to";
        if (cell.phase != Phase::Idle && cell.phase != Phase::Done)
            EXPECT_EQ(static_cast<int>(session.ReadingStage()), static_cast<int>(cell.stage)) << "the step";
        EXPECT_EQ(session.Unread(), cell.unread) << "the outage line";
        // From there the services answer: the account is read, and nothing is asked after it.
        const Run run = Serve(session, 120);
        if (cell.phase == Phase::Idle) {
            EXPECT_FALSE(run.read);
            EXPECT_TRUE(m_connection.sent.empty());
            continue;
        }
        if (cell.phase != Phase::Done) {
            EXPECT_TRUE(run.read) << "the account read in the end";
        }
        EXPECT_FALSE(session.Refreshing());
        EXPECT_EQ(static_cast<int>(session.ReadingPhase()), static_cast<int>(Phase::Done));
        EXPECT_FALSE(session.Unread());
        if (!Asked("ZQV_O_08").empty())
            EXPECT_EQ(Shares(), 2000);
        EXPECT_TRUE(m_hub.orderList.FindByKey("O1"));
        session.Update(20, m_hub);
        EXPECT_TRUE(m_connection.sent.empty()) << "nothing asked once read";
    }
}

// A token ask answered without a token, a token refused again and again, and a state refused
// (401) again with each new token: each is a failed step of the reading, tried again after its pause
// (1 s doubling to 30 s) with the outage line standing, never asked again at once and never left
// waiting with nothing asked; the account is read once the services answer again.
TEST_F(OrderReading, ATokenThatDoesNotComeOrAStateRefusedAgainIsAFailedStepTriedAgainAtItsPace)
{
    struct Case {
        const char* what;
        const char* route;
        std::vector<Answer> answers; // in place of the account's, in order
        bool unread;                 // the outage line shows
    };
    const Answer unauthorised { 401, R"({"message":"token expired"})" };
    const Case cases[] = {
        { "the state 401 once: a new token and the state, quietly", "account", { unauthorised }, false },
        { "the state 401, the token answered 200 without one", "account", { unauthorised }, true },
        { "the token answered 200 without one", "auth", { { 200, R"({"result":9001})" } }, true },
        { "the token answered 200 with nothing", "auth", { { 200, "{}" } }, true },
        { "the token refused three times", "auth", { { 500, "{}" }, { 500, "{}" }, { 500, "{}" } }, true },
        { "the state 401 with every new token, six times", "account", std::vector<Answer>(6, unauthorised), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        Fresh(c.route != std::string("auth"));
        m_plan[c.route].assign(c.answers.begin(), c.answers.end());
        if (what.find("token answered 200 without one") != std::string::npos && c.route == std::string("account"))
            m_plan["auth"].push_back({ 200, R"({"result":9001})" });
        OrderSession session;
        session.Start();
        const Run run = Serve(session, 120);
        EXPECT_TRUE(run.read) << "the account read once the services answer";
        EXPECT_FALSE(session.Refreshing());
        EXPECT_EQ(run.unread, c.unread);
        EXPECT_EQ(Shares(), 2000);
        // Asked again after a pause each time, never at once: the states asked and the pauses
        // between the failed ones' next tries.
        const std::vector<float> states = Asked("account");
        for (size_t i = 2; i < states.size(); ++i)
            EXPECT_GE(states[i] - states[i - 1], 0.9f) << "state " << i;
        const size_t refusedStates = static_cast<size_t>(std::count_if(c.answers.begin(), c.answers.end(),
            [&](const Answer&) { return c.route == std::string("account"); }));
        EXPECT_LE(states.size(), refusedStates + 2);
    }
}

// The market day turned by the screen's clock and by the service's, the service's first or last
// (its clock 0.1-40 s ahead or behind, or its day turning 10 minutes late). An account that held
// nothing (or 1,000 shares) at the start of the day before and bought 2,000 shares that day holds
// them all along: every state the screen takes as the account's reads them (never the old day's
// holdings with the new day's fills, nor the reverse); while the service still answers the day
// before the screen says so and reads the whole account again at a long pause, and once the
// service has turned, its new day's holdings are read. A day's requests answered once without
// their list long before the turn is no turn of the service's ahead of the screen's.
TEST_F(OrderReading, TheServicesDayIsToldByItsDaysRequestsOnEitherSideOfTheTurn)
{
    for (const int heldBefore : { 0, 1000 }) {
        for (const bool bought : { true, false }) {
            if (!heldBefore && !bought)
                continue;
            for (const float lag : { -40.0f, -3.0f, -0.1f, 0.1f, 0.25f, 3.0f, 40.0f, 600.0f }) {
                for (const bool blankEarlier : { false, true }) {
                    if (blankEarlier && (heldBefore || lag != 40.0f))
                        continue;
                    SCOPED_TRACE(std::to_string(heldBefore) + " shares held at the start of the day before, "
                        + (bought ? "2,000 bought that day" : "no order that day") + ", the service's day turning "
                        + std::to_string(lag) + " s after the screen's" + (blankEarlier ? ", its day's requests answered without their list 16 minutes before" : ""));
                    Fresh(true);
                    const float rollAt = blankEarlier ? 1000.0f : 50.0f; // the screen's day turns then
                    bool blanked = false;
                    const float turn = rollAt + lag;
                    const int expected = heldBefore + (bought ? 2000 : 0);
                    m_serve = [&](const std::string& route) -> std::string {
                        const bool newDay = m_now >= turn;
                        if (route == "ZQV_O_07")
                            return R"({"result":"0","poolList":[{"stock_code":"2330","stock_name":"台積電","market_type":"1"}]})";
                        if (route == "ZQV_O_08") {
                            const int held = newDay ? expected : heldBefore;
                            if (!held)
                                return R"({"result":"0","inventoryList":[]})";
                            return R"({"result":"0","inventoryList":[{"stock_code":"2330","stock_name":"台積電","amt":")"
                                + std::to_string(held) + R"(","amt_cost":"1,170,000"}]})";
                        }
                        if (route == "ZQV_O_10") {
                            if (blankEarlier && !blanked && m_now >= 40.0f) {
                                blanked = true;
                                return R"({"result":"0"})";
                            }
                            if (newDay || !bought)
                                return R"({"result":"0","transList":[]})";
                            return R"({"result":"0","transList":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330","qty":"2","px":"585","ot":"L"}]})";
                        }
                        if (route == "account") {
                            if (newDay || !bought)
                                return R"({"data":[]})";
                            return R"({"data":[{"oid":"O1","requests":[{"req":"Q1","oid":"O1","fn":"N","bs":"B","sym":"2330"}],)"
                                   R"("orderFills":[{"oid":"O1","sym":"2330","qty":"2","px":"585"}]}]})";
                        }
                        return {};
                    };
                    OrderSession session;
                    session.Start("20250312");
                    bool rolled = false;
                    float idle = 0;
                    std::string wrong;
                    bool unread = false;
                    bool saidAtLag = false;   // said that the holdings may be of the day before while the service lags
                    bool saidWrongly = false; // said so long after the service turned
                    int wholeDuringLag = 0;
                    const float end = rollAt + std::max(lag, 0.0f) + 60.0f;
                    for (float t = 0; t < end; t += 0.05f) {
                        m_now = t;
                        if (!rolled && t >= rollAt) {
                            rolled = true;
                            // As the screen's day roll does: the day before's orders go, the whole
                            // account is read for the new day.
                            m_hub.orderList.Clear();
                            session.ReadAll("20250313");
                        }
                        if (session.Refreshing()) {
                            idle = 0;
                        } else if ((idle += 0.05f) >= 10.0f) {
                            idle = 0;
                            session.Reconcile(); // the periodic reading
                        }
                        session.Update(0.05f, m_hub);
                        for (int answered = 0; answered < 8 && !m_connection.sent.empty(); ++answered) {
                            if (OldestRoute() == "ZQV_O_07" && rolled && t > rollAt + 1 && t < turn)
                                ++wholeDuringLag;
                            ASSERT_NO_FATAL_FAILURE(AnswerOldest(false));
                            for (const RecordedUiMessage& message : m_messages.Take()) {
                                if (message.id == EventBusyIndicator)
                                    continue;
                                const OrderSession::Step step = session.OnEvent(message.id, static_cast<int>(message.a), m_hub, message.text);
                                if (step.rebuild && !session.OldDay() && Shares() != expected && wrong.empty())
                                    wrong = std::to_string(Shares()) + " shares taken at " + std::to_string(t) + " s";
                            }
                        }
                        unread = unread || session.Unread();
                        if (bought && lag >= 3.0f && t > rollAt + 1 && t < turn - 0.5f)
                            saidAtLag = saidAtLag || session.OldDay();
                        if (t > std::max(turn, rollAt) + 35.0f)
                            saidWrongly = saidWrongly || session.OldDay();
                    }
                    m_serve = nullptr;
                    EXPECT_EQ(wrong, "") << "a state of one day's holdings with another day's fills";
                    EXPECT_EQ(Shares(), expected);
                    // A reply without its list is a failed step, told as the outage until the
                    // next try reads the account.
                    EXPECT_EQ(unread, blankEarlier) << "a failure only where a reply came without its list";
                    EXPECT_FALSE(saidWrongly) << "the day before said after the service turned";
                    if (bought && lag >= 3.0f) {
                        EXPECT_TRUE(saidAtLag) << "the day before said while the service lags";
                        EXPECT_LE(wholeDuringLag, static_cast<int>(lag / 30.0f) + 2) << "asked again at a long pause";
                    }
                }
            }
        }
    }
}

} // namespace
