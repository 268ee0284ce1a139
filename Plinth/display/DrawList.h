#pragma once
// One frame of a display's drawing, recorded instead of drawn: batches of vertices that share one
// texture and one GL state, each drawn later by one call (DrawListSubmitter). A primitive whose
// state equals the last batch's joins it, so the order of drawing stays exactly as recorded.
// Triangle strips and fans become indexed triangles and line strips and loops indexed segments, in
// the vertex order GL itself would use, so a batch covers the same pixels as the separate calls.
//
// Two lists are equal when they would draw the same thing: the comparison is over the raw bytes of
// the batches, vertices and indices, and a texture takes part by its name and the number of its
// contents (glesTexture::GetContentId), so a picture uploaded again makes the frame differ.

#include <cstdint>
#include <vector>

// The GL state a batch is drawn with. Every field is 32 bits wide, so the struct has no padding
// and compares by its bytes.
struct DrawState {
    enum : std::uint32_t { Clear = 1, Triangles = 2, Lines = 3, Points = 4 };

    std::uint32_t primitive { 0 };
    // GL name of the texture, 0 when untextured; its contents number in two halves.
    std::uint32_t texture { 0 };
    std::uint32_t contentLow { 0 };
    std::uint32_t contentHigh { 0 };
    std::uint32_t linearFilter { 0 };
    // Blending on, and the destination factor (GL_ONE_MINUS_SRC_ALPHA or GL_ONE).
    std::uint32_t blend { 0 };
    std::uint32_t blendDestination { 0 };
    std::uint32_t alphaTest { 0 };
    float lineWidth { 1.0f };
    // The scissor box in GL's window coordinates, when on.
    std::uint32_t scissor { 0 };
    std::int32_t scissorBox[4] {};
    // The GL viewport and the size the pixel projection is made for (0: none loaded).
    std::int32_t viewport[4] {};
    float projectionWidth { 0.0f };
    float projectionHeight { 0.0f };
    // A mask on texture unit 1 whose alpha multiplies the picture's (GL name, 0 when none), its
    // contents number, and the map from a vertex's position to the mask's coordinates
    // (s = m[0] x + m[1] y + m[2], t = m[3] x + m[4] y + m[5]), so its vertices need nothing more.
    std::uint32_t mask { 0 };
    std::uint32_t maskContentLow { 0 };
    std::uint32_t maskContentHigh { 0 };
    float maskMap[6] {};
    // Clear batches only: the packed colour.
    std::uint32_t clearColour { 0 };

    bool operator==(const DrawState& other) const;
    bool operator!=(const DrawState& other) const { return !(*this == other); }
};
static_assert(sizeof(DrawState) == 30 * 4, "DrawState compares by its bytes: no padding");

// Position, texture coordinates (0 when untextured) and the packed colour (red in the low byte).
struct DrawVertex {
    float x { 0.0f };
    float y { 0.0f };
    float s { 0.0f };
    float t { 0.0f };
    std::uint32_t colour { 0 };
};
static_assert(sizeof(DrawVertex) == 20, "GL reads the vertices with a stride of 20 bytes");

struct DrawBatch {
    DrawState state;
    // GL mode of the call: GL_TRIANGLES, GL_LINES or GL_POINTS with indices, or, for a primitive too
    // long to share a batch, its own mode drawn without indices.
    std::uint32_t mode { 0 };
    std::uint32_t indexed { 0 };
    // Indices count from this vertex, the first of a run of batches that all fit 16-bit indices,
    // so the vertex pointers change only from one run to the next.
    std::uint32_t base { 0 };
    std::uint32_t firstVertex { 0 };
    std::uint32_t vertexCount { 0 };
    std::uint32_t firstIndex { 0 };
    std::uint32_t indexCount { 0 };
};
static_assert(sizeof(DrawBatch) == sizeof(DrawState) + 7 * 4, "DrawBatch compares by its bytes: no padding");

// How many indices make one primitive of an indexed batch: 3 for triangles, 2 for segments, 1 for
// points.
std::uint32_t IndicesPerPrimitive(const DrawState& state);

class DrawList {
public:
    // Adds a primitive of count vertices in a GL mode (GL_TRIANGLES, GL_TRIANGLE_STRIP,
    // GL_TRIANGLE_FAN, GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP, GL_POINTS) and returns its vertices for
    // the caller to fill; null, adding nothing, when the count makes no primitive of that mode.
    DrawVertex* Add(const DrawState& state, unsigned mode, int count);
    // Clears the colour buffer (within the state's scissor).
    void AddClear(DrawState state);

    void Clear();
    bool Empty() const { return m_batches.empty(); }
    bool operator==(const DrawList& other) const;

    const std::vector<DrawBatch>& Batches() const { return m_batches; }
    const std::vector<DrawVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint16_t>& Indices() const { return m_indices; }

private:
    DrawBatch& BatchFor(const DrawState& state, std::uint32_t primitive, std::uint32_t mode, int vertices);
    void AddIndices(unsigned mode, std::uint32_t base, int count);

    std::vector<DrawBatch> m_batches;
    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
    std::uint32_t m_base { 0 };
};
