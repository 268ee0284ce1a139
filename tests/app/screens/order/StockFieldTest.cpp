// What the order form's stock field names, from the shipped stock table: a stock only when the text
// is its code (alone or before its name), or when the search finds that stock alone; and the tick
// grid each instrument of the table is priced on.
#include "tests/app/data/ShippedTablesFixture.h"

#include "screens/order/OrderTicket.h"
#include "screens/order/StockField.h"

#include <gtest/gtest.h>

namespace {

using StockFieldOfTheOrderForm = ShippedTablesFixture;

TEST_F(StockFieldOfTheOrderForm, TheFieldNamesAStockOnlyWhenItsTextIsThatStock)
{
    struct Case {
        const char* text;
        const char* chosen;
        int rows; // what the search offers; -1 several
    };
    const Case cases[] = {
        { "", "", 0 },
        { "9999", "", 0 },             // no such stock
        { "23301", "", 0 },
        { "2330", "2330", 1 },         // a code typed whole
        { "2330 泰光", "2330", 0 },     // as the field shows a chosen stock
        { "2330 泰", "2330", 0 },       // its name being edited
        { "9999 泰光", "", 0 },
        { "23", "", 9 },               // the start of several codes
        { "005", "", 2 },
        { "0050", "0050", 1 },         // an ETF
        { "泰光", "2330", 1 },          // the one name that holds the text
        { "精密", "", -1 },
        { "7332", "", 0 },             // emerging board: not ordered here
    };
    for (const Case& c : cases) {
        const StockFieldReading reading = ReadStockField(c.text);
        EXPECT_EQ(reading.code, c.chosen) << "\"" << c.text << "\"";
        if (c.rows >= 0) {
            EXPECT_EQ(reading.rows.size(), static_cast<size_t>(c.rows)) << "\"" << c.text << "\"";
        } else {
            EXPECT_GT(reading.rows.size(), 1u) << "\"" << c.text << "\"";
        }
    }
}

TEST_F(StockFieldOfTheOrderForm, EachInstrumentTakesTheTickTableOfItsKind)
{
    EXPECT_EQ(TickTableOf("0050"), TickTable::Etf);
    EXPECT_EQ(TickTableOf("00878"), TickTable::Etf);
    EXPECT_EQ(TickTableOf("2330"), TickTable::Stock);
    EXPECT_EQ(TickTableOf("9999"), TickTable::Stock);
}

} // namespace
