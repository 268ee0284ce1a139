/*
 * Edits a line of text through key, character, pointer and clipboard events, and draws it with its
 * caret and selection. Keys, typing and the clipboard edit a copy of the text; then m_text is
 * stored, m_maskedText is rebuilt and OnTextChanged runs, in that order, because the caret
 * geometry reads both strings. UpdateCaret turns the caret's byte offset into m_caretX and
 * m_scrollOffset for drawing and hit testing. Tick calls it again, so setters that merely store a
 * value take effect there. The Shift key and a pointer drag share m_shiftSelecting, which tells
 * that the selection is being extended.
 */
#include "Plinth/ui/VC_TextInput.h"

#include "Plinth/base/CharSteps.h"
#include "Plinth/display/Clipboard.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True at the last blank of a run, the one right before a word. In "ab  cd" offset 2 fails because
// 3 is blank too, and 3 passes. A blank that ends the string passes as well. q must be a valid
// index into s.
bool BlankBeforeWord(const std::string& s, int q)
{
    const std::size_t at = static_cast<std::size_t>(q);
    return IsBlank(s[at]) && !(at + 1 < s.size() && IsBlank(s[at + 1]));
}

// Scans forward from p itself, a whole character at a time. In "one two", 0 gives 4, and 4 gives
// 7, the size, because no further word starts. A negative p counts as 0.
int NextWordStart(const std::string& s, int p)
{
    const int size = static_cast<int>(s.size());
    for (int q = std::max(p, 0); q < size; q += CharStepAt(s, q)) {
        if (BlankBeforeWord(s, q))
            return q + 1;
    }
    return size;
}

// Scans from the start and keeps the last match. The bound p - 1 admits only matches below p, so a
// caret already at a word start goes on to the word before: in "one two", 7 gives 4, and 4 gives 0
// because the blank at 3 is left out.
int PrevWordStart(const std::string& s, int p)
{
    int found = 0;
    for (int q = 0; q < p - 1 && q < static_cast<int>(s.size()); q += CharStepAt(s, q)) {
        if (BlankBeforeWord(s, q))
            found = q + 1;
    }
    return found;
}

} // namespace

// KeyDown uses this twice: these keys drop the selection when Shift is not extending it, and they
// do not play the key-down sound. The up and down arrows count although they leave the caret where
// it is.
bool VC_TextInput::IsCaretKey(int key)
{
    switch (key) {
    case KeyBackspace:
    case KeyEnd:
    case KeyHome:
    case KeyLeftArrow:
    case KeyUpArrow:
    case KeyRightArrow:
    case KeyDownArrow:
    case KeyDelete:
        return true;
    default:
        return false;
    }
}

VC_TextInput::VC_TextInput()
{
    SetFocusable(true);
}

void VC_TextInput::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    // Goes straight into m_text, so loading does not run OnTextChanged or its handler.
    object.Read(prefix + "Text", m_text);
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "AutoSize", m_autoSize);
    object.Read(prefix + "MaxLength", m_maxLength);
    object.Read(prefix + "InputType", m_inputType);
    object.Read(prefix + "ShowHintWhenEmpty", m_showHintWhenEmpty);
    object.Read(prefix + "ShowCaret", m_showCaret);
    object.Read(prefix + "AllowPaste", m_allowPaste);
    object.Read(prefix + "CaretColor", m_caretColor);
    object.Read(prefix + "CaretBlinkTime", m_caretBlinkTime);
    object.Read(prefix + "PasswordChar", m_passwordChar);
    object.ReadFileName(prefix + "BackKeyDownSound", m_backKeyDownSound);
    object.ReadFileName(prefix + "BufferEndSound", m_bufferEndSound);
    object.ReadFileName(prefix + "KeyDownSound", m_keyDownSound);
    // Needs both Text and PasswordChar, so it has to follow the reads.
    m_maskedText = MaskText(m_text);
}

void VC_TextInput::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Text", m_text });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "AutoSize", m_autoSize });
    object.AddProperty({ prefix + "MaxLength", m_maxLength });
    object.AddProperty({ prefix + "InputType", m_inputType });
    object.AddProperty({ prefix + "ShowHintWhenEmpty", m_showHintWhenEmpty });
    object.AddProperty({ prefix + "ShowCaret", m_showCaret });
    object.AddProperty({ prefix + "AllowPaste", m_allowPaste });
    object.AddProperty({ prefix + "CaretColor", m_caretColor });
    object.AddProperty({ prefix + "CaretBlinkTime", m_caretBlinkTime });
    object.AddProperty({ prefix + "PasswordChar", m_passwordChar });
    // The sound names are tagged as file names, the counterpart of ReadFileName in ReadProperties.
    object.AddProperty({ prefix + "BackKeyDownSound", m_backKeyDownSound, PropertyRecord::TypeFileName });
    object.AddProperty({ prefix + "BufferEndSound", m_bufferEndSound, PropertyRecord::TypeFileName });
    object.AddProperty({ prefix + "KeyDownSound", m_keyDownSound, PropertyRecord::TypeFileName });
}

void VC_TextInput::SetText(const std::string& text)
{
    // Comes before the comparison, so setting an equal text still drops the selection.
    ClearSelection();
    if (text == m_text)
        return;
    m_text = text;
    m_maskedText = MaskText(m_text);
    OnTextChanged();
}

void VC_TextInput::SetCaretFromX(int x)
{
    m_caret = CaretIndexFromX(x);
}

// Leaves the caret geometry alone; the UpdateCaret of the next Tick adapts it to the new mask. An
// empty string turns masking off.
void VC_TextInput::SetPasswordChar(const std::string& mask)
{
    m_passwordChar = mask;
    m_maskedText = MaskText(m_text);
}

// Repeats the password string once per character, not per byte, so offsets convert between text
// and mask by counting characters. With a 3-byte password character, "né" (3 bytes, 2 characters)
// gives 6 bytes. Without a password character the result is empty, so callers test m_passwordChar
// before using it.
std::string VC_TextInput::MaskText(const std::string& text) const
{
    if (m_passwordChar.empty())
        return {};
    std::string masked;
    const int count = CharCount(text);
    masked.reserve(m_passwordChar.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        masked += m_passwordChar;
    return masked;
}

// n is input and output: the caller's variable ends up at a character start, or at 0. A caller
// that must keep its own offset passes a copy, as UpdateCaret does. Offsets below 1 give width 0
// without measuring.
int VC_TextInput::MeasurePrefix(const std::string& s, int& n)
{
    n = CharStartAt(s, n);
    if (n < 1) {
        n = 0;
        return 0;
    }
    int width = 0, height = 0;
    m_canvas.SetTextStyle(m_font);
    m_canvas.MeasureText(s.substr(0, static_cast<std::size_t>(n)), width, height);
    return width;
}

// Works the scroll out from zero on each call, so it does not depend on the scroll before. While
// m_keepCaretVisible is set, the text moves just far enough to bring the caret to the nearer end
// of 0 to limit.
void VC_TextInput::UpdateCaret()
{
    m_caret = CharStartAt(m_text, m_caret);
    if (m_caret < 1) {
        m_caret = 0;
        m_caretPrefixWidth = 0;
    } else {
        // A caret behind a final line break steps back before it, so the measured prefix leaves
        // the break out.
        if (m_caret == static_cast<int>(m_text.size()) && m_text.back() == '\n')
            --m_caret;
        int caret = m_caret;
        m_caretPrefixWidth = MeasurePrefix(m_text, caret);
    }
    m_scrollOffset = 0;
    // Leaves one character's width free for the caret at the right edge.
    const int limit = m_width - m_charWidth;
    int w = m_caretPrefixWidth;
    const bool masked = !m_passwordChar.empty();
    if (masked) {
        // The mask has one password character per character, whatever their byte lengths.
        int n = static_cast<int>(m_passwordChar.size()) * CharCount(std::string_view(m_text).substr(0, static_cast<std::size_t>(m_caret)));
        w = MeasurePrefix(m_maskedText, n);
    }
    const std::string& shown = masked ? m_maskedText : m_text;
    const int align = m_font.hAlign;
    int diff = 0;
    // diff is the free space beside the text, negative when the text is wider than the control.
    // Only the right and centre cases below read it.
    if (align != TextStyle::AlignLeft || masked) {
        int textWidth = 0, height = 0;
        m_canvas.SetTextStyle(m_font);
        m_canvas.MeasureText(shown, textWidth, height);
        diff = m_width - textWidth;
    }
    switch (align) {
    case TextStyle::AlignLeft:
        // With width 100, character width 8 and w 120, limit is 92: the caret stands at 92 and the
        // text shifts by -28.
        m_caretX = w;
        if (m_keepCaretVisible) {
            if (m_caretX < 0) {
                m_caretX = 0;
                m_scrollOffset = -w;
            } else if (m_caretX > limit) {
                m_caretX = limit;
                m_scrollOffset = limit - w;
            }
        }
        break;
    case TextStyle::AlignRight:
        // Right-aligned text starts at diff. Width 100, text 150 and w 30 put the caret at -50 +
        // 30 = -20, so it is held at 0 and the text shifts by 20.
        m_caretX = diff + w;
        if (m_keepCaretVisible) {
            if (m_caretX < 0) {
                m_caretX = 0;
                m_scrollOffset = -(diff + w);
            } else if (m_caretX > limit) {
                m_caretX = limit;
                m_scrollOffset = limit - diff - w;
            }
        }
        break;
    case TextStyle::AlignCentre:
        // DrawText halves the offset for centred text, so the shift is doubled here. Width 100,
        // text 150 and w 10 put the caret at -25 + 10 = -15; the offset becomes 30, which moves
        // the text by 15.
        m_caretX = diff / 2 + w;
        if (m_keepCaretVisible) {
            if (m_caretX < 0) {
                m_caretX = 0;
                m_scrollOffset = -diff - 2 * w;
            } else if (m_caretX > limit) {
                m_caretX = limit;
                m_scrollOffset = 2 * (limit - w) - diff;
            }
        }
        break;
    default:
        break;
    }
}

int VC_TextInput::CaretIndexFromX(int x)
{
    m_canvas.SetTextStyle(m_font);
    const auto widthOf = [this](int bytes) {
        int width = 0, height = 0;
        m_canvas.MeasureText(m_text.substr(0, static_cast<std::size_t>(bytes)), width, height);
        return width;
    };
    const int size = static_cast<int>(m_text.size());
    const int textWidth = widthOf(size);
    if (m_font.hAlign == TextStyle::AlignRight)
        x = x + textWidth - m_width - m_scrollOffset;
    else if (m_font.hAlign == TextStyle::AlignCentre)
        x = x - (m_width - m_scrollOffset - textWidth) / 2;
    x = std::clamp(x, 0, std::max(textWidth, 0));
    int previousBoundary = 0;
    int previousPosition = 0;
    // Compares x with the midpoint between two neighbouring boundaries. With no scroll and
    // boundaries at 0, 10 and 20, x = 5 gives the first, 6 the second and 16 the third. The return
    // at b >= size ends the loop before it can step past the text.
    for (int b = 0;; b += CharStepAt(m_text, b)) {
        const int position = m_scrollOffset + widthOf(b);
        if (x <= (previousPosition + position) / 2)
            return previousBoundary;
        previousBoundary = b;
        previousPosition = position;
        if (b >= size)
            return b;
    }
}

// Works on the caller's string, so the caller has to store the result, rebuild the mask and report
// the change. The ends may be in either order: for "hello" with start 4 and end 1, low is 1 and
// length 3, "ell" goes, "ho" stays and the caret lands at 1. The selection is cleared too, which
// switches m_shiftSelecting off.
void VC_TextInput::DeleteSelection(std::string& s)
{
    if (!HasSelection())
        return;
    const int low = std::max(std::min(m_selStart, m_selEnd), 0);
    const int length = std::abs(m_selEnd - m_selStart);
    if (low < static_cast<int>(s.size()))
        s.erase(static_cast<std::size_t>(low), static_cast<std::size_t>(length));
    m_caret = low;
    ClearSelection();
}

// Gives the real characters even when the text is masked, so callers that draw or export them run
// MaskText first. A selection that starts at or beyond the end gives an empty string.
void VC_TextInput::GetSelectedText(std::string& out) const
{
    if (!HasSelection())
        return;
    const int low = std::max(std::min(m_selStart, m_selEnd), 0);
    const int length = std::abs(m_selEnd - m_selStart);
    out = low < static_cast<int>(m_text.size()) ? m_text.substr(static_cast<std::size_t>(low), static_cast<std::size_t>(length)) : std::string();
}

// A start of -1 means that no anchor is set, and MouseDown and MouseMove then take one from the
// caret. SetSelection(0, 0) is empty as well, but its 0 counts as an anchor, so the two are not
// interchangeable before a drag.
void VC_TextInput::ClearSelection()
{
    m_shiftSelecting = false;
    m_selStart = -1;
    m_selEnd = -1;
}

bool VC_TextInput::HasSelection() const
{
    return m_selStart != m_selEnd;
}

// m_text and m_maskedText must already be final, since UpdateCaret measures them. It runs before
// the handler, so the handler reads a caret position and scroll that match the new text.
void VC_TextInput::OnTextChanged()
{
    UpdateCaret();
    m_handlers.Call(m_handlers.OnChange, this);
}

void VC_TextInput::PlaySound(const std::string& name) const
{
    if (Desktop* desktop = GetDesktop())
        desktop->PlaySound(name);
}

// m_allowPaste governs copying and cutting too. Without a selection the clipboard keeps its
// content. With "*" as password character, three selected characters are copied as "***".
void VC_TextInput::Copy()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    std::string selected;
    GetSelectedText(selected);
    if (!selected.empty())
        clipboard->SetText(m_passwordChar.empty() ? selected : MaskText(selected));
}

void VC_TextInput::Cut()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    std::string selected;
    GetSelectedText(selected);
    if (!selected.empty())
        clipboard->SetText(m_passwordChar.empty() ? selected : MaskText(selected));
    // Erasing from a copy lets the comparison below tell whether anything went, so a cut without a
    // selection reports no change.
    std::string t = m_text;
    DeleteSelection(t);
    if (t != m_text) {
        m_text = t;
        m_maskedText = MaskText(t);
        m_caret = std::min(m_caret, static_cast<int>(t.size()));
        OnTextChanged();
    }
    SetSelection(0, 0);
}

void VC_TextInput::Paste()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard)
        return;
    // SetCaret stores any offset unchecked, and std::string::insert throws for one past the end.
    m_caret = std::clamp(m_caret, 0, static_cast<int>(m_text.size()));
    std::string t = m_text;
    bool removed = false;
    if (HasSelection()) {
        DeleteSelection(t);
        m_text = t;
        // The selection is now gone from m_text; the flag gets this reported even if nothing is
        // pasted after it.
        removed = true;
    }
    // Room is counted after the selection is removed: with a limit of 10, 9 characters and 3 of
    // them selected, 4 more fit, so "abcdef" goes in as "abcd".
    std::string pasted;
    clipboard->GetText(pasted);
    // As with typing, what does not fit is the pasted text's end: the text around the caret stays.
    if (m_maxLength > 0)
        TruncateToChars(pasted, std::max(m_maxLength - CharCount(t), 0));
    if (pasted.empty()) {
        SetSelection(0, 0);
        if (removed) {
            m_maskedText = MaskText(m_text);
            OnTextChanged();
        }
        return;
    }
    t.insert(static_cast<std::size_t>(m_caret), pasted);
    // Adds bytes, not characters, because the caret is a byte offset.
    m_caret += static_cast<int>(pasted.size());
    m_text = t;
    m_maskedText = MaskText(t);
    SetSelection(0, 0);
    OnTextChanged();
}

void VC_TextInput::BeginSelection()
{
    if (!m_allowPaste)
        return;
    m_shiftSelecting = true;
    // Takes the character after the caret; with none to step over, everything before the caret is
    // selected instead. The caret itself stays.
    const int n = CharStepAt(m_text, m_caret);
    if (n > 0)
        SetSelection(m_caret, m_caret + n);
    else
        SetSelection(0, m_caret);
    SetFocus();
}

// Inserts all of the text or none of it, where Paste cuts to fit. A selection is erased first and
// stays erased if the new text is then refused, so that case reports a change too. A limit of 0 or
// less means no limit.
void VC_TextInput::TextInput(const std::string& text)
{
    m_caret = std::clamp(m_caret, 0, static_cast<int>(m_text.size()));
    std::string t = m_text;
    bool removed = false;
    if (HasSelection()) {
        DeleteSelection(t);
        m_text = t;
        removed = true;
    }
    t.insert(static_cast<std::size_t>(m_caret), text);
    if (m_maxLength <= 0 || CharCount(t) <= m_maxLength) {
        m_caret += static_cast<int>(text.size());
        m_text = t;
        m_maskedText = MaskText(t);
        OnTextChanged();
    } else if (removed) {
        m_maskedText = MaskText(m_text);
        OnTextChanged();
    }
    // With Shift still held, the anchor has to move along with the typed text. If it stayed at 0
    // while "A" is typed, the KeyDown for "B" would set the end to 1, select the "A", and "B"
    // would replace it.
    if (m_shiftSelecting && m_allowPaste)
        SetSelection(m_caret, m_caret);
    else
        SetSelection(0, 0);
    m_lastReportedCaret = m_caret;
    VC_BitPanel::TextInput(text);
}

void VC_TextInput::KeyDown(int key)
{
    m_blink.Stop();
    // The shortcuts return before the sounds and the base class's KeyDown; other keys held with
    // Ctrl go on to the switch below.
    if (m_controlDown) {
        switch (key) {
        case 'C':
        case 'c':
            Copy();
            return;
        case 'X':
        case 'x':
            Cut();
            return;
        case 'V':
        case 'v':
            Paste();
            return;
        default:
            break;
        }
    }
    std::string t = m_text;
    const int length = static_cast<int>(t.size());
    m_caret = std::clamp(m_caret, 0, length);
    bool changed = false;
    switch (key) {
    // A selection is erased as a whole, without the sound. Otherwise the character before the
    // caret goes, with all its bytes: in "aé" with the caret at 3, n is 2, the caret moves to 1
    // and bytes 1 and 2 are erased.
    case KeyBackspace:
        if (HasSelection()) {
            DeleteSelection(t);
            changed = true;
        } else if (m_caret > 0) {
            const int n = CharStepBefore(t, m_caret);
            m_caret -= n;
            t.erase(static_cast<std::size_t>(m_caret), static_cast<std::size_t>(n));
            PlaySound(m_backKeyDownSound);
            changed = true;
        }
        break;
    case KeyShift:
        // The first press sets the anchor; key repeats find m_shiftSelecting on and leave it
        // alone. An existing selection keeps its start and is extended from there. During a drag
        // the pointer controls the selection.
        if (!m_pressing && !m_shiftSelecting) {
            if (!HasSelection())
                SetSelection(m_caret, m_caret);
            m_shiftSelecting = true;
        }
        break;
    case KeyControl:
        m_controlDown = true;
        break;
    case KeyEnd:
        m_caret = length;
        break;
    case KeyHome:
        m_caret = 0;
        break;
    case KeyLeftArrow:
        if (m_controlDown)
            m_caret = PrevWordStart(t, m_caret);
        else if (m_caret > 0)
            m_caret -= CharStepBefore(t, m_caret);
        break;
    case KeyRightArrow:
        if (m_controlDown)
            m_caret = NextWordStart(t, m_caret);
        else if (m_caret < length)
            m_caret += CharStepAt(t, m_caret);
        break;
    case KeyDelete:
        if (HasSelection()) {
            DeleteSelection(t);
            changed = true;
        } else if (m_caret < length) {
            // The caret stays, since the erased bytes lie after it.
            t.erase(static_cast<std::size_t>(m_caret), static_cast<std::size_t>(CharStepAt(t, m_caret)));
            PlaySound(m_backKeyDownSound);
            changed = true;
        }
        break;
    default:
        break;
    }
    // While Shift extends, the end follows the caret: from 2, two steps right over one-byte
    // characters select 2 to 4. Otherwise a caret key drops the selection. Other keys leave it in
    // place, because TextInput must still find it in order to replace it.
    if (m_shiftSelecting && m_allowPaste)
        m_selEnd = m_caret;
    else if (IsCaretKey(key))
        SetSelection(0, 0);
    m_text = t;
    m_maskedText = MaskText(t);
    if (changed) {
        OnTextChanged();
        m_lastReportedCaret = m_caret;
    }
    if (!IsCaretKey(key) && key != KeyShift && key != KeyControl)
        PlaySound(m_keyDownSound);
    if (m_caret >= static_cast<int>(t.size()))
        PlaySound(m_bufferEndSound);
    m_blink.Start();
    VC_BitPanel::KeyDown(key);
}

void VC_TextInput::KeyUp(int key)
{
    m_blink.Stop();
    if (key == KeyShift) {
        m_shiftSelecting = false;
        // Shift pressed and released without a move leaves an empty selection at the caret, which
        // is reset here. A real selection outlives the release.
        if (!HasSelection())
            SetSelection(0, 0);
    } else if (key == KeyControl) {
        m_controlDown = false;
    }
    m_blink.Start();
    VC_BitPanel::KeyUp(key);
}

void VC_TextInput::Leave()
{
    // Keys held when the focus went elsewhere are released there; this input must not go on
    // counting them as held (a later "v" would paste as well as type).
    if (!IsFocused()) {
        m_controlDown = false;
        // During a drag the flag belongs to the pointer, and MouseUp clears it.
        if (!m_pressing)
            m_shiftSelecting = false;
    }
    VC_BitPanel::Leave();
}

void VC_TextInput::MouseDown(int button, int x, int y)
{
    if (button == 0) {
        // A left press places the caret even without the focus, but a drag begins only if the
        // input already has it.
        m_caret = CaretIndexFromX(x);
        Desktop* desktop = GetDesktop();
        if (desktop && IsFocused()) {
            m_pressing = true;
            // Also an empty selection left by an edit: a drag then starts where the press was.
            if (!m_shiftSelecting) {
                ClearSelection();
            } else if (m_allowPaste) {
                // With Shift held, an existing anchor stays and the press moves just the end: an
                // anchor at 2 and a press at 6 select 2 to 6.
                if (m_selStart < 0)
                    m_selStart = m_caret;
                m_selEnd = m_caret;
            }
            desktop->SetCaptureControl(this);
        }
    }
    VC_BitPanel::MouseDown(button, x, y);
}

void VC_TextInput::MouseMove(int x, int y)
{
    if (m_pressing) {
        // On the first move this is where the press put the caret. It becomes the anchor only
        // while m_selStart is negative, so later moves shift just the end: a press at 3 dragged to
        // 7 and back to 1 selects 3 to 7, then 3 to 1.
        const int anchor = m_caret;
        m_shiftSelecting = true;
        m_caret = CaretIndexFromX(x);
        if (m_allowPaste) {
            if (m_selStart < 0)
                m_selStart = anchor;
            m_selEnd = m_caret;
        } else {
            // Without m_allowPaste the caret still follows the pointer, but nothing gets selected.
            ClearSelection();
        }
    }
    VC_BitPanel::MouseMove(x, y);
}

void VC_TextInput::MouseUp(int button, int x, int y, bool cancelled)
{
    bool onSelection = false;
    if (button == 0) {
        Desktop* desktop = GetDesktop();
        // Lets go of the capture only if this control holds it, so that of another control is left
        // alone.
        if (desktop && desktop->GetCaptureControl() == this)
            desktop->SetCaptureControl(nullptr);
        if (m_pressing) {
            m_pressing = false;
            if (HasSelection() && !cancelled) {
                m_caret = CaretIndexFromX(x);
                // The ends may be in either order after a drag to the left. A click without a
                // drag, a cancelled press or a release outside the range leaves this false, and
                // the selection is dropped.
                onSelection = std::min(m_selStart, m_selEnd) <= m_caret && m_caret <= std::max(m_selStart, m_selEnd);
            }
            if (!onSelection)
                ClearSelection();
        }
        m_shiftSelecting = false;
    }
    // Button 1 opens the menu with or without a selection, button 0 only when its release ended on
    // one.
    if (!cancelled && (onSelection || button == 1))
        OpenEditMenu();
    VC_BitPanel::MouseUp(button, x, y, cancelled);
}

void VC_TextInput::OpenEditMenu()
{
    Clipboard* clipboard = GetClipboard();
    if (!m_allowPaste || !clipboard || !clipboard->GetEditMenuHook())
        return;
    clipboard->GetEditMenuHook()(this);
    m_shiftSelecting = false;
}

void VC_TextInput::DoubleClick(int button, int, int)
{
    if (button == 0 && m_allowPaste)
        SetSelection(0, static_cast<int>(m_text.size()));
}

void VC_TextInput::Tick()
{
    // Comes before UpdateCaret, which needs m_charWidth for its right limit. The height is 1.2
    // times the measured one, rounded to the nearest integer: 18 gives 21.6, stored as 22. A
    // height still at -1 leaves both sizes as they were.
    if (m_autoSize) {
        m_canvas.SetTextStyle(m_font);
        int charWidth = -1, height = -1;
        m_canvas.MeasureCharSize(charWidth, height);
        if (height >= 0) {
            m_charWidth = charWidth;
            m_height = static_cast<int>(static_cast<float>(height) * 1.2f + 0.5f);
        }
    }
    UpdateCaret();
    Desktop* desktop = GetDesktop();
    // Typing and erasing keys set m_lastReportedCaret themselves, so the hook does not run for
    // them. The offset is stored below even when no hook ran, so a move made without the focus is
    // not reported later.
    if (m_caret != m_lastReportedCaret && desktop && desktop->GetCaretHook() && IsFocused())
        desktop->GetCaretHook()(this);
    m_lastReportedCaret = m_caret;
}

void VC_TextInput::Paint()
{
    VC_Panel::Paint();
    DrawText();
    if (m_showCaret && IsFocused()) {
        m_blink.Update();
        if (m_blink.IsVisible())
            DrawCaret();
    }
    // Has to come last: its bar is filled over the text, and the selected characters are then
    // drawn again on top.
    DrawSelection();
}

void VC_TextInput::DrawText()
{
    // x is the left edge, right edge or middle of the text, depending on the alignment.
    // DrawSelection adds the same 1, so the selected characters land on those drawn here.
    int x = m_scrollOffset + 1;
    if (m_font.hAlign == TextStyle::AlignRight)
        x = m_width + m_scrollOffset + 1;
    else if (m_font.hAlign == TextStyle::AlignCentre)
        x = (m_width + m_scrollOffset) / 2 + 1;
    const int y = m_font.AnchorY(m_height) + 1;
    m_canvas.MoveTo(x, y);
    m_canvas.SetTextStyle(m_font);
    m_canvas.TextOut(m_passwordChar.empty() ? m_text : m_maskedText);
    if (m_showHintWhenEmpty && IsEnabled() && m_text.empty()) {
        // A copy, so the half opacity does not reach m_font.
        TextStyle hint = m_font;
        hint.textColor.a = 0.5f;
        m_canvas.SetTextStyle(hint);
        m_canvas.TextOut(GetHint());
    }
}

void VC_TextInput::DrawCaret()
{
    m_blink.SetInterval(m_caretBlinkTime);
    m_canvas.penColor = m_caretColor;
    m_canvas.MoveTo(m_caretX, 0);
    m_canvas.FillRect(3, m_height);
}

void VC_TextInput::DrawSelection()
{
    if (!HasSelection())
        return;
    const bool masked = !m_passwordChar.empty();
    int a = 0, b = 0;
    if (masked) {
        // Offsets into the text become offsets into the mask, character for character.
        m_selStart = CharStartAt(m_text, m_selStart);
        m_selEnd = CharStartAt(m_text, m_selEnd);
        const auto maskOffset = [this](int n) {
            return static_cast<int>(m_passwordChar.size()) * CharCount(std::string_view(m_text).substr(0, static_cast<std::size_t>(n)));
        };
        // Named variables, because MeasurePrefix takes its offset by reference. With a 3-byte
        // password character and two characters before the offset, the mask offset is 6.
        int ma = maskOffset(m_selStart), mb = maskOffset(m_selEnd);
        a = MeasurePrefix(m_maskedText, ma);
        b = MeasurePrefix(m_maskedText, mb);
    } else {
        // These calls write back to m_selStart and m_selEnd, cutting each to a character start.
        // Two ends inside one character become equal that way, hence the second HasSelection test
        // below.
        a = MeasurePrefix(m_text, m_selStart);
        b = MeasurePrefix(m_text, m_selEnd);
    }
    if (!HasSelection())
        return;
    const int low = std::min(a, b), high = std::max(a, b);
    const std::string& shown = masked ? m_maskedText : m_text;
    int textWidth = 0, textHeight = 0;
    m_canvas.SetTextStyle(m_font);
    m_canvas.MeasureText(shown, textWidth, textHeight);
    // The left edge of the whole text under each alignment; low and high are measured from it.
    // Centred text of 60 in a width of 100 without scroll has its edge at 20, so a selection from
    // 10 to 30 fills 20 units from 31.
    int edge = m_scrollOffset;
    if (m_font.hAlign == TextStyle::AlignRight)
        edge = m_scrollOffset + m_width - textWidth;
    else if (m_font.hAlign == TextStyle::AlignCentre)
        edge = (m_width - textWidth + m_scrollOffset) / 2;
    // The bar is a lighter caret colour and the text its inverse: the default caret colour 0, 0,
    // 0.5 gives a bar of 0.3, 0.3, 0.8 and text of 1, 1, 0.5.
    m_canvas.penColor = { m_caretColor.r + 0.3f, m_caretColor.g + 0.3f, m_caretColor.b + 0.3f, m_caretColor.a };
    m_canvas.MoveTo(edge + low + 1, 0);
    m_canvas.FillRect(high - low, m_height);

    TextStyle style = m_font;
    // The x passed to MoveTo is already the left end of the selected part; the font's own
    // alignment would shift the text away from the bar.
    style.hAlign = TextStyle::AlignLeft;
    style.textColor = { 1.0f - m_caretColor.r, 1.0f - m_caretColor.g, 1.0f - m_caretColor.b, m_font.textColor.a };
    const int y = m_font.vAlign == TextStyle::VAlignAuto && m_font.hAlign == TextStyle::AlignCentre ? (m_height - textHeight) / 2 + 1
                                                                                                      : m_font.AnchorY(m_height) + 1;
    std::string selected;
    GetSelectedText(selected);
    m_canvas.MoveTo(edge + low + 1, y);
    m_canvas.SetTextStyle(style);
    m_canvas.TextOut(masked ? MaskText(selected) : selected);
}
