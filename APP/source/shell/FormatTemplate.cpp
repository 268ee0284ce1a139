#include "shell/FormatTemplate.h"

#include "shell/StringPrintf.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxSpecifiers = 10;

struct Specifier {
    size_t start { 0 };   // position of the "%" in the working copy
    size_t length { 0 };  // up to and including the conversion character
    int index { 0 };      // argument index
    std::string text;     // the replacement, filled when an argument reaches it
};

bool IsConversion(char c)
{
    return c != 0 && std::strchr("aAeEfFgGdiouxXcs", c) != nullptr;
}

// Flags, width, precision and length modifiers that may stand between "%" and the conversion.
bool IsModifier(char c)
{
    return c != 0 && std::strchr("-+ #0123456789.'hlqLjzt*", c) != nullptr;
}

// Formats one argument with the flags, width and precision of its specifier. The length modifiers
// and any "*" of the template are dropped: the argument's own type decides what is passed.
std::string FormatOne(std::string_view spec, const FormatArg& arg)
{
    const char conversion = spec.back();
    std::string format = "%";
    for (char c : spec.substr(1, spec.size() - 2)) {
        if (std::strchr("hlqLjzt*", c) == nullptr)
            format += c;
    }

    if (conversion == 's') {
        if (arg.GetKind() == FormatArg::Kind::Text)
            return StringPrintf((format + 's').c_str(), std::string(arg.Text()).c_str());
        const std::string number = arg.GetKind() == FormatArg::Kind::Real ? StringPrintf("%g", arg.Real())
                                                                           : StringPrintf("%lld", arg.Integer());
        return StringPrintf((format + 's').c_str(), number.c_str());
    }
    if (arg.GetKind() == FormatArg::Kind::Text)
        return {};
    if (conversion == 'c')
        return StringPrintf((format + 'c').c_str(), static_cast<int>(arg.GetKind() == FormatArg::Kind::Real ? static_cast<long long>(arg.Real()) : arg.Integer()));
    if (std::strchr("aAeEfFgG", conversion)) {
        const double value = arg.GetKind() == FormatArg::Kind::Real ? arg.Real() : static_cast<double>(arg.Integer());
        std::string text = StringPrintf((format + conversion).c_str(), value);
        // A fixed-point figure whose digits are all zeros is zero: no "-0.00", no "+0.00".
        if ((conversion == 'f' || conversion == 'F') && std::isfinite(value)
            && text.find_first_of("123456789") == std::string::npos) {
            std::erase_if(format, [](char c) { return c == '+' || c == ' '; });
            text = StringPrintf((format + conversion).c_str(), 0.0);
        }
        return text;
    }
    const long long value = arg.GetKind() == FormatArg::Kind::Real ? static_cast<long long>(arg.Real()) : arg.Integer();
    if (conversion == 'd' || conversion == 'i')
        return StringPrintf((format + "ll" + conversion).c_str(), value);
    // Unsigned conversions show a 32-bit argument's own bits, as for a plain int.
    const unsigned long long bits = arg.IsWide() ? static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(static_cast<unsigned>(value));
    return StringPrintf((format + "ll" + conversion).c_str(), bits);
}

} // namespace

std::string FormatTemplate(std::string_view text, std::initializer_list<FormatArg> args)
{
    std::string copy(text);
    std::vector<Specifier> specifiers;
    int sequential = 0;

    size_t pos = 0;
    while ((pos = copy.find('%', pos)) != std::string::npos) {
        if (static_cast<int>(specifiers.size()) == kMaxSpecifiers)
            break;
        if (pos + 1 >= copy.size())
            break;  // a trailing "%" is a literal
        if (copy[pos + 1] == '%') {
            copy.erase(pos, 1);
            pos += 1;
            continue;
        }
        Specifier spec;
        spec.start = pos;
        const bool positional = copy[pos + 1] >= '0' && copy[pos + 1] <= '9' && pos + 2 < copy.size() && copy[pos + 2] == ':';
        size_t scan = positional ? pos + 3 : pos + 1;
        while (scan < copy.size() && IsModifier(copy[scan]))
            ++scan;
        if (scan >= copy.size() || !IsConversion(copy[scan])) {
            // Not a specifier ("%n", "%p", a stray "%"): leave it as text.
            pos += 1;
            continue;
        }
        if (positional) {
            spec.index = copy[pos + 1] - '0';
            copy.erase(pos + 1, 2);
            scan -= 2;
        } else {
            spec.index = sequential++;
        }
        spec.length = scan + 1 - pos;
        specifiers.push_back(std::move(spec));
        pos = scan + 1;
    }

    // Arguments go out in index order: the first specifier of index i takes the next argument.
    auto next = args.begin();
    for (int i = 0; i < static_cast<int>(specifiers.size()) && next != args.end(); ++i) {
        for (Specifier& spec : specifiers) {
            if (spec.index == i) {
                spec.text = FormatOne(std::string_view(copy).substr(spec.start, spec.length), *next++);
                break;
            }
        }
    }

    std::string out;
    out.reserve(copy.size());
    size_t from = 0;
    for (const Specifier& spec : specifiers) {
        out.append(copy, from, spec.start - from);
        out += spec.text;
        from = spec.start + spec.length;
    }
    out.append(copy, from, std::string::npos);
    return out;
}
