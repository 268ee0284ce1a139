#pragma once
// A label with a coloured, bevelled face that reacts to the pointer: it shows a pressed state,
// optionally stays down as a toggle ("Selectable"), may switch to a second font while down, and
// hands the names of its sounds to the Desktop's sound hook on click, hover, press and release.

#include "Plinth/ui/VC_Label.h"

class VC_Button : public VC_Label {
public:
    enum : int { BevelNone = 0, BevelRaised = 1, BevelFlat = 2 };

    VC_Button();

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Paint() override;
    void MouseDown(int button, int x, int y) override;
    void MouseUp(int button, int x, int y, bool cancelled) override;
    void MouseEnter() override;
    void Leave() override;
    void Click() override;
    void OnDetached() override;
    void DrawCaption() override;
    virtual void DrawFace();
    virtual void DrawFrame();

    bool IsDown() const { return m_down; }
    void SetDown(bool down) { m_down = down; }
    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsFlat() const { return m_flat; }
    void SetFlat(bool flat) { m_flat = flat; }
    const ColorF& GetColor() const { return m_color; }
    void SetColor(const ColorF& colour) { m_color = colour; }
    void SetBevelStyle(int style) { m_bevelStyle = style; }
    void SetUseDownFont(bool on) { m_useDownFont = on; }
    void SetDownFont(const TextStyle& font) { m_downFont = font; }
    const std::string& GetSoundName() const { return m_soundName; }
    void SetSoundName(std::string name) { m_soundName = std::move(name); }

protected:
    void PlaySound(const std::string& name) const;

    ColorF m_color { 0.75f, 0.75f, 0.75f, 1.0f };
    int m_bevelStyle { BevelRaised };
    bool m_flat { false };
    bool m_selectable { false };
    bool m_down { false };
    bool m_useDownFont { false };
    TextStyle m_downFont;
    std::string m_soundName;
    std::string m_onSoundName;
    std::string m_downSoundName;
    std::string m_upSoundName;
};
