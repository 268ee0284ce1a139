#include "shell/NumberFormat.h"

#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kTenthInSingle = static_cast<double>(0.1f); // 0.10000000149011612

// The format "%.0<decimals>f" as the screens have always built it.
std::string DecimalsFormat(int decimals, const char* suffix)
{
    return StringPrintf("%%.0%df%s", std::max(0, decimals), suffix);
}

// The digits with "," after every digit whose count from the end is a multiple of three.
std::string GroupDigits(std::string_view digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const size_t fromEnd = digits.size() - 1 - i;
        if (fromEnd > 0 && fromEnd % 3 == 0)
            out += ',';
    }
    return out;
}

// Printed digits with nothing but zeros show no sign.
bool ShowsAsZero(std::string_view number)
{
    return number.find_first_of("123456789") == std::string_view::npos;
}

} // namespace

bool NearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= static_cast<double>(0.0001f);
}

float RoundToDecimals(float x, int n)
{
    if (n < 0)
        return x;
    const float scale = std::pow(10.0f, static_cast<float>(n));
    const float sign = x < 0 ? -1.0f : 1.0f;
    const float steps = std::trunc(std::fabs(x) * scale + 0.5f);
    // A tiny negative value rounds to 0, not to -0 (which prints as "-0.00").
    return steps == 0.0f ? 0.0f : sign * steps / scale;
}

int CeilPositive(double x)
{
    if (!(x > INT_MIN && x < INT_MAX))
        return x > 0 ? INT_MAX : x < 0 ? INT_MIN : 0;
    const double whole = std::trunc(x);
    const float fraction = static_cast<float>(x - whole);
    return static_cast<int>(whole) + (x > 0 && fraction > 0 ? 1 : 0);
}

int ShownSign(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    // Decided on the printed digits, so that the sign always agrees with the text.
    if (ShowsAsZero(StringPrintf("%.*f", std::clamp(decimals, 0, 9), std::fabs(value))))
        return 0;
    return value > 0 ? 1 : -1;
}

double ShownValue(double value, int decimals)
{
    return ShownSign(value, decimals) == 0 ? 0.0 : value;
}

std::string SignedPercentText(double value, int decimals, bool plusSign)
{
    const int places = std::clamp(decimals, 0, 9);
    const int sign = ShownSign(value, places);
    const char* prefix = sign < 0 ? "-" : (sign > 0 && plusSign ? "+" : "");
    return StringPrintf("%s%.*f%%", prefix, places, sign == 0 ? 0.0 : std::fabs(value));
}

std::string ShownChange::Arrow() const
{
    return sign > 0 ? GetString(1) : sign < 0 ? GetString(2) : std::string();
}

ShownChange ChangeAndPercentText(double change, double percent)
{
    const int sign = std::isfinite(percent) ? ShownSign(change, 2) : 0;
    if (sign == 0)
        return { 0, "0.00(0.00%)" };
    return { sign, StringPrintf("%s%.2f(%s)", sign > 0 ? "+" : "-", std::fabs(change), SignedPercentText(percent, 2).c_str()) };
}

void FormatThousands(int value, std::string& out)
{
    out = GetString(16, value);
    if (out.size() <= 3)
        return;
    const size_t firstDigit = out.front() == '-' ? 1 : 0;
    for (size_t pos = out.size() - 3; pos > firstDigit; pos -= 3) {
        out.insert(pos, 1, ',');
        if (pos < 3)
            break;
    }
}

void FormatThousandsToBuffer(int value, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    std::string text;
    FormatThousands(value, text);
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void FormatNumberGrouped(double value, std::string& out, int decimals, bool plusSign)
{
    const std::string number = StringPrintf(DecimalsFormat(decimals, "").c_str(), std::fabs(value));
    const char* sign = ShowsAsZero(number) ? "" : value < 0 ? "-" : plusSign ? "+" : "";
    const size_t point = number.find('.');
    const std::string_view whole = std::string_view(number).substr(0, point);
    out = sign + GroupDigits(whole) + (point == std::string::npos ? std::string() : number.substr(point));
}

void FormatNumberGroupedUnsigned(double value, int decimals, std::string& out)
{
    FormatNumberGrouped(value, out, decimals, false);
}

double AmountUnitFor(double value)
{
    const double a = std::fabs(value);
    if (a / 10000 / 10000 >= kTenthInSingle)
        return 100000000;
    if (a / 10000 >= kTenthInSingle)
        return 10000;
    return 1;
}

namespace {

void WriteAmountInUnit(double value, double unit, std::string& out, int decimals, bool plusSign, bool widenSmall)
{
    const double a = std::isfinite(value) ? std::fabs(value) : 0.0;
    const auto write = [&](int places) {
        const std::string format = DecimalsFormat(places, "%s");
        if (unit == 100000000)
            return StringPrintf(format.c_str(), a / 100000000, GetString(36).c_str());
        if (unit == 10000)
            return StringPrintf(format.c_str(), a / 10000, GetString(35).c_str());
        return StringPrintf(format.c_str(), a, "");
    };
    std::string number = write(decimals);
    // A column keeps the unit of its largest amount: a whole amount too small for that unit at the
    // decimals asked for takes the decimals it needs, so that it never reads as none (20萬 in a
    // column of 億 is "0.002億", not "0.00億").
    constexpr int kMostExtraDecimals = 8; // down to one in a hundred million
    for (int extra = 1; widenSmall && extra <= kMostExtraDecimals && a >= 1 && unit > 1 && ShowsAsZero(number); ++extra)
        number = write(std::max(0, decimals) + extra);
    const char* sign = ShowsAsZero(number) ? "" : value < 0 ? "-" : value > 0 && plusSign ? "+" : "";
    out = sign + number;
}

} // namespace

void FormatAmountInUnit(double value, double unit, std::string& out, int decimals, bool plusSign)
{
    WriteAmountInUnit(value, unit, out, decimals, plusSign, true);
}

void FormatAmountInColumn(double value, double unit, std::string& out, int decimals, bool plusSign)
{
    WriteAmountInUnit(value, unit, out, decimals, plusSign, false);
}

void FormatAmountWithUnit(double value, std::string& out, int decimals, bool plusSign)
{
    FormatAmountInUnit(value, AmountUnitFor(value), out, decimals, plusSign);
}

std::string AxisAmountText(double value)
{
    if (!std::isfinite(value))
        return "0";
    const double a = std::fabs(value);
    const char* sign = value <= -0.5 ? "-" : "";
    if (a < 10000)
        return sign + StringPrintf("%.0f", a);
    const bool hundredMillions = a >= 100000000;
    const double scaled = hundredMillions ? a / 100000000 : a / 10000;
    const int decimals = scaled < 100 && std::fmod(std::round(scaled * 10), 10.0) != 0 ? 1 : 0;
    return sign + StringPrintf("%.*f", decimals, scaled) + GetString(hundredMillions ? 36 : 35);
}

void FormatThousandths(int value, std::string& out)
{
    // Negative counts read like positive ones with a sign; whole multiples of 100000000 keep their
    // count of units.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    const char* sign = value < 0 ? "-" : "";
    const double units = static_cast<double>(magnitude) / 1000.0;
    if (magnitude % 10 > 0)
        out = sign + StringPrintf("%.3f", units);
    else if (magnitude % 100 > 0)
        out = sign + StringPrintf("%.2f", units);
    else if (magnitude % 1000 > 0)
        out = sign + StringPrintf("%.1f", units);
    else if (magnitude > 0)
        out = sign + StringPrintf("%lld", magnitude / 1000);
    else
        out = "0";
}
