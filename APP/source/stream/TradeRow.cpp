/*
 * Splits a live trade text at its commas and fills the row from the pieces by position, testing
 * their count before it writes the first field.
 */
#include "stream/TradeRow.h"

#include "Plinth/base/TextConvert.h"
#include "shell/TextSplitter.h"
#include "stream/StreamText.h"

namespace {

double Decimal(const std::string& text)
{
    double value = 0;
    ExtractDouble(text, value);
    return value;
}

int32_t Integer(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

} // namespace

bool TradeRow::ReadLiveTrade(std::string_view text, std::string* timeDigits)
{
    const TextSplitter pieces(text, ',');
    const auto& p = pieces.Pieces();
    if (p.size() < 7)
        return false;
    timeText = TimeTextFromDigits(p[4]);
    if (timeDigits)
        *timeDigits = p[4];
    price = Decimal(p[0]);
    volume = Integer(p[1]);
    totalVolume = Integer(p[2]);
    value4 = Decimal(p[3]);
    bidPrice = Decimal(p[5]);
    askPrice = Decimal(p[6]);
    // The count alone tells the layouts apart: of 8 pieces p[7] is the sequence number, of 10 it
    // is the first extra. With 7 a reused row keeps its earlier extras and sequence number.
    if (p.size() == 10) {
        extraValue1 = Integer(p[7]);
        extraValue2 = Integer(p[8]);
        seq = Integer(p[9]);
    } else if (p.size() == 8) {
        seq = Integer(p[7]);
    }
    return true;
}
