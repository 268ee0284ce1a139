#pragma once
// Asks for the name of a watch-list group: a title, one input, OK and Cancel. OK answers 1 only for
// a name the group rule allows; the owner then reads it:
//
//     dialog->SetTitle(GetString(253)); dialog->SetDefaultName(current); dialog->DoModal(true);
//     ... OnChildClosed(dialog, 1): rename to dialog->GetName()
//
// Enter with a name in the box checks and confirms it as OK does; Enter on an empty box, Cancel and
// Escape answer 2, so the owner keeps the old name.
#include "ui/CustomUI.h"

class VC_Edit;
class VC_Label;

class AddGroupUI : public CustomUI {
public:
    std::string GetClassName() const override { return "AddGroupUI"; }
    UI* CreateInstance() const override { return new AddGroupUI(); }
    std::string GetLayoutFileName() const override { return "ui/addgroupui.xml"; }

    void SetTitle(const std::string& title);
    // Stands in the input the next time the dialog is shown, then is forgotten.
    void SetDefaultName(std::string name) { m_defaultName = std::move(name); }
    std::string GetName() const;

    virtual void ValidateName();
    virtual void Cancel();

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Control* m_bgPanel { nullptr };
    VC_Edit* m_codeEdit { nullptr };
    VC_Label* m_mainLabel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    std::string m_defaultName;
};
