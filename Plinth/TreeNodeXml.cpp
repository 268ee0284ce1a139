#include "TreeNode.h"

#include "TextFile.h"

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

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The small XML dialect of layouts and profiles: elements and the text of elements without
// children, comments (which go to the element being read), a skipped declaration, skipped
// empty-element tags, no attributes.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : m_text(text) { }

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
        std::string comments;
        for (;;) {
            comments.clear();
            size_t next = at;
            XmlTag tag = ReadTag(next, comments);
            if (tag.kind == XmlTag::Kind::Open) {
                TreeNode& child = node.children.emplace_back();
                child.comment = std::move(comments);
                const size_t commentsBefore = child.comment.size();
                child.name = tag.name;
                if (depth + 1 <= TreeNode::kMaxDepth && ReadBody(child, tag.end, next, depth + 1)) {
                    at = next;
                    comments = std::string();
                    continue;
                }
                // A child that breaks off breaks its parent: what stood before the child's
                // opening tag is read again as the parent's.
                node.comment.append(child.comment, 0, commentsBefore);
                node.children.pop_back();
                return false;
            }
            node.comment += comments;
            if (tag.kind != XmlTag::Kind::Close || tag.name != node.name)
                return false;
            if (node.children.empty())
                node.value = XmlUnescape(m_text.substr(afterOpen, tag.start - afterOpen));
            pos = tag.end;
            return true;
        }
    }

    XmlTag ReadTag(size_t& pos, std::string& comments) const
    {
        for (;;) {
            const size_t lt = m_text.find('<', pos);
            if (lt == std::string_view::npos) {
                pos = m_text.size();
                return {};
            }
            size_t gt = m_text.find('>', lt + 1);
            if (gt == std::string_view::npos) {
                pos = m_text.size();
                return {};
            }
            std::string_view text = m_text.substr(lt + 1, gt - lt - 1);
            pos = gt + 1;
            if (text.empty())
                return {};
            if (text.size() > 4 && StartsWith(text, "?xml"))
                continue;
            if (text.size() > 4 && StartsWith(text, "!--")) {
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
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = path ? fs.Open(path, "wb") : nullptr;
    if (!file)
        return false;
    bool written = false;
    if (packed) {
        static const unsigned char kMark[2] = { 0xFF, 0xFF };
        written = fs.Write(kMark, 1, 2, file) == 2 && WritePacked(file, utf8);
    } else {
        std::string text = "<?xml version='1.0'?>\r\n";
        AppendXml(text, 0);
        written = WriteTextFile(file, text, utf8);
    }
    return fs.Close(file) == 0 && written;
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

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

std::string XmlUnescape(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string out = ReplaceAll(std::string(text), "&lt;", "<");
    out = ReplaceAll(std::move(out), "&gt;", ">");
    return ReplaceAll(std::move(out), "&amp;", "&");
}
