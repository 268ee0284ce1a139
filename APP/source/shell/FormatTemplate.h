#pragma once
// printf-style formatting of string-table templates with arguments whose count and types are known.
//
// A specifier is "%" with optional flags, width and precision and one of the conversions
// a A e E f F g G (a number), d i o u x X (an integer), c (a character) or s (a text). "%N:" with a
// digit N makes it positional (argument index N); otherwise specifiers take the indexes 0, 1, 2, ...
// in order. "%%" is a literal "%". At most ten specifiers are formatted; any "%" after the tenth stays
// as it is. A specifier without an argument is replaced by nothing.
#include <initializer_list>
#include <string>
#include <string_view>

// One argument: an integer, a floating-point number or a text (the text is not copied, so it must
// outlive the formatting call, as temporaries in the call's own expression do).
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    FormatArg(int value) : m_kind(Kind::Integer), m_integer(value) { }
    FormatArg(unsigned value) : m_kind(Kind::Integer), m_integer(value) { }
    FormatArg(long value) : m_kind(Kind::Integer), m_integer(value), m_wide(true) { }
    FormatArg(unsigned long value) : m_kind(Kind::Integer), m_integer(static_cast<long long>(value)), m_wide(true) { }
    FormatArg(long long value) : m_kind(Kind::Integer), m_integer(value), m_wide(true) { }
    FormatArg(unsigned long long value) : m_kind(Kind::Integer), m_integer(static_cast<long long>(value)), m_wide(true) { }
    FormatArg(double value) : m_kind(Kind::Real), m_real(value) { }
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") { }
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) { }
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) { }

    Kind GetKind() const { return m_kind; }
    long long Integer() const { return m_integer; }
    double Real() const { return m_real; }
    std::string_view Text() const { return m_text; }
    // Whether the integer came from a 64-bit type (unsigned conversions of 32-bit values stay 32-bit).
    bool IsWide() const { return m_wide; }

private:
    Kind m_kind;
    long long m_integer { 0 };
    double m_real { 0 };
    std::string_view m_text;
    bool m_wide { false };
};

// The template with each specifier replaced by its argument. A fixed-point conversion ("%.2f") whose
// digits are all zeros writes zero without a sign ("0.00", never "-0.00" or "+0.00"). A number given to "%s" is written in
// decimal; an integer given to a number conversion converts (and back); a text given to a number
// conversion gives an empty field. "%n", "%p" and anything that is not a specifier stay literal.
std::string FormatTemplate(std::string_view text, std::initializer_list<FormatArg> args);
