#include "Plinth/ui/VC_RichEdit.h"

#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/RichEditLineEditor.h"

#include <algorithm>

namespace {

bool EndsWithLineFeed(const std::string& s) { return !s.empty() && s.back() == '\n'; }

int Length(const std::string& s) { return static_cast<int>(s.size()); }

bool IsClipboardShortcut(int key)
{
    switch (key) {
    case 'C':
    case 'c':
    case 'X':
    case 'x':
    case 'V':
    case 'v':
        return true;
    default:
        return false;
    }
}

} // namespace

VC_RichEdit::VC_RichEdit()
{
    auto editor = std::make_unique<RichEditLineEditor>(*this);
    auto painter = std::make_unique<RichEditLineEditor>(*this);
    m_editor = editor.get();
    m_selectionPainter = painter.get();
    AddChild(std::move(editor));
    AddChild(std::move(painter));
    m_editor->Hide();
    m_selectionPainter->Hide();
    m_lines.Lines().emplace_back();
}

VC_RichEdit::~VC_RichEdit() = default;

void VC_RichEdit::ApplyEditorSettings(RichEditLineEditor& editor)
{
    editor.SetFont(m_font);
    editor.SetShowCaret(m_showCaret);
    editor.SetAllowPaste(m_allowPaste);
    editor.SetCaretColor(m_caretColor);
    editor.SetCaretBlinkTime(m_caretBlinkTime);
}

void VC_RichEdit::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Memo::ReadProperties(object, prefix);
    object.Read(prefix + "ShowHintWhenEmpty", m_showHintWhenEmpty);
    object.Read(prefix + "ShowCaret", m_showCaret);
    object.Read(prefix + "AllowPaste", m_allowPaste);
    object.Read(prefix + "ShiftReturn", m_shiftReturn);
    object.Read(prefix + "CaretColor", m_caretColor);
    object.Read(prefix + "CaretBlinkTime", m_caretBlinkTime);
    object.Read(prefix + "MaxLines", m_maxLines);
    int inputType = m_editor->GetInputType();
    object.Read(prefix + "InputType", inputType);
    m_editor->SetInputType(inputType);
    WrapAll();
    m_currentLine = 0;
    ApplyEditorSettings(*m_editor);
    ApplyEditorSettings(*m_selectionPainter);
    // Emptied without a change notice: the notice would write the empty text over the first line.
    m_editor->ClearSelection();
    m_editor->TakeText({});
    m_editor->SetCaret(0);
    m_editor->Hide();
    m_selectionPainter->Hide();
}

void VC_RichEdit::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Memo::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "ShowHintWhenEmpty", m_showHintWhenEmpty });
    object.AddProperty({ prefix + "ShowCaret", m_showCaret });
    object.AddProperty({ prefix + "AllowPaste", m_allowPaste });
    object.AddProperty({ prefix + "ShiftReturn", m_shiftReturn });
    object.AddProperty({ prefix + "CaretColor", m_caretColor });
    object.AddProperty({ prefix + "CaretBlinkTime", m_caretBlinkTime });
    object.AddProperty({ prefix + "MaxLines", m_maxLines });
    object.AddProperty({ prefix + "InputType", m_editor->GetInputType() });
}

void VC_RichEdit::SetFont(const TextStyle& font)
{
    VC_Memo::SetFont(font);
    ApplyEditorSettings(*m_editor);
    ApplyEditorSettings(*m_selectionPainter);
}

void VC_RichEdit::SetAllowPaste(bool on)
{
    m_allowPaste = on;
    m_editor->SetAllowPaste(on);
    m_selectionPainter->SetAllowPaste(on);
}

void VC_RichEdit::Clear()
{
    m_lines.Lines().clear();
    m_currentLine = 0;
    ClearAnchor();
    m_editor->SetText({});
}

bool VC_RichEdit::IsEmpty() const
{
    const auto& lines = m_lines.Lines();
    return lines.empty() || (lines.size() == 1 && lines.front().empty());
}

std::pair<int, int> VC_RichEdit::GetCaretPosition() const
{
    return { m_currentLine, m_editor->GetCaret() };
}

int VC_RichEdit::GetInputType() const { return m_editor->GetInputType(); }
void VC_RichEdit::SetInputType(int type) { m_editor->SetInputType(type); }

void VC_RichEdit::GotoLine(int line, int pos)
{
    if (line < 0 || line >= m_lines.Count())
        return;
    m_currentLine = line;
    const std::string& text = m_lines.Lines()[static_cast<std::size_t>(line)];
    m_editor->TakeText(text);
    m_editor->SetCaret(std::clamp(pos, 0, Length(text)));
}

void VC_RichEdit::NotifyChange()
{
    m_handlers.Call(m_handlers.OnChange, this);
}

void VC_RichEdit::SetFocus()
{
    m_editor->Show();
    m_editor->Tick();
    m_editor->SetFocus();
}

void VC_RichEdit::OnDetached()
{
    m_editor->ClearSelection();
    m_editor->Hide();
    m_selectionPainter->Hide();
}

int VC_RichEdit::WrapAll()
{
    const int count = VC_Memo::WrapAll();
    ClearAnchor();
    return count;
}

int VC_RichEdit::WrapLine(int i)
{
    if (m_maxLines <= 0)
        return VC_Memo::WrapLine(i);
    // A wrap that would exceed the limit leaves the line as it was.
    const std::vector<std::string> before = m_lines.Lines();
    const int produced = VC_Memo::WrapLine(i);
    if (m_lines.Count() > m_maxLines) {
        m_lines.Lines() = before;
        return 0;
    }
    return produced;
}

void VC_RichEdit::Tick()
{
    // The bars and editors first; unlike a memo, a width change does not re-flow the text.
    VC_BitPanel::Tick();
    if (m_autoLineHeight)
        MeasureLineHeight();
}

int VC_RichEdit::LineAtContentY(int y) const
{
    if (m_lines.Count() == 0 || m_lineHeight <= 0)
        return 0;
    return std::clamp(y / m_lineHeight, 0, m_lines.Count() - 1);
}

void VC_RichEdit::MouseUp(int button, int x, int y, bool cancelled)
{
    if (button == 0 && !cancelled)
        PlaceCaretAt(x, y);
    m_editor->m_pressing = true;
    m_editor->MouseUp(button, x, y, false);
    VC_Memo::MouseUp(button, x, y, cancelled);
}

void VC_RichEdit::PlaceCaretAt(int x, int y)
{
    RichEditLineEditor& editor = *m_editor;
    const int oldLine = m_currentLine;
    const int oldSelStart = editor.m_selStart >= 0 ? editor.m_selStart : editor.m_caret;
    if (m_lines.Count() == 0) {
        m_currentLine = 0;
        editor.TakeText({});
    } else {
        m_currentLine = LineAtContentY(y + m_vScrollBar->GetPosition());
        editor.TakeText(m_lines.Lines()[static_cast<std::size_t>(m_currentLine)]);
    }
    const bool pressing = editor.m_pressing;
    const bool shiftSelecting = editor.m_shiftSelecting;
    editor.MouseDown(0, x, y);
    editor.m_pressing = pressing;
    editor.m_shiftSelecting = shiftSelecting;
    if (editor.m_shiftSelecting && m_allowPaste) {
        if (m_currentLine != oldLine && m_anchorLine == -1) {
            m_anchorLine = oldLine;
            m_anchorPos = oldSelStart;
        }
        SyncLineSelection();
    } else {
        editor.ClearSelection();
    }
}

void VC_RichEdit::SyncLineSelection()
{
    RichEditLineEditor& editor = *m_editor;
    if (m_anchorLine == -1)
        return;
    if (m_anchorLine == m_currentLine) {
        editor.SetSelection(m_anchorPos, editor.m_caret);
        ClearAnchor();
    } else if (m_currentLine < m_anchorLine) {
        // The highlight runs to the end of the line, its line feed included.
        editor.m_selStart = Length(editor.m_text) + 1;
    } else {
        editor.m_selStart = 0;
    }
}

bool VC_RichEdit::SpanEnds(int& sl, int& sp, int& el, int& ep) const
{
    const int count = m_lines.Count();
    if (!SpansLines() || m_anchorLine >= count || m_currentLine < 0 || m_currentLine >= count)
        return false;
    sl = m_anchorLine;
    sp = m_anchorPos;
    el = m_currentLine;
    ep = m_editor->GetCaret();
    if (el < sl) {
        std::swap(sl, el);
        std::swap(sp, ep);
    }
    return true;
}

bool VC_RichEdit::DeleteSelectionAcrossLines()
{
    RichEditLineEditor& editor = *m_editor;
    auto& lines = m_lines.Lines();
    int sl = 0, sp = 0, el = 0, ep = 0;
    if (!SpanEnds(sl, sp, el, ep)) {
        editor.DeleteSelection(editor.m_text);
        editor.m_maskedText = editor.MaskText(editor.m_text);
        return false;
    }
    std::string& first = lines[static_cast<std::size_t>(sl)];
    std::string& last = lines[static_cast<std::size_t>(el)];
    sp = std::clamp(sp, 0, Length(first));
    ep = std::clamp(ep, 0, Length(last));
    first.resize(static_cast<std::size_t>(sp));
    last.erase(0, static_cast<std::size_t>(ep));
    lines.erase(lines.begin() + sl + 1, lines.begin() + el);
    editor.VC_TextInput::ClearSelection();
    JoinNextLine(sl);
    WrapAll();
    ClearAnchor();
    m_currentLine = sl;
    // The join may have wrapped the caret's position onto a following line.
    while (sp > Length(lines[static_cast<std::size_t>(m_currentLine)]) && !EndsWithLineFeed(lines[static_cast<std::size_t>(m_currentLine)])
        && m_currentLine + 1 < m_lines.Count()) {
        sp -= Length(lines[static_cast<std::size_t>(m_currentLine)]);
        ++m_currentLine;
    }
    editor.TakeText(lines[static_cast<std::size_t>(m_currentLine)]);
    editor.m_caret = sp;
    return true;
}

std::string VC_RichEdit::GetSelectedTextAcrossLines() const
{
    const RichEditLineEditor& editor = *m_editor;
    const auto& lines = m_lines.Lines();
    int sl = 0, sp = 0, el = 0, ep = 0;
    if (!SpanEnds(sl, sp, el, ep)) {
        std::string selected;
        editor.GetSelectedText(selected);
        return selected;
    }
    const std::string& first = lines[static_cast<std::size_t>(sl)];
    const std::string& last = lines[static_cast<std::size_t>(el)];
    std::string text = first.substr(static_cast<std::size_t>(std::clamp(sp, 0, Length(first))));
    for (int i = sl + 1; i < el; ++i)
        text += lines[static_cast<std::size_t>(i)];
    return text + last.substr(0, static_cast<std::size_t>(std::clamp(ep, 0, Length(last))));
}

void VC_RichEdit::RejoinParagraph(int i)
{
    auto& lines = m_lines.Lines();
    while (i >= 0 && i + 1 < m_lines.Count() && !EndsWithLineFeed(lines[static_cast<std::size_t>(i)])) {
        JoinNextLine(i);
        i += WrapLine(i);
    }
}

void VC_RichEdit::JoinNextLine(int i)
{
    auto& lines = m_lines.Lines();
    lines[static_cast<std::size_t>(i)] += lines[static_cast<std::size_t>(i) + 1];
    lines.erase(lines.begin() + i + 1);
}

void VC_RichEdit::EraseAndRejoin(int key)
{
    const auto& lines = m_lines.Lines();
    m_editor->TakeText(lines[static_cast<std::size_t>(m_currentLine)]);
    m_editor->VC_TextInput::KeyDown(key);
    RejoinParagraph(m_currentLine);
    if (m_currentLine < m_lines.Count())
        m_editor->TakeText(lines[static_cast<std::size_t>(m_currentLine)]);
}

void VC_RichEdit::FollowCaretAcrossWraps(int& pos)
{
    const auto& lines = m_lines.Lines();
    for (int k = WrapLine(m_currentLine); k > 0; --k) {
        const int length = Length(lines[static_cast<std::size_t>(m_currentLine)]);
        if (pos >= length && m_currentLine + 1 < m_lines.Count()) {
            pos -= length;
            ++m_currentLine;
        }
    }
}

void VC_RichEdit::KeepCurrentLineInView()
{
    RichEditLineEditor& editor = *m_editor;
    const int y = m_currentLine * m_lineHeight - m_vScrollBar->GetPosition();
    int offset = y + editor.GetHeight() <= m_height ? y : m_height - editor.GetHeight();
    offset = std::max(offset, 0);
    editor.SetTop(m_top + offset);
    m_vScrollBar->SetPosition(m_currentLine * m_lineHeight - offset);
    // A rich edit never scrolls sideways.
    editor.m_scrollOffset = 0;
    m_hScrollOffset = 0;
    m_hScrollBar->SetPosition(m_hScrollBar->GetMin());
}

void VC_RichEdit::EditorKeyDown(int key)
{
    RichEditLineEditor& editor = *m_editor;
    auto& lines = m_lines.Lines();
    int& c = m_currentLine;
    const auto line = [&lines](int i) -> std::string& { return lines[static_cast<std::size_t>(i)]; };
    bool handled = false;
    bool changed = false;
    const bool shortcut = editor.m_controlDown && IsClipboardShortcut(key);

    if (SpansLines()) {
        if (key == VC_TextInput::KeyBackspace || key == VC_TextInput::KeyEnter || key == VC_TextInput::KeyDelete) {
            handled = DeleteSelectionAcrossLines();
            changed = true;
        }
    } else if (c >= 0 && c < m_lines.Count()) {
        const int count = m_lines.Count();
        const int caret = std::clamp(editor.m_caret, 0, Length(line(c)));
        const bool lineFeed = EndsWithLineFeed(line(c));
        switch (key) {
        case VC_TextInput::KeyDelete:
            if (c + 1 < count && !editor.HasSelection()) {
                if (lineFeed && caret < Length(line(c)) - 1) {
                    editor.TakeText(line(c));
                    editor.VC_TextInput::KeyDown(key);
                    editor.TakeText(line(c));
                } else {
                    if (lineFeed && caret > Length(line(c)) - 1) {
                        line(c).pop_back();
                    } else if (!lineFeed && caret >= Length(line(c))) {
                        // At the end of a wrapped line the next line's first character goes.
                        JoinNextLine(c);
                    }
                    EraseAndRejoin(key);
                }
                handled = changed = true;
            }
            break;
        case VC_TextInput::KeyRightArrow:
            // A paragraph's caret stops before its line feed: that is its end.
            if (c + 1 < count && caret >= Length(line(c)) - (lineFeed ? 1 : 0)) {
                ++c;
                editor.m_caret = 0;
                editor.TakeText(line(c));
                handled = true;
            }
            break;
        case VC_TextInput::KeyBackspace:
        case VC_TextInput::KeyLeftArrow:
            if (c > 0 && caret == 0 && !(key == VC_TextInput::KeyBackspace && editor.HasSelection())) {
                --c;
                handled = true;
                if (key == VC_TextInput::KeyBackspace) {
                    editor.m_caret = Length(line(c));
                    JoinNextLine(c);
                    EraseAndRejoin(key);
                    changed = true;
                } else {
                    editor.TakeText(line(c));
                    editor.m_caret = Length(line(c));
                }
            } else if (key == VC_TextInput::KeyBackspace && caret > 0 && c + 1 < count) {
                EraseAndRejoin(key);
                handled = changed = true;
            }
            break;
        default:
            break;
        }
    }

    const bool vertical = key == VC_TextInput::KeyUpArrow || key == VC_TextInput::KeyDownArrow;
    if (editor.m_shiftSelecting && m_allowPaste) {
        if (vertical && m_anchorLine == -1) {
            m_anchorLine = c;
            m_anchorPos = editor.m_selStart >= 0 ? editor.m_selStart : editor.m_caret;
        }
    } else if (VC_TextInput::IsCaretKey(key)) {
        ClearAnchor();
    }

    if (key == VC_TextInput::KeyDownArrow && c + 1 < m_lines.Count()) {
        ++c;
        editor.TakeText(line(c));
    } else if (key == VC_TextInput::KeyUpArrow && c > 0 && c <= m_lines.Count()) {
        --c;
        editor.TakeText(line(c));
    }

    if (key == VC_TextInput::KeyEnter && !(m_shiftReturn && !editor.m_shiftDown) && !(m_maxLines > 0 && m_lines.Count() >= m_maxLines)) {
        if (c == m_lines.Count())
            lines.emplace_back();
        if (c >= 0 && c < m_lines.Count()) {
            const int caret = std::clamp(editor.m_caret, 0, Length(line(c)));
            std::string head = line(c).substr(0, static_cast<std::size_t>(caret));
            std::string tail = line(c).substr(static_cast<std::size_t>(caret));
            if (EndsWithLineFeed(head)) {
                if (tail.empty())
                    tail = "\n";
            } else {
                head += '\n';
            }
            line(c) = std::move(head);
            lines.insert(lines.begin() + c + 1, std::move(tail));
            ++c;
            // The new line takes up the rest of its paragraph again.
            for (int walk = c; !EndsWithLineFeed(line(walk)) && walk + 1 < m_lines.Count();) {
                JoinNextLine(walk);
                walk += WrapLine(walk);
            }
            editor.TakeText(line(c));
            editor.m_caret = 0;
            handled = changed = true;
        }
    }

    KeepCurrentLineInView();

    if (!handled) {
        editor.VC_TextInput::KeyDown(key);
        if (!shortcut)
            VC_Memo::KeyDown(key);
    }
    if (editor.m_shiftSelecting && m_allowPaste && vertical)
        SyncLineSelection();
    if (changed)
        editor.OnTextChanged();
}

void VC_RichEdit::EditorTextChanged()
{
    RichEditLineEditor& editor = *m_editor;
    auto& lines = m_lines.Lines();
    int& c = m_currentLine;
    if (lines.empty() && !editor.m_text.empty()) {
        lines.push_back(editor.m_text);
        c = 0;
    } else if (c >= 0 && c < m_lines.Count()) {
        lines[static_cast<std::size_t>(c)] = editor.m_text;
    } else {
        return;
    }
    if (WrapLine(c) > 0) {
        editor.TakeText(lines[static_cast<std::size_t>(c)]);
        const int length = Length(editor.m_text);
        if (editor.m_caret >= length) {
            // The caret went on with the part of the line that moved to the next one.
            editor.m_shiftSelecting = false;
            ClearAnchor();
            editor.m_caret = std::max(editor.m_caret - length, 0);
            if (c + 1 < m_lines.Count()) {
                ++c;
                editor.TakeText(lines[static_cast<std::size_t>(c)]);
            }
            editor.SetSelection(0, 0);
            KeepCurrentLineInView();
            editor.m_lastReportedCaret = editor.m_caret;
        }
    }
    NotifyChange();
}

void VC_RichEdit::EditorPaste()
{
    RichEditLineEditor& editor = *m_editor;
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    auto& lines = m_lines.Lines();
    int& c = m_currentLine;
    if (!GetSelectedTextAcrossLines().empty() && !DeleteSelectionAcrossLines() && c >= 0 && c < m_lines.Count())
        lines[static_cast<std::size_t>(c)] = editor.m_text; // the in-line deletion reaches the line
    std::string pasted;
    clipboard->GetText(pasted);
    std::erase(pasted, '\r');
    if (lines.empty()) {
        lines.emplace_back();
        c = 0;
    }
    c = std::clamp(c, 0, m_lines.Count() - 1);
    const auto line = [&lines](int i) -> std::string& { return lines[static_cast<std::size_t>(i)]; };
    int caret = std::clamp(editor.m_caret, 0, Length(line(c)));
    for (std::size_t feed = pasted.find('\n'); feed != std::string::npos; feed = pasted.find('\n')) {
        // At the line limit the paste ends here, on this line, when text of the trader's own follows
        // the caret: the limit cuts the pasted text, never what was there before.
        const bool textFollows = caret < Length(line(c)) || c + 1 < m_lines.Count();
        if (m_maxLines > 0 && m_lines.Count() >= m_maxLines && textFollows) {
            pasted.resize(feed);
            break;
        }
        const std::string piece = pasted.substr(0, feed + 1);
        pasted.erase(0, feed + 1);
        std::string tail = line(c).substr(static_cast<std::size_t>(caret));
        line(c) = line(c).substr(0, static_cast<std::size_t>(caret)) + piece;
        caret += Length(piece);
        FollowCaretAcrossWraps(caret);
        lines.insert(lines.begin() + c + 1, std::move(tail));
        ++c;
        caret = 0;
    }
    line(c) = line(c).substr(0, static_cast<std::size_t>(caret)) + pasted + line(c).substr(static_cast<std::size_t>(caret));
    caret += Length(pasted);
    FollowCaretAcrossWraps(caret);
    if (m_maxLines > 0 && m_lines.Count() > m_maxLines) {
        lines.resize(static_cast<std::size_t>(m_maxLines));
        if (c >= m_lines.Count()) {
            c = m_lines.Count() - 1;
            caret = 0;
        }
    }
    editor.TakeText(line(c));
    editor.m_caret = caret;
    editor.OnTextChanged();
    editor.SetSelection(0, 0);
}

void VC_RichEdit::DrawLines()
{
    VC_Memo::DrawLines();
    m_canvas.SetTextStyle(m_font);
    m_editor->Tick();
    if (SpansLines() && m_anchorLine < m_lines.Count() && m_currentLine < m_lines.Count())
        PaintOtherLinesSelection();
    if (m_showHintWhenEmpty && IsEnabled() && IsEmpty()) {
        m_canvas.MoveTo(1, 1 + LineAnchorY());
        TextStyle hint = m_font;
        hint.textColor.a = 0.5f;
        m_canvas.SetTextStyle(hint);
        m_canvas.TextOut(GetHint());
    }
}

void VC_RichEdit::PaintOtherLinesSelection()
{
    RichEditLineEditor& painter = *m_selectionPainter;
    const auto& lines = m_lines.Lines();
    const int first = FirstVisibleLine();
    const bool anchorAbove = m_anchorLine < m_currentLine;
    const int from = anchorAbove ? std::max(m_anchorLine, first) : std::max(m_currentLine + 1, first);
    const int to = anchorAbove ? m_currentLine - 1 : m_anchorLine;
    for (int i = from; i <= to; ++i) {
        const std::string& text = lines[static_cast<std::size_t>(i)];
        const int end = Length(text) + 1;
        painter.TakeText(text);
        if (anchorAbove)
            painter.SetSelection(i == m_anchorLine ? m_anchorPos : 0, end);
        else
            painter.SetSelection(i == m_anchorLine ? m_anchorPos : end, 0);
        painter.PlaceOnLine(i);
        painter.DrawSelection();
        if ((i - first + 1) * m_lineHeight > m_height)
            break;
    }
}
