#pragma once
// A headless OpenGL ES 1.1 context for drawing tests: an EGL pbuffer on Mesa's surfaceless
// platform (llvmpipe without a GPU), with the frame read back as an RGBA image.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// RGBA pixels, top row first, four bytes a pixel.
struct RgbaImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels;

    std::array<std::uint8_t, 4> At(int x, int y) const;
    bool SavePng(const std::string& path) const;
};

class HeadlessGL {
public:
    // Creates the context at the given size and makes it current; null with a reason on failure.
    static std::unique_ptr<HeadlessGL> Create(int width, int height, std::string* error = nullptr);
    ~HeadlessGL();

    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    bool MakeCurrent();
    RgbaImage ReadFrame() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    HeadlessGL() = default;

    void* m_display { nullptr };
    void* m_surface { nullptr };
    void* m_context { nullptr };
    int m_width { 0 };
    int m_height { 0 };
};

// Where a test saves a frame: $QUORVEX_TEST_FRAMES/<name>.png (the build's test-frames folder),
// or the temporary folder when the variable is unset. The folder is created.
std::string FramePath(const std::string& name);

} // namespace testsupport
