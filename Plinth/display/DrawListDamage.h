#pragma once
// Where a recorded frame draws differently from the one before it, so that only those parts of a
// window that keeps its contents between frames need drawing again.
//
// Two frames of the same shape (the same batches with the same vertex and index counts, as when
// only a text, a colour or a position changed) are compared primitive by primitive: a triangle,
// segment or point whose vertices differ adds its box in both frames. A batch whose state differs
// adds all of its primitives in both frames, and a batch whose texture contents changed adds the
// primitives that sample the changed parts of the texture (all of them when the parts are not
// known). Frames of different shapes, clears that differ and frames without a pixel projection
// cannot be compared: they are drawn whole.
//
// The damage is a few boxes rather than one: prices that change at opposite corners of a window
// would otherwise make a box of nearly all of it. Boxes that overlap or lie close join, and the
// closest are joined until at most kMaxDamageBoxes are left.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class DrawList;
struct DrawState;
struct DrawVertex;

// A box in GL window coordinates (y upward from the bottom of the window), right and top
// exclusive.
struct DamageBox {
    int left { 0 };
    int bottom { 0 };
    int right { 0 };
    int top { 0 };

    bool Empty() const { return right <= left || top <= bottom; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
    void Add(const DamageBox& other);
    bool Overlaps(const DamageBox& other) const
    {
        return !Empty() && !other.Empty() && left < other.right && other.left < right && bottom < other.top
            && other.bottom < top;
    }
    // The part inside other.
    void Clip(const DamageBox& other);
};

// A part of a texture in texture coordinates (0 to 1), right and top exclusive.
struct TextureRegion {
    float s0 { 0.0f };
    float t0 { 0.0f };
    float s1 { 0.0f };
    float t1 { 0.0f };
};

constexpr std::size_t kMaxDamageBoxes = 8;

// The window box that one primitive (a triangle, segment or point) drawn in a state can touch: its
// vertices mapped through the state's projection and viewport, widened by what a rasterised edge,
// line or point can reach, inside the viewport and the scissor box. Empty without vertices.
class PrimitiveBounds {
public:
    explicit PrimitiveBounds(const DrawState& state);
    void Add(const DrawVertex& vertex);
    DamageBox Box() const;

private:
    const DrawState& m_state;
    float m_scaleX { 1.0f };
    float m_scaleY { 1.0f };
    float m_minX;
    float m_minY;
    float m_maxX;
    float m_maxY;
};

// Gives the parts of a texture (its GL name) that changed from one content number to a later one;
// false when they are not known, which counts the whole texture as changed.
using ChangedTextureRegions =
    std::function<bool(std::uint32_t texture, std::uint64_t from, std::uint64_t to, std::vector<TextureRegion>& regions)>;

// The damage of after against before, as at most kMaxDamageBoxes boxes that do not overlap. False
// when the frames cannot be compared and after must be drawn whole; true with no boxes when nothing
// visible changed.
bool FindDrawListDamage(const DrawList& before, const DrawList& after, const ChangedTextureRegions& changed,
    std::vector<DamageBox>& damage);

// The box around all the boxes.
DamageBox BoundsOf(const std::vector<DamageBox>& boxes);
// What the boxes cover together (they do not overlap).
long long AreaOf(const std::vector<DamageBox>& boxes);
