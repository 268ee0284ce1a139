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
    if (cell < 0 || cell >= static_cast<int>(items.size()) || style.columns < 1)
        return;
    Canvas& canvas = list.GetCanvas();
    const int penX = canvas.penX, penY = canvas.penY;
    const std::string& text = items[static_cast<std::size_t>(cell)];
    const unsigned bit = 1u << (cell % style.columns);
    if (!(style.valueColumns & bit)) {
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
        TextStyle font = list.GetFont();
        if (value > 0)
            font.textColor = kRiseColour;
        else if (value < 0)
            font.textColor = kFallColour;
        else if (style.zeroInWhite)
            font.textColor = kEvenColour;
        canvas.SetTextStyle(font);
        canvas.TextOut(value != 0 ? text : std::string("-"));
    }
    const int y = style.ruleOnTop ? rect.top : rect.bottom - 1;
    canvas.penColor = kGridGrey;
    canvas.MoveTo(rect.left, y);
    canvas.LineTo(rect.right, y);
    canvas.MoveTo(penX, penY);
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
    const int penX = canvas.penX, penY = canvas.penY;
    int width = 0, height = 0;
    canvas.MeasureText(text, width, height);
    const int middle = (rect.top + rect.bottom) / 2;
    canvas.MoveTo(penX, middle - height / 2);
    canvas.TextOut(text.substr(0, split));
    canvas.MoveTo(penX, middle + height / 2);
    canvas.TextOut(text.substr(split + 2));
    canvas.MoveTo(penX, penY);
}
