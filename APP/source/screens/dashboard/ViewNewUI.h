#pragma once
// The last tile of the dashboard's unit grid: a framed search field with its drop-down list of
// matching stocks ("number name") and an OK button that asks the block to add the stock to the
// current watch-list group. A text that starts with a digit matches the start of the stock
// numbers, any other text a part of the names; a single match fills the field at once.
#include "ui/CustomUI.h"

#include <array>
#include <string>

class VC_Edit;
class VC_Listbox;

class ViewNewUI : public CustomUI {
public:
    std::string GetClassName() const override { return "ViewNewUI"; }
    UI* CreateInstance() const override { return new ViewNewUI; }
    std::string GetLayoutFileName() const override { return "ui/viewnewui.xml"; }

    void Search();
    void PickMatch();
    void ClearSearch();
    void Confirm();

    VC_Edit* GetStockEdit() const { return stockEdit; }
    VC_Listbox* GetStockListBox() const { return stockListBox; }
    VC_Control* GetOkButton() const { return okButton; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* bgPanel { nullptr };
    VC_Control* minPanel { nullptr };
    std::array<VC_Control*, 7> mainPanels {};
    VC_Control* titleLabel { nullptr };
    VC_Listbox* stockListBox { nullptr };
    VC_Edit* stockEdit { nullptr };
    VC_Control* okButton { nullptr };
};
