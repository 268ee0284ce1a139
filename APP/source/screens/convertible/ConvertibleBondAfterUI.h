#pragma once
// The listing-stage page of the listed bonds: two lists, five sortable columns; its cells keep the
// content label's own colour.
#include "screens/convertible/ConvertibleBondBeforeUI.h"

class ConvertibleBondAfterUI : public ConvertibleBondBeforeUI {
public:
    std::string GetClassName() const override { return "ConvertibleBondAfterUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondAfterUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertibleafterui.xml"; }

    int GetTypeButtonCount() const override { return 2; }
    int GetColumnCount() const override { return 5; }
    int DefaultSortColumn() const override { return 1; }
    void LayoutColumns() override;
    std::optional<SortKey> KeyOf(int column) const override;

protected:
    void DrawPlanColumns(CBListingRow& row, int x, int top) override;
    bool WhitensText() const override { return false; }
};
