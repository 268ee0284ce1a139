#include "Plinth/base/JsonDocument.h"

#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/HexText.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TextFile.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <array>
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

// Reads a document of strict JSON (with the reader's blanks, bare words of letters, digits, signs
// and points, strings of well-formed UTF-8 without zero bytes) into the tree the tolerant reader
// would make of it, without its tries and look-aheads. Anything else, and anything nested deeper
// than the tolerant reader goes, leaves it unsure: the caller then reads the text the tolerant way.
class StrictJsonReader {
public:
    explicit StrictJsonReader(std::string_view text) : m_text(text) { }

    // The object at pos into node's children; pos ends after its brace. Members: whether it had any.
    bool Object(TreeNode& node, size_t& pos, int depth, bool& members)
    {
        if (depth > TreeNode::kMaxDepth || !Take(pos, '{'))
            return false;
        Prepare(node, depth);
        members = false;
        Blanks(pos);
        if (Take(pos, '}'))
            return Done(node, depth);
        std::string unescaped;
        for (;;) {
            std::string_view key;
            if (!String(pos, key))
                return false;
            if (key.find('\\') != std::string_view::npos) {
                AssignUnescaped(key, unescaped);
                key = unescaped;
            }
            Blanks(pos);
            if (!Take(pos, ':'))
                return false;
            Blanks(pos);
            members = true;
            if (!Value(node, pos, key, true, depth))
                return false;
            Blanks(pos);
            if (Take(pos, '}'))
                return Done(node, depth);
            if (!Take(pos, ','))
                return false;
            Blanks(pos);
        }
    }

    // The array at pos, its elements children of node named name; pos ends after its bracket.
    bool Array(TreeNode& node, size_t& pos, std::string_view name, int depth)
    {
        if (depth > TreeNode::kMaxDepth || !Take(pos, '['))
            return false;
        Prepare(node, depth);
        Blanks(pos);
        if (Take(pos, ']'))
            return Done(node, depth);
        for (;;) {
            if (!Value(node, pos, name, false, depth))
                return false;
            Blanks(pos);
            if (Take(pos, ']'))
                return Done(node, depth);
            if (!Take(pos, ','))
                return false;
            Blanks(pos);
        }
    }

    void Blanks(size_t& pos) const
    {
        while (pos < m_text.size() && IsBlank(m_text[pos]))
            ++pos;
    }

private:
    bool Take(size_t& pos, char c) const
    {
        if (pos >= m_text.size() || m_text[pos] != c)
            return false;
        ++pos;
        return true;
    }

    // The node's list gets the room its namesakes at this depth took.
    void Prepare(TreeNode& node, int depth)
    {
        TreeNode::Children& children = node.children;
        if (children.empty() && depth > 0)
            children.reserve(std::min<size_t>(Hint(depth), 256));
    }
    bool Done(TreeNode& node, int depth)
    {
        if (depth > 0)
            Hint(depth) = node.children.size();
        return true;
    }
    size_t& Hint(int depth)
    {
        if (m_hints.size() <= static_cast<size_t>(depth))
            m_hints.resize(static_cast<size_t>(depth) + 1, 0);
        return m_hints[static_cast<size_t>(depth)];
    }

    bool Value(TreeNode& node, size_t& pos, std::string_view name, bool member, int depth)
    {
        if (pos >= m_text.size())
            return false;
        const char next = m_text[pos];
        if (next == '{' || (next == '[' && !member)) {
            TreeNode& child = node.children.emplace_back(name);
            bool members = false;
            return next == '{' ? Object(child, pos, depth + 1, members) : Array(child, pos, std::string_view(), depth + 1);
        }
        if (next == '[')
            return Array(node, pos, name, depth);
        if (next == '"') {
            std::string_view body;
            if (!String(pos, body))
                return false;
            if (body.find('\\') == std::string_view::npos) {
                node.children.emplace_back(name, body);
                return true;
            }
            AssignUnescaped(body, node.children.emplace_back(name).value);
            return true;
        }
        const size_t start = pos;
        while (pos < m_text.size() && kBare[static_cast<unsigned char>(m_text[pos])])
            ++pos;
        if (pos == start)
            return false;
        const std::string_view word = m_text.substr(start, pos - start);
        if (word == "null") {
            if (!member)
                node.children.emplace_back(name);
            return true;
        }
        node.children.emplace_back(name, word);
        return true;
    }

    // The raw text between quotes (escapes kept); pos ends after the closing quote.
    bool String(size_t& pos, std::string_view& out) const
    {
        if (!Take(pos, '"'))
            return false;
        const size_t start = pos;
        const char* data = m_text.data();
        const size_t size = m_text.size();
        for (;;) {
            while (pos < size && kPlain[static_cast<unsigned char>(data[pos])])
                ++pos;
            if (pos >= size)
                return false;
            const auto c = static_cast<unsigned char>(data[pos]);
            if (c == '"') {
                out = m_text.substr(start, pos - start);
                ++pos;
                return true;
            }
            if (c == '\\') {
                const size_t escaped = CharLength(m_text, pos + 1);
                if (escaped == 0)
                    return false;
                pos += 1 + escaped;
                continue;
            }
            const size_t length = CharLength(m_text, pos);
            if (length == 0)
                return false;
            pos += length;
        }
    }

    // Bytes that stand for themselves in a string (printable ASCII and controls but the quote,
    // the escape and zero), and those of a bare word.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain {};
        for (int c = 1; c < 0x80; ++c)
            plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();
    static constexpr auto kBare = [] {
        std::array<bool, 256> bare {};
        for (int c = 0; c < 256; ++c)
            bare[static_cast<size_t>(c)] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.'
                || c == '-' || c == '+';
        return bare;
    }();

    std::string_view m_text;
    std::vector<size_t> m_hints;
};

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
    if (!m_hints)
        return;
    TreeNode::Children& children = m_node->children;
    if (m_depth > 0 && children.empty())
        children.reserve(std::min<size_t>(m_hints->At(m_depth), 256));
}

void JsonDocument::NoteChildren()
{
    TreeNode::Children& children = m_node->children;
    if (!m_hints || m_depth == 0)
        return;
    m_hints->At(m_depth) = children.size();
    // The guess was far off: give the room back, to the heap (an arena's room would only be taken
    // again).
    if (children.capacity() > 2 * children.size() + 4 && !NodeListArena(children.data()))
        children.shrink_to_fit();
}

// One value after a key (member) or in an array (element), added as a child named name: what
// the first significant character ahead is decides which reading applies. Tries that cannot
// match leave the position as the skipping would: past blanks at a closing character or the
// end, unchanged before any other character. A member's array adds one child per element and a
// member's null adds nothing; an element's array becomes a node of unnamed children.
JsonDocument::Value JsonDocument::ReadValue(std::string_view text, size_t& pos, std::string_view name, bool member)
{
    TreeNode::Children& children = m_node->children;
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
    // The document's lists come from one arena, which the lists that took from it keep.
    struct ArenaReference {
        NodeArena* arena = NodeArena::Create();
        ~ArenaReference() { arena->Release(); }
    } owner;
    const NodeArena::Scope reading(owner.arena);
    // Strict JSON is read straight; what the strict reader is unsure of, the tolerant one reads
    // from the start again.
    if (TextCodePage == kUtf8CodePage) {
        StrictJsonReader strict(text);
        const size_t kept = m_node->children.size();
        size_t at = pos;
        strict.Blanks(at);
        bool members = false;
        if (at < text.size() && text[at] == '{' && strict.Object(*m_node, at, 0, members)) {
            if (position)
                *position = at;
            return members;
        }
        at = pos;
        strict.Blanks(at);
        if (at < text.size() && text[at] == '[' && strict.Array(*m_node, at, std::string_view(), 0))
            return true;
        m_node->children.erase(m_node->children.begin() + static_cast<std::ptrdiff_t>(kept), m_node->children.end());
    }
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
    if (!path || !m_node)
        return false;
    FileReplacement replacement(path);
    if (!replacement.Handle())
        return false;
    std::string text;
    AppendTo(text, 0);
    return replacement.Commit(WriteTextFile(replacement.Handle(), text, utf8));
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
