// The recorded frame: strips, fans and loops become the indexed triangles and segments GL itself
// would draw, primitives of one state share a batch in their order while a change of state starts
// a new one, long runs split where 16-bit indices end, and two lists are equal only when every
// batch, vertex and index is.

#include "Plinth/display/DrawList.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Indices = std::vector<std::uint16_t>;

// Two calls give equal states, which is what lets separate Add calls share a batch in the tests
// below. A test that needs a different state copies this one and changes a single field.
DrawState Plain()
{
    DrawState state;
    state.viewport[2] = 200;
    state.viewport[3] = 100;
    return state;
}

// Writes through the pointer Add returned, so v must not be null and must have room for count
// vertices. x rises by one per vertex, so a primitive can be recognised later by the x of its
// first vertex.
void Fill(DrawVertex* v, int count, float x)
{
    for (int i = 0; i < count; ++i)
        v[i] = { x + static_cast<float>(i), 0.0f, 0.0f, 0.0f, 0xFF0000FFu };
}

TEST(DrawListTest, PrimitivesBecomeTheTrianglesAndSegmentsGlWouldDraw)
{
    struct Case {
        const char* name;
        unsigned mode;
        int count;
        unsigned batchMode;
        Indices indices;
    };
    // Odd triangles of a strip swap their first two corners to keep the winding: triangle 1 is 2,
    // 1, 3 and not 1, 2, 3. A fan repeats vertex 0 in each triangle. Leftover vertices get no
    // index: 7 vertices as triangles use 6, and 5 as lines use 4.
    const Case cases[] = {
        { "a quad strip", GL_TRIANGLE_STRIP, 4, GL_TRIANGLES, { 0, 1, 2, 2, 1, 3 } },
        { "a longer strip keeps one winding", GL_TRIANGLE_STRIP, 5, GL_TRIANGLES, { 0, 1, 2, 2, 1, 3, 2, 3, 4 } },
        { "a fan", GL_TRIANGLE_FAN, 5, GL_TRIANGLES, { 0, 1, 2, 0, 2, 3, 0, 3, 4 } },
        { "triangles, the odd vertex left out", GL_TRIANGLES, 7, GL_TRIANGLES, { 0, 1, 2, 3, 4, 5 } },
        { "a two-point loop is the segment both ways", GL_LINE_LOOP, 2, GL_LINES, { 0, 1, 1, 0 } },
        { "a loop closes", GL_LINE_LOOP, 4, GL_LINES, { 0, 1, 1, 2, 2, 3, 3, 0 } },
        { "a strip does not", GL_LINE_STRIP, 3, GL_LINES, { 0, 1, 1, 2 } },
        { "pairs", GL_LINES, 5, GL_LINES, { 0, 1, 2, 3 } },
        { "points", GL_POINTS, 3, GL_POINTS, { 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        // A new list for each case makes its indices start at 0. The vertices stay unwritten
        // because only modes and indices are compared.
        DrawVertex* v = list.Add(Plain(), c.mode, c.count);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.Batches()[0].mode, c.batchMode);
        EXPECT_EQ(list.Indices(), c.indices);
        EXPECT_EQ(list.Batches()[0].indexCount, c.indices.size());
    }
}

TEST(DrawListTest, TooFewVerticesForTheModeAddNothing)
{
    // The last pair has vertices enough for any mode in the table above, so there it is the mode
    // itself that is refused.
    const std::pair<unsigned, int> cases[] = { { GL_TRIANGLE_STRIP, 2 }, { GL_TRIANGLE_FAN, 2 }, { GL_TRIANGLES, 2 },
        { GL_LINE_LOOP, 1 }, { GL_LINE_STRIP, 1 }, { GL_LINES, 1 }, { GL_POINTS, 0 }, { 0x7777, 4 } };
    for (const auto& [mode, count] : cases) {
        DrawList list;
        EXPECT_EQ(list.Add(Plain(), mode, count), nullptr) << mode << " with " << count;
        EXPECT_TRUE(list.Empty());
    }
}

TEST(DrawListTest, OneStateSharesABatchInOrderAndAChangeStartsAnother)
{
    DrawList list;
    // Three quads of 4 vertices and 6 indices give the 12 and 18 expected below. Index 12 opens
    // the third quad, whose first vertex is 2 * 4 = 8.
    for (int i = 0; i < 3; ++i)
        Fill(list.Add(Plain(), GL_TRIANGLE_STRIP, 4), 4, static_cast<float>(10 * i));
    DrawState textured = Plain();
    textured.texture = 7;
    Fill(list.Add(textured, GL_TRIANGLE_STRIP, 4), 4, 100);
    // The state equals that of the first batch, but the quad may not go back into it, as it would
    // then be drawn before the textured one. Its new batch starts at vertex 12 + 4 = 16.
    Fill(list.Add(Plain(), GL_TRIANGLE_STRIP, 4), 4, 200);
    // Lines never join a batch of triangles, even in the same state.
    Fill(list.Add(Plain(), GL_LINE_STRIP, 2), 2, 300);
    list.AddClear(Plain());
    Fill(list.Add(Plain(), GL_LINE_STRIP, 2), 2, 400);

    const auto& batches = list.Batches();
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(batches[0].vertexCount, 12u);
    EXPECT_EQ(batches[0].indexCount, 18u);
    EXPECT_EQ(list.Indices()[12], 8) << "the third quad's indices follow its own vertices";
    EXPECT_EQ(batches[1].state.texture, 7u);
    EXPECT_EQ(batches[2].firstVertex, 16u);
    EXPECT_EQ(batches[3].mode, static_cast<unsigned>(GL_LINES));
    EXPECT_EQ(batches[4].state.primitive, DrawState::Clear);
    EXPECT_EQ(batches[4].vertexCount, 0u);
    EXPECT_EQ(batches[5].mode, static_cast<unsigned>(GL_LINES)) << "a clear between two lines keeps them apart";
    EXPECT_EQ(list.Vertices()[16].x, 200.0f);
}

TEST(DrawListTest, RunsSplitWhereSixteenBitIndicesEnd)
{
    DrawList list;
    // 16,500 quads: 66,000 vertices in all.
    for (int i = 0; i < 16500; ++i)
        Fill(list.Add(Plain(), GL_TRIANGLE_STRIP, 4), 4, 0);
    // Held by reference: the size check after the later Add calls sees the new batches through it.
    const auto& batches = list.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_LE(batches[0].vertexCount, 65535u);
    EXPECT_EQ(batches[0].vertexCount + batches[1].vertexCount, 66000u);
    // Indices count from the batch's base, so they can start again at 0 in the second batch.
    EXPECT_EQ(batches[1].base, batches[1].firstVertex);
    std::uint16_t highest = 0;
    for (std::uint16_t index : list.Indices())
        highest = std::max(highest, index);
    // 65535 vertices are numbered 0 to 65534, so this is the highest index a full batch can need.
    EXPECT_LE(highest, 65534);
    // A primitive too long to share a batch has one of its own, drawn without indices.
    Fill(list.Add(Plain(), GL_LINE_STRIP, 20000), 20000, 0);
    Fill(list.Add(Plain(), GL_TRIANGLE_STRIP, 4), 4, 0);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[2].indexed, 0u);
    // With no indices to spell out segments, the batch keeps the strip mode where a short strip
    // would become GL_LINES.
    EXPECT_EQ(batches[2].mode, static_cast<unsigned>(GL_LINE_STRIP));
    EXPECT_EQ(batches[2].vertexCount, 20000u);
    EXPECT_EQ(batches[3].indexed, 1u);
}

TEST(DrawListTest, ListsAreEqualOnlyWhenTheyDrawTheSame)
{
    // Each argument alters one thing, so a failed comparison below names the field that equality
    // overlooks.
    const auto record = [](float x, std::uint32_t colour, std::uint32_t content, bool clipped) {
        DrawList list;
        list.AddClear(Plain());
        DrawState state = Plain();
        state.texture = 3;
        state.contentLow = content;
        if (clipped) {
            state.scissor = 1;
            state.scissorBox[2] = 50;
        }
        DrawVertex* v = list.Add(state, GL_TRIANGLE_STRIP, 4);
        for (int i = 0; i < 4; ++i)
            v[i] = { x, static_cast<float>(i), 0.5f, 0.5f, colour };
        return list;
    };
    const DrawList base = record(1, 0xFFFFFFFF, 1, false);
    // The two lists are recorded separately, so they can only be equal by content.
    EXPECT_TRUE(base == record(1, 0xFFFFFFFF, 1, false));
    EXPECT_FALSE(base == record(2, 0xFFFFFFFF, 1, false)) << "moved";
    EXPECT_FALSE(base == record(1, 0xFF0000FF, 1, false)) << "recoloured";
    EXPECT_FALSE(base == record(1, 0xFFFFFFFF, 2, false)) << "the texture holds other pixels";
    EXPECT_FALSE(base == record(1, 0xFFFFFFFF, 1, true)) << "clipped";
    DrawList longer = record(1, 0xFFFFFFFF, 1, false);
    // A clear adds a batch but no vertices, so the list of batches has to be compared too.
    longer.AddClear(Plain());
    EXPECT_FALSE(base == longer);
    longer.Clear();
    EXPECT_TRUE(longer.Empty());
    // Equality with a new list shows that Clear leaves no batch, vertex or index behind.
    EXPECT_TRUE(longer == DrawList());
}

} // namespace
