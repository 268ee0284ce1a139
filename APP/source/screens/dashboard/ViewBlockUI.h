#pragma once
// The dashboard page: the stocks of one watch-list group as a scrolling grid of equal tiles, N to a
// row and N rows to the visible page (N from the profile's "ShowBrowseNum", 4 by default). Chart
// mode shows intraday chart tiles, unit mode K-line units ended by the add-stock tile; unless the
// user hides them ("HideExponent") the grid starts with the tiles of the two exchange indices and
// the index future. The block requests no market data itself: each tile loads and subscribes its
// own. An added or removed stock is written into the member's groups and sent to the member
// service; the grid follows once the save is accepted. ViewIndependentBlockUI is the variant of a
// detached window.
#include "screens/dashboard/ViewGroupUI.h"
#include "screens/groups/PendingGroupsSave.h"
#include "ui/DashboardPage.h"
#include "ui/DialogHolder.h"

#include <memory>
#include <string>
#include <vector>

class GroupEditUI;
class RowPickUI;
class StockGroupsDocument;
class VC_Button;
class VC_CheckBox;
class VC_Listbox;
class VC_Scrollbar;

class ViewBlockUI : public ViewGroupUI, public DashboardPage {
public:
    ViewBlockUI();
    ~ViewBlockUI() override;

    std::string GetClassName() const override { return "ViewBlockUI"; }
    UI* CreateInstance() const override { return new ViewBlockUI; }
    std::string GetLayoutFileName() const override { return "ui/viewblockui.xml"; }

    void ClearContent() override;
    void Reload() override;
    void SelectGroup(ViewGroupItem* item) override;
    StockInfo* CreateStockInfo(std::string code) override;
    void OpenGroupEditor() override;
    void HideChildren() override;
    void FitToMainFrame() override;

    // The add-stock tile's OK and a unit's delete button.
    void AddStock(const std::string& code);
    void RemoveStock(const std::string& code);
    // Every group written with the pending edit applied and sent to the member service.
    void SaveGroups();
    // The groups document of the items with the edit applied to the current group: removeCode left
    // out, addCode appended; groups and stocks renumbered from 1 in list order.
    static StockGroupsDocument EditedDocument(const std::vector<std::unique_ptr<ViewGroupItem>>& items,
        const std::string& currentId, const std::string& removeCode, const std::string& addCode);

    void SelectMode(VC_Control* checkBox);
    void ApplyPeriod();
    void ScrollHorizontally();
    void ScrollVertically();
    // The units-per-row picker (UI message 14, the detached block's setting button).
    void OpenRowPicker();

    int GetMode() const { return mode; }
    int GetUnitsPerRow() const { return unitsPerRow; }
    const std::vector<CustomUI*>& GetUnits() const { return units; }
    const std::vector<std::unique_ptr<StockInfo>>& GetStockInfos() const { return stockInfos; }
    VC_Scrollbar* GetHScrollBar() const { return hScrollBar; }
    VC_Scrollbar* GetVScrollBar() const { return vScrollBar; }
    VC_Control* GetStockListPanel() const { return stockListPanel; }
    VC_CheckBox* GetExpCheckBox() const { return expCheckBox; }
    VC_Control* GetNonePanel() const { return nonePanel; }
    const std::string& GetAddCode() const { return addCode; }
    const std::string& GetRemoveCode() const { return removeCode; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The rectangle tiles are shown in: the main frame's content (the detached block: its own).
    virtual Rect VisibleRect() const;
    // Opens the stock's detail page (UI message 10).
    virtual void OpenStockDetail(const std::string& symbol, int value);
    // Sizes, places and keeps a tile.
    void AppendUnit(CustomUI* tile);
    void CloseUnits();
    void UpdateScrollBars();
    void ShowUnitsInView();
    bool HandleWheel(const UiMessage& message);
    void HandleKey(int key);
    void CellSize(int& width, int& height) const;

    VC_CheckBox* modeCheckBox0 { nullptr };
    VC_CheckBox* modeCheckBox1 { nullptr };
    VC_CheckBox* expCheckBox { nullptr };
    VC_Button* selectButton { nullptr };
    VC_Button* selectOpenButton { nullptr };
    VC_Listbox* selectListBox { nullptr };
    VC_Control* stockListPanel { nullptr };
    VC_Scrollbar* hScrollBar { nullptr };
    VC_Scrollbar* vScrollBar { nullptr };
    VC_Control* hBarPanel { nullptr };
    VC_Control* vBarPanel { nullptr };
    VC_Control* nonePanel { nullptr };
    VC_Control* noneLabel { nullptr };
    VC_Control* mainLabel { nullptr };
    std::vector<std::unique_ptr<StockInfo>> stockInfos;
    std::string removeCode;
    std::string addCode;
    int unitsPerRow { 4 };
    int mode { 0 };
    bool showNewUnit { true };
    DialogHolder<GroupEditUI> groupEditor { *this };
    DialogHolder<RowPickUI> rowPicker { *this };
    std::vector<CustomUI*> units;
    // Each tile's place before scrolling.
    std::vector<std::pair<int, int>> homes;
    PendingGroupsSave pendingSave;
};
