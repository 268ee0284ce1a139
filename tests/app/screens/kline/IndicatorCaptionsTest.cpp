// The caption texts of the chart screens against the shipped string table: change marks, the
// price caption with the technical screen's change and volume, the overlay items, the kinds'
// captions with the net count rule on both screens, and the escaped description line.
#include "tests/app/data/ShippedTablesFixture.h"

#include "screens/kline/IndicatorCaptions.h"
#include "screens/kline/ViewDetailUI.h"
#include "shell/BarIndicators.h"
#include "shell/StringPreset.h"
#include "ui/StockInfo.h"

#include "tests/support/ReadText.h"

#include <gtest/gtest.h>

namespace {

using Caps = IndicatorCaptions;
using Style = SubChartStyle;

class Captions : public ShippedTablesFixture {
protected:
    static KBarRecord Bar(float open, float close, int volume)
    {
        KBarRecord bar;
        bar.label = "03/12";
        bar.open = open, bar.high = std::max(open, close), bar.low = std::min(open, close), bar.close = close;
        bar.volume = volume;
        return bar;
    }
    static bool Has(const std::string& text, const std::string& part) { return AsRead(text).find(AsRead(part)) != std::string::npos; }

    Caps::Overlays none {};
};

TEST_F(Captions, ChangeMarksCompareWithThePredecessor)
{
    const float previous = 5;
    struct Case {
        float value;
        const float* previous;
        int id;
    };
    const Case cases[] = { { 6, &previous, 1 }, { 4, &previous, 2 }, { 5, &previous, 3 }, { 6, nullptr, 3 } };
    for (const Case& c : cases)
        EXPECT_EQ(Caps::ChangeMark(c.value, c.previous), GetString(c.id)) << c.value;
    EXPECT_EQ(Caps::Marked(6, &previous), "6.00" + GetString(1));
    EXPECT_EQ(Caps::VolumeText(1500, true), "1.5");
    EXPECT_EQ(Caps::VolumeText(2000, true), "2");
    EXPECT_EQ(Caps::VolumeText(2000, false), "2000");
}

TEST_F(Captions, ThePriceCaptionHeadTakesItsColourFromCloseAgainstOpen)
{
    const KBarRecord up = Bar(10, 11, 1234), before = Bar(10, 10, 1);
    const std::string red = GetString(111, 10.0);
    const std::string detail = Caps::PriceCaption(up, &before, none, Style::Detail);
    EXPECT_EQ(detail, GetString(121, "03/12", red, GetString(111, 11.0), red, GetString(111, 11.0)));

    const std::string technical = Caps::PriceCaption(up, &before, none, Style::Technical);
    EXPECT_TRUE(Has(technical, "<font color=\"#e13b3b\">+1.00(+10.00%)" + GetString(1) + "</font> ")) << technical;
    EXPECT_TRUE(technical.ends_with(GetString(65, "1234") + " ")) << technical;

    // A bar that rose from its open but closed below the day before: the prices stay red on both
    // screens, only the technical screen's change is green.
    const KBarRecord rebound = Bar(9, 10, 5), higher = Bar(11, 11, 1);
    const std::string reboundHead = GetString(121, "03/12", GetString(111, 9.0), GetString(111, 10.0),
        GetString(111, 9.0), GetString(111, 10.0));
    EXPECT_EQ(Caps::PriceCaption(rebound, &higher, none, Style::Detail), reboundHead);
    const std::string reboundTechnical = Caps::PriceCaption(rebound, &higher, none, Style::Technical);
    EXPECT_TRUE(reboundTechnical.starts_with(reboundHead + "<font color=\"#31a931\">-1.00(")) << reboundTechnical;

    const KBarRecord down = Bar(10, 9, 5);
    EXPECT_TRUE(Has(Caps::PriceCaption(down, &before, none, Style::Technical), "<font color=\"#31a931\">-1.00(-10.00%)"));
    const std::string flat = Caps::PriceCaption(before, &before, none, Style::Technical);
    EXPECT_TRUE(Has(flat, "<font color=\"#ffffff\">0.00(0.00%)</font> ")) << flat;
    // A first bar: no change segment, still the volume and a blank.
    const std::string first = Caps::PriceCaption(up, nullptr, none, Style::Technical);
    EXPECT_FALSE(Has(first, "%)"));
    EXPECT_TRUE(first.ends_with(GetString(65, "1234") + " "));
}

TEST_F(Captions, OverlayItemsFollowTheSwitchesThatAreOn)
{
    KBarRecord bar = Bar(10, 11, 100), before = Bar(10, 10, 100);
    bar.ma = { 10.5f, 10.2f, 0, 0, 0, 0 };
    before.ma = { 10.4f, 10.2f, 0, 0, 0, 0 };
    bar.cost = { 0, 12, 0 };
    bar.sar = 9.5;
    Caps::Overlays on {};
    on[ViewDetailUI::ShortCheck] = on[ViewDetailUI::LongCheck] = on[ViewDetailUI::SarCheck] = true;
    on[ViewDetailUI::MainforceCheck] = on[ViewDetailUI::FinancingCheck] = true;
    const std::string text = AsRead(Caps::PriceCaption(bar, &before, on, Style::Detail));
    EXPECT_TRUE(Has(text, GetString(7201, GetString(7001), 5, 10.5, GetString(1))));
    EXPECT_TRUE(Has(text, GetString(7201, GetString(7002), 10, 10.2, GetString(3))));
    EXPECT_FALSE(Has(text, "MA20")) << "an average not above 0 is left out";
    EXPECT_FALSE(Has(text, "MA60"));
    // The SAR's font stays open around the cost items after it; costs not above 0 show " - ".
    const std::size_t sar = text.find("<font color=\"#ff8080\">SAR 9.50");
    ASSERT_NE(sar, std::string::npos);
    EXPECT_LT(sar, text.find(AsRead(GetString(134, GetString(7032), " - "))));
    EXPECT_TRUE(Has(text, GetString(137, GetString(7017), " - ")));
    // The first bar that holds an average or a cost has none before it to have risen from.
    on[ViewDetailUI::CreditCheck] = true;
    before.ma = { 0, 10.2f, 0, 0, 0, 0 };
    const std::string first = AsRead(Caps::PriceCaption(bar, &before, on, Style::Detail));
    EXPECT_TRUE(Has(first, GetString(7201, GetString(7001), 5, 10.5, GetString(3)))) << first;
    EXPECT_TRUE(Has(first, GetString(136, GetString(7016), "12.00" + GetString(3)))) << first;
}

TEST_F(Captions, KindCaptionsDifferBetweenTheScreensWhereTheyShould)
{
    KBarRecord bar = Bar(10, 11, 400);
    bar.chips = { 0, 0, 25, -7, 3, 2, 0, 0 };
    bar.screenValue3 = -4;
    bar.bias20 = 1.5f;
    bar.ma[2] = 10.8f; // the 20-bar average the bias is measured against
    struct Case {
        int kind;
        Style style;
        std::string caption;
    };
    const Case cases[] = {
        { 5, Style::Detail, GetString(52) + "25 " + GetString(50) },
        { 5, Style::Technical, GetString(52) + "<font color=\"#e13b3b\">25</font> " + GetString(50) },
        { 6, Style::Technical, GetString(53) + "<font color=\"#31a931\">7</font> " + GetString(50) },
        { 7, Style::Detail, GetString(52) + "3 " + GetString(50) + GetString(51, 2) },
        { 8, Style::Detail, "" },
        { 11, Style::Technical, "" },
        { 12, Style::Detail, GetString(297) + " <font color=\"#31a931\">4</font>" },
        { 10, Style::Detail, GetString(296) + " <font color=\"#e8f589\">1.50%</font>" },
        { 10, Style::Technical, GetString(296) + " <font color=\"" + GetString(7033) + "\">1.50%</font>" },
        { 13, Style::Technical, GetString(8229) },
        { 15, Style::Technical, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsRead(Caps::KindCaption(c.kind, bar, nullptr, none, c.style)), AsRead(c.caption)) << c.kind;
    bar.screenValue4 = 100;
    EXPECT_EQ(Caps::KindCaption(13, bar, nullptr, none, Style::Detail), GetString(8187, 100, 25.0));
    bar.volume = 0;
    EXPECT_EQ(Caps::KindCaption(13, bar, nullptr, none, Style::Detail), GetString(8187, 100, 0.0)) << "no volume, no share";
}

// A bar whose history is too short for an indicator holds 0 for it: its caption shows "--", not
// 0.00 as if a band stood at 0, and the first bar that has the figure is compared with nothing.
TEST_F(Captions, FiguresABarHasNoValueForYetShowNone)
{
    const KBarRecord early = Bar(10, 11, 100); // the indicator routines left every figure at 0
    KBarRecord banded = Bar(11, 12, 100);
    banded.bollUpper1 = 13;
    banded.bollLower1 = 9;
    const std::string none = "--";
    struct Overlay {
        ViewDetailUI::Check check;
        const KBarRecord* bar;
        std::string item;
    };
    const Overlay overlays[] = {
        { ViewDetailUI::Boll1Check, &early, GetString(1343, GetString(7013), GetString(1340), none, none, none) },
        { ViewDetailUI::Boll2Check, &early, GetString(1343, GetString(7013), GetString(1341), none, none, none) },
        { ViewDetailUI::KeltnerCheck, &early, GetString(1343, GetString(7014), GetString(1342), none, none, none) },
        { ViewDetailUI::SarCheck, &early, "<font color=\"#ff8080\">SAR --" },
        { ViewDetailUI::Boll1Check, &banded,
            GetString(1343, GetString(7013), GetString(1340), "13.00" + GetString(3), "11.00" + GetString(3), "9.00" + GetString(3)) },
    };
    for (const Overlay& o : overlays) {
        Caps::Overlays on {};
        on[o.check] = true;
        const std::string text = Caps::PriceCaption(*o.bar, &early, on, Style::Detail);
        EXPECT_TRUE(Has(text, o.item)) << o.check << ": " << text;
    }
    const struct {
        int kind;
        std::string caption;
    } kinds[] = {
        { 1, GetString(126, "K " + none, "D " + none, "J " + none) },
        { 2, GetString(125, none, none, none) },
        { 3, GetString(127, GetRsiShortPeriod(), none, GetRsiLongPeriod(), none) },
        { 4, GetString(131, none, none, none) },
        { 9, "ATR <font color=\"#e8f589\">--</font>" },
        { 10, GetString(296) + " <font color=\"#e8f589\">--</font>" },
    };
    for (const auto& k : kinds)
        EXPECT_EQ(AsRead(Caps::KindCaption(k.kind, early, nullptr, Caps::Overlays {}, Style::Detail)), AsRead(k.caption)) << k.kind;
}

// The three bands' sets, all ticked, each name their band and each stand whole on one line, on the
// detail screen and in the technical-analysis window: a line may break before a set, never inside
// it (not inside the name, "布林" / "2σ", nor between the name and its figures).
TEST_F(Captions, EveryBandsSetNamesItsBandAndStandsOnOneLine)
{
    const KBarRecord early = Bar(10, 11, 100);
    KBarRecord bar = Bar(11, 12, 100);
    bar.bollUpper1 = 13;
    bar.bollLower1 = 9;
    bar.bollUpper2 = 15;
    bar.bollLower2 = 7;
    bar.bandUpper = 14;
    bar.bandMiddle = 11;
    bar.bandLower = 8;
    Caps::Overlays on {};
    on[ViewDetailUI::Boll1Check] = on[ViewDetailUI::Boll2Check] = on[ViewDetailUI::KeltnerCheck] = true;
    for (Style style : { Style::Detail, Style::Technical })
        EXPECT_EQ(BandSetsNotWhole(Caps::PriceCaption(bar, &early, on, style), { "布林1σ", "布林2σ", "肯特納" }), "");
}

TEST_F(Captions, TheLongVolumeAveragesWaitForTheLongPriceAverages)
{
    KBarRecord bar = Bar(10, 11, 500);
    bar.volumeMa = { 400, 300, 200, 100, 90, 80 };
    Caps::Overlays on {};
    on[ViewDetailUI::LongCheck] = true;
    EXPECT_EQ(Caps::KindCaption(0, bar, nullptr, on, Style::Detail), GetString(122, "500"));
    bar.ma[3] = 10;
    EXPECT_EQ(Caps::KindCaption(0, bar, nullptr, on, Style::Detail),
        GetString(122, "500") + GetString(7201, GetString(7004), 60, 100.0, GetString(3)));
}

TEST_F(Captions, TheDescriptionEscapesTheServicesTexts)
{
    StockInfo quote;
    quote.symbol = "2330";
    quote.name = "A&B <i>";
    quote.classifyCode = "24";
    quote.classification = "半導體&IC";
    quote.priceText = "585.00";
    quote.volumeText = "28,512";
    const std::string line = Caps::DescriptionLine(quote);
    EXPECT_TRUE(line.starts_with("<a href=\"1=2330\">" + GetString(99, "A&amp;B &lt;i&gt;", "2330") + "</a> ")) << line;
    EXPECT_TRUE(Has(line, "<a href=\"2=24\"><font color=\"#10a9cf\">半導體&amp;IC</font></a> ")) << line;
    struct Case {
        float change;
        const char* colour;
    };
    for (const Case& c : { Case { 1, "#e13b3b" }, Case { -1, "#31a931" }, Case { 0, "#ffffff" } }) {
        quote.changePercent = c.change;
        EXPECT_TRUE(Caps::DescriptionLine(quote).ends_with(GetString(114, c.colour, "585.00", "28,512"))) << c.change;
    }
}

} // namespace
