#pragma once
// Puts one stock into the member's watch-list groups. Every group is listed with a tick; the groups
// holding the stock show ticked and stay so (a click on one says it holds the stock; the stock
// leaves a group in the group editor or by the watch list's delete), a group that holds the most
// stocks a group may and not this one is marked full and cannot be ticked. OK saves every group
// once, the newly ticked ones with the stock first:
//
//     if (dialog->SetStock("2330")) dialog->DoModal(true);
//     ... OnChildClosed(dialog, 1): the groups were saved (the main frame reloads them)
//
// OK without a changed tick answers 2 and sends nothing.
#include "screens/groups/AddStockRow.h"
#include "screens/groups/PendingGroupsSave.h"
#include "ui/CustomUI.h"

#include <memory>
#include <string>
#include <vector>

class StockPreset;
class VC_Label;
class VC_Scrollbar;

class AddStockUI : public CustomUI {
public:
    std::string GetClassName() const override { return "AddStockUI"; }
    UI* CreateInstance() const override { return new AddStockUI(); }
    std::string GetLayoutFileName() const override { return "ui/addstockui.xml"; }

    // The stock's preset, or null (the dialog's stock then stays as it was).
    const StockPreset* SetStock(const std::string& stockNo);
    const std::string& GetStock() const { return m_stockNo; }

    void OnOk();
    void OnCancel();
    // Clicks the row as the pointer does (a full group, and one that holds the stock, refuse).
    void ClickRow(std::size_t index);

    const std::vector<std::unique_ptr<AddStockRow>>& GetRows() const { return m_rows; }
    // The row under a window point, full rows excluded; -1 when none.
    int RowAt(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void LoadRows();
    void LayoutRows();
    void PaintRows();
    void SaveGroups();
    int ScrollPosition() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_groupPanel { nullptr };
    VC_Control* m_fullPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_checkBox { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Label* m_groupLabel { nullptr };
    VC_Control* m_nameEdit { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    std::vector<std::unique_ptr<AddStockRow>> m_rows;
    int m_pressedRow { -1 };
    std::string m_stockNo;
    PendingGroupsSave m_save;
};
