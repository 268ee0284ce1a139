#pragma once
// Edits the member's whole stock pool at once: every group as a row that expands to show its stocks
// as chips, with an add chip last that opens the stock search at its place. Groups are added by a
// typed name, renamed by a tap on the name, reordered by the handle and deleted by the cross; a tap
// on a stock chip deletes it. OK saves the whole set once; Cancel drops every edit.
//
//     editor->DoModal(true);
//     ... OnChildClosed(editor, 1): the groups were saved (the main frame reloads them)
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/PendingGroupsSave.h"
#include "screens/groups/SearchUI.h"
#include "screens/groups/StockEditRow.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"

#include <memory>
#include <string>
#include <vector>

class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class StockEditUI : public CustomUI {
public:
    std::string GetClassName() const override { return "StockEditUI"; }
    UI* CreateInstance() const override { return new StockEditUI(); }
    std::string GetLayoutFileName() const override { return "ui/stockeditui.xml"; }

    const std::vector<std::unique_ptr<StockEditRow>>& GetRows() const { return m_rows; }

    void OnAddGroup();
    void OnOk();
    void OnCancel();
    // What a click at a point relative to the list does (delete mark, expand toggle, name, chips).
    void ClickAt(int x, int y);
    void DropRow(std::size_t dragged, int contentY);
    // The live row whose band holds the point (relative to the list), or null.
    StockEditRow* RowAt(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void LoadRows();
    void LayoutRows();
    bool HasChanges() const;
    int ScrollPosition() const;
    int MeasureName(const std::string& text);
    int MeasureChip(const std::string& text);
    std::unique_ptr<StockEditItem> MakeStockChip(const std::string& code, const std::string& text);
    std::unique_ptr<StockEditItem> MakeAddChip() const;
    int ChipLineHeight() const;
    int HeaderHeight() const;
    int DetailLeft(const StockEditRow& row) const;
    void OpenSearchAt(StockEditRow& row, StockEditItem& chip);
    void PaintRows();
    void PaintRow(const StockEditRow& row, int dx, int dy);
    void OnListDown(int x, int y);
    void OnListMove(int x, int y);
    void OnListUp(int x, int y);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_groupListPanel { nullptr };
    VC_Control* m_groupBoardPanel { nullptr };
    VC_Control* m_groupBasePanel { nullptr };
    VC_Control* m_groupDelPanel { nullptr };
    VC_Control* m_groupMovePanel { nullptr };
    VC_Control* m_addPanel { nullptr };
    VC_Control* m_addLabel { nullptr };
    VC_Button* m_detailButton { nullptr };
    VC_Control* m_groupLinePanel { nullptr };
    VC_Label* m_groupNameLabel { nullptr };
    VC_Control* m_stockBasePanel { nullptr };
    VC_Control* m_stockDelPanel { nullptr };
    VC_Label* m_stockNameLabel { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_addButton { nullptr };
    VC_Edit* m_nameEdit { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };

    std::vector<std::unique_ptr<StockEditRow>> m_rows;
    StockEditRow* m_pressedRow { nullptr };
    StockEditRow* m_target { nullptr };
    StockEditRow* m_draggedRow { nullptr };
    int m_grabX { 0 };
    int m_grabY { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    PendingGroupsSave m_save;
    DialogHolder<SearchUI> m_searchDialog { *this };
    DialogHolder<EditGroupUI> m_nameDialog { *this };
};
