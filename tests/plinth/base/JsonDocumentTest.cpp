/*
 * Checks reading JSON text into a TreeNode tree, writing it back, the escapes, and the arena that
 * holds a parsed document's lists. Many tests parse into a root node and compare the short text
 * that Dump makes of the tree; Written gives the JSON form where the writer matters. A failed
 * parse keeps what it read before the break and a parse appends to the children already there, so
 * a test takes a fresh root unless it means to append.
 */
#include "Plinth/base/JsonDocument.h"

#include "Plinth/base/TreeNode.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::string_literals;

namespace {

// name=value or name{children}, children separated by blanks.
std::string Dump(const TreeNode& node)
{
    std::string text;
    for (const auto& child : node.children) {
        if (!text.empty())
            text += ' ';
        text += child.name;
        // A node prints either its value or its children, so an empty object and an empty string
        // look alike here (o=), and a value beside children is not shown.
        if (child.children.empty())
            text += "=" + child.value;
        else
            text += "{" + Dump(child) + "}";
    }
    return text;
}

struct Parsed {
    bool ok;
    std::string tree;
};

Parsed Parse(const std::string& text)
{
    TreeNode root;
    JsonDocument document(&root);
    bool ok = document.ParseObject(text);
    return { ok, Dump(root) };
}

std::string Written(const TreeNode& node)
{
    std::ostringstream out;
    JsonDocument(const_cast<TreeNode*>(&node)).Write(out, 0);
    return out.str();
}

} // namespace

TEST(JsonDocument, ReadsValuesIntoTheTree)
{
    // text is a std::string because one case holds a NUL byte, at which a const char* would end.
    struct Case {
        const char* label;
        std::string text;
        bool ok;
        std::string tree;
    };
    // An array member makes no node of its own: each element becomes a child under the array's
    // name, so [1,"two"] gives list=1 list=two. A null member is dropped, but a null element keeps
    // its place as an empty node. An array inside an array becomes a node with nameless children.
    // A closed string needs no comma after it, while a bare value runs on to the next comma or
    // closing bracket, so 1 "b":2 is taken as one piece, of which 1 is kept.
    const Case cases[] = {
        { "scalars and null", R"({"a":"x","b":12,"c":true,"d":null,"e":"null"})", true, "a=x b=12 c=true e=null" },
        { "array member", R"({"list":[1,"two",{"k":"v"},null,[3,4]]})", true, "list=1 list=two list{k=v} list= list{=3 =4}" },
        { "empty array adds nothing", R"({"a":[],"b":1})", true, "b=1" },
        { "nested objects", R"({"o":{"p":{"q":"1"}},"z":-3e2})", true, "o{p{q=1}} z=-3e2" },
        { "empty inner object", R"({"o":{},"z":1})", true, "o= z=1" },
        { "top-level array", "[1, 2]", true, "=1 =2" },
        { "blanks everywhere", " {\r\n\t\"a\" :\t\"x\" \"b\" : 1 ,,, } ", true, "a=x b=1" },
        { "bare value without comma eats the next member", R"({"a":1 "b":2})", true, "a=1" },
        { "escaped quotes", R"({"a":"say \"hi\"","b":"end\\","c":1})", true, "a=say \"hi\" b=end\\ c=1" },
        { "escaped key", R"({"k\"ey":"v"})", true, "k\"ey=v" },
        { "position after the object", R"({"a":1} trailing)", true, "a=1" },
        { "multi-byte text", "{\"\xE5\x90\x8D\":\"\xE4\xB8\xAD\xE6\x96\x87\"}", true, "\xE5\x90\x8D=\xE4\xB8\xAD\xE6\x96\x87" },
        // Failures: what came before the break stays in the tree.
        { "empty object", "{}", false, "" },
        { "neither object nor array", "hello", false, "" },
        { "unquoted first key", "{a:1}", false, "" },
        { "unquoted later key", R"({"a":1, b:2})", false, "a=1" },
        { "missing value", R"({"a":1,"b": })", false, "a=1" },
        { "missing colon", R"({"a" 1})", false, "" },
        { "cut off after a member", R"({"a":1,"b":"x")", false, "a=1 b=x" },
        { "cut off inside a string", R"({"a":1,"b":"x)", false, "a=1" },
        { "cut off inside a bare value", R"({"a":1,"b":12)", false, "a=1" },
        { "cut off inside a nested object", R"({"a":{"b":"1","c":2)", false, "a{b=1}" },
        { "cut off inside an array", R"({"a":[1,"2")", false, "a=1 a=2" },
        { "array cut off", "[1,2", false, "=1" },
        { "undecodable byte in a string", "{\"a\":\"x\x80y\"}", false, "" },
        { "NUL in a string", "{\"a\":\"x\0y\"}"s, false, "" },
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(c.text);
        // A false answer need not mean broken text: {} fails at the top level but is accepted as a
        // member.
        EXPECT_EQ(parsed.ok, c.ok) << c.label;
        EXPECT_EQ(parsed.tree, c.tree) << c.label;
    }
}

TEST(JsonDocument, PositionAndStreamsStopAfterTheObject)
{
    TreeNode root;
    JsonDocument document(&root);
    const std::string text = R"(  {"a":1}{"b":2})";
    size_t position = 0;
    EXPECT_TRUE(document.ParseObject(text, &position));
    // Two blanks and the seven characters of {"a":1} make 9. The second call starts from that
    // position and reads the next object.
    EXPECT_EQ(position, 9u);
    EXPECT_TRUE(document.ParseObject(text, &position));
    EXPECT_EQ(Dump(root), "a=1 b=2");

    TreeNode streamed;
    std::istringstream in(R"({"m":{"n":"v"}} rest)");
    EXPECT_TRUE(JsonDocument(&streamed).ParseStream(in));
    EXPECT_EQ(Dump(streamed), "m{n=v}");
    std::string rest;
    in >> rest;
    // The parser must stop at the closing brace; characters read ahead would be missing from the
    // stream here.
    EXPECT_EQ(rest, "rest");
}

TEST(JsonDocument, DeepNestingFailsCleanly)
{
    // A depth of 2 gives {"k":{"k":{"v":1}}}: the braces balance, so the document can fail only
    // for its depth.
    auto nested = [](int depth) {
        std::string text = "{";
        for (int i = 0; i < depth; ++i)
            text += "\"k\":{";
        text += "\"v\":1";
        text += std::string(static_cast<size_t>(depth) + 1, '}');
        return text;
    };
    EXPECT_TRUE(Parse(nested(100)).ok);
    EXPECT_FALSE(Parse(nested(TreeNode::kMaxDepth + 5)).ok);
    EXPECT_FALSE(Parse(std::string(100000, '[')).ok);
    // The brackets balance here, unlike those in the line above, so this text must be refused for
    // depth alone. Without a limit, a parser that calls itself for each level could run out of
    // stack.
    std::string arrays = "{\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    EXPECT_FALSE(Parse(arrays).ok);
}

TEST(JsonEscapes, UnescapeDecodesOnceAndKeepsWhatItCannotDecode)
{
    struct Case {
        const char* in;
        std::string out;
    };
    // The pair d83d de00 joins to one code point: 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, four
    // bytes in UTF-8. A high surrogate with no partner turns into U+FFFD, while a lone low one is
    // not decoded.
    const Case cases[] = {
        { R"(a\"b\\c\/d\n\t)", "a\"b\\c/d\n\t" },
        { R"(\\n)", "\\n" }, // decoded once only
        { R"(\u4e2d\u6587)", "\xE4\xB8\xAD\xE6\x96\x87" },
        { R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!" }, // a pair keeps its full code point
        { R"(\ude00x)", R"(\ude00x)" },              // a lone low surrogate stays as written
        { R"(\ud83dx)", "\xEF\xBF\xBDx" },
        { R"(\u12)", R"(\u12)" },
        { R"(\u12g4)", R"(\u12g4)" },
        { R"(\u00e9z)", "\xC3\xA9z" },
        { R"(\u0041BCD)", "ABCD" }, // exactly four digits
        { R"(\q)", R"(\q)" },
        { "end\\", "end\\" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonUnescape(c.in), c.out) << c.in;

    EXPECT_EQ(JsonEscape("a/b\t\"c\\\x01\xE4\xB8\xAD"), "a\\/b\\t\\\"c\\\\\x01\xE4\xB8\xAD");
}

TEST(JsonDocument, WritesNamesakesAsArraysAndReadsThemBack)
{
    TreeNode root;
    for (int i = 0; i < 2; ++i) {
        // The reference holds only until root.children grows again, so each bar is filled before
        // the next is added.
        TreeNode& bar = root.children.emplace_back();
        bar.name = "kbars";
        bar.GetOrAddChild("date")->value = "2024010" + std::to_string(i + 1);
        bar.GetOrAddChild("open")->value = "1" + std::to_string(i);
    }
    EXPECT_EQ(Written(root),
        R"({"kbars":[{"date":"20240101","open":"10"},{"date":"20240102","open":"11"}]})");
    TreeNode back;
    ASSERT_TRUE(JsonDocument(&back).ParseObject(Written(root)));
    EXPECT_EQ(Dump(back), Dump(root));

    // With a single bar the writer has no namesakes to group and writes a plain object. An array
    // of one and a plain object read into the same tree, so the brackets are lost unless the node
    // is marked, as below.
    root.children.pop_back();
    EXPECT_EQ(Written(root), R"({"kbars":{"date":"20240101","open":"10"}})");
    TreeNode single;
    ASSERT_TRUE(JsonDocument(&single).ParseObject(Written(root)));
    EXPECT_EQ(Dump(single), Dump(root));

    TreeNode empty;
    EXPECT_EQ(Written(empty), R"({"":""})");

    TreeNode marked;
    TreeNode* list = marked.GetOrAddChild("list");
    // A comment of array makes the writer use brackets even for one element or none: the value v
    // becomes ["v"], and a node with neither value nor children becomes [].
    list->comment = "array";
    list->value = "v";
    TreeNode* none = marked.GetOrAddChild("none");
    none->comment = "array";
    marked.GetOrAddChild("text")->value = "a\"b/";
    EXPECT_EQ(Written(marked), R"({"list":["v"],"none":[],"text":"a\"b\/"})");
}

TEST(JsonDocument, FilesGoThroughTheFileSystem)
{
    TempFolder folder;
    TreeNode root;
    root.GetOrAddChild("name")->value = "\xE4\xB8\xAD";
    const std::string path = folder / "doc.json";
    ASSERT_TRUE(JsonDocument(&root).SaveFile(path.c_str(), true));
    // The flag true puts the UTF-8 byte order mark EF BB BF first, and LoadFile has to get past it
    // to the opening brace.
    EXPECT_EQ(TempFolder::Read(path), "\xEF\xBB\xBF{\"name\":\"\xE4\xB8\xAD\"}");
    TreeNode back;
    ASSERT_TRUE(JsonDocument(&back).LoadFile(path.c_str()));
    EXPECT_EQ(Dump(back), "name=\xE4\xB8\xAD");
    TreeNode broken;
    EXPECT_FALSE(JsonDocument(&broken).LoadFile(folder.Write("broken.json", R"({"a":1,"b":)").c_str()));
    EXPECT_FALSE(JsonDocument(&broken).LoadFile((folder / "missing.json").c_str()));
    EXPECT_FALSE(JsonDocument(&root).SaveFile((folder / "no/such/folder.json").c_str(), false));
}

// Strict JSON is read straight into the tree; the same document with a comma left out after its
// first string (which only the tolerant reading takes) must give the very same tree, names, values
// and all.
TEST(JsonDocument, StrictDocumentsReadAsTheTolerantReadingReadsThem)
{
    const std::string rests[] = {
        R"("n":-12.5e3,"t":true,"f":false,"z":null,"s":"plain"})",
        R"("o":{"p":{"q":"1","r":[]},"e":{}},"dup":1,"dup":"2"})",
        R"("list":[1,"two",{"k":"v","w":[null,[3,4]]},null,[],[[5]]],"after":"x"})",
        R"("esc":"a\"b\\c\/d\n\u4e2d\u6587\ud83d\ude00","k\"e\\y":"v","u\u0041":"w"})",
        "\"\xE5\x90\x8D\":\"\xE4\xB8\xAD\xE6\x96\x87\",\"ctl\":\"a\tb\x01\"}",
        " \"spaced\" :\r\n [ 1 , \"2\" ,\t{ \"x\" : null } ] , \"last\" : 0 }  trailing",
    };
    for (const std::string& rest : rests) {
        const std::string strict = R"({"first":"v",)" + rest;
        // A blank takes the place of the comma, so both texts have the same length and their end
        // positions can be compared.
        const std::string tolerant = R"({"first":"v" )" + rest;
        TreeNode read;
        TreeNode fallen;
        size_t strictEnd = 0;
        size_t tolerantEnd = 0;
        EXPECT_TRUE(JsonDocument(&read).ParseObject(strict, &strictEnd)) << rest;
        EXPECT_TRUE(JsonDocument(&fallen).ParseObject(tolerant, &tolerantEnd)) << rest;
        EXPECT_EQ(Dump(read), Dump(fallen)) << rest;
        EXPECT_EQ(Written(read), Written(fallen)) << rest;
        EXPECT_EQ(strictEnd, tolerantEnd) << rest;
    }
    for (const std::string& elements : { std::string(R"(1,{"a":[2,3]},[null,"x"],null])"), std::string(R"("last"])") }) {
        TreeNode read;
        TreeNode fallen;
        EXPECT_TRUE(JsonDocument(&read).ParseObject(R"(["first",)" + elements));
        EXPECT_TRUE(JsonDocument(&fallen).ParseObject(R"(["first" )" + elements));
        EXPECT_EQ(Dump(read), Dump(fallen)) << elements;
    }
    // A document read onto a node that has children already appends to them, also when the strict
    // reading gives up half way.
    TreeNode appended;
    appended.children.emplace_back().name = "kept";
    EXPECT_FALSE(JsonDocument(&appended).ParseObject(R"({"a":1,"b":"x)"));
    // Had the abandoned strict attempt left its nodes behind, the second reading would have added
    // a again and the tree would be kept= a=1 a=1.
    EXPECT_EQ(Dump(appended), "kept= a=1");
}

// A document's lists come from one arena, which lives as long as any of them: a part moved out of
// the document outlives it and grows on; a copy owns its memory on the heap.
TEST(JsonDocument, TheDocumentsArenaLivesAsLongAsAnyPartOfIt)
{
    // Declared outside the block so that they outlive root and its hold on the arena.
    TreeNode moved;
    TreeNode copied;
    TreeNode list;
    {
        TreeNode root;
        ASSERT_TRUE(JsonDocument(&root).ParseObject(R"({"a":{"b":{"c":"1"},"d":[1,2]},"e":"x"})"));
        NodeArena* arena = NodeListArena(root.children.data());
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(NodeListArena(root.children[0].children.data()), arena);
        EXPECT_EQ(NodeListArena(root.children[0].children[0].children.data()), arena);
        EXPECT_EQ(NodeListArena(root.children[1].children.data()), nullptr) << "a leaf takes nothing";
        copied = root;
        list.children = root.children;
        EXPECT_EQ(NodeListArena(copied.children.data()), nullptr);
        EXPECT_EQ(NodeListArena(copied.children[0].children.data()), nullptr);
        EXPECT_EQ(NodeListArena(list.children.data()), nullptr);
        // Comes last, as it takes the content out of root's first child, which the copies above
        // need whole.
        moved = std::move(root.children[0]);
    }
    // The document is gone: what was moved out still reads, and grows.
    EXPECT_EQ(Dump(moved), "b{c=1} d=1 d=2");
    // A hundred more children force the list to grow with the document gone; with b and the two d
    // that makes 103.
    for (int i = 0; i < 100; ++i)
        moved.children.emplace_back().name = "n" + std::to_string(i);
    moved.children[0].children.emplace_back().name = "deeper";
    EXPECT_EQ(moved.children.size(), 103u);
    EXPECT_EQ(Dump(copied), "a{b{c=1} d=1 d=2} e=x");
    EXPECT_EQ(Dump(list), "a{b{c=1} d=1 d=2} e=x");

    // Swapped and assigned lists take their arena along, and a tree assigned over another keeps
    // nothing of it.
    TreeNode first;
    TreeNode second;
    ASSERT_TRUE(JsonDocument(&first).ParseObject(R"({"x":{"y":"1"}})"));
    ASSERT_TRUE(JsonDocument(&second).ParseObject(R"({"p":{"q":"2"}})"));
    std::swap(first.children, second.children);
    EXPECT_EQ(Dump(first), "p{q=2}");
    second = first;
    first = TreeNode();
    EXPECT_EQ(Dump(second), "p{q=2}");
}

// The arena takes about what the nodes need, not a block a node.
TEST(JsonDocument, TheArenaTakesAboutWhatTheNodesNeed)
{
    std::string text = R"({"rows":[)";
    for (int i = 0; i < 2000; ++i)
        text += std::string(i ? "," : "") + R"({"a":"1","b":"2","c":"3","d":"4"})";
    text += "]}";
    TreeNode root;
    ASSERT_TRUE(JsonDocument(&root).ParseObject(text));
    const NodeArena* arena = NodeListArena(root.children.data());
    ASSERT_NE(arena, nullptr);
    // Each row is one node with four children, so 2000 * 5 = 10000. The array itself adds none, as
    // its elements hang directly under root.
    const std::size_t nodes = 2000 * 5;
    EXPECT_LE(arena->BlockBytes(), 3 * nodes * sizeof(TreeNode));
}
