// A window's run-loop context on the headless host: scale factors and drag thresholds, what a
// resize rebuilds, the frame, input that screens see before the controls, Escape with a focused
// control, screenshots, pictures resampled to the window's scale, pausing, and the first screen of
// a detached window.

#include "tests/support/ScreenHost.h"

#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/VC_Button.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using namespace screentest;

// Drives a window's context by hand and checks what reaches the screens, the controls and the
// drawn surface. Most tests open a screen from this layout, act through the context with a resize,
// input or a screenshot request, and then read the messages the screen recorded. Queued messages,
// focus changes and screenshots are checked after a frame has run, so the order of action, frame
// and check matters. The pixel checks rely on the red panel lying over the dark base panel in the
// top left corner.
const std::string kButtonLayout = XmlLayout({
    XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(16, 18, 24) } }),
    XmlObject("RedPanel", ControlPanel, 0, 0, 300, 200, { { "Color", XmlColor(255, 0, 0) } }),
    XmlObject("OkButton", ControlButton, 600, 300, 300, 120),
});

class GameContextTest : public ScreenHost {
};

TEST_F(GameContextTest, ScaleFactorsFollowTheWindowAndSetTheDragThresholds)
{
    context->Resize(1479, 832, false);
    context->MakeCurrent();
    // The two axes scale separately: 1479 / 1920 is 0.7703 and 832 / 1024 is 0.8125.
    EXPECT_NEAR(context->GetScaleX(), 0.7703f, 0.0001f);
    EXPECT_FLOAT_EQ(context->GetScaleY(), 0.8125f);
    // Once MakeCurrent has run, the values kept outside the context, such as CurrentScaleX and
    // CurrentDisplay, must be this context's own.
    EXPECT_FLOAT_EQ(CurrentScaleX, context->GetScaleX());
    EXPECT_FLOAT_EQ(CurrentScaleY, 0.8125f);
    EXPECT_EQ(DragThresholdX, 8);
    EXPECT_EQ(DragThresholdY, 8);
    EXPECT_EQ(CurrentDisplay, context->GetDisplay());
    EXPECT_EQ(UIManager::GetCurrent(), context->GetUIManager());
    EXPECT_EQ(CurrentUiWindowId(), context->GetUIManager()->GetWindowId());
}

TEST_F(GameContextTest, AResizeKeepingTheWidthKeepsFontsAndTexturesButResizesTheRest)
{
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    glesDisplay& display = *context->GetDisplay();
    // Drawing a text puts an entry in the cache. With an empty cache, the zero expected after the
    // change of width would prove nothing.
    display.BeginFrame();
    display.SetFont("", 18, 0);
    display.DrawText("成交 612", 10, 10);
    display.EndFrame();
    ASSERT_GT(display.GetTextCacheCount(), 0);
    // Opening the screen may have sent resize messages already, so the later counts are relative
    // to this one.
    const int resized = screen->Count(EventWindowResized);

    context->Resize(640, 500, false);
    EXPECT_GT(display.GetTextCacheCount(), 0) << "same width: the text cache stays";
    EXPECT_EQ(display.GetViewport(), (Rect { 0, 0, 640, 500 }));
    int width = 0, height = 0;
    manager().GetClientSize(width, height);
    EXPECT_EQ(height, 500);
    EXPECT_EQ(screen->Count(EventWindowResized), resized + 1) << "dispatched at once";

    context->Resize(800, 500, false);
    EXPECT_EQ(display.GetTextCacheCount(), 0) << "a new width rebuilds the fonts";
    // The size stays the same here and the third argument is true, yet the message goes out again:
    // three resizes since the count was taken, three messages.
    context->Resize(800, 500, true);
    EXPECT_EQ(screen->Count(EventWindowResized), resized + 3);
}

TEST_F(GameContextTest, AFrameUpdatesTheScreensThenDrawsThem)
{
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    BroadcastUiMessage(45, 1, 0, manager().GetWindowId());
    Frame();
    EXPECT_EQ(screen->Count(45), 1) << "queued messages are delivered by the frame";
    ASSERT_FALSE(screen->updates.empty());
    EXPECT_EQ(screen->updates.front(), 0.0f) << "the first update after showing passes 0 seconds";
    // At 640 by 360 the layout is 341 rows high and starts 9 rows down, so the red panel ends near
    // column 100 and row 76. Pixel (20, 20) lies inside it; (400, 300) is clear of both the panel
    // and the button.
    const auto frame = Pixels();
    // The red panel at the top left: 300 by 200 design pixels at a third of the design scale.
    EXPECT_EQ(frame.At(20, 20)[0], 255);
    EXPECT_EQ(frame.At(20, 20)[1], 0);
    EXPECT_EQ(frame.At(400, 300)[0], 16) << "the screen's background colour";

    context->Pause();
    // Counted after the pause. The single frame after Resume must add exactly one update, so
    // frames skipped while paused are not made up for.
    const std::size_t updates = screen->updates.size();
    Frame();
    EXPECT_EQ(screen->updates.size(), updates) << "no frame while paused";
    context->Resume();
    Frame();
    EXPECT_EQ(screen->updates.size(), updates + 1);
}

TEST_F(GameContextTest, AFrameThatShowsWhatTheLastOneDidIsNotDrawnUnlessItsPixelsAreWanted)
{
    // The clock stands at 1000 until the test advances it, so elapsed time cannot be what makes
    // one of the next frames draw.
    SetManualMilliseconds(1000);
    // The destructor also runs when a failed ASSERT leaves the test early, so the manual clock
    // does not leak into later tests.
    struct RealClockAfter {
        ~RealClockAfter() { SetMillisecondSource(nullptr); }
    } realClockAfter;
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    VC_Control* red = screen->GetLayout().FindObject("RedPanel")->GetControl();
    Frame();
    EXPECT_TRUE(context->FrameDrawn());
    Frame();
    EXPECT_FALSE(context->FrameDrawn()) << "nothing changed";
    const std::size_t updates = screen->updates.size();
    Frame();
    EXPECT_EQ(screen->updates.size(), updates + 1) << "the screens are updated all the same";

    // Each case comes on a frame that showed what the one before did, in the same millisecond.
    struct Case {
        const char* name;
        // Runs between two frames: the one before it must draw nothing, the one after it must
        // draw.
        std::function<void()> before;
    };
    // The order matters for the last two cases: one hides the red panel and the next shows it
    // again, so both make a real change.
    const Case cases[] = {
        { "a screenshot reads the frame back", [&] { context->RequestScreenshot(0, 0, 10, 10, folder / "shot.png"); } },
        { "the window lost its pixels", [&] { context->Redraw(); } },
        { "the window was resized to the same size", [&] { context->Resize(640, 360, true); } },
        { "a message came and changed a control", [&] { red->Hide(); manager().PostMessage(45, 0, 0); } },
        { "the pointer moved and a control changed", [&] { red->Show(); context->OnMouseMove(0, 630, 350); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes after the frame that drew the previous case, so the surface is up to date and
        // whatever is drawn next is due to this case.
        Frame();
        ASSERT_FALSE(context->FrameDrawn());
        c.before();
        Frame();
        EXPECT_TRUE(context->FrameDrawn());
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));

    // What changes in time alone, with no message or input, is looked for a few times a second.
    Frame();
    ASSERT_FALSE(context->FrameDrawn());
    // The same change as in the fourth case, but with no message posted, so nothing tells the
    // context to look for it.
    red->Hide();
    Frame();
    EXPECT_FALSE(context->FrameDrawn()) << "not looked for in the same millisecond";
    // Pins the boundary to the millisecond: one short of the period nothing is drawn, and at
    // exactly the period the change is found.
    AdvanceManualMilliseconds(GameContext::kQuietFramePeriodMs - 1);
    Frame();
    EXPECT_FALSE(context->FrameDrawn()) << "nor before the quiet period ran out";
    AdvanceManualMilliseconds(1);
    Frame();
    EXPECT_TRUE(context->FrameDrawn()) << "found when it ran out";
    EXPECT_EQ(Pixels().At(20, 20)[0], 16) << "the hidden panel is gone from the surface";
}

TEST_F(GameContextTest, ScreensSeePointerInputBeforeTheControls)
{
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    auto* button = dynamic_cast<VC_Button*>(screen->Control("OkButton"));
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // The handlers are copied, changed and set back as a whole, so those the button already had
    // are kept.
    ControlHandlers handlers = button->GetHandlers();
    handlers.userData = &clicks;
    handlers.OnClick = [&clicks](VC_Control*) { ++clicks; };
    button->SetHandlers(handlers);
    // The control's position is already scaled to the window, so it serves as a pointer position;
    // 5 pixels in keeps the point off the edge.
    const int x = button->GetLeft() + 5;
    const int y = button->GetTop() + 5;

    // Unhandled: the Desktop gets the press and the release, and the button is clicked.
    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    EXPECT_EQ(desktop().GetPressedControl(), button);
    context->OnMouseUp(0, x, y);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(screen->Count(EventPointerDown), 1);
    EXPECT_EQ(screen->Last(EventPointerDown)->param1, 0) << "a = the button";

    // A press the screen takes never reaches the Desktop.
    screen->consumes = { EventPointerDown };
    context->OnMouseDown(0, x, y);
    EXPECT_EQ(desktop().GetPressedControl(), nullptr);
    // Cleared before the release, so that the release does reach the Desktop and finds no press
    // there to complete.
    screen->consumes.clear();
    context->OnMouseUp(0, x, y);
    EXPECT_EQ(clicks, 1) << "a release without its press clicks nothing";

    // A release the screen takes cancels the press the Desktop holds.
    context->OnMouseDown(0, x, y);
    // Set between press and release: the Desktop already holds the press when the release is
    // withheld. If the press were not cancelled, the button would stay pressed.
    screen->consumes = { EventPointerUp };
    context->OnMouseUp(0, x, y);
    EXPECT_EQ(desktop().GetPressedControl(), nullptr);
    EXPECT_EQ(clicks, 1);
    screen->consumes.clear();

    // The secondary button reaches the screens only; its double click presses the Desktop.
    context->OnMouseDown(1, x, y);
    EXPECT_EQ(desktop().GetPressedControl(), nullptr);
    context->OnSecondaryButtonUp();
    EXPECT_EQ(screen->Count(EventSecondaryClick), 1);
    context->OnMouseWheel(x, y, -120);
    ASSERT_EQ(screen->received.back().id, EventWheel);
    EXPECT_EQ(screen->received.back().param2, -120);
}

TEST_F(GameContextTest, KeysAndTextReachTheControlsAndThenTheScreens)
{
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    context->OnKeyDown(65);
    context->OnKeyUp(65);
    context->OnText("漲");
    ASSERT_EQ(screen->Count(EventKeyDown), 1);
    ASSERT_EQ(screen->Count(EventTextInput), 1);
    // The text was the last of the three inputs, so it is the newest message. Its one character
    // takes three bytes in UTF-8 and must arrive whole.
    const UiMessage& text = screen->received.back();
    EXPECT_EQ(text.text, "漲");
    EXPECT_EQ(screen->Last(EventKeyDown)->param1, 65);
}

TEST_F(GameContextTest, EscapeFirstTakesTheFocusAway)
{
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    VC_Control* button = screen->Control("OkButton");
    button->SetFocusable(true);
    desktop().SetFocus(button);
    ASSERT_EQ(desktop().GetFocusedControl(), button);
    // The focus was set directly on the Desktop; a frame is run before reading what the screen has
    // heard of it.
    context->RenderFrame();
    ASSERT_EQ(screen->Count(EventTextFocus), 1);
    EXPECT_EQ(screen->GetFocusedInputControl(), button);
    TextCaret caret;
    EXPECT_TRUE(context->GetTextCaret(caret));
    EXPECT_EQ(caret.x, button->GetLeft());

    // The result is true because taking the focus away uses up the key, so the screen gets no
    // EventEscape for it.
    EXPECT_TRUE(context->SendUiMessage(EventEscape, 0, 0));
    EXPECT_EQ(desktop().GetFocusedControl(), nullptr);
    EXPECT_EQ(screen->Count(EventEscape), 0);
    context->RenderFrame();
    ASSERT_EQ(screen->Count(EventTextFocus), 2);
    EXPECT_EQ(screen->received.back().param1, 0) << "focus gone";
    EXPECT_EQ(screen->GetFocusedInputControl(), nullptr);
    EXPECT_FALSE(context->GetTextCaret(caret));

    context->SendUiMessage(EventEscape, 0, 0);
    EXPECT_EQ(screen->Count(EventEscape), 1) << "the second Escape is a message";
}

TEST_F(GameContextTest, ScreenshotsAreTakenAfterTheFrameFromTheTopLeft)
{
    // At a width of 400 the layout is 400 * 1024 / 1920 = 213 rows high, which leaves (832 - 213)
    // / 2 = 309 rows above it.
    Host(400, 832);
    RecordingScreen* screen = OpenScreen(kButtonLayout);
    const std::string png = folder / "shot.png";
    const std::string bmp = folder / "shot.bmp";
    // A window taller than the design: the layout rectangle starts 309 rows down.
    context->RequestScreenshot(0, 309, 100, 359, png);
    Frame();
    ASSERT_EQ(screen->Count(EventScreenshotSaved), 1);
    const UiMessage& saved = screen->received.back();
    EXPECT_EQ(saved.param1, 1);
    EXPECT_EQ(saved.text, png);
    ImageInfo info;
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(ReadPng(png, info, false, &pixels, false));
    // The request names edges, not sizes: rows 309 to 359 give a picture 50 rows high.
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 50);
    // The red panel at the layout's top left is 42 rows high; the picture's top row comes first.
    const auto at = [&](int x, int y) { return &pixels[static_cast<std::size_t>(y * info.rowBytes + x * info.channels)]; };
    // Row 10 lies within the panel's 42 rows and row 49 below them. A picture stored bottom row
    // first would show the two colours the other way round.
    EXPECT_EQ(at(10, 10)[0], 255);
    EXPECT_EQ(at(10, 10)[1], 0);
    EXPECT_EQ(at(10, 49)[0], 16);
    EXPECT_EQ(at(10, 49)[1], 18);

    // A request that cannot be met is still answered, with param1 at 0, so a screen waiting for
    // the message is not left hanging.
    context->RequestScreenshot(0, 0, 100, 50, bmp);
    Frame();
    EXPECT_EQ(screen->Count(EventScreenshotSaved), 2);
    EXPECT_EQ(screen->received.back().param1, 0) << "neither PNG nor JPEG";
    EXPECT_FALSE(std::filesystem::exists(bmp));
    Frame();
    EXPECT_EQ(screen->Count(EventScreenshotSaved), 2) << "one request, one picture";
}

TEST_F(GameContextTest, PicturesAreResampledToTheWindowScaleOnce)
{
    std::vector<std::uint8_t> pixels(200 * 100 * 4, 0xC0);
    ASSERT_TRUE(WritePng(folder / "face.png", 200, 100, 4, 200 * 4, pixels.data(), false));
    // The same pixels under a second name, so the second lookup cannot be answered with the
    // picture already resampled for the first window size.
    ASSERT_TRUE(WritePng(folder / "flat.png", 200, 100, 4, 200 * 4, pixels.data(), false));
    context->Resize(960, 768, false); // 0.5 by 0.75
    context->MakeCurrent();
    Bitmap* face = context->GetImageCache()->GetImage(folder / "face.png");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->GetTexture(), nullptr);
    // 200 * 0.5 is 100 and 100 * 0.75 is 75: width and height follow their own factors.
    EXPECT_EQ(face->GetWidth(), 100);
    EXPECT_EQ(face->GetHeight(), 75);

    context->Resize(1920, 512, false); // x exactly 1.0
    context->MakeCurrent();
    Bitmap* flat = context->GetImageCache()->GetImage(folder / "flat.png");
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(flat->GetTexture(), nullptr);
    EXPECT_EQ(flat->GetWidth(), 200) << "a scale factor of exactly 1 leaves the picture alone";
}

TEST_F(GameContextTest, ADetachedWindowOpensTheFirstScreenOfItsKind)
{
    const std::string layout = Write("detached.xml", kButtonLayout);
    std::vector<std::string> routed;
    // A registration has three parts: what opens the kind's first screen, the class name of that
    // screen, and what receives later routes to it.
    RegisterDetachedPage(3, { [&](const std::string& name, const std::vector<std::string>&) {
                                 auto* screen = new RecordingScreen(layout, "MarketIndependentUI");
                                 screen->Open(true);
                                 routed.push_back("open " + name);
                             },
                                "MarketIndependentUI",
                                [&](CustomUI& screen, const std::string& name, const std::vector<std::string>& args) {
                                    // at(0) throws on an empty list, so a route that gets this far
                                    // must carry at least one argument.
                                    routed.push_back(screen.GetClassName() + " " + name + " " + args.at(0));
                                } });
    context->RouteToDetachedWindow(3, "2330", { "x" });
    EXPECT_TRUE(routed.empty()) << "no screen yet";
    context->OpenDetachedScreen(42, "2330", {});
    EXPECT_EQ(manager().GetCount(), 0) << "an unknown kind leaves the window empty";
    context->OpenDetachedScreen(3, "2330", {});
    EXPECT_EQ(manager().GetCount(), 1);
    context->RouteToDetachedWindow(3, "2317", { "list" });
    context->RouteToDetachedWindow(4, "2317", { "list" });
    // The early route, the unknown kind 42 and the route to kind 4 leave no entry.
    EXPECT_EQ(routed, (std::vector<std::string> { "open 2330", "MarketIndependentUI 2317 list" }));
    // The registered functions refer to locals of this test, so they are replaced before those
    // locals go out of scope.
    RegisterDetachedPage(3, {});
}

} // namespace
