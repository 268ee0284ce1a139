#pragma once

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/NodeAllocator.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The one document model: an element with a name, a text value, a comment and its child elements
// in order, held by value. XML files and JSON replies load into it and save from it. Adding a
// child may move its siblings, so a child pointer is valid only until the next child is added to
// the same parent. A tree has no lock, and even searches write the parent's cursor.
//
// The readers take a document's child lists from one arena (NodeArena.h), which goes with the last
// list of it; a tree copied is copied to the heap.
class TreeNode {
public:
    // Readers refuse documents nested deeper than this rather than run out of stack.
    static constexpr int kMaxDepth = 256;

    TreeNode() = default;
    // An element with its name, and its value.
    explicit TreeNode(std::string_view elementName) : name(elementName) { }
    TreeNode(std::string_view elementName, std::string_view elementValue) : name(elementName), value(elementValue) { }

    // The first child with exactly this name (byte for byte), remembered as the cursor; null
    // without one. FindNext then gives its later namesakes in order, and null after the last.
    TreeNode* FindChild(const char* name);
    TreeNode* FindChildByString(std::string_view name);
    TreeNode* FindNext();
    // The first child with this name, or a new last child with it. Leaves the cursor alone.
    TreeNode* GetOrAddChild(const char* name);
    TreeNode* GetOrAddChildByString(std::string_view name);

    // XML text (or a packed tree file starting FF FF) through the global file system. False when
    // the file cannot be read or does not hold a whole document; the node then keeps what was
    // read before the break.
    bool LoadXml(const char* path);
    // XML text (with utf8: the UTF-8 mark and UTF-8 text) or the packed form, replacing the file
    // only once the whole of it is written (FileReplacement.h). False, with the old file as it was,
    // when the file cannot be written.
    bool SaveXml(const char* path, bool packed, bool utf8) const;
    // Reads one element from the stream's position; on failure the stream returns there.
    bool ReadXml(std::istream& in);
    // The same over text in memory.
    bool ParseXml(std::string_view text);
    void WriteXml(std::ostream& out, int indent) const;
    void AppendXml(std::string& out, int indent) const;
    bool ReadPacked(FileHandle file);
    bool WritePacked(FileHandle file, bool utf8) const;

    std::string name;
    std::string value;
    // XML comments in front of or inside the element; to the JSON writer, the mark of an array.
    std::string comment;
    using Children = std::vector<TreeNode, NodeAllocator<TreeNode>>;
    Children children;

private:
    bool ReadPackedAt(IFileSystem& fs, FileHandle file, int depth);
    bool WritePackedTo(IFileSystem& fs, FileHandle file, bool utf8) const;

    int m_cursor { -1 };
};

// "&" "<" ">" to their entities; quotes stay.
std::string XmlEscape(std::string_view text);
// "&lt;" "&gt;" "&amp;" back, in that order of passes; other entities stay as written.
std::string XmlUnescape(std::string_view text);
