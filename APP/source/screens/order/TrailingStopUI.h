#pragma once
// The trailing-stop options dialog: three rates, one ticked. Showing it ticks the profile's stored
// choice ("TrailingStop", 0 to 2); the ticked box's caption takes the style of the hidden label
// "BtnLabel1", the others that of "BtnLabel0". Confirming stores the first ticked box (1 when none
// is ticked), saves the profile and closes with ResultOk; a profile that cannot be written says so
// first, the first time in the run only (the choice holds for the rest of the run). Cancel, Escape
// and Enter close it with ResultCancel and store nothing.
#include "ui/CustomUI.h"

#include <array>

class VC_CheckBox;
class VC_Label;

class TrailingStopUI : public CustomUI {
public:
    static constexpr int kRateCount = 3;

    std::string GetClassName() const override { return "TrailingStopUI"; }
    UI* CreateInstance() const override { return new TrailingStopUI(); }
    std::string GetLayoutFileName() const override { return "ui/trailingstopui.xml"; }

    // Ticks the clicked box alone (a click on the ticked box keeps it ticked).
    void TickOnly(const VC_Control* box);
    // The first ticked box, or 1 when none is.
    int GetChoice() const;
    void OnOk();
    void OnCancel();

    VC_CheckBox* GetBox(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // Closes the dialog as confirmed.
    void Confirm();

    std::array<VC_CheckBox*, kRateCount> m_boxes {};
    std::array<VC_Label*, 2> m_captionStyles {};
};
