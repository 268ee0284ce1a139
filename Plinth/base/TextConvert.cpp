/*
 * Reads one value from the front of a text and appends values to a text. Unsigned and bool values
 * go through a string stream, while int, float and double are scanned by hand and do not depend on
 * the locale. A reader hands back the unread rest, so a caller can feed that rest to the next
 * reader and walk through a list. The writers share two templates, one with the stream's default
 * format and one with exact digits.
 */
#include "Plinth/base/TextConvert.h"

#include <charconv>
#include <climits>
#include <sstream>

namespace {

template <typename T>
std::string ExtractValue(const std::string& text, T& value)
{
    std::istringstream in(text);
    in >> value;
    // An out-of-range value also sets fail, after the stream has stored a limit; that is replaced
    // by zero. 4294967296 gives 0 as an unsigned, and 2 gives false as a bool.
    if (in.fail()) {
        value = T {};
        return {};
    }
    // At the end of the text tellg would return -1, and substr would throw on it.
    if (in.eof())
        return {};
    return text.substr(static_cast<size_t>(in.tellg()));
}

template <typename T>
void AppendValue(std::string& text, T value)
{
    std::ostringstream out;
    out << value;
    if (!text.empty())
        text += ' ';
    text += out.str();
}

template <typename T>
void AppendExactValue(std::string& text, T value)
{
    // The largest double in fixed notation has 309 digits before the point.
    char digits[400];
    // Without a precision, to_chars writes the fewest digits that identify the value within its
    // own type T. A float must therefore not be widened to double on the way here, or digits of
    // its binary form would show.
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (!text.empty())
        text += ' ';
    text.append(digits, written.ec == std::errc() ? written.ptr : digits);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t SkipSpace(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    return pos;
}

// The rest after a number that stopped at pos: up to a zero byte, empty at the end of the text.
std::string RestFrom(std::string_view text, size_t pos)
{
    const std::string_view rest = text.substr(pos);
    // Without a zero byte find returns npos, and substr then takes everything.
    return std::string(rest.substr(0, rest.find('\0')));
}

// The characters a stream would gather for a floating-point number: sign, digits with one point,
// then an exponent once some digit was seen.
size_t ScanReal(std::string_view text, size_t pos)
{
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    bool digits = false;
    bool point = false;
    // A second point ends the number: 1.2.3 is gathered as 1.2 and leaves .3.
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos]))
            digits = true;
        else if (text[pos] == '.' && !point)
            point = true;
        else
            break;
    }
    // The exponent sign is gathered even if no digit follows. ExtractReal then refuses the whole
    // number, so "1e" stores 0, not 1.
    if (digits && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
    }
    return pos;
}

// from_chars reads the classic format whatever the process locale says about decimal points.
template <typename Real>
std::string ExtractReal(std::string_view text, Real& value)
{
    const size_t start = SkipSpace(text);
    if (start == text.size())
        return {};
    const size_t end = ScanReal(text, start);
    std::string_view number = text.substr(start, end - start);
    // from_chars does not accept a plus sign. For "+-5" the scan stops at the minus, nothing
    // remains after this step, and 0 is stored.
    if (number.starts_with('+'))
        number.remove_prefix(1);
    Real read = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    // from_chars must use up every gathered character. Words such as "inf" and "nan" fail too, as
    // ScanReal gathers no letters at the front and the number is empty.
    if (number.empty() || error != std::errc() || stop != number.data() + number.size()) {
        value = 0;
        return {};
    }
    value = read;
    return RestFrom(text, end);
}

} // namespace

std::string ParseLeadingUInt(const std::string& text, unsigned& value)
{
    return ExtractValue(text, value);
}

std::string ParseLeadingBool(const std::string& text, bool& value)
{
    return ExtractValue(text, value);
}

std::string ParseLeadingValue(std::string_view text, char& value)
{
    const size_t pos = SkipSpace(text);
    if (pos == text.size())
        return {};
    value = text[pos];
    return RestFrom(text, pos + 1);
}

std::string ExtractInt(std::string_view text, int& value)
{
    size_t pos = SkipSpace(text);
    if (pos == text.size())
        return {};
    bool negative = false;
    // The index moves past either sign; only a minus sets the flag.
    if (text[pos] == '+' || text[pos] == '-')
        negative = text[pos++] == '-';
    const size_t digitsStart = pos;
    long long magnitude = 0;
    bool overflow = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        // The bound is one above INT_MAX because -2147483648 has that magnitude. Holding the value
        // there keeps the next multiplication within long long however many digits follow.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            overflow = true;
            magnitude = static_cast<long long>(INT_MAX) + 1;
        }
    }
    // No digit was found, as in "abc" or a lone "-".
    if (pos == digitsStart) {
        value = 0;
        return {};
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // 2147483648 without a minus passes the loop unflagged and is caught here.
    if (overflow || signedValue > INT_MAX || signedValue < INT_MIN) {
        value = negative ? INT_MIN : INT_MAX;
        return {};
    }
    value = static_cast<int>(signedValue);
    return RestFrom(text, pos);
}

std::string ExtractFloat(std::string_view text, float& value)
{
    return ExtractReal(text, value);
}

std::string ExtractDouble(std::string_view text, double& value)
{
    return ExtractReal(text, value);
}

void AppendBoolText(std::string& text, bool value)
{
    AppendValue(text, value ? 1 : 0);
}

void AppendSignedIntWithSpace(std::string& text, int value)
{
    AppendValue(text, value);
}

void AppendUIntWithSpace(std::string& text, unsigned value)
{
    AppendValue(text, value);
}

// Six significant digits turn 23035.73 into 23035.7; AppendExactFloatWithSpace keeps the full
// value.
void AppendFloatWithSpace(std::string& text, float value)
{
    AppendValue(text, value);
}

void AppendSpacedNumber(std::string& text, double value)
{
    AppendValue(text, value);
}

void AppendExactFloatWithSpace(std::string& text, float value)
{
    AppendExactValue(text, value);
}

void AppendExactNumberWithSpace(std::string& text, double value)
{
    AppendExactValue(text, value);
}
