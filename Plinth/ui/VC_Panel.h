#pragma once
// A rectangle filled with one colour and framed by a bevel: backgrounds, drawing surfaces for
// screens' own charts (through OnPaint), and the base of most controls.

#include "Plinth/ui/VC_Control.h"

class VC_Panel : public VC_Control {
public:
    enum : int { BevelNone = 0, BevelRaised = 1, BevelLowered = 2, BevelFlat = 3 };

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Paint() override;
    virtual void DrawBackground();
    virtual void DrawBevel();

    const ColorF& GetColor() const { return m_color; }
    void SetColor(const ColorF& colour) { m_color = colour; }
    int GetBevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(int style) { m_bevelStyle = style; }

protected:
    ColorF m_color { 0.75f, 0.75f, 0.75f, 1.0f };
    int m_bevelStyle { BevelLowered };
};
