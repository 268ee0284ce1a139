#pragma once
// A texture made by a display, with its blend mode. Pixels handed to Upload are rows of 3 (RGB)
// or 4 (RGBA) bytes a pixel, red first, unpadded, bottom row first.

#include <string>

class ShapeDisplay;

class ShapeTexture {
public:
    enum : int { BlendOpaque = 0, BlendAlpha = 1, BlendAdditive = 2 };

    explicit ShapeTexture(ShapeDisplay* owner)
        : m_owner(owner)
    {
    }
    virtual ~ShapeTexture() = default;

    ShapeTexture(const ShapeTexture&) = delete;
    ShapeTexture& operator=(const ShapeTexture&) = delete;

    virtual bool Upload(const void* pixels, int width, int height, bool hasAlpha) = 0;
    virtual bool LoadFile(const std::string&) { return false; }
    virtual void Release() = 0;
    virtual bool SetAlphaTest(int value) = 0;
    virtual bool ReadPixels(void*) { return false; }

    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }
    bool HasAlpha() const { return m_hasAlpha; }
    int GetAlphaTest() const { return m_alphaTest; }
    ShapeDisplay* GetOwner() const { return m_owner; }

protected:
    int m_blendMode { BlendOpaque };
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
    bool m_hasAlpha { false };
    int m_alphaTest { -1 };
    ShapeDisplay* m_owner { nullptr };
};
