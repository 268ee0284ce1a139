// Where one recorded frame draws differently from the last: a moved, recoloured, added or removed
// quad damages its boxes in both frames and nothing else, far-apart changes of an equal count stay
// apart in their primitives, a texture change damages the quads that sample its changed parts, a
// scissor limits the damage, and frames that cannot be compared (another clear, no pixel
// projection) are drawn whole.

#include "Plinth/display/DrawList.h"
#include "Plinth/display/DrawListDamage.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <functional>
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

void ExpectBox(const DamageBox& box, const DamageBox& want)
{
    EXPECT_EQ(box.left, want.left);
    EXPECT_EQ(box.bottom, want.bottom);
    EXPECT_EQ(box.right, want.right);
    EXPECT_EQ(box.top, want.top);
}

TEST(DrawListDamage, AChangedQuadDamagesItsBoxesInBothFramesAndNothingElse)
{
    const std::vector<Quad> scene = { { 10, 10 }, { 50, 10 }, { 90, 10 }, { 130, 60 } };
    struct Case {
        const char* name;
        std::function<void(std::vector<Quad>&)> change;
        DamageBox want;
    };
    const Case cases[] = {
        { "nothing changed", [](std::vector<Quad>&) {}, {} },
        { "a quad moved", [](std::vector<Quad>& q) { q[1].x = 60; }, Union(BoxOf(50, 10, 10), BoxOf(60, 10, 10)) },
        { "a quad changed colour", [](std::vector<Quad>& q) { q[2].colour = 0xFF00FF00u; }, BoxOf(90, 10, 10) },
        { "a quad came in the middle", [](std::vector<Quad>& q) { q.insert(q.begin() + 2, Quad { 70, 40 }); },
            BoxOf(70, 40, 10) },
        { "a quad went", [](std::vector<Quad>& q) { q.erase(q.begin() + 1); }, BoxOf(50, 10, 10) },
        { "the first and the last changed", [](std::vector<Quad>& q) { q[0].colour = 1; q[3].colour = 1; },
            Union(BoxOf(10, 10, 10), BoxOf(130, 60, 10)) },
        { "a quad partly outside the window", [](std::vector<Quad>& q) { q[3].x = 195; },
            Union(BoxOf(130, 60, 10), BoxOf(195, 60, 10)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Quad> changed = scene;
        c.change(changed);
        DamageBox damage;
        ASSERT_TRUE(FindDrawListDamage(Frame(scene), Frame(changed), nullptr, damage));
        ExpectBox(damage, c.want);
    }
}

TEST(DrawListDamage, FramesThatCannotBeComparedAreDrawnWhole)
{
    const std::vector<Quad> scene = { { 10, 10 } };
    DamageBox damage;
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
    DamageBox damage;
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 2), rightHalf, damage));
    ExpectBox(damage, BoxOf(50, 10, 10));
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 2), unknown, damage));
    ExpectBox(damage, Union(BoxOf(10, 10, 10), BoxOf(50, 10, 10)));
    ASSERT_TRUE(FindDrawListDamage(Frame(scene, 7, 1), Frame(scene, 7, 1), unknown, damage));
    EXPECT_TRUE(damage.Empty()) << "the same contents";
}

TEST(DrawListDamage, AScissorAndTheViewportLimitTheDamage)
{
    DrawState clipped = Plain();
    clipped.scissor = 1;
    // The bottom half of the window, GL's y upward.
    clipped.scissorBox[2] = kWidth;
    clipped.scissorBox[3] = kHeight / 2;
    DamageBox damage;
    ASSERT_TRUE(FindDrawListDamage(Frame({ { 10, 30, 40 } }, 0, 0, 0xFF000000u, clipped),
        Frame({ { 10, 30, 40, 0xFF00FF00u } }, 0, 0, 0xFF000000u, clipped), nullptr, damage));
    ExpectBox(damage, { 9, 29, 52, kHeight / 2 });

    // A viewport of the window's right half, drawn at half scale.
    DrawState half = Plain();
    half.viewport[0] = kWidth / 2;
    half.viewport[2] = kWidth / 2;
    half.viewport[3] = kHeight / 2;
    ASSERT_TRUE(FindDrawListDamage(Frame({ { 0, 0, 20 } }, 0, 0, 0xFF000000u, half),
        Frame({ { 0, 0, 20, 0xFF00FF00u } }, 0, 0, 0xFF000000u, half), nullptr, damage));
    ExpectBox(damage, { 100, 39, 112, 50 });
}

} // namespace
