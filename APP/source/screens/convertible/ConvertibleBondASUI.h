#pragma once
// The listing-stage page of the bonds being listed: five lists, nine sortable columns (conversion
// price, parity, close, conversion start, three counts and the converted share).
#include "screens/convertible/ConvertibleBondBeforeUI.h"

class ConvertibleBondASUI : public ConvertibleBondBeforeUI {
public:
    std::string GetClassName() const override { return "ConvertibleBondASUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondASUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertibleasui.xml"; }

    int GetTypeButtonCount() const override { return 5; }
    int GetColumnCount() const override { return 9; }
    int DefaultSortColumn() const override { return 4; }
    void LayoutColumns() override;
    std::optional<SortKey> KeyOf(int column) const override;

protected:
    void DrawPlanColumns(CBListingRow& row, int x, int top) override;
};
