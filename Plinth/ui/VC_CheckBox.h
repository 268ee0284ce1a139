#pragma once
// A small box that toggles a checked state on each click, with a caption to its right. The
// control's rectangle is only the box; the caption is drawn after a gap, centred on the box, and
// belongs to the control for hit testing.

#include "Plinth/display/MeasuredText.h"
#include "Plinth/ui/VC_Panel.h"

class VC_CheckBox : public VC_Panel {
public:
    VC_CheckBox();

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    VC_Control* HitTest(int x, int y) override;
    void Tick() override;
    void Paint() override;
    void Click() override;
    virtual void DrawMark();
    virtual void DrawCaption();

    // Box, gap and caption; for lining check boxes up in a row.
    int GetTotalWidth() const { return m_width + m_captionPadding + m_captionWidth; }
    int GetTotalHeight() const { return m_captionHeight > m_height ? m_captionHeight : m_height; }

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    void SetMarkColor(const ColorF& colour) { m_markColor = colour; }
    void SetUseCheckedFont(bool on) { m_useCheckedFont = on; }
    void SetCheckedFont(const TextStyle& font) { m_checkedFont = font; }
    int GetCaptionPadding() const { return m_captionPadding; }
    void SetCaptionPadding(int padding) { m_captionPadding = padding; }

protected:
    std::string m_caption;
    std::string m_onCheckedSound;
    std::string m_onUncheckedSound;
    TextStyle m_font;
    ColorF m_markColor { 1.0f, 0.0f, 0.0f, 1.0f };
    bool m_checked { false };
    bool m_useCheckedFont { false };
    TextStyle m_checkedFont;
    int m_captionPadding { 0 };
    int m_captionWidth { 0 };
    MeasuredText m_measuredCaption;
    int m_captionHeight { 0 };
};
