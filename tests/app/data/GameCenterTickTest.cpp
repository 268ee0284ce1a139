// The data hub's tick: what it sends on which frame in each login state, the market-data token's life
// (asked after login or a reset, asked again after growing pauses while it fails, dropped after 23
// hours), the trading-day data and the next trading day.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "shell/Configuration.h"
#include "shell/Settings.h"
#include "shell/UserProfile.h"
#include "stream/StreamText.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/StringTableFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// 2025-03-12 (a Wednesday) 10:30:00 in Taiwan, as UTC seconds.
constexpr int64_t kWednesdayMorning = 1741746600;

class HubTick : public StringTableFixture {
protected:
    void SetUp() override
    {
        TaiwanClock::Freeze(kWednesdayMorning);
        Settings::Instance().Set("service.tuk.base", "https://tuk.test/tuk2-api/");
        m_folder = std::filesystem::temp_directory_path() / ("quorvex-tick-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_profile.UserFolder = m_folder.string() + "/";
        m_profile.Load((m_folder / "user_profile.xml").string());
        m_profile.Tuk2TokenUpdateTime = TaiwanNowText();
    }
    void TearDown() override
    {
        StringTableFixture::TearDown();
        Settings::Instance().Set("service.tuk.base", "");
        TaiwanClock::UseSystemClock();
        std::filesystem::remove_all(m_folder);
    }

    // The paths (after the base) of the requests sent since the last call.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> paths;
        while (RefPtr<HTTPRequest> request = m_connection.Next()) {
            m_requests.push_back(request);
            paths.push_back(request->url.substr(std::string("https://tuk.test/tuk2-api/").size()));
        }
        return paths;
    }

    void Frames(int count, float seconds)
    {
        for (int i = 0; i < count; ++i)
            m_hub.Tick(seconds);
    }

    std::filesystem::path m_folder;
    UserProfile m_profile { "" };
    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
    std::vector<RefPtr<HTTPRequest>> m_requests;
};

using Paths = std::vector<std::string>;

TEST_F(HubTick, BeforeLoginNothingIsSent)
{
    Frames(1000, 0.05f);
    m_hub.loginState.Set(1);
    Frames(100, 0.05f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HubTick, AfterLoginTheTokenIsAskedForAndAFailedAskIsRepeatedAfterGrowingPauses)
{
    m_hub.loginState.Set(2);
    m_hub.Tick(0.05f);
    EXPECT_TRUE(Sent().empty());
    m_hub.Tick(0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    const HTTPRequest& auth = *m_requests.back();
    EXPECT_EQ(auth.isGet, 0);
    EXPECT_EQ(auth.headers, "");
    std::string id;
    std::string secret;
    EXPECT_TRUE(auth.FindParam("appId", id));
    EXPECT_TRUE(auth.FindParam("appSecret", secret));
    EXPECT_EQ(id, GetTukApiAppId());
    EXPECT_EQ(secret, GetTukApiAppSecret());

    // While it runs: no second request, and a reset changes nothing.
    EXPECT_FALSE(m_hub.RequestAuthToken(false, {}));
    m_hub.ResetAuthToken();
    Frames(20, 0.05f);
    EXPECT_TRUE(Sent().empty());

    m_connection.Answer(*m_requests.back(), R"({"message":"down"})", 503);
    EXPECT_FALSE(m_hub.authInFlight.Get());
    EXPECT_EQ(m_messages.Take().back(), (RecordedUiMessage { EventAuthTokenReady, 9050, 0, -1, "" }));
    // At the login the login screen decides; in the session a failure is tried again after a
    // pause, and each further failure waits twice as long.
    Frames(400, 0.05f);
    EXPECT_TRUE(Sent().empty());
    m_hub.loginState.Set(3);
    Frames(190, 0.05f);
    EXPECT_TRUE(Sent().empty());
    Frames(20, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_connection.Answer(*m_requests.back(), R"({"message":"down"})", 503);
    Frames(390, 0.05f);
    EXPECT_TRUE(Sent().empty());
    Frames(20, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_connection.Answer(*m_requests.back(), "", 200);

    // A reset asks at once.
    m_hub.ResetAuthToken();
    Frames(2, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_profile.Tuk2TokenUpdateTime.clear();
    TaiwanClock::Advance(5);
    m_connection.Answer(*m_requests.back(), R"({"token":"bearer-1"})");
    EXPECT_EQ(m_hub.marketDataToken.Get(), "bearer-1");
    EXPECT_EQ(m_profile.Tuk2TokenUpdateTime, "2025/03/12 10:30:05");
    EXPECT_EQ(m_messages.Take().back(), (RecordedUiMessage { EventAuthTokenReady, 0, 0, -1, "" }));

    // A reply without a token keeps the one held, and still reports success.
    m_hub.RequestAuthToken(false, {});
    Sent();
    m_connection.Answer(*m_requests.back(), R"({"expiresIn":"86400"})");
    EXPECT_EQ(m_hub.marketDataToken.Get(), "bearer-1");
}

// In a session nothing but the tick asks for a token, and every market-data request is refused
// without one: a failed ask (at a daily reset, after a 401) is asked again after a pause, or every
// screen would go without market data until the next reset.
TEST_F(HubTick, InASessionAFailedTokenIsAskedAgainAfterAPause)
{
    m_hub.loginState.Set(3);
    Frames(3, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_connection.Answer(*m_requests.back(), R"({"message":"down"})", 503);
    Frames(190, 0.05f);
    EXPECT_TRUE(Sent().empty()) << "not before the pause";
    Frames(20, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_connection.Answer(*m_requests.back(), R"({"token":"bearer-2"})");
    EXPECT_EQ(m_hub.marketDataToken.Get(), "bearer-2");
    Sent();
    Frames(1000, 0.05f);
    for (const std::string& path : Sent())
        EXPECT_NE(path, "auth");
}

// Whether a token was asked for among the paths sent.
bool AskedForAToken(const std::vector<std::string>& paths)
{
    return std::find(paths.begin(), paths.end(), "auth") != paths.end();
}

// A screen's ask refused with 401 comes to one rule. An ask made with a token replaced since renews
// nothing: the held token is announced again and the refused ask goes again with it. Renewing for it
// would replace a good token, and each new token sends every waiting screen's asks again: asks in
// flight with the token before would renew once more, without end.
TEST_F(HubTick, ARefusalOfAnAskMadeWithATokenReplacedSinceRenewsNothing)
{
    m_hub.loginState.Set(3);
    m_hub.marketDataToken.Set("before");
    ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
    Sent();
    RefPtr<HTTPRequest> refused = m_requests.back();
    m_hub.marketDataToken.Set("held");
    m_messages.Take();
    m_connection.Answer(*refused, R"({"message":"expired"})", 401);
    m_hub.RenewRefusedToken(false, "AnyScreen");
    Frames(20, 0.05f);
    EXPECT_FALSE(AskedForAToken(Sent()));
    EXPECT_EQ(m_hub.marketDataToken.Get(), "held");
    const auto messages = m_messages.Take();
    EXPECT_NE(std::find(messages.begin(), messages.end(), RecordedUiMessage { EventAuthTokenReady, 0, 0, -1, "" }),
        messages.end())
        << "the screens waiting ask again with the held token";
}

// A refusal of the held token renews it at once and a failed renewal is asked again after the tick's
// pause (the refused token is not kept, or the waiting screens would wait until the reset). A new
// token refused again soon after it came is renewed after a pause that doubles: a service refusing
// every token is not asked for one as fast as it answers.
TEST_F(HubTick, ARefusedHeldTokenIsRenewedAtOnceThenAtAPaceWhileNewTokensAreRefused)
{
    m_hub.loginState.Set(3);
    m_hub.marketDataToken.Set("held");
    const auto refuseAnAsk = [this] {
        ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
        Sent();
        m_connection.Answer(*m_requests.back(), R"({"message":"expired"})", 401);
        m_hub.RenewRefusedToken(false, "AnyScreen");
    };
    refuseAnAsk();
    ASSERT_EQ(Sent(), Paths { "auth" }) << "at once";
    m_connection.Answer(*m_requests.back(), R"({"message":"down"})", 503);
    EXPECT_EQ(m_hub.marketDataToken.Get(), "");
    Frames(210, 0.05f);
    ASSERT_EQ(Sent(), Paths { "auth" }) << "a failed renewal is asked again";
    m_connection.Answer(*m_requests.back(), R"({"token":"second"})");
    ASSERT_EQ(m_hub.marketDataToken.Get(), "second");
    for (const float pause : { 10.0f, 20.0f, 40.0f }) {
        Frames(10, 0.05f);
        Sent();
        refuseAnAsk();
        EXPECT_EQ(m_hub.marketDataToken.Get(), "");
        Frames(static_cast<int>(pause / 0.05f) - 4, 0.05f);
        EXPECT_FALSE(AskedForAToken(Sent())) << "not before " << pause << " s";
        Frames(8, 0.05f);
        ASSERT_EQ(Sent(), Paths { "auth" }) << "after " << pause << " s";
        m_connection.Answer(*m_requests.back(), R"({"token":"again"})");
    }
    // A token that serves a minute without a refusal starts the pace over.
    Frames(1300, 0.05f);
    Sent();
    refuseAnAsk();
    EXPECT_EQ(Sent(), Paths { "auth" });
}

TEST_F(HubTick, ATokenArrivingAfterALogoutIsDropped)
{
    m_hub.loginState.Set(2);
    ASSERT_TRUE(m_hub.RequestAuthToken(false, {}));
    ASSERT_EQ(Sent(), Paths { "auth" });
    m_hub.Logout();
    m_connection.Answer(*m_requests.back(), R"({"token":"late"})");
    EXPECT_EQ(m_hub.marketDataToken.Get(), "");
    EXPECT_FALSE(m_hub.authInFlight.Get());
    Frames(100, 0.05f);
    EXPECT_TRUE(Sent().empty()); // nothing is asked for on nobody's behalf
}

TEST_F(HubTick, WithATokenTheMasterListAndTheTradingDayDataFollow)
{
    m_hub.loginState.Set(2);
    m_hub.marketDataToken.Set("tk");
    m_hub.Tick(0.05f);
    EXPECT_TRUE(Sent().empty());
    m_hub.Tick(0.05f);
    EXPECT_EQ(Sent(), (Paths { "api/data/BU25-14693b", "api/isTradingDay", "api/notTradingDays" }));
    for (const RefPtr<HTTPRequest>& request : m_requests) {
        EXPECT_EQ(request->headers, "Authorization:Bearer tk");
        EXPECT_EQ(request->isGet, 1);
    }
    // The master list once a minute, the trading-day data every six hours once today's answer is in.
    m_connection.Answer(*m_requests[1], R"({"isTradingDay":"1"})");
    Frames(59, 1);
    EXPECT_TRUE(Sent().empty());
    m_hub.Tick(1);
    EXPECT_EQ(Sent(), Paths { "api/data/BU25-14693b" });
    Frames(21539, 1);
    EXPECT_EQ(Sent().size(), 358u);
    m_hub.Tick(1);
    EXPECT_EQ(Sent(), (Paths { "api/data/BU25-14693b", "api/isTradingDay", "api/notTradingDays" }));
}

TEST_F(HubTick, ARefusedMasterListIsTriedOnEveryFrame)
{
    m_hub.marketDataToken.Set("tk");
    m_connection.accept = false;
    Frames(5, 0.1f);
    m_connection.accept = true;
    m_hub.Tick(0.01f);
    EXPECT_EQ(Sent(), Paths { "api/data/BU25-14693b" });
    m_hub.Tick(0.01f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HubTick, EachChainTimerSendsItsRequestOnceAfterItRunsOut)
{
    m_hub.marketDataToken.Set("tk");
    m_hub.masterListCountdown = 1000;
    m_hub.tradingDayCountdown = 1000;
    m_hub.stockFuturesCountdown.Set(0.05f);
    m_hub.etfListCountdown.Set(0.1f);
    m_hub.convertibleBondsCountdown.Set(0.15f);
    m_hub.brokerIdsCountdown.Set(0.2f);
    m_hub.Tick(0.04f);
    EXPECT_TRUE(Sent().empty());
    m_hub.Tick(0.02f);
    EXPECT_EQ(Sent(), Paths { "api/data/E4-13028b" });
    m_hub.Tick(0.05f);
    EXPECT_EQ(Sent(), Paths { "api/data/BU1-10015b" });
    m_hub.Tick(0.2f);
    EXPECT_EQ(Sent(), (Paths { "api/data/BU1-10037b", "api/sc/brokerIds" }));
    Frames(100, 0.05f);
    EXPECT_TRUE(Sent().empty());
    // Logout stops a chain that has not run out yet.
    m_hub.etfListCountdown.Set(0.1f);
    m_hub.Logout();
    m_hub.marketDataToken.Set("tk");
    m_hub.tradingDayCountdown = 1000; // the token reset asked for the trading-day data again
    Frames(10, 0.05f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HubTick, ATokenOlderThanTwentyThreeHoursIsDropped)
{
    struct Case {
        int64_t age;
        bool dropped;
    };
    const Case cases[] = {
        { 23 * 3600 + 1, true },
        { 22 * 3600 + 59 * 60, false },
        { -1, true }, // no token time at all
    };
    for (const Case& c : cases) {
        GameCenter hub(nullptr, &m_connection);
        hub.marketDataToken.Set("tk");
        hub.masterListCountdown = hub.tradingDayCountdown = 1e6f;
        if (c.age < 0) {
            m_profile.Tuk2TokenUpdateTime.clear();
        } else {
            TaiwanClock::Advance(-c.age);
            m_profile.Tuk2TokenUpdateTime = TaiwanNowText();
            TaiwanClock::Advance(c.age);
        }
        hub.Tick(0.001f);
        EXPECT_EQ(hub.marketDataToken.Get().empty(), c.dropped) << c.age;
        // The next check comes half an hour later.
        hub.marketDataToken.Set("tk");
        m_profile.Tuk2TokenUpdateTime.clear();
        hub.Tick(1799);
        EXPECT_EQ(hub.marketDataToken.Get(), "tk");
        hub.Tick(1.01f);
        EXPECT_EQ(hub.marketDataToken.Get(), "");
        Sent();
    }
}

TEST_F(HubTick, TradingDayFlagAndNonTradingDays)
{
    m_hub.marketDataToken.Set("tk");
    ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
    m_connection.AnswerNext(R"({"isTradingDay":"1"})");
    EXPECT_TRUE(m_hub.isTradingDay.Get());
    ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
    m_connection.AnswerNext("", 500);
    EXPECT_TRUE(m_hub.isTradingDay.Get());
    ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
    m_connection.AnswerNext(R"({"isTradingDay":"0"})");
    EXPECT_FALSE(m_hub.isTradingDay.Get());

    ASSERT_TRUE(m_hub.RequestNonTradingDays(false, {}));
    m_connection.AnswerNext(R"({"data":["20250317","20250317","20250404"]})");
    ASSERT_TRUE(m_hub.RequestNonTradingDays(false, {}));
    m_connection.AnswerNext(R"(["20250501"])");
    EXPECT_EQ(m_hub.nonTradingDays.Get(), (std::set<std::string> { "20250317", "20250404", "20250501" }));
    // Neither reply posts anything but the end of the busy notice.
    for (const RecordedUiMessage& message : m_messages.Take())
        EXPECT_EQ(message.id, EventBusyIndicator);

    m_hub.marketDataToken.Set({});
    EXPECT_FALSE(m_hub.RequestIsTradingDay(false, {}));
    EXPECT_FALSE(m_hub.RequestNonTradingDays(false, {}));
}

// Whether today trades is asked every half minute until today's answer is in: at start, after a
// failed or refused ask, and past the midnight after the last answer. Meanwhile the clock and the
// calendar the hub holds decide, as they do for a client that has just started.
TEST_F(HubTick, UntilTodaysAnswerIsInTheClockAndTheCalendarDecideAndItIsAskedAgainSoon)
{
    LoadTexts("108\t%04d%02d%02d\t%04d%02d%02d\t%04d%02d%02d");
    // How many asks went out since the last look; `ask` is the newest.
    RefPtr<HTTPRequest> ask;
    const auto asked = [this, &ask] {
        size_t count = 0;
        const Paths paths = Sent();
        for (size_t i = 0; i < paths.size(); ++i) {
            if (paths[i] == "api/isTradingDay") {
                ask = m_requests[m_requests.size() - paths.size() + i];
                ++count;
            }
        }
        return count;
    };
    m_hub.marketDataToken.Set("tk");
    m_hub.masterListCountdown = 1e6f;
    m_hub.Tick(0.2f);
    ASSERT_EQ(asked(), 1u);
    EXPECT_TRUE(m_hub.TradesToday()) << "a Wednesday, before any answer";
    EXPECT_FALSE(m_hub.isTradingDay.Get());

    // A failed answer: the weekday still trades, and the ask comes again within the minute.
    m_connection.Answer(*ask, "busy", 503);
    EXPECT_TRUE(m_hub.TradesToday());
    Frames(29, 1);
    EXPECT_EQ(asked(), 0u);
    Frames(2, 1);
    ASSERT_EQ(asked(), 1u);

    // A refused ask is tried again as soon.
    m_connection.accept = false;
    Frames(31, 1);
    m_connection.accept = true;
    Frames(31, 1);
    ASSERT_EQ(asked(), 1u);

    // Today's answer holds for six hours, whatever the calendar says.
    m_hub.nonTradingDays.Set({ "20250312" });
    EXPECT_FALSE(m_hub.TradesToday()) << "a day the calendar closes";
    m_connection.Answer(*ask, R"({"isTradingDay":"1"})");
    EXPECT_TRUE(m_hub.TradesToday());
    Frames(3600, 1);
    EXPECT_EQ(asked(), 0u);

    // Past midnight yesterday's answer no longer speaks for the day: the calendar does, and the
    // hub asks again.
    m_hub.nonTradingDays.Set({ "20250313" });
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 13, 0, 0, 30));
    EXPECT_FALSE(m_hub.TradesToday());
    EXPECT_TRUE(m_hub.isTradingDay.Get());
    Frames(31, 1);
    ASSERT_EQ(asked(), 1u);
    m_connection.Answer(*ask, R"({"isTradingDay":"1"})");
    EXPECT_TRUE(m_hub.TradesToday()) << "the service's answer overrules the calendar";

    // An answer asked before midnight and come after speaks of the day before: Friday's "trades"
    // does not open Saturday; the hub asks again for the new day.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 14, 23, 59, 50));
    ASSERT_TRUE(m_hub.RequestIsTradingDay(false, {}));
    ASSERT_EQ(asked(), 1u);
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 15, 0, 0, 10));
    m_connection.Answer(*ask, R"({"isTradingDay":"1"})");
    EXPECT_FALSE(m_hub.isTradingDay.OfToday().has_value());
    EXPECT_FALSE(m_hub.TradesToday()) << "Friday's answer taken for Saturday";
    Frames(31, 1);
    EXPECT_EQ(asked(), 1u) << "the new day is asked";
    // Saturday without an answer does not trade.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 15, 9, 0, 0));
    EXPECT_FALSE(m_hub.TradesToday());

    // A detached window's hub takes the answer with its day.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 13, 9, 0, 0));
    m_hub.loginState.Set(3);
    GameCenter detached(nullptr, &m_connection);
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 13, 9, 30, 0));
    detached.CopySession(m_hub);
    EXPECT_TRUE(detached.TradesToday());
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 17, 9, 30, 0));
    detached.nonTradingDays.Set({ "20250317" });
    EXPECT_FALSE(detached.TradesToday());
}

// The service's calendar is kept in the user's folder: a start on a weekday holiday whose two
// calendar asks both fail still knows the day for one without trading, and its market day for the
// trading day before, as a weekend's.
TEST_F(HubTick, TheLastCalendarHoldsAcrossARestartWhoseAsksFail)
{
    m_profile.UserFolder = m_folder.string() + "/";
    m_hub.marketDataToken.Set("tk");
    ASSERT_TRUE(m_hub.RequestNonTradingDays(false, {}));
    m_connection.AnswerNext(R"({"data":["20250317","20250404"]})");

    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 17, 9, 30, 0));
    GameCenter restarted(nullptr, &m_connection);
    restarted.marketDataToken.Set("tk");
    ASSERT_TRUE(restarted.RequestIsTradingDay(false, {}));
    m_connection.AnswerNext("", 503);
    ASSERT_TRUE(restarted.RequestNonTradingDays(false, {}));
    m_connection.AnswerNext("", 503);
    EXPECT_FALSE(restarted.TradesToday()) << "the holiday the last calendar named";
    EXPECT_EQ(restarted.MarketDay(), "20250314") << "the Friday's session stands";
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 18, 8, 30, 0));
    EXPECT_TRUE(restarted.TradesToday());
    EXPECT_EQ(restarted.MarketDay(), "20250318");

    // A calendar that comes later adds its days to those kept.
    ASSERT_TRUE(restarted.RequestNonTradingDays(false, {}));
    m_connection.AnswerNext(R"({"data":["20250501"]})");
    GameCenter again(nullptr, &m_connection);
    EXPECT_EQ(again.nonTradingDays.Get(), (std::set<std::string> { "20250317", "20250404", "20250501" }));
}

TEST_F(HubTick, TheNextTradingDaySkipsWeekendsAndClosedDays)
{
    LoadTexts("107\t%d/%02d/%02d\t%d/%02d/%02d\t%d/%02d/%02d\n108\t%04d%02d%02d\t%04d%02d%02d\t%04d%02d%02d");
    m_hub.nonTradingDays.Set({ "20250317", "20250101" });
    struct Case {
        const char* date;
        const char* next;
    };
    const Case cases[] = {
        { "2025/03/12", "2025/03/13" },
        { "2025/03/13 13:30:00", "2025/03/14" },
        { "2025/03/07", "2025/03/10" }, // Friday to Monday
        { "2025/03/14", "2025/03/18" }, // Monday closed
        { "2024/12/31", "2025/01/02" },
    };
    for (const Case& c : cases) {
        std::string next;
        m_hub.NextTradingDay(next, c.date);
        EXPECT_EQ(next, c.next) << c.date;
    }
}

} // namespace

// The market day the trading service tells: from 08:30 of a trading day that day, else the trading
// day before it, a weekday the calendar closes (a holiday) passed over as a weekend is.
TEST_F(HubTick, TheMarketDayPassesOverTheHolidaysTheCalendarNames)
{
    LoadTexts("107\t%d/%02d/%02d\t%d/%02d/%02d\t%d/%02d/%02d\n108\t%04d%02d%02d\t%04d%02d%02d\t%04d%02d%02d");
    // Friday 2025-04-04 and Thursday 04-03 closed.
    m_hub.nonTradingDays.Set({ "20250403", "20250404" });
    struct Case {
        int month, day, hour, minute;
        const char* marketDay;
    };
    const Case cases[] = {
        { 4, 2, 10, 30, "20250402" },
        { 4, 3, 8, 29, "20250402" },
        { 4, 3, 8, 30, "20250402" }, // a holiday's morning: the day before's
        { 4, 4, 12, 0, "20250402" },
        { 4, 6, 12, 0, "20250402" }, // the weekend after it
        { 4, 7, 8, 29, "20250402" },
        { 4, 7, 8, 30, "20250407" },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanDateMoment(2025, c.month, c.day, c.hour, c.minute));
        EXPECT_EQ(m_hub.MarketDay(), c.marketDay) << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
    TaiwanClock::UseSystemClock();
}
