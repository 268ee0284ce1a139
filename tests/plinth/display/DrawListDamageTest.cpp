// Where one recorded frame draws differently from the last: a moved, recoloured, added or removed
// quad damages its boxes in both frames and nothing else, far-apart changes of an equal count stay
// apart in their primitives, a texture change damages the quads that sample its changed parts, a
// scissor limits the damage, and frames that cannot be compared (another clear, no pixel
// projection) are drawn whole.

#include "Plinth/display/DrawList.h"
#include "Plinth/display/DrawListDamage.h"
#include "Plinth/display/SubmitDrawList.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

DrawState Plain()
{
    DrawState state;
    state.viewport[2] = kWidth;
    state.viewport[3] = kHeight;
    state.projectionWidth = kWidth;
    state.projectionHeight = kHeight;
    return state;
}

struct Quad {
    float x { 0 };
    float y { 0 };
    float size { 10 };
    std::uint32_t colour { 0xFF0000FFu };
    // Texture coordinates of the left and right edges.
    float s0 { 0 };
    float s1 { 0 };
};

// A frame: a clear, then the quads in one state (textured when texture is not 0).
DrawList Frame(const std::vector<Quad>& quads, std::uint32_t texture = 0, std::uint64_t content = 0,
    std::uint32_t clear = 0xFF000000u, const DrawState& base = Plain())
{
    DrawList list;
    DrawState cleared = base;
    cleared.clearColour = clear;
    list.AddClear(cleared);
    DrawState state = base;
    state.texture = texture;
    state.contentLow = static_cast<std::uint32_t>(content);
    for (const Quad& q : quads) {
        DrawVertex* v = list.Add(state, GL_TRIANGLE_STRIP, 4);
        v[0] = { q.x, q.y, q.s0, 0, q.colour };
        v[1] = { q.x + q.size, q.y, q.s1, 0, q.colour };
        v[2] = { q.x, q.y + q.size, q.s0, 1, q.colour };
        v[3] = { q.x + q.size, q.y + q.size, q.s1, 1, q.colour };
    }
    return list;
}

// The window box (GL's, y upward) of a quad in pixel coordinates (y downward), padded as damage is.
DamageBox BoxOf(float x, float y, float size)
{
    const int left = static_cast<int>(x) - 1;
    const int right = static_cast<int>(x + size) + 2;
    const int bottom = kHeight - static_cast<int>(y + size) - 1;
    const int top = kHeight - static_cast<int>(y) + 2;
    return { std::max(left, 0), std::max(bottom, 0), std::min(right, kWidth), std::min(top, kHeight) };
}

DamageBox Union(DamageBox a, const DamageBox& b)
{
    a.Add(b);
    return a;
}

std::string Text(const DamageBox& box)
{
    return "(" + std::to_string(box.left) + "," + std::to_string(box.bottom) + ")-(" + std::to_string(box.right) + ","
        + std::to_string(box.top) + ")";
}

// The boxes in any order, as text.
std::string Text(std::vector<DamageBox> boxes)
{
    std::sort(boxes.begin(), boxes.end(), [](const DamageBox& a, const DamageBox& b) {
        return std::tie(a.left, a.bottom, a.right, a.top) < std::tie(b.left, b.bottom, b.right, b.top);
    });
    std::string text;
    for (const DamageBox& box : boxes)
        text += Text(box) + " ";
    return text;
}

void ExpectBoxes(const std::vector<DamageBox>& boxes, const std::vector<DamageBox>& want)
{
    EXPECT_EQ(Text(boxes), Text(want));
}

TEST(DrawListDamage, AChangedQuadDamagesItsBoxesInBothFramesAndNothingElse)
{
    const std::vector<Quad> scene = { { 10, 10 }, { 50, 10 }, { 90, 10 }, { 130, 60 } };
    struct Case {
        const char* name;
        std::function<void(std::vector<Quad>&)> change;
        std::vector<DamageBox> want;
    };
    const Case cases[] = {
        { "nothing changed", [](std::vector<Quad>&) {}, {} },
        { "a quad moved", [](std::vector<Quad>& q) { q[1].x = 60; }, { Union(BoxOf(50, 10, 10), BoxOf(60, 10, 10)) } },
        { "a quad changed colour", [](std::vector<Quad>& q) { q[2].colour = 0xFF00FF00u; }, { BoxOf(90, 10, 10) } },
        { "a quad came in the middle", [](std::vector<Quad>& q) { q.insert(q.begin() + 2, Quad { 70, 40 }); },
            { BoxOf(70, 40, 10) } },
        { "a quad went", [](std::vector<Quad>& q) { q.erase(q.begin() + 1); }, { BoxOf(50, 10, 10) } },
        { "the first and the last changed", [](std::vector<Quad>& q) { q[0].colour = 1; q[3].colour = 1; },
            { BoxOf(10, 10, 10), BoxOf(130, 60, 10) } },
        { "a quad partly outside the window", [](std::vector<Quad>& q) { q[3].x = 195; },
            { BoxOf(130, 60, 10), BoxOf(195, 60, 10) } },
        { "changes a few pixels apart join", [](std::vector<Quad>& q) { q[1].colour = 1; q[2].colour = 1; q[2].x = 70; },
            { Union(Union(BoxOf(50, 10, 10), BoxOf(90, 10, 10)), BoxOf(70, 10, 10)) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Quad> changed = scene;
        c.change(changed);
        std::vector<DamageBox> damage;
        ASSERT_TRUE(FindDrawListDamage(Frame(scene), Frame(changed), nullptr, damage));
        ExpectBoxes(damage, c.want);
    }
}

TEST(DrawListDamage, FramesThatCannotBeComparedAreDrawnWhole)
{
    const std::vector<Quad> scene = { { 10, 10 } };
    std::vector<DamageBox> damage;
    EXPECT_FALSE(FindDrawListDamage(Frame(scene), Frame(scene, 0, 0, 0xFF202020u), nullptr, damage))
        << "another clear colour";
    DrawState unprojected = Plain();
    unprojected.projectionWidth = unprojected.projectionHeight = 0;
    EXPECT_FALSE(FindDrawListDamage(Frame(scene), Frame(scene, 0, 0, 0xFF000000u, unprojected), nullptr, damage))
        << "no pixel projection";
}

TEST(DrawListDamage, ATextureChangeDamagesTheQuadsThatSampleItsChangedParts)
{
    // Two quads drawing from the left and the right half of one texture.
    const std::vector<Quad> scene = { { 10, 10, 10, 0xFFFFFFFFu, 0.0f, 0.5f }, { 50, 10, 10, 0xFFFFFFFFu, 0.5f, 1.0f } };
    const auto rightHalf = [](std::uint32_t texture, std::uint64_t from, std::uint64_t to, std::vector<TextureRegion>& regions) {
        if (texture != 7 || from != 1 || to != 2)
            return false;
        regions.push_back({ 0.6f, 0.0f, 0.9f, 1.0f });
        return true;
    };
    const auto unknown = [](std::uint32_t, std::uint64_t, std::uint64_t, std::vector<TextureRegion>&) { return false; };
    std::vector<DamageBox> damage;
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 2), rightHalf, damage));
    ExpectBoxes(damage, { BoxOf(50, 10, 10) });
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 2), unknown, damage));
    ExpectBoxes(damage, { BoxOf(10, 10, 10), BoxOf(50, 10, 10) });
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 1), unknown, damage));
    EXPECT_TRUE(damage.empty()) << "the same contents";
}

TEST(DrawListDamage, AScissorAndTheViewportLimitTheDamage)
{
    DrawState clipped = Plain();
    clipped.scissor = 1;
    // The bottom half of the window, GL's y upward.
    clipped.scissorBox[2] = kWidth;
    clipped.scissorBox[3] = kHeight / 2;
    std::vector<DamageBox> damage;
    ASSERT_TRUE(FindDrawListDamage(Frame({ { 10, 30, 40 } }, 0, 0, 0xFF000000u, clipped),
        Frame({ { 10, 30, 40, 0xFF00FF00u } }, 0, 0, 0xFF000000u, clipped), nullptr, damage));
    ExpectBoxes(damage, { { 9, 29, 52, kHeight / 2 } });

    // A viewport of the window's right half, drawn at half scale.
    DrawState half = Plain();
    half.viewport[0] = kWidth / 2;
    half.viewport[2] = kWidth / 2;
    half.viewport[3] = kHeight / 2;
    ASSERT_TRUE(FindDrawListDamage(Frame({ { 0, 0, 20 } }, 0, 0, 0xFF000000u, half),
        Frame({ { 0, 0, 20, 0xFF00FF00u } }, 0, 0, 0xFF000000u, half), nullptr, damage));
    ExpectBoxes(damage, { { 100, 39, 112, 50 } });
}

TEST(DrawListDamage, ManyChangesJoinIntoAFewBoxesThatCoverThemAll)
{
    // A grid of 10 by 5 quads, each 4 pixels wide, 20 apart; every other one changes colour: 25 changes
    // too far apart to join by nearness.
    std::vector<Quad> scene;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 10; ++column)
            scene.push_back({ static_cast<float>(column * 20), static_cast<float>(row * 20), 4 });
    }
    std::vector<Quad> changed = scene;
    std::vector<DamageBox> each;
    for (std::size_t i = 0; i < changed.size(); i += 2) {
        changed[i].colour = 0xFF00FF00u;
        each.push_back(BoxOf(changed[i].x, changed[i].y, 4));
    }
    std::vector<DamageBox> damage;
    ASSERT_TRUE(FindDrawListDamage(Frame(scene), Frame(changed), nullptr, damage));
    ASSERT_FALSE(damage.empty());
    EXPECT_LE(damage.size(), kMaxDamageBoxes);
    for (const DamageBox& box : each) {
        SCOPED_TRACE(Text(box));
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const DamageBox& d) {
            return d.left <= box.left && d.bottom <= box.bottom && box.right <= d.right && box.top <= d.top;
        })) << "covered";
    }
    for (std::size_t i = 0; i < damage.size(); ++i) {
        for (std::size_t j = i + 1; j < damage.size(); ++j)
            EXPECT_FALSE(damage[i].Overlaps(damage[j])) << Text(damage[i]) << " and " << Text(damage[j]);
    }
    EXPECT_LT(AreaOf(damage), kWidth * kHeight) << "joined boxes overlap nothing twice";
}

} // namespace

namespace {

struct Batch {
    std::uint32_t texture;
    std::vector<Quad> quads;
};

// A frame of several batches: a clear, then each batch's quads in its own state.
DrawList Batches(const std::vector<Batch>& batches, std::uint64_t content = 0)
{
    DrawList list;
    list.AddClear(Plain());
    for (const Batch& batch : batches) {
        DrawState state = Plain();
        state.texture = batch.texture;
        state.contentLow = batch.texture ? static_cast<std::uint32_t>(content) : 0;
        for (const Quad& q : batch.quads) {
            DrawVertex* v = list.Add(state, GL_TRIANGLE_STRIP, 4);
            v[0] = { q.x, q.y, q.s0, 0, q.colour };
            v[1] = { q.x + q.size, q.y, q.s1, 0, q.colour };
            v[2] = { q.x, q.y + q.size, q.s0, 1, q.colour };
            v[3] = { q.x + q.size, q.y + q.size, q.s1, 1, q.colour };
        }
    }
    return list;
}

} // namespace

// Batches alike in both frames are passed over whole, wherever the change before them moved them
// in the lists: only what changed is damaged.
TEST(DrawListDamage, BatchesMovedByAnEarlierChangeAreNotDamaged)
{
    const std::vector<Batch> scene = { { 1, { { 10, 10 }, { 30, 10 } } }, { 0, { { 60, 40 } } },
        { 2, { { 100, 10, 10, 0xFF0000FFu, 0.0f, 0.4f }, { 150, 10, 10, 0xFF0000FFu, 0.6f, 1.0f } } } };
    struct Case {
        const char* name;
        std::function<void(std::vector<Batch>&)> change;
        std::vector<DamageBox> want;
    };
    const Case cases[] = {
        { "the first batch gained a quad", [](std::vector<Batch>& b) { b[0].quads.push_back({ 10, 60 }); }, { BoxOf(10, 60, 10) } },
        { "the first batch lost one", [](std::vector<Batch>& b) { b[0].quads.pop_back(); }, { BoxOf(30, 10, 10) } },
        { "the middle batch changed colour", [](std::vector<Batch>& b) { b[1].quads[0].colour = 1; }, { BoxOf(60, 40, 10) } },
        { "a batch came between", [](std::vector<Batch>& b) { b.insert(b.begin() + 1, Batch { 3, { { 10, 80 } } }); },
            { BoxOf(10, 80, 10) } },
        { "the last batch's second quad moved", [](std::vector<Batch>& b) { b[2].quads[1].y = 20; },
            { Union(BoxOf(150, 10, 10), BoxOf(150, 20, 10)) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Batch> changed = scene;
        c.change(changed);
        std::vector<DamageBox> damage;
        ASSERT_TRUE(FindDrawListDamage(Batches(scene), Batches(changed), nullptr, damage));
        ExpectBoxes(damage, c.want);
    }
    // The textures' contents changed: only the quads sampling the changed part of texture 2.
    const ChangedTextureRegions rightHalf = [](std::uint32_t texture, std::uint64_t, std::uint64_t,
                                                std::vector<TextureRegion>& regions) {
        if (texture == 2)
            regions.push_back({ 0.5f, 0.0f, 1.0f, 1.0f });
        return true;
    };
    std::vector<DamageBox> damage;
    ASSERT_TRUE(FindDrawListDamage(Batches(scene, 1), Batches(scene, 2), rightHalf, damage));
    ExpectBoxes(damage, { BoxOf(150, 10, 10) });
}

// Where a batch can draw, which a pass inside a damage box uses to pass over the batches that do
// not reach into it: around every primitive of the batch, inside the viewport; nothing for a clear.
TEST(DrawListDamage, ABatchsBoundsHoldEachOfItsPrimitives)
{
    const DrawList list = Batches({ { 1, { { 10, 10 }, { 150, 70 } } }, { 0, { { 195, 95 } } }, { 2, { { -20, -5 } } } });
    std::vector<DamageBox> bounds;
    BatchBounds(list, bounds);
    ASSERT_EQ(bounds.size(), list.Batches().size());
    EXPECT_TRUE(bounds[0].Empty()) << "the clear";
    for (std::size_t b = 1; b < bounds.size(); ++b) {
        const DrawBatch& batch = list.Batches()[b];
        DamageBox all;
        for (std::uint32_t k = 0; k < batch.indexCount; k += 3) {
            PrimitiveBounds primitive(batch.state);
            for (std::uint32_t j = 0; j < 3; ++j)
                primitive.Add(list.Vertices()[batch.base + list.Indices()[batch.firstIndex + k + j]]);
            all.Add(primitive.Box());
        }
        EXPECT_EQ(Text(bounds[b]), Text(all)) << b;
    }
}
