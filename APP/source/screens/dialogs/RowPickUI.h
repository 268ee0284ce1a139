#pragma once
// The row picker: four boxes, one of which is ticked, each standing for the digit its caption
// begins with (the captions are the layout's). The dashboard block view asks with it how many units
// a row holds:
//
//     picker->DoModal(true);     // shows the number of the profile's "ShowBrowseNum" ticked
//     ... OnChildClosed(child == picker, result 1):
//         profile->ShowBrowseNum = picker->GetPickedRow(); profile->Save();
//
// A number that no caption starts with ticks the first box. OK and Enter answer 1; Cancel and Escape
// answer 2, the pick then not to be read.
#include "ui/CustomUI.h"

#include <array>

class VC_CheckBox;

class RowPickUI : public CustomUI {
public:
    std::string GetClassName() const override { return "RowPickUI"; }
    UI* CreateInstance() const override { return new RowPickUI(); }
    std::string GetLayoutFileName() const override { return "ui/rowpickui.xml"; }

    // The digit of the first ticked box, -1 when none is ticked (or its caption starts with no digit).
    int GetPickedRow() const;
    // Ticks the clicked box alone (a click on the ticked box keeps it ticked).
    void TickOnly(const VC_Control* box);
    void OnOk();
    void OnCancel();

    VC_CheckBox* GetBox(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_okButton { nullptr };
    std::array<VC_CheckBox*, 4> m_boxes {};
};
