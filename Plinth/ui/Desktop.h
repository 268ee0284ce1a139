#pragma once
// The root input and drawing layer of one UI manager. It keeps the top-level controls of all
// screens in drawing order (the front of the list is the topmost), routes pointer and key input
// to the right control, tracks the control under the pointer, the pressed control, an explicit
// pointer capture and the keyboard focus, starts and ends drags, paints every control once a
// frame, shows a hint box for a control that asks for one and can draw its own pointer image.
// Coordinates are absolute display pixels; controls get local ones in their pointer operations.

#include "Plinth/base/cslock.h"
#include "Plinth/display/ColorF.h"
#include "Plinth/display/TextStyle.h"
#include "Plinth/ui/HintTimer.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class Canvas;
class VC_BitPanel;
class VC_Control;

class Desktop {
public:
    using HintMeasureHook = std::function<void(VC_Control* control, std::string& text, int& width, int& height)>;
    using HintDrawHook = std::function<void(int pointerX, int pointerY)>;
    using FocusChangedHook = std::function<void(VC_Control* control)>;
    using CaretHook = std::function<void(VC_Control* textInput)>;
    using SoundHook = std::function<void(const std::string& soundName)>;

    enum : int { KeyEnter = 13, KeySpace = 32 };

    Desktop();
    ~Desktop();

    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    void AddControl(VC_Control* control);
    // True when the control was on the list; its flags and the Desktop's references to it are
    // cleared either way.
    bool RemoveControl(VC_Control* control);
    // Above the reference (behind false) or below it; without a reference (or one not on the
    // list) to the top or the bottom.
    void MoveInDrawOrder(VC_Control* control, VC_Control* reference, bool behind);
    // The topmost visible, pickable control hit at the point, descending into children.
    VC_Control* ControlAt(int x, int y);
    bool Contains(const VC_Control* control);

    void SetFocus(VC_Control* control);
    void UpdateHover();
    // Forgets the hover and pressed controls; the pressed one gets a cancelled release.
    void CancelPress();
    void GetPointerPosition(int& x, int& y) const;

    void PointerDown(int button, int x, int y);
    void PointerUp(int button, int x, int y);
    void PointerMove(int x, int y);
    void PointerDoubleClick(int button, int x, int y);
    void KeyDown(int key);
    void KeyUp(int key);
    void TextInput(const std::string& text);
    void MouseWheel(int delta);

    // Once a frame, between the display's begin and end of frame.
    void Draw();

    VC_Control* GetHoverControl() const { return m_hover; }
    VC_Control* GetFocusedControl() const { return m_focused; }
    VC_Control* GetPressedControl() const { return m_pressed; }
    VC_Control* GetCaptureControl() const { return m_capture; }
    // Controls take and release the pointer themselves; a new press clears it.
    void SetCaptureControl(VC_Control* control) { m_capture = control; }
    VC_BitPanel* GetRootPanel() const { return m_rootPanel.get(); }
    VC_BitPanel* GetCursorPanel() const { return m_cursorPanel.get(); }
    bool IsHintShowing() const { return m_hintTimer.IsShowing(); }
    // The top-level controls, topmost first.
    std::list<VC_Control*> GetControls();
    CS_Lock& GetLock() { return m_lock; }

    void SetHintColor(const ColorF& colour) { m_hintColor = colour; }
    TextStyle& HintTextStyle() { return m_hintTextStyle; }
    float GetHintDelay() const { return m_hintDelay; }
    void SetHintDelay(float seconds) { m_hintDelay = seconds; }
    void SetHintMeasureHook(HintMeasureHook hook) { m_hintMeasureHook = std::move(hook); }
    void SetHintDrawHook(HintDrawHook hook) { m_hintDrawHook = std::move(hook); }
    // The control's hint stands left of the pointer, ending there, instead of right of it: for a
    // control whose neighbour on the right holds what must stay readable (a header's stock name).
    // Holds until the control is destroyed (VC_Control's destructor clears it), on every Desktop.
    static void PlaceHintLeftOfPointer(const VC_Control* control, bool left = true);
    static bool HintLeftOfPointer(const VC_Control* control);
    void SetFocusChangedHook(FocusChangedHook hook) { m_focusChangedHook = std::move(hook); }
    void SetCaretHook(CaretHook hook) { m_caretHook = std::move(hook); }
    const CaretHook& GetCaretHook() const { return m_caretHook; }
    void SetSoundHook(SoundHook hook) { m_soundHook = std::move(hook); }
    // Hands the name to the sound hook when both are there.
    void PlaySound(const std::string& name) const;
    // A setting of the input layer that the main frame raises from its default of 10 to 20; the
    // Desktop keeps it for whoever tunes the input by it.
    int GetInputTuning() const { return m_inputTuning; }
    void SetInputTuning(int value) { m_inputTuning = value; }

private:
    VC_Control* ResolveTarget();
    void DrawHint();
    void DetachFlags(VC_Control* control);

    std::unique_ptr<VC_BitPanel> m_rootPanel;
    std::unique_ptr<VC_BitPanel> m_cursorPanel;
    ColorF m_hintColor { 0.95f, 0.95f, 0.75f, 1.0f };
    TextStyle m_hintTextStyle;
    float m_hintDelay { 0.3f };
    int m_inputTuning { 10 };
    HintMeasureHook m_hintMeasureHook;
    HintDrawHook m_hintDrawHook;
    FocusChangedHook m_focusChangedHook;
    CaretHook m_caretHook;
    SoundHook m_soundHook;
    std::list<VC_Control*> m_controls;
    HintTimer m_hintTimer;
    VC_Control* m_hover { nullptr };
    VC_Control* m_focused { nullptr };
    VC_Control* m_pressed { nullptr };
    VC_Control* m_capture { nullptr };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    CS_Lock m_lock;
};
