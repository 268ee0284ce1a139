// The watch-list chart view's edits of the member's groups: the search box of the bottom bar finds a
// stock by number or name and opens the add-to-groups dialog for it; a tap on the remove mark of the
// current row takes the stock out of the current group, and every group is saved through the member
// service. The profile and the hub take the groups only once the service accepts them.
#include "screens/watchchart/ViewKamaUI.h"

#include "data/StockSearch.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "screens/groups/AddStockUI.h"
#include "ui/ScreenControls.h"



void ViewKamaUI::OnAddEditPointerDown()
{
    if (addEdit)
        addEdit->SetText({});
    ShowControl(searchListBox, false);
}

void ViewKamaUI::OnAddEditChanged()
{
    if (!addEdit || !searchListBox)
        return;
    const std::string text = addEdit->GetText();
    if (text.empty())
        return;
    // The listed and OTC boards are offered.
    StockSearchOptions options;
    options.highestListed = 2;
    std::vector<std::string> rows = SearchStockRows(text, options);
    const bool single = rows.size() == 1;
    const std::string only = single ? StockNumberOfRow(rows.front()) : std::string();
    searchListBox->SetItems(std::move(rows));
    searchListBox->SetRowIndex(-1);
    ShowControl(searchListBox, true);
    searchListBox->BringToFront();
    if (!single)
        return;
    if (AddStockUI* dialog = addStockDialog.Get()) {
        dialog->SetStock(only);
        dialog->DoModal(true);
    }
    ShowControl(searchListBox, false);
}

void ViewKamaUI::OnSearchListPicked()
{
    if (!searchListBox)
        return;
    const int row = searchListBox->GetRowIndex();
    const std::string text = ListRowText(searchListBox, row);
    if (row < 0 || text.empty())
        return;
    if (AddStockUI* dialog = addStockDialog.Get()) {
        dialog->SetStock(StockNumberOfRow(text));
        dialog->DoModal(true);
    }
    ShowControl(searchListBox, false);
}

void ViewKamaUI::RemoveCurrentStockFromGroup()
{
    if (currentSymbol.empty() || pendingSave.IsPending())
        return;
    // Every group written in its order, the current one without the stock (each of its entries);
    // groups and stocks renumbered from 1 in the order written.
    pendingSave.Send(ViewBlockUI::EditedDocument(groupItems, currentGroupId, currentSymbol, {}), GetClassName());
}
