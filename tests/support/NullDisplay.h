#pragma once
// A display that keeps the drawing state like any display and draws nothing, for measuring the
// work of controls apart from the text cache and GL. Textures only remember their size; texts
// handed to it are counted. Measuring goes to the registered fonts unless a subclass says else.

#include "Plinth/display/ShapeDisplay.h"

#include <memory>
#include <string>

namespace testsupport {

class NullTexture : public ShapeTexture {
public:
    using ShapeTexture::ShapeTexture;
    bool Upload(const void*, int width, int height, bool hasAlpha) override
    {
        m_imageWidth = width;
        m_imageHeight = height;
        m_hasAlpha = hasAlpha;
        return true;
    }
    void Release() override { }
    bool SetAlphaTest(int) override { return false; }
};

class NullDisplay : public ShapeDisplay {
public:
    using ShapeDisplay::Init;
    bool Init(DisplaySurface&) override { return true; }
    void Release() override { }
    void Clear(std::uint32_t) override { }
    void BeginFrame() override { }
    void EndFrame() override { }
    bool DrawTexture(ShapeTexture*, const Rect*, const Rect*) override { return true; }
    bool DrawTextureAt(ShapeTexture*, int, int) override { return true; }
    void DrawLine(int, int, int, int) override { }
    void DrawPolyline(const Point*, int) override { }
    void FillRect(int, int, int, int) override { }
    void FillPolygon(const Point*, int) override { }
    void DrawText(const std::string&, int, int) override { ++textCount; }
    std::unique_ptr<ShapeTexture> CreateTexture() override { return std::make_unique<NullTexture>(this); }

    long long textCount { 0 };
};

} // namespace testsupport
