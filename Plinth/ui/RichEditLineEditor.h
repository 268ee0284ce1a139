#pragma once
// The line editor of a rich edit: a text input laid exactly over the rich edit's current line.
// Typing, caret keys within the line, the clipboard and in-line selections are the text input's
// own; what crosses lines (joining and splitting lines, moving between them, selections that span
// lines, pasting several lines) works on the owner's lines. The editor never draws its text: the
// rich edit's lines show it. A second, hidden one paints the selection of the other lines.

#include "Plinth/ui/VC_TextInput.h"

class VC_RichEdit;

class RichEditLineEditor : public VC_TextInput {
public:
    explicit RichEditLineEditor(VC_RichEdit& owner);

    void SetFocus() override;
    // Only while it lies inside the owner's box: a line scrolled out takes no pointer.
    VC_Control* HitTest(int x, int y) override;
    void Tick() override;
    void Paint() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int button, int x, int y) override;
    // The wheel over the current line scrolls the rich edit as it does anywhere else on it.
    void MouseWheel(int delta) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void TextInput(const std::string& text) override;
    void Copy() override;
    void Cut() override;
    void Paste() override;
    void ClearSelection() override;
    void OnTextChanged() override;

private:
    friend class VC_RichEdit;

    // Replaces the text without notifying anyone (the owner's lines already hold it).
    void TakeText(const std::string& text);
    // Puts the box over a line of the owner: the owner's left and width, one line high.
    void PlaceOnLine(int line);
    bool InsideOwner() const;

    VC_RichEdit& m_owner;
    bool m_shiftDown { false };
};
