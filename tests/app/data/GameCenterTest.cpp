// The data hub's session: editions and their settings, a detached window's copy of the session,
// logout, the token reset, and handing requests to the connection.
#include "data/DataHubEvents.h"
#include "data/GameCenterRecords.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UserProfile.h"
#include "tests/app/data/UiMessageRecorder.h"

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The window's run-loop context as far as the hub sees it: something requests keep alive.
class Context : public RefCountable {
};

using Range = std::array<float, 2>;

TEST(GameCenterSession, EditionsTakeTheirStringsAndEditionTwoItsProfileSettings)
{
    UserProfile profile("/nonexistent/");
    GameCenter hub(nullptr, nullptr);
    EXPECT_EQ(hub.loginState.Get(), 0);
    EXPECT_EQ(hub.longShortCount, 7);
    EXPECT_FLOAT_EQ(hub.tokenAgeCountdown, 0.001f);
    EXPECT_FLOAT_EQ(hub.masterListCountdown, 0.1f);
    EXPECT_FLOAT_EQ(hub.etfListCountdown.Get(), 0.0f);

    using Getter = std::string (*)();
    const Getter codes[] = { GetProductType0Code, GetProductType1Code, GetProductType2Code, GetProductType3Code,
        GetProductType4Code, GetProductType5Code, GetProductType6Code };
    const Getter courses[] = { GetProductType0CourseUrl, GetProductType1CourseUrl, GetProductType2CourseUrl,
        GetProductType3CourseUrl, GetProductType4CourseUrl, GetProductType5CourseUrl, GetProductType6CourseUrl };
    for (int type = 0; type < 7; ++type) {
        hub.SelectProduct(type);
        EXPECT_EQ(hub.productType, type);
        EXPECT_FALSE(hub.productId.empty());
        EXPECT_EQ(hub.productId, codes[type]());
        EXPECT_EQ(hub.courseListUrl, courses[type]());
    }
    hub.SelectProduct(9);
    EXPECT_EQ(hub.productId, GetProductType7Code());
    EXPECT_EQ(hub.courseListUrl, "");

    struct Case {
        int16_t amount, change, up, down;
        uint8_t exclude, count;
        Range amountRange, changeRange;
        float upThreshold, downThreshold;
        bool flag;
        int longShort;
    };
    const Case cases[] = {
        { 1, 4, 0, 4, 1, 0, { 50000, 1000000000 }, { 2, 5 }, 1.6f, 3, true, 5 },
        { -1, -1, -1, -1, 0, 1, { 0, 0 }, { 0, 0 }, 0, 0, false, 7 },
        { 0, 6, 4, 0, 0, 2, { 40000, 100000 }, { 8, 100 }, 5, 1.3f, false, 10 },
        // Beyond their tables, indices leave the settings as they were reset.
        { 3, 7, 5, 5, 2, 3, { 0, 0 }, { 0, 0 }, 0, 0, true, 7 },
    };
    for (const Case& c : cases) {
        profile.EstimateGold = c.amount;
        profile.SpreadRate = c.change;
        profile.AttackUp = c.up;
        profile.AttackDown = c.down;
        profile.ExcludeDayTradingForbidden = c.exclude;
        profile.TrailingStop = c.count;
        hub.SelectProduct(2);
        EXPECT_EQ(hub.amountRange, c.amountRange);
        EXPECT_EQ(hub.changeRange, c.changeRange);
        EXPECT_FLOAT_EQ(hub.signalUpThreshold, c.upThreshold);
        EXPECT_FLOAT_EQ(hub.signalDownThreshold, c.downThreshold);
        EXPECT_EQ(hub.rowExcludeFlag, c.flag);
        EXPECT_EQ(hub.longShortCount, c.longShort);
        // Another edition drops them.
        hub.SelectProduct(3);
        EXPECT_EQ(hub.amountRange, (Range { 0, 0 }));
        EXPECT_EQ(hub.longShortCount, 7);
    }
}

TEST(GameCenterSession, ADetachedWindowCopiesTheSession)
{
    UserProfile profile("/nonexistent/");
    profile.AttackUp = 1;
    profile.TrailingStop = 0;
    GameCenter main(nullptr, nullptr);
    main.SelectProduct(2);
    main.longShortCount = 99; // what the main window changed since is not copied
    main.memberInfo.Set({ "m1", "token", "broker-account", "broker", "demo", "nick", "e@x", 1, 50 });
    main.marketDataToken.Set("market");
    main.ostrelToken.Set("ostrel");
    main.tavToken.Set("tav");
    main.cbLogicToken.Set("cb");
    main.lecturerLogicToken.Set("lecturer");
    main.tradeStateToken.Set("trade");
    main.courseGroupsText.Set("[groups]");
    main.loginState.Set(3);
    main.isTradingDay.Set(true);
    main.dayKLineList.PushBack(new GameCenter::CandleChartData);

    Context context;
    GameCenter detached(&context, main);
    EXPECT_EQ(detached.owner, &context);
    EXPECT_EQ(detached.connection, main.connection);
    EXPECT_EQ(detached.loginState.Get(), 3);
    EXPECT_EQ(detached.productType, 2);
    EXPECT_EQ(detached.productId, main.productId);
    EXPECT_FLOAT_EQ(detached.signalUpThreshold, 2);
    EXPECT_EQ(detached.longShortCount, 5);
    EXPECT_TRUE(detached.isTradingDay.Get());
    const MemberInfo member = detached.memberInfo.Get();
    EXPECT_EQ(member.memberId, "m1");
    EXPECT_EQ(member.memberToken, "token");
    EXPECT_EQ(member.account, "demo");
    EXPECT_EQ(member.nickname, "");
    EXPECT_EQ(member.point, 0);
    EXPECT_EQ(detached.marketDataToken.Get(), "market");
    EXPECT_EQ(detached.ostrelToken.Get(), "ostrel");
    EXPECT_EQ(detached.tavToken.Get(), "tav");
    EXPECT_EQ(detached.cbLogicToken.Get(), "cb");
    EXPECT_EQ(detached.lecturerLogicToken.Get(), "lecturer");
    EXPECT_EQ(detached.courseGroupsText.Get(), "[groups]");
    EXPECT_EQ(detached.tradeStateToken.Get(), "");
    EXPECT_EQ(detached.dayKLineList.Count(), 0); // a detached window asks for its own data
    EXPECT_EQ(detached.GetProductString(), "tav");

    detached.loginState.Set(1);
    detached.CopySession(detached);
    EXPECT_EQ(detached.loginState.Get(), 1);
}

TEST(GameCenterSession, LogoutEndsTheSessionAndKeepsTheData)
{
    UserProfile profile("/nonexistent/");
    GameCenter hub(nullptr, nullptr);
    hub.SelectProduct(0);
    hub.loginState.Set(3);
    hub.memberInfo.Set({ "m1", "token", "", "", "demo", "", "", 1, 2 });
    hub.marketDataToken.Set("market");
    hub.ostrelToken.Set("ostrel");
    hub.tradeStateToken.Set("trade");
    hub.courseGroupsText.Set("g");
    hub.etfListCountdown.Set(0.1f);
    hub.brokerIdsCountdown.Set(0.2f);
    hub.reauthCountdown = -3;
    hub.signalUpThreshold = 4;
    hub.dayKLineList.PushBack(new GameCenter::CandleChartData);
    hub.stockGroupList.PushBack(new GameCenter::StockGroup);
    hub.SectorListsOf("IndustryListUI").summaries[3].PushBack(new GameCenter::Industry);
    hub.tacticsList.PushBack(new TacticsRecord);
    hub.corporateLists[0].PushBack(new GameCenter::CorporateData);
    hub.corporateLists[1].PushBack(new GameCenter::CorporateData);
    hub.etf0050Holdings.Set({ "2330" });
    EXPECT_EQ(hub.GetProductString(), "ostrel");

    hub.Logout();
    EXPECT_EQ(hub.loginState.Get(), 0);
    EXPECT_EQ(hub.marketDataToken.Get(), "");
    EXPECT_EQ(hub.ostrelToken.Get(), "");
    EXPECT_EQ(hub.courseGroupsText.Get(), "");
    EXPECT_EQ(hub.memberInfo.Get().memberToken, "");
    EXPECT_EQ(hub.memberInfo.Get().point, 0);
    EXPECT_FLOAT_EQ(hub.etfListCountdown.Get(), 0);
    EXPECT_FLOAT_EQ(hub.brokerIdsCountdown.Get(), 0);
    EXPECT_FLOAT_EQ(hub.reauthCountdown, 0.1f);
    EXPECT_FLOAT_EQ(hub.signalUpThreshold, 0);
    EXPECT_EQ(hub.stockGroupList.Count(), 0);
    EXPECT_EQ(hub.SectorListsOf("IndustryListUI").summaries[3].Count(), 0);
    EXPECT_EQ(hub.tacticsList.Count(), 0);
    EXPECT_EQ(hub.corporateLists[1].Count(), 0);
    EXPECT_TRUE(hub.etf0050Holdings.Get().empty());
    EXPECT_EQ(hub.GetProductString(), "");
    // What logout leaves: the stock's own data, the trade-state token and the edition.
    EXPECT_EQ(hub.dayKLineList.Count(), 1);
    EXPECT_EQ(hub.corporateLists[0].Count(), 1);
    EXPECT_EQ(hub.tradeStateToken.Get(), "trade");
    EXPECT_EQ(hub.productType, 0);
    EXPECT_FALSE(hub.productId.empty());
}

TEST(GameCenterSession, TokenResetWaitsForARunningAuthentication)
{
    GameCenter hub(nullptr, nullptr);
    hub.marketDataToken.Set("market");
    hub.reauthCountdown = -1;
    hub.tradingDayCountdown = 5000;
    hub.authInFlight.Set(true);
    hub.ResetAuthToken();
    EXPECT_EQ(hub.marketDataToken.Get(), "market");
    EXPECT_FLOAT_EQ(hub.reauthCountdown, -1);
    hub.authInFlight.Set(false);
    hub.ResetAuthToken();
    EXPECT_EQ(hub.marketDataToken.Get(), "");
    EXPECT_FLOAT_EQ(hub.reauthCountdown, 0.1f);
    EXPECT_FLOAT_EQ(hub.tradingDayCountdown, 0.1f);
}

// A connection that queues nothing: it accepts or refuses, and says what it was given.
class RecordingConnection : public HTTPConnection {
public:
    bool Send(HTTPRequest* request) override
    {
        windowIdWhenSent = request->windowId;
        refCountWhenSent = request->GetRefCount();
        if (!accept)
            return false;
        taken.push_back(RefPtr<HTTPRequest>::Adopt(request)); // the reference the hub handed over
        return true;
    }

    bool accept { true };
    int windowIdWhenSent { -2 };
    int refCountWhenSent { 0 };
    std::vector<RefPtr<HTTPRequest>> taken;
};

TEST(GameCenterSend, TheRequestCarriesItsWindowAndItsContext)
{
    UiMessageRecorder messages;
    RecordingConnection connection;
    auto* context = new Context;
    GameCenter hub(context, &connection);
    SetCurrentUiWindowId(4);

    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("https://127.0.0.1/x", 1));
    ASSERT_TRUE(hub.Send(request, true));
    EXPECT_EQ(connection.windowIdWhenSent, 4); // in place before the worker can see the request
    EXPECT_EQ(request->windowId, 4);
    EXPECT_EQ(request->owner.Get(), context);
    EXPECT_EQ(context->GetRefCount(), 2);
    EXPECT_EQ(request->GetRefCount(), 2);
    EXPECT_EQ(messages.Take(),
        (std::vector<RecordedUiMessage> { { EventBusyIndicator, 1, reinterpret_cast<intptr_t>(request.Get()), 4, {} } }));

    // Without the busy flag nothing is posted; a refused request keeps its counts, and its busy
    // notice is withdrawn.
    auto quiet = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("https://127.0.0.1/y", 1));
    ASSERT_TRUE(hub.Send(quiet, false));
    EXPECT_TRUE(messages.Take().empty());
    auto refused = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("https://127.0.0.1/z", 1));
    connection.accept = false;
    EXPECT_FALSE(hub.Send(refused, true));
    EXPECT_EQ(refused->GetRefCount(), 1);
    EXPECT_EQ(refused->windowId, -1);
    const auto refusedId = reinterpret_cast<intptr_t>(refused.Get());
    EXPECT_EQ(messages.Take(),
        (std::vector<RecordedUiMessage> { { EventBusyIndicator, 1, refusedId, 4, {} }, { EventBusyIndicator, 0, refusedId, 4, {} } }));

    // The context lives while a request holds it.
    connection.taken.clear();
    request.Reset();
    quiet.Reset();
    refused.Reset();
    EXPECT_EQ(context->GetRefCount(), 1);
    context->Release();
    SetCurrentUiWindowId(-1);
}

// A connection whose transfer is over before Send returns: the request fails at once and its
// reply envelope runs on the sending thread.
class AnsweringConnection : public HTTPConnection {
public:
    bool Send(HTTPRequest* request) override
    {
        if (!HTTPConnection::Send(request))
            return false;
        if (request->ClaimCompletion())
            Complete(request, HTTPRequest::Failed, 0);
        return true;
    }
};

TEST(GameCenterSend, TheBusyNoticeComesBeforeAnAnswerGivenInsideSend)
{
    UiMessageRecorder messages;
    AnsweringConnection connection;
    GameCenter hub(nullptr, &connection);
    SetCurrentUiWindowId(4);
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("https://127.0.0.1/x", 1));
    request->SetCallback([&hub](HTTPRequest* answered) {
        TreeNode tree;
        int error = 0;
        hub.ParseDataReply(answered, tree, error);
    });
    ASSERT_TRUE(hub.Send(request, true));
    // On, then off: the indicator counts the request and then its answer, and goes out.
    const auto id = reinterpret_cast<intptr_t>(request.Get());
    EXPECT_EQ(messages.Take(),
        (std::vector<RecordedUiMessage> { { EventBusyIndicator, 1, id, 4, {} }, { EventBusyIndicator, 0, id, 4, {} } }));
    SetCurrentUiWindowId(-1);
}

} // namespace
