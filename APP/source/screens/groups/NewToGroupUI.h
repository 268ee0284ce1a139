#pragma once
// A page over the main frame's content that puts one stock into watch-list groups: the code box
// finds the stock, the list shows every group with a tick (the groups holding the stock checked) and
// a last row that makes a new group. Confirming saves every changed group in one save; "add and
// continue" puts the stock into the ticked groups and starts over with another stock.
//
//     page->SetStock("2330");   // optional: opened for this stock, the code box fixed
//     page->DoModal(true);
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/GroupCheckItem.h"
#include "screens/groups/PendingGroupsSave.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"

#include <memory>
#include <string>
#include <vector>

class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class NewToGroupUI : public CustomUI {
public:
    // UI messages of the page: add the stock and continue with another, and leave.
    static constexpr int kAddAndContinue = 4;
    static constexpr int kLeave = 5;

    std::string GetClassName() const override { return "NewToGroupUI"; }
    UI* CreateInstance() const override { return new NewToGroupUI(); }
    std::string GetLayoutFileName() const override { return "ui/newtogroupui.xml"; }

    void SetStock(const std::string& code);
    void SetNewGroupName(std::string name) { m_pendingName = std::move(name); }

    const std::vector<std::unique_ptr<GroupCheckItem>>& GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<GroupCheckItem>>& GetResults() const { return m_results; }
    const std::string& GetChosenCode() const { return m_chosenCode; }
    bool IsOpenedForOneStock() const { return m_forOneStock; }

    // A tap on a row of the group list, or of the result list.
    void TapItem(std::size_t index, int x);
    void PickResult(std::size_t index);
    void Confirm();
    void AddAndContinue();
    void Leave();

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void LoadItems();
    void MarkGroupsHolding(const std::string& code);
    void LayoutList(std::vector<std::unique_ptr<GroupCheckItem>>& list, bool results);
    int ItemAt(int x, int y, const std::vector<std::unique_ptr<GroupCheckItem>>& list) const;
    void OnCodeEditChange();
    void OnCodeEditMouseDown();
    void AddStockToTickedGroups();
    bool HasChanges() const;
    void SaveGroups();
    bool IsNewGroupRow(const GroupCheckItem& item) const;
    void PaintItems();
    void PaintResults();
    void OnListDown(int x, int y);
    void OnListUp(int x, int y);
    int ScrollPosition() const;
    VC_Control* ShownList() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Button* m_checkBox { nullptr };
    VC_Control* m_searchListPanel { nullptr };
    VC_Control* m_searchTopPanel { nullptr };
    VC_Control* m_searchPanel { nullptr };
    VC_Control* m_searchBtmPanel { nullptr };
    VC_Label* m_searchLabel { nullptr };
    VC_Control* m_newGroupPanel { nullptr };
    VC_Label* m_newGroupLabel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_mainLabel { nullptr };
    VC_Edit* m_codeEdit { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_continueButton { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };

    std::vector<std::unique_ptr<GroupCheckItem>> m_items;
    std::vector<std::unique_ptr<GroupCheckItem>> m_results;
    int m_pressed { -1 };
    std::string m_chosenCode;
    bool m_forOneStock { false };
    bool m_settingText { false };
    std::string m_pendingName;
    PendingGroupsSave m_save;
    DialogHolder<EditGroupUI> m_nameDialog { *this };
};
