// The ETF composition without a screen: the palette around the hue wheel, the slices of the
// industries (shares, colours by first appearance, fans clockwise from the top, largest first),
// the sort of the constituents and the changes between two snapshots.
#include "screens/marketlists/EtfComposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using etf_composition::Build;
using etf_composition::BuildPalette;
using etf_composition::Compare;

// The angle (0 up, clockwise) of a unit-square point seen from the centre.
float AngleOf(float x, float y)
{
    // The arguments of atan2 are swapped and y is flipped because y grows downwards: (0.5, 0)
    // gives 0, (1, 0.5) gives 90, and (0, 0.5) gives -90, which the next line turns into 270.
    const float degrees = std::atan2(x - 0.5f, 0.5f - y) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

TEST(EtfComposition, ThePaletteRunsTheHueWheelFromRedBackToRed)
{
    const auto palette = BuildPalette();
    ASSERT_EQ(palette.size(), 384u);
    struct Case {
        int entry;
        float r, g, b;
    };
    // The 384 entries are six stretches of 64, and the cases check the very first entry and the
    // last of each stretch. Entry 0 is already one step of 1/64 towards magenta; pure red comes
    // only at 383.
    for (const Case& c : { Case { 0, 1, 0, 1.0f / 64 }, Case { 63, 1, 0, 1 }, Case { 127, 0, 0, 1 },
             Case { 191, 0, 1, 1 }, Case { 255, 0, 1, 0 }, Case { 319, 1, 1, 0 }, Case { 383, 1, 0, 0 } }) {
        SCOPED_TRACE(c.entry);
        EXPECT_NEAR(palette[static_cast<std::size_t>(c.entry)].r, c.r, 1e-5);
        EXPECT_NEAR(palette[static_cast<std::size_t>(c.entry)].g, c.g, 1e-5);
        EXPECT_NEAR(palette[static_cast<std::size_t>(c.entry)].b, c.b, 1e-5);
        EXPECT_EQ(palette[static_cast<std::size_t>(c.entry)].a, 1.0f);
    }
}

TEST(EtfComposition, IndustriesCoverTheirShareOfTheWeightLargestFirstClockwiseFromTheTop)
{
    // 100 holdings of weight 1: 10 without an industry, then "C" 20, "A" 50, "B" 20 by first appearance.
    std::vector<HoldingInput> holdings;
    for (int i = 0; i < 100; ++i) {
        const char* industry = i < 10 ? "" : i < 30 ? "C" : i < 80 ? "A" : "B";
        holdings.push_back({ std::to_string(1000 + i), "n", industry, 1, 1, 0 });
    }
    const auto palette = BuildPalette();
    const auto composition = Build(holdings, palette);
    ASSERT_EQ(composition.constituents.size(), 100u) << "a constituent without an industry is listed";
    ASSERT_EQ(composition.slices.size(), 3u);
    // "C" and "B" tie at 20, so only the name of the largest slice is checked.
    EXPECT_EQ(composition.slices[0].name, "A");
    float covered = 0;
    for (const IndustrySlice& slice : composition.slices)
        covered += slice.share;
    // Holdings without an industry get no slice but still count in the total: 0.5 + 0.2 + 0.2 of
    // 100, not of 90.
    EXPECT_NEAR(covered, 0.9f, 1e-5) << "the slices cover 90 percent";

    const auto& first = composition.slices[0].fan;
    // A fan is a flat list of x, y pairs, the centre first and then the rim. Six numbers are the
    // centre and two rim points, the least that spans an area.
    ASSERT_GE(first.size(), 6u);
    EXPECT_FLOAT_EQ(first[0], 0.5f);
    EXPECT_FLOAT_EQ(first[1], 0.5f);
    EXPECT_NEAR(AngleOf(first[2], first[3]), 0.0f, 1e-3) << "from the top";
    EXPECT_NEAR(AngleOf(first[first.size() - 2], first.back()), 180.0f, 1e-2) << "half the disc, clockwise";
    const auto& last = composition.slices[2].fan;
    // The slices follow one another without gaps, so the last one ends at 0.9 * 360 = 324 degrees.
    EXPECT_NEAR(AngleOf(last[last.size() - 2], last.back()), 324.0f, 1e-2) << "the rest of the disc stays empty";

    // Colours go by first appearance: C first (entry 0), A second (19), B third (38).
    const auto colourOf = [&](const std::string& name) {
        for (const IndustrySlice& slice : composition.slices) {
            if (slice.name == name)
                return slice.colour;
        }
        return ColorF {};
    };
    // Colours are given before the slices are sorted: "A" leads the slices yet has the second
    // colour, so a change of the weights alone does not recolour an industry.
    EXPECT_EQ(colourOf("C"), palette[0]);
    EXPECT_EQ(colourOf("A"), palette[19]);
    EXPECT_EQ(colourOf("B"), palette[38]);
}

TEST(EtfComposition, WeightsOfNoTotalGiveEmptySlices)
{
    // Both weights are 0, so a share would be 0 / 0. Each industry must still get its slice, with
    // a share of 0 and no fan to draw, whereas no holdings at all give no slices.
    const auto composition = Build({ { "1", "a", "X", 1, 0, 0 }, { "2", "b", "Y", 1, 0, 0 } }, BuildPalette());
    ASSERT_EQ(composition.slices.size(), 2u);
    for (const IndustrySlice& slice : composition.slices) {
        EXPECT_EQ(slice.share, 0.0f);
        EXPECT_TRUE(slice.fan.empty());
    }
    EXPECT_TRUE(Build({}, BuildPalette()).slices.empty());
}

TEST(EtfComposition, ConstituentsSortByTheirColumnEitherWay)
{
    // Sort columns count from the first number of a row: column 0 holds 3, 1, 2, column 1 holds 1,
    // 3, 2 and column 2 the signed changes.
    std::vector<ConstituentRow> rows { { "a", "", 3, 1, -0.5f }, { "b", "", 1, 3, 0.5f }, { "c", "", 2, 2, 0 } };
    const auto codes = [&rows] {
        std::string out;
        for (const auto& row : rows)
            out += row.code;
        return out;
    };
    struct Case {
        int column;
        bool ascending;
        const char* order;
    };
    for (const Case& c : { Case { 1, false, "bca" }, Case { 1, true, "acb" }, Case { 0, false, "acb" },
             Case { 2, false, "bca" }, Case { 2, true, "acb" } }) {
        // Sorts in place, so each case starts from the order the one before left. The last leaves
        // "acb", which the unknown column below must not disturb.
        etf_composition::Sort(rows, c.column, c.ascending);
        EXPECT_EQ(codes(), c.order) << c.column << " " << c.ascending;
    }
    etf_composition::Sort(rows, 5, true);
    EXPECT_EQ(codes(), "acb") << "another column sorts nothing";
}

TEST(EtfComposition, TheChangesListTheNewcomersThenTheLeavers)
{
    // The earlier snapshot comes first: "D" is only in the second and was added, "A" only in the
    // first and was removed.
    const auto changes = Compare({ "A", "B", "C" }, { "B", "C", "D" });
    EXPECT_EQ(changes.added, (std::vector<std::string> { "D" }));
    EXPECT_EQ(changes.removed, (std::vector<std::string> { "A" }));
    // Membership alone counts; the same codes in another order are no change.
    const auto same = Compare({ "A", "B" }, { "B", "A" });
    EXPECT_TRUE(same.added.empty());
    EXPECT_TRUE(same.removed.empty());
}

} // namespace
