/*
 * Runs a full-window picture editor. OpenPhotoEditor finds or creates the screen and hands it a
 * path; once shown, LoadCurrentImages fills the current, previous and next slots and FitImages
 * sizes them for the active tool. Pointer input takes two routes: HandlePointer scrolls, pinches
 * and swipes the picture from broadcast messages, while the drawing panel's callbacks create and
 * edit the marks in m_items and m_boxes. Saving goes through events: Submit opens a file dialog,
 * the chosen path leads to SaveToFile, and the screenshot event closes the editor or brings the
 * bars back.
 */
#include "screens/frame/EditPhotoUI.h"

#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ImageFileDialog.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/UI_ScrollViewCtrl.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_TextInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// The order is that of the cells on the palette panel: DrawPalette paints and PickPalette selects
// by the same index.
constexpr std::array<std::array<int, 3>, EditPhotoUI::PaletteSize> Palette { {
    { 255, 59, 48 },
    { 255, 149, 0 },
    { 255, 204, 0 },
    { 76, 217, 100 },
    { 90, 200, 250 },
    { 0, 122, 255 },
    { 88, 86, 214 },
    { 20, 20, 20 },
    { 255, 255, 255 },
} };
// Multiples of DotWidth from thick to thin, also applied to the text input's font size. With a dot
// of 20 the first weight shows a dot of 25 and draws strokes 12 wide, as CurrentStrokeWidth halves
// the product.
constexpr std::array<float, EditPhotoUI::WeightCount> WeightFactors { 1.25f, 1.0f, 0.8f, 0.6f, 0.5f, 0.4f, 0.3f };
// Both are in units of a tool button's width: cell i starts at 0.15 + 1.15 * i, which leaves a gap
// of 0.15 between cells. Painting and picking must share them, or presses would miss the painted
// cells.
constexpr float PaletteCellGap = 1.15f;
constexpr float PaletteCellStart = 0.15f;
constexpr float FadeOutSpeed = 5.0f;
// The pop-ups' frame: a raised panel with a separator-coloured edge.
constexpr ColorF BubbleFill { 0x22 / 255.0f, 0x26 / 255.0f, 0x32 / 255.0f, 0.96f };
constexpr ColorF BubbleEdge { 0x2f / 255.0f, 0x34 / 255.0f, 0x42 / 255.0f, 1.0f };
constexpr int KeyEnter = 13;
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;
constexpr int MessageNoDrawItem = 8460;
constexpr int MessageSaveFileTo = 8461;
constexpr int MessageNoSaveDialog = 8468;
constexpr int MessageNotSaved = 1300;

// The file dialog's last choice, as the broadcast hands it on.
std::string g_chosenPath;

ColorF PaletteColour(int index)
{
    // An index out of range yields the first or the last colour.
    const auto& c = Palette[static_cast<size_t>(std::clamp(index, 0, EditPhotoUI::PaletteSize - 1))];
    return ColorF(static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f, static_cast<float>(c[2]) / 255.0f, 1.0f);
}

// Pointer messages carry the address of two ints, x and then y, in param2. Use it for those
// messages only, after checking that param2 is not zero.
const int* PointOf(const UiMessage& message)
{
    return reinterpret_cast<const int*>(message.param2);
}

float Distance(int x1, int y1, int x2, int y2)
{
    return std::hypot(static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
}

// A missing control and one of the wrong type both come out as null, so a single test covers the
// two cases.
template <typename Control> Control* As(VC_Control* control)
{
    return dynamic_cast<Control*>(control);
}

} // namespace

EditPhotoUI::EditPhotoUI()
{
    // OpenPhotoEditor looks the screen up by this name; with a different one it would create a
    // second editor.
    SetName("EditPhotoUI");
}

EditPhotoUI::~EditPhotoUI()
{
    // A slot may still hold a download, whose reference is given back here.
    ReleaseSlot(m_current);
    ReleaseSlot(m_previous);
    ReleaseSlot(m_next);
}

// Gives null both for a name the layout lacks and for an object without a control, so results are
// tested before use.
VC_Control* EditPhotoUI::Find(const std::string& name) const
{
    LayoutObject* object = const_cast<EditPhotoUI*>(this)->GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

void EditPhotoUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Reads the control's handlers, lets the caller change some of them and writes the set back,
    // so handlers that are not touched survive. A missing control is skipped.
    const auto bind = [this](VC_Control* control, auto set) {
        if (!control)
            return;
        ControlHandlers handlers = control->GetHandlers();
        handlers.userData = this;
        set(handlers);
        control->SetHandlers(handlers);
    };
    // The action is copied into the handler, which is called long after this function has
    // returned.
    const auto click = [&](VC_Control* control, std::function<void()> action) {
        bind(control, [&](ControlHandlers& h) { h.OnClick = [action](VC_Control*) { action(); }; });
    };

    m_bgPanel = Find("BgPanel");
    bind(m_bgPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control*) { DrawPicture(); }; });
    m_framePanel = Find("FramePanel");
    m_topPanel = Find("TopPanel");
    m_bottomPanel = Find("BottomPanel");
    m_titleLabel = As<VC_Label>(Find("TitleLabel"));
    // These only display something; with picking off they do not take presses meant for what lies
    // beneath.
    for (VC_Control* passive : { m_framePanel, m_topPanel, static_cast<VC_Control*>(m_titleLabel) }) {
        if (passive)
            passive->SetPickable(false);
    }
    m_submitButton = As<VC_Button>(Find("SubmitButton"));
    click(m_submitButton, [this] { Submit(); });
    m_closeButton = As<VC_Button>(Find("CloseButton"));
    click(m_closeButton, [this] { CloseEditor(); });
    m_undoButton = As<VC_Button>(Find("UndoButton"));
    click(m_undoButton, [this] { Undo(); });
    m_saveButton = As<VC_Button>(Find("SaveButton"));
    click(m_saveButton, [] { });
    m_dropDownButton = As<VC_Button>(Find("DropDownButton"));
    click(m_dropDownButton, [this] { ShowPopups(false); });
    m_deleteObjButton = As<VC_Button>(Find("DeleteObjButton"));
    // Appears only once the select tool has caught a mark.
    ShowControl(m_deleteObjButton, false);

    m_textEdit = As<VC_TextInput>(Find("TextEdit"));
    if (m_textEdit) {
        // Kept as the base because StyleTextInput overwrites the font's size on each update;
        // scaling the current size instead would shrink the text again and again.
        m_textBaseSize = m_textEdit->GetFont().size;
        bind(m_textEdit, [this](ControlHandlers& h) {
            h.OnKeyDown = [this](VC_Control*, int key) {
                if (key != KeyEnter)
                    return;
                // The same Enter then reaches the screen as a key message: it must not close it.
                m_enterCommitted = true;
                CommitText();
            };
        });
        m_textEdit->Hide();
    }
    // Names count from 1 and the array from 0: FuncButton1 sits at index 0 and selects tool 0.
    for (int n = 1; n <= static_cast<int>(m_funcButtons.size()); ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "FuncButton%d", n);
        VC_Button* button = As<VC_Button>(Find(name));
        m_funcButtons[static_cast<size_t>(n - 1)] = button;
        click(button, [this, n] { SelectTool(n - 1); });
    }

    m_scriptPanel = Find("ScriptPanel");
    bind(m_scriptPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnDrawingDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnDrawingMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnDrawingUp(x, y); };
        h.OnPaint = [this](VC_Control*) { DrawItems(); };
    });
    if (m_scriptPanel) {
        m_scriptPanel->Hide();
        // The size the marks are drawn at; OnResize divides the new size by it to scale them.
        m_scriptWidth = static_cast<float>(m_scriptPanel->GetWidth());
        m_scriptHeight = static_cast<float>(m_scriptPanel->GetHeight());
    }
    m_palettePanel = Find("PalettePanel");
    bind(m_palettePanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int) { PickPalette(x); };
        h.OnPaint = [this](VC_Control*) { DrawPalette(); };
    });
    m_weightPanel = Find("WeightPanel");
    bind(m_weightPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int) { PickWeight(x); };
        h.OnPaint = [this](VC_Control*) { DrawWeights(); };
    });
    m_bubblePanel = Find("BubblePanel");
    bind(m_bubblePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control*) { DrawBubble(); }; });
    m_dotPanel = Find("DotPanel");
    m_headerPanel = Find("HeaderPanel");
    m_playPanel = Find("PlayPanel");
    m_boldButton = As<VC_Button>(Find("BoldButton"));
    // Hidden but still in use: the dot panel's width is the unit for strokes, the header panel
    // gives the ratio below, and DrawPicture paints the play panel by hand.
    for (VC_Control* hidden : { m_dotPanel, m_headerPanel, m_playPanel, static_cast<VC_Control*>(m_boldButton) }) {
        if (hidden)
            hidden->Hide();
    }
    // Height per unit of width: a header of 600 by 90 gives 0.15. A panel without width would
    // divide by zero.
    if (m_headerPanel && m_headerPanel->GetWidth() > 0)
        m_headerRatio = static_cast<float>(m_headerPanel->GetHeight()) / static_cast<float>(m_headerPanel->GetWidth());

    m_scroll = std::make_unique<UI_ScrollViewCtrl>(this);
    m_scroll->SetFriction(2.0f);
    if (CMessageBoxUI* box = CMessageBoxUI::Create()) {
        context.messageBox = box;
        GetChildren().Add(box);
    }
    SetStyle(StyleStayOnTop, true);
}

void EditPhotoUI::OnClose()
{
    m_scroll.reset();
    // Points into m_items, so it is cleared before the items are destroyed.
    m_selectedItem = nullptr;
    m_items.clear();
}

// Only records the picture; OnShow or OnResize loads it through LoadCurrentImages. Call it before
// the screen is shown.
void EditPhotoUI::Open(const std::string& path, const std::string& title)
{
    if (m_titleLabel)
        m_titleLabel->SetCaption(title);
    m_images.assign(1, ImageEntry { path, {}, {} });
    m_currentPath = path;
    m_currentIndex = 0;
}

void EditPhotoUI::SetImages(const std::vector<ImageEntry>& images, int index)
{
    if (m_titleLabel)
        m_titleLabel->SetCaption({});
    m_images = images;
    // The index is stored unchecked, because LoadCurrentImages clamps it before use.
    m_currentIndex = index;
    m_currentPath.clear();
}

std::string EditPhotoUI::GetTitle() const
{
    return m_titleLabel ? m_titleLabel->GetCaption() : std::string();
}

// Sets the visibility of the whole screen from the tool. The steps build on each other: controls
// are first switched as groups, then single ones are corrected, so the order matters.
void EditPhotoUI::SelectTool(int tool)
{
    // Between viewing, editing and cropping the picture's area changes: the images are fitted again.
    const auto fitting = [](int t) { return t == ToolCrop ? 0 : t > 0 ? 1 : 2; };
    // Switching between two drawing tools needs no refit, which keeps the zoom and scroll position
    // that FitImages would reset.
    const bool refit = fitting(tool) != fitting(m_tool);
    // Has to be set before FitImages, since PictureArea and the fitting mode read it.
    m_tool = tool;
    if (refit && !m_images.empty())
        FitImages();
    ShowControl(m_framePanel, false);
    ShowControl(m_closeButton, true);
    ShowControl(m_textEdit, false);
    LayoutProject& layout = GetLayout();
    // Panels follow the mode as a group. Exceptions such as the frame panel for cropping come
    // after the loop, or it would undo them.
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        if (object->GetType() != ControlPanel || !object->GetControl())
            continue;
        ShowControl(object->GetControl(), tool > 0);
    }
    ShowControl(m_submitButton, tool > 0);
    ShowControl(m_scriptPanel, tool > 0);
    ShowControl(m_saveButton, tool == ToolViewer);
    ShowPopups(false);
    UpdateEditButtons();
    ShowControl(m_deleteObjButton, false);
    for (size_t n = 0; n < m_funcButtons.size(); ++n) {
        if (m_funcButtons[n])
            m_funcButtons[n]->SetDown(static_cast<int>(n) == tool);
    }
    // Hidden whatever the tool is, though its height still sets the palette's width in OnResize.
    ShowControl(m_funcButtons[0], false);
    if (tool == ToolCrop) {
        ShowControl(m_submitButton, true);
        ShowControl(m_framePanel, true);
        return;
    }
    if (tool == ToolText && m_textEdit) {
        // Each choice of the text tool starts an empty input with the focus in it, so the user can
        // type at once.
        m_textEdit->SetText({});
        m_textEdit->Show();
        if (Desktop* desktop = m_textEdit->GetDesktop())
            desktop->SetFocus(m_textEdit);
        m_textEdit->SetCaret(static_cast<int>(m_textEdit->GetText().size()));
    }
    // The range test relies on the tool constants from ToolPen to ToolText being consecutive and
    // all having pop-ups.
    if (tool >= ToolPen && tool <= ToolText)
        ShowPopups(true);
}

// Goes by control type: each layout object of type ControlAnimation counts as part of the pop-ups,
// so a new one in the layout is switched along with them.
void EditPhotoUI::ShowPopups(bool show)
{
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        if (object->GetType() != ControlAnimation || !object->GetControl())
            continue;
        ShowControl(object->GetControl(), show);
    }
    ShowControl(m_boldButton, show && m_tool == ToolText);
}

// Takes the bars off the desktop instead of hiding them, so the visibility that SelectTool gave
// each control still holds when it is added back.
void EditPhotoUI::ShowChrome(bool show)
{
    LayoutProject& layout = GetLayout();
    Desktop* desktop = layout.GetDesktop();
    // While the screen is hidden no control is added or removed; the flag and the edit buttons are
    // still updated.
    if (desktop && IsVisible()) {
        for (int i = 0; i < layout.GetCount(); ++i) {
            LayoutObject* object = layout.GetObject(i);
            VC_Control* control = object->GetControl();
            // The title lies on the top bar: it goes with it, or it would float over the picture.
            const bool chrome = object->GetType() == ControlBitButton || object->GetType() == ControlPanel
                || control == m_titleLabel;
            if (!control || !chrome)
                continue;
            if (show)
                desktop->AddControl(control);
            else
                desktop->RemoveControl(control);
        }
    }
    m_chromeShown = show;
    // The pop-ups go with the bars, but bringing the bars back does not reopen them.
    if (!show)
        ShowPopups(false);
    UpdateEditButtons();
}

void EditPhotoUI::UpdateEditButtons()
{
    // Index 6 is FuncButton7, which depends on HasDrawing, whereas undo looks at m_items alone
    // because that is the list it shortens.
    ShowControl(m_funcButtons[6], HasDrawing());
    ShowControl(m_undoButton, !m_items.empty());
}

void EditPhotoUI::Undo()
{
    if (!m_items.empty()) {
        // The selection would point at a destroyed item after the pop.
        if (m_selectedItem == m_items.back().get())
            m_selectedItem = nullptr;
        m_items.pop_back();
    }
    UpdateEditButtons();
}

void EditPhotoUI::Submit()
{
    // Saving needs the drawing panel on screen and either header mode or a drawing; otherwise the
    // user gets a message and no dialog opens.
    const bool drawingShown = m_scriptPanel && m_scriptPanel->IsVisible();
    if (drawingShown && (m_headerMode || HasDrawing())) {
        // A dialog set on this screen takes precedence over the shared one.
        ImageFileDialog* dialog = m_fileDialog ? m_fileDialog : GetImageFileDialog();
        if (!dialog)
            return;
        // The callback captures nothing from the screen, so it does not depend on the editor still
        // being there when the user answers. The path comes back as an event.
        dialog->SetCallback([](const std::string& path) {
            g_chosenPath = path;
            BroadcastUiTextMessage(EventPhotoFileChosen, g_chosenPath, 0);
        });
        // Without a dialog nothing is saved: the user is told rather than the picture put somewhere
        // the user did not choose.
        if (!dialog->Show(GetString(MessageSaveFileTo)))
            ShowMessageBox(GetString(MessageNoSaveDialog), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    ShowMessageBox(GetString(MessageNoDrawItem), "err", MessageBoxRequest::ButtonsOk, 0, true);
}

void EditPhotoUI::SaveToFile(const std::string& path)
{
    const bool drawingShown = m_scriptPanel && m_scriptPanel->IsVisible();
    // Tests Submit's conditions again, because the choice arrives later and the drawing may be
    // gone or hidden by then.
    if (!drawingShown || !(m_headerMode || HasDrawing()) || path.empty())
        return;
    // The bars come off first, or they would be part of the screenshot.
    ShowChrome(false);
    const Rect& image = m_current.rect;
    // The picture's rectangle is relative to the background panel, so the panel's position is
    // added for the screenshot.
    const int originX = m_bgPanel ? m_bgPanel->GetLeft() : 0;
    const int originY = m_bgPanel ? m_bgPanel->GetTop() : 0;
    int top = image.top;
    if (m_headerMode && m_headerPanel) {
        // The header sits directly above the picture: with a top of 100, a width of 400 and a
        // ratio of 0.15 it is 60 high and the shot starts at 40. The start is held at 0 when there
        // is less room.
        const int height = static_cast<int>(static_cast<float>(image.Width()) * m_headerRatio);
        top = std::max(image.top - height, 0);
        m_headerPanel->SetBounds(originX + image.left, originY + top, image.Width(), height);
        m_headerPanel->Show();
    } else if (m_headerPanel) {
        m_headerPanel->Hide();
    }
    // The outcome arrives later as EventScreenshotSaved, which either closes the editor or
    // restores the bars.
    if (GameContext* context = GameContext::GetCurrent())
        context->RequestScreenshot(originX + image.left, originY + top, originX + image.right, originY + image.bottom, path);
}

void EditPhotoUI::CloseEditor()
{
    // With the list empty, OnResize no longer reloads pictures and Update no longer fades by
    // overshoot while the screen fades out.
    m_images.clear();
    GetFadeCtrl().SetSpeed(FadeOutSpeed);
    FadeOut(true);
}

void EditPhotoUI::ApplyScrollLimits()
{
    if (!m_scroll || !m_bgPanel)
        return;
    const int width = m_bgPanel->GetWidth();
    const bool several = m_images.size() >= 2;
    // On a panel 1000 wide the picture can be pulled 200 past its limits vertically, and sideways
    // only when there are several. HandlePointer reads that excess as a swipe.
    m_scroll->SetOverscroll(several ? static_cast<int>(static_cast<float>(width) * 0.2f) : 0,
        static_cast<int>(static_cast<float>(width) * 0.2f));
    m_scroll->SetElastic(!several, false);
}

void EditPhotoUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // One cell per colour, each 1.15 button heights wide: a height of 40 gives 40 * 9 * 1.15 =
    // 414.
    if (m_palettePanel && m_funcButtons[0])
        m_palettePanel->SetWidth(static_cast<int>(static_cast<float>(m_funcButtons[0]->GetHeight()) * PaletteSize * PaletteCellGap));
    // Makes the cells square, which PickWeight relies on when it divides by the height.
    if (m_weightPanel)
        m_weightPanel->SetWidth(m_weightPanel->GetHeight() * WeightCount);
    ApplyScrollLimits();
    if (m_scriptPanel) {
        const float w = static_cast<float>(m_scriptPanel->GetWidth());
        const float h = static_cast<float>(m_scriptPanel->GetHeight());
        // Marks follow the panel: a width going from 800 to 400 multiplies their x values by 0.5.
        // Without a known old size there is no ratio, so they stay as they are.
        if (m_scriptWidth > 0.0f && m_scriptHeight > 0.0f && (w != m_scriptWidth || h != m_scriptHeight)) {
            for (const std::unique_ptr<EditPhotoItem>& item : m_items)
                item->Scale(w / m_scriptWidth, h / m_scriptHeight);
        }
        // The next resize is measured from this size; keeping the old one would apply the same
        // factor twice.
        m_scriptWidth = w;
        m_scriptHeight = h;
    }
    if (!m_images.empty()) {
        ShowChrome(true);
        if (m_boldButton)
            m_boldButton->SetDown(false);
        ShowControl(m_headerPanel, false);
        // Loading ends in FitImages, which adapts the slots to the new panel size.
        LoadCurrentImages();
    }
}

void EditPhotoUI::OnShow(bool shown)
{
    // Hiding ends the session: the marks are destroyed and the selection pointers are cleared with
    // them, so the next showing starts blank.
    if (!shown) {
        m_items.clear();
        m_boxes.clear();
        m_selectedItem = nullptr;
        m_selectedBox = nullptr;
        return;
    }
    m_selectedBox = nullptr;
    m_selectedItem = nullptr;
    // A release may have gone elsewhere while the screen was hidden. A finger still counted as
    // down would turn the next touch into a pinch.
    for (Finger& finger : m_fingers)
        finger.down = false;
    ApplyScrollLimits();
    ShowChrome(true);
    if (m_boldButton)
        m_boldButton->SetDown(false);
    ShowControl(m_headerPanel, false);
    LoadCurrentImages();
    m_drawing = false;
    // The screenshot file may have been written again since its texture was made.
    if (m_tool != ToolViewer && m_current.bitmap)
        m_current.bitmap->ReleaseTexture();
}

void EditPhotoUI::OnActivate(bool active)
{
    // The editor takes the whole window with its own title and tool bars; it is not moved into the
    // main frame's content area as the pages are, which would push its tool bar past the window.
    if (active && GetManager())
        BringToFront(nullptr);
}

void EditPhotoUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_scroll)
        m_scroll->Update(seconds);
    float alpha = 1.0f;
    if (m_scroll && m_bgPanel && m_bgPanel->GetWidth() > 0 && !m_images.empty()) {
        // Pulling the picture past its vertical limits fades the controls: 250 pixels too far on a
        // panel 1000 wide gives an alpha of 0.75.
        const UI_ScrollViewCtrl::Axis& axis = m_scroll->GetAxisY();
        float overshoot = 0.0f;
        if (axis.position < static_cast<float>(axis.min))
            overshoot = static_cast<float>(axis.min) - axis.position;
        else if (axis.position > static_cast<float>(axis.max))
            overshoot = axis.position - static_cast<float>(axis.max);
        alpha = 1.0f - overshoot / static_cast<float>(m_bgPanel->GetWidth());
    }
    // During an animation the alpha is left alone, so the fade is not overwritten.
    if (GetAnimationState() == AnimationNone)
        SetControlsAlpha(alpha);
    // Applied on each update, so the colour, weight and bold choices reach the input without the
    // pickers having to notify it.
    StyleTextInput();
}

void EditPhotoUI::StyleTextInput()
{
    if (!m_textEdit || !m_textEdit->IsVisible())
        return;
    TextStyle font = m_textEdit->GetFont();
    font.textColor = CurrentColour();
    // A base size of 16 at weight 0.3 gives 4; the lower limit of 1 keeps tiny fonts from reaching
    // zero.
    font.size = std::max(1, static_cast<int>(static_cast<float>(m_textBaseSize) * WeightFactors[static_cast<size_t>(m_weightIndex)]));
    font.bold = m_boldButton && m_boldButton->IsDown();
    m_textEdit->SetFont(font);
    m_textEdit->SetCaretColor(ColorF(font.textColor.r, font.textColor.g, font.textColor.b, 0.25f));
}

// The point must be in the same coordinates as the control's left and top, so positions relative
// to a panel are shifted first, as OnDrawingMove does. The right and bottom edges are outside.
bool EditPhotoUI::PointerOn(VC_Control* control, int x, int y) const
{
    return control && control->IsVisible() && x >= control->GetLeft() && x < control->GetLeft() + control->GetWidth()
        && y >= control->GetTop() && y < control->GetTop() + control->GetHeight();
}

// A case that breaks passes its message on to the base class at the end. A case that returns keeps
// it from there, even where handled is left unchanged, as for pointer messages.
void EditPhotoUI::OnEvent(const UiMessage& message, bool& handled)
{
    switch (message.id) {
    case EventScreenshotSaved: {
        if (!IsVisible())
            break;
        // Only 1 means the file was written.
        if (message.param1 != 1) {
            // The file could not be written: the marks stay on screen to be saved again, and the
            // user hears why the editor did not close.
            ShowControl(m_headerPanel, false);
            ShowChrome(true);
            ShowMessageBox(GetString(MessageNotSaved), "err", MessageBoxRequest::ButtonsOk, 0, true);
            handled = true;
            return;
        }
        m_currentPath = message.text;
        // The path and the result are in place before the screen hides, so whoever reacts to the
        // hiding finds them.
        SetModalResult(ResultOk);
        m_images.clear();
        ShowControl(m_headerPanel, false);
        SetVisible(false);
        // The shot was the editor's: nobody else is to take it for one of theirs.
        handled = true;
        return;
    }
    case EventPhotoFileChosen:
        if (IsVisible()) {
            // An event without text falls back to the path the dialog callback stored.
            SaveToFile(message.text.empty() ? g_chosenPath : message.text);
            handled = true;
        }
        return;
    case EventImageDownloaded:
        // The event is not matched to a slot here. A false result says that nothing is under way
        // for the current picture, and only then is it worth fitting again.
        if (IsVisible() && EnsureImageDownload(m_current) == false && m_bgPanel)
            FitImages();
        return;
    case EventKeyDown:
        if (!IsVisible() || !IsActive())
            break;
        if (message.param1 == KeyEnter) {
            if (!m_enterCommitted)
                CloseEditor();
            // Cleared on each Enter, so a committed text holds back a single closing and the next
            // Enter closes the editor.
            m_enterCommitted = false;
            handled = true;
            return;
        }
        // Marked as handled without doing anything, so the screen takes these keys and the base
        // class does not see them.
        if (message.param1 == KeyUp || message.param1 == KeyDown) {
            handled = true;
            return;
        }
        break;
    case EventEscape:
        if (IsVisible()) {
            CloseEditor();
            handled = true;
            return;
        }
        break;
    case EventPointerDown:
    case EventPointerMove:
    case EventPointerUp:
        // Two fingers are tracked and param1 indexes m_fingers, so other values must not get
        // through. A zero param2 would leave no coordinates to read.
        if (IsVisible() && (message.param1 == 0 || message.param1 == 1) && message.param2) {
            HandlePointer(message);
            return;
        }
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

// The control found at the latest press owns the gesture: until the next press, m_downControl
// decides whether movement scrolls or zooms the picture or scales a selected box.
void EditPhotoUI::HandlePointer(const UiMessage& message)
{
    const int* point = PointOf(message);
    Finger& finger = m_fingers[static_cast<size_t>(message.param1)];
    const bool first = message.param1 == 0;
    if (message.id == EventPointerDown) {
        m_downControl = nullptr;
        // The drawing panel is tested first, so it wins where both panels lie under the pointer.
        if (PointerOn(m_scriptPanel, point[0], point[1]))
            m_downControl = m_scriptPanel;
        else if (PointerOn(m_bgPanel, point[0], point[1]))
            m_downControl = m_bgPanel;
        finger = Finger { point[0], point[1], point[0], point[1], true };
        if (m_downControl == m_bgPanel && m_scroll) {
            if (first) {
                // The pinch multiplies this rectangle, not its own last result, so the zoom does
                // not build up from move to move.
                m_pinchStart = m_scroll->GetContentRect();
                m_scroll->OnPointerDown(point[0], point[1]);
            }
            // The bars make way while the picture is handled, except while the crop frame is
            // shown.
            if (!(m_framePanel && m_framePanel->IsVisible()))
                ShowChrome(false);
        }
        return;
    }
    if (message.id == EventPointerMove) {
        if (!finger.down)
            return;
        finger.x = point[0];
        finger.y = point[1];
        if (m_fingers[0].down && m_fingers[1].down) {
            const Finger& a = m_fingers[0];
            const Finger& b = m_fingers[1];
            const float start = Distance(a.startX, a.startY, b.startX, b.startY);
            // Fingers that started on the same spot give no ratio and would divide by zero.
            if (start <= 0.0f)
                return;
            // Fingers 100 apart at the start and 150 apart now give 1.5.
            const float s = Distance(a.x, a.y, b.x, b.y) / start;
            if (m_downControl == m_bgPanel && m_scroll) {
                const Rect& view = m_scroll->GetViewRect();
                const float cx = static_cast<float>(view.left + view.right) / 2.0f;
                const float cy = static_cast<float>(view.top + view.bottom) / 2.0f;
                // The fitted size is the lower limit, so a pinch cannot make the picture smaller
                // than its place on the panel.
                const float w = std::max(static_cast<float>(m_pinchStart.Width()) * s, static_cast<float>(m_current.rect.Width()));
                const float h = std::max(static_cast<float>(m_pinchStart.Height()) * s, static_cast<float>(m_current.rect.Height()));
                // Zooms about the centre of the view: with cx 500, a starting left of 100 and a
                // width growing from 800 to 1600, left becomes 500 - 400 * 2 = -300 and the right
                // edge 1300, still centred on 500.
                const float left = cx - (cx - static_cast<float>(m_pinchStart.left)) * w / static_cast<float>(std::max(1, m_pinchStart.Width()));
                const float top = cy - (cy - static_cast<float>(m_pinchStart.top)) * h / static_cast<float>(std::max(1, m_pinchStart.Height()));
                m_scroll->SetContentRect({ static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w), static_cast<int>(top + h) });
            } else if (m_downControl == m_scriptPanel && m_tool == ToolSelect && m_selectedBox) {
                // The ratio counts from the size that Normalize recorded when OnDrawingDown
                // selected the box.
                m_selectedBox->Scale(s);
            }
            return;
        }
        if (first && m_downControl == m_bgPanel && m_scroll)
            m_scroll->OnPointerMove(point[0], point[1]);
        return;
    }
    // Pointer up.
    const bool only = first && !m_fingers[1].down;
    finger.down = false;
    if (!first || m_downControl != m_bgPanel || !m_scroll)
        return;
    m_scroll->OnPointerUp(point[0], point[1]);
    // With the second finger still down this is the end of a pinch, which must not count as a
    // swipe.
    if (!only)
        return;
    if (!(m_framePanel && m_framePanel->IsVisible()))
        ShowChrome(true);
    // Changing the picture and dismissing by a swipe belong to the viewer; with another tool the
    // gesture ends here.
    if (m_tool != ToolViewer)
        return;
    const UI_ScrollViewCtrl::Axis& x = m_scroll->GetAxisX();
    const UI_ScrollViewCtrl::Axis& y = m_scroll->GetAxisY();
    // The drag's own direction decides: a spring still settling on the other axis is no swipe.
    const bool across = std::abs(point[0] - finger.startX) >= std::abs(point[1] - finger.startY);
    if (across && m_images.size() >= 2 && (x.position > static_cast<float>(x.max) || x.position < static_cast<float>(x.min))) {
        // Past the maximum the picture was pulled to the right, towards the previous one; past the
        // minimum, to the next.
        const bool previous = x.position > static_cast<float>(x.max);
        // Read before LoadCurrentImages replaces the rectangle with that of the new picture.
        const int width = m_current.rect.Width();
        // May step outside the list at either end; LoadCurrentImages clamps it, so the same
        // picture is loaded again.
        m_currentIndex += previous ? -1 : 1;
        LoadCurrentImages();
        // The motion continues into the new picture.
        Rect content = m_scroll->GetContentRect();
        // With an old width of 600 a previous picture starts 600 to the left of its place and a
        // next one 600 to the right, so it slides in from the side it was drawn on.
        const int shift = previous ? -width : width;
        content.left += shift;
        content.right += shift;
        m_scroll->SetContentRect(content);
    } else if (!across && (y.position > static_cast<float>(y.max) + 1.0f || y.position < static_cast<float>(y.min) - 1.0f)) {
        // A mostly vertical pull of more than one pixel past the limits dismisses the viewer.
        SetVisible(false);
    }
}

bool EditPhotoUI::LoadCurrentImages()
{
    if (m_images.empty())
        return false;
    m_currentIndex = std::clamp(m_currentIndex, 0, static_cast<int>(m_images.size()) - 1);
    // The old downloads are released before the slots are filled again, since take overwrites the
    // contents without giving anything back.
    ReleaseSlot(m_current);
    ReleaseSlot(m_previous);
    ReleaseSlot(m_next);
    if (m_images.size() > 1 && m_titleLabel) {
        char counter[32];
        // Index 0 of five pictures reads 1/5. A single picture keeps the title given to Open.
        std::snprintf(counter, sizeof counter, "%d/%d", m_currentIndex + 1, static_cast<int>(m_images.size()));
        m_titleLabel->SetCaption(counter);
    }
    // Leaves the bitmap null when there is no image cache or no local file yet.
    const auto take = [this](ImageSlot& slot, int index) {
        slot.entry = index;
        const std::string& path = m_images[static_cast<size_t>(index)].localPath;
        slot.bitmap = CurrentImageCache && !path.empty() ? CurrentImageCache->GetImage(path) : nullptr;
    };
    take(m_current, m_currentIndex);
    m_currentPath = m_images[static_cast<size_t>(m_currentIndex)].localPath;
    // Only the current picture starts a download; the neighbours show what is already on disk.
    EnsureImageDownload(m_current);
    // At either end of the list the missing neighbour's slot stays released, and DrawPicture skips
    // it.
    if (m_currentIndex > 0)
        take(m_previous, m_currentIndex - 1);
    if (m_currentIndex + 1 < static_cast<int>(m_images.size()))
        take(m_next, m_currentIndex + 1);
    FitImages();
    // False does not have to mean failure, as the picture may still be downloading.
    return m_current.bitmap != nullptr;
}

Rect EditPhotoUI::PictureArea() const
{
    // Cropping fits to the frame, every other tool to the background panel. The result is relative
    // to the chosen panel, not to the screen.
    const bool crop = m_tool == ToolCrop;
    const VC_Control* panel = crop ? m_framePanel : m_bgPanel;
    if (!panel)
        return {};
    Rect area { 0, 0, panel->GetWidth(), panel->GetHeight() };
    // While editing, the title bar and the tool bar stay over the panel: the picture keeps clear of them.
    if (!crop && m_tool > 0) {
        // With the panel at 0 and 800 high, a top bar ending at 60 and a bottom bar starting at
        // 700 leave 60 to 700. The clamps keep the top from passing the bottom when the bars leave
        // no room.
        if (m_topPanel)
            area.top = std::clamp(m_topPanel->GetTop() + m_topPanel->GetHeight() - panel->GetTop(), 0, area.bottom);
        if (m_bottomPanel)
            area.bottom = std::clamp(m_bottomPanel->GetTop() - panel->GetTop(), area.top, area.bottom);
    }
    return area;
}

// Also resets zoom and scrolling, because the fitted rectangle of the current slot becomes the
// scroll view's content.
void EditPhotoUI::FitImages()
{
    const Rect area = PictureArea();
    for (ImageSlot* slot : { &m_previous, &m_next, &m_current })
        FitImage(*slot, area, m_tool != ToolCrop);
}

void EditPhotoUI::FitImage(ImageSlot& slot, const Rect& area, bool contain)
{
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // Leaves before the divisions; an empty rectangle stands for a picture that cannot be fitted.
    if (!slot.bitmap || slot.bitmap->GetWidth() <= 0 || slot.bitmap->GetHeight() <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        slot.rect = {};
        return;
    }
    const float sx = static_cast<float>(areaWidth) / static_cast<float>(slot.bitmap->GetWidth());
    const float sy = static_cast<float>(areaHeight) / static_cast<float>(slot.bitmap->GetHeight());
    // For an area of 1000 by 800 and a bitmap of 2000 by 1000 the factors are 0.5 and 0.8.
    // Containing takes 0.5 and gives 1000 by 500 with bands above and below; covering takes 0.8
    // and gives 1600 by 800, with 300 hanging over on each side.
    const float scale = contain ? std::min(sx, sy) : std::max(sx, sy);
    const int width = static_cast<int>(static_cast<float>(slot.bitmap->GetWidth()) * scale);
    const int height = static_cast<int>(static_cast<float>(slot.bitmap->GetHeight()) * scale);
    const int left = area.left + (areaWidth - width) / 2;
    const int top = area.top + (areaHeight - height) / 2;
    slot.rect = { left, top, left + width, top + height };
    if (&slot == &m_current && m_scroll) {
        // The view is the part of the picture inside the area, the content the whole picture: a
        // picture from -300 to 1300 in an area 1000 wide gets a view from 0 to 1000.
        m_scroll->SetViewRect({ std::max(left, area.left), std::max(top, area.top), std::min(left + width, area.right),
            std::min(top + height, area.bottom) });
        m_scroll->SetContentRect(slot.rect);
    }
}

// True while a download for the slot is under way. False covers a slot without an entry or
// address, a picture that is already there and a request that has ended.
bool EditPhotoUI::EnsureImageDownload(ImageSlot& slot)
{
    if (slot.entry < 0 || slot.entry >= static_cast<int>(m_images.size()))
        return false;
    ImageEntry& entry = m_images[static_cast<size_t>(slot.entry)];
    if (entry.downloadUrl.empty())
        return false;
    // A status up to Sending counts as still running, so no second request is made.
    if (slot.download && slot.download->status <= HTTPRequest::Sending)
        return true;
    std::string cachePath = DownloadCachePath(entry.downloadUrl);
    bool force = false;
    if (GetImageFileType(cachePath) == 0) {
        // Addresses whose cache name has no known image type share this one file.
        cachePath = CacheFolderFile("preview.jpg");
        // The shared file may hold another picture, so the first request for a slot drops its
        // texture, deletes it and forces a fetch. Once the slot has a download the file is its own
        // and must stay.
        if (!slot.download) {
            if (Bitmap* old = CurrentImageCache ? CurrentImageCache->Find(cachePath) : nullptr)
                old->ReleaseTexture();
            std::error_code ignored;
            // Errors are ignored, as the file often does not exist yet.
            std::filesystem::remove(cachePath, ignored);
            force = true;
        }
    }
    // A bitmap loaded from some other file stands and nothing is fetched for it. Both spellings
    // are compared because the bitmap may carry the plain or the resolved path.
    if (slot.bitmap && slot.bitmap->GetPath() != cachePath && slot.bitmap->GetPath() != Bitmap::ResolvePath(cachePath))
        return false;
    entry.localPath = cachePath;
    // Already loaded from the cached file without a request, so none is needed.
    if (slot.bitmap && !slot.download)
        return false;
    FetchImageCached(entry.downloadUrl, cachePath, slot.bitmap, slot.download, force);
    return slot.download && slot.download->status <= HTTPRequest::Sending;
}

// Bitmaps come from the image cache, so their pointers are merely dropped; the download holds a
// reference that has to be released. Calling this on an empty slot does no harm.
void EditPhotoUI::ReleaseSlot(ImageSlot& slot)
{
    slot.bitmap = nullptr;
    slot.rect = {};
    slot.entry = -1;
    if (slot.download) {
        slot.download->Release();
        slot.download = nullptr;
    }
}

void EditPhotoUI::DrawPicture()
{
    if (!m_bgPanel || !m_current.bitmap || !m_scroll)
        return;
    Canvas& canvas = m_bgPanel->GetCanvas();
    const Rect& content = m_scroll->GetContentRect();
    // The position comes from the scroll axes and only the size from the content rectangle, so the
    // picture follows the scroll view's movement.
    const int x = static_cast<int>(m_scroll->GetAxisX().position);
    const int y = static_cast<int>(m_scroll->GetAxisY().position);
    const bool crop = m_framePanel && m_framePanel->IsVisible();
    // Cropping paints the picture twice in the same place: darkened as a whole, then at full
    // brightness clipped to the frame.
    if (crop) {
        canvas.penColor = ColorF(0.5f, 0.5f, 0.5f, 1.0f);
        canvas.MoveTo(x, y);
        canvas.DrawBitmap(content.Width(), content.Height(), m_current.bitmap);
        Rect frame { m_framePanel->GetLeft(), m_framePanel->GetTop(), m_framePanel->GetLeft() + m_framePanel->GetWidth(),
            m_framePanel->GetTop() + m_framePanel->GetHeight() };
        canvas.SetClipRect(&frame);
        canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, 1.0f);
        canvas.MoveTo(x, y);
        canvas.DrawBitmap(content.Width(), content.Height(), m_current.bitmap);
        // Removed again so that the clip does not cut off the outline and later drawing.
        canvas.SetClipRect(nullptr);
        canvas.MoveTo(m_framePanel->GetLeft() - m_bgPanel->GetLeft(), m_framePanel->GetTop() - m_bgPanel->GetTop());
        canvas.FrameRect(m_framePanel->GetWidth(), m_framePanel->GetHeight());
        return;
    }
    canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, 1.0f);
    canvas.MoveTo(x, y);
    canvas.DrawBitmap(content.Width(), content.Height(), m_current.bitmap);
    // CloseEditor empties the list while the slot keeps its index and the fade is still being
    // painted, so the index is checked here.
    const ImageEntry* entry = m_current.entry >= 0 && m_current.entry < static_cast<int>(m_images.size())
        ? &m_images[static_cast<size_t>(m_current.entry)]
        : nullptr;
    if (entry && !entry->videoUrl.empty() && m_playPanel) {
        // Centres the play mark on the picture: a mark 100 wide on 600 starts 250 in. The panel is
        // hidden, so it is painted from here.
        m_playPanel->SetLeft(m_bgPanel->GetLeft() + x + (content.Width() - m_playPanel->GetWidth()) / 2);
        m_playPanel->SetTop(m_bgPanel->GetTop() + y + (content.Height() - m_playPanel->GetHeight()) / 2);
        m_playPanel->Paint();
    }
    const int middle = y + content.Height() / 2;
    if (m_previous.bitmap) {
        const int w = m_previous.rect.Width();
        // Leaves a tenth of a width between the pictures: a neighbour 600 wide starts 660 to the
        // left, so the gap is 60.
        canvas.MoveTo(x - static_cast<int>(1.1f * static_cast<float>(w)), middle - m_previous.rect.Height() / 2);
        canvas.DrawBitmap(w, m_previous.rect.Height(), m_previous.bitmap);
    }
    if (m_next.bitmap) {
        // Measured from the current picture's left edge, hence its width and not the neighbour's.
        canvas.MoveTo(x + static_cast<int>(1.1f * static_cast<float>(content.Width())), middle - m_next.rect.Height() / 2);
        canvas.DrawBitmap(m_next.rect.Width(), m_next.rect.Height(), m_next.bitmap);
    }
}

ColorF EditPhotoUI::CurrentColour() const
{
    return PaletteColour(m_paletteIndex);
}

// The common unit for stroke widths, the weight dots and the arrow head, with 20 standing in when
// the layout has no dot panel.
int EditPhotoUI::DotWidth() const
{
    return m_dotPanel ? m_dotPanel->GetWidth() : 20;
}

int EditPhotoUI::CurrentStrokeWidth() const
{
    // With a dot of 20 the factor 1.0 gives 10 and the thinnest, 0.3, gives 3.
    return static_cast<int>(static_cast<float>(DotWidth()) * WeightFactors[static_cast<size_t>(m_weightIndex)] * 0.5f);
}

void EditPhotoUI::PickPalette(int x)
{
    if (m_tool == ToolViewer || m_tool < 0 || m_tool >= static_cast<int>(m_funcButtons.size()))
        return;
    VC_Button* button = m_funcButtons[static_cast<size_t>(m_tool)];
    const float b = static_cast<float>(button ? button->GetWidth() : 0);
    // Without a button the cell width is zero and the loop does not run, so the colour stays.
    for (int i = 0; i < PaletteSize && b > 0.0f; ++i) {
        // With a button 40 wide the cells start at 6, 52, 98 and so on. The first covers 6 to 45,
        // and a press from 46 to 51 falls into the gap and changes nothing.
        const int start = static_cast<int>(PaletteCellStart * b + static_cast<float>(i) * PaletteCellGap * b);
        if (x >= start && x < start + static_cast<int>(b)) {
            m_paletteIndex = i;
            return;
        }
    }
}

void EditPhotoUI::PickWeight(int x)
{
    if (!m_weightPanel || m_weightPanel->GetHeight() <= 0)
        return;
    // Cells are as wide as the panel is high: x 75 at a height of 30 picks cell 2.
    const int cell = x / m_weightPanel->GetHeight();
    // The test on x is needed because a small negative value, such as -5 / 30, also divides to 0.
    if (x >= 0 && cell < WeightCount)
        m_weightIndex = cell;
}

void EditPhotoUI::DrawPalette()
{
    if (!m_palettePanel || m_tool < 0 || m_tool >= static_cast<int>(m_funcButtons.size()))
        return;
    // Tool t has button t + 1, the control "FuncButton<t+1>" at index t.
    VC_Button* button = m_funcButtons[static_cast<size_t>(m_tool)];
    if (!button)
        return;
    const int b = button->GetWidth();
    const int top = (m_palettePanel->GetHeight() - b) / 2;
    char name[32];
    // Files count from 1 as the buttons do: tool 1 uses photo_tool2.png. Without the picture a
    // plain square of the colour is drawn.
    std::snprintf(name, sizeof name, "ui/photo_tool%d.png", m_tool + 1);
    Bitmap* icon = CurrentImageCache ? CurrentImageCache->GetImage(name) : nullptr;
    Canvas& canvas = m_palettePanel->GetCanvas();
    for (int i = 0; i < PaletteSize; ++i) {
        const int left = static_cast<int>(PaletteCellStart * static_cast<float>(b) + static_cast<float>(i) * PaletteCellGap * static_cast<float>(b));
        canvas.penColor = PaletteColour(i);
        canvas.MoveTo(left, top);
        if (icon)
            canvas.DrawBitmap(b, b, icon);
        else
            canvas.FillRect(b, b);
        if (i == m_paletteIndex) {
            canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, 0.9f);
            canvas.MoveTo(left, top);
            canvas.FrameRect(b - 1, b - 1);
        }
    }
}

void EditPhotoUI::DrawWeights()
{
    if (!m_weightPanel)
        return;
    const int cell = m_weightPanel->GetHeight();
    const int dot = DotWidth();
    Bitmap* picture = CurrentImageCache ? CurrentImageCache->GetImage("ui/photo_dot.png") : nullptr;
    Canvas& canvas = m_weightPanel->GetCanvas();
    for (int i = 0; i < WeightCount; ++i) {
        // At least one pixel, so that a thin weight on a small dot panel stays visible.
        const int size = std::max(1, static_cast<int>(static_cast<float>(dot) * WeightFactors[static_cast<size_t>(i)]));
        const int left = i * cell + (cell - size) / 2;
        const int top = (cell - size) / 2;
        canvas.penColor = CurrentColour();
        canvas.MoveTo(left, top);
        if (picture)
            canvas.DrawBitmap(size, size, picture);
        else
            canvas.FillRect(size, size);
        if (i == m_weightIndex) {
            // Twice the unscaled dot, so the frame has the same size for each weight: with a dot
            // of 20 and a cell of 50 it is 40 wide and starts 5 in.
            const int side = 2 * dot;
            canvas.penColor = ColorF(225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f);
            canvas.MoveTo(i * cell + (cell - side) / 2, (cell - side) / 2);
            canvas.FrameRect(side, side);
        }
    }
}

void EditPhotoUI::DrawBubble()
{
    // Not tested for null, because this runs from the paint handler that is bound only when the
    // panel exists.
    Canvas& canvas = m_bubblePanel->GetCanvas();
    canvas.penColor = BubbleFill;
    canvas.MoveTo(0, 0);
    canvas.FillRect(m_bubblePanel->GetWidth(), m_bubblePanel->GetHeight());
    canvas.penColor = BubbleEdge;
    canvas.FrameRect(m_bubblePanel->GetWidth(), m_bubblePanel->GetHeight());
}

void EditPhotoUI::DrawPopupDivider(VC_Control* control)
{
    if (!control || m_tool <= 0)
        return;
    Canvas& canvas = control->GetCanvas();
    const int middle = control->GetHeight() / 2;
    if (m_palettePanel) {
        const int inset = m_palettePanel->GetHeight() / 4;
        canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, 0.2f);
        canvas.MoveTo(inset, middle);
        canvas.LineTo(control->GetWidth() - inset, middle);
    }
    if (m_weightPanel) {
        const int inset = m_weightPanel->GetHeight() / 2;
        canvas.penColor = ColorF(1.0f, 1.0f, 1.0f, 0.8f);
        canvas.MoveTo(inset, middle);
        canvas.LineTo(control->GetWidth() - inset, middle);
    }
}

// Reuses an editor that is already there and otherwise opens a new one. Returns null without a UI
// manager or when the new screen does not open.
EditPhotoUI* OpenPhotoEditor(const std::string& path, const std::string& title, int maxCropSize)
{
    UIManager* manager = UIManager::GetCurrent();
    if (!manager)
        return nullptr;
    auto* editor = dynamic_cast<EditPhotoUI*>(manager->FindByName("EditPhotoUI"));
    if (!editor) {
        editor = new EditPhotoUI();
        if (!editor->Open(false))
            return nullptr;
    }
    editor->SetMaxCropSize(maxCropSize);
    // The path and the tool are set before the screen is shown, because OnShow loads from m_images
    // and fits for m_tool.
    editor->Open(path, title);
    editor->SelectTool(EditPhotoUI::ToolPen);
    editor->SetHeaderMode(false);
    editor->SetVisible(true);
    editor->SetActive(true);
    return editor;
}

// ----- the marks on the drawing panel -----

void EditPhotoUI::OnDrawingDown(int x, int y)
{
    // Coordinates here are the drawing panel's own. A pen stroke starts with one point and grows;
    // a line or arrow gets a second point at once, which later moves only shift.
    switch (m_tool) {
    case ToolPen:
    case ToolLine:
    case ToolArrow: {
        const ColorF colour = CurrentColour();
        auto item = std::make_unique<EditPhotoItem>(colour.r, colour.g, colour.b, 1.0f, CurrentStrokeWidth());
        item->Begin(x, y);
        if (m_tool != ToolPen)
            item->AddPoint(x, y, true); // the end point that the drag moves
        item->UpdateBounds();
        m_items.push_back(std::move(item));
        break;
    }
    case ToolRectangle: {
        // The box starts as a square of the stroke's width, so a press without a drag still leaves
        // a small mark.
        const float w = static_cast<float>(CurrentStrokeWidth());
        m_boxes.push_back(std::make_unique<EditPhotoBox>(static_cast<float>(x), static_cast<float>(y), w, w,
            CurrentStrokeWidth(), CurrentColour()));
        break;
    }
    case ToolSelect: {
        // Box and item are looked up independently, so where they overlap both are selected and
        // move together.
        m_selectedBox = FindBoxAt(x, y);
        if (m_selectedBox) {
            // Takes the present size as the base for a pinch, which HandlePointer passes on to
            // Scale.
            m_selectedBox->Normalize();
            m_selectedBox->marked = false;
            m_boxDragX = x;
            m_boxDragY = y;
        }
        m_selectedItem = FindItemAt(x, y);
        if (m_selectedItem) {
            m_selectedItem->marked = false;
            m_itemDragX = x;
            m_itemDragY = y;
        }
        if (m_deleteObjButton) {
            if (m_selectedBox || m_selectedItem) {
                m_deleteObjButton->Show();
                m_deleteObjButton->SetDown(false);
            } else {
                m_deleteObjButton->Hide();
            }
        }
        break;
    }
    default:
        break;
    }
    ShowChrome(false);
    // The delete button is the one control that stays while a mark is moved.
    if (m_tool == ToolSelect && m_deleteObjButton && m_deleteObjButton->IsVisible()) {
        // ShowChrome(false) has just taken it off the desktop with the other buttons, though it
        // still counts as visible.
        if (Desktop* desktop = GetLayout().GetDesktop())
            desktop->AddControl(m_deleteObjButton);
    }
    m_drawing = true;
}

void EditPhotoUI::OnDrawingMove(int x, int y)
{
    // Movement without a press on the panel draws nothing.
    if (!m_drawing)
        return;
    switch (m_tool) {
    case ToolPen:
    case ToolLine:
    case ToolArrow:
        if (!m_items.empty()) {
            // The pen collects points, while line and arrow move their end point.
            m_items.back()->AddPoint(x, y, m_tool == ToolPen);
            m_items.back()->UpdateBounds();
        }
        break;
    case ToolRectangle:
        if (!m_boxes.empty())
            m_boxes.back()->ResizeTo(static_cast<float>(x), static_cast<float>(y));
        break;
    case ToolSelect: {
        // The pointer is relative to the drawing panel but the button's place is not, so the
        // panel's position is added before the two are compared.
        const int ax = x + (m_scriptPanel ? m_scriptPanel->GetLeft() : 0);
        const int ay = y + (m_scriptPanel ? m_scriptPanel->GetTop() : 0);
        const bool overDelete = PointerOn(m_deleteObjButton, ax, ay);
        if (m_selectedBox) {
            // Moves by the step since the last event and then stores the new position: from 100 to
            // 120 shifts by 20. Without the update the whole distance would be added again each
            // time.
            m_selectedBox->Move(static_cast<float>(x - m_boxDragX), static_cast<float>(y - m_boxDragY));
            m_boxDragX = x;
            m_boxDragY = y;
            // Fades the mark while it is over the button, and OnDrawingUp reads the flag to delete
            // it.
            m_selectedBox->marked = overDelete;
        }
        if (m_selectedItem) {
            m_selectedItem->Move(x - m_itemDragX, y - m_itemDragY);
            m_itemDragX = x;
            m_itemDragY = y;
            m_selectedItem->marked = overDelete;
        }
        if (m_deleteObjButton && (m_selectedBox || m_selectedItem))
            m_deleteObjButton->SetDown(overDelete);
        break;
    }
    default:
        break;
    }
}

void EditPhotoUI::OnDrawingUp(int x, int y)
{
    switch (m_tool) {
    case ToolPen:
    case ToolLine:
    case ToolArrow:
        if (!m_items.empty()) {
            // The arrow head depends on the dot panel and not on the chosen weight; 0 gives no
            // head.
            m_items.back()->End(x, y, m_tool == ToolArrow ? DotWidth() : 0);
            m_items.back()->UpdateBounds();
        }
        break;
    case ToolRectangle:
        if (!m_boxes.empty()) {
            // Box and stroke share the drawing panel's frame: no origin to take off.
            m_items.push_back(m_boxes.back()->ToRectangleStroke(0, 0));
            // Removed only after the stroke has been made from it. From here on the rectangle is
            // an ordinary item that can be undone and selected.
            m_boxes.pop_back();
        }
        break;
    case ToolText:
        CommitText();
        break;
    case ToolSelect:
        if (m_selectedBox && m_selectedBox->marked) {
            // The pointer serves to find the entry and is cleared right after, since its target is
            // destroyed.
            std::erase_if(m_boxes, [this](const std::unique_ptr<EditPhotoBox>& box) { return box.get() == m_selectedBox; });
            m_selectedBox = nullptr;
        }
        if (m_selectedItem && m_selectedItem->marked) {
            std::erase_if(m_items, [this](const std::unique_ptr<EditPhotoItem>& item) { return item.get() == m_selectedItem; });
            m_selectedItem = nullptr;
        }
        if (!HasDrawing())
            ShowControl(m_funcButtons[6], false);
        break;
    default:
        break;
    }
    ShowControl(m_deleteObjButton, false);
    m_selectedBox = nullptr;
    m_selectedItem = nullptr;
    // Also refreshes the edit buttons, so undo appears after the first mark.
    ShowChrome(true);
    m_drawing = false;
}

// Called for Enter in the input and for a release on the drawing panel. The first call leaves the
// text tool, so a second one returns at once and the text is not added twice.
void EditPhotoUI::CommitText()
{
    if (m_tool != ToolText)
        return;
    // The mark is made from the input's place, style and text, so it must be taken before
    // SelectTool hides the input. An empty input leaves no mark.
    if (m_textEdit && m_textEdit->IsVisible() && !m_textEdit->GetText().empty())
        m_items.push_back(EditPhotoItem::FromTextInput(*m_textEdit));
    SelectTool(ToolSelect);
}

EditPhotoBox* EditPhotoUI::FindBoxAt(int x, int y) const
{
    // Searches from the newest, which is drawn last and so lies on top.
    for (auto it = m_boxes.rbegin(); it != m_boxes.rend(); ++it) {
        if ((*it)->HitTest(static_cast<float>(x), static_cast<float>(y)))
            return it->get();
    }
    return nullptr;
}

// Newest first as well, and by bounds instead of by the line: a press in the empty middle of a
// rectangle stroke selects it.
EditPhotoItem* EditPhotoUI::FindItemAt(int x, int y) const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if ((*it)->HitTest(x, y))
            return it->get();
    }
    return nullptr;
}

void EditPhotoUI::DrawItems()
{
    if (!m_scriptPanel)
        return;
    Canvas& canvas = m_scriptPanel->GetCanvas();
    // Oldest first, so newer marks cover older ones, with the boxes above all items.
    for (const std::unique_ptr<EditPhotoItem>& item : m_items)
        item->Draw(canvas, *m_scriptPanel, item.get() == m_selectedItem);
    for (const std::unique_ptr<EditPhotoBox>& box : m_boxes)
        box->Draw(canvas, *m_scriptPanel, box.get() == m_selectedBox);
}
