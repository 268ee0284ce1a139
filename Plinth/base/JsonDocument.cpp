#include "Plinth/base/JsonDocument.h"

#include "Plinth/base/HexText.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TextFile.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <atomic>
#include <istream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

std::atomic<bool> g_prettyPrint { false };

// Byte length of the character at pos in TextCodePage; 0 for an undecodable byte or the end.
size_t CharLength(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == 0)
        return 0;
    if (byte < 0x80)
        return 1;
    if (TextCodePage == kUtf8CodePage)
        return Utf8CharLength(text.substr(pos));
    // The text is the whole of a std::string, so it is NUL-terminated.
    return std::min(NextCharLength(text.data() + pos), text.size() - pos);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The run of consecutive \uXXXX escapes at offset (each exactly six bytes) as UTF-16 units.
void CollectUnicodeEscapes(std::string_view text, size_t offset, std::vector<char16_t>& units)
{
    units.clear();
    while (offset + 6 <= text.size() && text[offset] == '\\' && text[offset + 1] == 'u') {
        unsigned unit = 0;
        for (size_t k = 2; k < 6; ++k) {
            const int digit = HexDigitValue(text[offset + k]);
            if (digit < 0)
                return;
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        units.push_back(static_cast<char16_t>(unit));
        offset += 6;
    }
}

bool HasNamedChild(const TreeNode& node)
{
    for (const auto& child : node.children) {
        if (!child.name.empty())
            return true;
    }
    return false;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    out += JsonEscape(text);
    out += '"';
}

// Writes node at level; asUnnamed writes an array element as if its name were empty.
void WriteNode(const TreeNode& node, bool asUnnamed, std::string& out, int level)
{
    const bool pretty = g_prettyPrint.load(std::memory_order_relaxed);
    const std::string_view nl = pretty ? "\r\n" : "";
    const std::string indent = pretty ? std::string(static_cast<size_t>(std::max(level, 0)), ' ') : std::string();
    const std::string_view name = asUnnamed ? std::string_view() : std::string_view(node.name);
    const auto& children = node.children;

    bool opened = level == 0;
    if (level == 0
        || (name.empty()
            && (HasNamedChild(node) || (children.size() == 1 && children[0].name.empty() && children[0].comment.empty())))) {
        out += '{';
        out += nl;
        opened = true;
    }
    if (children.empty()) {
        out += indent;
        AppendQuoted(out, name);
        out += ':';
        AppendQuoted(out, node.value);
    } else {
        if (!name.empty()) {
            out += indent;
            AppendQuoted(out, name);
            out += ':';
            out += nl;
            out += indent;
            out += '{';
            out += nl;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            const TreeNode& child = children[i];
            size_t first = 0;
            while (children[first].name != child.name)
                ++first;
            if (first != i)
                continue; // written with its first namesake
            bool single = true;
            for (size_t j = i + 1; j < children.size() && single; ++j)
                single = children[j].name != child.name;
            if (i > 0) {
                out += ',';
                out += nl;
            }
            if (single && child.comment.empty()) {
                WriteNode(child, false, out, level + 2);
                continue;
            }
            if (!child.name.empty()) {
                out += indent;
                out += '"';
                out += child.name;
                out += "\":";
                out += nl;
            }
            out += indent;
            out += '[';
            out += nl;
            bool firstElement = true;
            for (size_t j = i; j < children.size(); ++j) {
                const TreeNode& element = children[j];
                if (element.name != child.name)
                    continue;
                if (!firstElement) {
                    out += ',';
                    out += nl;
                }
                firstElement = false;
                if (!element.children.empty()) {
                    WriteNode(element, true, out, level + 4);
                } else if (!(single && !element.comment.empty() && element.value.empty())) {
                    out += indent;
                    AppendQuoted(out, element.value);
                }
            }
            out += nl;
            out += indent;
            out += ']';
        }
        if (!name.empty()) {
            out += nl;
            out += indent;
            out += '}';
        }
    }
    if (opened) {
        out += nl;
        out += '}';
    }
}

} // namespace

bool JsonDocument::SkipTo(std::string_view text, size_t& pos, char wanted) const
{
    const size_t start = pos;
    for (;;) {
        const size_t length = CharLength(text, pos);
        if (length == 0)
            return false;
        if (length > 1) {
            pos += length;
            continue;
        }
        const char c = text[pos];
        if (c == wanted) {
            ++pos;
            return true;
        }
        if (c == m_closeChar)
            return false;
        if (IsBlank(c) || c == ',') {
            ++pos;
            continue;
        }
        pos = start;
        return false;
    }
}

JsonDocument::Token JsonDocument::ReadString(std::string_view text, size_t& pos, std::string_view& out) const
{
    if (!SkipTo(text, pos, '"'))
        return Token::Absent;
    // The body keeps its escapes (JsonUnescape decodes them later), so it is the raw text
    // between the quotes.
    const size_t start = pos;
    for (;;) {
        const size_t length = CharLength(text, pos);
        if (length == 0)
            return Token::Broken;
        if (length == 1 && text[pos] == '"') {
            out = text.substr(start, pos - start);
            ++pos;
            return Token::Read;
        }
        if (length == 1 && text[pos] == '\\') {
            ++pos;
            const size_t escaped = CharLength(text, pos);
            if (escaped == 0)
                return Token::Broken;
            pos += escaped;
            continue;
        }
        pos += length;
    }
}

bool JsonDocument::ReadBareValue(std::string_view text, size_t& pos, std::string_view& out) const
{
    const size_t start = pos;
    size_t end = pos;
    bool stoppedByComma = false;
    bool stoppedByClose = false;
    while (end < text.size()) {
        if (text[end] == ',') {
            stoppedByComma = true;
            break;
        }
        if (text[end] == m_closeChar) {
            stoppedByClose = true;
            break;
        }
        ++end;
    }
    std::string_view collected = text.substr(start, end - start);
    pos = stoppedByComma ? end + 1 : end;
    size_t first = 0;
    while (first < collected.size() && IsBlank(collected[first]))
        ++first;
    size_t last = first;
    while (last < collected.size() && !IsBlank(collected[last]))
        ++last;
    out = collected.substr(first, last - first);
    return stoppedByComma || (stoppedByClose && !collected.empty());
}

JsonDocument::Ahead JsonDocument::Peek(std::string_view text, size_t pos) const
{
    for (;;) {
        const size_t length = CharLength(text, pos);
        if (length == 0)
            return { Ahead::Kind::End, pos };
        if (length == 1) {
            const char c = text[pos];
            if (c == m_closeChar)
                return { Ahead::Kind::Close, pos };
            if (!IsBlank(c) && c != ',')
                return { Ahead::Kind::Other, pos };
        }
        pos += length;
    }
}

size_t& JsonDocument::Hints::At(int depth)
{
    if (counts.size() <= static_cast<size_t>(depth))
        counts.resize(static_cast<size_t>(depth) + 1, 0);
    return counts[static_cast<size_t>(depth)];
}

void JsonDocument::ReserveChildren()
{
    if (m_hints && m_depth > 0 && m_node->children.empty())
        m_node->children.reserve(std::min<size_t>(m_hints->At(m_depth), 256));
}

void JsonDocument::NoteChildren()
{
    std::vector<TreeNode>& children = m_node->children;
    if (!m_hints || m_depth == 0)
        return;
    m_hints->At(m_depth) = children.size();
    if (children.capacity() > 2 * children.size() + 4)
        children.shrink_to_fit(); // the guess was far off: give the room back
}

// One value after a key (member) or in an array (element), added as a child named name: what
// the first significant character ahead is decides which reading applies. Tries that cannot
// match leave the position as the skipping would: past blanks at a closing character or the
// end, unchanged before any other character. A member's array adds one child per element and a
// member's null adds nothing; an element's array becomes a node of unnamed children.
JsonDocument::Value JsonDocument::ReadValue(std::string_view text, size_t& pos, std::string_view name, bool member)
{
    std::vector<TreeNode>& children = m_node->children;
    const Ahead ahead = Peek(text, pos);
    const char next = ahead.kind == Ahead::Kind::Other ? text[ahead.at] : '\0';
    if (next == '{' || (next == '[' && !member)) {
        pos = ahead.at;
        TreeNode& child = children.emplace_back();
        child.name.assign(name);
        JsonDocument inner(&child, m_depth + 1, m_hints);
        const bool read = next == '{' ? inner.ParseObjectAt(text, pos) != Result::Broken
                                      : inner.ParseArray(text, pos, std::string_view());
        return read ? Value::Read : Value::Broken;
    }
    if (next == '[') {
        pos = ahead.at;
        const char close = m_closeChar;
        const bool read = ParseArray(text, pos, name);
        m_closeChar = close;
        return read ? Value::Read : Value::Broken;
    }
    std::string_view body;
    if (next == '"') {
        pos = ahead.at;
        if (ReadString(text, pos, body) != Token::Read)
            return Value::Broken;
    } else {
        if (ahead.kind != Ahead::Kind::Other)
            pos = ahead.at;
        if (!ReadBareValue(text, pos, body))
            return Value::Absent;
        if (body == "null") {
            if (!member)
                children.emplace_back().name.assign(name);
            return Value::Read;
        }
    }
    TreeNode& child = children.emplace_back();
    child.name.assign(name);
    AssignUnescaped(body, child.value);
    return Value::Read;
}

JsonDocument::Result JsonDocument::ParseObjectAt(std::string_view text, size_t& pos)
{
    m_closeChar = ',';
    if (m_depth > TreeNode::kMaxDepth || !SkipTo(text, pos, '{'))
        return Result::Broken;
    m_closeChar = '}';
    ReserveChildren();
    bool members = false;
    Result result = Result::Broken;
    std::string_view key;
    std::string unescapedKey;
    for (;;) {
        const Token read = ReadString(text, pos, key);
        if (read == Token::Broken)
            break;
        if (read == Token::Absent) {
            if (SkipTo(text, pos, '}'))
                result = members ? Result::Members : Result::Empty;
            break; // otherwise an unquoted key, or the text ends before the object does
        }
        if (!SkipTo(text, pos, ':'))
            break;
        members = true;
        if (key.find('\\') != std::string_view::npos) {
            AssignUnescaped(key, unescapedKey);
            key = unescapedKey;
        }
        if (ReadValue(text, pos, key, true) != Value::Read)
            break;
        SkipTo(text, pos, ',');
    }
    NoteChildren();
    return result;
}

bool JsonDocument::ParseArray(std::string_view text, size_t& pos, std::string_view name)
{
    if (m_depth > TreeNode::kMaxDepth || !SkipTo(text, pos, '['))
        return false;
    m_closeChar = ']';
    ReserveChildren();
    bool read = false;
    for (;;) {
        const Value value = ReadValue(text, pos, name, false);
        if (value == Value::Broken)
            break;
        if (value == Value::Absent) {
            // Normally the closing bracket; otherwise the text ends inside the array.
            read = SkipTo(text, pos, ']');
            break;
        }
        SkipTo(text, pos, ',');
    }
    NoteChildren();
    return read;
}

bool JsonDocument::ParseObject(const std::string& text, size_t* position)
{
    if (!m_node)
        return false;
    size_t pos = position ? std::min(*position, text.size()) : 0;
    m_closeChar = ',';
    if (!SkipTo(text, pos, '{')) {
        Hints hints;
        m_hints = &hints;
        const bool read = ParseArray(text, pos, std::string_view());
        m_hints = nullptr;
        m_closeChar = ',';
        return read;
    }
    pos -= 1;
    Hints hints;
    m_hints = &hints;
    const Result result = ParseObjectAt(text, pos);
    m_hints = nullptr;
    m_closeChar = ',';
    if (position)
        *position = pos;
    return result == Result::Members;
}

bool JsonDocument::ParseStream(std::istream& in)
{
    const std::istream::pos_type start = in.tellg();
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    in.clear();
    size_t pos = 0;
    const bool read = ParseObject(text, &pos);
    if (start != std::istream::pos_type(-1))
        in.seekg(start + std::streamoff(pos));
    return read;
}

bool JsonDocument::LoadFile(const char* path)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = path ? fs.Open(path, "rb") : nullptr;
    if (!file)
        return false;
    std::string text;
    const bool read = ReadTextFile(file, text, false);
    fs.Close(file);
    if (!read)
        return false;
    return text.empty() || ParseObject(text);
}

bool JsonDocument::SaveFile(const char* path, bool utf8)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = path && m_node ? fs.Open(path, "wb") : nullptr;
    if (!file)
        return false;
    std::string text;
    AppendTo(text, 0);
    const bool written = WriteTextFile(file, text, utf8);
    return fs.Close(file) == 0 && written;
}

void JsonDocument::Write(std::ostream& out, int level) const
{
    std::string text;
    AppendTo(text, level);
    out << text;
}

void JsonDocument::AppendTo(std::string& out, int level) const
{
    if (m_node)
        WriteNode(*m_node, false, out, level);
}

std::string JsonEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string JsonUnescape(std::string_view text)
{
    std::string out;
    AssignUnescaped(text, out);
    return out;
}

void AssignUnescaped(std::string_view text, std::string& out)
{
    size_t slash = text.find('\\');
    if (slash == std::string_view::npos) {
        out.assign(text);
        return;
    }
    out.reserve(text.size());
    out.assign(text.substr(0, slash));
    std::vector<char16_t> units;
    size_t i = slash;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\\') {
            // The run up to the next escape goes over whole.
            const size_t next = std::min(text.find('\\', i), text.size());
            out.append(text.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char e = text[i + 1];
        char decoded = 0;
        switch (e) {
        case '\\': decoded = '\\'; break;
        case '"': decoded = '"'; break;
        case '/': decoded = '/'; break;
        case 'b': decoded = '\b'; break;
        case 'f': decoded = '\f'; break;
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        default: break;
        }
        if (decoded) {
            out += decoded;
            i += 2;
            continue;
        }
        if (e == 'u') {
            CollectUnicodeEscapes(text, i, units);
            if (!units.empty()) {
                const size_t runLength = units.size() * 6;
                std::string bytes;
                for (char16_t unit : units) {
                    bytes += static_cast<char>(unit & 0xFF);
                    bytes += static_cast<char>(unit >> 8);
                }
                std::wstring wide;
                if (Utf16ToWide(bytes.data(), bytes.size(), wide))
                    out += WideToNarrow(wide);
                else
                    out.append(text.substr(i, runLength));
                i += runLength;
                continue;
            }
        }
        out += c; // an unknown escape stays as written
        ++i;
    }
}

void SetJsonPrettyPrint(bool on)
{
    g_prettyPrint.store(on, std::memory_order_relaxed);
}
