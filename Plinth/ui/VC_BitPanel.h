#pragma once
// A panel with a picture drawn over its background, at its natural size or stretched to the
// panel. The base of the scroll bars, text inputs, memos, list boxes, popup menus and HTML viewers.

#include "Plinth/ui/VC_Panel.h"

class VC_BitPanel : public VC_Panel {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void DrawBackground() override;

    const ImageProperty& GetGlyph() const { return m_glyph; }
    void SetGlyph(const ImageProperty& glyph) { m_glyph = glyph; }

protected:
    ImageProperty m_glyph;
};
