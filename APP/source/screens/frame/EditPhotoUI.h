#pragma once
// The photo editor: a picture (in practice a screenshot of the program) filling the screen, on which
// the user draws freehand strokes, straight lines, arrows, rectangles and texts in one of nine colours
// and seven sizes, moves or deletes them, undoes the last one, and saves the marked-up picture through
// the save dialog. Saving asks the window for a screenshot of the picture's rectangle, so what is
// written is exactly what is shown. Without a tool it is a viewer of a list of pictures that pages
// between them by dragging.
//
// The main frame opens it with SetMaxCropSize, Open (the screenshot's path and a title), SelectTool(1)
// and SetHeaderMode(false), then shows it; UI message 337 tells it the screenshot was written.

#include "screens/frame/EditPhotoBox.h"
#include "screens/frame/EditPhotoItem.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class HTTPRequest;
class ImageFileDialog;
class UI_ScrollViewCtrl;
class VC_Button;
class VC_Label;
class VC_TextInput;

constexpr int EventPhotoFileChosen = 338; // a: the chosen path (a text)

class EditPhotoUI : public CustomUI {
public:
    // Tools: the viewer (after construction), the crop frame, then the marking tools.
    enum : int {
        ToolViewer = -1,
        ToolCrop = 0,
        ToolPen = 1,
        ToolLine = 2,
        ToolArrow = 3,
        ToolRectangle = 4,
        ToolText = 5,
        ToolSelect = 6,
    };
    static constexpr int PaletteSize = 9;
    static constexpr int WeightCount = 7;

    struct ImageEntry {
        std::string localPath;
        std::string downloadUrl;
        std::string videoUrl;
    };

    EditPhotoUI();
    ~EditPhotoUI() override;

    std::string GetClassName() const override { return "EditPhotoUI"; }
    UI* CreateInstance() const override { return new EditPhotoUI(); }
    std::string GetLayoutFileName() const override { return "ui/editphotoui.xml"; }

    using CustomUI::Open;
    void SetMaxCropSize(int pixels) { m_maxCropSize = pixels; }
    // One picture with the title shown above it.
    void Open(const std::string& path, const std::string& title);
    void SetImages(const std::vector<ImageEntry>& images, int index);
    void SetHeaderMode(bool on) { m_headerMode = on; }
    void SelectTool(int tool);
    std::string GetTitle() const;
    // The path of the picture shown; after a save, the saved file.
    const std::string& GetCurrentPath() const { return m_currentPath; }
    // Where the save asks for a file name; the platform's dialog unless a test gives another.
    void SetFileDialog(ImageFileDialog* dialog) { m_fileDialog = dialog; }

    int GetTool() const { return m_tool; }
    int GetPaletteIndex() const { return m_paletteIndex; }
    int GetWeightIndex() const { return m_weightIndex; }
    const std::vector<std::unique_ptr<EditPhotoItem>>& GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<EditPhotoBox>>& GetBoxes() const { return m_boxes; }
    // The current picture's place in the picture panel.
    const Rect& GetImageRect() const { return m_current.rect; }
    bool IsChromeShown() const { return m_chromeShown; }

    // The pop-ups' paint (installed on no control): a divider through the middle of each.
    void DrawPopupDivider(VC_Control* control);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    struct ImageSlot {
        Bitmap* bitmap { nullptr };
        Rect rect;
        int entry { -1 };
        HTTPRequest* download { nullptr };
    };

    void ShowChrome(bool show);
    void ShowPopups(bool show);
    void UpdateEditButtons();
    bool LoadCurrentImages();
    // Where the images are fitted, in the picture panel's coordinates: "BgPanel" less the title and
    // tool bars while editing, the crop frame while cropping.
    Rect PictureArea() const;
    void FitImages();
    void FitImage(ImageSlot& slot, const Rect& area, bool contain);
    bool EnsureImageDownload(ImageSlot& slot);
    void ReleaseSlot(ImageSlot& slot);
    void SaveToFile(const std::string& path);
    // Empties the list and fades the screen out (hidden at the end); the screen is kept for reuse.
    void CloseEditor();
    void Submit();
    void Undo();
    bool HasDrawing() const { return !m_items.empty() || !m_boxes.empty(); }
    void ApplyScrollLimits();

    void OnDrawingDown(int x, int y);
    void OnDrawingMove(int x, int y);
    void OnDrawingUp(int x, int y);
    void DrawItems();
    EditPhotoBox* FindBoxAt(int x, int y) const;
    EditPhotoItem* FindItemAt(int x, int y) const;
    void CommitText();

    void DrawPicture();
    void DrawBubble();
    void DrawPalette();
    void DrawWeights();
    void PickPalette(int x);
    void PickWeight(int x);
    void StyleTextInput();
    ColorF CurrentColour() const;
    int CurrentStrokeWidth() const;
    int DotWidth() const;
    bool PointerOn(VC_Control* control, int x, int y) const;
    VC_Control* Find(const std::string& name) const;
    void HandlePointer(const UiMessage& message);

    // Bound controls.
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_framePanel { nullptr };
    VC_Control* m_topPanel { nullptr };
    VC_Control* m_bottomPanel { nullptr };
    VC_Button* m_submitButton { nullptr };
    VC_Button* m_closeButton { nullptr };
    VC_Button* m_undoButton { nullptr };
    VC_Button* m_saveButton { nullptr };
    VC_Button* m_dropDownButton { nullptr };
    VC_Button* m_deleteObjButton { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_TextInput* m_textEdit { nullptr };
    std::array<VC_Button*, 7> m_funcButtons {};
    VC_Control* m_palettePanel { nullptr };
    VC_Control* m_weightPanel { nullptr };
    VC_Control* m_bubblePanel { nullptr };
    VC_Control* m_dotPanel { nullptr };
    VC_Control* m_headerPanel { nullptr };
    VC_Control* m_playPanel { nullptr };
    VC_Button* m_boldButton { nullptr };

    std::vector<ImageEntry> m_images;
    std::string m_currentPath;
    int m_currentIndex { 0 };
    ImageSlot m_current;
    ImageSlot m_previous;
    ImageSlot m_next;
    std::unique_ptr<UI_ScrollViewCtrl> m_scroll;
    VC_Control* m_downControl { nullptr };
    struct Finger {
        int x { 0 }, y { 0 };
        int startX { 0 }, startY { 0 };
        bool down { false };
    };
    std::array<Finger, 2> m_fingers {};
    Rect m_pinchStart;
    bool m_chromeShown { true };
    int m_maxCropSize { 2048 };
    int m_textBaseSize { 18 };
    int m_tool { ToolViewer };
    std::vector<std::unique_ptr<EditPhotoItem>> m_items;
    std::vector<std::unique_ptr<EditPhotoBox>> m_boxes;
    EditPhotoBox* m_selectedBox { nullptr };
    EditPhotoItem* m_selectedItem { nullptr };
    int m_boxDragX { 0 }, m_boxDragY { 0 };
    int m_itemDragX { 0 }, m_itemDragY { 0 };
    int m_paletteIndex { 0 };
    int m_weightIndex { 2 };
    VC_Control* m_scriptPanel { nullptr };
    float m_scriptWidth { 0.0f };
    float m_scriptHeight { 0.0f };
    bool m_drawing { false };
    float m_headerRatio { 0.07866667f };
    bool m_headerMode { false };
    ImageFileDialog* m_fileDialog { nullptr };
    bool m_enterCommitted { false };
    // Bit buttons and plain panels taken off the desktop while the chrome is hidden.
    std::vector<VC_Control*> m_chrome;
};

// The main frame's way in: the window's editor (made, hidden, on first use) opened on a captured
// picture with the pen, shown and made active, so that it hears its own screenshot notice first.
// Null when the window has no screen manager or the layout cannot be read.
EditPhotoUI* OpenPhotoEditor(const std::string& path, const std::string& title, int maxCropSize = 2048);
