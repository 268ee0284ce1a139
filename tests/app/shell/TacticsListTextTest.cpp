// The stored form of saved strategies: the list text written with escaped values and read back
// unchanged and in order, and the condition codes of a strategy.
#include "shell/TacticsListText.h"

#include <gtest/gtest.h>

namespace {

std::vector<TacticsItem> ReadBack(const std::string& text)
{
    LockedRecordList<TacticsRecord> list;
    ReadTacticsListText(text, "tactics", list);
    std::vector<TacticsItem> items;
    for (int i = 0; i < list.Count(); ++i) {
        const RefPtr<TacticsRecord> record = list.At(static_cast<std::size_t>(i));
        items.push_back({ record->uid, record->name, record->tactics });
    }
    return items;
}

bool Same(const std::vector<TacticsItem>& a, const std::vector<TacticsItem>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const TacticsItem& x, const TacticsItem& y) { return x.uid == y.uid && x.name == y.name && x.tactics == y.tactics; });
}

TEST(TacticsListText, ItemsAreWrittenInOrderWithTheirThreeMembers)
{
    EXPECT_EQ(TacticsListText({}), "[]");
    EXPECT_EQ(TacticsListText({ { "1700000000", "量價", "41003,43009" }, { "1700000001", "B", "1" } }),
        R"([{"uid":"1700000000","name":"量價","tactics":"41003,43009"},{"uid":"1700000001","name":"B","tactics":"1"}])");
}

TEST(TacticsListText, AnyNameReadsBackUnchangedAndTheOrderStays)
{
    const std::vector<TacticsItem> items {
        { "1", "say \"hi\"", "1,2" },
        { "2", "C:\\tmp\\a", "3,4" },
        { "3", std::string("tab\tline\nbell\x07 nul-free\x1f end"), "5,6" },
        { "4", "}],{\"uid\":\"x\"", "7,8" },
        { "5", "台積電 / 聯發科", "9,10" },
    };
    const std::string text = TacticsListText(items);
    EXPECT_EQ(text.find('\x07'), std::string::npos) << "controls are escaped";
    EXPECT_TRUE(Same(ReadBack(text), items)) << text;
}

TEST(TacticsListText, ABrokenTextAddsNothingAndAMissingMemberLeavesItsFieldEmpty)
{
    LockedRecordList<TacticsRecord> list;
    EXPECT_FALSE(ReadTacticsListText(R"([{"uid":"1","name":"a")", "tactics", list));
    EXPECT_EQ(list.Count(), 0);
    const auto items = ReadBack(R"([{"name":"only"}])");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].uid, "");
    EXPECT_EQ(items[0].name, "only");
    EXPECT_TRUE(ReadBack("[]").empty());
}

TEST(TacticsListText, ConditionCodesSkipEmptyPieces)
{
    EXPECT_EQ(TacticsCodes("12,,34,"), (std::vector<int> { 12, 34 }));
    EXPECT_EQ(TacticsCodes(""), (std::vector<int> {}));
    EXPECT_EQ(TacticsCodesText({ 41003, 43009 }), "41003,43009");
    EXPECT_EQ(TacticsCodes(TacticsCodesText({ 3, 1, 2 })), (std::vector<int> { 3, 1, 2 }));
}

} // namespace
