#pragma once
// An editable multi-line text box: a memo whose current line is edited by a line editor laid over
// it. Lines that end a paragraph keep their line feed; edits re-wrap the paragraph they touch, and
// a limit on the number of lines refuses a break or a wrap that would exceed it. A selection may
// span lines: its ends are the anchor (line, byte) and the editor's (current line, caret).

#include "Plinth/ui/VC_Memo.h"

#include <memory>
#include <string>
#include <utility>

class RichEditLineEditor;

class VC_RichEdit : public VC_Memo {
public:
    VC_RichEdit();
    ~VC_RichEdit() override;

    // Removes every line (the box is then empty) and empties the editor.
    void Clear();
    bool IsEmpty() const;
    // The current line and the caret's byte offset in it.
    std::pair<int, int> GetCaretPosition() const;
    RichEditLineEditor& GetEditor() const { return *m_editor; }
    int GetInputType() const;
    void SetInputType(int type);
    // Makes a valid line current with the caret at pos, cut to the line.
    void GotoLine(int line, int pos);
    // Places the caret at a rich-edit-local point, extending the selection while Shift is held.
    void PlaceCaretAt(int x, int y);
    // Pulls the following lines of line i's paragraph up and re-wraps them.
    void RejoinParagraph(int i);
    // Re-wraps the current line and moves the current line and pos along to where pos now lies.
    void FollowCaretAcrossWraps(int& pos);
    // The selected text, line feeds included, also when the selection spans lines.
    std::string GetSelectedTextAcrossLines() const;
    int GetAnchorLine() const { return m_anchorLine; }
    int GetAnchorPos() const { return m_anchorPos; }

    virtual void NotifyChange();

    // The lines' font, which the line editors measure the caret in too.
    void SetFont(const TextStyle& font);
    bool GetShowHintWhenEmpty() const { return m_showHintWhenEmpty; }
    void SetShowHintWhenEmpty(bool on) { m_showHintWhenEmpty = on; }
    bool GetAllowPaste() const { return m_allowPaste; }
    void SetAllowPaste(bool on);
    bool GetShiftReturn() const { return m_shiftReturn; }
    void SetShiftReturn(bool on) { m_shiftReturn = on; }
    int GetMaxLines() const { return m_maxLines; }
    void SetMaxLines(int lines) { m_maxLines = lines; }

    void SetFocus() override;
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void MouseUp(int button, int x, int y, bool cancelled) override;
    void OnDetached() override;
    int WrapAll() override;
    int WrapLine(int i) override;
    void DrawLines() override;

private:
    friend class RichEditLineEditor;

    bool SpansLines() const { return m_anchorLine != -1 && m_anchorLine != m_currentLine; }
    void ClearAnchor()
    {
        m_anchorLine = -1;
        m_anchorPos = -1;
    }
    void ApplyEditorSettings(RichEditLineEditor& editor);
    // The ends of a selection that spans valid lines, earlier first; false without one.
    bool SpanEnds(int& sl, int& sp, int& el, int& ep) const;
    // The line under a content y (pixels from the first line), cut to the lines.
    int LineAtContentY(int y) const;
    // The editor's selection after a line change while selecting across lines.
    void SyncLineSelection();
    // Deletes the selection; true when it spanned lines.
    bool DeleteSelectionAcrossLines();
    void PaintOtherLinesSelection();
    void KeepCurrentLineInView();
    void JoinNextLine(int i);
    // The text input applies an erasing key to the current line; the paragraph is pulled up again.
    void EraseAndRejoin(int key);

    // The editor's key handling: what crosses lines, then the text input's own.
    void EditorKeyDown(int key);
    void EditorTextChanged();
    void EditorPaste();

    bool m_showHintWhenEmpty { false };
    bool m_showCaret { true };
    bool m_allowPaste { true };
    bool m_shiftReturn { false };
    ColorF m_caretColor { 0.0f, 0.0f, 0.5f, 0.75f };
    float m_caretBlinkTime { 0.5f };
    int m_maxLines { 0 };
    // Children, owned through the control base.
    RichEditLineEditor* m_editor { nullptr };
    RichEditLineEditor* m_selectionPainter { nullptr };
    int m_currentLine { 0 };
    int m_anchorLine { -1 };
    int m_anchorPos { -1 };
};
