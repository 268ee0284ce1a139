// The groups the dashboard block sends when a stock is added to or removed from the current group:
// groups and stocks renumbered in list order, the edit applied to the current group only, names
// escaped, and a pool document that reads back.
#include "screens/dashboard/ViewBlockUI.h"

#include "data/StockGroupsDocument.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

namespace {

// Builds the item the block works on from a group record. The sort is whatever the test passes in,
// and the document is expected to ignore it and number by position.
std::unique_ptr<ViewGroupItem> Item(const std::string& id, const std::string& name, int sort, std::vector<std::string> stocks)
{
    auto group = RefPtr<GameCenter::StockGroup>::Adopt(new GameCenter::StockGroup);
    group->id = id;
    group->name = name;
    group->sort = sort;
    group->stockList = std::move(stocks);
    return std::make_unique<ViewGroupItem>(group);
}

// The sorts 5, 9 and 12 are deliberately not 1, 2, 3, so that renumbering shows. One name holds a
// line break, which the document drops, one a quote, which it escapes, and the last group has no
// stocks.
std::vector<std::unique_ptr<ViewGroupItem>> Groups()
{
    std::vector<std::unique_ptr<ViewGroupItem>> items;
    items.push_back(Item("g1", "Tech", 5, { "2330", "2317", "2454" }));
    items.push_back(Item("g2", "Fin\nance", 9, { "2881" }));
    items.push_back(Item("g3", "Q\"uote", 12, {}));
    return items;
}

TEST(BlockGroupsDocument, AddingAppendsToTheCurrentGroupAndRenumbers)
{
    // The last two arguments are the code to remove and the code to add, and the one not wanted is
    // left empty. The three stocks of g1 keep 1 to 3 and 1101 follows as 4.
    const StockGroupsDocument document = ViewBlockUI::EditedDocument(Groups(), "g1", {}, "1101");
    EXPECT_EQ(document.GroupArray(),
        "[{ \"name\":\"Tech\", \"stockList\":[{ \"stock_no\":\"2330\", \"sort\":\"1\" },{ \"stock_no\":\"2317\", \"sort\":\"2\" },"
        "{ \"stock_no\":\"2454\", \"sort\":\"3\" },{ \"stock_no\":\"1101\", \"sort\":\"4\" }], \"sort\":\"1\"} ,"
        "{ \"name\":\"Finance\", \"stockList\":[{ \"stock_no\":\"2881\", \"sort\":\"1\" }], \"sort\":\"2\"} ,"
        "{ \"name\":\"Q\\\"uote\", \"stockList\":[], \"sort\":\"3\"} ]");
}

TEST(BlockGroupsDocument, RemovingLeavesTheStockOutOfTheCurrentGroupOnly)
{
    auto items = Groups();
    // The change goes to the item's own stock list after the item was built, and the document has
    // to reflect it.
    items[1]->stocks.push_back("2317"); // the same code in another group stays there
    const std::string array = ViewBlockUI::EditedDocument(items, "g1", "2317", {}).GroupArray();
    // With 2317 gone, 2454 moves up from 3 to 2. In the second group 2317 keeps its place as
    // number 2.
    EXPECT_NE(array.find("{ \"stock_no\":\"2330\", \"sort\":\"1\" },{ \"stock_no\":\"2454\", \"sort\":\"2\" }]"), std::string::npos) << array;
    EXPECT_NE(array.find("{ \"stock_no\":\"2881\", \"sort\":\"1\" },{ \"stock_no\":\"2317\", \"sort\":\"2\" }"), std::string::npos) << array;
}

TEST(BlockGroupsDocument, RemovingTheOnlyStockSendsAnEmptyList)
{
    // The emptied group stays in the document with its number, so the groups after it are not
    // renumbered.
    const std::string array = ViewBlockUI::EditedDocument(Groups(), "g2", "2881", {}).GroupArray();
    EXPECT_NE(array.find("{ \"name\":\"Finance\", \"stockList\":[], \"sort\":\"2\"}"), std::string::npos) << array;
    EXPECT_EQ(array.find("\"id\""), std::string::npos) << "the array carries no ids";
}

TEST(BlockGroupsDocument, ThePoolDocumentParsesBackWithIdsNamesAndStocks)
{
    const std::string pool = ViewBlockUI::EditedDocument(Groups(), "g3", {}, "2603").PoolDocument();
    TreeNode root;
    ASSERT_TRUE(JsonDocument(&root).ParseObject(pool)) << pool;
    std::vector<std::string> ids, names, lastStocks;
    // FindNext goes on from the search that FindChild began on the root. The lookups inside the
    // loop are made on the group node, so they do not disturb it.
    for (TreeNode* group = root.FindChild("pool"); group; group = root.FindNext()) {
        ids.push_back(group->FindChild("id")->value);
        names.push_back(group->FindChild("name")->value);
    }
    EXPECT_EQ(ids, (std::vector<std::string> { "g1", "g2", "g3" }));
    // These are the names after parsing: the escaped quote is a plain one again, while the line
    // break is gone for good.
    EXPECT_EQ(names, (std::vector<std::string> { "Tech", "Finance", "Q\"uote" }));
    EXPECT_NE(pool.find("\"id\":\"g3\", \"stockList\":[{ \"stock_no\":\"2603\", \"sort\":\"1\" }]"), std::string::npos) << pool;
}

} // namespace
