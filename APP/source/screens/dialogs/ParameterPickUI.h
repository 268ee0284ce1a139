#pragma once
// The five screening parameters of the product's strategy page, kept in the user profile:
// "EstimateGold" (one of three boxes), "SpreadRate" (one of seven boxes), "ExcludeDayTradingForbidden"
// (a box of its own), "AttackUp" and "AttackDown" (one of five buttons each); -1 stands for none
// chosen. The page opens it modally and reads the profile after OK:
//
//     picker = new ParameterPickUI(); picker->Open(false); GetChildren().Add(picker);   // once
//     picker->DoModal(true);
//     ... OnChildClosed(child == picker, result 1): the profile holds the new choice, saved.
//
// Each showing starts from the profile. OK writes the choice into the profile and saves it (result
// 1); Cancel leaves the profile alone (2); Reset clears the choice on screen only. Escape does not
// close it, and it keeps the arrow keys from the page below.
#include "ui/CustomUI.h"

#include <array>

class UserProfile;
class VC_Button;
class VC_CheckBox;
class VC_Label;

class ParameterPickUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ParameterPickUI"; }
    UI* CreateInstance() const override { return new ParameterPickUI(); }
    std::string GetLayoutFileName() const override { return "ui/parameterpickui.xml"; }

    // Each chooses one of its group (null: none of it).
    void SelectEstimate(VC_CheckBox* box);
    void SelectRate(VC_CheckBox* box);
    void SelectUpButton(VC_Control* button);
    void SelectDownButton(VC_Control* button);
    void OnBanBox();
    void OnOk();
    void OnCancel();
    void OnReset();

    // The first chosen of a group in number order, or -1.
    int PickedEstimate() const;
    int PickedRate() const;
    int PickedUp() const;
    int PickedDown() const;
    bool IsBanTicked() const;

    VC_CheckBox* GetEstimateBox(int index) const { return m_estimateBoxes[static_cast<std::size_t>(index)]; }
    VC_CheckBox* GetRateBox(int index) const { return m_rateBoxes[static_cast<std::size_t>(index)]; }
    VC_CheckBox* GetBanBox() const { return m_banBox; }
    VC_Button* GetUpButton(int index) const { return m_upButtons[static_cast<std::size_t>(index)]; }
    VC_Button* GetDownButton(int index) const { return m_downButtons[static_cast<std::size_t>(index)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // The box takes the look of a ticked or an unticked box.
    void Restyle(VC_CheckBox* box);
    void ApplyProfile(const UserProfile& profile);

    VC_Control* m_bgPanel { nullptr };
    std::array<VC_CheckBox*, 3> m_estimateBoxes {};
    std::array<VC_CheckBox*, 7> m_rateBoxes {};
    VC_CheckBox* m_banBox { nullptr };
    std::array<VC_Button*, 5> m_upButtons {};
    std::array<VC_Button*, 5> m_downButtons {};
    // Hidden labels holding the text styles of an unticked (0) and a ticked (1) box.
    VC_Label* m_styleLabels[2] {};
};
