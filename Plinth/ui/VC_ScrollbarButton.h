#pragma once
// An arrow button at one end of a scroll bar: a press steps the position by the page size
// towards its end. It places itself at its end of the bar on every tick.

#include "Plinth/ui/VC_BitButton.h"

class VC_Scrollbar;

class VC_ScrollbarButton : public VC_BitButton {
public:
    VC_ScrollbarButton(VC_Scrollbar& owner, bool plus);

    void Tick() override;
    void MouseDown(int button, int x, int y) override;

    bool IsPlus() const { return m_plus; }

private:
    VC_Scrollbar& m_owner;
    bool m_plus { false };
};
