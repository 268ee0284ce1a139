// The tone of a price against its reference, and the string-table text it prints a price with.
#include "ui/PriceTone.h"

#include <gtest/gtest.h>

#include <limits>

// Runs a table of prices through ToneAgainst and passes the tone it returns, not the expected one,
// to PriceTextId, so a wrong tone shows up in both checks.
TEST(PriceTone, APriceRisesOnlyAboveAndFallsOnlyBelowItsReference)
{
    const float open = 10.0f;
    // NaN is neither greater nor less than any number, so both comparisons fail and the tone stays
    // Even.
    const float unordered = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float price;
        // A pointer, so that null can stand for a missing reference.
        const float* reference;
        PriceTone tone;
        int textId;
    } const cases[] = {
        { "above", 10.05f, &open, PriceTone::Rise, 111 },
        { "below", 9.95f, &open, PriceTone::Fall, 112 },
        { "equal", 10.0f, &open, PriceTone::Even, 110 },
        { "no reference", 10.05f, nullptr, PriceTone::Even, 110 },
        { "unordered price", unordered, &open, PriceTone::Even, 110 },
        { "unordered reference", 10.05f, &unordered, PriceTone::Even, 110 },
    };
    for (const Case& c : cases) {
        const PriceTone tone = ToneAgainst(c.price, c.reference);
        EXPECT_EQ(tone, c.tone) << c.name;
        EXPECT_EQ(PriceTextId(tone), c.textId) << c.name;
    }
}
