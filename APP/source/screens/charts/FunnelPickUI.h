#pragma once
// The overlay picker of the Tav intraday chart: which CDP levels (five lines), EMA lines (three) and
// moving averages (six) the chart draws, each family behind a switch button. A family has two rows
// of boxes: the "on" row carries the choices and shows while the switch is down, the "off" row
// mirrors them while it is up; touching an off-row box switches the family on with the lines as
// shown, clearing the last on-row box switches it off.
//
// The choices live in the user profile ("CDPSwitch", "CDP", "EMASwitch", "EMA", "MASwitch", "MA"):
// every show reads them, OK and Return write and save them (result 1), Cancel and going back leave
// them (result 2). The opening chart reads them again when the result is 1.
#include "ui/CustomUI.h"

#include <array>
#include <cstddef>
#include <vector>

class VC_Button;
class VC_CheckBox;

class FunnelPickUI : public CustomUI {
public:
    enum Family : std::size_t { Cdp, Ema, Ma, FamilyCount };
    static constexpr std::array<std::size_t, FamilyCount> kLines { 5, 3, 6 };

    std::string GetClassName() const override { return "FunnelPickUI"; }
    UI* CreateInstance() const override { return new FunnelPickUI(); }
    std::string GetLayoutFileName() const override { return "ui/funnelpickui.xml"; }

    // Shows the family's on row while its switch is down, else its off row mirroring the choices.
    void ApplySwitch(Family family);
    void ApplyCdpSwitch() { ApplySwitch(Cdp); }
    void ApplyEmaSwitch() { ApplySwitch(Ema); }
    void ApplyMaSwitch() { ApplySwitch(Ma); }
    // A click on a box of the on row, or of the off row.
    void OnOnRowBox(Family family);
    void OnOffRowBox(Family family);
    void OnOk();
    void OnCancel();
    void OnInfo(VC_Control* sender);

    VC_Button* SwitchButton(Family family) const { return m_switches[family]; }
    VC_CheckBox* OnBox(Family family, std::size_t line) const;
    VC_CheckBox* OffBox(Family family, std::size_t line) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { }
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    std::array<VC_Button*, FamilyCount> m_switches {};
    std::array<std::vector<VC_CheckBox*>, FamilyCount> m_onBoxes;
    std::array<std::vector<VC_CheckBox*>, FamilyCount> m_offBoxes;
};
