// The photo editor on the headless host, opened as the main frame opens it on a captured screen:
// the tools and buttons it shows, the colour and size pop-ups, strokes, an arrow, a rectangle and a
// text drawn with the pointer and the keyboard, moving and deleting marks, undo, and the save that
// writes exactly what is shown into the file the dialog chose.
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/EditPhotoUI.h"
#include "shell/ImageFileDialog.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "tests/app/screens/ScreenFixture.h"
#include "ui/ScreenEvents.h"

#include "tests/support/TempFolder.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"

#include <algorithm>
#include <filesystem>

namespace {

class ScriptedDialog : public ImageFileDialog {
public:
    bool Show(const std::string& title) override
    {
        titles.push_back(title);
        if (!shown)
            return false;
        if (!answer.empty())
            OnFileChosen(answer);
        return true;
    }
    std::string answer;
    std::vector<std::string> titles;
    bool shown { true }; // false: a desktop where no dialog can be shown
};

// A captured market screen: dark panels, grid lines and a row of red and green candles.
void WriteCapture(const std::string& path, int width, int height)
{
    testsupport::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    const auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool panel = x > 40 && x < width - 40 && y > 80 && y < height - 60;
            const bool grid = panel && (y % 120 == 0);
            if (grid)
                put(x, y, 0x2f, 0x34, 0x42);
            else if (panel)
                put(x, y, 0x18, 0x1b, 0x23);
            else
                put(x, y, 0x10, 0x12, 0x18);
        }
    }
    int price = height / 2;
    for (int i = 0; i < 60; ++i) {
        const int step = ((i * 37) % 11) - 5;
        const int open = price;
        const int close = price - step * 9;
        const bool rise = close < open;
        const int left = 80 + i * ((width - 160) / 60);
        for (int y = std::min(open, close) - 20; y <= std::max(open, close) + 20; ++y)
            put(left + 6, y, rise ? 0xe8 : 0x23, rise ? 0x4a : 0xb2, rise ? 0x4a : 0x6b);
        for (int y = std::min(open, close); y <= std::max(open, close) + 2; ++y) {
            for (int x = left; x < left + 13; ++x)
                put(x, y, rise ? 0xe8 : 0x23, rise ? 0x4a : 0xb2, rise ? 0x4a : 0x6b);
        }
        price = close;
    }
    ASSERT_TRUE(image.SavePng(path));
}

bool Near(const std::array<std::uint8_t, 4>& p, int r, int g, int b, int tolerance = 40)
{
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class PhotoEditor : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        Host(1920, 1024);
        capture = (folder.Path() / "capture.png").string();
        WriteCapture(capture, 1280, 640);
        screen = new EditPhotoUI();
        ASSERT_TRUE(screen->Open(false));
        screen->SetFileDialog(&dialog);
        // As the main frame opens it.
        screen->SetMaxCropSize(2048);
        screen->Open(capture, "螢幕截圖 2025/03/12 10:30:00");
        screen->SelectTool(EditPhotoUI::ToolPen);
        screen->SetHeaderMode(false);
        screen->SetVisible(true);
        screen->SetActive(true);
        Frames(2);
    }

    template <typename Control = VC_Control> Control* Get(const std::string& name) { return ControlOf<Control>(*screen, name); }
    bool Shown(const std::string& name)
    {
        VC_Control* control = Get(name);
        return control && control->IsVisible() && context->GetUIManager()->GetDesktop()->Contains(control);
    }
    void ClickOn(const std::string& name) { Click(Get(name)); }
    // A press and release of the primary button at a window point.
    void ClickAt(int x, int y)
    {
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
    }
    // A pointer drag in steps, a frame after each.
    void Drag(int x1, int y1, int x2, int y2, int steps = 8)
    {
        context->OnMouseMove(0, x1, y1);
        context->OnMouseDown(0, x1, y1);
        for (int i = 1; i <= steps; ++i) {
            context->OnMouseMove(0, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
            Frames(1);
        }
        context->OnMouseUp(0, x2, y2);
        Frames(1);
    }

    TempFolder folder;
    std::string capture;
    ScriptedDialog dialog;
    EditPhotoUI* screen { nullptr };
};

TEST_F(PhotoEditor, OpensOnTheCaptureWithThePenAndItsPopups)
{
    EXPECT_EQ(screen->GetTitle(), "螢幕截圖 2025/03/12 10:30:00");
    EXPECT_EQ(screen->GetCurrentPath(), capture);
    // Contained and centred between the title bar (72 rows) and the tool bar (96 rows): 1280 by 640
    // grows to the 856 rows left between them.
    EXPECT_EQ(screen->GetImageRect(), (Rect { 104, 72, 1816, 928 }));
    for (int n = 2; n <= 6; ++n)
        EXPECT_TRUE(Shown("FuncButton" + std::to_string(n))) << n;
    for (const char* hidden : { "FuncButton1", "FuncButton7", "UndoButton", "SaveButton", "DeleteObjButton", "TextEdit", "BoldButton" })
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* shown : { "CloseButton", "SubmitButton", "ScriptPanel", "PalettePanel", "WeightPanel" })
        EXPECT_TRUE(Shown(shown)) << shown;
    EXPECT_TRUE(Get<VC_Button>("FuncButton2")->IsDown());
    EXPECT_FALSE(Get<VC_Button>("FuncButton3")->IsDown());

    // Palette cells are a tool button wide, 1.15 of it apart, starting 0.15 of it in.
    EXPECT_EQ(screen->GetWeightIndex(), 2);
    VC_Control* palette = Get("PalettePanel");
    const int b = Get("FuncButton2")->GetWidth();
    const int y = palette->GetTop() + palette->GetHeight() / 2;
    struct Tap {
        int x;
        int index;
    };
    const Tap taps[] = {
        { static_cast<int>(0.15 * b + 3 * 1.15 * b) + 2, 3 },
        { static_cast<int>(0.15 * b + 3 * 1.15 * b + b) + 2, 3 }, // the gap after cell 3
        { static_cast<int>(0.15 * b + 8 * 1.15 * b) + b / 2, 8 },
        { 2, 8 }, // before the first cell
        { static_cast<int>(0.15 * b) + 1, 0 },
    };
    for (const Tap& tap : taps) {
        ClickAt(palette->GetLeft() + tap.x, y);
        EXPECT_EQ(screen->GetPaletteIndex(), tap.index) << tap.x;
    }
    VC_Control* weights = Get("WeightPanel");
    ClickAt(weights->GetLeft() + weights->GetHeight() * 5 + 3, weights->GetTop() + 5);
    EXPECT_EQ(screen->GetWeightIndex(), 5);

    // Nothing drawn: the save is refused with a message and no dialog.
    ClickOn("SubmitButton");
    EXPECT_TRUE(dialog.titles.empty());
    UI* box = screen->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    ASSERT_NE(box->GetCreateContext().ok, nullptr);
    VC_Control* ok = box->GetCreateContext().ok->GetControl();
    ASSERT_NE(ok, nullptr);
    Frames(30);
    Save("photo_editor_nothing_drawn");
    Click(ok);
    Frames(30);
    EXPECT_FALSE(box->IsVisible());

    // The text tool: an empty focused input and the bold button; Enter without text only moves on
    // to the select tool, and the screen stays open.
    ClickOn("FuncButton6");
    EXPECT_EQ(screen->GetTool(), EditPhotoUI::ToolText);
    ASSERT_TRUE(Shown("TextEdit"));
    EXPECT_TRUE(Get("TextEdit")->IsFocused());
    EXPECT_TRUE(Shown("BoldButton"));
    context->OnKeyDown(13);
    Frames(1);
    EXPECT_EQ(screen->GetTool(), EditPhotoUI::ToolSelect);
    EXPECT_TRUE(screen->GetItems().empty());
    EXPECT_TRUE(screen->IsVisible());
    Save("photo_editor_opened");
}

TEST_F(PhotoEditor, MarksAreDrawnMovedDeletedUndoneAndSavedAsShown)
{
    // A freehand stroke: the chrome hides while the pointer is down.
    context->OnMouseMove(0, 300, 400);
    context->OnMouseDown(0, 300, 400);
    EXPECT_FALSE(screen->IsChromeShown());
    for (int i = 1; i <= 20; ++i) {
        context->OnMouseMove(0, 300 + 10 * i, 400 + ((i % 4) < 2 ? 10 * (i % 2) : -10));
        Frames(1);
    }
    context->OnMouseUp(0, 500, 400);
    Frames(1);
    EXPECT_TRUE(screen->IsChromeShown());
    ASSERT_EQ(screen->GetItems().size(), 1u);
    EXPECT_GT(screen->GetItems()[0]->points.size(), 10u);
    EXPECT_TRUE(Shown("UndoButton"));
    EXPECT_TRUE(Shown("FuncButton7"));

    // An arrow in the first colour with the head the size of the dot.
    ClickOn("FuncButton4");
    Drag(100, 300, 300, 300);
    ASSERT_EQ(screen->GetItems().size(), 2u);
    EXPECT_EQ(screen->GetItems()[1]->points,
        (std::vector<PhotoPoint> { { 100, 300 }, { 300, 300 }, { 280, 310 }, { 300, 300 }, { 280.5f, 290.5f } }));
    EXPECT_EQ(screen->GetItems()[1]->width, 8); // 20 × 0.8 × 0.5

    // A rectangle dragged up and left, in yellow.
    ClickOn("FuncButton5");
    VC_Control* palette = Get("PalettePanel");
    const int b = Get("FuncButton5")->GetWidth();
    ClickAt(palette->GetLeft() + static_cast<int>(0.15 * b + 2 * 1.15 * b) + b / 2, palette->GetTop() + palette->GetHeight() / 2);
    ASSERT_EQ(screen->GetPaletteIndex(), 2);
    context->OnMouseMove(0, 1300, 700);
    context->OnMouseDown(0, 1300, 700);
    for (int i = 1; i <= 5; ++i) {
        context->OnMouseMove(0, 1300 - 60 * i, 700 - 50 * i);
        Frames(1);
    }
    ASSERT_EQ(screen->GetBoxes().size(), 1u);
    EXPECT_FLOAT_EQ(screen->GetBoxes()[0]->width, -300.0f) << "dragged left";
    Save("photo_editor_rectangle_dragged");
    context->OnMouseUp(0, 1000, 450);
    Frames(1);
    EXPECT_TRUE(screen->GetBoxes().empty());
    ASSERT_EQ(screen->GetItems().size(), 3u);
    EXPECT_EQ(screen->GetItems()[2]->points,
        (std::vector<PhotoPoint> { { 1000, 450 }, { 1300, 450 }, { 1300, 700 }, { 1000, 700 }, { 1000, 446 } }));

    // A text, typed and committed with Enter, placed where the input was.
    ClickOn("FuncButton6");
    context->OnText("法說會 利多");
    Frames(1);
    context->OnKeyDown(13);
    Frames(1);
    ASSERT_EQ(screen->GetItems().size(), 4u);
    const EditPhotoItem& text = *screen->GetItems()[3];
    EXPECT_EQ(text.text, "法說會 利多");
    EXPECT_EQ(screen->GetTool(), EditPhotoUI::ToolSelect);
    VC_Control* input = Get("TextEdit");
    EXPECT_NEAR((text.left + text.right) / 2, input->GetLeft() + input->GetWidth() / 2, 1);
    EXPECT_TRUE(screen->IsVisible()) << "the Enter that committed the text does not close the screen";

    // Moving the text down by dragging it; releasing away from the delete button keeps it.
    const int textX = (text.left + text.right) / 2;
    const int textY = (text.top + text.bottom) / 2;
    const int oldTop = text.top;
    Drag(textX, textY, textX + 40, textY + 200);
    ASSERT_EQ(screen->GetItems().size(), 4u);
    EXPECT_EQ(screen->GetItems()[3]->top, oldTop + 200);

    // Dropping the freehand stroke on the delete button removes it.
    VC_Control* trash = Get("DeleteObjButton");
    const EditPhotoItem* pen = screen->GetItems()[0].get();
    const int penX = (pen->left + pen->right) / 2 - 60;
    const int penY = (pen->top + pen->bottom) / 2;
    context->OnMouseMove(0, penX, penY);
    context->OnMouseDown(0, penX, penY);
    Frames(1);
    EXPECT_TRUE(Shown("DeleteObjButton"));
    context->OnMouseMove(0, trash->GetLeft() + trash->GetWidth() / 2, trash->GetTop() + trash->GetHeight() / 2);
    Frames(1);
    EXPECT_TRUE(screen->GetItems()[0]->marked);
    EXPECT_TRUE(dynamic_cast<VC_Button*>(trash)->IsDown());
    context->OnMouseUp(0, trash->GetLeft() + trash->GetWidth() / 2, trash->GetTop() + trash->GetHeight() / 2);
    Frames(1);
    ASSERT_EQ(screen->GetItems().size(), 3u);
    EXPECT_EQ(screen->GetItems()[0]->points.size(), 5u) << "the arrow is first now";
    EXPECT_FALSE(Shown("DeleteObjButton"));

    // Undo takes the last mark (the text); a second text is typed and kept.
    ClickOn("UndoButton");
    ASSERT_EQ(screen->GetItems().size(), 2u);
    ClickOn("FuncButton6");
    context->OnText("台積電 2330");
    Frames(1);
    context->OnKeyDown(13);
    Frames(2);
    ASSERT_EQ(screen->GetItems().size(), 3u);
    Save("photo_editor_annotated");

    // Saving: the dialog's choice is broadcast, the screen asks for a screenshot of the picture
    // without its tool bars and hides once it is written.
    dialog.answer = (folder.Path() / "annotated.png").string();
    ClickOn("SubmitButton");
    ASSERT_EQ(dialog.titles.size(), 1u);
    EXPECT_FALSE(dialog.titles[0].empty());
    Frames(3);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(screen->GetModalResult(), UI::ResultOk);
    EXPECT_EQ(screen->GetCurrentPath(), dialog.answer);
    EXPECT_TRUE(screen->GetItems().empty()) << "hiding forgets the marks";

    Bitmap saved;
    ASSERT_TRUE(saved.Decode(dialog.answer, GetImageFileType(dialog.answer), Bitmap::LoadKeepPixels));
    ASSERT_EQ(saved.GetWidth(), 1712);
    ASSERT_EQ(saved.GetHeight(), 856);
    const auto pixel = [&](int x, int y) {
        // Window coordinates into the saved picture (bottom row first).
        const int px = x - 104;
        const int py = saved.GetHeight() - 1 - (y - 72);
        const int bytes = saved.GetFormat() == Bitmap::FormatRGBA ? 4 : 3;
        const std::uint8_t* p = &saved.GetPixels()[(static_cast<size_t>(py) * saved.GetWidth() + px) * bytes];
        return std::array<std::uint8_t, 4> { p[0], p[1], p[2], 255 };
    };
    EXPECT_TRUE(Near(pixel(200, 300), 255, 59, 48)) << "the red arrow's shaft";
    EXPECT_TRUE(Near(pixel(1150, 450), 255, 204, 0)) << "the yellow rectangle's top edge";
    EXPECT_TRUE(Near(pixel(1223, 560), 0x18, 0x1b, 0x23, 20)) << "the capture inside the rectangle";
    EXPECT_TRUE(Near(pixel(120, 80), 0x10, 0x12, 0x18, 20)) << "the capture's own dark margin at its top left corner";
    // A copy beside the test frames, to look at.
    std::filesystem::copy_file(dialog.answer, testsupport::FramePath("photo_editor_saved"),
        std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PhotoEditor, MarksFollowTheDrawingPanelWhenTheWindowIsResized)
{
    ClickOn("FuncButton3");
    Drag(400, 300, 800, 500);
    ClickOn("FuncButton6");
    context->OnText("K");
    context->OnKeyDown(13);
    Frames(1);
    ASSERT_EQ(screen->GetItems().size(), 2u);
    const EditPhotoItem& text = *screen->GetItems()[1];
    const int left = text.left;
    context->Resize(1280, 683, true);
    Frames(2);
    VC_Control* panel = Get("ScriptPanel");
    const float sx = static_cast<float>(panel->GetWidth()) / 1920.0f;
    EXPECT_NEAR(screen->GetItems()[0]->points[1].x, 800.0f * sx, 1.0f);
    EXPECT_NEAR(text.left, static_cast<int>(static_cast<float>(left) * sx), 1);
    EXPECT_LT(text.right, panel->GetWidth()) << "the text stays on the panel";
    // The capture is fitted again into what the title and tool bars leave, and fills it one way.
    const Rect image = screen->GetImageRect();
    const int barsTop = Get("TopPanel")->GetTop() + Get("TopPanel")->GetHeight();
    const int barsBottom = Get("BottomPanel")->GetTop();
    EXPECT_GE(image.top, barsTop);
    EXPECT_LE(image.bottom, barsBottom);
    EXPECT_GE(image.left, 0);
    EXPECT_LE(image.right, panel->GetWidth());
    EXPECT_TRUE((image.top - barsTop <= 1 && barsBottom - image.bottom <= 1) || (image.left <= 1 && panel->GetWidth() - image.right <= 1))
        << image.left << "," << image.top << " " << image.right << "," << image.bottom;
    Save("photo_editor_1280");
}

TEST_F(PhotoEditor, HeaderModeSavesTheBandAboveThePictureEvenWithNothingDrawn)
{
    screen->SetHeaderMode(true);
    dialog.answer = (folder.Path() / "with-header.png").string();
    ClickOn("SubmitButton");
    ASSERT_EQ(dialog.titles.size(), 1u) << "the dialog opens without any mark";
    Frames(3);
    EXPECT_EQ(screen->GetModalResult(), UI::ResultOk);
    Bitmap saved;
    ASSERT_TRUE(saved.Decode(dialog.answer, GetImageFileType(dialog.answer), Bitmap::LoadKeepPixels));
    // The band is as high as the picture's width times the layout's ratio, here taller than the 72
    // rows above the picture: the shot starts at the window's top.
    EXPECT_EQ(saved.GetWidth(), 1712);
    EXPECT_EQ(saved.GetHeight(), 928);
}

TEST_F(PhotoEditor, WithoutASaveDialogNothingIsSavedAndTheUserIsTold)
{
    screen->SetHeaderMode(true);
    dialog.shown = false;
    ClickOn("SubmitButton");
    ASSERT_EQ(dialog.titles.size(), 1u);
    Frames(3);
    auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetRequest().text, GetString(8468));
    EXPECT_TRUE(screen->IsVisible()) << "the picture stays open to be saved another way";
    EXPECT_NE(screen->GetModalResult(), UI::ResultOk);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(UserFolder()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& name) { return name.starts_with("image-"); }), 0)
        << "no picture put where the user did not choose";
}

TEST_F(PhotoEditor, AFileThatCannotBeWrittenKeepsTheMarksOpenAndSaysSo)
{
    Drag(300, 400, 600, 500);
    ASSERT_EQ(screen->GetItems().size(), 1u);
    // A place the user chose that takes no file: a folder that does not exist.
    dialog.answer = (folder.Path() / "gone" / "annotated.png").string();
    ClickOn("SubmitButton");
    Frames(3);
    EXPECT_TRUE(screen->IsVisible()) << "the marks are not thrown away";
    EXPECT_EQ(screen->GetItems().size(), 1u);
    EXPECT_NE(screen->GetModalResult(), UI::ResultOk);
    EXPECT_TRUE(screen->IsChromeShown());
    EXPECT_TRUE(Shown("SubmitButton"));
    auto* box = dynamic_cast<CMessageBoxUI*>(screen->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetRequest().text, GetString(1300));
    Post(EventConfirm);
    Frames(20);

    // Saved again elsewhere, the picture holds the mark and the editor closes.
    dialog.answer = (folder.Path() / "annotated.png").string();
    ClickOn("SubmitButton");
    Frames(3);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(screen->GetModalResult(), UI::ResultOk);
    EXPECT_TRUE(std::filesystem::exists(dialog.answer));
}

TEST_F(PhotoEditor, TheViewerPagesBetweenPicturesAndClosesOnAPullDown)
{
    const std::string second = (folder.Path() / "second.png").string();
    WriteCapture(second, 640, 640);
    screen->SetVisible(false);
    screen->SetImages({ { capture, "", "" }, { second, "", "" } }, 0);
    screen->SelectTool(EditPhotoUI::ToolViewer);
    screen->SetVisible(true);
    Frames(2);
    EXPECT_EQ(screen->GetTitle(), "1/2");
    EXPECT_FALSE(Shown("ScriptPanel"));
    EXPECT_FALSE(Shown("SubmitButton"));
    EXPECT_TRUE(Shown("SaveButton"));
    EXPECT_FALSE(Shown("BottomPanel")) << "no tool bar in the viewer";

    // Dragged left past its edge, the next picture comes.
    Drag(1400, 500, 700, 500);
    Frames(60);
    EXPECT_EQ(screen->GetTitle(), "2/2");
    EXPECT_EQ(screen->GetCurrentPath(), second);
    EXPECT_EQ(screen->GetImageRect(), (Rect { 448, 0, 1472, 1024 }));
    Save("photo_viewer_second");

    // Pulled down, the viewer goes.
    Drag(960, 300, 960, 800);
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(PhotoEditor, TheMainFrameReopensTheOneEditorWhichTakesItsOwnScreenshotNotice)
{
    screen->SetVisible(false);
    EditPhotoUI* again = OpenPhotoEditor(capture, "第二張", 1024);
    EXPECT_EQ(again, screen);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->GetTool(), EditPhotoUI::ToolPen);
    EXPECT_EQ(screen->GetTitle(), "第二張");

    // A shot while it is shown is its own; hidden, it leaves the notice to the screens that asked
    // for a shot.
    UiMessage notice;
    notice.id = EventScreenshotSaved;
    notice.param1 = 0;
    notice.text = (folder.Path() / "unwritten.png").string();
    EXPECT_TRUE(context->GetUIManager()->DispatchMessage(notice));
    screen->SetVisible(false);
    EXPECT_FALSE(context->GetUIManager()->DispatchMessage(notice));
}

} // namespace
