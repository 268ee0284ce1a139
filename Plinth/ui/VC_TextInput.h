#pragma once
// A single-line text editor: a UTF-8 text with a caret and a selection, typed into from the
// Desktop's key and character events, selected with Shift, the pointer or a double click, copied,
// cut and pasted through the clipboard, and optionally masked with a password character (then
// only the mask is drawn or copied). Caret, selection ends and limits are byte offsets that step
// over whole characters. The base of edit boxes, the rich edit's line editor and HTML input fields.

#include "Plinth/ui/CaretBlinkTimer.h"
#include "Plinth/ui/VC_BitPanel.h"

class VC_TextInput : public VC_BitPanel {
public:
    enum : int {
        KeyBackspace = 8,
        KeyEnter = 13,
        KeyShift = 16,
        KeyControl = 17,
        KeyEnd = 35,
        KeyHome = 36,
        KeyLeftArrow = 37,
        KeyUpArrow = 38,
        KeyRightArrow = 39,
        KeyDownArrow = 40,
        KeyDelete = 46,
    };

    VC_TextInput();

    // Keys that move the caret or erase: they end a selection unless Shift extends it.
    static bool IsCaretKey(int key);

    // Clears the selection and replaces the text; an equal text changes nothing else.
    void SetText(const std::string& text);
    void SetCaretFromX(int x);

    virtual void Copy();
    virtual void Cut();
    virtual void Paste();
    // The edit menu's "Select": starts a selection at the caret and takes the focus.
    virtual void BeginSelection();
    virtual void ClearSelection();
    virtual bool HasSelection() const;
    virtual void OnTextChanged();
    virtual void DrawText();
    virtual void DrawCaret();
    virtual void DrawSelection();

    const std::string& GetText() const { return m_text; }
    int GetCaret() const { return m_caret; }
    void SetCaret(int caret) { m_caret = caret; }
    int GetSelStart() const { return m_selStart; }
    int GetSelEnd() const { return m_selEnd; }
    void SetSelection(int start, int end)
    {
        m_selStart = start;
        m_selEnd = end;
    }
    // The selected bytes; out is left alone when nothing is selected.
    void GetSelectedText(std::string& out) const;
    int GetCaretX() const { return m_caretX; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetCharWidth() const { return m_charWidth; }

    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }
    int GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    int GetInputType() const { return m_inputType; }
    void SetInputType(int type) { m_inputType = type; }
    bool GetShowHintWhenEmpty() const { return m_showHintWhenEmpty; }
    void SetShowHintWhenEmpty(bool on) { m_showHintWhenEmpty = on; }
    bool GetShowCaret() const { return m_showCaret; }
    void SetShowCaret(bool on) { m_showCaret = on; }
    bool GetAllowPaste() const { return m_allowPaste; }
    void SetAllowPaste(bool on) { m_allowPaste = on; }
    const ColorF& GetCaretColor() const { return m_caretColor; }
    void SetCaretColor(const ColorF& colour) { m_caretColor = colour; }
    float GetCaretBlinkTime() const { return m_caretBlinkTime; }
    void SetCaretBlinkTime(float seconds) { m_caretBlinkTime = seconds; }
    const std::string& GetPasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(const std::string& mask);
    void SetKeyDownSound(std::string name) { m_keyDownSound = std::move(name); }
    void SetBackKeyDownSound(std::string name) { m_backKeyDownSound = std::move(name); }
    void SetBufferEndSound(std::string name) { m_bufferEndSound = std::move(name); }
    bool IsCaretShown() const { return m_blink.IsVisible(); }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int button, int x, int y) override;
    void MouseUp(int button, int x, int y, bool cancelled) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    // Losing the focus lets go of the Ctrl and Shift it saw go down.
    void Leave() override;
    void TextInput(const std::string& text) override;
    void DoubleClick(int button, int x, int y) override;

protected:
    int CaretIndexFromX(int x);
    void UpdateCaret();
    // Width of s up to n bytes in the font; n is cut back to the start of its character.
    int MeasurePrefix(const std::string& s, int& n);
    void DeleteSelection(std::string& s);
    std::string MaskText(const std::string& text) const;
    void PlaySound(const std::string& name) const;
    void OpenEditMenu();

    std::string m_text;
    TextStyle m_font;
    bool m_autoSize { true };
    int m_maxLength { 80 };
    int m_inputType { 0 };
    bool m_showHintWhenEmpty { false };
    bool m_showCaret { true };
    bool m_allowPaste { true };
    ColorF m_caretColor { 0.0f, 0.0f, 0.5f, 0.75f };
    float m_caretBlinkTime { 0.5f };
    std::string m_passwordChar;
    std::string m_keyDownSound;
    std::string m_backKeyDownSound;
    std::string m_bufferEndSound;
    int m_caretPrefixWidth { 0 };
    int m_scrollOffset { 0 };
    int m_caret { 0 };
    bool m_shiftSelecting { false };
    bool m_controlDown { false };
    bool m_pressing { false };
    bool m_keepCaretVisible { true };
    int m_selStart { -1 };
    int m_selEnd { -1 };
    int m_charWidth { 8 };
    CaretBlinkTimer m_blink;
    std::string m_maskedText;
    int m_caretX { 0 };
    int m_lastReportedCaret { 0 };
};
