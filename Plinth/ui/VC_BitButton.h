#pragma once
// A button whose face is a picture: one for the normal state, one while down, one while disabled
// and one while the pointer is over it.

#include "Plinth/ui/VC_Button.h"

class VC_BitButton : public VC_Button {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void DrawFace() override;

    const ImageProperty& GetGlyph() const { return m_glyph; }
    void SetGlyph(const ImageProperty& image) { m_glyph = image; }
    void SetDownGlyph(const ImageProperty& image) { m_downGlyph = image; }
    void SetDisableGlyph(const ImageProperty& image) { m_disableGlyph = image; }
    void SetEnterGlyph(const ImageProperty& image) { m_enterGlyph = image; }

private:
    ImageProperty m_glyph;
    ImageProperty m_downGlyph;
    ImageProperty m_disableGlyph;
    ImageProperty m_enterGlyph;
};
