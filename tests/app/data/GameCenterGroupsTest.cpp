// The member service's group operations: the parameters each request carries, and what the replies
// do to the hub's groups and announce.
#include "data/StockGroupRecord.h"
#include "tests/app/data/HubRequestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Stocks = std::vector<std::string>;

// Drives the member service's group requests through a recording connection and checks both
// directions: the code and parameters that go out, and what a sealed reply does to the hub's
// groups. SetUp gives each test a member token and two groups, g1 with stock 2330 and g2 with
// none, and the tests refer to them by index 0 and 1. Nothing is answered until the test does so,
// so a request can be inspected first. OnlyEvent expects a single message, which is why leftovers
// are drained before it.
class GroupRequests : public HubRequestFixture {
protected:
    void SetUp() override
    {
        HubRequestFixture::SetUp();
        m_hub.SelectProduct(0);
        // The request test looks for this same token in each request. No member id is set, and
        // that test relies on it too.
        m_hub.memberInfo.Update([](MemberInfo& member) { member.memberToken = "token-1"; });
        m_hub.LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"}],"sort":"1"},)"
            R"({"name":"B","id":"g2","stockList":[],"sort":"2"}]})");
    }

    // Returns a copy, so a result is not changed by a later reply. The index must exist, as the
    // group is used without a check.
    Stocks StocksOf(size_t index) { return m_hub.stockGroupList.At(index)->stockList; }
};

TEST_F(GroupRequests, EachRequestCarriesItsCodeAndParameters)
{
    // The flag busy says whether the request was sent with its busy notice on, in which case
    // exactly one message is expected.
    struct Case {
        std::function<bool()> send;
        const char* code;
        std::vector<std::string> names;
        bool busy;
    };
    GameCenter& hub = m_hub;
    // NRV_O_25 stands here twice: the form for another member adds memberId to the same code.
    // Names are compared in order, so a parameter that moves fails as well.
    const Case cases[] = {
        { [&] { return hub.RequestGroupList("T", false); }, "NRV_O_23", WithDevice({ "memberToken", "memberId", "productId" }), false },
        { [&] { return hub.RequestGroupStocks("g1", true, "T"); }, "NRV_O_24", WithDevice({ "memberToken", "groupId" }), true },
        { [&] { return hub.RequestStockGroups("T", false); }, "NRV_O_25", WithDevice({ "memberToken", "productId", "isGzip" }), false },
        { [&] { return hub.RequestMemberStockGroups("M1", "T", false); }, "NRV_O_25",
            WithDevice({ "memberToken", "memberId", "productId", "isGzip" }), false },
        { [&] { return hub.RequestStockGroupById("g1", "A", true, "T"); }, "NRV_O_26",
            WithDevice({ "memberToken", "productId", "groupId", "name" }), true },
        { [&] { return hub.RequestSaveStockGroups("[]", true, "T"); }, "NRV_O_27",
            WithDevice({ "memberToken", "productId", "jsonData" }), true },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send()) << c.code;
        RefPtr<HTTPRequest> request = m_connection.Next();
        ASSERT_TRUE(request) << c.code;
        EXPECT_EQ(Txid(*request), c.code);
        EXPECT_EQ(Names(*request), c.names) << c.code;
        EXPECT_EQ(request->tag, "T");
        EXPECT_EQ(RecordingConnection::Arg(*request, "memberToken"), "token-1");
        // The request is never answered, so nothing but the busy notice can be here. Taking the
        // messages also empties them for the next case.
        const std::vector<RecordedUiMessage> messages = m_messages.Take();
        EXPECT_EQ(messages.size(), c.busy ? 1u : 0u) << c.code; // the busy notice
    }
    m_hub.RequestGroupList("T", false);
    // Without a member id the parameter is still sent, with an empty value.
    EXPECT_EQ(RecordingConnection::Arg(*m_connection.Next(), "memberId"), "");
}

TEST_F(GroupRequests, GroupListsReplaceTheGroupsAndErrorsLeaveThem)
{
    const char* reply = R"({"result":"0","message":"ok","groupList":[{"id":"n1","name":"New","sort":"1",)"
                        R"("stockList":[{"stock_no":"2303","sort":"1"}]},{"id":"n2","name":"Other","sort":"2"}]})";
    for (const auto& [send, event] : { std::pair { std::function<bool()>([&] { return m_hub.RequestStockGroups("T", false); }), EventStockGroupsReady },
             std::pair { std::function<bool()>([&] { return m_hub.RequestGroupList("T", false); }), EventGroupListReady } }) {
        // Back to a single group for each round, since the round before ended with two; a count of
        // 1 after the error then shows that the list was left alone.
        m_hub.LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"g1"}]})");
        ASSERT_TRUE(send());
        ASSERT_TRUE(AnswerSealed(R"({"result":"943","message":"expired"})"));
        EXPECT_EQ(m_hub.stockGroupList.Count(), 1);
        // Other messages may come with a failure, so only the last one is checked.
        const std::vector<RecordedUiMessage> failed = Events();
        ASSERT_FALSE(failed.empty());
        EXPECT_EQ(failed.back().id, event);
        EXPECT_EQ(failed.back().a, 943);

        ASSERT_TRUE(send());
        ASSERT_TRUE(AnswerSealed(reply));
        EXPECT_EQ(OnlyEvent(), Event(event, 0));
        ASSERT_EQ(m_hub.stockGroupList.Count(), 2);
        EXPECT_EQ(m_hub.stockGroupList.At(0)->id, "n1");
        EXPECT_EQ(StocksOf(0), (Stocks { "2303" }));
        EXPECT_EQ(m_hub.stockGroupList.At(1)->name, "Other");
    }
}

TEST_F(GroupRequests, GroupStocksReplaceTheStocksOfTheGroupAsked)
{
    ASSERT_TRUE(m_hub.RequestGroupStocks("g2", false, "T"));
    // The stock number is accepted as "stock_no" and as "stockNo", and an entry without "sort" is
    // kept.
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","stockList":[{"stock_no":"2317","sort":"2"},{"stockNo":"2454"}]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventGroupStocksReady, 0));
    EXPECT_EQ(StocksOf(1), (Stocks { "2317", "2454" }));
    EXPECT_TRUE(m_hub.stockGroupList.At(1)->stocksLoaded);
    EXPECT_EQ(StocksOf(0), (Stocks { "2330" }));

    // An empty list empties the group; a group no longer listed only gets its event.
    ASSERT_TRUE(m_hub.RequestGroupStocks("g1", false, "T"));
    // The reply has no stockList at all, which counts as an empty one. The group is still marked
    // as loaded, so "no stocks" stays distinct from "not fetched yet".
    ASSERT_TRUE(AnswerSealed(R"({"result":"0"})"));
    EXPECT_TRUE(StocksOf(0).empty());
    EXPECT_TRUE(m_hub.stockGroupList.At(0)->stocksLoaded);
    // Drops the messages of the g1 reply; OnlyEvent below must see that of "gone" alone.
    Events();
    ASSERT_TRUE(m_hub.RequestGroupStocks("gone", false, "T"));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","stockList":[{"stock_no":"1101"}]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventGroupStocksReady, 0));
    EXPECT_EQ(StocksOf(1), (Stocks { "2317", "2454" }));
}

TEST_F(GroupRequests, ASaveThatFailsSaysSoAndChangesNothing)
{
    // Holding the group itself lets the end of the test compare identity: a list rebuilt with
    // equal contents would fail.
    RefPtr<GameCenter::StockGroup> group = m_hub.stockGroupList.At(0);
    group->editedStockList = { "2317" };

    ASSERT_TRUE(m_hub.RequestSaveStockGroups("[]", true, "GroupEditUI"));
    ASSERT_TRUE(AnswerSealed(R"({"result":"920","message":"bad groups"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventStockGroupsSaved, 920));
    ASSERT_TRUE(m_hub.RequestSaveStockGroups("[]", true, "GroupEditUI"));
    // A refusal by the service keeps its own code, 920 above, while a failed transfer is told as
    // 9038.
    ASSERT_TRUE(m_connection.AnswerNext("", 503));
    EXPECT_EQ(OnlyEvent(), Event(EventStockGroupsSaved, 9038));

    // Not sent at all: the editor still hears of it.
    m_connection.accept = false;
    // The caller learns of it twice, by the false returned and by the same 9038 event as for a
    // failed transfer.
    EXPECT_FALSE(m_hub.RequestSaveStockGroups("[]", true, "GroupEditUI"));
    EXPECT_EQ(OnlyEvent(), Event(EventStockGroupsSaved, 9038));

    EXPECT_EQ(m_hub.stockGroupList.At(0), group);
    // The edit, 2317 in place of 2330, is still pending after three failures, so it can be saved
    // again.
    EXPECT_TRUE(group->IsChanged());
}

TEST_F(GroupRequests, RepliesThatStoreNothingTellTheirCode)
{
    // The same event as for the member's own groups, but those replace the list and M9's do not:
    // the two groups from SetUp remain.
    ASSERT_TRUE(m_hub.RequestMemberStockGroups("M9", "T", false));
    ASSERT_TRUE(AnswerSealed(R"({"result":"0","groupList":[{"id":"x","name":"X"}]})"));
    EXPECT_EQ(OnlyEvent(), Event(EventStockGroupsReady, 0));
    EXPECT_EQ(m_hub.stockGroupList.Count(), 2);
    ASSERT_TRUE(m_hub.RequestStockGroupById("g1", "A", false, "T"));
    ASSERT_TRUE(AnswerSealed(R"({"result":"921"})"));
    EXPECT_EQ(OnlyEvent(), Event(EventStockGroupReady, 921));
}

} // namespace
