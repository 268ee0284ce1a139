// The headless host every drawing test stands on: a surfaceless OpenGL ES 1.1 context whose
// frame reads back with the right colours, the right way up.

#include "tests/support/HeadlessGL.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using testsupport::HeadlessGL;
using Pixel = std::array<std::uint8_t, 4>;

TEST(HeadlessHost, ClearsAndDrawsATriangleTheRightWayUp)
{
    std::string error;
    auto gl = HeadlessGL::Create(64, 48, &error);
    ASSERT_NE(gl, nullptr) << error;

    glClearColor(16 / 255.0f, 18 / 255.0f, 24 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Top-left pixel coordinates, y downward, as the engine draws.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, 64, 48, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // A red triangle in the upper-left corner: (0,0), (32,0), (0,24).
    const GLfloat vertices[] = { 0, 0, 32, 0, 0, 24 };
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glColor4f(232 / 255.0f, 74 / 255.0f, 74 / 255.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableClientState(GL_VERTEX_ARRAY);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    auto frame = gl->ReadFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    EXPECT_TRUE(frame.SavePng(testsupport::FramePath("headless_triangle")));

    const Pixel red { 232, 74, 74, 255 };
    const Pixel background { 16, 18, 24, 255 };
    struct Case { int x, y; Pixel expected; } cases[] = {
        { 2, 2, red },          // inside, near the top-left corner
        { 10, 5, red },
        { 60, 44, background }, // bottom-right: never drawn
        { 30, 20, background }, // beyond the hypotenuse
        { 2, 44, background },  // below the triangle: catches a frame read upside down
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame.At(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

TEST(HeadlessHost, TwoContextsKeepTheirOwnFrames)
{
    auto first = HeadlessGL::Create(8, 8);
    auto second = HeadlessGL::Create(16, 4);
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->MakeCurrent());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(second->MakeCurrent());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    ASSERT_TRUE(first->MakeCurrent());
    EXPECT_EQ(first->ReadFrame().At(7, 7), (Pixel { 0, 0, 255, 255 }));
    ASSERT_TRUE(second->MakeCurrent());
    auto frame = second->ReadFrame();
    EXPECT_EQ(frame.width, 16);
    EXPECT_EQ(frame.At(15, 3), (Pixel { 0, 255, 0, 255 }));
}

} // namespace
