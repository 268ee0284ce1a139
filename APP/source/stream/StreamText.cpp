#include "stream/StreamText.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Whether every byte is below 0x80: one pass without early exit, which the compiler vectorises.
bool IsAscii(std::string_view text)
{
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

std::string_view BeforeZeroByte(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One signed decimal int as a formatted stream extraction reads it; false when none is there or
// it does not fit.
bool ReadInt(std::string_view text, size_t& pos, int& value)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const size_t digits = pos;
    long long magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (pos == digits)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// Whether a failed field read ran into the end of the text, as a stream extraction that reaches its
// end does: blanks, a sign and digits up to the last character.
bool RunsToTheEnd(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    return pos >= text.size();
}

} // namespace

bool NeedsNormalising(std::string_view text)
{
    unsigned char any = 0;
    unsigned char least = 0xFF;
    for (char c : text) {
        any |= static_cast<unsigned char>(c);
        least = std::min(least, static_cast<unsigned char>(c));
    }
    return any >= 0x80 || least == 0;
}

std::string NormaliseUtf8(std::string_view text)
{
    // Almost every stream body is plain ASCII, which the round trip leaves as it is.
    if (IsAscii(text))
        return std::string(BeforeZeroByte(text));
    std::wstring wide;
    Utf8ToWide(text, wide);
    return WideToNarrow(wide);
}

std::string RepairUtf8(std::string_view text)
{
    text = BeforeZeroByte(text);
    if (IsAscii(text))
        return std::string(text);
    std::string out;
    WideToUtf8(NarrowToWide(text), out);
    return out;
}

namespace {

bool IsJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// {"content":"..."} and nothing else, blanks allowed between the tokens: the member's text
// unescaped, without building a document for the wrapper.
bool ReadContentEnvelope(std::string_view body, std::string& content)
{
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < body.size() && IsJsonBlank(body[at]))
            ++at;
    };
    const auto expect = [&](std::string_view token) {
        skipBlanks();
        if (body.substr(at, token.size()) != token)
            return false;
        at += token.size();
        return true;
    };
    if (!expect("{") || !expect("\"content\"") || !expect(":") || !expect("\""))
        return false;
    const std::size_t start = at;
    while (at < body.size() && body[at] != '"')
        at += body[at] == '\\' ? 2 : 1;
    if (at >= body.size())
        return false;
    const std::size_t end = at++;
    if (!expect("}"))
        return false;
    skipBlanks();
    if (at != body.size())
        return false;
    AssignUnescaped(body.substr(start, end - start), content);
    return true;
}

} // namespace

bool ReadContentMember(const std::string& body, std::string& content)
{
    if (ReadContentEnvelope(body, content))
        return true;
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(body))
        return false;
    return CopyMember(root, "content", content);
}

bool CopyMember(TreeNode& node, const char* name, std::string& out)
{
    const TreeNode* member = node.FindChild(name);
    if (!member)
        return false;
    out = member->value;
    return true;
}

bool ReadIntMember(TreeNode& node, const char* name, int& out)
{
    const TreeNode* member = node.FindChild(name);
    if (!member)
        return false;
    int value = 0;
    ExtractInt(member->value, value);
    out = value;
    return true;
}

bool ReadDoubleMember(TreeNode& node, const char* name, double& out)
{
    const TreeNode* member = node.FindChild(name);
    if (!member)
        return false;
    double value = 0;
    ExtractDouble(member->value, value);
    out = value;
    return true;
}

void ReadTimeFields(std::string_view text, std::tm& out)
{
    out = std::tm {};
    int fields[6] = { 1900, 1, 1, 0, 0, 0 };
    size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        const size_t start = pos;
        if (!ReadInt(text, pos, value)) {
            // A field that is there but is no number reads as 0; those the text no longer holds
            // keep their defaults.
            if (!RunsToTheEnd(text, start))
                fields[i] = 0;
            break;
        }
        fields[i] = value;
        if (i < 5) {
            if (pos >= text.size())
                break;
            ++pos;
        }
    }
    out.tm_year = static_cast<int>(std::clamp<long long>(static_cast<long long>(fields[0]) - 1900, INT_MIN, INT_MAX));
    out.tm_mon = static_cast<int>(std::clamp<long long>(static_cast<long long>(fields[1]) - 1, INT_MIN, INT_MAX));
    out.tm_mday = fields[2];
    out.tm_hour = fields[3];
    out.tm_min = fields[4];
    out.tm_sec = fields[5];
}

int64_t TaiwanCalendarSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    return static_cast<int64_t>(timegm(&t)) - 8 * 3600;
}

std::string TimeTextFromDigits(std::string_view digits)
{
    auto part = [&](size_t offset, size_t length) {
        return offset < digits.size() ? digits.substr(offset, length) : std::string_view();
    };
    std::string text;
    text.reserve(19);
    text.append(part(0, 4)).append("/").append(part(4, 2)).append("/").append(part(6, 2));
    text.append(" ").append(part(8, 2)).append(":").append(part(10, 2)).append(":").append(part(12, 2));
    return text;
}

namespace {

// Bytes that stand for themselves inside a string: printable ASCII but the quote and the escape.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The plain form of a details backlog, read strictly: anything the scanner does not know ends it.
class DetailsScanner {
public:
    explicit DetailsScanner(std::string_view text) : m_text(text) { }

    bool Read(std::vector<std::string_view>& items)
    {
        SkipBlanks();
        if (!Take('{'))
            return false;
        bool first = true;
        for (;;) {
            SkipBlanks();
            if (Take('}'))
                break;
            if (!first && !(Take(',') && (SkipBlanks(), true)))
                return false;
            first = false;
            std::string_view key;
            if (!String(key))
                return false;
            SkipBlanks();
            if (!Take(':'))
                return false;
            SkipBlanks();
            const bool match = key == "match";
            if (!Value(match, items))
                return false;
        }
        SkipBlanks();
        // Members read once the object closed: at least one, as the document reader wants.
        return !first && m_pos == m_text.size();
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && IsJsonBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool Take(char c)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    bool String(std::string_view& out)
    {
        if (!Take('"'))
            return false;
        const std::size_t start = m_pos;
        const char* data = m_text.data();
        const std::size_t size = m_text.size();
        while (m_pos < size) {
            // Plain characters run to the next quote, escape, control or multibyte character.
            while (m_pos < size && kPlain[static_cast<unsigned char>(data[m_pos])])
                ++m_pos;
            if (m_pos >= size)
                return false;
            const auto c = static_cast<unsigned char>(data[m_pos]);
            if (c == '"') {
                out = m_text.substr(start, m_pos - start);
                ++m_pos;
                return true;
            }
            if (c < 0x80) {
                // An escape or a zero byte is for the document reader; other controls pass.
                if (c == '\\' || c == 0)
                    return false;
                ++m_pos;
                continue;
            }
            const std::size_t length = Utf8CharLength(m_text.substr(m_pos));
            if (length == 0)
                return false;
            m_pos += length;
        }
        return false;
    }
    bool Value(bool match, std::vector<std::string_view>& items)
    {
        std::string_view text;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            if (!String(text))
                return false;
            if (match)
                items.push_back(text);
            return true;
        }
        if (Take('[')) {
            SkipBlanks();
            if (Take(']'))
                return true;
            for (;;) {
                if (!String(text))
                    return false;
                if (match)
                    items.push_back(text);
                SkipBlanks();
                if (Take(']'))
                    return true;
                if (!Take(','))
                    return false;
                SkipBlanks();
            }
        }
        // A bare number or word of another member; the items are never bare.
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '+'))
                break;
            ++m_pos;
        }
        return !match && m_pos > start && m_text.substr(start, m_pos - start) != "null";
    }

    std::string_view m_text;
    std::size_t m_pos { 0 };
};

} // namespace

bool ReadDetailsItems(std::string_view body, std::vector<std::string_view>& items)
{
    items.clear();
    // An item takes some fifty bytes and more.
    items.reserve(body.size() / 48);
    if (DetailsScanner(body).Read(items))
        return true;
    items.clear();
    return false;
}
