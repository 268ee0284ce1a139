/*
 * Draws the cells and headers of a list straight onto its canvas. MoveTo takes positions within
 * the list, while penX and penY hold window pixels, so code that moves the pen saves those two
 * fields first and writes them back afterwards.
 */
#include "screens/chips/ChipsListCells.h"

#include "Plinth/base/Rect.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/MarketColours.h"

#include <string>

void DrawSignedCell(VC_Listbox& list, int cell, const Rect& rect, const SignedCellStyle& style)
{
    const auto& items = list.GetItems();
    // A column count below 1 would make the remainder below divide by zero.
    if (cell < 0 || cell >= static_cast<int>(items.size()) || style.columns < 1)
        return;
    Canvas& canvas = list.GetCanvas();
    const int penX = canvas.penX, penY = canvas.penY;
    const std::string& text = items[static_cast<std::size_t>(cell)];
    // Cells are numbered row by row: with 5 columns, cell 7 is in column 2 and tests bit 0b100.
    const unsigned bit = 1u << (cell % style.columns);
    if (!(style.valueColumns & bit) && style.textLeft) {
        TextStyle font = list.GetFont();
        font.hAlign = TextStyle::AlignLeft;
        canvas.SetTextStyle(font);
        canvas.MoveTo(rect.left + list.GetTextPadding(), 0);
        // MoveTo changed both coordinates; only the horizontal move is wanted, so the list's own
        // height is put back.
        canvas.penY = penY;
        canvas.TextOut(text);
    } else if (!(style.valueColumns & bit)) {
        canvas.TextOut(text);
    } else {
        float value = 0;
        if (style.floatColumns & bit) {
            ExtractFloat(text, value);
        } else {
            int whole = 0;
            ExtractInt(text, whole);
            value = static_cast<float>(whole);
        }
        // This is a copy, so the colour set for this cell does not stay in the list's font.
        TextStyle font = list.GetFont();
        if (value > 0)
            font.textColor = kRiseColour;
        else if (value < 0)
            font.textColor = kFallColour;
        else if (style.zeroInWhite)
            font.textColor = kEvenColour;
        canvas.SetTextStyle(font);
        // The value only picks the colour and the dash; the item's text is drawn unchanged, with
        // its formatting.
        canvas.TextOut(value != 0 ? text : std::string("-"));
    }
    // The bottom rule lies on the last pixel row inside the cell.
    const int y = style.ruleOnTop ? rect.top : rect.bottom - 1;
    canvas.penColor = kGridGrey;
    canvas.MoveTo(rect.left, y);
    canvas.LineTo(rect.right, y);
    // The pen is kept in window pixels: it is put back as it was, not moved within the list.
    canvas.penX = penX;
    canvas.penY = penY;
}

void DrawTwoLineHeader(VC_Listbox& list, int column, const Rect& rect)
{
    const auto& headers = list.GetHeaders();
    if (column < 0 || column >= static_cast<int>(headers.size()))
        return;
    Canvas& canvas = list.GetCanvas();
    const std::string& text = headers[static_cast<std::size_t>(column)];
    const std::size_t split = text.find("\\n");
    if (split == std::string::npos) {
        canvas.TextOut(text);
        return;
    }
    // The pen is kept in window pixels; the list's own origin in them gives the cell's middle there.
    const int penX = canvas.penX, penY = canvas.penY;
    canvas.MoveTo(0, 0);
    // With the list's origin at 100 and a cell from 0 to 40 the middle is 120; a measured height
    // of 16 puts the two parts at 112 and 128.
    const int middle = canvas.penY + (rect.top + rect.bottom) / 2;
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    canvas.penX = penX;
    canvas.penY = middle - height / 2;
    canvas.TextOut(text.substr(0, split));
    canvas.penX = penX;
    canvas.penY = middle + height / 2;
    // Skips both the backslash and the n; if the text ends there, the second part is empty.
    canvas.TextOut(text.substr(split + 2));
    canvas.penX = penX;
    canvas.penY = penY;
}
