/*
 * Records drawing calls with the GL state they need and sends them to OpenGL ES later. EndFrame
 * compares the recording with the one last shown and submits all of it, only the changed boxes, or
 * nothing. Flush submits early, which ends the comparison for that frame. A recording has a number
 * while it is pending; textures note it, so the recording they are part of can be found through
 * the list of live displays and submitted. Calls that set the view, clip or colour act on the
 * draws recorded after them.
 */
#include "Plinth/display/glesDisplay.h"

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/glesTexture.h"
#include "Plinth/display/SubmitDrawList.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// Mesa's renderers without a GPU (llvmpipe, softpipe, the old swrast).
bool IsSoftwareRenderer(const char* renderer)
{
    // Without a name the renderer counts as hardware.
    if (!renderer)
        return false;
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos
        || name.find("swrast") != std::string_view::npos;
}

// The limit ends the loop even if GL reports an error at every call, as it may without a usable
// context.
void ClearErrors()
{
    // Errors queue up per flag; drain them all.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Every display that exists, so that a texture can find the recording it is part of.
std::vector<glesDisplay*>& LiveDisplays()
{
    // Made at the first call, so it exists for a display constructed before this file's own
    // globals.
    static std::vector<glesDisplay*> displays;
    return displays;
}

// Counts across all displays and is raised before use, so recordings start at 1 and 0 means that
// none is pending.
std::uint64_t g_lastRecording = 0;

std::atomic<bool> g_measureSubmit { false };
std::atomic<std::uint64_t> g_submitNanoseconds { 0 };

// CPU time of the calling thread, so time it spends asleep or blocked is not counted.
std::uint64_t ThreadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// DrawState holds a 64-bit content id as two 32-bit fields: 0x100000002 becomes low 2 and high 1.
std::uint32_t LowHalf(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

std::uint32_t HighHalf(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value >> 32);
}

// Where a draw samples a texture: the corners' coordinates and whether it is scaled.
struct TextureSpan {
    float s0, t0, s1, t1;
    bool scaled;
};

// Coordinates are fractions of the whole texture, not of the picture in it. In a page 256 wide, a
// slot at column 64 with a source from 0 to 32 gives s from 0.25 to 0.375.
TextureSpan SpanOf(const glesTexture& texture, const Rect* source, const Rect& d)
{
    const float tw = static_cast<float>(texture.GetTextureWidth());
    const float th = static_cast<float>(texture.GetTextureHeight());
    // A slot of a shared page starts at its own column; a texture of its own at 0.
    const int originX = texture.GetOriginX();
    TextureSpan span {};
    if (source) {
        span.s0 = static_cast<float>(originX + source->left) / tw;
        span.t0 = static_cast<float>(source->top) / th;
        span.s1 = static_cast<float>(originX + source->right) / tw;
        span.t1 = static_cast<float>(source->bottom) / th;
        span.scaled = source->Width() != d.Width() || source->Height() != d.Height();
    } else {
        span.s0 = static_cast<float>(originX) / tw;
        span.t0 = 0.0f;
        span.s1 = static_cast<float>(originX + texture.GetImageWidth()) / tw;
        span.t1 = static_cast<float>(texture.GetImageHeight()) / th;
        span.scaled = texture.GetImageWidth() != d.Width() || texture.GetImageHeight() != d.Height();
    }
    if (texture.GetOwner()) {
        // Addressed from the far end of the picture's rows: the texture's last row, or its slot's.
        const float base = static_cast<float>(texture.GetFlipBase()) / th;
        // With a flip base equal to the texture height, t from 0 to 0.5 becomes 1 to 0.5, so the
        // rows are read the other way round.
        span.t0 = base - span.t0;
        span.t1 = base - span.t1;
    }
    return span;
}

// The affine map that takes the first three corners p of a quad to the coordinates m, as
// {a, b, c, d, e, f} with s = a x + b y + c and t = d x + e y + f; zero for a quad of no area.
void MapCorners(const DrawVertex (&p)[4], const float (&m)[3][2], float (&map)[6])
{
    // The two edges from corner 0 span the quad, so two equations per coordinate give its slopes;
    // the fourth corner follows because the map is affine.
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const float det = e1x * e2y - e2x * e1y;
    if (det == 0.0f) {
        std::fill(std::begin(map), std::end(map), 0.0f);
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const float d1 = m[1][k] - m[0][k];
        const float d2 = m[2][k] - m[0][k];
        // For corners (0, 0), (0, 10), (20, 0) with s of 0, 0, 1, det is -200, a is -10 / -200 =
        // 0.05 and b is 0, so x = 20 gives s = 1.
        const float a = (d1 * e2y - d2 * e1y) / det;
        const float b = (d2 * e1x - d1 * e2x) / det;
        map[3 * k] = a;
        map[3 * k + 1] = b;
        // The constant makes corner 0 land exactly on its own coordinate.
        map[3 * k + 2] = m[0][k] - a * p[0].x - b * p[0].y;
    }
}

} // namespace

glesDisplay::glesDisplay()
    : m_blendDestination(GL_ONE_MINUS_SRC_ALPHA)
{
    LiveDisplays().push_back(this);
    // Lets the atlas have the pending draws submitted, after which Flush frees the slots they were
    // holding.
    m_textAtlas.SetReclaim([this] { Flush(); });
}

glesDisplay::~glesDisplay()
{
    Release();
    ClearFonts();
    auto& displays = LiveDisplays();
    // Leaves the list last, so the display can still be found by its recording number while its
    // texts and fonts are dropped.
    displays.erase(std::remove(displays.begin(), displays.end(), this), displays.end());
}

// Numbers are shared by all displays, so a pending recording belongs to one display at most. A
// number already submitted matches none, and nothing happens.
void glesDisplay::SubmitRecording(std::uint64_t recording)
{
    for (glesDisplay* display : LiveDisplays()) {
        if (display->m_recording == recording) {
            display->Flush();
            return;
        }
    }
}

bool glesDisplay::IsRecordingPending(std::uint64_t recording)
{
    for (const glesDisplay* display : LiveDisplays()) {
        if (display->m_recording == recording)
            return true;
    }
    return false;
}

// Needs a current GL context. It releases first, so it can be called again for another surface.
bool glesDisplay::Init(DisplaySurface& surface)
{
    Release();
    // Probe for textures of any size with a 3 x 5 texture.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    if (probe) {
        glBindTexture(GL_TEXTURE_2D, probe);
        SetDefaultTextureParameters();
        // An error left from earlier calls would otherwise be taken for a failure of the probe.
        ClearErrors();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        NpotTexturesSupported = glGetError() == GL_NO_ERROR;
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &probe);
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    MaxTextureSize = maxSize;
    GLint units = 8;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // The 8 set above stands if the query writes nothing; at least one unit is assumed in any
    // case.
    m_textureUnits = std::max(1, static_cast<int>(units));
    m_drawsPerWait = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) ? kSoftwareDrawsPerWait : 0;
    ShapeDisplay::Init(128, 128, 200);
    int width = 0, height = 0;
    surface.GetClientSize(width, height);
    // Must come before SetViewport, because LoadView measures from the screen height.
    SetScreenSize(width, height);
    // Drawing only the changed boxes relies on the rest of the last frame still being on the
    // surface.
    m_partialRedraw = surface.KeepsContents();
    SetViewport(nullptr);
    SetClipRect(nullptr);
    Invalidate();
    return true;
}

void glesDisplay::Release()
{
    ClearTextCache();
    m_textAtlas.Release();
    // Whatever the surface showed may be gone with it.
    m_shownValid = false;
    Invalidate();
}

void glesDisplay::SetViewport(const Rect* viewport)
{
    ShapeDisplay::SetViewport(viewport);
    LoadView();
}

// GL counts y from the bottom of the window.
void glesDisplay::LoadView()
{
    m_glViewport[0] = m_viewport.left;
    // On a screen 600 high, a viewport whose bottom is at 200 starts at GL row 400.
    m_glViewport[1] = m_screenHeight - m_viewport.bottom;
    m_glViewport[2] = m_viewport.Width();
    m_glViewport[3] = m_viewport.Height();
    LoadProjection();
}

// Viewport pixels with y downward: (0, 0) at the top-left corner.
void glesDisplay::LoadProjection()
{
    const float w = static_cast<float>(m_viewport.Width());
    const float h = static_cast<float>(m_viewport.Height());
    // An empty viewport keeps the last usable size, so the projection never has a zero width or
    // height.
    if (w > 0.0f && h > 0.0f) {
        m_projectionWidth = w;
        m_projectionHeight = h;
    }
}

bool glesDisplay::SetClipRect(const Rect* clip)
{
    ShapeDisplay::SetClipRect(clip);
    m_scissor = clip != nullptr;
    if (m_scissor) {
        // The clip is relative to the viewport in force now, so the viewport has to be set first.
        // With a screen of 600, a viewport top of 100 and a clip bottom of 50, the box starts at
        // GL row 450.
        m_scissorBox[0] = m_viewport.left + m_clip.left;
        m_scissorBox[1] = m_screenHeight - m_viewport.top - m_clip.bottom;
        m_scissorBox[2] = m_clip.Width();
        m_scissorBox[3] = m_clip.Height();
    }
    return true;
}

void glesDisplay::SetColor(std::uint32_t colour)
{
    ShapeDisplay::SetColor(colour);
    // Alpha is the top byte: 0x80FFFFFF turns blending on, 0xFFFFFFFF turns it off. Drawing a
    // texture replaces this setting with its own.
    m_blend = (colour >> 24) < 0xFF;
}

DrawState glesDisplay::CurrentState() const
{
    DrawState state;
    state.blend = m_blend ? 1 : 0;
    state.blendDestination = m_blendDestination;
    state.alphaTest = m_alphaTest ? 1 : 0;
    state.lineWidth = m_lineWidth;
    // The box is copied only while it clips, so an old one left in the member does not get into
    // the state.
    if (m_scissor) {
        state.scissor = 1;
        std::copy(std::begin(m_scissorBox), std::end(m_scissorBox), std::begin(state.scissorBox));
    }
    std::copy(std::begin(m_glViewport), std::end(m_glViewport), std::begin(state.viewport));
    state.projectionWidth = m_projectionWidth;
    state.projectionHeight = m_projectionHeight;
    return state;
}

// The first draw after a submit starts a new recording. The caller fills the returned vertices,
// and may note m_recording on its textures only after this call, when the number is set.
DrawVertex* glesDisplay::Record(const DrawState& state, unsigned mode, int count)
{
    if (m_recording == 0)
        m_recording = ++g_lastRecording;
    return m_frame.Add(state, mode, count);
}

void glesDisplay::Clear(std::uint32_t colour)
{
    // A clear is pending work too, so a recording may start with one.
    if (m_recording == 0)
        m_recording = ++g_lastRecording;
    // Only the view and the scissor act on a clear; the drawing state left over does not count.
    const DrawState current = CurrentState();
    DrawState state;
    std::copy(std::begin(current.viewport), std::end(current.viewport), std::begin(state.viewport));
    state.projectionWidth = current.projectionWidth;
    state.projectionHeight = current.projectionHeight;
    state.scissor = current.scissor;
    std::copy(std::begin(current.scissorBox), std::end(current.scissorBox), std::begin(state.scissorBox));
    state.clearColour = colour;
    m_frame.AddClear(state);
}

void glesDisplay::BeginFrame()
{
    // As the frame's GL state is set when it is submitted, only what it leaves behind is kept: the
    // standard blend function and the viewport with its projection, loaded again.
    m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    LoadView();
}

void glesDisplay::MeasureSubmitTime(bool on)
{
    // Turning this on or off does not reset the total; the time of a stretch is the difference
    // between two readings.
    g_measureSubmit = on;
}

std::uint64_t glesDisplay::SubmitNanoseconds()
{
    return g_submitNanoseconds.load(std::memory_order_relaxed);
}

void glesDisplay::Submit(const DrawList& list, const std::vector<DamageBox>* within)
{
    const bool measure = g_measureSubmit.load(std::memory_order_relaxed);
    const std::uint64_t start = measure ? ThreadNanoseconds() : 0;
    // Comes before the draws, as they may sample the atlas pages.
    m_textAtlas.Commit();
    if (within) {
        // Worked out once and shared by all the boxes below.
        BatchBounds(list, m_batchBounds);
        // The list is gone through once per box, so a batch that reaches into two boxes can be
        // drawn for both.
        for (const DamageBox& box : *within)
            SubmitDrawList(list, 0, m_textureUnits, &box, &m_batchBounds, m_drawsPerWait);
    } else {
        SubmitDrawList(list, 0, m_textureUnits, nullptr, nullptr, m_drawsPerWait);
    }
    // Adds up over the parts of a frame, which is why callers set it to 0 before the first part.
    // The number of boxes does not count.
    m_lastFrameBatches += static_cast<int>(list.Batches().size());
    // Text slots given up while these draws were pending may take new texts now.
    m_textAtlas.FreeRetired();
    if (measure)
        g_submitNanoseconds.fetch_add(ThreadNanoseconds() - start, std::memory_order_relaxed);
}

void glesDisplay::Flush()
{
    if (!m_frame.Empty()) {
        // Only the first part of a frame resets the count; later parts add to it.
        if (!m_partlySubmitted)
            m_lastFrameBatches = 0;
        Submit(m_frame);
        // Tells EndFrame that m_frame no longer holds the whole frame and cannot be compared with
        // the last one.
        m_partlySubmitted = true;
    }
    // Later draws of the same frame go into an empty list under a new number.
    m_frame.Clear();
    m_recording = 0;
    m_textAtlas.FreeRetired();
}

// Decides between four cases: a frame already partly submitted, an empty one, one equal to what is
// shown, and a changed one. Only the first and the last can reach GL.
void glesDisplay::EndFrame()
{
    bool drawn = true;
    if (m_partlySubmitted) {
        // The frame was partly drawn already: the rest follows, and as nothing of it was kept, the
        // next frame is drawn too.
        Submit(m_frame);
        m_shownValid = false;
        m_redraw = false;
    } else if (m_frame.Empty()) {
        // Nothing recorded: the surface keeps what it shows, and a redraw asked for still stands.
        drawn = false;
    } else if (!m_redraw && m_shownValid && m_frame == m_shown) {
        // The surface already shows exactly this, so the recording is dropped and m_shown stays
        // the reference.
        drawn = false;
    } else {
        m_lastFrameBatches = 0;
        // FindDamage is tested last, as it needs a valid m_shown and fills m_damage. If it returns
        // false, its boxes are discarded and the whole window is drawn.
        if (m_partialRedraw && !m_redraw && m_shownValid && FindDamage(m_damage)) {
            // Only the changed boxes are drawn; a change that draws nothing differently is not drawn.
            if (m_damage.empty())
                drawn = false;
            else
                Submit(m_frame, &m_damage);
        } else {
            // An empty list together with a drawn frame stands for the whole window.
            m_damage.clear();
            Submit(m_frame);
        }
        if (drawn)
            std::swap(m_lastDamage, m_damage);
        // The new recording becomes the reference even when it drew nothing different. The old one
        // goes to m_frame and is cleared below.
        std::swap(m_frame, m_shown);
        m_shownValid = true;
        m_redraw = false;
    }
    if (drawn) {
        // Leaves these switched on for whatever uses the context next; a frame that drew nothing
        // has not changed them.
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        ClearErrors();
    }
    m_frame.Clear();
    m_partlySubmitted = false;
    // From here on textures used in this frame no longer belong to a pending recording.
    m_recording = 0;
    m_lastFrameDrawn = drawn;
    m_textAtlas.FreeRetired();
    EndTextFrame();
}

// Fills damage with the boxes that differ from the shown frame. False means that the whole window
// should be drawn, either because the lists cannot be compared box by box or because the boxes are
// too large.
bool glesDisplay::FindDamage(std::vector<DamageBox>& damage) const
{
    // Asks the atlas which parts of a texture changed between two content ids, so a new text in a
    // shared page need not damage everything drawn from that page.
    const auto changed = [this](std::uint32_t texture, std::uint64_t from, std::uint64_t to,
                             std::vector<TextureRegion>& regions) {
        return m_textAtlas.ChangedRegions(texture, from, to, regions);
    };
    if (!FindDrawListDamage(m_shown, m_frame, changed, damage))
        return false;
    // Boxes of most of the window save little over drawing it whole.
    const long long window = static_cast<long long>(m_screenWidth) * m_screenHeight;
    // The limit is 70 percent: of 800000 pixels, boxes of 500000 are drawn singly, while 560000
    // already means the whole window. The wide type keeps the products from overflowing.
    return window <= 0 || AreaOf(damage) * 10 < window * 7;
}

bool glesDisplay::DrawTexture(ShapeTexture* texture, const Rect* source, const Rect* destination)
{
    auto* gles = dynamic_cast<glesTexture*>(texture);
    // Refuses null, a texture of another kind and one that has no GL name yet.
    if (!gles || !gles->GetName())
        return false;
    DrawTextureRect(*gles, source, destination);
    return true;
}

bool glesDisplay::DrawTextureAt(ShapeTexture* texture, int x, int y)
{
    auto* gles = dynamic_cast<glesTexture*>(texture);
    if (!gles || !gles->GetName())
        return false;
    // The destination has the picture's own size, so it is drawn unscaled.
    const Rect destination { x, y, x + gles->GetImageWidth(), y + gles->GetImageHeight() };
    DrawTextureRect(*gles, nullptr, &destination);
    return true;
}

bool glesDisplay::DrawMaskedTexture(ShapeTexture* texture, const Rect* source, ShapeTexture* mask,
    const Rect* maskSource, float maskAngle, const Rect* destination)
{
    auto* gles = dynamic_cast<glesTexture*>(texture);
    if (!gles || !gles->GetName())
        return false;
    auto* maskGles = dynamic_cast<glesTexture*>(mask);
    // The mask needs a second texture unit.
    if (!maskGles || !maskGles->GetName() || m_textureUnits < 2)
        return DrawTexture(texture, source, destination);
    // A mask that cannot be used was dealt with above by drawing the picture without it.
    const MaskUse use { *maskGles, maskSource, maskAngle };
    DrawTextureRect(*gles, source, destination, &use);
    return true;
}

// Shared path of the texture draws. The blend and alpha test settings it makes stay in the
// members, so later draws see them until something sets them again.
void glesDisplay::DrawTextureRect(glesTexture& texture, const Rect* source, const Rect* destination, const MaskUse* mask)
{
    switch (texture.GetBlendMode()) {
    case ShapeTexture::BlendAlpha:
        m_blend = true;
        m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case ShapeTexture::BlendAdditive:
        m_blend = true;
        m_blendDestination = GL_ONE;
        break;
    default:
        m_blend = false;
        break;
    }
    if (mask) {
        // What the mask takes away has to show what lies beneath.
        m_blend = true;
        m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    }
    m_alphaTest = texture.GetAlphaTest() != -1;
    // Without a destination the picture fills the viewport.
    const Rect d = destination ? *destination : Rect { 0, 0, m_viewport.Width(), m_viewport.Height() };
    const TextureSpan span = SpanOf(texture, source, d);
    const float left = static_cast<float>(d.left), top = static_cast<float>(d.top);
    const float right = static_cast<float>(d.right), bottom = static_cast<float>(d.bottom);
    // Strip order: top left, bottom left, top right, bottom right. MapCorners relies on the first
    // three.
    DrawVertex quad[4] = {
        { left, top, span.s0, span.t0, m_color },
        { left, bottom, span.s0, span.t1, m_color },
        { right, top, span.s1, span.t0, m_color },
        { right, bottom, span.s1, span.t1, m_color },
    };
    // Has to come before MapCorners, which works from the final positions of the corners.
    ApplyTransform(&quad[0].x, 4, sizeof(DrawVertex));
    DrawState state = CurrentState();
    state.texture = texture.GetName();
    state.contentLow = LowHalf(texture.GetContentId());
    state.contentHigh = HighHalf(texture.GetContentId());
    // Texels match pixels one to one only when unscaled and unturned; then the nearest texel keeps
    // the picture sharp.
    state.linearFilter = span.scaled || m_angle != 0.0f ? 1 : 0;
    if (mask) {
        const TextureSpan m = SpanOf(mask->texture, mask->source, d);
        // The mask's corners turn about their centre as ApplyTransform turns vertices, unscaled.
        const float a = mask->angle * 3.1415927f / 180.0f;
        const float c = std::cos(a), sn = std::sin(a);
        // The turn is made in the mask's coordinates. At 90 degrees a full mask's corner (0, 0)
        // becomes (0, 1), so the top left of the picture samples the other end of the mask's rows.
        const float cs = (m.s0 + m.s1) / 2.0f, ct = (m.t0 + m.t1) / 2.0f;
        float corners[3][2] = { { m.s0, m.t0 }, { m.s0, m.t1 }, { m.s1, m.t0 } };
        for (auto& corner : corners) {
            const float ds = corner[0] - cs, dt = corner[1] - ct;
            corner[0] = cs + ds * c + dt * sn;
            corner[1] = ct + dt * c - ds * sn;
        }
        state.mask = mask->texture.GetName();
        state.maskContentLow = LowHalf(mask->texture.GetContentId());
        state.maskContentHigh = HighHalf(mask->texture.GetContentId());
        // The mask's coordinates are stored as a map from position, since a vertex carries only
        // one coordinate pair.
        MapCorners(quad, corners, state.maskMap);
        if (m.scaled || mask->angle != 0.0f)
            state.linearFilter = 1;
    }
    DrawVertex* v = Record(state, GL_TRIANGLE_STRIP, 4);
    std::copy(std::begin(quad), std::end(quad), v);
    // Lets the texture find this recording while it is pending. It must follow Record, which sets
    // the number.
    texture.NoteRecordedUse(m_recording);
    if (mask)
        mask->texture.NoteRecordedUse(m_recording);
}

// Records untextured vertices in the current colour. The shift is added before the transform, so
// it is scaled and turned with the points.
void glesDisplay::DrawVertices(unsigned mode, const Point* points, int count, float shift)
{
    if (!points || count <= 0)
        return;
    DrawVertex* v = Record(CurrentState(), mode, count);
    if (!v)
        return;
    for (int i = 0; i < count; ++i)
        v[i] = { static_cast<float>(points[i].x) + shift, static_cast<float>(points[i].y) + shift, 0.0f, 0.0f, m_color };
    ApplyTransform(&v->x, count, sizeof(DrawVertex));
}

void glesDisplay::DrawLine(int x1, int y1, int x2, int y2)
{
    // Pixel centres, so a one-pixel line covers the pixels it names.
    const Point ends[2] = { { x1, y1 }, { x2, y2 } };
    // A loop of two points runs out and back. GL may leave out the last pixel of a line, and the
    // way back covers it.
    DrawVertices(GL_LINE_LOOP, ends, 2, 0.5f);
}

void glesDisplay::DrawPolyline(const Point* points, int count)
{
    // Being a loop, it also joins the last point to the first.
    DrawVertices(GL_LINE_LOOP, points, count, 0.5f);
}

void glesDisplay::FillRect(int x, int y, int width, int height)
{
    // The corners lie on pixel edges without a shift, so a width of 3 from x = 5 covers columns 5,
    // 6 and 7.
    const Point corners[4] = { { x, y }, { x, y + height }, { x + width, y }, { x + width, y + height } };
    DrawVertices(GL_TRIANGLE_STRIP, corners, 4, 0.0f);
}

void glesDisplay::FillPolygon(const Point* points, int count)
{
    // The triangles all share the first point, which fills convex outlines.
    DrawVertices(GL_TRIANGLE_FAN, points, count, 0.0f);
}

bool glesDisplay::DrawTexturedTriangles(ShapeTexture* texture, const float* vertices, int vertexStride,
    const float* coordinates, int coordinateStride, int count, unsigned mode)
{
    if (!vertices || coordinateStride == 0)
        return false;
    auto* gles = dynamic_cast<glesTexture*>(texture);
    // Without a usable texture or coordinates the triangles are still drawn, in the plain current
    // colour.
    const bool textured = gles && gles->GetName() && coordinates;
    DrawState state = CurrentState();
    // Blending is switched on in this draw's own state only; the members are reset below, so later
    // draws start from the standard setting.
    state.blend = 1;
    state.blendDestination = gles && gles->GetBlendMode() == ShapeTexture::BlendAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    if (textured) {
        state.texture = gles->GetName();
        state.contentLow = LowHalf(gles->GetContentId());
        state.contentHigh = HighHalf(gles->GetContentId());
        state.linearFilter = 1;
    }
    m_blend = false;
    m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    DrawVertex* v = count > 0 ? Record(state, mode, count) : nullptr;
    // Nothing to draw counts as success, and the blend members have been reset all the same.
    if (!v)
        return true;
    const auto* position = reinterpret_cast<const std::uint8_t*>(vertices);
    const auto* coordinate = reinterpret_cast<const std::uint8_t*>(coordinates);
    // Strides are in bytes. Zero or less means packed pairs of floats, 8 bytes apart.
    const int positionStep = vertexStride > 0 ? vertexStride : 2 * static_cast<int>(sizeof(float));
    for (int i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const float*>(position + static_cast<std::ptrdiff_t>(i) * positionStep);
        // Positions are taken as viewport pixels; ApplyTransform is not called for them.
        v[i] = { p[0], p[1], 0.0f, 0.0f, m_color };
        if (textured) {
            const auto* c = reinterpret_cast<const float*>(coordinate + static_cast<std::ptrdiff_t>(i) * coordinateStride);
            v[i].s = c[0];
            v[i].t = c[1];
        }
    }
    if (textured)
        gles->NoteRecordedUse(m_recording);
    return true;
}

bool glesDisplay::DrawColoredTriangles(const float* vertices, int vertexStride, const std::uint8_t* colours,
    int colourStride, int count, unsigned mode)
{
    // A zero colour stride is refused, while a zero vertex stride means packed positions.
    if (!vertices || colourStride == 0 || !colours)
        return false;
    DrawState state = CurrentState();
    state.blend = 1;
    m_blend = false;
    DrawVertex* v = count > 0 ? Record(state, mode, count) : nullptr;
    if (!v)
        return true;
    const auto* position = reinterpret_cast<const std::uint8_t*>(vertices);
    const int positionStep = vertexStride > 0 ? vertexStride : 2 * static_cast<int>(sizeof(float));
    for (int i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const float*>(position + static_cast<std::ptrdiff_t>(i) * positionStep);
        const std::uint8_t* c = colours + static_cast<std::ptrdiff_t>(i) * colourStride;
        // The first byte becomes the lowest and the alpha the highest, as in SetColor: 255, 0, 0,
        // 128 gives 0x800000FF.
        const std::uint32_t packed = static_cast<std::uint32_t>(c[0]) | static_cast<std::uint32_t>(c[1]) << 8
            | static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[3]) << 24;
        // The vertex's own colour takes the place of the current one.
        v[i] = { p[0], p[1], 0.0f, 0.0f, packed };
    }
    return true;
}

std::unique_ptr<ShapeTexture> glesDisplay::CreateTexture()
{
    return std::make_unique<glesTexture>(this);
}

std::unique_ptr<ShapeTexture> glesDisplay::CreateTextTexture()
{
    // Given the atlas, the texture can take a slot in a shared page. The atlas is a member of this
    // display, so the texture depends on the display staying alive.
    return std::make_unique<glesTexture>(this, &m_textAtlas);
}
