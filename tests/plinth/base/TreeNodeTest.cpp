/*
 * Exercises a tree of named nodes: finding children, reading and writing XML, and a packed binary
 * form kept in files. Tests build a tree or parse text, then flatten the direct children with
 * Names() so that one string comparison covers their order, names and values. Failed reads are
 * checked as closely as good ones, because a read that returns false can still leave the children
 * completed before the break.
 */
#include "Plinth/base/TreeNode.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::string_literals;

namespace {

TreeNode WithChildren(std::initializer_list<const char*> names)
{
    TreeNode node;
    for (const char* name : names)
        node.GetOrAddChildByString(name); // distinct names only
    return node;
}

// Grandchildren do not appear. A child a with value 1 and a child b with no value give "a=1;b=;".
std::string Names(const TreeNode& node)
{
    std::string names;
    for (const auto& child : node.children)
        names += child.name + "=" + child.value + ";";
    return names;
}

} // namespace

TEST(TreeNode, FindChildAndFindNextWalkNamesakesThroughTheParentsCursor)
{
    TreeNode node;
    for (const char* name : { "a", "b", "a", "c", "a" })
        node.children.emplace_back().name = name;
    EXPECT_EQ(node.FindNext(), nullptr); // no search yet
    EXPECT_EQ(node.FindChild("a"), &node.children[0]);
    EXPECT_EQ(node.FindNext(), &node.children[2]);
    EXPECT_EQ(node.FindNext(), &node.children[4]);
    // The search is used up after index 4 and stays so; it does not wrap round to index 0.
    EXPECT_EQ(node.FindNext(), nullptr);
    EXPECT_EQ(node.FindNext(), nullptr);
    EXPECT_EQ(node.FindChild("z"), nullptr);
    EXPECT_EQ(node.FindNext(), nullptr);
    EXPECT_EQ(node.FindChildByString("A"), nullptr); // case-sensitive

    TreeNode parent = WithChildren({ "x" });
    TreeNode* first = parent.GetOrAddChild("x");
    EXPECT_EQ(parent.GetOrAddChild("x"), first);
    EXPECT_EQ(parent.children.size(), 1u);
}

TEST(TreeNodeXml, ReadsTheSmallDialect)
{
    const std::string text = "<?xml version='1.0'?>\r\n<!-- top -->\r\n<root>\r\n  <a>1 &amp; 2</a>\r\n  <b/>\r\n"
                             "  <a>x</a>\r\n</root>\r\n";
    TreeNode root;
    ASSERT_TRUE(root.ParseXml(text));
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.comment, " top ");
    EXPECT_EQ(Names(root), "a=1 & 2;a=x;");
    EXPECT_EQ(root.value, "");

    struct Case {
        const char* label;
        std::string text;
        bool ok;
        std::string children; // of the root, as Names() shows them
        std::string value;
        std::string comment;
    };
    // Failing cases state children too: elements closed before the break stay, the one being read
    // does not. So "truncated" keeps its first a, while "mismatched close", which breaks inside a
    // itself, keeps nothing. Entities are decoded in a single pass, so an escaped ampersand
    // followed by lt; stays an entity in the value. A comment belongs to the element that follows
    // it, or to the parent when a closing tag comes next.
    const Case cases[] = {
        { "multi-line value", "<r><v>\r\n  two\r\n  lines </v></r>", true, "v=\r\n  two\r\n  lines ;", "", "" },
        { "entities once", "<r>&amp;lt; &lt;b&gt; &quot;</r>", true, "", "&lt; <b> &quot;", "" },
        { "comment before a closing tag", "<r><a>1</a><!--end--></r>", true, "a=1;", "", "end" },
        { "comment inside a leaf stays in the value", "<r><!--c-->v</r>", true, "", "<!--c-->v", "c" },
        { "gt inside a comment", "<r><!-- a > b --><a>1</a></r>", true, "a=1;", "", "" },
        { "attribute breaks its element", "<r><a>1</a><b k='v'>2</b><c>3</c></r>", false, "a=1;", "", "" },
        { "unclosed comment", "<r><a>1</a><!-- never closed", false, "a=1;", "", "" },
        { "truncated", "<r><a>1</a><a>2</", false, "a=1;", "", "" },
        { "mismatched close", "<r><a>1</b></r>", false, "", "", "" },
        { "empty tag", "<r><></r>", false, "", "", "" },
        { "stray closing tag", "</r>", false, "", "", "" },
        { "no tag at all", "just text", false, "", "", "" },
    };
    for (const auto& c : cases) {
        TreeNode node;
        EXPECT_EQ(node.ParseXml(c.text), c.ok) << c.label;
        EXPECT_EQ(Names(node), c.children) << c.label;
        EXPECT_EQ(node.value, c.value) << c.label;
        // The s suffix makes this a std::string comparison; two char pointers would be compared by
        // address. Here the comment belongs to the child, and its > is dropped, which leaves two
        // spaces.
        if (c.label == "gt inside a comment"s)
            EXPECT_EQ(node.children.at(0).comment, " a  b ") << c.label;
        else
            EXPECT_EQ(node.comment, c.comment) << c.label;
    }
}

// An XML document's lists come from its arena: an element moved out outlives the document and
// grows on, and a copy owns its memory on the heap.
TEST(TreeNodeXml, AnElementMovedOutOutlivesItsDocument)
{
    // Both are declared outside the block so that they are still alive when root is destroyed.
    TreeNode moved;
    TreeNode copied;
    {
        TreeNode root;
        ASSERT_TRUE(root.ParseXml("<r><a><b>1</b><c>2</c></a><d>3</d></r>"));
        ASSERT_NE(NodeListArena(root.children.data()), nullptr);
        EXPECT_EQ(NodeListArena(root.children[0].children.data()), NodeListArena(root.children.data()));
        // The copy has to come before the move below, which takes the children out of this
        // element.
        copied = root.children[0];
        EXPECT_EQ(NodeListArena(copied.children.data()), nullptr);
        moved = std::move(root.children[0]);
    }
    EXPECT_EQ(Names(moved), "b=1;c=2;");
    for (int i = 0; i < 50; ++i)
        moved.children.emplace_back().name = "e";
    EXPECT_EQ(moved.children.size(), 52u);
    EXPECT_EQ(Names(copied), "b=1;c=2;");
    // Read again over the same node: the new document's arena, the old one's lists gone.
    ASSERT_TRUE(moved.ParseXml("<x><y>9</y></x>"));
    EXPECT_EQ(Names(moved), "y=9;");
}

TEST(TreeNodeXml, DeepNestingFailsCleanly)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<n>";
        text += "x";
        for (int i = 0; i < depth; ++i)
            text += "</n>";
        return text;
    };
    TreeNode ok;
    EXPECT_TRUE(ok.ParseXml(nested(TreeNode::kMaxDepth)));
    TreeNode deep;
    EXPECT_FALSE(deep.ParseXml(nested(TreeNode::kMaxDepth + 2)));
    TreeNode hostile;
    // Input this long would exhaust the stack of a reader that recursed once for each opening
    // bracket, so returning at all is part of what is checked.
    EXPECT_FALSE(hostile.ParseXml(std::string(200000, '<') + "n>"));
    std::string opens;
    for (int i = 0; i < 100000; ++i)
        opens += "<n>";
    EXPECT_FALSE(hostile.ParseXml(opens));
}

TEST(TreeNodeXml, StreamReadReturnsToItsStartOnFailure)
{
    // Two spaces and the eight characters of the first element put the stream at 10. A read takes
    // one element and leaves the next for the following call.
    std::istringstream good("  <a>1</a><b>2</b>");
    TreeNode node;
    ASSERT_TRUE(node.ReadXml(good));
    EXPECT_EQ(good.tellg(), 10);
    ASSERT_TRUE(node.ReadXml(good));
    EXPECT_EQ(node.name, "b");

    std::istringstream bad("<a>1</b>");
    EXPECT_FALSE(node.ReadXml(bad));
    EXPECT_EQ(bad.tellg(), 0);
}

TEST(TreeNodeXml, WritesIndentedCrLfLinesAndReadsThemBack)
{
    TreeNode root;
    root.name = "root";
    root.comment = "note";
    TreeNode* a = root.GetOrAddChild("a");
    a->value = "x<y";
    root.GetOrAddChild("empty");
    std::ostringstream out;
    root.WriteXml(out, 0);
    EXPECT_EQ(out.str(), "<!--note-->\r\n<root>\r\n  <a>x&lt;y</a>\r\n  <empty></empty>\r\n</root>\r\n");

    TempFolder folder;
    for (bool utf8 : { false, true }) {
        const std::string path = folder / "doc.xml";
        ASSERT_TRUE(root.SaveXml(path.c_str(), false, utf8));
        const std::string bytes = TempFolder::Read(path);
        // With position 0, rfind can match only at the very start, which makes this a starts-with
        // check. The three-byte mark is expected in the UTF-8 pass alone.
        EXPECT_EQ(bytes.rfind(utf8 ? "\xEF\xBB\xBF<?xml version='1.0'?>\r\n" : "<?xml version='1.0'?>\r\n", 0), 0u);
        TreeNode back;
        ASSERT_TRUE(back.LoadXml(path.c_str()));
        EXPECT_EQ(back.name, "root");
        EXPECT_EQ(back.comment, "note");
        EXPECT_EQ(Names(back), "a=x<y;empty=;");
    }
    EXPECT_FALSE(root.SaveXml((folder / "missing/doc.xml").c_str(), false, true));
    TreeNode none;
    EXPECT_FALSE(none.LoadXml((folder / "missing.xml").c_str()));
    TreeNode broken;
    EXPECT_FALSE(broken.LoadXml(folder.Write("broken.xml", "<r><a>1</a><a>2").c_str()));
    EXPECT_EQ(Names(broken), "a=1;"); // what was read before the break, reported as a failure
}

TEST(TreeNodePacked, RoundTripsAndRejectsDamagedFiles)
{
    TreeNode root;
    root.name = "root";
    root.comment = "c";
    root.GetOrAddChild("a")->value = "\xE4\xB8\xAD";
    root.GetOrAddChild("b")->GetOrAddChild("deep")->value = "1";
    TempFolder folder;
    const std::string path = folder / "tree.bin";
    // LoadXml is told neither format nor encoding and has to find both from the file. The pass
    // with utf8 true runs last and leaves the file that is read into whole below.
    for (bool utf8 : { false, true }) {
        ASSERT_TRUE(root.SaveXml(path.c_str(), true, utf8));
        TreeNode back;
        ASSERT_TRUE(back.LoadXml(path.c_str()));
        EXPECT_EQ(back.name, "root");
        EXPECT_EQ(back.comment, "c");
        EXPECT_EQ(Names(back), "a=\xE4\xB8\xAD;b=;");
        EXPECT_EQ(back.children[1].children.at(0).value, "1");
    }
    const std::string whole = TempFolder::Read(path);

    struct Case {
        const char* label;
        std::string bytes;
        bool ok;
    };
    // After the two leading 0xFF bytes a record is three strings, each behind a four-byte length,
    // then a four-byte child count, low byte first. Sixteen zero bytes are thus one empty node. FF
    // FF FF FF reads as -1, FF FF FF 7F claims 2147483647 children, and FF FF FF 00 claims a
    // string of 16777215 bytes.
    const Case cases[] = {
        { "empty records", "\xFF\xFF" + std::string(16, '\0'), true },
        { "truncated", whole.substr(0, whole.size() - 3), false },
        { "negative count", "\xFF\xFF" + std::string(12, '\0') + "\xFF\xFF\xFF\xFF"s, false },
        { "count with nothing behind it", "\xFF\xFF" + std::string(12, '\0') + "\xFF\xFF\xFF\x7F"s, false },
        { "string longer than the file", "\xFF\xFF\xFF\xFF\xFF\x00"s, false },
    };
    for (const auto& c : cases) {
        TreeNode node;
        EXPECT_EQ(node.LoadXml(folder.Write("case.bin", c.bytes).c_str()), c.ok) << c.label;
    }
    TreeNode badUtf8;
    // 0x80 cannot begin a UTF-8 character, so the name comes back empty while the load still
    // succeeds. The twelve zero bytes are the other two strings and the child count.
    ASSERT_TRUE(badUtf8.LoadXml(folder.Write("bad.bin", "\xFF\xFF\x01\x00\x00\xFF\x80"s + std::string(12, '\0')).c_str()));
    EXPECT_EQ(badUtf8.name, "");

    std::string deep = "\xFF\xFF";
    // Three empty strings and a count of 1 make each record the parent of the one after it.
    for (int i = 0; i < TreeNode::kMaxDepth + 5; ++i)
        deep += std::string(12, '\0') + "\x01\x00\x00\x00"s;
    TreeNode node;
    EXPECT_FALSE(node.LoadXml(folder.Write("deep.bin", deep).c_str()));
}
