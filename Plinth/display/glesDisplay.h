#pragma once
// The OpenGL ES 1.1 display: an orthographic pixel projection, no depth or lighting, fixed-function
// texture environments and client-side vertex arrays. The window layer creates the context and
// makes it current before any of these operations run.
//
// Drawing is recorded, not issued at once: every primitive goes into the frame's draw list with the
// GL state it would have been drawn in (DrawList.h), and EndFrame submits the list in batches, one
// call for each run of quads of one texture and state. A frame whose list equals the last
// submitted one (the same batches and vertices, the same texture contents) is not submitted at
// all: the surface still shows it, and LastFrameDrawn tells the window that there is nothing to
// swap. Reading pixels back needs the frame on the surface: Flush submits what is pending, and
// Invalidate makes the next frame draw whatever it holds.

#include "Plinth/display/DrawList.h"
#include "Plinth/display/DrawListDamage.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/display/TextAtlas.h"

#include <cstdint>

class glesTexture;

class glesDisplay : public ShapeDisplay {
public:
    glesDisplay();
    ~glesDisplay() override;

    using ShapeDisplay::Init;
    bool Init(DisplaySurface& surface) override;
    void Release() override;
    void SetViewport(const Rect* viewport) override;
    void Clear(std::uint32_t colour) override;
    void BeginFrame() override;
    void EndFrame() override;
    bool DrawTexture(ShapeTexture* texture, const Rect* source, const Rect* destination) override;
    bool DrawTextureAt(ShapeTexture* texture, int x, int y) override;
    bool SetClipRect(const Rect* clip) override;
    void SetColor(std::uint32_t colour) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawPolyline(const Point* points, int count) override;
    void FillRect(int x, int y, int width, int height) override;
    void FillPolygon(const Point* points, int count) override;
    std::unique_ptr<ShapeTexture> CreateTexture() override;

    // The picture with its alpha multiplied by a mask's (on a second texture unit), the mask's
    // coordinates from its source rectangle (the whole mask when null) turned by the angle in
    // degrees about their centre; blended. False without the picture's texture; without a usable
    // mask (none, no GL name, one texture unit) it is DrawTexture.
    bool DrawMaskedTexture(ShapeTexture* texture, const Rect* source, ShapeTexture* mask, const Rect* maskSource,
        float maskAngle, const Rect* destination);
    // Triangles (or any GL mode) from float pairs with their own texture coordinates, in the
    // current colour, without the display's transform; blended (additively for a texture of blend
    // mode 2) and linearly filtered, untextured when the texture has no GL name. Blending is off
    // afterwards. False without vertices or with a coordinate stride of 0. Strides are in bytes.
    bool DrawTexturedTriangles(ShapeTexture* texture, const float* vertices, int vertexStride, const float* coordinates,
        int coordinateStride, int count, unsigned mode);
    // The same with a colour of 4 bytes (red, green, blue, alpha) per vertex, untextured, blended.
    bool DrawColoredTriangles(const float* vertices, int vertexStride, const std::uint8_t* colours, int colourStride,
        int count, unsigned mode);
    // The width of the lines drawn from now on (1 at first).
    void SetLineWidth(float width) { m_lineWidth = width; }

    // Submits what has been recorded and not yet submitted, so that the surface holds it now (a
    // read-back in the middle of a frame); that frame is then drawn whole, whatever it holds.
    void Flush();
    // The next frame is submitted even when it equals the last one: the surface lost it, or its
    // pixels are about to be read.
    void Invalidate() { m_redraw = true; }
    bool RedrawPending() const { return m_redraw; }
    // Whether the last EndFrame put anything on the surface; false for a frame that equalled the
    // one before, which the window then does not swap.
    bool LastFrameDrawn() const { return m_lastFrameDrawn; }
    // The pixel projection of the current viewport for the draws that follow; nothing for an empty
    // viewport.
    void LoadProjection();

    // The surface keeps its pixels from one frame to the next (a window that preserves its back
    // buffer over a swap, or an off-screen surface): a changed frame is then drawn only inside the
    // boxes where it differs from the last one (DrawListDamage.h), and the rest is left as it was.
    void SetPartialRedraw(bool on) { m_partialRedraw = on; }
    // The window boxes the last drawn frame was drawn in; none when it was drawn whole.
    const std::vector<DamageBox>& LastFrameDamage() const { return m_lastDamage; }

    // What the frame has recorded so far (since the last Flush), for the screen check of the tests.
    const DrawList& RecordedFrame() const { return m_frame; }

    // How many batches (GL draw calls) the last submitted frame took.
    int LastFrameBatches() const { return m_lastFrameBatches; }

    // With measuring on, every display adds the processor time its thread spends submitting
    // (texture uploads and GL calls, the renderer's work more than ours) to one count, so that a
    // frame's cost can be told apart from the GL library's (QUORVEX_FRAME_COST, the benchmarks).
    static void MeasureSubmitTime(bool on);
    static std::uint64_t SubmitNanoseconds();

    // How many pages the text strips take.
    int TextAtlasPages() const { return m_textAtlas.PageCount(); }

    // Submits the recording the texture noted (glesTexture::NoteRecordedUse) if it is still pending
    // on some display.
    static void SubmitRecording(std::uint64_t recording);
    // Whether that recording still waits to be submitted on some display.
    static bool IsRecordingPending(std::uint64_t recording);

protected:
    // Text strips go into shared pages, so that the quads of many texts batch into one call.
    std::unique_ptr<ShapeTexture> CreateTextTexture() override;

private:
    DrawState CurrentState() const;
    DrawVertex* Record(const DrawState& state, unsigned mode, int count);
    struct MaskUse {
        glesTexture& texture;
        const Rect* source;
        float angle;
    };
    void DrawTextureRect(glesTexture& texture, const Rect* source, const Rect* destination, const MaskUse* mask = nullptr);
    void DrawVertices(unsigned mode, const Point* points, int count, float shift);
    // Submits the list whole, or once inside each box when boxes are given.
    void Submit(const DrawList& list, const std::vector<DamageBox>* within = nullptr);
    // Where the frame recorded differs from the one shown; false when it is to be drawn whole.
    bool FindDamage(std::vector<DamageBox>& damage) const;
    void LoadView();

    TextAtlas m_textAtlas;
    // The frame being recorded and the last one submitted whole, which the surface shows.
    DrawList m_frame;
    DrawList m_shown;
    bool m_shownValid { false };
    // A part of this frame was submitted already (Flush); the rest follows at EndFrame.
    bool m_partlySubmitted { false };
    bool m_redraw { true };
    bool m_partialRedraw { false };
    std::vector<DamageBox> m_lastDamage;
    std::vector<DamageBox> m_damage;
    // Where each batch of the frame being submitted inside its damage can draw.
    std::vector<DamageBox> m_batchBounds;
    bool m_lastFrameDrawn { false };
    int m_lastFrameBatches { 0 };
    // Numbers the pending recording, so that textures can name it; 0 while nothing is pending.
    std::uint64_t m_recording { 0 };
    int m_textureUnits { 1 };
    // Mesa's software renderer copies the whole draw state (about 64 KB) into its frame for every
    // call that changes texture or blending, and frees those copies only when it draws the frame: a
    // frame of 600 calls (a full trading screen) took 38 MB that stayed in the heap between idle
    // frames. Waiting for it every so many calls keeps that to a few MB, reused call after call.
    static constexpr int kSoftwareDrawsPerWait = 32;
    int m_drawsPerWait { 0 };

    // The GL state that draws leave behind for the next ones, as GL would keep it: the viewport and
    // projection as last loaded, the scissor box as last set, blending, alpha test, line width.
    std::int32_t m_glViewport[4] {};
    float m_projectionWidth { 0.0f };
    float m_projectionHeight { 0.0f };
    bool m_scissor { false };
    std::int32_t m_scissorBox[4] {};
    bool m_blend { false };
    std::uint32_t m_blendDestination;
    bool m_alphaTest { false };
    float m_lineWidth { 1.0f };
};
