#pragma once
// A caption in a font: one or more lines laid out inside the control with an inner margin,
// optionally sized to its text, wrapped, cut with or without an ellipsis, or scaled down until it
// fits. A label lays itself out lazily: owners assign the caption or the font, and the next tick
// (or paint) lays it out again when the caption, font name or size changed.

#include "Plinth/display/TextLines.h"
#include "Plinth/ui/LabelCellLayout.h"
#include "Plinth/ui/VC_Control.h"

#include <cstdint>

class VC_Label : public VC_Control {
public:
    enum : int { TruncateNone = 0, TruncateBlank = 1, TruncateEllipsis = 2 };

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;
    void Invalidate() override { MarkNeedsLayout(); }
    // Paints the current caption as Paint does, with the cell's own laid-out lines: a label shared
    // by the cells of a list lays a cell out only when what its layout depends on changed. The
    // label's own laid-out state is left as it was. A label that sizes itself paints as Paint does.
    void PaintCell(LabelCellLayout& cell);
    // Width and height from the current lines; only with auto size on.
    virtual void AutoSizeToCaption();
    virtual void DrawCaption();

    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }
    void SetCaptionAutoWrap(bool on) { m_captionAutoWrap = on; }
    void SetCaptionAutoScale(bool on) { m_captionAutoScale = on; }
    int GetFitCaptionPadding() const { return m_fitCaptionPadding; }
    void SetFitCaptionPadding(int padding) { m_fitCaptionPadding = padding; }
    void SetFollowLabelName(std::string name) { m_followLabelName = std::move(name); }
    int GetFollowPadding() const { return m_followPadding; }
    void SetFollowPadding(int padding) { m_followPadding = padding; }
    int GetTruncateType() const { return m_truncateType; }
    void SetTruncateType(int type) { m_truncateType = type; }

    // The laid-out lines and the size they are drawn with.
    const std::vector<std::string>& GetLines() const { return m_lines.Lines(); }
    int GetLineHeight() const { return m_lineHeight; }
    int GetEffectiveFontSize() const { return m_effectiveFontSize; }

protected:
    void MarkNeedsLayout()
    {
        m_needsLayout = true;
        ++m_layoutGeneration;
    }
    void SwapLayout(LabelCellLayout& cell);
    void Truncate(int padding);
    void ScaleToFit(int padding);
    void PlaceFollower();

    std::string m_caption;
    TextStyle m_font;
    bool m_autoSize { false };
    bool m_captionAutoWrap { false };
    bool m_captionAutoScale { false };
    int m_fitCaptionPadding { 0 };
    std::string m_followLabelName;
    int m_followPadding { 1 };
    int m_truncateType { TruncateNone };
    std::string m_laidOutCaption;
    std::string m_laidOutFontName;
    int m_laidOutFontSize { 0 };
    int m_effectiveFontSize { 0 };
    TextLines m_lines;
    int m_lineHeight { 0 };
    bool m_needsLayout { false };
    // Counts the times the label was told to lay itself out again, which cells follow.
    std::uint64_t m_layoutGeneration { 0 };
    LayoutObject* m_layoutObject { nullptr };
};
