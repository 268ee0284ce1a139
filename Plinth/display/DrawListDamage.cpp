#include "Plinth/display/DrawListDamage.h"

#include "Plinth/display/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

std::uint64_t ContentOf(const DrawState& state)
{
    return static_cast<std::uint64_t>(state.contentHigh) << 32 | state.contentLow;
}

// The state without its texture's content number.
bool SameStateButContent(const DrawState& a, const DrawState& b)
{
    DrawState x = a;
    DrawState y = b;
    x.contentLow = y.contentLow = 0;
    x.contentHigh = y.contentHigh = 0;
    return x == y;
}

// One primitive of a frame as GL draws it: a triangle, a segment or a point of an indexed batch, a
// whole batch drawn without indices, or a clear.
struct Primitive {
    const DrawBatch* batch { nullptr };
    // Indexed: the position of its first index; otherwise 0.
    std::uint32_t start { 0 };
    std::uint32_t count { 0 };
};

class Frame {
public:
    // The primitives of the batches from first to last (exclusive).
    Frame(const DrawList& list, std::size_t first, std::size_t last)
        : m_list(list)
    {
        for (std::size_t b = first; b < last; ++b) {
            const DrawBatch& batch = list.Batches()[b];
            if (batch.state.primitive == DrawState::Clear || !batch.indexed) {
                m_primitives.push_back({ &batch, 0, batch.state.primitive == DrawState::Clear ? 0 : batch.vertexCount });
                continue;
            }
            const std::uint32_t group = IndicesPerPrimitive(batch.state);
            for (std::uint32_t k = 0; k + group <= batch.indexCount; k += group)
                m_primitives.push_back({ &batch, batch.firstIndex + k, group });
        }
    }

    const std::vector<Primitive>& Primitives() const { return m_primitives; }
    const DrawList& List() const { return m_list; }

    const DrawVertex& VertexOf(const Primitive& primitive, std::uint32_t j) const
    {
        const DrawBatch& batch = *primitive.batch;
        const std::size_t id = batch.indexed ? static_cast<std::size_t>(batch.base) + m_list.Indices()[primitive.start + j]
                                             : static_cast<std::size_t>(batch.firstVertex) + j;
        return m_list.Vertices()[id];
    }

    DamageBox BoxOf(const Primitive& primitive) const
    {
        PrimitiveBounds bounds(primitive.batch->state);
        for (std::uint32_t j = 0; j < primitive.count; ++j)
            bounds.Add(VertexOf(primitive, j));
        return bounds.Box();
    }

    // Whether the primitive's texture coordinates reach into one of the regions.
    bool Samples(const Primitive& primitive, const std::vector<TextureRegion>& regions) const
    {
        float s0 = std::numeric_limits<float>::max(), t0 = s0;
        float s1 = std::numeric_limits<float>::lowest(), t1 = s1;
        for (std::uint32_t j = 0; j < primitive.count; ++j) {
            const DrawVertex& v = VertexOf(primitive, j);
            s0 = std::min(s0, v.s);
            s1 = std::max(s1, v.s);
            t0 = std::min(t0, v.t);
            t1 = std::max(t1, v.t);
        }
        return std::any_of(regions.begin(), regions.end(),
            [&](const TextureRegion& r) { return s0 < r.s1 && r.s0 <= s1 && t0 < r.t1 && r.t0 <= t1; });
    }

private:
    const DrawList& m_list;
    std::vector<Primitive> m_primitives;
};

// Decides whether a primitive of the last frame draws the same pixels as one of the new frame.
class Matcher {
public:
    Matcher(const Frame& before, const Frame& after, const ChangedTextureRegions& changed)
        : m_before(before)
        , m_after(after)
        , m_changed(changed)
    {
    }

    // Whether two batches draw the same pixels as wholes: the same state (but the texture's
    // contents), the same vertices, the same indices counted from their first vertex, and no part
    // of a texture that changed in between sampled. Where they lie in their lists does not matter.
    bool SameBatch(const DrawBatch& was, const DrawBatch& is)
    {
        const DrawState& a = was.state;
        const DrawState& b = is.state;
        if (was.mode != is.mode || was.indexed != is.indexed || was.vertexCount != is.vertexCount
            || was.indexCount != is.indexCount)
            return false;
        if (a.primitive == DrawState::Clear || b.primitive == DrawState::Clear)
            return a == b;
        if (!SameStateButContent(a, b))
            return false;
        const DrawVertex* before = m_before.List().Vertices().data() + was.firstVertex;
        const DrawVertex* after = m_after.List().Vertices().data() + is.firstVertex;
        if (was.vertexCount != 0 && std::memcmp(before, after, was.vertexCount * sizeof(DrawVertex)) != 0)
            return false;
        if (was.indexed) {
            const std::uint16_t* x = m_before.List().Indices().data() + was.firstIndex;
            const std::uint16_t* y = m_after.List().Indices().data() + is.firstIndex;
            const auto shiftWas = static_cast<std::int32_t>(was.firstVertex - was.base);
            const auto shiftIs = static_cast<std::int32_t>(is.firstVertex - is.base);
            if (shiftWas == shiftIs) {
                if (was.indexCount != 0 && std::memcmp(x, y, was.indexCount * sizeof(std::uint16_t)) != 0)
                    return false;
            } else {
                for (std::uint32_t k = 0; k < was.indexCount; ++k) {
                    if (static_cast<std::int32_t>(x[k]) - shiftWas != static_cast<std::int32_t>(y[k]) - shiftIs)
                        return false;
                }
            }
        }
        if (b.texture == 0 || ContentOf(a) == ContentOf(b))
            return true;
        const std::vector<TextureRegion>* regions = RegionsOf(b.texture, ContentOf(a), ContentOf(b));
        if (!regions)
            return false;
        float s0 = std::numeric_limits<float>::max(), t0 = s0;
        float s1 = std::numeric_limits<float>::lowest(), t1 = s1;
        for (std::uint32_t j = 0; j < is.vertexCount; ++j) {
            s0 = std::min(s0, after[j].s);
            s1 = std::max(s1, after[j].s);
            t0 = std::min(t0, after[j].t);
            t1 = std::max(t1, after[j].t);
        }
        return std::none_of(regions->begin(), regions->end(),
            [&](const TextureRegion& r) { return s0 < r.s1 && r.s0 <= s1 && t0 < r.t1 && r.t0 <= t1; });
    }

    bool Same(const Primitive& was, const Primitive& is)
    {
        const DrawState& a = was.batch->state;
        const DrawState& b = is.batch->state;
        if (was.count != is.count || was.batch->indexed != is.batch->indexed || was.batch->mode != is.batch->mode)
            return false;
        if (a.primitive == DrawState::Clear || b.primitive == DrawState::Clear)
            return a == b;
        if (!SameStateButContent(a, b))
            return false;
        for (std::uint32_t j = 0; j < is.count; ++j) {
            if (std::memcmp(&m_before.VertexOf(was, j), &m_after.VertexOf(is, j), sizeof(DrawVertex)) != 0)
                return false;
        }
        if (b.texture == 0 || ContentOf(a) == ContentOf(b))
            return true;
        const std::vector<TextureRegion>* regions = RegionsOf(b.texture, ContentOf(a), ContentOf(b));
        return regions && !m_after.Samples(is, *regions);
    }

private:
    struct Known {
        std::uint32_t texture { 0 };
        std::uint64_t from { 0 };
        std::uint64_t to { 0 };
        bool found { false };
        std::vector<TextureRegion> regions;
    };

    const std::vector<TextureRegion>* RegionsOf(std::uint32_t texture, std::uint64_t from, std::uint64_t to)
    {
        for (const Known& known : m_known) {
            if (known.texture == texture && known.from == from && known.to == to)
                return known.found ? &known.regions : nullptr;
        }
        Known& known = m_known.emplace_back();
        known.texture = texture;
        known.from = from;
        known.to = to;
        known.found = m_changed && from < to && m_changed(texture, from, to, known.regions);
        return known.found ? &known.regions : nullptr;
    }

    const Frame& m_before;
    const Frame& m_after;
    const ChangedTextureRegions& m_changed;
    std::vector<Known> m_known;
};

// Boxes closer than this join: a pass over the frame for every little box would cost more than
// the few pixels between them.
constexpr int kJoinGap = 8;

bool Near(const DamageBox& a, const DamageBox& b)
{
    const DamageBox wide { a.left - kJoinGap, a.bottom - kJoinGap, a.right + kJoinGap, a.top + kJoinGap };
    return wide.Overlaps(b);
}

// Adds a box to boxes that do not overlap, joining it with every box near it (and what the joined
// box then reaches) so that they still do not.
void JoinInto(std::vector<DamageBox>& boxes, DamageBox box)
{
    if (box.Empty())
        return;
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (Near(box, boxes[i])) {
                box.Add(boxes[i]);
                boxes[i] = boxes.back();
                boxes.pop_back();
                joined = true;
                break;
            }
        }
    }
    boxes.push_back(box);
    // Far more boxes than passes allowed: their bounds serve as well and cost less to keep.
    if (boxes.size() > kMaxDamageBoxes * 8) {
        const DamageBox bounds = BoundsOf(boxes);
        boxes.assign(1, bounds);
    }
}

// Joins the two boxes whose joined box adds the least area until at most kMaxDamageBoxes are left.
void JoinClosest(std::vector<DamageBox>& boxes)
{
    while (boxes.size() > kMaxDamageBoxes) {
        std::size_t first = 0;
        std::size_t second = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                DamageBox both = boxes[i];
                both.Add(boxes[j]);
                const long long added = both.Area() - boxes[i].Area() - boxes[j].Area();
                if (added < least) {
                    least = added;
                    first = i;
                    second = j;
                }
            }
        }
        DamageBox both = boxes[first];
        both.Add(boxes[second]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first));
        JoinInto(boxes, both);
    }
}

bool HasPixelProjection(const DrawList& list)
{
    return std::all_of(list.Batches().begin(), list.Batches().end(), [](const DrawBatch& batch) {
        return batch.state.primitive == DrawState::Clear
            || (batch.state.projectionWidth > 0.0f && batch.state.projectionHeight > 0.0f);
    });
}

} // namespace

PrimitiveBounds::PrimitiveBounds(const DrawState& state)
    : m_state(state)
    , m_minX(std::numeric_limits<float>::max())
    , m_minY(std::numeric_limits<float>::max())
    , m_maxX(std::numeric_limits<float>::lowest())
    , m_maxY(std::numeric_limits<float>::lowest())
{
    if (state.projectionWidth > 0.0f && state.projectionHeight > 0.0f) {
        m_scaleX = static_cast<float>(state.viewport[2]) / state.projectionWidth;
        m_scaleY = static_cast<float>(state.viewport[3]) / state.projectionHeight;
    }
}

void PrimitiveBounds::Add(const DrawVertex& vertex)
{
    const float x = static_cast<float>(m_state.viewport[0]) + vertex.x * m_scaleX;
    const float y = static_cast<float>(m_state.viewport[1]) + (m_state.projectionHeight - vertex.y) * m_scaleY;
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
}

DamageBox PrimitiveBounds::Box() const
{
    if (m_minX > m_maxX)
        return {};
    const DrawState& s = m_state;
    int pad = 1;
    if (s.primitive == DrawState::Lines)
        pad = static_cast<int>(std::ceil(s.lineWidth / 2.0f)) + 1;
    else if (s.primitive == DrawState::Points)
        pad = 2;
    // Far outside the window is as good as its edge; the clamp keeps the casts defined.
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
    DamageBox box { whole(std::floor(m_minX)) - pad, whole(std::floor(m_minY)) - pad, whole(std::ceil(m_maxX)) + pad + 1,
        whole(std::ceil(m_maxY)) + pad + 1 };
    box.Clip({ s.viewport[0], s.viewport[1], s.viewport[0] + s.viewport[2], s.viewport[1] + s.viewport[3] });
    if (s.scissor)
        box.Clip({ s.scissorBox[0], s.scissorBox[1], s.scissorBox[0] + s.scissorBox[2], s.scissorBox[1] + s.scissorBox[3] });
    return box;
}

DamageBox BoundsOf(const std::vector<DamageBox>& boxes)
{
    DamageBox bounds;
    for (const DamageBox& box : boxes)
        bounds.Add(box);
    return bounds;
}

long long AreaOf(const std::vector<DamageBox>& boxes)
{
    long long area = 0;
    for (const DamageBox& box : boxes)
        area += box.Area();
    return area;
}

void DamageBox::Add(const DamageBox& other)
{
    if (other.Empty())
        return;
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

void DamageBox::Clip(const DamageBox& other)
{
    left = std::max(left, other.left);
    bottom = std::max(bottom, other.bottom);
    right = std::min(right, other.right);
    top = std::min(top, other.top);
    if (Empty())
        *this = DamageBox {};
}

bool FindDrawListDamage(const DrawList& before, const DrawList& after, const ChangedTextureRegions& changed,
    std::vector<DamageBox>& damage)
{
    damage.clear();
    if (!HasPixelProjection(before) || !HasPixelProjection(after))
        return false;
    // Whole batches alike at the beginning and at the end are passed over by their bytes; only the
    // batches between are taken apart into primitives, so a frame costs what changed in it.
    const auto& was = before.Batches();
    const auto& is = after.Batches();
    const Frame wholeWas(before, 0, 0);
    const Frame wholeIs(after, 0, 0);
    Matcher batches(wholeWas, wholeIs, changed);
    std::size_t firstBatch = 0;
    while (firstBatch < was.size() && firstBatch < is.size() && batches.SameBatch(was[firstBatch], is[firstBatch]))
        ++firstBatch;
    std::size_t wasEnd = was.size();
    std::size_t isEnd = is.size();
    while (wasEnd > firstBatch && isEnd > firstBatch && batches.SameBatch(was[wasEnd - 1], is[isEnd - 1])) {
        --wasEnd;
        --isEnd;
    }
    if (firstBatch == wasEnd && firstBatch == isEnd)
        return true;

    const Frame older(before, firstBatch, wasEnd);
    const Frame newer(after, firstBatch, isEnd);
    const auto& old = older.Primitives();
    const auto& now = newer.Primitives();
    Matcher matcher(older, newer, changed);
    // What both frames draw alike at their beginning and at their end; what lies between differs:
    // primitive by primitive where both have as many, else all of it.
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && matcher.Same(old[head], now[head]))
        ++head;
    std::size_t oldEnd = old.size();
    std::size_t newEnd = now.size();
    while (oldEnd > head && newEnd > head && matcher.Same(old[oldEnd - 1], now[newEnd - 1])) {
        --oldEnd;
        --newEnd;
    }
    const bool pairwise = oldEnd - head == newEnd - head;
    const auto add = [&damage](const Frame& frame, const Primitive& primitive) {
        if (primitive.batch->state.primitive == DrawState::Clear)
            return false;
        JoinInto(damage, frame.BoxOf(primitive));
        return true;
    };
    for (std::size_t i = head; i < oldEnd; ++i) {
        const std::size_t j = head + (i - head);
        if (pairwise && matcher.Same(old[i], now[j]))
            continue;
        // A clear that differs changes what lies under everything: the frame is drawn whole.
        if (!add(older, old[i]) || (pairwise && !add(newer, now[j])))
            return false;
    }
    if (!pairwise) {
        for (std::size_t j = head; j < newEnd; ++j) {
            if (!add(newer, now[j]))
                return false;
        }
    }
    JoinClosest(damage);
    return true;
}
