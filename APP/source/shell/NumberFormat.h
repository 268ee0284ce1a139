#pragma once
// Number texts of the chart and list screens: grouped digits, unit-scaled amounts, volumes counted
// in shares shown in trading units, and the rounding rules the screens share. Every text has the
// length it needs (no fixed buffer to overrun).
#include <cstddef>
#include <string>

// |a - b| <= 0.0001 (the single-precision constant).
bool NearlyEqual(double a, double b);
// Rounds half away from zero to n decimals; n < 0 returns x.
float RoundToDecimals(float x, int n);
// The ceiling of a positive value with a fraction; other values are cut toward zero.
int CeilPositive(double x);

// A percentage with the decimals and its sign, "+1.25%" and "-0.40%" (no "+" without plusSign); a
// value that shows as zero at those decimals has no sign ("0.00%", never "-0.00%" or "+0.00%"), and
// a value that is not a number shows as zero.
std::string SignedPercentText(double value, int decimals, bool plusSign = true);
// The sign the value shows with the decimals: 1, -1, or 0 when it shows as zero. Colours of rise and
// fall follow it, so that a text without a sign is never coloured.
int ShownSign(double value, int decimals);
// The value as it shows with the decimals: 0 (never -0) when its digits are all zeros, so that a
// format prints a change too small to show as "0.00", never "-0.00".
double ShownValue(double value, int decimals);
// A change and its percentage at two decimals as the quote lines show them, "+1.25(+0.40%)" and
// "-0.50(-0.16%)", with the sign the change shows; a change that shows as zero reads "0.00(0.00%)"
// with sign 0, and its caller draws it with no arrow (strings 1 and 2) and no rise or fall colour.
struct ShownChange {
    int sign { 0 };
    std::string text;

    // The arrow drawn after or before the text: string 1 for a rise, string 2 for a fall, none at zero.
    std::string Arrow() const;
};
ShownChange ChangeAndPercentText(double change, double percent);

// The value through string 16 with "," between groups of three digits: 1234567 gives "1,234,567".
void FormatThousands(int value, std::string& out);
// The same into the caller's buffer, cut to fit and always terminated (capacity counts the zero).
void FormatThousandsToBuffer(int value, char* buffer, size_t capacity);
// "-" for a negative value, "+" for a positive one with plusSign, none for one that shows as zero; the absolute value with the
// given decimals and its integer digits grouped by three: -1234.5 with 2 gives "-1,234.50".
void FormatNumberGrouped(double value, std::string& out, int decimals, bool plusSign);
void FormatNumberGroupedUnsigned(double value, int decimals, std::string& out);
// The amount in the largest fitting unit: hundred millions (string 36), ten thousands (string 35) or
// none, with "-" for a negative value and "+" for a positive one with plusSign; an amount that shows
// as zero at its unit has no sign ("0.00億", never "-0.00億").
void FormatAmountWithUnit(double value, std::string& out, int decimals, bool plusSign);
// The unit FormatAmountWithUnit writes the value in: 100000000, 10000 or 1. A column of amounts
// takes the unit of its largest, so that it keeps one unit.
double AmountUnitFor(double value);
// The amount in that unit (100000000: string 36, 10000: string 35, else none), signed as above. A
// whole amount (1 or more) that would show as zero in a larger unit takes the decimals it needs to
// show its first digit: a non-zero never reads as zero beside the column's larger amounts.
void FormatAmountInUnit(double value, double unit, std::string& out, int decimals, bool plusSign);
// The amount in that unit with exactly the decimals asked for, signed as above: the one form of a
// column's figures, where a net too small for the unit reads "0.00億" beside "+0.53億".
void FormatAmountInColumn(double value, double unit, std::string& out, int decimals, bool plusSign);
// An axis label of a volume or amount scale: hundred millions (string 36) from 10^8, ten thousands
// (string 35) from 10^4, the bare number below; whole units, with one decimal below a hundred units
// when the value has one: 300000 gives "30萬", 102000 "10.2萬", 16871000 "1687萬", 1500 "1500".
std::string AxisAmountText(double value);
// A count of thousandths (shares shown as trading units) with only the decimals needed:
// 1500 gives "1.5", 1234 "1.234", 2000 "2".
void FormatThousandths(int value, std::string& out);
