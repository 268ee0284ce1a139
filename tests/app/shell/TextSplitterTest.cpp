/*
 * Checks that splitting a text at a separator drops empty pieces, keeps the last piece without a
 * closing separator, and gives an empty text for an index past the end. The integer splitter is
 * held to the same rules, with its pieces read as numbers.
 */
#include "shell/IntSplitter.h"
#include "shell/TextSplitter.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(TextSplitter, SkipsEmptyPiecesAndKeepsTheTail)
{
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const Case cases[] = {
        { ",a,,b,", { "a", "b" } },
        { "abc", { "abc" } },
        { "", {} },
        { ",,,", {} },
        { "a", { "a" } },
        { "x,y", { "x", "y" } },
        { "\xE4\xB8\xAD,\xE6\x96\x87", { "\xE4\xB8\xAD", "\xE6\x96\x87" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextSplitter(c.text, ',').Pieces(), c.pieces) << c.text;
}

TEST(TextSplitter, ASecondSplitReplacesThePieces)
{
    TextSplitter splitter("a.b.c", '.');
    ASSERT_EQ(splitter.Count(), 3u);
    EXPECT_EQ(*splitter.Piece(2), "c");
    // A splitter can be used again: the three pieces of the constructor's text must be gone, not
    // added to.
    splitter.Split("d", '.');
    ASSERT_EQ(splitter.Count(), 1u);
    EXPECT_EQ(*splitter.Piece(0), "d");
}

TEST(TextSplitter, APiecePastTheLastIsEmpty)
{
    const TextSplitter splitter("left/", '/');
    ASSERT_EQ(splitter.Count(), 1u);
    EXPECT_EQ(*splitter.Piece(0), "left");
    // The result is dereferenced, so an index past the end must still yield something that points
    // to a text.
    EXPECT_EQ(*splitter.Piece(1), "");
    EXPECT_EQ(*TextSplitter().Piece(0), "");
}

TEST(IntSplitter, ReadsEveryPieceAsAnInt)
{
    EXPECT_EQ(IntSplitter("10000,5000", ',').Values(), (std::vector<int> { 10000, 5000 }));
    EXPECT_EQ(IntSplitter("6.29..1.", '.').Values(), (std::vector<int> { 6, 29, 1 }));
    // A piece that is no number counts as 0 and keeps its place, so later values do not shift.
    EXPECT_EQ(IntSplitter("1,x,3", ',').Values(), (std::vector<int> { 1, 0, 3 }));
    EXPECT_TRUE(IntSplitter("", ',').Values().empty());
}
