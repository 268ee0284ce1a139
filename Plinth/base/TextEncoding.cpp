/*
 * Converts text between narrow, wide, UTF-8 and UTF-16 forms and measures how many bytes one
 * character takes. NarrowToWide, WideToNarrow, NextCharLength and CharLengthAt follow the global
 * TextCodePage: for UTF-8 they use the hand-written routines here, for other code pages iconv.
 * Utf8ToWide, WideToUtf8 and Utf16ToWide ignore that setting. The code page conversions stop at
 * the first zero character, and one that iconv refuses gives an empty text. A wide character is
 * taken to hold a whole code point.
 */
#include "Plinth/base/TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

// Read anew on each call, so a change affects the next conversion, not text converted before.
uint32_t TextCodePage = kUtf8CodePage;

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr uint32_t kMaxEncodable = 0x1FFFFF; // what a four-byte sequence can hold

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Each continuation byte carries six bits, highest first: U+4E2D becomes E4 B8 AD.
void AppendUtf8(uint32_t unit, std::string& out)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        if (unit > kMaxEncodable)
            unit = kReplacement;
        out += static_cast<char>(0xF0 | (unit >> 18));
        out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) as the platform
// conversion of the UTF-8 code page does it: a bad sequence becomes one U+FFFD per byte that
// cannot start a character.
std::wstring DecodeUtf8Lenient(std::string_view in)
{
    std::wstring out;
    out.reserve(in.size());
    size_t i = 0;
    const size_t n = in.size();
    auto at = [&](size_t k) -> unsigned char { return static_cast<unsigned char>(in[k]); };
    while (i < n) {
        unsigned char lead = at(i);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        uint32_t minimum = 0;
        // C0 and C1 could only start overlong forms, and F5 and above lie beyond U+10FFFF. These
        // leads, like a stray continuation byte, keep length 0 and are refused below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        size_t k = 1;
        // Stops at the end of the text or at the first byte that is no continuation, so k is the
        // number of bytes that belong to this sequence.
        for (; length && k < length && i + k < n && IsContinuation(at(i + k)); ++k)
            code = (code << 6) | (at(i + k) & 0x3F);
        // The minimum catches overlong forms: E0 80 AF decodes to 0x2F, which is below 0x800.
        if (length == 0 || k < length || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += kReplacement;
            // Bytes already taken into the sequence are passed over together, and the byte that
            // broke it is looked at again: E4 B8 41 gives one U+FFFD and then "A".
            i += length == 0 ? 1 : k;
            continue;
        }
        out += static_cast<wchar_t>(code);
        i += length;
    }
    return out;
}

std::string EncodeUtf8Lenient(std::wstring_view in)
{
    std::string out;
    out.reserve(in.size());
    for (wchar_t unit : in) {
        // As an unsigned value, a negative wchar_t becomes a large number and is replaced by the
        // range check.
        auto code = static_cast<uint32_t>(unit);
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            code = kReplacement;
        AppendUtf8(code, out);
    }
    return out;
}

// Owns one iconv descriptor for its lifetime. Copying is disabled because two owners would close
// the same descriptor.
class IconvConverter {
public:
    // iconv_open takes the target encoding first. For a pair it does not support it returns -1,
    // which Convert reports as a failure.
    IconvConverter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) { }
    ~IconvConverter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts all of the input or nothing.
    bool Convert(const void* input, size_t inputBytes, std::vector<char>& output)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // Room for four bytes per input byte, enough for a single-byte text that becomes 32-bit
        // wide characters. iconv reports a full buffer as an error, so a short one would fail the
        // conversion.
        output.assign(inputBytes * 4 + 16, 0);
        // iconv wants a non-const pointer although it only reads the input.
        char* in = const_cast<char*>(static_cast<const char*>(input));
        char* out = output.data();
        size_t inLeft = inputBytes;
        size_t outLeft = output.size();
        // iconv moves both pointers and lowers both counters. It also returns -1 for input that is
        // invalid or breaks off inside a character, so nothing partial is handed out.
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            return false;
        output.resize(output.size() - outLeft);
        return true;
    }

private:
    iconv_t m_cd;
};

// Builds the encoding name for iconv: 950 becomes "CP950".
std::string CodePageName(uint32_t codePage)
{
    return "CP" + std::to_string(codePage);
}

std::string_view BeforeNul(std::string_view text)
{
    // Without a zero byte find returns npos, and min turns that into the full length.
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

std::wstring_view BeforeNul(std::wstring_view text)
{
    return text.substr(0, std::min(text.find(L'\0'), text.size()));
}

// Bytes at or past `end` read as NUL; without an end the text is NUL-terminated. Every index is
// read only after the bytes before it proved non-NUL, so a terminated text is never overrun.
struct ByteReader {
    const char* p;
    const char* end;
    unsigned char operator[](size_t i) const
    {
        if (end && p + i >= end)
            return 0;
        return static_cast<unsigned char>(p[i]);
    }
};

// Bytes of the character at the front, judged by its lead byte and the continuation bytes after
// it. 0 stands for the end of the text and for a malformed sequence alike.
size_t SingleCharLength(const ByteReader& b)
{
    unsigned char lead = b[0];
    if (lead == 0)
        return 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        return IsContinuation(b[1]) && IsContinuation(b[2]) && IsContinuation(b[3]) ? 4 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!IsContinuation(b[1]) || !IsContinuation(b[2]))
            return 0;
        // A surrogate pair written as two three-byte sequences is one character.
        if (lead == 0xED && b[3] == 0xED && IsContinuation(b[4]) && IsContinuation(b[5]))
            return 6;
        return 3;
    }
    if (lead >= 0xC0 && lead <= 0xDF)
        return IsContinuation(b[1]) ? 2 : 0;
    return 0;
}

// Measures what a reader sees as one character, which may be several code points. U+1F469, a
// zero-width joiner and U+1F4BB take 4 + 3 + 4 = 11 bytes: each joiner sends the loop round once
// more.
size_t Utf8CharLengthWith(ByteReader b)
{
    size_t total = 0;
    for (;;) {
        size_t length = SingleCharLength(b);
        // An ASCII byte counts as 1 and ends the search. If nothing usable follows a joiner, the
        // bytes counted so far are returned, the joiner included.
        if (length <= 1)
            return total + length;
        // A skin tone, U+1F3FB to U+1F3FF, belongs to the character before it, so a hand with one
        // counts 4 + 4 = 8 bytes.
        ByteReader after { b.p + length, b.end };
        if (after[0] == 0xEF && after[1] == 0xB8 && after[2] >= 0x80)
            length += 3; // variation selectors
        else if (after[0] == 0xF0 && after[1] == 0x9F && after[2] == 0x8F && after[3] >= 0xBB && after[3] <= 0xBF)
            length += 4; // skin-tone modifiers
        total += length;
        ByteReader next { b.p + length, b.end };
        if (!(next[0] == 0xE2 && next[1] == 0x80 && next[2] == 0x8D))
            return total;
        total += 3; // zero-width joiner: the character after it belongs to this one
        b = ByteReader { next.p + 3, b.end };
    }
}

} // namespace

// An empty result means either no text before the first zero byte or a failed iconv conversion.
// The UTF-8 path does not fail; it puts in replacement characters.
std::wstring NarrowToWide(std::string_view narrow)
{
    narrow = BeforeNul(narrow);
    if (narrow.empty())
        return {};
    if (TextCodePage == kUtf8CodePage)
        return DecodeUtf8Lenient(narrow);
    std::vector<char> converted;
    IconvConverter converter("WCHAR_T", CodePageName(TextCodePage));
    if (!converter.Convert(narrow.data(), narrow.size(), converted))
        return {};
    // iconv filled the buffer with wchar_t units, so the byte count is divided by their size.
    return std::wstring(reinterpret_cast<const wchar_t*>(converted.data()), converted.size() / sizeof(wchar_t));
}

std::string WideToNarrow(std::wstring_view wide)
{
    wide = BeforeNul(wide);
    if (wide.empty())
        return {};
    if (TextCodePage == kUtf8CodePage)
        return EncodeUtf8Lenient(wide);
    std::vector<char> converted;
    IconvConverter converter(CodePageName(TextCodePage), "WCHAR_T");
    // iconv counts in bytes, not in characters.
    if (!converter.Convert(wide.data(), wide.size() * sizeof(wchar_t), converted))
        return {};
    return std::string(converted.data(), converted.size());
}

// Unlike DecodeUtf8Lenient, stops at the first malformed sequence and returns false; out then
// holds what was decoded before it. Zero bytes are kept as characters.
bool Utf8ToWide(std::string_view in, std::wstring& out)
{
    out.clear();
    const size_t n = in.size();
    // Positions past the end read as 0, which is no continuation byte, so a sequence cut off by
    // the end fails the tests below without a length check.
    auto at = [&](size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(in[k]) : 0; };
    size_t i = 0;
    while (i < n) {
        unsigned char lead = at(i);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
        } else if (lead >= 0xF0 && lead <= 0xF7 && IsContinuation(at(i + 1)) && IsContinuation(at(i + 2)) && IsContinuation(at(i + 3))) {
            uint32_t code = ((lead & 0x07u) << 18) | ((at(i + 1) & 0x3Fu) << 12) | ((at(i + 2) & 0x3Fu) << 6) | (at(i + 3) & 0x3Fu);
            out += static_cast<wchar_t>(code);
            i += 4;
        } else if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(at(i + 1)) && IsContinuation(at(i + 2))) {
            uint32_t code = ((lead & 0x0Fu) << 12) | ((at(i + 1) & 0x3Fu) << 6) | (at(i + 2) & 0x3Fu);
            out += static_cast<wchar_t>(code);
            i += 3;
        } else if (lead >= 0xC0 && lead <= 0xDF && IsContinuation(at(i + 1))) {
            out += static_cast<wchar_t>(((lead & 0x1Fu) << 6) | (at(i + 1) & 0x3Fu));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

void WideToUtf8(std::wstring_view in, std::string& out)
{
    out.clear();
    out.reserve(in.size());
    for (wchar_t unit : in) {
        // Zero units are left out and the text goes on after them, whereas WideToNarrow ends at
        // the first one.
        if (unit != 0)
            AppendUtf8(static_cast<uint32_t>(unit), out);
    }
}

// Reads little-endian units whatever the machine's byte order. A byte order mark is not removed
// but comes out as U+FEFF; Utf16BomLength tells the caller how much to skip.
bool Utf16ToWide(const void* data, size_t byteLength, std::wstring& out)
{
    out.clear();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // An odd last byte is ignored.
    const size_t count = byteLength / 2;
    auto unitAt = [&](size_t i) -> uint32_t { return bytes[2 * i] | (bytes[2 * i + 1] << 8); };
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t unit = unitAt(i);
        // The low half of a valid pair is consumed together with its high half below, so one met
        // here has no partner.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        out += static_cast<wchar_t>(unit);
    }
    return true;
}

size_t NextCharLength(const char* p)
{
    if (TextCodePage == kUtf8CodePage)
        return Utf8CharLength(p);
    if (!p || *p == 0)
        return 0;
    // Other code pages: the shortest run of bytes that converts to one character.
    IconvConverter converter("WCHAR_T", CodePageName(TextCodePage));
    std::vector<char> converted;
    // Tries 1 to 4 bytes. The zero test comes before each conversion, so a terminated text is not
    // read past its end.
    for (size_t length = 1; length <= 4; ++length) {
        if (p[length - 1] == 0)
            return 0;
        // A lone lead byte fails to convert, and two characters would give two units; exactly one
        // unit marks a complete character.
        if (converter.Convert(p, length, converted) && converted.size() == sizeof(wchar_t))
            return length;
    }
    return 0;
}

size_t Utf8CharLength(const char* p)
{
    return p ? Utf8CharLengthWith(ByteReader { p, nullptr }) : 0;
}

size_t Utf8CharLength(std::string_view text)
{
    return Utf8CharLengthWith(ByteReader { text.data(), text.data() + text.size() });
}

// The comparisons stop at the first mismatch, so a terminated text shorter than the mark is not
// read past its end.
size_t Utf8BomLength(const char* p)
{
    return p && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB
            && static_cast<unsigned char>(p[2]) == 0xBF
        ? 3
        : 0;
}

size_t Utf16BomLength(const char* p)
{
    return p && static_cast<unsigned char>(p[0]) == 0xFF && static_cast<unsigned char>(p[1]) == 0xFE ? 2 : 0;
}

size_t CharLengthAt(std::string_view text, size_t position)
{
    if (position >= text.size())
        return 0;
    if (TextCodePage == kUtf8CodePage)
        return Utf8CharLength(text.substr(position));
    // NextCharLength needs a terminated text, which a view does not promise. Four bytes are
    // enough, as it tries no longer run.
    std::string copy(text.substr(position, 4));
    return NextCharLength(copy.c_str());
}
