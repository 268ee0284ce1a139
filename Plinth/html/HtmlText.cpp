#include "Plinth/html/HtmlText.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/HexText.h"
#include "Plinth/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Finds "name" followed by the separator in the search copy; a hit glued to a byte that
// rejects it is skipped. npos when there is none; else the position after the separator.
std::size_t FindKey(const std::string& copy, std::string_view name, char separator, bool (*rejects)(char))
{
    std::string key(name);
    key += separator;
    for (std::size_t from = 0;;) {
        const std::size_t hit = copy.find(key, from);
        if (hit == std::string::npos)
            return std::string::npos;
        if (hit == 0 || !rejects(copy[hit - 1]))
            return hit + key.size();
        from = hit + name.size();
    }
}

struct NamedColour {
    std::string_view name;
    std::uint32_t rgb;
};

constexpr std::array<NamedColour, 11> kColourNames { {
    { "black", 0x000000 },
    { "white", 0xFFFFFF },
    { "red", 0xFF0000 },
    { "green", 0x00FF00 },
    { "blue", 0x0000FF },
    { "yellow", 0xFFFF00 },
    { "pink", 0xFF00FF },
    { "gray", 0x808080 },
    { "purple", 0x400080 },
    { "cyan", 0x00FFFF },
    { "orange", 0xFF8000 },
} };

std::string Utf8Of(char32_t code)
{
    std::string out;
    WideToUtf8(std::wstring(1, static_cast<wchar_t>(code)), out);
    return out;
}

// "#NNN" or "#xHH": the character, nothing for controls, U+FFFD for what is no character.
std::string DecodeNumericEntity(std::string_view digits)
{
    const bool hex = !digits.empty() && (digits.front() == 'x' || digits.front() == 'X');
    if (hex)
        digits.remove_prefix(1);
    if (digits.empty())
        return {};
    std::uint32_t code = 0;
    for (char c : digits) {
        const int value = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
        if (value < 0)
            return {};
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value), 0x110000);
    }
    if (code == 0 || code >= 0x110000 || (code >= 0xD800 && code <= 0xDFFF))
        return Utf8Of(0xFFFD);
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return {};
    return Utf8Of(code);
}

} // namespace

bool MatchTagName(std::string_view tag, std::string_view name, bool& closing)
{
    closing = false;
    if (tag.empty())
        return false;
    std::size_t p = 0;
    if (tag[0] == '/') {
        closing = true;
        p = 1;
    }
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\r' || tag[p] == '\n'))
        ++p;
    std::size_t end = p;
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '\r' && tag[end] != '\n')
        ++end;
    if (end - p != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (LowerAscii(tag[p + i]) != name[i])
            return false;
    }
    return true;
}

std::string ExtractAttributeValue(std::string_view text)
{
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        return std::string(text.substr(0, text.find('"')));
    }
    return std::string(text.substr(0, text.find(' ')));
}

std::string GetAttribute(std::string_view tag, std::string_view name)
{
    std::string copy(tag);
    bool nameMode = true;
    for (char& c : copy) {
        if (IsBlank(c))
            nameMode = true;
        else if (c == '=')
            nameMode = false;
        else if (nameMode)
            c = LowerAscii(c);
    }
    const std::size_t value = FindKey(copy, name, '=', IsLowerLetter);
    if (value == std::string::npos)
        return {};
    return ExtractAttributeValue(tag.substr(value));
}

std::string GetStyleProperty(std::string_view style, std::string_view name)
{
    std::string copy(style);
    bool nameMode = true;
    for (char& c : copy) {
        if (IsBlank(c))
            nameMode = true;
        else if (c == ':' || c == ';')
            nameMode = false;
        else if (nameMode)
            c = LowerAscii(c);
    }
    const std::size_t value = FindKey(copy, name, ':', [](char c) { return c == '-' || c == '_' || IsLowerLetter(c); });
    if (value == std::string::npos)
        return {};
    std::string_view rest = style.substr(value);
    rest = rest.substr(0, rest.find(';'));
    const std::size_t first = rest.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(rest.substr(first));
}

int ParseHtmlInt(std::string_view text)
{
    std::size_t p = 0;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    long long value = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p)
        value = std::min<long long>(value * 10 + (text[p] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::int32_t ParseHtmlColor(std::string_view text)
{
    std::int64_t value = -1;
    if (text.size() > 2 && text.front() == '#') {
        std::int64_t read = 0;
        std::size_t digits = 0;
        for (std::size_t p = 1; p < text.size() && HexDigitValue(text[p]) >= 0; ++p, ++digits) {
            read = read * 16 + HexDigitValue(text[p]);
            if (read > INT32_MAX)
                return -1;
        }
        if (digits == 0)
            return -1;
        value = read;
    } else {
        for (const NamedColour& colour : kColourNames) {
            if (colour.name == text)
                value = colour.rgb;
        }
        if (value < 0)
            return -1;
    }
    const auto v = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16));
}

int ParseHtmlSize(std::string_view text)
{
    const int n = ParseHtmlInt(text);
    if (text.find("pt") != std::string_view::npos)
        return n;
    if (text.find("px") != std::string_view::npos)
        return static_cast<int>(static_cast<long long>(n) * 12 / 16);
    static constexpr int kSteps[] = { 8, 10, 12, 16, 20, 24 };
    if (n >= 1 && n <= 6)
        return kSteps[n - 1];
    return n;
}

std::string DecodeEntity(std::string_view name)
{
    if (name == "quot")
        return "\"";
    if (name == "lt")
        return "<";
    if (name == "gt")
        return ">";
    if (name == "nbsp")
        return " ";
    if (name == "amp")
        return "&";
    if (!name.empty() && name.front() == '#')
        return DecodeNumericEntity(name.substr(1));
    return {};
}

bool IsEntityName(std::string_view name)
{
    return name == "quot" || name == "lt" || name == "gt" || name == "nbsp" || name == "amp"
        || (!name.empty() && name.front() == '#');
}

void ParseSourceRect(std::string_view text, int& left, int& top, int& width, int& height)
{
    int* values[] = { &left, &top, &width, &height };
    std::size_t p = 0;
    for (int* value : values) {
        while (p < text.size() && IsBlank(text[p]))
            ++p;
        *value = ParseHtmlInt(text.substr(p));
        if (p < text.size() && (text[p] == '-' || text[p] == '+'))
            ++p;
        while (p < text.size() && IsDigit(text[p]))
            ++p;
    }
}

std::string PercentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(static_cast<char>(c)) || c == '-' || c == '_'
            || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
