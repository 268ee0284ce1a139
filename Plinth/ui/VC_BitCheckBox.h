#pragma once
// A check box whose box and tick are pictures, optionally tinted by the panel and mark colours.

#include "Plinth/ui/VC_CheckBox.h"

class VC_BitCheckBox : public VC_CheckBox {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Paint() override;
    void DrawMark() override;
    virtual void DrawBox();

    void SetBox(const ImageProperty& image) { m_box = image; }
    const ImageProperty& GetMark() const { return m_mark; }
    void SetMark(const ImageProperty& image) { m_mark = image; }
    void SetApplyColor(bool on) { m_applyColor = on; }

private:
    ImageProperty m_box;
    ImageProperty m_mark;
    bool m_applyColor { false };
};
