#pragma once
// A read-only multi-line text: display lines wrapped to the width (a line that ends a paragraph
// keeps its line feed, a wrapped one does not), drawn where they fall inside the box, and scrolled
// by two attached scroll bars: the vertical one counts pixels, the horizontal one steps of the
// width of "W". Owners may draw lines themselves through OnDrawItem.

#include "Plinth/display/TextLines.h"
#include "Plinth/ui/AttachedScrollHost.h"
#include "Plinth/ui/VC_BitPanel.h"

class AttachedHScrollBar;
class AttachedVScrollBar;
struct Rect;

class VC_Memo : public VC_BitPanel, public AttachedScrollHost {
public:
    VC_Memo();
    ~VC_Memo() override;

    // Wraps every line to the width; the number of lines.
    virtual int WrapAll();
    // The number of continuation lines that follow line i after wrapping it.
    virtual int WrapLine(int i);
    virtual void DrawLines();
    virtual void DrawLine(int i, const Rect& rect);

    int FirstVisibleLine() const;
    // After changing the lines, WrapAll fits them to the width.
    TextLines& GetLines() { return m_lines; }
    const TextLines& GetLines() const { return m_lines; }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    int GetLineHeight() const { return m_lineHeight; }
    void SetLineHeight(int height) { m_lineHeight = height; }
    bool GetAutoLineHeight() const { return m_autoLineHeight; }
    void SetAutoLineHeight(bool on) { m_autoLineHeight = on; }
    void SetAutoScroll(bool on) { m_autoScroll = on; }
    void SetScrollType(int type) { m_scrollType = type; }
    int GetCharWidth() const { return m_charWidth; }
    int GetHScrollOffset() const { return m_hScrollOffset; }
    AttachedVScrollBar& GetVScrollBar() const { return *m_vScrollBar; }
    AttachedHScrollBar& GetHScrollBar() const { return *m_hScrollBar; }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;
    void MouseWheel(int delta) override;

    bool GetAutoScroll() const override { return m_autoScroll; }
    int GetScrollType() const override { return m_scrollType; }
    void UpdateScrollRange(AttachedScrollBar& bar) override;

protected:
    // The width and height of "W" in the font give the horizontal step and the line height.
    void MeasureLineHeight();
    // The pen's offset below a line's top at which the canvas, aligning by the font, draws the text
    // inside the line: a font centred or bottom-aligned in a one-line box keeps that within each line.
    int LineAnchorY() const;

    TextLines m_lines;
    TextStyle m_font;
    int m_lineHeight { 10 };
    bool m_autoLineHeight { true };
    bool m_autoScroll { true };
    int m_scrollType { ScrollNone };
    // Children, owned through the control base.
    AttachedVScrollBar* m_vScrollBar { nullptr };
    AttachedHScrollBar* m_hScrollBar { nullptr };
    int m_charWidth { 8 };
    int m_hScrollOffset { 0 };
    int m_lastWidth { 0 };
};
