/*
 * Replays a recorded draw list as OpenGL ES 1 calls, sending only state that differs from what it
 * last sent. Each submission first brings the context to a known state, then takes the batches in
 * order: those outside an optional damage box are skipped or cut down, and the rest have view and
 * drawing state applied before they are drawn. The shadow is right only while nothing else changes
 * the same GL state, so code added between batches must restore what it touches or record it. A GL
 * context must be current on the calling thread.
 */
#include "Plinth/display/SubmitDrawList.h"

#include "Plinth/display/DrawList.h"
#include "Plinth/display/DrawListDamage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace {

// What this submission has set so far; nothing is known until it set a value once.
struct Shadow {
    // View and drawing are known separately, because a clear batch applies only the view.
    bool viewKnown { false };
    DrawState view;
    bool drawingKnown { false };
    DrawState drawing;
    bool textured { false };
    std::uint32_t bound { 0 };
    // Whether the texture in bound has linear filtering at the moment; it has to be put back to
    // nearest before another is bound.
    bool linearOnBound { false };
    // No real width is negative, so the first batch of lines sets its own.
    float lineWidth { -1.0f };
    const void* pointerBase { nullptr };
};

bool SameBox(const std::int32_t (&a)[4], const std::int32_t (&b)[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

void Switch(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// Acts on the texture bound to the active unit. Filtering belongs to the texture object, not to
// the unit, so it would stay with the texture after unbinding.
void SetNearest()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void SetLinear()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void ApplyFrameState(int textureUnits)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    // Units above 0 are switched off, as only masks use one. With a single unit the loop does not
    // run, and unit 0 is selected below in either case.
    for (int i = textureUnits - 1; i >= 1; --i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Projection stays the identity, because ApplyView puts the whole mapping from pixels into the
    // modelview matrix.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With no buffer bound, the pointers given to GL later are read as addresses in client memory,
    // where the list keeps its vertices and indices.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // While the alpha test is on, this drops just the fragments whose alpha is zero.
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void ApplyView(const DrawState& want, Shadow& shadow)
{
    const DrawState& have = shadow.view;
    const bool known = shadow.viewKnown;
    if (!known || !SameBox(want.viewport, have.viewport))
        glViewport(want.viewport[0], want.viewport[1], want.viewport[2], want.viewport[3]);
    if ((!known || want.projectionWidth != have.projectionWidth || want.projectionHeight != have.projectionHeight)
        && want.projectionWidth > 0.0f && want.projectionHeight > 0.0f) {
        // Pixel (0, 0) at the top-left corner, (w, h) at the bottom-right.
        const GLfloat matrix[16] = { 2.0f / want.projectionWidth, 0, 0, 0, 0, -2.0f / want.projectionHeight, 0, 0, 0, 0,
            0, 0, -1, 1, 0, 1 };
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix);
    }
    if (!known || want.scissor != have.scissor)
        Switch(GL_SCISSOR_TEST, want.scissor != 0);
    // While the test is off, the shadow takes boxes that were not sent to GL, so the box is sent
    // again whenever the test comes on.
    if (want.scissor && (!known || !have.scissor || !SameBox(want.scissorBox, have.scissorBox)))
        glScissor(want.scissorBox[0], want.scissorBox[1], want.scissorBox[2], want.scissorBox[3]);
    shadow.view = want;
    shadow.viewKnown = true;
}

void ApplyDrawing(const DrawState& want, Shadow& shadow)
{
    const DrawState& have = shadow.drawing;
    const bool known = shadow.drawingKnown;
    if (!known || want.blend != have.blend)
        Switch(GL_BLEND, want.blend != 0);
    // Set even while blending is off, so that the recorded value is the one GL has when blending
    // comes on.
    if (!known || want.blendDestination != have.blendDestination)
        glBlendFunc(GL_SRC_ALPHA, want.blendDestination);
    if (!known || want.alphaTest != have.alphaTest)
        Switch(GL_ALPHA_TEST, want.alphaTest != 0);
    const bool textured = want.texture != 0;
    if (!known || textured != shadow.textured) {
        Switch(GL_TEXTURE_2D, textured);
        if (textured)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        shadow.textured = textured;
    }
    // A batch without a texture leaves binding and filtering alone, so bound and linearOnBound
    // still hold for the next textured one.
    if (textured) {
        if (want.texture != shadow.bound) {
            // Textures rest with nearest filtering; one left linear goes back before it is let go.
            if (shadow.linearOnBound) {
                SetNearest();
                shadow.linearOnBound = false;
            }
            glBindTexture(GL_TEXTURE_2D, want.texture);
            shadow.bound = want.texture;
        }
        if ((want.linearFilter != 0) != shadow.linearOnBound) {
            if (want.linearFilter)
                SetLinear();
            else
                SetNearest();
            shadow.linearOnBound = want.linearFilter != 0;
        }
    }
    // The width has a shadow field of its own because drawing also records the widths of other
    // primitives, which are not sent.
    if (want.primitive == DrawState::Lines && want.lineWidth != shadow.lineWidth) {
        glLineWidth(want.lineWidth);
        shadow.lineWidth = want.lineWidth;
    }
    shadow.drawing = want;
    shadow.drawingKnown = true;
}

// A batch's mask on texture unit 1: the colour of unit 0 passes through and its alpha is
// multiplied by the mask's, whose coordinates the texture matrix makes from the vertex positions.
// Only masked batches use the unit, so it is set up for each and left off again afterwards.
void BeginMask(const DrawState& state, const DrawVertex* base)
{
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.mask);
    // A mask that is the picture itself has unit 0's filtering already.
    if (state.linearFilter && state.mask != state.texture)
        SetLinear();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    const float* m = state.maskMap;
    // maskMap holds two rows of three: s = m[0]x + m[1]y + m[2] and t = m[3]x + m[4]y + m[5], laid
    // out here by columns. With m[0] = 0.01, m[4] = 0.02 and the rest 0, the vertex (50, 25)
    // samples the mask at (0.5, 0.5).
    const GLfloat matrix[16] = { m[0], m[3], 0, 0, m[1], m[4], 0, 0, 0, 0, 1, 0, m[2], m[5], 0, 1 };
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(matrix);
    glMatrixMode(GL_MODELVIEW);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The pointer is set for each masked batch, since pointerBase follows only the arrays of unit
    // 0.
    glTexCoordPointer(2, GL_FLOAT, sizeof(DrawVertex), &base->x);
    // Both selectors return to unit 0, which the rest of the submission assumes. The client
    // selector governs the coordinate array, the other one textures and their matrices.
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0);
}

void EndMask(const DrawState& state)
{
    glActiveTexture(GL_TEXTURE1);
    // The condition repeats the one in BeginMask, so a mask that is also the picture keeps the
    // filtering the shadow records. It runs while the mask is still bound, since the call reaches
    // only the bound texture.
    if (state.linearFilter && state.mask != state.texture)
        SetNearest();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0);
}

// The state with its scissor box cut down to within; false when nothing of the batch is left.
bool ScissorWithin(const DamageBox& within, DrawState& state)
{
    // Half the limits stand for no scissor: the width between them is 2147483647, which still fits
    // an int.
    DamageBox box { INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2 };
    if (state.scissor)
        box = { state.scissorBox[0], state.scissorBox[1], state.scissorBox[0] + state.scissorBox[2],
            state.scissorBox[1] + state.scissorBox[3] };
    box.Clip(within);
    if (box.Empty())
        return false;
    state.scissor = 1;
    // Back from edges to origin and size. A scissor from 10 with width 100, cut to a box from 50
    // to 200, becomes origin 50 and width 60.
    state.scissorBox[0] = box.left;
    state.scissorBox[1] = box.bottom;
    state.scissorBox[2] = box.right - box.left;
    state.scissorBox[3] = box.top - box.bottom;
    return true;
}

// The indices of the batch's primitives that reach into the box, in their order; the rest would
// only be transformed and thrown away by the scissor.
void IndicesWithin(const DrawList& list, const DrawBatch& batch, const DamageBox& box, std::vector<std::uint16_t>& kept)
{
    kept.clear();
    const std::uint32_t group = IndicesPerPrimitive(batch.state);
    // Indices count from the batch's base vertex. The kept ones are copied unchanged, so they work
    // with the same array pointers.
    const DrawVertex* vertices = list.Vertices().data() + batch.base;
    const std::uint16_t* indices = list.Indices().data() + batch.firstIndex;
    // The test lets only whole primitives through; leftover indices at the end are not read.
    for (std::uint32_t k = 0; k + group <= batch.indexCount; k += group) {
        PrimitiveBounds bounds(batch.state);
        for (std::uint32_t j = 0; j < group; ++j)
            bounds.Add(vertices[indices[k + j]]);
        if (bounds.Box().Overlaps(box))
            kept.insert(kept.end(), indices + k, indices + k + group);
    }
}

// Whether a batch drawn without indices reaches into the box.
bool ArrayWithin(const DrawList& list, const DrawBatch& batch, const DamageBox& box)
{
    PrimitiveBounds bounds(batch.state);
    const DrawVertex* vertices = list.Vertices().data() + batch.firstVertex;
    for (std::uint32_t j = 0; j < batch.vertexCount; ++j)
        bounds.Add(vertices[j]);
    return bounds.Box().Overlaps(box);
}

} // namespace

// Gives each batch a box at its own index, which is how SubmitDrawList looks it up. The boxes hold
// only while the list is unchanged.
void BatchBounds(const DrawList& list, std::vector<DamageBox>& bounds)
{
    bounds.clear();
    bounds.reserve(list.Batches().size());
    const DrawVertex* vertices = list.Vertices().data();
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.state.primitive == DrawState::Clear || batch.vertexCount == 0) {
            // A placeholder keeps later boxes in step with their batches; SubmitDrawList does not
            // consult it for a clear.
            bounds.emplace_back();
            continue;
        }
        // The mapping to the window is linear on each axis: the corners of the vertices' extent
        // map to the corners of their boxes' extent.
        DrawVertex low = vertices[batch.firstVertex];
        DrawVertex high = low;
        for (std::uint32_t j = 1; j < batch.vertexCount; ++j) {
            const DrawVertex& v = vertices[batch.firstVertex + j];
            low.x = std::min(low.x, v.x);
            low.y = std::min(low.y, v.y);
            high.x = std::max(high.x, v.x);
            high.y = std::max(high.y, v.y);
        }
        PrimitiveBounds box(batch.state);
        box.Add(low);
        box.Add(high);
        bounds.push_back(box.Box());
    }
}

// A null within draws each batch from firstBatch on in full, and bounds matters only together with
// within. With drawsPerWait at 0 or below there is no waiting.
void SubmitDrawList(const DrawList& list, std::size_t firstBatch, int textureUnits, const DamageBox* within,
    const std::vector<DamageBox>* bounds, int drawsPerWait)
{
    const auto& batches = list.Batches();
    if (firstBatch >= batches.size())
        return;
    ApplyFrameState(textureUnits);
    // Starts out knowing nothing each time, since other code may have used the context since the
    // last submission.
    Shadow shadow;
    const DrawVertex* vertices = list.Vertices().data();
    const std::uint16_t* indices = list.Indices().data();
    // The indices a batch keeps inside the box; kept between frames so that it is not allocated anew.
    thread_local std::vector<std::uint16_t> kept;
    int drawsSinceWait = 0;
    for (std::size_t i = firstBatch; i < batches.size(); ++i) {
        const DrawBatch& batch = batches[i];
        DrawState limited;
        if (within) {
            // The ready-made box spares going through the vertices. A clear has only a placeholder
            // there, so it passes on to the scissor, which limits glClear as well. A batch beyond
            // the end of bounds gets the full test.
            if (bounds && i < bounds->size() && batch.state.primitive != DrawState::Clear && !(*bounds)[i].Overlaps(*within))
                continue;
            limited = batch.state;
            if (!ScissorWithin(*within, limited))
                continue;
        }
        const DrawState& state = within ? limited : batch.state;
        const std::uint16_t* drawnIndices = indices + batch.firstIndex;
        std::uint32_t drawnCount = batch.indexCount;
        if (within && state.primitive != DrawState::Clear) {
            if (batch.indexed) {
                IndicesWithin(list, batch, *within, kept);
                if (kept.empty())
                    continue;
                // GL reads client indices before glDrawElements returns, so kept can be refilled
                // for the next batch.
                drawnIndices = kept.data();
                drawnCount = static_cast<std::uint32_t>(kept.size());
            } else if (!ArrayWithin(list, batch, *within)) {
                continue;
            }
        }
        ApplyView(state, shadow);
        if (state.primitive == DrawState::Clear) {
            // Red is in the low byte: 0xFF000080 clears to red 128 / 255, no green or blue, and
            // full alpha.
            const std::uint32_t c = state.clearColour;
            glClearColor(static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            continue;
        }
        ApplyDrawing(state, shadow);
        const DrawVertex* base = vertices + batch.base;
        // Indices have 16 bits and count from base, so moving the pointers lets a list hold more
        // vertices than an index can reach. Batches with the same base share one setup.
        if (base != shadow.pointerBase) {
            glVertexPointer(2, GL_FLOAT, sizeof(DrawVertex), &base->x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(DrawVertex), &base->s);
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), &base->colour);
            shadow.pointerBase = base;
        }
        if (state.mask)
            BeginMask(state, base);
        if (batch.indexed)
            glDrawElements(batch.mode, static_cast<GLsizei>(drawnCount), GL_UNSIGNED_SHORT, drawnIndices);
        else
            glDrawArrays(batch.mode, static_cast<GLint>(batch.firstVertex - batch.base), static_cast<GLsizei>(batch.vertexCount));
        if (state.mask)
            EndMask(state);
        if (drawsPerWait > 0 && ++drawsSinceWait >= drawsPerWait) {
            // The calls so far are drawn and their copies of the state freed, so that the next ones
            // reuse that memory instead of the frame holding one copy for each of its calls.
            glFinish();
            drawsSinceWait = 0;
        }
    }
    // The last texture used would otherwise keep linear filtering, which the next submission, with
    // its fresh shadow, would not know of.
    if (shadow.linearOnBound)
        SetNearest();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
}
