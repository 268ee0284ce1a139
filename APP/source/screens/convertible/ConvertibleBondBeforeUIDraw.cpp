// Drawing the listing-stage rows: the stock, its candle, the bond's name and price, then the
// columns of the page's plan, each cell painted by moving the hidden stamps into place.
#include "screens/convertible/ConvertibleBondBeforeUI.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/convertible/CBRow.h"
#include "shell/StringPreset.h"
#include "ui/DrawPrimitives.h"
#include "ui/ListPanelHandlers.h"

namespace {

constexpr int kPriceFormat = 9;
constexpr float kCandleBody = 10;
const ColorF kWhite { 1, 1, 1, 1 };
const ColorF kRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const ColorF kGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };

// Works on a copy of the label's style and replaces only its text colour, so the other font
// settings stay as they were.
void SetTextColour(VC_Label& label, const ColorF& colour)
{
    TextStyle font = label.GetFont();
    font.textColor = colour;
    label.SetFont(font);
}

} // namespace

const ColorF& ConvertibleBondBeforeUI::MarkColour(bool set) const
{
    return set ? kRed : kGreen;
}

// Above zero is red and below zero green, the same pair the marks use; zero falls through both
// tests to white, and so does NaN.
const ColorF& ConvertibleBondBeforeUI::SignColour(double value) const
{
    return value > 0 ? kRed : (value < 0 ? kGreen : kWhite);
}

// The next x is returned even when the label is missing, so later columns keep their places: x 100
// with a 60 wide column gives 160. A null colour keeps whatever colour the label was last given.
int ConvertibleBondBeforeUI::PaintCell(int column, int x, int top, const std::string& caption, const ColorF* colour)
{
    const int width = ColumnWidth(column);
    if (contentLabel) {
        contentLabel->SetLeft(x);
        contentLabel->SetWidth(width);
        contentLabel->SetCaption(caption);
        if (colour)
            SetTextColour(*contentLabel, *colour);
        PaintMoved(contentLabel, 0, top);
    }
    return x + width;
}

void ConvertibleBondBeforeUI::DrawRows(VC_Control* panel)
{
    if (!panel || !contentLabel)
        return;
    const int scroll = GetScrollPosition();
    for (const auto& owned : rows) {
        CBListingRow& row = *owned;
        if (!row.shown)
            continue;
        const int top = row.top - scroll;
        // A row is left out only when it lies wholly beyond an edge; touching the edge still
        // counts as on screen. With height 40 and scroll 100, a row at 40 gets top -60 and is
        // skipped, while one at 60 gets top -40, ends at 0 and is drawn.
        row.onScreen = !(top + row.height < 0 || top > panel->GetHeight());
        if (!row.onScreen)
            continue;
        int x = panel->GetLeft();
        // The last mark of the previous row leaves the shared label red or green, and columns 2 to
        // 4 pass no colour of their own, so without this they would inherit it.
        if (WhitensText())
            SetTextColour(*contentLabel, kWhite);
        const int width0 = ColumnWidth(0);
        // Both stamps share column 0 and get the same x and width; only their own vertical places
        // in the layout can keep them apart.
        for (auto [stamp, caption] : { std::pair { nameLabel, row.stockName + row.stockSymbol },
                 std::pair { industryLabel, row.classification } }) {
            if (!stamp)
                continue;
            stamp->SetLeft(x);
            stamp->SetWidth(width0);
            stamp->SetCaption(caption);
            PaintMoved(stamp, 0, top);
        }
        x += width0;
        const int width1 = ColumnWidth(1);
        // The label serves here only as the candle's box, so it must sit on column 1 before the
        // call. The candle gets half the label's height and starts a quarter down: with height 40
        // and top 20 it begins at 30 and is 20 high.
        contentLabel->SetLeft(x);
        contentLabel->SetWidth(width1);
        const int height = contentLabel->GetHeight();
        DrawCandle(*contentLabel, static_cast<float>(width1 / 2), kCandleBody, static_cast<float>(row.stockOpen),
            static_cast<float>(row.stockHigh), static_cast<float>(row.stockLow), static_cast<float>(row.stockLast),
            static_cast<float>(row.stockHigh), static_cast<float>(row.stockLow), 0, static_cast<float>(top + height / 4),
            -1, height / 2);
        x += width1;
        x = PaintCell(2, x, top, row.name, nullptr);
        x = PaintCell(3, x, top, QuotedPriceText(row.stockLast), nullptr);
        x = PaintCell(4, x, top, row.BondPriceText(), nullptr);
        DrawPlanColumns(row, x, top);
        PaintMoved(linePanel, 0, top);
    }
}

// The column numbers must agree with LayoutColumns, which puts the sort buttons over the same
// cells: marks stand in columns 6 to 8 on the first two functions and 8 to 10 on the third.
void ConvertibleBondBeforeUI::DrawPlanColumns(CBListingRow& row, int x, int top)
{
    if (funcIndex < 2) {
        x = PaintCell(5, x, top, funcIndex == 0 ? row.text10006 : row.text10007, &kWhite);
        for (auto [column, mark] : { std::pair { 6, row.markA }, std::pair { 7, row.markB }, std::pair { 8, row.markC } })
            x = PaintCell(column, x, top, MarkText(mark), &MarkColour(mark));
        return;
    }
    x = PaintCell(5, x, top, GetString(kPriceFormat, row.conversionPrice), &kWhite);
    x = PaintCell(6, x, top, row.dateText, &kWhite);
    // Both ends are shown in one cell, but KeyOf sorts this column by the first text alone.
    x = PaintCell(7, x, top, row.text10008 + "~" + row.text10009, &kWhite);
    for (auto [column, mark] : { std::pair { 8, row.markA }, std::pair { 9, row.markB }, std::pair { 10, row.markC } })
        x = PaintCell(column, x, top, MarkText(mark), &MarkColour(mark));
}
