#include "Plinth/ui/RichEditLineEditor.h"

#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_RichEdit.h"

RichEditLineEditor::RichEditLineEditor(VC_RichEdit& owner)
    : m_owner(owner)
{
    m_autoSize = false;
    m_keepCaretVisible = false;
}

void RichEditLineEditor::TakeText(const std::string& text)
{
    m_text = text;
    m_maskedText = MaskText(m_text);
}

void RichEditLineEditor::PlaceOnLine(int line)
{
    m_left = m_owner.GetLeft();
    m_width = m_owner.GetWidth();
    m_height = m_owner.GetLineHeight();
    m_top = line * m_owner.GetLineHeight() + m_owner.GetTop() - m_owner.GetVScrollBar().GetPosition();
}

void RichEditLineEditor::SetFocus()
{
    VC_TextInput::SetFocus();
    m_owner.GotoLine(m_owner.m_currentLine, m_caret);
}

void RichEditLineEditor::Tick()
{
    PlaceOnLine(m_owner.m_currentLine);
    m_maxLength = 16383;
    VC_TextInput::Tick();
}

bool RichEditLineEditor::InsideOwner() const
{
    const int ownerTop = m_owner.GetTop();
    return m_top >= ownerTop && m_top + m_height <= ownerTop + m_owner.GetHeight();
}

VC_Control* RichEditLineEditor::HitTest(int x, int y)
{
    return InsideOwner() ? VC_TextInput::HitTest(x, y) : nullptr;
}

void RichEditLineEditor::Paint()
{
    if (!m_owner.IsVisible() || !InsideOwner())
        return;
    if (m_showCaret && IsFocused()) {
        m_blink.Update();
        if (m_blink.IsVisible())
            DrawCaret();
    }
    DrawSelection();
}

void RichEditLineEditor::MouseDown(int button, int x, int y)
{
    VC_TextInput::MouseDown(button, x, y);
    if (!(m_shiftSelecting && m_allowPaste))
        m_owner.ClearAnchor();
}

void RichEditLineEditor::MouseMove(int x, int y)
{
    if (m_pressing) {
        const int line = m_owner.LineAtContentY(m_owner.GetVScrollBar().GetPosition() - m_owner.GetTop() + m_top + y);
        if (line != m_owner.m_currentLine) {
            const int oldLine = m_owner.m_currentLine;
            // A drag that leaves the line at once anchors where it was pressed.
            const int anchor = m_selStart >= 0 ? m_selStart : m_caret;
            m_owner.m_currentLine = line;
            const auto& lines = m_owner.GetLines().Lines();
            TakeText(lines.empty() ? std::string() : lines[static_cast<std::size_t>(line)]);
            if (m_owner.m_anchorLine == -1) {
                m_owner.m_anchorLine = oldLine;
                m_owner.m_anchorPos = anchor;
            }
            m_shiftSelecting = true;
            m_caret = CaretIndexFromX(x);
            m_selEnd = m_caret;
            m_owner.SyncLineSelection();
            return;
        }
    }
    VC_TextInput::MouseMove(x, y);
}

void RichEditLineEditor::MouseWheel(int delta)
{
    m_owner.MouseWheel(delta);
}

void RichEditLineEditor::KeyDown(int key)
{
    if (key == KeyShift)
        m_shiftDown = true;
    m_owner.EditorKeyDown(key);
}

void RichEditLineEditor::KeyUp(int key)
{
    if (key == KeyShift)
        m_shiftDown = false;
    VC_TextInput::KeyUp(key);
}

void RichEditLineEditor::TextInput(const std::string& text)
{
    if (m_owner.SpansLines())
        m_owner.DeleteSelectionAcrossLines();
    VC_TextInput::TextInput(text);
}

void RichEditLineEditor::Copy()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    const std::string selected = m_owner.GetSelectedTextAcrossLines();
    if (!selected.empty())
        clipboard->SetText(selected);
}

void RichEditLineEditor::Cut()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    const std::string selected = m_owner.GetSelectedTextAcrossLines();
    if (!selected.empty()) {
        clipboard->SetText(selected);
        m_owner.DeleteSelectionAcrossLines();
        OnTextChanged();
    }
    SetSelection(0, 0);
}

void RichEditLineEditor::Paste()
{
    m_owner.EditorPaste();
}

void RichEditLineEditor::ClearSelection()
{
    VC_TextInput::ClearSelection();
    m_owner.ClearAnchor();
}

void RichEditLineEditor::OnTextChanged()
{
    m_owner.EditorTextChanged();
}
