// The watch-list chart view's information lines: markers against the bar before, the price colour
// of the bar's own open, the dash of a cost line without a value, the net-buy line and the volume
// line of the loaded volume.
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/ReadText.h"

#include "screens/watchchart/KamaBarInfo.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

using KamaBarInfoTest = ShippedTablesFixture;

KBarRecord Bar(float open, float close)
{
    KBarRecord bar;
    bar.label = "03/12";
    bar.open = open;
    bar.close = close;
    bar.high = std::max(open, close) + 1;
    bar.low = std::min(open, close) - 1;
    return bar;
}

} // namespace

TEST_F(KamaBarInfoTest, PriceLineAndOverlayItems)
{
    KBarRecord bar = Bar(10, 10);
    bar.ma[0] = 11;
    bar.cost[0] = 0;
    KBarRecord before = Bar(9, 12);
    before.ma[0] = 12;
    kama::Overlays overlays;
    overlays.shortAverages = true;
    overlays.foreignCost = true;
    // An unchanged bar shows every price as unchanged, whatever the close before it.
    const std::string flat = GetString(110, 10.0);
    const kama::BarInfoLines lines = kama::DescribeBar(bar, &before, overlays, 0);
    EXPECT_EQ(lines.price.rfind(GetString(121, "03/12", flat, GetString(110, 11.0), GetString(110, 9.0), flat), 0), 0u)
        << lines.price;
    // The 5-bar average fell against the bar before; a cost of 0 shows a dash.
    EXPECT_NE(lines.price.find(GetString(7201, GetString(7001), 5, 11.0, GetString(2))), std::string::npos) << lines.price;
    EXPECT_NE(lines.price.find(GetString(135, GetString(7015), " - ")), std::string::npos) << lines.price;
    // The first bar that holds an average or a cost has none before it to have risen from.
    KBarRecord fresh = Bar(10, 10);
    fresh.ma[0] = 11;
    fresh.cost[0] = 12;
    const KBarRecord without = Bar(9, 12);
    const kama::BarInfoLines firstFigures = kama::DescribeBar(fresh, &without, overlays, 0);
    EXPECT_NE(firstFigures.price.find(GetString(7201, GetString(7001), 5, 11.0, GetString(3))), std::string::npos)
        << firstFigures.price;
    EXPECT_NE(firstFigures.price.find(GetString(135, GetString(7015), GetString(9, 12.0) + GetString(3))), std::string::npos)
        << firstFigures.price;
    // Without overlays only the price line.
    const kama::BarInfoLines bare = kama::DescribeBar(bar, &before, {}, 0);
    EXPECT_EQ(bare.price, GetString(121, "03/12", flat, GetString(110, 11.0), GetString(110, 9.0), flat));
    // The first bar of the list compares with nothing: every marker is "unchanged".
    KBarRecord rising = Bar(10, 12);
    rising.kValue = 60;
    rising.dValue = 50;
    const kama::BarInfoLines first = kama::DescribeBar(rising, nullptr, {}, 1);
    const std::string three = GetString(3);
    EXPECT_EQ(first.subChart, GetString(126, "K\u00A0" + GetString(9, 60.0) + three, "D\u00A0" + GetString(9, 50.0) + three,
                                  "J\u00A0" + GetString(9, 80.0) + three));
    EXPECT_EQ(first.price.rfind(GetString(121, "03/12", GetString(111, 10.0), GetString(111, 13.0), GetString(111, 9.0),
                                    GetString(111, 12.0)),
                  0),
        0u);
}

TEST_F(KamaBarInfoTest, ABarBeforeAnIndicatorsPeriodShowsNoFigureForIt)
{
    // The first bars of a series hold no band, KD, MACD, RSI or DMI yet: no 0.00 stands for them, and
    // the first bar with the figure has nothing before it to compare with.
    const KBarRecord early = Bar(10, 11);
    KBarRecord computed = Bar(10, 11);
    computed.bollUpper2 = 12;
    computed.bollLower2 = 9;
    computed.bandUpper = 12;
    computed.bandMiddle = 10.5f;
    computed.bandLower = 9;
    computed.kValue = 80;
    computed.dValue = 60;
    computed.macdFast = 10.5f;
    computed.macdSignal = 0.25f;
    computed.rsiShort = { 55, 1, 1 };
    computed.rsiLong = { 45, 1, 1 };
    computed.plusDi = 20;
    const std::string none = "--";
    const std::string up = GetString(1);
    const std::string zero = GetString(9, 0.0);
    for (const int type : { 1, 2, 3, 4 }) {
        const std::string line = kama::DescribeBar(early, nullptr, {}, type).subChart;
        EXPECT_NE(line.find(none), std::string::npos) << type << ": " << line;
        EXPECT_EQ(line.find(zero), std::string::npos) << type << ": " << line;
        const std::string first = kama::DescribeBar(computed, &early, {}, type).subChart;
        EXPECT_EQ(first.find(none), std::string::npos) << type << ": " << first;
        EXPECT_EQ(first.find(up), std::string::npos) << type << ": nothing to compare with: " << first;
    }
    kama::Overlays bands;
    bands.bollinger = true;
    bands.keltner = true;
    // Each band's three figures.
    const std::string line = kama::DescribeBar(early, nullptr, bands, 0).price;
    int dashes = 0;
    for (std::size_t at = line.find(none); at != std::string::npos; at = line.find(none, at + none.size()))
        ++dashes;
    EXPECT_EQ(dashes, 6) << line;
    EXPECT_EQ(kama::DescribeBar(computed, &early, bands, 0).price.find(none), std::string::npos);
}

TEST_F(KamaBarInfoTest, FlowVolumeAndNetBuyLines)
{
    KBarRecord bar = Bar(10, 11);
    bar.spareValue2 = -12.5f;
    bar.volume = 900;
    bar.volumeCopy = 300;
    bar.chips = { 0, 0, 150, 0, -20, 7 };
    EXPECT_EQ(kama::DescribeBar(bar, nullptr, {}, 0).netFlow, GetString(59) + GetString(112, 12.5));
    // The volume line reads the loaded volume.
    EXPECT_EQ(kama::DescribeBar(bar, nullptr, {}, 0).subChart, GetString(122, GetString(16, 300)));
    struct Case {
        int type;
        std::string line;
    };
    const Case cases[] = {
        { 5, "" }, // main force 0: an empty line
        { 6, GetString(52) + "150 " + GetString(50) },
        { 8, GetString(53) + "20 " + GetString(50) + GetString(51, 7) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kama::DescribeBar(bar, nullptr, {}, c.type).subChart, c.line) << c.type;
}

// The two bands' sets name their band and each stand whole on one line: a line may break before a
// set, never inside it (not inside the name, "布林" / "2σ", nor between the name and its figures).
TEST_F(KamaBarInfoTest, EveryBandsSetNamesItsBandAndStandsOnOneLine)
{
    KBarRecord bar = Bar(10, 11);
    bar.bollUpper2 = 15;
    bar.bollLower2 = 7;
    bar.bandUpper = 14;
    bar.bandMiddle = 11;
    bar.bandLower = 8;
    kama::Overlays overlays;
    overlays.bollinger = overlays.keltner = true;
    EXPECT_EQ(BandSetsNotWhole(kama::DescribeBar(bar, nullptr, overlays, 0).price, { "布林2σ", "肯特納" }), "");
}
