// Watch-list group records: reading a group object, the edit tracking, and the hub's loader of the
// groups text.
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"
#include "tests/app/data/RecordingConnection.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Group = GameCenter::StockGroup;
using Stocks = std::vector<std::string>;

// Parses the text and lets a Group fill itself from the tree. The parse is checked with EXPECT
// because gtest's ASSERT macros only work in functions returning void. A bad text therefore marks
// the test as failed, but the group is still read from whatever the node holds.
Group Read(const std::string& json)
{
    TreeNode node;
    EXPECT_TRUE(JsonDocument(&node).ParseObject(json)) << json;
    Group group;
    group.ReadJson(node);
    return group;
}

TEST(StockGroupRecord, ReadsAGroupObject)
{
    // The three stocks name their symbol by three different members, and all land in one list in
    // the order of the array. The sort of "2" on the first stock does not move it.
    const Group full = Read(R"({"name":"Tech","id":"7","sort":"3","stockList":[{"stock_no":"2330","sort":"2"},)"
                            R"({"stockNo":"2317"},{"symbol":"0050"}]})");
    EXPECT_EQ(full.name, "Tech");
    EXPECT_EQ(full.id, "7");
    EXPECT_EQ(full.sort, 3);
    EXPECT_EQ(full.stockList, (Stocks { "2330", "2317", "0050" }));
    // Reading a filled stockList does not raise this flag; the reset test below finds it true only
    // after ResetEdit.
    EXPECT_FALSE(full.stocksLoaded);

    const Group bare = Read(R"({"name":"Empty"})");
    // A group without a sort reads as -1, so it differs from one numbered 0.
    EXPECT_EQ(bare.sort, -1);
    EXPECT_EQ(bare.id, "");
    EXPECT_TRUE(bare.stockList.empty());
}

TEST(StockGroupRecord, EditsAreChangesWhenTheyDifferFromWhatWasLoaded)
{
    struct Case {
        const char* what;
        Stocks loaded;
        Stocks edited;
        const char* editedName;
        bool deleted;
        bool changed;
    };
    // An empty edited list or edited name means no edit: the first case has two loaded stocks and
    // an empty edited list, yet counts as unchanged. The deleted flag decides alone, even when
    // both lists are equal or empty.
    const Case cases[] = {
        { "freshly loaded", { "2330", "2317" }, {}, "", false, false },
        { "the same stocks in the same order", { "2330", "2317" }, { "2330", "2317" }, "", false, false },
        { "the same stocks in another order", { "2330", "2317" }, { "2317", "2330" }, "", false, true },
        { "a stock taken out", { "2330", "2317" }, { "2330" }, "", false, true },
        { "deleted whatever the lists hold", { "2330" }, { "2330" }, "", true, true },
        { "deleted without edits", {}, {}, "", true, true },
        // The lists are compared as their texts run together.
        { "12 and 3 against 1 and 23", { "1", "23" }, { "12", "3" }, "", false, false },
        { "a rename with stocks loaded", { "2330" }, {}, "Tech", false, true },
        { "a rename of an empty group", {}, {}, "Tech", false, true },
        { "a rename to the same name", { "2330" }, { "2330" }, "Old", false, false },
    };
    for (const Case& c : cases) {
        Group group;
        group.name = "Old";
        group.stockList = c.loaded;
        group.editedStockList = c.edited;
        group.editedName = c.editedName;
        group.deleted = c.deleted;
        EXPECT_EQ(group.IsChanged(), c.changed) << c.what;
    }
}

TEST(StockGroupRecord, ResetDropsTheEditsAndKeepsTheLoadedGroup)
{
    Group group = Read(R"({"name":"Tech","id":"7","sort":"1","stockList":[{"stock_no":"2330"}]})");
    group.editedName = "Chips";
    group.editedStockList = { "2303" };
    group.deleted = true;
    // Without this check the EXPECT_FALSE after the reset would also pass for edits that never
    // registered.
    ASSERT_TRUE(group.IsChanged());
    group.ResetEdit();
    EXPECT_FALSE(group.IsChanged());
    EXPECT_TRUE(group.stocksLoaded);
    EXPECT_FALSE(group.deleted);
    EXPECT_EQ(group.name, "Tech");
    EXPECT_EQ(group.stockList, (Stocks { "2330" }));
}

TEST(StockGroupRecord, TheLoaderRebuildsTheListAndIgnoresTextThatIsNoObject)
{
    RecordingConnection connection;
    GameCenter hub(nullptr, &connection);
    hub.LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"A","id":"1","stockList":[{"stock_no":"2330"}],"sort":"1"},)"
                                    R"({"name":"B","id":"2","stockList":[],"sort":"2"}]})");
    ASSERT_EQ(hub.stockGroupList.Count(), 2);
    // This reference keeps the record of group A alive once the hub's list lets go of it.
    RefPtr<Group> kept = hub.stockGroupList.At(0);
    EXPECT_EQ(kept->stockList, (Stocks { "2330" }));
    EXPECT_EQ(hub.stockGroupList.At(1)->name, "B");

    // The last text breaks off inside its first group. A count of 2 after it shows that a failed
    // parse neither empties the list nor leaves a partly read one.
    for (const char* broken : { "", "not json", "[1,2]", R"({"pool":[{"name":"A")" }) {
        hub.LoadStockGroupsFromPoolJson(broken);
        EXPECT_EQ(hub.stockGroupList.Count(), 2) << broken;
    }

    // The new text replaces the list instead of adding to it: two groups were held, one is read,
    // and the count is 1, not 3.
    hub.LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"C","id":"3"}]})");
    ASSERT_EQ(hub.stockGroupList.Count(), 1);
    EXPECT_EQ(hub.stockGroupList.At(0)->name, "C");
    // A screen's reference outlives the rebuild.
    EXPECT_EQ(kept->name, "A");
}

} // namespace
