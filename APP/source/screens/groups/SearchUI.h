#pragma once
// Finds one stock by number or name. Typing lists the matching stocks under the input ("number
// name"); Enter, OK or a tap on a row picks one (Enter picks the first row when none is selected).
// Below, the last ten picks, newest first (the profile's "SearchHistory"): a tap picks the row again,
// its add mark opens the add-stock dialog for it. The answer is 1 with GetPicked(), or 2:
//
//     search->DoModal(true);
//     ... OnChildClosed(search, 1): OpenStock(search->GetPicked())
#include "screens/groups/AddStockUI.h"
#include "screens/groups/SearchListItem.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/StockSearchBox.h"

#include <string>
#include <vector>

class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class SearchUI : public CustomUI {
public:
    static constexpr std::size_t kHistoryLength = 10;

    std::string GetClassName() const override { return "SearchUI"; }
    UI* CreateInstance() const override { return new SearchUI(); }
    std::string GetLayoutFileName() const override { return "ui/searchui.xml"; }

    // Moves the input (and the list under it) to a window point.
    void PlaceAt(int x, int y);
    const std::string& GetPicked() const { return m_picked; }
    const std::vector<SearchListItem>& GetHistory() const { return m_history; }

    void Confirm();
    void OnCancel();
    // The history row under a window point, or -1.
    int HistoryAt(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void LoadHistory();
    void RememberPick();
    void PaintHistory();
    void OnHistoryUp(int x, int y);
    void OnStockEditChange();
    void OnStockEditKeyDown(int key);
    int HistoryScroll() const;

    VC_Control* m_basePanel { nullptr };
    VC_Control* m_addPanel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_stockListPanel { nullptr };
    VC_Edit* m_stockEdit { nullptr };
    VC_Listbox* m_searchListBox { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    std::vector<SearchListItem> m_history;
    int m_pressedHistory { -1 };
    std::string m_picked;
    StockSearchBox m_search;
    DialogHolder<AddStockUI> m_addStock { *this };
};
