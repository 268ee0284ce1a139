#pragma once
// Puts a list of stocks into several watch-list groups at once. The left list holds the groups with
// a tick and their count against the limit; a group that cannot take the listed stocks is marked
// full. The right list holds the stocks to add: the cross takes one off, the handle reorders. Groups
// can be reordered, renamed (a tap on the name) and made (by a typed name; a new group starts
// ticked). OK saves every group once; each ticked group gets the listed stocks it lacks:
//
//     dialog->SetStocks(symbols); dialog->DoModal(true);
//     ... OnChildClosed(dialog, 1): the groups were saved (the main frame reloads them)
#include "screens/groups/BatchGroupRow.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/GroupDialogControls.h"
#include "screens/groups/GroupEditStock.h"
#include "screens/groups/PendingGroupsSave.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/ListRowPointer.h"

#include <memory>
#include <string>
#include <vector>

class UI_ScrollCtrl;
class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class AddStockBatchUI : public CustomUI {
public:
    AddStockBatchUI();
    ~AddStockBatchUI() override;

    std::string GetClassName() const override { return "AddStockBatchUI"; }
    UI* CreateInstance() const override { return new AddStockBatchUI(); }
    std::string GetLayoutFileName() const override { return "ui/addstockbatchui.xml"; }

    // The stocks to add, in order; codes the stock table lacks are left out.
    void SetStocks(const std::vector<std::string>& codes);

    const std::vector<std::unique_ptr<BatchGroupRow>>& GetGroupRows() const { return m_groupRows; }
    const std::vector<std::unique_ptr<GroupEditStock>>& GetStockRows() const { return m_stockRows; }
    // The stocks still listed.
    int ListedCount() const;

    void OnAddGroupClick();
    void OnOkClick();
    void OnCancelClick();
    void ToggleTick(BatchGroupRow* row);
    void RemoveStock(GroupEditStock* stock);
    void DropGroup(std::size_t dragged, int contentY);
    void DropStock(std::size_t dragged, int contentY);
    void Rename(BatchGroupRow* row);
    BatchGroupRow* GroupAt(int x, int y) const;
    GroupEditStock* StockAt(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ClearRows();
    void LoadRows();
    void LayoutRows();
    StockGroupsDocument SavedGroups() const;
    bool HasChanges() const;
    UI_ScrollCtrl& GetStockScrollCtrl();
    int MeasureName(const std::string& text);
    std::string RowText(const BatchGroupRow& row) const;
    void OnGroupUp(int x, int y);
    void OnStockUp(int x, int y);
    void PaintGroupRow(const BatchGroupRow& row, int dx, int dy);
    void PaintStockRow(const GroupEditStock& stock, int dx, int dy);


    GroupDialogControls m_c;
    VC_Control* m_groupFullPanel { nullptr };
    VC_Label* m_totalLabel { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stockScroll;
    std::vector<std::unique_ptr<BatchGroupRow>> m_groupRows;
    BatchGroupRow* m_renameTarget { nullptr };
    std::vector<std::unique_ptr<GroupEditStock>> m_stockRows;
    ListRowPointer<BatchGroupRow> m_groups;
    ListRowPointer<GroupEditStock> m_stocks;
    PendingGroupsSave m_save;
    DialogHolder<EditGroupUI> m_renameDialog { *this };
};
