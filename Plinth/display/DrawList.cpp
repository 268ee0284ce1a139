/*
 * Records drawing calls as batches over one vertex array and one index array, issuing no GL call
 * itself. Add trims the count to whole primitives, finds or opens a batch through BatchFor,
 * appends indices and returns the new vertices for the caller to fill; a long primitive skips the
 * index path. Batches refer to both arrays by position, and m_base is the vertex that the 16-bit
 * indices of the current run count from.
 */
#include "Plinth/display/DrawList.h"

#include <GLES/gl.h>

#include <cstring>

namespace {

// Indices are 16 bits wide (all that OpenGL ES 1.1 promises), so a batch holds at most this many
// vertices; a primitive longer than a quarter of it gets a batch of its own, drawn without indices.
constexpr std::uint32_t kMaxBatchVertices = 65535;
constexpr int kOwnBatchVertices = 16384;

// Sorts a GL mode into the three kinds a batch can hold. 0 is no DrawState kind, and Add takes it
// as a refusal.
std::uint32_t PrimitiveOf(unsigned mode)
{
    switch (mode) {
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
        return DrawState::Triangles;
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        return DrawState::Lines;
    case GL_POINTS:
        return DrawState::Points;
    default:
        return 0;
    }
}

// The vertices of whole primitives of the mode that count vertices make; 0 when none.
int UsableCount(unsigned mode, int count)
{
    switch (mode) {
    case GL_TRIANGLES:
        // Left-over vertices are dropped: 7 become 6, two triangles.
        return count - count % 3;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
        return count >= 3 ? count : 0;
    case GL_LINES:
        return count - count % 2;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        return count >= 2 ? count : 0;
    case GL_POINTS:
        return count;
    default:
        return 0;
    }
}

// Strips, fans and loops are stored as plain lists, so one mode per kind lets a quad and a fan
// share a batch.
std::uint32_t BatchModeOf(std::uint32_t primitive)
{
    switch (primitive) {
    case DrawState::Triangles:
        return GL_TRIANGLES;
    case DrawState::Lines:
        return GL_LINES;
    default:
        return GL_POINTS;
    }
}

} // namespace

std::uint32_t IndicesPerPrimitive(const DrawState& state)
{
    switch (state.primitive) {
    case DrawState::Triangles:
        return 3;
    case DrawState::Lines:
        return 2;
    default:
        return 1;
    }
}

bool DrawState::operator==(const DrawState& other) const
{
    // Being bytewise, this tells 0.0f from -0.0f.
    return std::memcmp(this, &other, sizeof *this) == 0;
}

void DrawList::Clear()
{
    m_base = 0;
    m_batches.clear();
    m_vertices.clear();
    m_indices.clear();
}

bool DrawList::operator==(const DrawList& other) const
{
    const auto same = [](const auto& a, const auto& b) {
        // The empty test keeps null data pointers away from memcmp.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return same(m_batches, other.m_batches) && same(m_vertices, other.m_vertices) && same(m_indices, other.m_indices);
}

// The batch keeps indexed at 0, so BatchFor never joins a later primitive to it and the clear
// holds its place in the order.
void DrawList::AddClear(DrawState state)
{
    state.primitive = DrawState::Clear;
    DrawBatch& batch = m_batches.emplace_back();
    batch.state = state;
    batch.base = m_base;
    batch.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    batch.firstIndex = static_cast<std::uint32_t>(m_indices.size());
}

DrawBatch& DrawList::BatchFor(const DrawState& state, std::uint32_t primitive, std::uint32_t mode, int vertices)
{
    const auto end = static_cast<std::uint32_t>(m_vertices.size()) + static_cast<std::uint32_t>(vertices);
    // A full run starts anew at the next vertex. With m_base 0 and 65533 vertices stored, a quad
    // would end at 65537, so m_base becomes 65533 and the quad's indices are 0 to 3.
    if (end - m_base > kMaxBatchVertices)
        m_base = static_cast<std::uint32_t>(m_vertices.size());
    if (!m_batches.empty()) {
        DrawBatch& last = m_batches.back();
        // The state is compared past its primitive, which the caller's copy does not carry yet.
        constexpr std::size_t skip = sizeof state.primitive;
        // Only the last batch is tried, since joining an earlier one would change the drawing
        // order. Its base must match too, because a batch has a single origin for all its indices.
        if (last.indexed && last.mode == mode && last.base == m_base && last.state.primitive == primitive
            && std::memcmp(reinterpret_cast<const char*>(&last.state) + skip, reinterpret_cast<const char*>(&state) + skip,
                   sizeof state - skip) == 0)
            return last;
    }
    DrawBatch& batch = m_batches.emplace_back();
    batch.state = state;
    batch.state.primitive = primitive;
    batch.mode = mode;
    batch.indexed = 1;
    batch.base = m_base;
    batch.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    batch.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    return batch;
}

DrawVertex* DrawList::Add(const DrawState& state, unsigned mode, int count)
{
    const std::uint32_t primitive = PrimitiveOf(mode);
    count = UsableCount(mode, count);
    // The count can still be negative here, as points pass through UsableCount unchanged.
    if (primitive == 0 || count <= 0)
        return nullptr;
    const std::size_t first = m_vertices.size();
    if (count > kOwnBatchVertices) {
        DrawBatch& batch = m_batches.emplace_back();
        batch.state = state;
        batch.state.primitive = primitive;
        batch.mode = mode;
        batch.base = m_base;
        batch.firstVertex = static_cast<std::uint32_t>(first);
        batch.vertexCount = static_cast<std::uint32_t>(count);
        batch.firstIndex = static_cast<std::uint32_t>(m_indices.size());
        m_vertices.resize(first + static_cast<std::size_t>(count));
        return m_vertices.data() + first;
    }
    DrawBatch& batch = BatchFor(state, primitive, BatchModeOf(primitive), count);
    const std::size_t indicesBefore = m_indices.size();
    // BatchFor has to run first because it may move m_base. The batch reference stays valid, as
    // only the index and vertex arrays grow from here on.
    AddIndices(mode, static_cast<std::uint32_t>(first) - m_base, count);
    batch.vertexCount += static_cast<std::uint32_t>(count);
    batch.indexCount += static_cast<std::uint32_t>(m_indices.size() - indicesBefore);
    m_vertices.resize(first + static_cast<std::size_t>(count));
    // The pointer holds until the list next grows or is cleared, so the vertices must be filled
    // before another Add.
    return m_vertices.data() + first;
}

void DrawList::AddIndices(unsigned mode, std::uint32_t base, int count)
{
    // The cast loses nothing: BatchFor keeps a run within 65535 vertices, so the highest index is
    // 65534.
    const auto index = [base](int i) { return static_cast<std::uint16_t>(base + static_cast<std::uint32_t>(i)); };
    if (mode == GL_TRIANGLE_STRIP && count == 4) {
        // A quad, the most common figure by far.
        const std::size_t at = m_indices.size();
        // Gives the same order as the general strip loop: with base 8 the indices are 8, 9, 10 and
        // 10, 9, 11.
        m_indices.resize(at + 6);
        std::uint16_t* out = m_indices.data() + at;
        out[0] = index(0);
        out[1] = index(1);
        out[2] = index(2);
        out[3] = index(2);
        out[4] = index(1);
        out[5] = index(3);
        return;
    }
    switch (mode) {
    case GL_TRIANGLE_STRIP:
        // Odd triangles swap their first two vertices, as GL does, to keep one winding.
        for (int i = 0; i + 2 < count; ++i) {
            if (i % 2 == 0)
                m_indices.insert(m_indices.end(), { index(i), index(i + 1), index(i + 2) });
            else
                m_indices.insert(m_indices.end(), { index(i + 1), index(i), index(i + 2) });
        }
        break;
    case GL_TRIANGLE_FAN:
        // Five vertices give 0 1 2, 0 2 3 and 0 3 4.
        for (int i = 1; i + 1 < count; ++i)
            m_indices.insert(m_indices.end(), { index(0), index(i), index(i + 1) });
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (int i = 0; i + 1 < count; ++i)
            m_indices.insert(m_indices.end(), { index(i), index(i + 1) });
        // The closing segment runs from the last vertex to the first, so three vertices give 0 1,
        // 1 2 and 2 0.
        if (mode == GL_LINE_LOOP)
            m_indices.insert(m_indices.end(), { index(count - 1), index(0) });
        break;
    default:
        // Separate triangles, segments and points already are lists, so their vertices are indexed
        // in turn.
        for (int i = 0; i < count; ++i)
            m_indices.push_back(index(i));
        break;
    }
}
