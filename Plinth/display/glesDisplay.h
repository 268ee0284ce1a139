#pragma once
// The OpenGL ES 1.1 display: an orthographic pixel projection, no depth or lighting, fixed-function
// texture environments and client-side vertex arrays. The window layer creates the context and
// makes it current before any of these operations run.

#include "Plinth/display/ShapeDisplay.h"

class glesTexture;

class glesDisplay : public ShapeDisplay {
public:
    glesDisplay() = default;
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

    void LoadProjection();

private:
    void DrawTextureRect(glesTexture& texture, const Rect* source, const Rect* destination);
    void DrawVertices(unsigned mode, const Point* points, int count, float shift);
};
