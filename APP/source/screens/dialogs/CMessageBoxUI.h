#pragma once
// The application's message box: a board in the middle of the window with an HTML text and one,
// two or three of the buttons OK, Cancel, Yes and No, over a backdrop that darkens the whole
// window. It fades in when shown and fades out when a button is pressed; the owner learns the
// answer only when the box has gone (OnMessageBoxResult, with the question's tag).
//
// Every screen that asks the user something owns one (CreateFor in its OnCreate); one more box
// without an owner, made at start-up, shows the texts that reply handlers post as
// EventShowMessage. The boxes of a window take turns: while one is up (fading away included), a
// box asked for, a screen's question or a posted text alike, waits and is shown after it, in the
// order asked, so that no notice covers or replaces another. A text taller than the layout's slot
// grows the board around it, up and down alike, as far as the window lets it; beyond that the text
// scrolls inside it. Main thread only.
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/ColorF.h"
#include "Plinth/display/ImageProperty.h"
#include "Plinth/ui/MessageBoxUI.h"

#include <deque>
#include <memory>
#include <vector>

class UIManager;
class UI_FadeCtrl;
class VC_Control;
class VC_HTMLViewer;

class CMessageBoxUI : public MessageBoxUI {
public:
    CMessageBoxUI();
    ~CMessageBoxUI() override;

    // A loaded box, or null (and nothing left behind) when its layout cannot be read.
    static CMessageBoxUI* Create();
    // Creates a box as the screen's child and its message box; false when the layout is missing.
    static bool CreateFor(UI& owner, UICreateContext& context);

    std::string GetClassName() const override { return "CMessageBoxUI"; }
    UI* CreateInstance() const override { return new CMessageBoxUI(); }
    static constexpr const char* kLayoutFile = "ui/messageboxui.xml";
    virtual std::string GetLayoutFileName() const { return kLayoutFile; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;
    void OnDialogButton(VC_Control* control) override;
    // The owner's question, shown at once when no box of the window is up or waiting, else when its
    // turn comes.
    void Present(const MessageBoxRequest& request, bool disableOwners) override;

    // The text slot as laid out, in pixels from the board's top (tests read where a text went); a
    // taller text grows the board, and the slot with it, below this top.
    int GetTextSlotTop() const { return m_textSlotTop; }
    int GetTextSlotBottom() const { return m_textSlotBottom; }
    VC_HTMLViewer* GetTextViewer() const { return m_textViewer; }
    VC_Control* GetBoardPanel() const { return m_boardPanel; }
    bool IsFadingOut() const { return m_fadingOut; }
    // The box dims the window itself, on its base panel; a dialog under it leaves its own dimming.
    const VC_Control* BackdropPanel() const override;

protected:
    // Loads the box from its layout; when that cannot be read the box is deleted and false comes back.
    static bool LoadOrDelete(CMessageBoxUI* box);

private:
    // A box asked for and how it shows; one asked for while its window is busy waits in the line.
    struct Turn {
        CMessageBoxUI* box { nullptr };
        MessageBoxRequest request;
        bool owned { true }; // the owner's modal question, else a posted text of the window's box
        bool disableOwners { true };
    };
    // The boxes waiting for their turn, of every window, in the order asked.
    static std::deque<Turn>& WaitingLine();
    // Whether a box of the window is shown (fading in or away included).
    static bool BoxUp(UIManager& manager);
    // Whether a box of the window is up or waits for its turn.
    static bool WindowBusy(UIManager* manager);
    // Shows the first box waiting in the window, once none is up.
    static void ShowNextWaiting(UIManager* manager);
    // Shows the request now, or puts it in the line when the window is busy (an equal request of
    // this box shown or waiting already is dropped).
    void Ask(const Turn& turn);
    void Open(const Turn& turn);

    // The default button of the set (Enter) and the one that cancels it (Escape).
    VC_Control* DefaultButton() const;
    VC_Control* CancellingButton() const;
    VC_Control* Button(LayoutObject* object) const;
    // Over the whole display, letter-box margins included, in the backdrop's colour.
    void PaintBackdrop(VC_Control& panel);
    // The board's picture in three bands: its title band and its bottom edge as tall as at the laid
    // size, the body between them stretched over what the board grew by.
    void PaintBoard(VC_Control& board);
    // Sizes the board to the text: the laid places back, then the board grown around the slot as
    // far as the window allows, the controls above the slot moved up and those below it down.
    void PlaceText();
    void ArrangeButtons();

    // A control of the box as OnResize laid it out.
    struct Laid {
        VC_Control* control { nullptr };
        int top { 0 };
        int height { 0 };
    };

    VC_Control* m_boardPanel { nullptr };
    VC_Control* m_basePanel { nullptr };
    VC_Control* m_firstSeparator { nullptr };
    VC_Control* m_secondSeparator { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_HTMLViewer* m_textViewer { nullptr };
    int m_textSlotTop { 0 };
    int m_textSlotBottom { 0 };
    std::vector<Laid> m_laid; // every control but the backdrop and the text
    int m_laidBoardTop { 0 };
    int m_laidBoardHeight { 0 };
    int m_laidHeight { 0 };   // the window's height the layout was laid out at
    // The board's picture, drawn by PaintBoard, and the parts of its height (fractions) that its
    // title band and its bottom edge take.
    ImageProperty m_boardPicture;
    float m_boardBand { 0.0f };
    float m_boardEdge { 0.0f };
    int m_okButtonX { 0 };
    bool m_fadingOut { false };
    ColorF m_backdropColor { 0.0f, 0.0f, 0.0f, 0.6f };
    std::unique_ptr<UI_FadeCtrl> m_fadeCtrl;
    TreeNode m_layoutDescription;
};
