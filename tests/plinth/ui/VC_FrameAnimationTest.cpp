// Pictures and atlas animations under the hand-moved millisecond clock: the frames a play shows,
// catching up after a pause, repeats and the end report, still pictures, and the frames a
// texture-atlas file gives.

#include "Plinth/base/FilePath.h"
#include "Plinth/base/FolderStack.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Animation.h"
#include "Plinth/ui/VC_Picture.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using uitest::UiFixture;

namespace {

class FrameAnimationTest : public UiFixture {
protected:
    // The base fixture runs first because it sets up the display the pictures paint on. The clock
    // is then taken over by hand, so time passes only through PaintAfter. The sheet is 40 by 20
    // opaque white pixels of four bytes each.
    void SetUp() override
    {
        UiFixture::SetUp();
        SetManualMilliseconds(1000);
        std::vector<std::uint8_t> pixels(40 * 20 * 4, 255);
        sheet.SetPixels(pixels.data(), 40, 20, Bitmap::FormatRGBA, true);
        ControlHandlers h;
        h.userData = this;
        // Counts every report instead of setting a flag, since the end can be reported more than
        // once.
        h.OnAnimationEnd = [this](VC_Control*) { ++ends; };
        picture.SetHandlers(h);
    }
    // A layout object of the type whose properties are set from the pairs, then read.
    void Configure(LayoutObject& object, const std::vector<std::pair<std::string, float>>& values)
    {
        for (const auto& [key, value] : values) {
            PropertyRecord* record = object.GetProperty(object.FindProperty(key));
            // A failed assertion leaves only this helper; the calling test carries on.
            ASSERT_NE(record, nullptr) << key;
            // The record's own type decides which member takes the value; writing the other one
            // would leave the setting unchanged.
            if (record->type == PropertyRecord::TypeFloat)
                record->floatValue = value;
            else
                record->intValue = static_cast<int>(value);
        }
        // Applied once after all records are set, so that settings which limit each other are
        // judged together.
        object.ApplyProperties();
    }
    // Paints after the given milliseconds and gives the frame then shown.
    int PaintAfter(VC_FrameAnimation& animation, std::uint32_t ms)
    {
        // Time moves before the paint, so the paint sees the given milliseconds as passed. With 0
        // a first call shows the frame a play starts on.
        AdvanceManualMilliseconds(ms);
        animation.Paint();
        return animation.GetCurrentFrame();
    }

    // Declared before the picture, so the bitmap outlives the control whose glyph points to it.
    Bitmap sheet;
    VC_Picture picture;
    int ends { 0 };
};

} // namespace

TEST_F(FrameAnimationTest, FrameCountZeroDrawsTheWholePictureAndNeverEnds)
{
    ImageProperty glyph;
    glyph.bitmap = &sheet;
    picture.SetGlyph(glyph);
    for (int i = 0; i < 3; ++i)
        PaintAfter(picture, 500);
    // One draw for each of the three paints, all from the whole sheet, although one and a half
    // seconds went by.
    ASSERT_EQ(display.draws.size(), 3u);
    EXPECT_EQ(display.draws[0].source, (Rect { 0, 0, 40, 20 }));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(picture.IsPlaying());
}

TEST_F(FrameAnimationTest, GridPictureCyclesItsCellsRowByRow)
{
    LayoutObject object(nullptr, ControlPicture, "p");
    // Four columns by two rows give eight cells, and 10 frames a second make each last 100 ms.
    Configure(object, { { "Columns", 4 }, { "Rows", 2 }, { "FrameCount", 8 }, { "FPS", 10 } });
    auto& grid = static_cast<VC_Picture&>(*object.GetControl());
    ImageProperty glyph;
    glyph.bitmap = &sheet;
    grid.SetGlyph(glyph);
    // The first paint takes no time and shows cell 0; nine more of 100 ms run through 7 and wrap
    // round to 0 and 1.
    std::vector<int> frames { PaintAfter(grid, 0) };
    for (int i = 0; i < 9; ++i)
        frames.push_back(PaintAfter(grid, 100));
    EXPECT_EQ(frames, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 0, 1 }));
    // Frame 6: column 2 of row 1, a 10 by 10 cell of the 40 by 20 sheet.
    const ImageProperty cell = grid.FrameImage(6);
    // The cell's place is a fraction of the sheet: 2 / 4 across, 1 / 2 down, and 1 / 4 wide.
    EXPECT_FLOAT_EQ(cell.u, 0.5f);
    EXPECT_FLOAT_EQ(cell.v, 0.5f);
    EXPECT_FLOAT_EQ(cell.width, 0.25f);
    // The last paint showed frame 1, which is column 1 of row 0 and so starts at pixel 10.
    EXPECT_EQ(display.draws.back().source, (Rect { 10, 0, 20, 10 }));
    EXPECT_EQ(ends, 0);
}

TEST_F(FrameAnimationTest, APauseIsCaughtUpInWholeIntervalsKeepingTheRest)
{
    // No glyph is set, as the frame number moves on without a bitmap.
    picture.SetColumns(8);
    picture.SetFrameCount(8);
    picture.SetFPS(10);
    EXPECT_EQ(PaintAfter(picture, 0), 0);
    // 350 ms are three whole intervals and 50 ms over. Adding 40 makes 90, still short of an
    // interval; adding 15 makes 105 and brings frame 4. If the rest were dropped at each paint,
    // the last 55 ms would still show 3.
    EXPECT_EQ(PaintAfter(picture, 350), 3);
    EXPECT_EQ(PaintAfter(picture, 40), 3);
    EXPECT_EQ(PaintAfter(picture, 15), 4); // 0.05 kept + 0.055
}

TEST_F(FrameAnimationTest, RepeatPlaysTheRangeThatOftenThenReportsTheEndOnEveryPaint)
{
    // Start 1 and count 3 make the range 1 to 3, so cell 0 is never shown.
    picture.SetColumns(4);
    picture.SetFrameCount(3);
    picture.SetStartPosition(1);
    picture.SetRepeat(2);
    picture.SetFPS(10);
    std::vector<int> frames { PaintAfter(picture, 0) };
    // Each play takes one paint more than it has frames: at 300 ms the first play's clock runs out
    // with 3 still showing, and the paint at 400 ms begins the second play at 1.
    for (int i = 0; i < 6; ++i)
        frames.push_back(PaintAfter(picture, 100));
    // 1 2 3, then the clock ends at 3; the second play restarts at 1.
    EXPECT_EQ(frames, (std::vector<int> { 1, 2, 3, 3, 1, 2, 3 }));
    EXPECT_EQ(ends, 0);
    PaintAfter(picture, 100); // the second play's clock runs out
    EXPECT_EQ(ends, 0);
    // The end comes one paint after the clock ran out, and again with each later paint while the
    // last frame stays. A handler must therefore cope with being called repeatedly.
    PaintAfter(picture, 100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(picture.IsPlaying());
    PaintAfter(picture, 100);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(picture.GetCurrentFrame(), 3);
}

TEST_F(FrameAnimationTest, PictureSettingsAreBroughtIntoTheGrid)
{
    struct Case {
        int columns, rows, start, step, count;
        int wantStart, wantStep, wantCount;
    };
    // In the first case columns and rows rise to 1, start to 0 and step to 1, while a count of -1
    // becomes 0, the still picture. In the second, start 9 comes down to the 4 cells of the grid,
    // which leaves room for a count of 1. In the third the count comes down to 3.
    const Case cases[] = {
        { 0, -2, -5, 0, -1, 0, 1, 0 },
        { 2, 2, 9, 1, 3, 4, 1, 1 },
        { 4, 2, 2, 3, 5, 2, 3, 3 }, // (5 - 1) * 3 > 6: (8 - 2) / 3 + 1
    };
    for (const Case& c : cases) {
        LayoutObject object(nullptr, ControlPicture, "p");
        Configure(object, { { "Columns", static_cast<float>(c.columns) }, { "Rows", static_cast<float>(c.rows) },
                              { "StartPosition", static_cast<float>(c.start) }, { "Step", static_cast<float>(c.step) },
                              { "FrameCount", static_cast<float>(c.count) } });
        // The control belongs to the layout object, so this reference must not be used after the
        // object's scope ends.
        auto& read = static_cast<VC_Picture&>(*object.GetControl());
        EXPECT_GE(read.GetColumns(), 1);
        EXPECT_GE(read.GetRows(), 1);
        EXPECT_EQ(read.GetStartPosition(), c.wantStart) << c.columns;
        EXPECT_EQ(read.GetStep(), c.wantStep) << c.columns;
        EXPECT_EQ(read.GetFrameCount(), c.wantCount) << c.columns;
    }
}

namespace {

// Puts a real picture file and a current layout folder behind the atlas tests, so that relative
// names resolve as they do for a loaded screen.
class AtlasTest : public FrameAnimationTest {
protected:
    // The base SetUp must come first, as it fills the sheet that is saved here. The screen file
    // need not exist: its path only names the folder from which "anim/walk.json" and the like are
    // found.
    void SetUp() override
    {
        FrameAnimationTest::SetUp();
        ImageCache::SetCurrent(&cache);
        std::filesystem::create_directories(folder.Path() / "anim");
        ASSERT_TRUE(sheet.SaveToFile((folder.Path() / "anim" / "sheet.png").string()));
        PushCurrentFolder();
        EnterFileFolder((folder.Path() / "screen.xml").string());
    }
    // Undoes SetUp in reverse, so that neither the folder nor the cache stays current for the next
    // test.
    void TearDown() override
    {
        PopCurrentFolder();
        ImageCache::SetCurrent(nullptr);
        FrameAnimationTest::TearDown();
    }
    // The first four numbers are the cell in the sheet, the last two the offset at which it is
    // drawn inside the control.
    std::string Frame(const std::string& name, int x, int y, int w, int h, int ox, int oy)
    {
        return "{\"filename\":\"" + name + "\",\"frame\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"w\":"
            + std::to_string(w) + ",\"h\":" + std::to_string(h) + "},\"spriteSourceSize\":{\"x\":" + std::to_string(ox)
            + ",\"y\":" + std::to_string(oy) + "}}";
    }
    std::string Atlas(const std::vector<std::string>& frames)
    {
        // The size given here matches the saved sheet and is what the frames' fractions are
        // measured against.
        std::string text = "{\"frames\":[";
        for (std::size_t i = 0; i < frames.size(); ++i)
            text += (i ? "," : "") + frames[i];
        return text + "],\"meta\":{\"image\":\"sheet.png\",\"size\":{\"w\":40,\"h\":20}}}";
    }
    // The file name is set directly because Configure handles numbers only. It has to be in place
    // before Configure applies the properties. The result refers to the object's own control and
    // lives as long as the object.
    VC_Animation& Load(LayoutObject& object, const std::string& json, const std::vector<std::pair<std::string, float>>& values)
    {
        object.GetProperty(object.FindProperty("JsonFile"))->stringValue = json;
        Configure(object, values);
        return static_cast<VC_Animation&>(*object.GetControl());
    }

    ImageCache cache;
};

} // namespace

TEST_F(AtlasTest, FramesAreOrderedByNameAndARepeatedNameKeepsItsFirst)
{
    // The names come out of order, and the second "a" has other offsets, so a wrong order or a
    // wrong winner would show in the checks below.
    Write("anim/walk.json", Atlas({ Frame("b", 20, 0, 20, 10, 0, 0), Frame("a", 0, 0, 20, 10, 3, 4), Frame("a", 0, 10, 20, 10, 9, 9) }));
    LayoutObject object(nullptr, ControlAnimation, "a");
    VC_Animation& animation = Load(object, "anim/walk.json", { { "FrameCount", 2 } });
    ASSERT_EQ(animation.GetFrames().size(), 2u);
    EXPECT_EQ(animation.GetFrames()[0].name, "a");
    EXPECT_EQ(animation.GetFrames()[0].offsetX, 3);
    // Frame "b" starts at pixel 20 of 40 and is 10 of 20 high, so both fractions are a half.
    EXPECT_FLOAT_EQ(animation.GetFrames()[1].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.GetFrames()[1].height, 0.5f);
    EXPECT_EQ(object.GetProperty(object.FindProperty("JsonFile"))->type, PropertyRecord::TypeFileName);
    // The atlas picture is found beside the atlas; frame "a" draws at its offset.
    ASSERT_NE(animation.GetGlyph().bitmap, nullptr);
    animation.SetBounds(100, 100, 50, 50);
    animation.Paint();
    ASSERT_FALSE(display.draws.empty());
    // The control's corner plus the frame's offset: 100 + 3 and 100 + 4.
    EXPECT_EQ(display.draws.back().destination.left, 103);
    EXPECT_EQ(display.draws.back().destination.top, 104);
    EXPECT_EQ(display.draws.back().source, (Rect { 0, 0, 20, 10 }));

    // A full path is kept relative to the layout's folder.
    LayoutObject full(nullptr, ControlAnimation, "b");
    // No count is set here; the frames are read from the atlas all the same.
    VC_Animation& again = Load(full, (folder.Path() / "anim" / "walk.json").string(), {});
    EXPECT_EQ(again.GetJsonFile(), "anim/walk.json");
    EXPECT_EQ(again.GetFrames().size(), 2u);
}

TEST_F(AtlasTest, AFrameCountBeyondTheAtlasPlaysWhatFits)
{
    std::vector<std::string> frames;
    // Ten cells of 4 pixels fill the sheet's width. One-digit names sort in the order of their
    // numbers.
    for (int i = 0; i < 10; ++i)
        frames.push_back(Frame("f" + std::to_string(i), i * 4, 0, 4, 4, 0, 0));
    Write("anim/ten.json", Atlas(frames));
    LayoutObject object(nullptr, ControlAnimation, "a");
    VC_Animation& animation = Load(object, "anim/ten.json", { { "FrameCount", 5 }, { "Step", 3 }, { "FPS", 10 } });
    // Five frames at a step of 3 would reach 12, but the atlas ends at 9. The count comes down to
    // 3, so 0, 3 and 6 play and the next paint is back at 0.
    EXPECT_EQ(animation.GetFrameCount(), 3);
    std::vector<int> shown { PaintAfter(animation, 0) };
    for (int i = 0; i < 3; ++i)
        shown.push_back(PaintAfter(animation, 100));
    EXPECT_EQ(shown, (std::vector<int> { 0, 3, 6, 0 }));
}

TEST_F(AtlasTest, UnusableAtlasesGiveNoFramesAndTheWholePicture)
{
    Write("anim/nometa.json", "{\"frames\":[" + Frame("a", 0, 0, 4, 4, 0, 0) + "]}");
    Write("anim/nosize.json", "{\"frames\":[" + Frame("a", 0, 0, 4, 4, 0, 0) + "],\"meta\":{\"image\":\"sheet.png\"}}");
    Write("anim/broken.json", "{\"frames\":[");
    // Each file fails at another point: no meta section, no sheet size, text that does not parse,
    // and no file at all. All must end alike, with the requested count of 4 down to 0.
    for (const std::string& json : { std::string("anim/nometa.json"), std::string("anim/nosize.json"), std::string("anim/broken.json"),
             std::string("anim/missing.json") }) {
        LayoutObject object(nullptr, ControlAnimation, "a");
        VC_Animation& animation = Load(object, json, { { "FrameCount", 4 } });
        EXPECT_TRUE(animation.GetFrames().empty()) << json;
        EXPECT_EQ(animation.GetFrameCount(), 0) << json;
        // Starts at -1 so that a 0 afterwards shows the offset was written.
        int x = -1, y = -1;
        // Index 2 lies outside the empty frame list and must give the whole picture.
        const ImageProperty whole = animation.FrameImage(2, x, y);
        EXPECT_FLOAT_EQ(whole.width, 1.0f);
        EXPECT_EQ(x, 0);
    }
}
