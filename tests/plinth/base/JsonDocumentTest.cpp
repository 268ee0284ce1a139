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
    struct Case {
        const char* label;
        std::string text;
        bool ok;
        std::string tree;
    };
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
    EXPECT_EQ(position, 9u);
    EXPECT_TRUE(document.ParseObject(text, &position));
    EXPECT_EQ(Dump(root), "a=1 b=2");

    TreeNode streamed;
    std::istringstream in(R"({"m":{"n":"v"}} rest)");
    EXPECT_TRUE(JsonDocument(&streamed).ParseStream(in));
    EXPECT_EQ(Dump(streamed), "m{n=v}");
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "rest");
}

TEST(JsonDocument, DeepNestingFailsCleanly)
{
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
    std::string arrays = "{\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    EXPECT_FALSE(Parse(arrays).ok);
}

TEST(JsonEscapes, UnescapeDecodesOnceAndKeepsWhatItCannotDecode)
{
    struct Case {
        const char* in;
        std::string out;
    };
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

    root.children.pop_back();
    EXPECT_EQ(Written(root), R"({"kbars":{"date":"20240101","open":"10"}})");
    TreeNode single;
    ASSERT_TRUE(JsonDocument(&single).ParseObject(Written(root)));
    EXPECT_EQ(Dump(single), Dump(root));

    TreeNode empty;
    EXPECT_EQ(Written(empty), R"({"":""})");

    TreeNode marked;
    TreeNode* list = marked.GetOrAddChild("list");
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
    EXPECT_EQ(TempFolder::Read(path), "\xEF\xBB\xBF{\"name\":\"\xE4\xB8\xAD\"}");
    TreeNode back;
    ASSERT_TRUE(JsonDocument(&back).LoadFile(path.c_str()));
    EXPECT_EQ(Dump(back), "name=\xE4\xB8\xAD");
    TreeNode broken;
    EXPECT_FALSE(JsonDocument(&broken).LoadFile(folder.Write("broken.json", R"({"a":1,"b":)").c_str()));
    EXPECT_FALSE(JsonDocument(&broken).LoadFile((folder / "missing.json").c_str()));
    EXPECT_FALSE(JsonDocument(&root).SaveFile((folder / "no/such/folder.json").c_str(), false));
}
