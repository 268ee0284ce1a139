/*
 * Turns a caption into lines, fits them to the label and draws them. Tick redoes the layout only
 * when the caption, the font name or size, or m_needsLayout calls for it; it either resizes the
 * label to the lines or wraps, cuts and shrinks the lines to the label. The results stay in
 * m_lines, m_lineHeight and m_effectiveFontSize, from which DrawCaption works. PaintCell lets one
 * label draw many captions by swapping in a layout kept per cell.
 */
#include "Plinth/ui/VC_Label.h"

#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"

#include <algorithm>

void VC_Label::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::ReadProperties(object, prefix);
    object.Read(prefix + "Caption", m_caption);
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "AutoSize", m_autoSize);
    object.Read(prefix + "CaptionAutoWrap", m_captionAutoWrap);
    object.Read(prefix + "CaptionAutoScale", m_captionAutoScale);
    object.Read(prefix + "FitCaptionPadding", m_fitCaptionPadding);
    object.Read(prefix + "FollowLabelName", m_followLabelName);
    object.Read(prefix + "FollowPadding", m_followPadding);
    object.ReadChoice(prefix + "TruncateType", m_truncateType);
    m_laidOutFontSize = 0;
    MarkNeedsLayout();
    // Only the address is kept. PlaceFollower goes through it to the project during later ticks,
    // so the object has to outlive the label's layouts.
    m_layoutObject = &object;
    AutoSizeToCaption();
}

void VC_Label::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Caption", m_caption });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "AutoSize", m_autoSize });
    object.AddProperty({ prefix + "CaptionAutoWrap", m_captionAutoWrap });
    object.AddProperty({ prefix + "CaptionAutoScale", m_captionAutoScale });
    object.AddProperty({ prefix + "FitCaptionPadding", m_fitCaptionPadding });
    object.AddProperty({ prefix + "FollowLabelName", m_followLabelName });
    object.AddProperty({ prefix + "FollowPadding", m_followPadding });
    object.AddChoice(prefix + "TruncateType", m_truncateType, { "TRUNCATE_NONE", "TRUNCATE_BLANK", "TRUNCATE_ELLIPSIS" });
}

void VC_Label::Tick()
{
    const int P = m_fitCaptionPadding;
    bool captionChanged = false;
    if (m_needsLayout || m_caption != m_laidOutCaption) {
        m_laidOutCaption = m_caption;
        m_lines.Split(m_caption, !m_captionAutoWrap);
        m_canvas.SetTextStyle(m_font);
        int w = 0;
        m_canvas.MeasureText(m_caption, w, m_lineHeight);
        captionChanged = true;
    }
    bool relayout = captionChanged;
    if (m_needsLayout || m_font.fontName != m_laidOutFontName || m_font.size != m_laidOutFontSize) {
        m_laidOutFontName = m_font.fontName;
        m_laidOutFontSize = m_font.size;
        m_effectiveFontSize = m_font.size;
        relayout = true;
    }
    if (relayout) {
        if (m_autoSize) {
            AutoSizeToCaption();
            PlaceFollower();
        } else {
            m_canvas.SetTextStyle(m_font);
            // With a width of 100 and a padding of 4, wrapping sees a width of 96 and truncation
            // 92. Wrapping wins when both are set; scaling can follow either.
            if (m_captionAutoWrap) {
                // The margin comes off the width for the wrapping only.
                m_width -= P;
                m_lines.WrapAll(*this);
                m_width += P;
            } else if (m_truncateType != TruncateNone) {
                Truncate(P);
            }
            if (m_captionAutoScale)
                ScaleToFit(P);
        }
    }
    m_needsLayout = false;
    VC_Control::Tick();
}

void VC_Label::Truncate(int padding)
{
    int available = m_width - 2 * padding;
    int w = 0, h = 0;
    // The dots take their width off first: 92 minus 9 for "..." leaves 83. A line whose prefixes
    // measure 80 and then 88 is cut back to the 80 one, and a line whose first character is too
    // wide becomes the dots alone.
    if (m_truncateType == TruncateEllipsis) {
        m_canvas.MeasureText("...", w, h);
        available -= w;
    }
    for (std::string& line : m_lines.Lines()) {
        std::size_t previous = 0;
        for (std::size_t end = 0; end < line.size();) {
            // Steps by whole characters, so a cut falls between them. A length of 0 still moves
            // one byte, which keeps the loop from standing still.
            const std::size_t c = CharLengthAt(line, end);
            end += c == 0 ? 1 : c;
            w = 0;
            m_canvas.MeasureText(line.substr(0, end), w, h);
            if (w > available) {
                line.resize(previous);
                if (m_truncateType == TruncateEllipsis)
                    line += "...";
                break;
            }
            previous = end;
        }
    }
}

void VC_Label::ScaleToFit(int padding)
{
    const int availableWidth = m_width - 2 * padding;
    const int availableHeight = m_height - 2 * padding;
    const int total = m_lineHeight * m_lines.Count();
    TextStyle style = m_font;
    int size = style.size;
    if (total > availableHeight && total > 0) {
        // Three lines of 24 make 72; for an available height of 48, size 20 becomes 20 * 48 / 72 =
        // 13.3, rounded to 13.
        size = static_cast<int>(static_cast<float>(size) * static_cast<float>(availableHeight) / static_cast<float>(total) + 0.5f);
        style.size = size;
        m_canvas.SetTextStyle(style);
    }
    for (const std::string& line : m_lines.Lines()) {
        // The size only goes down and carries over to the next line, so the final value suits the
        // widest line too, unless 1 is reached first. A line that measures zero is passed over and
        // leaves m_lineHeight alone.
        while (size >= 1) {
            int w = 0, h = 0;
            m_canvas.MeasureText(line, w, h);
            if (w <= 0 || h <= 0)
                break;
            m_lineHeight = h;
            if (w <= availableWidth && h <= availableHeight)
                break;
            if (size == 1)
                break;
            style.size = --size;
            m_canvas.SetTextStyle(style);
        }
    }
    // m_font keeps its size; DrawCaption takes the reduced one from here. Padding larger than the
    // label can bring size to 0 or below, hence the floor of 1.
    m_effectiveFontSize = std::max(size, 1);
}

void VC_Label::PlaceFollower()
{
    if (!m_layoutObject || m_followLabelName.empty() || !m_layoutObject->GetProject())
        return;
    LayoutObject* follower = m_layoutObject->GetProject()->FindObject(m_followLabelName);
    if (!follower || follower == m_layoutObject || !follower->GetControl())
        return;
    VC_Control* control = follower->GetControl();
    // The follower's own size has to be current before it is centred. The cast relies on both
    // types having a VC_Label as their control.
    if (follower->GetType() == ControlLabel || follower->GetType() == ControlBitLabel)
        static_cast<VC_Label*>(control)->AutoSizeToCaption();
    // A label at left 40, 60 wide, with a gap of 5 puts the follower at 105.
    control->SetLeft(m_left + m_width + m_followPadding);
    control->SetTop(m_top + (m_height - control->GetHeight()) / 2);
}

void VC_Label::AutoSizeToCaption()
{
    if (!m_autoSize || m_lines.Lines().empty())
        return;
    const int P = m_fitCaptionPadding;
    m_canvas.SetTextStyle(m_font);
    int widest = 0, sum = 0;
    for (const std::string& line : m_lines.Lines()) {
        int w = 0, h = 0;
        m_canvas.MeasureText(line, w, h);
        widest = std::max(widest, w);
        sum += h;
        m_lineHeight = h;
    }
    m_width = widest + 2 * P;
    m_height = sum + 2 * P;
}

void VC_Label::Paint()
{
    if (m_caption.empty())
        return;
    // Catches a caption or font changed since the last Tick, so the lines drawn match them.
    Tick();
    DrawCaption();
}

// Calling it a second time undoes the first. Every value that Tick compares or leaves behind for
// DrawCaption has to be listed here, or one cell's layout would show in another.
void VC_Label::SwapLayout(LabelCellLayout& cell)
{
    std::swap(m_laidOutCaption, cell.m_laidOutCaption);
    std::swap(m_laidOutFontName, cell.m_laidOutFontName);
    std::swap(m_laidOutFontSize, cell.m_laidOutFontSize);
    std::swap(m_effectiveFontSize, cell.m_effectiveFontSize);
    std::swap(m_lines, cell.m_lines);
    std::swap(m_lineHeight, cell.m_lineHeight);
}

void VC_Label::PaintCell(LabelCellLayout& cell)
{
    const ShapeDisplay* display = CurrentDisplay;
    // A label that sizes itself also resizes and moves its follower, which a cell cannot keep.
    if (m_autoSize || !display) {
        Paint();
        return;
    }
    if (m_caption.empty())
        return;
    // The label's own Tick cuts already cut lines again after a font change; a cell lays out whole
    // instead, as the shared label did when every cell's caption passed through it.
    const bool known = cell.m_label == this && cell.m_display == display && cell.m_fontsId == display->FontsId()
        && cell.m_labelGeneration == m_layoutGeneration && cell.m_laidOutFontName == m_font.fontName
        && cell.m_laidOutFontSize == m_font.size && cell.m_fontFlags == m_font.DisplayFlags(false)
        && cell.m_width == m_width && cell.m_height == m_height && cell.m_padding == m_fitCaptionPadding
        && cell.m_truncateType == m_truncateType && cell.m_autoWrap == m_captionAutoWrap
        && cell.m_autoScale == m_captionAutoScale;
    // Tick clears m_needsLayout, so the label's own value is put back afterwards; otherwise
    // painting a cell would cancel a layout the label still needs.
    const bool ownNeedsLayout = m_needsLayout;
    SwapLayout(cell);
    m_needsLayout = !known;
    Paint();
    SwapLayout(cell);
    m_needsLayout = ownNeedsLayout;
    cell.m_label = this;
    cell.m_display = display;
    cell.m_fontsId = display->FontsId();
    cell.m_labelGeneration = m_layoutGeneration;
    cell.m_fontFlags = m_font.DisplayFlags(false);
    cell.m_width = m_width;
    cell.m_height = m_height;
    cell.m_padding = m_fitCaptionPadding;
    cell.m_truncateType = m_truncateType;
    cell.m_autoWrap = m_captionAutoWrap;
    cell.m_autoScale = m_captionAutoScale;
}

void VC_Label::DrawCaption()
{
    if (m_lines.Lines().empty())
        return;
    const int P = m_fitCaptionPadding;
    TextStyle style = m_font;
    int x = P;
    if (style.hAlign == TextStyle::AlignRight)
        x = m_width - P;
    else if (style.hAlign == TextStyle::AlignCentre)
        x = m_width / 2;
    const int span = (m_lines.Count() - 1) * m_lineHeight;
    int y = P;
    switch (style.vAlign) {
    case TextStyle::VAlignAuto:
        // For 3 lines of 12 in a height of 60, span is 24. Left or right text starts at (60 - 12 -
        // 24) / 2 = 12, the top of the block; centred text starts at 18, the middle of the first
        // line.
        y = style.hAlign == TextStyle::AlignCentre ? (m_height - span) / 2 : (m_height - m_lineHeight - span) / 2;
        break;
    case TextStyle::VAlignBottom:
        y = m_height - P - span;
        break;
    case TextStyle::VAlignCentre:
        y = (m_height - span) / 2;
        break;
    default:
        break;
    }
    style.size = m_effectiveFontSize;
    m_canvas.SetTextStyle(style);
    for (const std::string& line : m_lines.Lines()) {
        m_canvas.MoveTo(x, y);
        m_canvas.TextOut(line);
        y += m_lineHeight;
    }
}
