// Buttons and check boxes through the Desktop: down and toggle states, the sound names handed to
// the sound hook, the faces and pictures drawn per state, and the check box's caption area.

#include "Plinth/display/Bitmap.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitCheckBox.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

// Each LayoutObject in objects makes and keeps its control, while the Desktop is handed a plain
// pointer. The sound hook only appends names to sounds, so a test compares that list to check both
// which sounds were asked for and their order.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        desktop().SetSoundHook([this](const std::string& name) { sounds.push_back(name); });
    }
    // A button made the way the factory makes it, with the layout's sound names.
    template <typename Control>
    Control& Make(int type, int left, int top, int width, int height)
    {
        auto& object = objects.emplace_back(std::make_unique<LayoutObject>(nullptr, type, "b"));
        // The cast is unchecked: the type number passed in must be the one that makes a Control,
        // or the reference is to the wrong class.
        auto& control = static_cast<Control&>(*object->GetControl());
        control.SetBounds(left, top, width, height);
        desktop().AddControl(&control);
        return control;
    }
    void TearDown() override
    {
        // The controls are still on the Desktop at this point, so they go first, before the base
        // fixture takes down its own side.
        objects.clear();
        UiFixture::TearDown();
    }
    // Pictures told apart by their widths.
    std::unique_ptr<Bitmap> Picture(int width)
    {
        auto bitmap = std::make_unique<Bitmap>();
        // Four rows of four-byte pixels, all of one value. The tests hand the raw pointer to an
        // ImageProperty, so the caller has to keep the returned bitmap alive while it is drawn.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4 * 4, 200);
        EXPECT_TRUE(bitmap->SetPixels(pixels.data(), width, 4, Bitmap::FormatRGBA, true));
        return bitmap;
    }

    std::vector<std::unique_ptr<LayoutObject>> objects;
    std::vector<std::string> sounds;
};

void SetSounds(LayoutObject& object, const std::vector<std::pair<std::string, std::string>>& names)
{
    // The names are written into the object's records and reach the control with ApplyProperties
    // at the end. Each key must be one the object has, because the record is used without a null
    // check. Callers pass objects.back(), so the call belongs right after the Make it is meant
    // for.
    object.ResetProperties();
    for (const auto& [key, value] : names)
        object.GetProperty(object.FindProperty(key))->stringValue = value;
    object.ApplyProperties();
}

} // namespace

TEST_F(ButtonTest, APlainButtonIsDownWhilePressedAndPlaysItsSoundsInOrder)
{
    auto& button = Make<VC_Button>(ControlButton, 10, 10, 100, 40);
    SetSounds(*objects.back(), { { "SoundName", "click" }, { "OnSoundName", "hover" }, { "DownSoundName", "down" }, { "UpSoundName", "up" } });
    // Entering the button asks for the hover sound, so the pointer has to arrive before the press
    // for the list to start with it. On release the up sound comes before the click.
    Input(UIManager::InputPointerMove, 20, 20);
    Input(UIManager::InputPrimaryDown, 20, 20);
    EXPECT_TRUE(button.IsDown());
    Input(UIManager::InputPrimaryUp, 20, 20);
    EXPECT_FALSE(button.IsDown());
    EXPECT_EQ(sounds, (std::vector<std::string> { "hover", "down", "up", "click" }));

    // Released away from the button: up again, and no click.
    sounds.clear();
    Input(UIManager::InputPrimaryDown, 20, 20);
    Input(UIManager::InputPointerMove, 400, 400);
    // A pressed button stays down while the pointer is elsewhere; it is the release that raises
    // it.
    EXPECT_TRUE(button.IsDown());
    Input(UIManager::InputPrimaryUp, 400, 400);
    EXPECT_FALSE(button.IsDown());
    EXPECT_EQ(sounds, (std::vector<std::string> { "down", "up" }));

    // Leaving releases a held button.
    Input(UIManager::InputPointerMove, 20, 20);
    Input(UIManager::InputPrimaryDown, 20, 20);
    // Leave is called directly, because moving the pointer away during a press does not raise the
    // button, as the step above shows.
    button.Leave();
    EXPECT_FALSE(button.IsDown());
}

TEST_F(ButtonTest, ASelectableButtonTogglesOnPrimaryReleasesOnly)
{
    auto& button = Make<VC_Button>(ControlButton, 10, 10, 100, 40);
    button.SetSelectable(true);
    SetSounds(*objects.back(), { { "UpSoundName", "up" } });
    // The first click switches the button down and the last one switches it up again. The
    // secondary press in between changes nothing but still plays the release sound, which makes
    // three sounds for two toggles.
    Click(20, 20);
    EXPECT_TRUE(button.IsDown());
    Input(UIManager::InputPointerMove, 500, 500); // leaving keeps a toggle down
    EXPECT_TRUE(button.IsDown());
    Input(UIManager::InputSecondaryDown, 20, 20);
    Input(UIManager::InputSecondaryUp, 20, 20);
    EXPECT_TRUE(button.IsDown());
    Click(20, 20);
    EXPECT_FALSE(button.IsDown());
    EXPECT_EQ(sounds, (std::vector<std::string> { "up", "up", "up" }));
}

TEST_F(ButtonTest, WithoutASoundHookButtonsStillWork)
{
    // With the fixture's hook replaced by null, the click has to get past its sound to reach
    // OnClick, and the sounds list has to stay empty.
    desktop().SetSoundHook(nullptr);
    auto& button = Make<VC_Button>(ControlButton, 10, 10, 100, 40);
    SetSounds(*objects.back(), { { "SoundName", "click" } });
    int clicks = 0;
    ControlHandlers h;
    h.userData = &clicks;
    h.OnClick = [&clicks](VC_Control*) { ++clicks; };
    button.SetHandlers(h);
    Click(20, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonTest, ANegativePaddingInTheLayoutCentresTheCaption)
{
    LayoutObject object(nullptr, ControlButton, "b");
    // The -3 does two things when applied: the padding itself becomes 0 and the caption is
    // centred, whatever alignment the Font record carries.
    object.GetProperty(object.FindProperty("FitCaptionPadding"))->intValue = -3;
    TextStyle left;
    object.GetProperty(object.FindProperty("Font"))->textStyle = left;
    object.ApplyProperties();
    auto* button = static_cast<VC_Button*>(object.GetControl());
    EXPECT_EQ(button->GetFitCaptionPadding(), 0);
    EXPECT_EQ(button->GetFont().hAlign, TextStyle::AlignCentre);
    // Sound names other than the click's are file names in the layout's records.
    EXPECT_EQ(object.GetProperty(object.FindProperty("UpSoundName"))->type, PropertyRecord::TypeFileName);
    EXPECT_EQ(object.GetProperty(object.FindProperty("SoundName"))->type, PropertyRecord::TypeString);
    EXPECT_EQ(object.GetProperties().back().key, "BevelStyle");
}

TEST_F(ButtonTest, ADisabledCaptionIsDrawnAtHalfAlphaAndADownOneMovesByAPixel)
{
    auto& button = Make<VC_Button>(ControlButton, 10, 10, 100, 40);
    button.SetCaption("OK");
    // Repaints from a cleared record and returns the first text drawn. If none was drawn it
    // returns an empty primitive, whose values then fail the checks.
    const auto caption = [this, &button] {
        display.primitives.clear();
        button.Paint();
        for (const RecordedPrimitive& p : display.primitives) {
            if (p.kind == "text")
                return p;
        }
        return RecordedPrimitive {};
    };
    const RecordedPrimitive normal = caption();
    // The top byte of a packed colour is its alpha. Half of 255 is 127.5, which is cut to 0x7F for
    // the disabled caption.
    EXPECT_EQ(normal.colour >> 24, 0xFFu);
    button.SetEnabled(false);
    EXPECT_EQ(caption().colour >> 24, 0x7Fu);
    button.SetEnabled(true);
    button.SetDown(true);
    const RecordedPrimitive down = caption();
    EXPECT_EQ(down.points[0].x, normal.points[0].x + 1);
    EXPECT_EQ(down.points[0].y, normal.points[0].y + 1);
    // The button is still down here, so the caption back at its normal place shows that a flat
    // button does not shift it.
    button.SetFlat(true);
    EXPECT_EQ(caption().points[0], normal.points[0]);
}

TEST_F(ButtonTest, ABitButtonShowsThePictureOfItsState)
{
    auto& button = Make<VC_BitButton>(ControlBitButton, 10, 10, 100, 40);
    auto normal = Picture(4), down = Picture(5), disabled = Picture(6), enter = Picture(7);
    // The same ImageProperty is refilled for every setter, so the button must keep its own copy;
    // the first check would see 7 instead of 4 if it did not.
    ImageProperty image;
    image.bitmap = normal.get();
    button.SetGlyph(image);
    image.bitmap = enter.get();
    button.SetEnterGlyph(image);
    // The width of the picture drawn, and where.
    const auto drawn = [this, &button]() -> std::pair<int, Point> {
        display.draws.clear();
        button.DrawFace();
        // Anything but exactly one draw gives width 0, which matches no picture and so fails the
        // comparison.
        if (display.draws.size() != 1)
            return { 0, {} };
        const RecordedDraw& d = display.draws[0];
        return { d.stripWidth, { d.destination.left, d.destination.top } };
    };
    EXPECT_EQ(drawn().first, 4);
    button.SetPointerInside(true);
    EXPECT_EQ(drawn().first, 7);
    // Disabled without a disable picture: the normal one, even with the pointer inside.
    button.SetEnabled(false);
    EXPECT_EQ(drawn().first, 4);
    // Once a disable picture exists it wins over both the normal and the enter picture, with the
    // pointer inside or not.
    image.bitmap = disabled.get();
    button.SetDisableGlyph(image);
    EXPECT_EQ(drawn().first, 6);
    button.SetPointerInside(false);
    EXPECT_EQ(drawn().first, 6);
    // Down without a down picture: the state picture one pixel down and right.
    button.SetEnabled(true);
    // The pointer was last set outside, so the state picture is the normal one of width 4, drawn
    // at 11, 11 for a button at 10, 10. A down picture of its own is drawn without that shift.
    button.SetDown(true);
    EXPECT_EQ(drawn(), (std::pair<int, Point> { 4, { 11, 11 } }));
    image.bitmap = down.get();
    button.SetDownGlyph(image);
    EXPECT_EQ(drawn(), (std::pair<int, Point> { 5, { 10, 10 } }));
}

TEST_F(ButtonTest, ACheckBoxTogglesAndHandsItsTwoSoundsInTurn)
{
    auto& box = Make<VC_CheckBox>(ControlCheckBox, 100, 100, 16, 16);
    SetSounds(*objects.back(), { { "OnCheckedSound", "on" }, { "OnUncheckedSound", "off" } });
    box.SetCaption("成交量");
    box.SetCaptionPadding(6);
    // The tick is what measures the caption, so it has to come before the width is read. The
    // caption is three characters of three UTF-8 bytes each, and the fake font counts ten pixels a
    // byte: 90.
    box.Tick();
    EXPECT_EQ(box.GetTotalWidth(), 16 + 6 + 90);
    Click(105, 105);
    EXPECT_TRUE(box.IsChecked());
    // The caption runs from 100 + 16 + 6 = 122 for 90 pixels, so x 200 is well off the box but
    // still on its text.
    Click(200, 108); // on the caption
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(sounds, (std::vector<std::string> { "on", "off" }));
}

TEST_F(ButtonTest, ACheckBoxIsHitOnItsBoxAndCaptionWithRightAndBottomEdgesOut)
{
    auto& box = Make<VC_CheckBox>(ControlCheckBox, 100, 100, 10, 8);
    box.SetCaption("ab"); // 20 by 16
    box.SetCaptionPadding(4);
    // The hit area depends on the measured caption. Its 16 rows are centred on the 8 rows of the
    // box, so the band starts at 100 + (8 - 16) / 2 = 96 and reaches above and below the box.
    box.Tick();
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        { 100, 100, true }, { 109, 107, true }, { 133, 104, true }, { 134, 104, false }, // right end: 100 + 10 + 4 + 20
        { 120, 96, true }, { 120, 95, false }, { 120, 111, true }, { 120, 112, false }, // caption band 96..111
        { 99, 104, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.HitTest(c.x, c.y) != nullptr, c.hit) << c.x << "," << c.y;
    // An empty caption still counts its padding, 10 + 4 = 14, while the height falls back to that
    // of the box.
    box.SetCaption("");
    box.Tick();
    EXPECT_EQ(box.GetTotalWidth(), 14);
    EXPECT_EQ(box.GetTotalHeight(), 8);
}

// The caption is measured once, not every frame, and again whenever it could measure differently.
TEST_F(ButtonTest, ACheckBoxMeasuresItsCaptionAgainOnlyWhenTextOrFontsChange)
{
    // Ten pixels a byte at size 12, scaled with the size the display asks for.
    class ScalingFont : public FakeFont {
    public:
        bool MeasureText(const std::string& text, int& width, int& height) override
        {
            ++measures;
            // The product comes before the division, so nothing is lost to rounding: "ab" at 12
            // gives 2 * 12 * 10 / 12 = 20, and "abc" at 24 gives 60.
            width = static_cast<int>(text.size()) * lastSize * 10 / 12;
            height = 16;
            return true;
        }
    };
    display.ClearFonts();
    auto owned = std::make_unique<ScalingFont>();
    // Kept to read the counter after the display has taken the font. It must not be used once
    // ClearFonts has dropped that font.
    ScalingFont* font = owned.get();
    display.AddFont(std::move(owned));
    auto& box = Make<VC_CheckBox>(ControlCheckBox, 100, 100, 10, 8);
    box.SetCaption("ab");
    // Ticks first, so a stale caption gets its chance to be measured, then takes off the 10 pixels
    // of the box. No padding is set, so what remains is the caption alone.
    const auto width = [&box] {
        box.Tick();
        return box.GetTotalWidth() - 10;
    };
    EXPECT_EQ(width(), 20);
    // Taken after the first measuring, so it does not matter how many calls that needed, only that
    // no more follow.
    const int measures = font->measures;
    EXPECT_EQ(width(), 20);
    EXPECT_EQ(width(), 20);
    EXPECT_EQ(font->measures, measures) << "the same caption in the same font is not measured again";

    box.SetCaption("abc");
    EXPECT_EQ(width(), 30);
    TextStyle style = box.GetFont();
    style.size = 24;
    box.SetFont(style);
    EXPECT_EQ(width(), 60);
    // Nothing on the box itself changes here; the display asks for 24 * 0.5 = 12, and three bytes
    // come to 30 again.
    display.SetTextScale(0.5f, 0.5f); // a smaller window: the fonts are made again at half size
    EXPECT_EQ(width(), 30);
    display.ClearFonts();
    display.AddFont(std::make_unique<FakeFont>());
    EXPECT_EQ(width(), 30) << "another font, ten pixels a byte at any size";
    box.SetCaption("abcd");
    EXPECT_EQ(width(), 40);
}

TEST_F(ButtonTest, ACheckBoxDrawsItsTickAndALeftAlignedCaptionBesideTheBox)
{
    auto& box = Make<VC_CheckBox>(ControlCheckBox, 100, 100, 20, 20);
    TextStyle font;
    // Right and bottom are set on purpose, to show that the check box overrides them: the text
    // starts at 100 + 20 + 5 = 125 and is centred at 100 + (20 - 16) / 2 = 102.
    font.hAlign = TextStyle::AlignRight;
    font.vAlign = TextStyle::VAlignBottom;
    box.SetFont(font);
    box.SetCaption("ab");
    box.SetCaptionPadding(5);
    box.SetChecked(true);
    box.SetMarkColor({ 0.91f, 0.29f, 0.29f, 1 });
    box.Tick();
    display.primitives.clear();
    box.Paint();
    std::vector<RecordedPrimitive> polygons;
    Point textAt {};
    for (const RecordedPrimitive& p : display.primitives) {
        if (p.kind == "polygon")
            polygons.push_back(p);
        if (p.kind == "text")
            textAt = p.points[0];
    }
    // An assert, because both polygons are indexed below.
    ASSERT_EQ(polygons.size(), 2u);
    // The first stroke falls from the left edge at half height to the bottom, and the second
    // climbs from there to the top right corner. They share the edge from 106, 114 to 106, 120, so
    // the tick has no gap.
    EXPECT_EQ(polygons[0].points, (std::vector<Point> { { 100, 110 }, { 100, 111 }, { 106, 120 }, { 106, 114 } }));
    EXPECT_EQ(polygons[1].points, (std::vector<Point> { { 120, 101 }, { 120, 100 }, { 106, 114 }, { 106, 120 } }));
    EXPECT_EQ(polygons[0].colour, Canvas::PackColor({ 0.91f, 0.29f, 0.29f, 1 }));
    EXPECT_EQ(textAt, (Point { 125, 102 }));
    EXPECT_EQ(box.GetFont().hAlign, TextStyle::AlignLeft);
}

TEST_F(ButtonTest, ABitCheckBoxFallsBackToThePanelAndTheDrawnTick)
{
    auto& box = Make<VC_BitCheckBox>(ControlBitCheckBox, 0, 0, 20, 20);
    // No picture is set yet, so the box has to come from the panel's one fill and the mark from
    // the two polygons of the drawn tick.
    box.SetChecked(true);
    display.primitives.clear();
    display.draws.clear();
    box.Paint();
    int fills = 0, polygons = 0;
    for (const RecordedPrimitive& p : display.primitives) {
        fills += p.kind == "fill";
        polygons += p.kind == "polygon";
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(polygons, 2);
    EXPECT_TRUE(display.draws.empty());

    auto boxPicture = Picture(50), markPicture = Picture(60);
    ImageProperty image;
    image.bitmap = boxPicture.get();
    box.SetBox(image);
    image.bitmap = markPicture.get();
    box.SetMark(image);
    box.SetApplyColor(true);
    box.SetColor({ 0.5f, 0.5f, 0.5f, 1 });
    display.primitives.clear();
    box.Paint();
    EXPECT_TRUE(display.primitives.empty());
    // draws was not cleared again, but it was empty after the first paint, so both entries belong
    // to this one: one for each picture.
    ASSERT_EQ(display.draws.size(), 2u);
    EXPECT_EQ(display.draws[0].colour, 0xFF7F7F7Fu); // tinted by the panel colour
}
