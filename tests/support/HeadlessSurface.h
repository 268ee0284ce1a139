#pragma once
// The headless host's frame as the client area a display draws on.
#include "Plinth/display/DisplaySurface.h"
#include "tests/support/HeadlessGL.h"

namespace testsupport {

class HeadlessSurface : public DisplaySurface {
public:
    explicit HeadlessSurface(const HeadlessGL& gl)
        : m_gl(gl)
    {
    }
    void GetClientSize(int& width, int& height) const override
    {
        width = m_gl.Width();
        height = m_gl.Height();
    }

private:
    const HeadlessGL& m_gl;
};

} // namespace testsupport
