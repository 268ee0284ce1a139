// Marquees stepped by the hand-moved millisecond clock: when the ticker moves to its next line,
// where the news line rests, the crawl's start and restart, the typewriter's whole characters and
// pages, repeats, and the guards against a zero character width and line height.

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Marquee.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

class MarqueeTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        SetManualMilliseconds(5000);
        marquee.SetBounds(100, 100, 300, 100);
        desktop().AddControl(&marquee);
    }
    void TearDown() override
    {
        desktop().RemoveControl(&marquee);
        UiFixture::TearDown();
    }
    void Start(int type, std::vector<std::string> lines, float speed)
    {
        marquee.SetMarqueeType(type);
        marquee.GetLines().Lines() = std::move(lines);
        marquee.SetSpeed(speed);
        marquee.Reset();
    }
    void Step(std::uint32_t ms)
    {
        AdvanceManualMilliseconds(ms);
        marquee.Tick();
    }
    // The texts drawn by one paint with their absolute positions.
    std::vector<RecordedPrimitive> Painted()
    {
        display.primitives.clear();
        marquee.Paint();
        std::vector<RecordedPrimitive> texts;
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text")
                texts.push_back(p);
        }
        return texts;
    }

    VC_Marquee marquee;
};

} // namespace

TEST_F(MarqueeTest, TickerReplacesItsLineOnceItHasRunOutOnTheLeft)
{
    // 100 pixels of text in 300, "W" 10 wide: the threshold is 400 / 10 + 2 = 42 widths.
    Start(VC_Marquee::TypeDefault, { std::string(10, 'a'), "b" }, 10);
    Step(4200);
    EXPECT_EQ(marquee.GetCurrentLine(), 0);
    auto texts = Painted();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0].x, 100 - 119); // 300 - 420 + 0.5, truncated
    Step(100);
    EXPECT_EQ(marquee.GetCurrentLine(), 1);
    EXPECT_FLOAT_EQ(marquee.GetOffset(), 0.0f);
    EXPECT_EQ(Painted()[0].points[0].x, 400);
}

TEST_F(MarqueeTest, NewsLineRestsCentredAndRepeatCountStopsTheMarquee)
{
    Start(VC_Marquee::TypeNews, { std::string(10, 'n') }, 10);
    marquee.SetRepeatCount(2);
    Step(1000);
    EXPECT_EQ(Painted()[0].points[0].x, 100 + 200); // still sliding in
    Step(2000);
    EXPECT_EQ(Painted()[0].points[0].x, 100 + 100); // at rest: (300 - 100) / 2
    Step(1000);
    EXPECT_EQ(Painted()[0].points[0].x, 100 + 100);
    Step(300); // past 42: the second pass begins
    EXPECT_EQ(marquee.GetPasses(), 1);
    Step(4300);
    EXPECT_EQ(marquee.GetPasses(), 2);
    EXPECT_TRUE(marquee.IsFinished());
    const float offset = marquee.GetOffset();
    Step(5000);
    EXPECT_FLOAT_EQ(marquee.GetOffset(), offset);
}

TEST_F(MarqueeTest, CrawlStartsBelowTheBoxAndRestartsAfterTheLastLine)
{
    marquee.SetAutoLineHeight(false);
    marquee.SetLineHeight(20);
    Start(VC_Marquee::TypeStarWar, { "1", "2", "3", "4", "5" }, 2);
    EXPECT_EQ(marquee.GetPageLines(), 5);
    EXPECT_FLOAT_EQ(marquee.GetOffset(), -6.0f);
    EXPECT_TRUE(Painted().empty()); // the first line starts at 120, below the box
    Step(1000);
    auto texts = Painted();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_EQ(texts[0].points[0].y, 100 + 80);
    Step(4600); // offset 5.2 > 5 lines
    EXPECT_EQ(marquee.GetPasses(), 1);
    EXPECT_FLOAT_EQ(marquee.GetOffset(), -6.0f);
}

TEST_F(MarqueeTest, TypewriterRevealsWholeCharactersAndHoldsAtAFullPage)
{
    const std::string zhong = "\xE4\xB8\xAD";
    marquee.SetAutoLineHeight(false);
    marquee.SetLineHeight(50);
    marquee.SetAutoPause(true);
    Start(VC_Marquee::TypeRpg, { zhong + zhong + zhong, "ab", "next page" }, 4); // two lines a page
    Step(1000); // 4 bytes: one whole character of the first line
    auto texts = Painted();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, zhong);
    Step(1000); // 8 bytes: still two characters, the third is cut
    EXPECT_EQ(Painted()[0].text, zhong + zhong);
    Step(500); // 10 bytes: the first line and one letter of the second
    texts = Painted();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "a");
    EXPECT_EQ(texts[1].points[0].y, 150);
    EXPECT_FALSE(marquee.IsHeld());
    Step(500); // the page is out: held until Continue
    EXPECT_TRUE(marquee.IsHeld());
    Step(3000);
    EXPECT_EQ(marquee.GetFirstLine(), 0);
    marquee.Continue();
    EXPECT_FALSE(marquee.IsHeld());
    EXPECT_EQ(marquee.GetFirstLine(), 2);
    EXPECT_FLOAT_EQ(marquee.GetOffset(), 0.0f);
}

TEST_F(MarqueeTest, ZeroWidthsAndHeightsAreTakenAsOne)
{
    LayoutObject object(nullptr, ControlMarquee, "m");
    object.GetProperty(object.FindProperty("AutoLineHeight"))->boolValue = false;
    object.GetProperty(object.FindProperty("LineHeight"))->intValue = 0;
    object.GetProperty(object.FindProperty("Lines"))->stringList = { "x" };
    object.GetProperty(object.FindProperty("MarqueeType"))->choice.selected = VC_Marquee::TypeRpg;
    object.ApplyProperties();
    auto& read = static_cast<VC_Marquee&>(*object.GetControl());
    EXPECT_EQ(read.GetMarqueeType(), VC_Marquee::TypeRpg);
    EXPECT_GE(read.GetPageLines(), 1);
    AdvanceManualMilliseconds(3000);
    read.Tick();
    read.Paint();
    // Auto line height from the 16-pixel "W": 16 * 1.1 rounded.
    read.SetAutoLineHeight(true);
    read.Reset();
    EXPECT_EQ(read.GetLineHeight(), 18);
}
