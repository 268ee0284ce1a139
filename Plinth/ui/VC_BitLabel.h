#pragma once
// A label that draws its caption from a strip of character cells cut out of one picture: each
// caption byte is looked up in the index text and the cell at that position is drawn. Without a
// picture it is an ordinary label.

#include "Plinth/ui/VC_Label.h"

class VC_BitLabel : public VC_Label {
public:
    enum : int { AlignStart = 0, AlignEnd = 1, AlignCentre = 2 };
    enum : int { Horizontal = 0, Vertical = 1 };

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void AutoSizeToCaption() override;
    void DrawCaption() override;

    void SetIndexText(std::string text) { m_indexText = std::move(text); }
    void SetGlyph(const ImageProperty& glyph) { m_glyph = glyph; }
    void SetAlign(int align) { m_align = align; }
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    float GetIndexTextPadding() const { return m_indexTextPadding; }
    void SetIndexTextPadding(float padding) { m_indexTextPadding = padding; }

private:
    std::string m_indexText;
    ImageProperty m_glyph;
    int m_align { AlignStart };
    int m_orientation { Horizontal };
    float m_indexTextPadding { 0.0f };
};
