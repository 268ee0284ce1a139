// What the order form's stock field names, from the shipped stock table: a stock only when the text
// is its code (alone or before its name), or when the search finds that stock alone; what the keys
// typed into a field that completes them; and the tick grid each instrument of the table is priced on.
#include "tests/app/data/ShippedTablesFixture.h"

#include "screens/order/OrderTicket.h"
#include "screens/order/StockField.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(StockFieldTyping, AKeyAtTheCaretGoesOnFromWhatTheKeysTyped)
{
    // The field shows "2330 泰光" once "233" named it, the caret after "233".
    const std::string shown = "2330 泰光";
    struct Case {
        const char* what;
        const char* typed; // what the keys had typed of the field's text
        const char* text;  // the field's text after the change
        int caret;         // and its caret
        const char* then;
    };
    const Case cases[] = {
        { "the next digit", "233", "23300 泰光", 4, "2330" },
        { "a digit that names no stock", "233", "23390 泰光", 4, "2339" },
        { "two keys at once", "23", "233330 泰光", 4, "2333" },
        { "a Backspace", "233", "230 泰光", 2, "23" },
        { "a digit after the whole code", "2330", "23301 泰光", 5, "23301" },
        { "a key in the name", "233", "2330 泰x光", 9, "2330 泰x光" },
        { "a key before the caret's place", "233", "52330 泰光", 1, "52330 泰光" },
        { "a field that shows what was typed", "2330 泰光", "2330 泰光x", 12, "2330 泰光x" },
        { "an emptied field", "233", "", 0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedStockText(shown, c.typed, c.text, c.caret), c.then) << c.what;
}

TEST(StockFieldTyping, AStocksNameStandsOnlyBesideItsOwnCode)
{
    struct Case {
        const char* what;
        const char* typed;
        const char* chosen; // the text of the stock the typed text names, or none
        const char* shown;
        size_t typedShown;
    };
    const Case cases[] = {
        { "fewer digits naming a stock", "640", "6403 興茂", "6403 興茂", 3 },
        { "a code and its name", "6403 興茂", "6403 興茂", "6403 興茂", 11 },
        { "a key in the name", "2330 泰x光", "2330 泰光", "2330 泰光", 4 },
        { "a code typed before another stock's name", "2303 興茂", "2303 華豐", "2303 華豐", 4 },
        { "a name found alone", "泰光", "2330 泰光", "2330 泰光", 11 },
        { "the first digit edited into no stock", "2403 興茂", "", "2403", 4 },
        { "the first digit taken off", "403 興茂", "", "403", 3 },
        { "digits naming none", "23309", "", "23309", 5 },
        { "a name naming none", "精密", "", "精密", 6 },
    };
    for (const Case& c : cases) {
        const StockFieldText shown = ShownStockField(c.typed, c.chosen);
        EXPECT_EQ(shown.text, c.shown) << c.what;
        EXPECT_EQ(shown.typed, c.typedShown) << c.what;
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
