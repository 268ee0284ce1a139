#include "Plinth/base/TreeNode.h"

#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/TextFile.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

namespace {

struct XmlTag {
    enum class Kind { None, Open, Close };
    Kind kind { Kind::None };
    std::string_view name;
    size_t start { 0 }; // the "<"
    size_t end { 0 };   // after the ">"
};

// One scan gives what the three passes of XmlUnescape (&lt;, then &gt;, then &amp;) give: no
// entity can be formed out of another's replacement, and "&amp;lt;" comes out as "&lt;".
void AppendUnescaped(std::string_view text, std::string& out)
{
    // Values are short: a plain loop finds the first entity sooner than a library search.
    size_t amp = 0;
    while (amp < text.size() && text[amp] != '&')
        ++amp;
    if (amp == text.size()) {
        out.append(text);
        return;
    }
    out.reserve(out.size() + text.size());
    out.append(text.substr(0, amp));
    for (size_t i = amp; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.substr(0, 4) == "&lt;") {
            out += '<';
            i += 4;
        } else if (rest.substr(0, 4) == "&gt;") {
            out += '>';
            i += 4;
        } else if (rest.substr(0, 5) == "&amp;") {
            out += '&';
            i += 5;
        } else {
            out += '&';
            ++i;
        }
    }
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Tag names are short: compared in place rather than through the library.
bool SameName(std::string_view a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// The small XML dialect of layouts and profiles: elements and the text of elements without
// children, comments (which go to the element being read), a skipped declaration, skipped
// empty-element tags, no attributes.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : m_text(text), m_arena(NodeArena::Create()), m_reading(m_arena) { }
    ~XmlReader() { m_arena->Release(); }
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Reads one element from pos into node; pos moves past it only on success. On failure the
    // node keeps the name, comment and children read before the break.
    bool ReadElement(TreeNode& node, size_t& pos, int depth)
    {
        node.name.clear();
        node.value.clear();
        node.comment.clear();
        node.children.clear();
        XmlTag open = ReadTag(pos, node.comment);
        if (open.kind != XmlTag::Kind::Open || depth > TreeNode::kMaxDepth)
            return false;
        node.name = open.name;
        return ReadBody(node, open.end, pos, depth);
    }

private:
    // Children, then the closing tag, from `at` (just after the opening tag).
    bool ReadBody(TreeNode& node, size_t at, size_t& pos, int depth)
    {
        const size_t afterOpen = at;
        TreeNode::Children& children = node.children;
        bool read = false;
        const size_t hint = Hint(depth);
        bool reserved = false;
        for (;;) {
            m_comments.clear();
            size_t next = at;
            XmlTag tag = ReadTag(next, m_comments);
            if (tag.kind == XmlTag::Kind::Open) {
                if (!reserved) {
                    // Siblings in layouts have alike children: reserve what the last element at
                    // this depth had.
                    children.reserve(std::min<size_t>(hint, 64));
                    reserved = true;
                }
                TreeNode& child = children.emplace_back(tag.name);
                if (!m_comments.empty())
                    child.comment = m_comments;
                const size_t commentsBefore = child.comment.size();
                if (depth + 1 <= TreeNode::kMaxDepth && ReadBody(child, tag.end, next, depth + 1)) {
                    at = next;
                    continue;
                }
                // A child that breaks off breaks its parent: what stood before the child's
                // opening tag is read again as the parent's.
                node.comment.append(child.comment, 0, commentsBefore);
                children.pop_back();
                break;
            }
            if (!m_comments.empty())
                node.comment += m_comments;
            if (tag.kind != XmlTag::Kind::Close || !SameName(tag.name, node.name))
                break;
            if (children.empty())
                AppendUnescaped(m_text.substr(afterOpen, tag.start - afterOpen), node.value);
            pos = tag.end;
            read = true;
            break;
        }
        if (!children.empty())
            Hint(depth) = children.size();
        // The guess was far off: give the room back, to the heap (an arena's room would only be
        // taken again).
        if (children.capacity() > 2 * children.size() + 4 && !NodeListArena(children.data()))
            children.shrink_to_fit();
        return read;
    }

    size_t& Hint(int depth)
    {
        if (m_hints.size() <= static_cast<size_t>(depth))
            m_hints.resize(static_cast<size_t>(depth) + 1, 0);
        return m_hints[static_cast<size_t>(depth)];
    }

    // Tags and the texts between them are short: a plain loop finds the next mark sooner than a
    // library search.
    size_t Find(char wanted, size_t from) const
    {
        const char* data = m_text.data();
        const size_t size = m_text.size();
        for (size_t i = from; i < size; ++i) {
            if (data[i] == wanted)
                return i;
        }
        return std::string_view::npos;
    }

    XmlTag ReadTag(size_t& pos, std::string& comments) const
    {
        for (;;) {
            const size_t lt = Find('<', pos);
            if (lt == std::string_view::npos) {
                pos = m_text.size();
                return {};
            }
            size_t gt = Find('>', lt + 1);
            if (gt == std::string_view::npos) {
                pos = m_text.size();
                return {};
            }
            std::string_view text(m_text.data() + lt + 1, gt - lt - 1);
            pos = gt + 1;
            if (text.empty())
                return {};
            if (text[0] == '?' && text.size() > 4 && StartsWith(text, "?xml"))
                continue;
            if (text[0] == '!' && text.size() > 4 && StartsWith(text, "!--")) {
                // The comment runs to a ">" right after "--"; the ">" inside it are dropped.
                std::string collected(text);
                while (collected.compare(collected.size() - 2, 2, "--") != 0) {
                    gt = m_text.find('>', pos);
                    if (gt == std::string_view::npos) {
                        pos = m_text.size();
                        return {};
                    }
                    collected.append(m_text.substr(pos, gt - pos));
                    pos = gt + 1;
                }
                comments.append(collected, 3, collected.size() - 5);
                continue;
            }
            if (text.front() == '/')
                return { XmlTag::Kind::Close, text.substr(1), lt, pos };
            if (text.back() == '/')
                continue;
            return { XmlTag::Kind::Open, text, lt, pos };
        }
    }

    std::string_view m_text;
    // Holds one reference while reading, the document's lists theirs; the lists made while reading
    // come from it.
    NodeArena* m_arena;
    NodeArena::Scope m_reading;
    // Per depth, how many children the last element there had.
    std::vector<size_t> m_hints;
    std::string m_comments;
};

std::string Indentation(int indent)
{
    return std::string(static_cast<size_t>(std::max(indent, 0)), ' ');
}

} // namespace

bool TreeNode::ParseXml(std::string_view text)
{
    size_t pos = 0;
    m_cursor = -1;
    return XmlReader(text).ReadElement(*this, pos, 0);
}

bool TreeNode::ReadXml(std::istream& in)
{
    const std::istream::pos_type start = in.tellg();
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    in.clear();
    size_t pos = 0;
    m_cursor = -1;
    const bool read = XmlReader(text).ReadElement(*this, pos, 0);
    if (start != std::istream::pos_type(-1))
        in.seekg(read ? start + std::streamoff(pos) : start);
    return read;
}

void TreeNode::AppendXml(std::string& out, int indent) const
{
    const std::string pad = Indentation(indent);
    if (!comment.empty())
        out.append(pad).append("<!--").append(comment).append("-->\r\n");
    if (!children.empty()) {
        out.append(pad).append("<").append(name).append(">\r\n");
        for (const auto& child : children)
            child.AppendXml(out, indent + 2);
        out.append(pad).append("</").append(name).append(">\r\n");
    } else {
        out.append(pad).append("<").append(name).append(">").append(XmlEscape(value));
        out.append("</").append(name).append(">\r\n");
    }
}

void TreeNode::WriteXml(std::ostream& out, int indent) const
{
    std::string text;
    AppendXml(text, indent);
    out << text;
}

bool TreeNode::LoadXml(const char* path)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = path ? fs.Open(path, "rb") : nullptr;
    if (!file)
        return false;
    unsigned char head[4] {};
    fs.Read(head, 1, sizeof head, file);
    if (head[0] == 0xFF && head[1] == 0xFF) {
        fs.Seek(file, 2, 0);
        const bool read = ReadPacked(file);
        fs.Close(file);
        return read;
    }
    std::string text;
    const bool read = ReadTextFile(file, text, false);
    fs.Close(file);
    if (!read)
        return false;
    return text.empty() || ParseXml(text);
}

bool TreeNode::SaveXml(const char* path, bool packed, bool utf8) const
{
    if (!path)
        return false;
    FileReplacement replacement(path);
    FileHandle file = replacement.Handle();
    if (!file)
        return false;
    bool written = false;
    if (packed) {
        static const char kMark[2] = { '\xFF', '\xFF' };
        written = replacement.Write(std::string_view(kMark, 2)) && WritePacked(file, utf8);
    } else {
        std::string text = "<?xml version='1.0'?>\r\n";
        AppendXml(text, 0);
        written = WriteTextFile(file, text, utf8);
    }
    return replacement.Commit(written);
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string XmlUnescape(std::string_view text)
{
    std::string out;
    AppendUnescaped(text, out);
    return out;
}
