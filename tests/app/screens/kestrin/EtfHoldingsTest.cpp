// A fund's holdings by industry: weights summed in the order industries first appear, shares of the
// total, the pie's sectors clockwise from the top, the hue palette and the list cells.
#include "screens/kestrin/EtfHoldings.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EtfHoldingsTest : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("9\t%.2f\t%.2f\t%.2f\n10\t%d\t%d\t%d"); }
};

// The angle (degrees clockwise from the top) of the fan's first edge point and of its last.
std::pair<float, float> FanEnds(const std::vector<float>& fan)
{
    const auto angle = [](float x, float y) {
        float a = std::atan2(x - 0.5f, 0.5f - y) * 180.0f / 3.14159265f;
        return a < 0 ? a + 360 : a;
    };
    return { angle(fan[2], fan[3]), angle(fan[fan.size() - 2], fan[fan.size() - 1]) };
}

TEST_F(EtfHoldingsTest, IndustriesSumTheirHoldingsAndShareThePie)
{
    const std::vector<ColorF> palette = BuildHuePalette();
    const EtfHoldings h = BuildEtfHoldings({ { "x", "A", 1, 30, 0 }, { "y", "B", 2, 20, -1.5f }, { "z", "A", 3, 10, 0 } }, palette);
    ASSERT_EQ(h.industries.size(), 2u);
    EXPECT_EQ(h.industries[0].name, "A");
    EXPECT_FLOAT_EQ(h.industries[0].weight, 40);
    EXPECT_FLOAT_EQ(h.industries[0].share, 2.0f / 3);
    EXPECT_EQ(h.industries[0].colorIndex, 0);
    EXPECT_EQ(h.industries[1].colorIndex, 1);
    EXPECT_EQ(h.industries[0].color.b, palette[0].b);
    EXPECT_EQ(h.industries[1].color.b, palette[19].b);
    const auto [a0, a1] = FanEnds(h.industries[0].sector);
    EXPECT_NEAR(a0, 0, 0.01);
    EXPECT_NEAR(a1, 240, 0.01);
    const auto [b0, b1] = FanEnds(h.industries[1].sector);
    EXPECT_NEAR(b0, 240, 0.01);
    EXPECT_NEAR(b1 == 0 ? 360 : b1, 360, 0.01);
    EXPECT_EQ(h.industryCells, (std::vector<std::string> { "0", "A", "66.67%", "1", "B", "33.33%" }));
    // Holdings heaviest first, four cells each.
    ASSERT_EQ(h.companies.size(), 3u);
    EXPECT_EQ(h.companies[0].name, "x");
    EXPECT_EQ(h.companies[2].name, "z");
    EXPECT_EQ(std::vector<std::string>(h.companyCells.begin() + 4, h.companyCells.begin() + 8),
        (std::vector<std::string> { "y", "2.00", "20.00", "-1.50%" }));
}

TEST_F(EtfHoldingsTest, HoldingsWithoutIndustryOrWeight)
{
    const std::vector<ColorF> palette = BuildHuePalette();
    EtfHoldings h = BuildEtfHoldings({ { "x", "", 1, 30, 0 } }, palette);
    EXPECT_TRUE(h.industries.empty());
    EXPECT_EQ(h.companies.size(), 1u);
    // Weights adding up to nothing: the industries listed at 0%, no sector drawn.
    h = BuildEtfHoldings({ { "x", "A", 1, 0, 0 } }, palette);
    ASSERT_EQ(h.industries.size(), 1u);
    EXPECT_EQ(h.industries[0].share, 0);
    EXPECT_TRUE(h.industries[0].sector.empty());
    EXPECT_EQ(h.industryCells[2], "0.00%");
}

TEST_F(EtfHoldingsTest, TheHuePaletteGoesRoundFromRed)
{
    const std::vector<ColorF> palette = BuildHuePalette();
    ASSERT_EQ(palette.size(), 384u);
    EXPECT_FLOAT_EQ(palette[0].r, 1);
    EXPECT_FLOAT_EQ(palette[0].b, 1.0f / 64);
    EXPECT_FLOAT_EQ(palette[63].b, 1); // magenta
    EXPECT_FLOAT_EQ(palette[127].r, 0); // blue
    EXPECT_FLOAT_EQ(palette[383].r, 1);
    EXPECT_FLOAT_EQ(palette[383].g, 0);
    EXPECT_FLOAT_EQ(palette[383].b, 0);
    EXPECT_FLOAT_EQ(EtfIndustryColour(palette, 21).g, palette[(21 * 19) % 384].g);
}

} // namespace
