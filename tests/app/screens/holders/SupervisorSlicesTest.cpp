// The holder groups of a holdings record with their pie sectors, and the related-stock links of a
// basic-data column.
#include "screens/holders/SupervisorSlices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

const std::array<std::string, 5> kLabels { "g1", "g2", "g3", "g4", "g5" };

// The angle of a unit-square point about the centre, clockwise from twelve o'clock, in [0, 360).
float AngleOf(float x, float y)
{
    float degrees = std::atan2(x - 0.5f, 0.5f - y) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

TEST(SupervisorSlices, GroupsTwoToFiveFillThePieClockwiseFromTwelve)
{
    // Total 1000: the board 250, managers 250, large holders 100, the rest 400; 50 pledged.
    const auto slices = BuildSupervisorSlices({ 50, 250, 250, 100, 1000 }, kLabels);
    ASSERT_EQ(slices.size(), 5u);
    const int values[5] = { 50, 250, 250, 100, 400 };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(slices[i].label, kLabels[i]);
        EXPECT_EQ(slices[i].value, values[i]) << i;
        EXPECT_FLOAT_EQ(slices[i].percent, static_cast<float>(values[i]) / 10.0f) << i;
    }
    // Group 1 is listed, not drawn; the four others start where the one before ended.
    EXPECT_TRUE(slices[0].fan.empty());
    const float bounds[5] = { 0, 90, 180, 216, 360 };
    for (size_t i = 1; i < 5; ++i) {
        const auto& fan = slices[i].fan;
        ASSERT_GE(fan.size(), 6u) << i;
        EXPECT_FLOAT_EQ(fan[0], 0.5f);
        EXPECT_FLOAT_EQ(fan[1], 0.5f);
        EXPECT_NEAR(std::fmod(AngleOf(fan[2], fan[3]), 360.0f), bounds[i - 1], 0.1f) << i;
        const float end = AngleOf(fan[fan.size() - 2], fan.back());
        EXPECT_NEAR(end == 0 ? 360.0f : end, i == 4 ? 360.0f : bounds[i], 0.1f) << i;
    }
    // Group 2 starts at twelve o'clock: the top edge's middle.
    EXPECT_NEAR(slices[1].fan[2], 0.5f, 1e-5f);
    EXPECT_NEAR(slices[1].fan[3], 0.0f, 1e-5f);
    EXPECT_NEAR(slices[0].colour.r, 0x58 / 255.0f, 1e-4f);
    EXPECT_NEAR(slices[1].colour.g, 0xa0 / 255.0f, 1e-4f);
}

TEST(SupervisorSlices, TotalsAndOverfullGroups)
{
    // No total: no groups at all.
    EXPECT_TRUE(BuildSupervisorSlices({ 5, 1, 1, 1, 0 }, kLabels).empty());
    EXPECT_TRUE(BuildSupervisorSlices({ 5, 1, 1, 1, -3 }, kLabels).empty());
    // Groups 2 to 4 above the total leave the rest at 0, with no sector of its own.
    const auto over = BuildSupervisorSlices({ 0, 600, 500, 100, 1000 }, kLabels);
    ASSERT_EQ(over.size(), 5u);
    EXPECT_EQ(over[4].value, 0);
    EXPECT_FLOAT_EQ(over[4].percent, 0);
    EXPECT_TRUE(over[4].fan.empty());
    // Columns large enough that their sum passes the 32-bit range still give a rest of 0.
    const auto huge = BuildSupervisorSlices({ 0, 2000000000, 2000000000, 2000000000, 2100000000 }, kLabels);
    ASSERT_EQ(huge.size(), 5u);
    EXPECT_EQ(huge[4].value, 0);
    // The sectors stop at the full turn: the third group ends there, the fourth would start past it.
    ASSERT_FALSE(huge[2].fan.empty());
    const float turn = AngleOf(huge[2].fan[huge[2].fan.size() - 2], huge[2].fan.back());
    EXPECT_TRUE(turn < 0.1f || turn > 359.9f) << turn;
    EXPECT_TRUE(huge[3].fan.empty());
    // One group holding everything is a whole disc.
    const auto whole = BuildSupervisorSlices({ 0, 0, 0, 0, 800 }, kLabels);
    EXPECT_TRUE(whole[1].fan.empty());
    EXPECT_FLOAT_EQ(whole[4].percent, 100);
    EXPECT_EQ(whole[4].fan.size(), 14u);
}

TEST(SupervisorSlices, RelatedStockLinks)
{
    const std::map<std::string, std::string> names { { "2330", "泰光" }, { "2303", "華豐" }, { "1234", "A&B<>" } };
    const auto nameOf = [&](const std::string& code) {
        const auto found = names.find(code);
        return found == names.end() ? std::string() : found->second;
    };
    const std::string a = "<a href=\"2330\">2330 泰光</a>";
    const std::string b = "<a href=\"2303\">2303 華豐</a>";
    const struct {
        const char* codes;
        std::string expected;
    } cases[] = {
        { "2330,,2303", a + " , " + b },
        { "2330,9999,2303", a + " , " + " , " + b },
        { "9999,2330", a },
        { "", " " },
        { ",,", " " },
        { "9999", " " },
        { "1234", "<a href=\"1234\">1234 A&amp;B&lt;&gt;</a>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelatedStockLinks(c.codes, nameOf), c.expected) << c.codes;
}

} // namespace
