/*
 * Supplies the sort buttons, sort keys and plan cells of the listed bonds' page, while the base
 * class keeps the rows and decides when to lay out, sort and paint. Its two lists can differ in
 * column count, so both the layout and the painting depend on the list chosen.
 */
#include "screens/convertible/ConvertibleBondAfterUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "ui/ScreenControls.h"

namespace {

constexpr int kPriceFormat = 9;
constexpr int kPercentFormat = 70;

} // namespace

void ConvertibleBondAfterUI::LayoutColumns()
{
    const VC_Listbox* title = titleLists[static_cast<std::size_t>(funcIndex)];
    int x = (title ? title->GetLeft() : 0) + ColumnWidth(0) + ColumnWidth(1) + ColumnWidth(2) + ColumnWidth(3);
    const int columns = title ? title->ColumnCount() : 0;
    for (int button = 0; button <= 4; ++button) {
        // A title with 8 columns places buttons 0 to 3 and hides button 4, whose column 8 it
        // lacks. Without a title the count is 0 and all five are hidden.
        if (button + 4 < columns)
            x = PlaceSortButton(button, button + 4, x);
        else
            ShowControl(sortButtons[static_cast<std::size_t>(button)], false);
    }
}

std::optional<ConvertibleBondBeforeUI::SortKey> ConvertibleBondAfterUI::KeyOf(int column) const
{
    switch (column) {
    case 0: return ByNumber([](const CBListingRow& r) { return double { r.number10016 }; });
    case 1: return ByText([](const CBListingRow& r) -> const std::string& { return r.text10011; });
    // Keys 2 to 4 call the same row methods as the painted cells, so the order agrees with the
    // figures shown.
    case 2: return ByNumber([](const CBListingRow& r) { return r.ConversionPremium(); });
    case 3: return ByNumber([](const CBListingRow& r) { return r.ConversionValue(); });
    case 4: return ByNumber([](const CBListingRow& r) { return r.PremiumRate(); });
    default: return std::nullopt;
    }
}

void ConvertibleBondAfterUI::DrawPlanColumns(CBListingRow& row, int x, int top)
{
    x = PaintCell(5, x, top, row.text10011, nullptr);
    // The figures of the stock's price that column 3 shows, not of the record's older one.
    x = PaintCell(6, x, top, GetString(kPriceFormat, row.ConversionPremium()), nullptr);
    x = PaintCell(7, x, top, GetString(kPriceFormat, row.ConversionValue()), nullptr);
    // The premium rate is painted on the first list alone.
    if (funcIndex == 0)
        PaintCell(8, x, top, GetString(kPercentFormat, row.PremiumRate()), nullptr);
}
