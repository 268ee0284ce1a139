/*
 * Saves and restores a TreeNode tree in a packed binary form and searches a node's direct children
 * by name. Each element is stored as three string records (name, value, comment), a four-byte
 * child count and then its children in the same layout, so reader and writer must keep the same
 * order. The searches share one cursor per node, which FindChild sets and FindNext advances.
 */
#include "Plinth/base/TreeNode.h"

#include "Plinth/base/TextEncoding.h"

#include <cstring>

namespace {

// The top byte of a record's header word marks UTF-8 and the low 24 bits hold the byte length:
// "abc" in UTF-8 gives 0xFF000003, stored as 03 00 00 FF.
constexpr uint32_t kUtf8Record = 0xFF000000u;
constexpr uint32_t kMaxRecordLength = 0x00FFFFFFu;

bool ReadStringRecord(IFileSystem& fs, FileHandle file, std::string& out)
{
    unsigned char header[4] {};
    if (fs.Read(header, 1, 4, file) != 4)
        return false;
    // Built byte by byte, so the format is little-endian on every host; the cast keeps the top
    // byte from being shifted into an int's sign bit.
    const uint32_t word = header[0] | (header[1] << 8) | (header[2] << 16) | (uint32_t(header[3]) << 24);
    const uint32_t length = word & kMaxRecordLength;
    out.clear();
    if (length == 0)
        return true;
    std::string bytes(length, '\0');
    if (fs.Read(bytes.data(), 1, length, file) != length)
        return false;
    // The full length has already been read, so cutting at a NUL leaves the file at the next
    // record. Without a NUL, find gives npos and the minimum keeps the whole text.
    bytes.resize(std::min<size_t>(bytes.find('\0'), bytes.size()));
    if ((word & kUtf8Record) != kUtf8Record) {
        out = std::move(bytes);
        return true;
    }
    std::wstring wide;
    // Malformed UTF-8 leaves out empty but still counts as read, since the record's bytes are
    // consumed and the next one can follow.
    if (Utf8ToWide(bytes, wide))
        out = WideToNarrow(wide);
    return true;
}

bool WriteStringRecord(IFileSystem& fs, FileHandle file, const std::string& text, bool utf8)
{
    std::string bytes;
    if (utf8)
        WideToUtf8(NarrowToWide(text), bytes);
    else
        bytes = text;
    if (bytes.size() > kMaxRecordLength)
        return false; // the length field cannot hold it
    const auto length = static_cast<uint32_t>(bytes.size());
    const uint32_t word = length | (utf8 ? kUtf8Record : 0);
    const unsigned char header[4] = { static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
        static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24) };
    return fs.Write(header, 1, 4, file) == 4 && (length == 0 || fs.Write(bytes.data(), 1, length, file) == length);
}

} // namespace

TreeNode* TreeNode::FindChild(const char* name)
{
    return FindChildByString(name ? std::string_view(name) : std::string_view());
}

TreeNode* TreeNode::FindChildByString(std::string_view name)
{
    // Reset first, so that FindNext after a failed search gives null.
    m_cursor = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].name == name) {
            m_cursor = static_cast<int>(i);
            return &children[i];
        }
    }
    return nullptr;
}

TreeNode* TreeNode::FindNext()
{
    if (m_cursor < 0 || static_cast<size_t>(m_cursor) >= children.size()) {
        m_cursor = -1;
        return nullptr;
    }
    // Compares with the current name of the child at the cursor, so renaming that child changes
    // what is matched next.
    const std::string& name = children[static_cast<size_t>(m_cursor)].name;
    for (size_t i = static_cast<size_t>(m_cursor) + 1; i < children.size(); ++i) {
        if (children[i].name == name) {
            m_cursor = static_cast<int>(i);
            return &children[i];
        }
    }
    m_cursor = -1;
    return nullptr;
}

TreeNode* TreeNode::GetOrAddChild(const char* name)
{
    return GetOrAddChildByString(name ? std::string_view(name) : std::string_view());
}

TreeNode* TreeNode::GetOrAddChildByString(std::string_view name)
{
    for (auto& child : children) {
        if (child.name == name)
            return &child;
    }
    children.emplace_back().name = name;
    return &children.back();
}

bool TreeNode::ReadPacked(FileHandle file)
{
    if (!file)
        return false;
    return ReadPackedAt(*GetFileSystem(), file, 0);
}

bool TreeNode::ReadPackedAt(IFileSystem& fs, FileHandle file, int depth)
{
    name.clear();
    value.clear();
    comment.clear();
    children.clear();
    m_cursor = -1;
    // The root is depth 0, so 257 levels are accepted.
    if (depth > kMaxDepth)
        return false;
    if (!ReadStringRecord(fs, file, name) || !ReadStringRecord(fs, file, value) || !ReadStringRecord(fs, file, comment))
        return false;
    unsigned char countBytes[4] {};
    if (fs.Read(countBytes, 1, 4, file) != 4)
        return false;
    // A count with its top bit set turns negative and is refused, for example FF FF FF FF as -1.
    const auto count = static_cast<int32_t>(countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) | (uint32_t(countBytes[3]) << 24));
    if (count < 0)
        return false;
    // Children are read one by one rather than made up front, so a damaged count cannot claim
    // memory that the file does not back.
    for (int32_t i = 0; i < count; ++i) {
        // On failure the partly read child stays in the list.
        if (!children.emplace_back().ReadPackedAt(fs, file, depth + 1))
            return false;
    }
    return true;
}

bool TreeNode::WritePacked(FileHandle file, bool utf8) const
{
    return file && WritePackedTo(*GetFileSystem(), file, utf8);
}

bool TreeNode::WritePackedTo(IFileSystem& fs, FileHandle file, bool utf8) const
{
    if (!WriteStringRecord(fs, file, name, utf8) || !WriteStringRecord(fs, file, value, utf8) || !WriteStringRecord(fs, file, comment, utf8))
        return false;
    // Written even for a leaf, as zero, because the reader expects these four bytes after every
    // comment.
    const auto count = static_cast<uint32_t>(children.size());
    const unsigned char countBytes[4] = { static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24) };
    if (fs.Write(countBytes, 1, 4, file) != 4)
        return false;
    for (const auto& child : children) {
        if (!child.WritePackedTo(fs, file, utf8))
            return false;
    }
    return true;
}
