// The screen base on the headless host: opening from the layout, the background that covers the
// window, the drag that scrolls the screen instead of clicking, the wheel over bound regions,
// fades and slides with their transitions, group operations, hidden children and the error box.

#include "tests/support/ScreenHost.h"

#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UI_SlideCtrl.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "tests/support/StringTableFixture.h"

#include <cmath>
#include <unistd.h>

namespace {

using namespace screentest;

std::string PlainLayout(int baseHeight = 1024)
{
    return XmlLayout({
        XmlObject("BasePanel", ControlPanel, 0, 0, 1920, baseHeight, { { "Color", XmlColor(16, 18, 24) } }),
        XmlObject("TitleLabel", ControlLabel, 40, 20, 600, 60, { { "Caption", "Title" }, { "GroupId", "16" } }),
        XmlObject("OkButton", ControlButton, 600, 300, 600, 300, { { "GroupId", "16" } }),
        XmlObject("LowerPanel", ControlPanel, 0, 700, 1920, 200, { { "Color", XmlColor(34, 38, 50) } }),
    });
}

class CustomUITest : public ScreenHost {
protected:
    void CountClicks(VC_Control* control)
    {
        ControlHandlers handlers = control->GetHandlers();
        handlers.userData = this;
        handlers.OnClick = [this](VC_Control*) { ++clicks; };
        control->SetHandlers(handlers);
    }

    int clicks { 0 };
};

TEST_F(CustomUITest, OpensFromItsLayoutOrClosesItself)
{
    RecordingScreen* screen = OpenScreen(PlainLayout());
    EXPECT_TRUE(screen->IsOpened());
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->GetName(), "RecordingScreen") << "an unnamed screen takes its class name";
    EXPECT_NE(screen->GetBackgroundPanel(), nullptr);
    EXPECT_EQ(manager().GetCount(), 1);

    auto* missing = new RecordingScreen(folder / "absent.xml", "MissingScreen");
    EXPECT_FALSE(missing->Open(true));
    EXPECT_FALSE(missing->IsOpened());
    Frame(); // the closed screen is deleted by its manager
    EXPECT_EQ(manager().GetCount(), 1);
    EXPECT_EQ(manager().FindByName("MissingScreen"), nullptr);
}

TEST_F(CustomUITest, TheBackgroundColourCoversTheWholeWindowBarsIncluded)
{
    OpenScreen(PlainLayout());
    Frame();
    const auto frame = Pixels();
    // 640 by 360: the layout is 342 rows high, with 9 rows of bar above and below.
    for (const auto& [x, y] : { std::pair { 2, 2 }, std::pair { 100, 200 }, std::pair { 637, 357 } }) {
        const auto p = frame.At(x, y);
        EXPECT_EQ(p[0], 16) << x << "," << y;
        EXPECT_EQ(p[1], 18) << x << "," << y;
        EXPECT_EQ(p[2], 24) << x << "," << y;
    }
}

TEST_F(CustomUITest, ModalDialogsOverEachOtherDimTheWindowOnce)
{
    OpenScreen(XmlLayout({ XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(200, 200, 200) } }) }), true, "PageScreen");
    // A dialog's backdrop is its base panel over the whole window in half-transparent black.
    const auto dialog = [&](const std::string& name) {
        RecordingScreen* screen = OpenScreen(XmlLayout({
                                                 XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024, { { "Color", XmlColor(0, 0, 0, 128) } }),
                                                 XmlObject("BoardPanel", ControlPanel, 700, 400, 520, 200, { { "Color", XmlColor(40, 40, 40) } }),
                                             }),
            true, name);
        screen->DoModal(false);
        return screen;
    };
    const auto grey = [&]() { Frame(); return static_cast<int>(Pixels().At(20, 20)[0]); };
    dialog("SearchScreen");
    const int once = grey();
    EXPECT_NEAR(once, 100, 3) << "one backdrop dims the page";
    RecordingScreen* second = dialog("GroupScreen");
    EXPECT_NEAR(grey(), once, 2) << "a second dialog's backdrop over the first dims the window no further";
    second->Close();
    Frame();
    EXPECT_NEAR(grey(), once, 2) << "the first dialog's backdrop is back";
}

TEST_F(CustomUITest, TheBackgroundPictureCoversTheWindowWithoutShrinking)
{
    // A window of 960 by 1024: a vertical scale of exactly 1, so pictures keep their size.
    Host(960, 1024);
    struct Case {
        const char* name;
        int width, height, split; // red left of the split column, green from it on
        int redX, greenX; // window columns that must show red, then green
    };
    const Case cases[] = {
        // Larger than the window both ways: drawn at its own size, centred (120 columns cut off).
        { "large", 1200, 1100, 130, 5, 15 },
        // Smaller: scaled up four times to the window's height, centred (480 columns cut off).
        { "small", 480, 256, 240, 470, 490 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * 4);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * c.width + x) * 4];
                p[0] = x < c.split ? 220 : 0;
                p[1] = x < c.split ? 0 : 200;
                p[3] = 255;
            }
        }
        const std::string picture = std::string(c.name) + ".png";
        ASSERT_TRUE(WritePng(folder / picture, c.width, c.height, 4, c.width * 4, pixels.data(), false));
        RecordingScreen* screen = OpenScreen(XmlLayout({ XmlObject("BasePanel", ControlBitPanel, 0, 0, 1920, 1024,
                                                 { { "Glyph", "<Bitmap>" + picture + "</Bitmap><Stretch>1</Stretch>" } }) }),
            true, std::string("Picture") + c.name);
        Frame();
        const auto frame = Pixels();
        EXPECT_EQ(frame.At(c.redX, 500)[0], 220) << c.redX;
        EXPECT_EQ(frame.At(c.greenX, 500)[1], 200) << c.greenX;
        EXPECT_EQ(frame.At(c.greenX, 5)[1], 200) << "over the bar above the layout too";
        screen->Close();
        Frame();
    }
}

TEST_F(CustomUITest, ADragOfMoreThanTenPixelsScrollsTheScreenInsteadOfClicking)
{
    RecordingScreen* screen = OpenScreen(PlainLayout(2048));
    VC_Scrollbar bar;
    bar.SetOrientation(VC_Scrollbar::Vertical);
    screen->AttachListScroller(&bar);
    // The screen is 684 rows high in a window of 360: it scrolls from 0 to 324.
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 324);
    VC_Control* button = screen->Control("OkButton");
    CountClicks(button);

    struct Case {
        int drag;
        int clicks;
        int dragScrolled;
    };
    // Past ten pixels both the move and the release are the screen's.
    for (const Case c : { Case { 10, 1, 0 }, Case { 11, 0, 2 } }) {
        SCOPED_TRACE(c.drag);
        clicks = 0;
        screen->dragScrolled = 0;
        bar.SetPosition(0);
        screen->AttachListScroller(&bar);
        const int x = button->GetLeft() + button->GetWidth() / 2;
        const int y = button->GetTop() + button->GetHeight() / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseMove(0, x, y - c.drag);
        context->OnMouseUp(0, x, y - c.drag);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(screen->dragScrolled, c.dragScrolled);
        EXPECT_EQ(bar.GetPosition(), c.drag) << "the content followed the pointer";
    }
    // The next frames place the screen at the scrolled offset.
    Frame();
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(y, -bar.GetPosition());

    // A locked scroller leaves the pointer to the controls.
    screen->SetListScrollLocked(true);
    clicks = 0;
    const int bx = button->GetLeft() + 20;
    const int by = button->GetTop() + 20;
    context->OnMouseMove(0, bx, by);
    context->OnMouseDown(0, bx, by);
    context->OnMouseMove(0, bx, by - 30);
    context->OnMouseMove(0, bx, by);
    context->OnMouseUp(0, bx, by);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CustomUITest, TheWheelScrollsTheFirstBoundListUnderThePointer)
{
    RecordingScreen* screen = OpenScreen(PlainLayout());
    VC_Control* region = screen->Control("LowerPanel");
    VC_Control* title = screen->Control("TitleLabel");
    VC_Scrollbar list;
    list.SetMin(0);
    list.SetMax(100);
    list.SetPageSize(10);
    list.SetPosition(50);
    screen->AddWheelScroll(region, &list);
    screen->AddWheelScroll(nullptr, &list);
    screen->AddWheelHandler(title, region);
    const int x = region->GetLeft() + 40;
    const int y = region->GetTop() + 10;

    struct Case {
        int delta;
        int position;
    };
    // 120 is 1.2 steps of 10 lines: 12 lines; the position stays in the list's range, and a wheel
    // that moved nothing is left to others.
    for (const Case c : { Case { 120, 38 }, Case { 120, 26 }, Case { -1200, 100 }, Case { 1200, 0 }, Case { 50, 0 } }) {
        manager().TakeHandledFlag(true);
        context->OnMouseWheel(x, y, c.delta);
        EXPECT_EQ(list.GetPosition(), c.position) << c.delta;
        EXPECT_EQ(manager().TakeHandledFlag(true), c.delta != 50) << c.delta;
    }
    // On the region's edge the wheel is not the list's.
    list.SetPosition(50);
    context->OnMouseWheel(region->GetLeft(), y, 120);
    EXPECT_EQ(list.GetPosition(), 50);

    // Over the title the handler gets the steps and the position inside the region.
    context->OnMouseWheel(title->GetLeft() + 7, title->GetTop() + 3, -240);
    ASSERT_EQ(screen->wheels.size(), 1u);
    EXPECT_EQ(screen->wheels[0].region, title);
    EXPECT_EQ(screen->wheels[0].x, 7);
    EXPECT_EQ(screen->wheels[0].y, 3);
    EXPECT_FLOAT_EQ(screen->wheels[0].steps, -2.4f);
    // A hidden second control switches the handler off.
    region->Hide();
    context->OnMouseWheel(title->GetLeft() + 7, title->GetTop() + 3, -240);
    EXPECT_EQ(screen->wheels.size(), 1u);
}

TEST_F(CustomUITest, AListBoundAsItsOwnTargetFollowsTheWheelADragAndThePageKeys)
{
    // A list of 20 rows of 30 design pixels under a 30-pixel header in a box of 300: 9 rows show.
    RecordingScreen* screen = OpenScreen(XmlLayout({
        XmlObject("BasePanel", ControlPanel, 0, 0, 1920, 1024),
        XmlObject("RowList", ControlListBox, 300, 150, 600, 300,
            { { "ItemHeight", "30" }, { "AutoItemHeight", "false" }, { "HeaderHeight", "30" }, { "ShowHeader", "true" },
                { "Selectable", "true" } }),
        XmlObject("ShortList", ControlListBox, 1000, 150, 600, 300, { { "ItemHeight", "30" }, { "AutoItemHeight", "false" } }),
    }));
    auto* list = dynamic_cast<VC_Listbox*>(screen->Control("RowList"));
    auto* shortList = dynamic_cast<VC_Listbox*>(screen->Control("ShortList"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(shortList, nullptr);
    screen->AddWheelScroll(list, list);
    screen->AddWheelScroll(shortList, shortList);
    std::vector<std::string> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(std::to_string(i));
    list->SetItems(rows);
    shortList->SetItems({ "a", "b" });
    Frame();
    VC_Scrollbar& bar = list->GetVScrollBar();
    const int rowHeight = list->GetItemHeight();
    const int max = bar.GetMax();
    ASSERT_EQ(max, 20 * rowHeight + list->GetHeaderHeight() - list->GetHeight());
    ASSERT_EQ(bar.GetPageSize(), rowHeight) << "the wheel's step is a row";
    // A page: the rows that fit whole below the header.
    const int page = (list->GetHeight() - list->GetHeaderBand()) / rowHeight * rowHeight;
    ASSERT_GE(page, 8 * rowHeight);
    const auto wheel = [&](VC_Control& over, int delta) {
        manager().TakeHandledFlag(true);
        context->OnMouseWheel(over.GetLeft() + 20, over.GetTop() + over.GetHeight() / 2, delta);
        return manager().TakeHandledFlag(true);
    };
    const auto key = [&](int code) {
        context->OnKeyDown(code);
        context->OnKeyUp(code);
    };

    // A notch moves 1.2 rows; none moves a list that fits its box, and that wheel is not taken.
    EXPECT_FALSE(wheel(*list, 120));
    EXPECT_TRUE(wheel(*list, -120));
    EXPECT_EQ(bar.GetPosition(), rowHeight * 12 / 10);
    EXPECT_FALSE(wheel(*shortList, -120));
    EXPECT_EQ(shortList->GetVScrollBar().GetPosition(), 0);

    // A drag of ten pixels is still a press on the row; more scrolls the list and selects nothing more.
    const int x = list->GetLeft() + 40;
    const int y = list->GetTop() + list->GetHeight() / 2;
    struct Drag {
        int distance;
        bool scrolls;
    };
    for (const Drag d : { Drag { 10, false }, Drag { 45, true } }) {
        SCOPED_TRACE(d.distance);
        bar.SetPosition(0);
        Frame();
        screen->dragScrolled = 0;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseMove(0, x, y - d.distance);
        context->OnMouseUp(0, x, y - d.distance);
        EXPECT_EQ(bar.GetPosition(), d.distance);
        EXPECT_EQ(screen->dragScrolled > 0, d.scrolls);
    }
    // The frames after the release keep it there.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(bar.GetPosition(), 45);

    // The page keys move the list under the pointer by the rows that fit below the header, Home and
    // End to its ends; the last row then closes the box.
    context->OnMouseMove(0, x, y);
    key(36);
    EXPECT_EQ(bar.GetPosition(), 0);
    key(34);
    EXPECT_EQ(bar.GetPosition(), page);
    key(34);
    key(34);
    EXPECT_EQ(bar.GetPosition(), max);
    Frame();
    Rect last;
    ASSERT_TRUE(list->CellRect(19, last));
    EXPECT_EQ(last.bottom, list->GetHeight());
    key(33);
    EXPECT_EQ(bar.GetPosition(), max - page);
    key(35);
    EXPECT_EQ(bar.GetPosition(), max);
    // Away from both lists the keys move the first that can move.
    context->OnMouseMove(0, 10, 10);
    key(36);
    EXPECT_EQ(bar.GetPosition(), 0);
}

TEST_F(CustomUITest, AFadeOutHidesTheScreenAndLeavesItsControlsOpaque)
{
    RecordingScreen* screen = OpenScreen(PlainLayout());
    VC_Control* button = screen->Control("OkButton");
    screen->FadeOut(true);
    EXPECT_EQ(screen->GetAnimationState(), CustomUI::AnimationFadingOut);
    EXPECT_FLOAT_EQ(button->GetCanvas().alpha, 1.0f) << "the first update after the start moves nothing";
    screen->GetFadeCtrl().Update(0.1f);
    EXPECT_NEAR(button->GetCanvas().alpha, 0.8f, 1e-5f);
    for (int i = 0; i < 5 && screen->IsVisible(); ++i)
        screen->GetFadeCtrl().Update(0.1f);
    EXPECT_FALSE(screen->IsVisible()) << "half a second at speed 2";
    EXPECT_FLOAT_EQ(button->GetCanvas().alpha, 1.0f);
    screen->SetVisible(true);
    Frame();
    EXPECT_EQ(screen->GetAnimationState(), CustomUI::AnimationNone);
}

TEST_F(CustomUITest, AFadeOutThatOpensAnotherScreenFadesThatOneIn)
{
    RecordingScreen* first = OpenScreen(PlainLayout(), true, "FirstScreen");
    RecordingScreen* second = OpenScreen(PlainLayout(), false, "SecondScreen");
    EXPECT_FALSE(second->IsVisible());
    first->FadeOutAndOpen(second);
    EXPECT_EQ(first->GetTransitionState(), CustomUI::TransitionToTarget);
    for (int i = 0; i < 40 && first->GetTransitionState() != CustomUI::TransitionNone; ++i) {
        context->RenderFrame();
        usleep(20000);
    }
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->GetTransitionState(), CustomUI::TransitionNone);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(second->GetAnimationState(), CustomUI::AnimationFadingIn);
    EXPECT_FLOAT_EQ(second->GetFadeCtrl().GetSpeed(), 2.0f);
}

TEST_F(CustomUITest, ASlideComesInFromTheSideAndEndsInTheLayoutRectangle)
{
    RecordingScreen* screen = OpenScreen(PlainLayout());
    // 640 by 360: the layout rectangle starts 9 rows down.
    screen->Slide(1, 0, 1.0f, false);
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, -640) << "starts one screen to the left";
    EXPECT_TRUE(screen->IsSliding());
    int previous = x;
    for (int i = 0; i < 200 && screen->IsSliding(); ++i) {
        screen->GetSlideCtrl().Update(0.016f);
        screen->GetPosition(x, y);
        EXPECT_GE(x, previous) << "only forwards";
        previous = x;
    }
    EXPECT_FALSE(screen->IsSliding());
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 9);

    // Out to the right, hidden at the end.
    screen->Slide(4, 0, 2.0f, true);
    for (int i = 0; i < 200 && screen->IsVisible(); ++i)
        screen->GetSlideCtrl().Update(0.016f);
    EXPECT_FALSE(screen->IsVisible());
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 640);
}

TEST_F(CustomUITest, GroupsShowMoveAndMakeRoom)
{
    RecordingScreen* screen = OpenScreen(PlainLayout());
    VC_Control* title = screen->Control("TitleLabel");
    VC_Control* button = screen->Control("OkButton");
    VC_Control* lower = screen->Control("LowerPanel");
    screen->ShowGroup(16, false);
    EXPECT_FALSE(title->IsVisible());
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(lower->IsVisible());
    screen->ShowGroup(16, true);
    EXPECT_TRUE(button->IsVisible());

    const int buttonLeft = button->GetLeft(), buttonTop = button->GetTop(), lowerTop = lower->GetTop();
    screen->MoveGroup(16, 5, -3);
    EXPECT_EQ(button->GetLeft(), buttonLeft + 5);
    EXPECT_EQ(button->GetTop(), buttonTop - 3);
    EXPECT_EQ(lower->GetTop(), lowerTop);

    // Room under the button: the lower panel moves down; the screen grows by as much.
    int width = 0, height = 0;
    screen->GetClientSize(width, height);
    const int buttonHeight = button->GetHeight();
    screen->InsertSpace(button, 10, 0);
    EXPECT_EQ(button->GetHeight(), buttonHeight + 10);
    EXPECT_EQ(lower->GetTop(), lowerTop + 10);
    int grownWidth = 0, grownHeight = 0;
    screen->GetClientSize(grownWidth, grownHeight);
    EXPECT_EQ(grownHeight, height + 10);
    // A minimum height gives at least that much.
    screen->InsertSpace(button, 1, buttonHeight + 40);
    EXPECT_EQ(button->GetHeight(), buttonHeight + 40);
    EXPECT_EQ(lower->GetTop(), lowerTop + 40);

    screen->SetControlsAlpha(1.5f);
    EXPECT_FLOAT_EQ(lower->GetCanvas().alpha, 1.0f);
    screen->SetControlsAlpha(0.25f);
    EXPECT_FLOAT_EQ(lower->GetCanvas().alpha, 0.25f);
}

TEST_F(CustomUITest, HidingChildrenSkipsTheMessageBoxHook)
{
    RecordingScreen* parent = OpenScreen(PlainLayout(), true, "ParentScreen");
    RecordingScreen* child = OpenScreen(PlainLayout(), true, "ChildScreen");
    RecordingScreen* box = OpenScreen(PlainLayout(), true, "CMessageBoxUI");
    RecordingScreen* grandchild = OpenScreen(PlainLayout(), true, "GrandchildScreen");
    parent->GetChildren().Add(child);
    parent->GetChildren().Add(box);
    child->GetChildren().Add(grandchild);
    parent->HideChildren();
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(grandchild->IsVisible());
    EXPECT_EQ(child->hiddenByParent, 1);
    EXPECT_EQ(grandchild->hiddenByParent, 1);
    EXPECT_EQ(box->hiddenByParent, 0);
    EXPECT_TRUE(parent->IsVisible());
}

class ErrorBox : public MessageBoxUI {
public:
    std::string GetClassName() const override { return "ErrorBox"; }
    UI* CreateInstance() const override { return new ErrorBox(); }
};

class ErrorBoxTest : public StringTableFixture {
};

TEST_F(ErrorBoxTest, OnlyCodesThatNeedTheUserOpenTheBox)
{
    LoadTexts("16\tcode %d\t代碼 %d\t代码 %d\n9049\tThe reply cannot be read\t回覆無法讀取\t回复无法读取");
    std::string error;
    auto gl = testsupport::HeadlessGL::Create(320, 200, &error);
    ASSERT_NE(gl, nullptr) << error;
    testsupport::HeadlessSurface surface(*gl);
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    context->MakeCurrent();
    context->Init(320, 200, surface);
    TempFolder folder;
    const std::string layout = folder.Write("screen.xml", PlainLayout());
    const std::string boxLayout = folder.Write("box.xml",
        XmlLayout({ XmlObject("BasePanel", ControlPanel, 0, 0, 800, 400), XmlObject("OkButton", ControlButton, 300, 300, 200, 60) }));
    auto* screen = new RecordingScreen(layout);
    auto* box = new ErrorBox();
    ASSERT_TRUE(box->LoadProject(boxLayout));
    screen->box = box;
    ASSERT_TRUE(screen->Open(true));

    for (const int code : { 0, -1, 401, 912, 943 }) {
        screen->ShowErrorCode(code);
        EXPECT_FALSE(box->IsVisible()) << code;
    }
    screen->ShowErrorCode(9049);
    ASSERT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetRequest().tag, "error");
    EXPECT_EQ(box->GetRequest().text, "回覆無法讀取(代碼 9049)");
    context->ReleaseUi();
}

} // namespace
