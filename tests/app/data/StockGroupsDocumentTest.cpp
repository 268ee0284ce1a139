// The saved watch-list groups: the group array and the pool document written from the hub's groups
// as the user edited them, and the pool document read back by the hub.
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"
#include "data/StockGroupsDocument.h"
#include "shell/UserProfile.h"
#include "tests/app/data/RecordingConnection.h"

#include "tests/support/TempFolder.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Stocks = std::vector<std::string>;

TEST(StockGroupsDocument, WritesBothTextsWithTheirNumbering)
{
    StockGroupsDocument document;
    // With no groups added, both texts are still complete JSON with an empty array.
    EXPECT_EQ(document.GroupArray(), "[]");
    EXPECT_EQ(document.PoolDocument(), R"({"pool":[]})");

    document.AddGroup("A1", "7", { "2382", "2303" });
    // An empty id is still written to the pool document as "id":"", while the group array has no
    // id member for any group.
    document.AddGroup("B2", "", {});
    // Sorts are written as text and count from 1, afresh for the stocks of each group: 2382 gets
    // "1", 2303 gets "2", then the groups themselves get "1" and "2". The comparison is exact, so
    // a change in spacing also fails here.
    EXPECT_EQ(document.GroupArray(),
        R"([{ "name":"A1", "stockList":[{ "stock_no":"2382", "sort":"1" },{ "stock_no":"2303", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"B2", "stockList":[], "sort":"2"} ])");
    EXPECT_EQ(document.PoolDocument(),
        R"({"pool":[{ "name":"A1", "id":"7", "stockList":[{ "stock_no":"2382", "sort":"1" },{ "stock_no":"2303", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"B2", "id":"", "stockList":[], "sort":"2"} ]})");
}

TEST(StockGroupsDocument, NamesWithQuotesAndControlsStayValidJsonAndReadBackExactly)
{
    // JSON allows no raw control characters in a string, so the newline, the tab and the \x01 need
    // escaping as much as the quotes and the backslash do.
    const std::string name = "My \"best\" \\ picks\nline\ttab\x01";
    StockGroupsDocument document;
    document.AddGroup(name, "id\"1", { "23\"30" });

    TreeNode array;
    // The group array is only parsed, since the hub's loader takes an object, not an array. The
    // exact values are checked through the pool document below.
    ASSERT_TRUE(JsonDocument(&array).ParseObject(document.GroupArray())) << document.GroupArray();

    RecordingConnection connection;
    GameCenter hub(nullptr, &connection);
    hub.LoadStockGroupsFromPoolJson(document.PoolDocument());
    ASSERT_EQ(hub.stockGroupList.Count(), 1) << document.PoolDocument();
    RefPtr<GameCenter::StockGroup> group = hub.stockGroupList.At(0);
    EXPECT_EQ(group->name, name);
    EXPECT_EQ(group->id, "id\"1");
    EXPECT_EQ(group->stockList, (Stocks { "23\"30" }));
    EXPECT_EQ(group->sort, 1);
}

// Members are built in the order declared and destroyed in reverse. The folder must therefore
// stand before the profile that gets its path, and the connection before the hub that gets its
// address.
class HubGroupsSave : public testing::Test {
protected:
    void SetUp() override
    {
        m_hub.LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"A","id":"1","stockList":[{"stock_no":"2330"},{"stock_no":"2317"}],"sort":"1"},)"
            R"({"name":"B","id":"2","stockList":[{"stock_no":"2303"}],"sort":"2"},)"
            R"({"name":"C","id":"3","stockList":[{"stock_no":"0050"}],"sort":"3"}]})");
    }

    // Looks the group up by its position at the time of the call. After a reload the same index
    // can mean another group: Group(1) is B before the save and the renamed C after it.
    RefPtr<GameCenter::StockGroup> Group(size_t index) { return m_hub.stockGroupList.At(index); }

    TempFolder m_folder;
    UserProfile m_profile { m_folder.Path().string() + "/" };
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

TEST_F(HubGroupsSave, TheSavedGroupsAreTheEditedOnesRenumbered)
{
    // One edit of each kind: A is reordered and gains a stock, B is deleted, C is renamed. C has
    // no edited stocks, so its loaded 0050 is what gets written.
    Group(0)->editedStockList = { "2317", "2330", "2454" };
    Group(1)->deleted = true;
    Group(2)->editedName = "Funds";

    ASSERT_TRUE(StockGroupsDocument::Save(m_hub, m_profile, "GroupEditUI"));
    RefPtr<HTTPRequest> request = m_connection.Next();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->tag, "GroupEditUI");
    // The request carries the array form without ids. B is left out and the numbering closes up,
    // so C goes from sort 3 to "2".
    const std::string array = RecordingConnection::Arg(*request, "jsonData");
    EXPECT_EQ(array,
        R"([{ "name":"A", "stockList":[{ "stock_no":"2317", "sort":"1" },{ "stock_no":"2330", "sort":"2" },)"
        R"({ "stock_no":"2454", "sort":"3" }], "sort":"1"} ,{ "name":"Funds", "stockList":[{ "stock_no":"0050", "sort":"1" }], "sort":"2"} ])");

    // Until the save is loaded back, the hub's records keep the edits.
    EXPECT_TRUE(Group(0)->IsChanged());
    // Saving does not take the deleted group out of the hub's list; the reload below does that.
    EXPECT_EQ(m_hub.stockGroupList.Count(), 3);

    // What the profile keeps reads back as the groups the user sees.
    m_hub.LoadStockGroupsFromPoolJson(m_profile.PoolDocument);
    ASSERT_EQ(m_hub.stockGroupList.Count(), 2);
    // The pool document does keep ids, so the groups stay identifiable after renumbering: C
    // returns at position 1 with sort 2 but still with id 3.
    EXPECT_EQ(Group(0)->id, "1");
    EXPECT_EQ(Group(0)->stockList, (Stocks { "2317", "2330", "2454" }));
    EXPECT_FALSE(Group(0)->IsChanged());
    EXPECT_EQ(Group(1)->id, "3");
    EXPECT_EQ(Group(1)->name, "Funds");
    EXPECT_EQ(Group(1)->sort, 2);
}

} // namespace
