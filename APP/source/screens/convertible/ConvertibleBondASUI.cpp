/*
 * Supplies the columns of one listing-stage page to the base class, which owns the rows, the
 * sorting and the quotes. Sort button n stands over title column n + 4, and the base calls
 * LayoutColumns again whenever the list or the frame changes. Keys 1 to 8 sort by the values
 * painted in cells 5 to 12, so a column changed in KeyOf must change in DrawPlanColumns too.
 */
#include "screens/convertible/ConvertibleBondASUI.h"

#include "Plinth/ui/VC_Listbox.h"
#include "screens/convertible/CBRow.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kPriceFormat = 9;
constexpr int kWholeFormat = 16;
constexpr int kPercentFormat = 70;
const ColorF kWhite { 1, 1, 1, 1 };

} // namespace

void ConvertibleBondASUI::LayoutColumns()
{
    const VC_Listbox* title = titleLists[static_cast<std::size_t>(funcIndex)];
    // The first four columns have no sort button here, so their widths are skipped; each placed
    // button then returns the x for the next.
    int x = (title ? title->GetLeft() : 0) + ColumnWidth(0) + ColumnWidth(1) + ColumnWidth(2) + ColumnWidth(3);
    for (int button = 0; button <= 8; ++button)
        x = PlaceSortButton(button, button + 4, x);
}

std::optional<ConvertibleBondBeforeUI::SortKey> ConvertibleBondASUI::KeyOf(int column) const
{
    switch (column) {
    case 0: return ByNumber([](const CBListingRow& r) { return double { r.number10016 }; });
    case 1: return ByNumber([](const CBListingRow& r) { return double { r.conversionPrice }; }, true);
    case 2: return ByNumber([](const CBListingRow& r) { return double { r.parity }; });
    case 3: return ByNumber([](const CBListingRow& r) { return double { r.number10012 }; });
    case 4: return ByText([](const CBListingRow& r) -> const std::string& { return r.text10011; });
    case 5: return ByNumber([](const CBListingRow& r) { return double(r.count10019); });
    case 6: return ByNumber([](const CBListingRow& r) { return double(r.count10020); });
    case 7: return ByNumber([](const CBListingRow& r) { return double(r.count10021); });
    case 8: return ByNumber([](const CBListingRow& r) { return double { r.number10022 }; });
    default: return std::nullopt;
    }
}

void ConvertibleBondASUI::DrawPlanColumns(CBListingRow& row, int x, int top)
{
    x = PaintCell(5, x, top, GetString(kPriceFormat, row.conversionPrice), &kWhite);
    // Parity rests on the conversion price, so a price of 0 shows a dash whatever parity the row
    // holds.
    x = PaintCell(6, x, top, row.conversionPrice == 0 ? std::string("-") : QuotedPriceText(row.parity), &kWhite);
    x = PaintCell(7, x, top, GetString(kPriceFormat, row.number10012), &kWhite);
    x = PaintCell(8, x, top, row.text10011, &kWhite);
    x = PaintCell(9, x, top, GetString(kWholeFormat, row.count10019), &SignColour(row.count10019));
    x = PaintCell(10, x, top, GetString(kWholeFormat, row.count10020), &SignColour(row.count10020));
    x = PaintCell(11, x, top, GetString(kWholeFormat, row.count10021), &SignColour(row.count10021));
    // The stored share is a fraction: 0.256 is shown from 25.6. Text and colour take the same
    // ShownValue result, so the sign colour follows the figure on display.
    PaintCell(12, x, top, GetString(kPercentFormat, ShownValue(row.number10022 * 100.0, 1)),
        &SignColour(ShownValue(row.number10022 * 100.0, 1)));
}
