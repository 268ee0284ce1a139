#include "Plinth/display/glesDisplay.h"

#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/glesTexture.h"
#include "Plinth/display/GlState.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <vector>

namespace {

// Mesa flushes its queued draws on every blend function or texture environment call, even one
// that changes nothing, so these too are only set where they differ.
void BlendWith(GLenum destination)
{
    SwitchCapability(GL_BLEND, true);
    GLint source = 0, current = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &current);
    if (source != GL_SRC_ALPHA || current != static_cast<GLint>(destination))
        glBlendFunc(GL_SRC_ALPHA, destination);
}

void ClearErrors()
{
    // Errors queue up per flag; drain them all.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

glesDisplay::~glesDisplay()
{
    Release();
    ClearFonts();
}

bool glesDisplay::Init(DisplaySurface& surface)
{
    Release();
    // Probe for textures of any size with a 3 x 5 texture.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    if (probe) {
        glBindTexture(GL_TEXTURE_2D, probe);
        SetDefaultTextureParameters();
        ClearErrors();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        NpotTexturesSupported = glGetError() == GL_NO_ERROR;
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &probe);
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    MaxTextureSize = maxSize;
    ShapeDisplay::Init(128, 128, 200);
    int width = 0, height = 0;
    surface.GetClientSize(width, height);
    SetScreenSize(width, height);
    SetViewport(nullptr);
    SetClipRect(nullptr);
    return true;
}

void glesDisplay::Release()
{
    ClearTextCache();
}

void glesDisplay::SetViewport(const Rect* viewport)
{
    ShapeDisplay::SetViewport(viewport);
    glViewport(m_viewport.left, m_screenHeight - m_viewport.bottom, m_viewport.Width(), m_viewport.Height());
    LoadProjection();
}

void glesDisplay::LoadProjection()
{
    const float w = static_cast<float>(m_viewport.Width());
    const float h = static_cast<float>(m_viewport.Height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    const GLfloat matrix[16] = { 2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 0, 0, -1, 1, 0, 1 };
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrix);
}

void glesDisplay::Clear(std::uint32_t colour)
{
    glClearColor(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
        static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void glesDisplay::BeginFrame()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    GLint units = 8;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint i = 0; i < units; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(m_viewport.left, m_screenHeight - m_viewport.bottom, m_viewport.Width(), m_viewport.Height());
    LoadProjection();
    ClearErrors();
}

void glesDisplay::EndFrame()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    ClearErrors();
}

bool glesDisplay::DrawTexture(ShapeTexture* texture, const Rect* source, const Rect* destination)
{
    auto* gles = dynamic_cast<glesTexture*>(texture);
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
    const Rect destination { x, y, x + gles->GetImageWidth(), y + gles->GetImageHeight() };
    DrawTextureRect(*gles, nullptr, &destination);
    return true;
}

void glesDisplay::DrawTextureRect(glesTexture& texture, const Rect* source, const Rect* destination)
{
    switch (texture.GetBlendMode()) {
    case ShapeTexture::BlendAlpha:
        BlendWith(GL_ONE_MINUS_SRC_ALPHA);
        break;
    case ShapeTexture::BlendAdditive:
        BlendWith(GL_ONE);
        break;
    default:
        SwitchCapability(GL_BLEND, false);
        break;
    }
    SwitchCapability(GL_ALPHA_TEST, texture.GetAlphaTest() != -1);
    if (texture.GetAlphaTest() != -1)
        glAlphaFunc(GL_NOTEQUAL, 0);
    const Rect d = destination ? *destination : Rect { 0, 0, m_viewport.Width(), m_viewport.Height() };
    const float tw = static_cast<float>(texture.GetTextureWidth());
    const float th = static_cast<float>(texture.GetTextureHeight());
    float s0, t0, s1, t1;
    bool scaled;
    if (source) {
        s0 = static_cast<float>(source->left) / tw;
        t0 = static_cast<float>(source->top) / th;
        s1 = static_cast<float>(source->right) / tw;
        t1 = static_cast<float>(source->bottom) / th;
        scaled = source->Width() != d.Width() || source->Height() != d.Height();
    } else {
        s0 = t0 = 0.0f;
        s1 = static_cast<float>(texture.GetImageWidth()) / tw;
        t1 = static_cast<float>(texture.GetImageHeight()) / th;
        scaled = texture.GetImageWidth() != d.Width() || texture.GetImageHeight() != d.Height();
    }
    if (texture.GetOwner()) {
        t0 = 1.0f - t0;
        t1 = 1.0f - t1;
    }
    glActiveTexture(GL_TEXTURE0);
    SwitchCapability(GL_TEXTURE_2D, true);
    glBindTexture(GL_TEXTURE_2D, texture.GetName());
    GLint environment = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    if (environment != GL_MODULATE)
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    GLfloat vertices[8] = {
        static_cast<float>(d.left), static_cast<float>(d.top),
        static_cast<float>(d.left), static_cast<float>(d.bottom),
        static_cast<float>(d.right), static_cast<float>(d.top),
        static_cast<float>(d.right), static_cast<float>(d.bottom),
    };
    const GLfloat coordinates[8] = { s0, t0, s0, t1, s1, t0, s1, t1 };
    ApplyTransform(vertices, 4, 8);
    // The colour goes with the vertices: a changed current colour costs Mesa a flush a draw.
    const std::uint32_t colours[4] = { m_color, m_color, m_color, m_color };
    glClientActiveTexture(GL_TEXTURE0);
    SwitchClientArray(GL_VERTEX_ARRAY, true);
    SwitchClientArray(GL_TEXTURE_COORD_ARRAY, true);
    SwitchClientArray(GL_COLOR_ARRAY, true);
    glVertexPointer(2, GL_FLOAT, 8, vertices);
    glTexCoordPointer(2, GL_FLOAT, 8, coordinates);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    if (scaled || m_angle != 0.0f) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

bool glesDisplay::SetClipRect(const Rect* clip)
{
    ShapeDisplay::SetClipRect(clip);
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_viewport.left + m_clip.left, m_screenHeight - m_viewport.top - m_clip.bottom, m_clip.Width(),
            m_clip.Height());
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    return true;
}

void glesDisplay::SetColor(std::uint32_t colour)
{
    const float alpha = static_cast<float>(colour >> 24) / 255.0f;
    glColor4f(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
        static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha);
    ShapeDisplay::SetColor(colour);
    SwitchCapability(GL_BLEND, alpha < 1.0f);
}

void glesDisplay::DrawVertices(unsigned mode, const Point* points, int count, float shift)
{
    if (!points || count <= 0)
        return;
    SwitchCapability(GL_TEXTURE_2D, false);
    // Quads and short figures use the stack; longer ones temporary arrays.
    GLfloat small[32];
    std::uint32_t smallColours[16];
    std::vector<GLfloat> large;
    std::vector<std::uint32_t> largeColours;
    GLfloat* vertices = small;
    std::uint32_t* colours = smallColours;
    if (count > 16) {
        large.resize(static_cast<std::size_t>(count) * 2);
        largeColours.resize(static_cast<std::size_t>(count));
        vertices = large.data();
        colours = largeColours.data();
    }
    std::fill(colours, colours + count, m_color);
    for (int i = 0; i < count; ++i) {
        vertices[2 * i] = static_cast<float>(points[i].x) + shift;
        vertices[2 * i + 1] = static_cast<float>(points[i].y) + shift;
    }
    ApplyTransform(vertices, count, 8);
    SwitchClientArray(GL_TEXTURE_COORD_ARRAY, false);
    SwitchClientArray(GL_VERTEX_ARRAY, true);
    SwitchClientArray(GL_COLOR_ARRAY, true);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    glDrawArrays(mode, 0, count);
    // The arrays point into this call's buffers: nothing may draw from them later.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void glesDisplay::DrawLine(int x1, int y1, int x2, int y2)
{
    // Pixel centres, so a one-pixel line covers the pixels it names.
    const Point ends[2] = { { x1, y1 }, { x2, y2 } };
    DrawVertices(GL_LINE_LOOP, ends, 2, 0.5f);
}

void glesDisplay::DrawPolyline(const Point* points, int count)
{
    DrawVertices(GL_LINE_LOOP, points, count, 0.5f);
}

void glesDisplay::FillRect(int x, int y, int width, int height)
{
    const Point corners[4] = { { x, y }, { x, y + height }, { x + width, y }, { x + width, y + height } };
    DrawVertices(GL_TRIANGLE_STRIP, corners, 4, 0.0f);
}

void glesDisplay::FillPolygon(const Point* points, int count)
{
    DrawVertices(GL_TRIANGLE_FAN, points, count, 0.0f);
}

std::unique_ptr<ShapeTexture> glesDisplay::CreateTexture()
{
    return std::make_unique<glesTexture>(this);
}
