/*
 * Cuts a date out of a text by fixed positions and turns it into a row's display texts.
 */
#include "screens/chips/ChipsDate.h"

#include "Plinth/base/TextConvert.h"
#include "screens/chips/ChipsRow.h"
#include "shell/StringPreset.h"

namespace {

// substr throws when from lies past the end; Read's length check rules that out.
int Piece(const std::string& text, std::size_t from, std::size_t length)
{
    int value = 0;
    ExtractInt(std::string_view(text).substr(from, length), value);
    return value;
}

} // namespace

bool ChipsDate::Read(const std::string& text)
{
    if (text.size() < 8)
        return false;
    year = Piece(text, 0, 4);
    month = Piece(text, 4, 2);
    day = Piece(text, 6, 2);
    return true;
}

void SetRowDates(ChipsRow& row, const ChipsDate& date, const std::string& text, KLineAxisLabeller& labeller)
{
    row.shortDate = GetString(106, date.month, date.day);
    row.fullDate = GetString(107, date.year, date.month, date.day);
    // The labeller carries state between calls, so rows must be dated in chart order.
    row.axisMark = labeller.Label(date.year, date.month, text.substr(0, 4), text.substr(4, 2));
}
