/*
 * Gives tests an OpenGL ES 1 context with no window, drawing to an off-screen EGL surface, and
 * turns what was drawn into an image they can probe or save. Create builds the display, surface
 * and context in that order and stores them in the object as they succeed, so the destructor can
 * undo a partial setup. ReadFrame copies the pixels out of GL into an RgbaImage, which no longer
 * depends on the context. FramePath chooses where SavePng can write that image.
 */
#include "tests/support/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport {

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// The entry point belongs to an EGL extension, so it is looked up at run time, and a null lookup
// is reported like a missing display.
EGLDisplay OpenSurfacelessDisplay()
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Reading the EGL error also resets it, so this must run before any other EGL call, clean-up
// included. The code is read only when the caller passed a string.
bool Fail(std::string* error, const char* what)
{
    if (error) {
        char text[128];
        std::snprintf(text, sizeof text, "%s (EGL error 0x%04x)", what, eglGetError());
        *error = text;
    }
    return false;
}

// Closes on every way out of SavePng. The PNG structures go before the file they write to.
struct PngFile {
    FILE* file { nullptr };
    png_structp png { nullptr };
    png_infop info { nullptr };
    ~PngFile()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            std::fclose(file);
    }
};

} // namespace

// Outside the image the result is transparent black. Inside, with a width of 4, pixel (2, 1)
// starts at byte (1 * 4 + 2) * 4 = 24.
std::array<std::uint8_t, 4> RgbaImage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return { 0, 0, 0, 0 };
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return { p[0], p[1], p[2], p[3] };
}

bool RgbaImage::SavePng(const std::string& path) const
{
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (!out.file)
        return false;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!out.png)
        return false;
    out.info = png_create_info_struct(out.png);
    if (!out.info)
        return false;
    // libpng reports an error by jumping back here. `out` is declared before this point and not
    // changed after it, so its destructor still sees valid handles.
    if (setjmp(png_jmpbuf(out.png)))
        return false;
    png_init_io(out.png, out.file);
    // The fastest compression: the tests save many full-window frames, which people look at once.
    png_set_compression_level(out.png, 1);
    png_set_IHDR(out.png, out.info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    for (int y = 0; y < height; ++y)
        png_write_row(out.png, pixels.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(out.png, nullptr);
    return true;
}

// On failure the message is built first; then `gl` goes out of scope and its destructor releases
// what was already made.
std::unique_ptr<HeadlessGL> HeadlessGL::Create(int width, int height, std::string* error)
{
    std::unique_ptr<HeadlessGL> gl(new HeadlessGL);
    auto fail = [error](const char* what) {
        Fail(error, what);
        return std::unique_ptr<HeadlessGL>();
    };
    gl->m_width = width;
    gl->m_height = height;

    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return fail("no surfaceless EGL display");
    if (!eglInitialize(display, nullptr, nullptr))
        return fail("eglInitialize failed");
    // Stored only once initialised, because the destructor takes a non-null display as leave to
    // make EGL calls.
    gl->m_display = display;

    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL can succeed and still match nothing, hence the check of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return fail("no RGBA8888 pbuffer config for OpenGL ES 1");

    const EGLint surfaceAttributes[] = { EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE };
    gl->m_surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (gl->m_surface == EGL_NO_SURFACE)
        return fail("eglCreatePbufferSurface failed");

    // Context creation uses the API bound on this thread, so the binding comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return fail("eglBindAPI(OpenGL ES) failed");
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE };
    gl->m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (gl->m_context == EGL_NO_CONTEXT)
        return fail("eglCreateContext(OpenGL ES 1) failed");

    if (!gl->MakeCurrent())
        return fail("eglMakeCurrent failed");
    glViewport(0, 0, width, height);
    return gl;
}

HeadlessGL::~HeadlessGL()
{
    if (!m_display)
        return;
    // This unbinds whatever context the calling thread has, so another HeadlessGL in use there
    // needs MakeCurrent again.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context)
        eglDestroyContext(m_display, m_context);
    if (m_surface)
        eglDestroySurface(m_display, m_surface);
    // The display stays initialised: it is one per process, and terminating it unloads the
    // driver, which hides the driver's own allocations from the leak checker's suppressions.
}

bool HeadlessGL::MakeCurrent()
{
    return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

// Reads from the context current on this thread; with several objects, call MakeCurrent on this
// one first.
RgbaImage HeadlessGL::ReadFrame() const
{
    RgbaImage image;
    image.width = m_width;
    image.height = m_height;
    image.pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL gives the bottom row first; the image keeps the top row first.
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = image.pixels.data() + top * stride;
        std::uint8_t* b = image.pixels.data() + bottom * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return image;
}

// An empty variable counts as unset. Failure to create the folder is not reported here; it shows
// when SavePng cannot open the file.
std::string FramePath(const std::string& name)
{
    const char* folder = std::getenv("QUORVEX_TEST_FRAMES");
    std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / (name + ".png")).string();
}

} // namespace testsupport
