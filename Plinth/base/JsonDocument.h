#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class TreeNode;

// Reads JSON into, and writes it from, a TreeNode: members become children by key, array
// elements become namesake children, every value stays text, and null members vanish. The grammar
// is tolerant (commas may be left out after strings, objects and arrays; bare values are taken as
// written), but a document that breaks off or is malformed fails, keeping in the tree what was
// read before the break.
class JsonDocument {
public:
    explicit JsonDocument(TreeNode* node) : m_node(node) { }

    // Appends the members of the object (or the elements of the array) at the front of the text
    // to the bound node. True for an object with at least one member, every value read and the
    // object closed, or for a closed array. With a position, reading starts there and, for an
    // object, the position receives the offset after its closing brace (or where reading stopped).
    bool ParseObject(const std::string& text, size_t* position = nullptr);
    // The same over the rest of a stream, which is left after what was read.
    bool ParseStream(std::istream& in);
    // Through the global file system. False when the file cannot be read or parsed.
    bool LoadFile(const char* path);
    // Replaces the file only once the whole of it is written (FileReplacement.h); false, with the
    // old file as it was, when the file cannot be written.
    bool SaveFile(const char* path, bool utf8);
    // Writes the bound node and its descendants; every value is written as a string. Children
    // with a namesake, or with a comment, are written as arrays.
    void Write(std::ostream& out, int level) const;
    void AppendTo(std::string& out, int level) const;

private:
    enum class Result { Members, Empty, Broken };
    // What the first token ahead is, found without consuming anything.
    struct Ahead {
        enum class Kind { Other, Close, End } kind;
        size_t at;
    };
    // Per depth, how many children the last node read there got: siblings in replies are alike,
    // so their child lists are reserved once at the right size.
    struct Hints {
        size_t& At(int depth);
        std::vector<size_t> counts;
    };
    JsonDocument(TreeNode* node, int depth, Hints* hints) : m_node(node), m_depth(depth), m_hints(hints) { }

    enum class Value { Read, Absent, Broken };
    Result ParseObjectAt(std::string_view text, size_t& pos);
    Value ReadValue(std::string_view text, size_t& pos, std::string_view name, bool member);
    bool ParseArray(std::string_view text, size_t& pos, std::string_view name);
    bool SkipTo(std::string_view text, size_t& pos, char wanted) const;
    // Absent: no quote ahead; Broken: a string that starts but does not end.
    enum class Token { Absent, Read, Broken };
    Token ReadString(std::string_view text, size_t& pos, std::string_view& out) const;
    bool ReadBareValue(std::string_view text, size_t& pos, std::string_view& out) const;
    Ahead Peek(std::string_view text, size_t pos) const;
    void ReserveChildren();
    void NoteChildren();

    TreeNode* m_node;
    char m_closeChar { ',' };
    int m_depth { 0 };
    Hints* m_hints { nullptr };
};

// Backslash, quote, "/" and the controls \b \f \n \r \t get their two-byte escapes; nothing else
// changes (no \u escapes are written).
std::string JsonEscape(std::string_view text);
// Decodes escapes once; \u takes exactly four hex digits, and a run of them decodes as UTF-16
// (pairs give the full character). What cannot be decoded stays as written.
std::string JsonUnescape(std::string_view text);
// The same into an existing string, replacing its content.
void AssignUnescaped(std::string_view text, std::string& out);

// Indents written JSON with blanks and line breaks; off unless set.
void SetJsonPrettyPrint(bool on);
