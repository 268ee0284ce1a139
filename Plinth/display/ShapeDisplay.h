#pragma once
// The drawing device of a window: its drawing state (screen size, viewport, clip, colour, scale
// and rotation, font and text colours), its registered fonts and its text cache, which renders
// each distinct text once through a font and draws it again from textures.
//
// Colours are packed 0xAABBGGRR. Coordinates are pixels from the viewport's top-left, y down.

#include "Plinth/base/Point.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/ShapeFont.h"
#include "Plinth/display/ShapeTexture.h"
#include "Plinth/display/TextCacheEntry.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DisplaySurface;

class ShapeDisplay {
public:
    ShapeDisplay();
    virtual ~ShapeDisplay();

    ShapeDisplay(const ShapeDisplay&) = delete;
    ShapeDisplay& operator=(const ShapeDisplay&) = delete;

    virtual bool Init(DisplaySurface& surface) = 0;
    virtual void Release() = 0;
    virtual void SetScreenSize(int width, int height);
    virtual void SetViewport(const Rect* viewport);
    virtual void Clear(std::uint32_t colour) = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual bool DrawTexture(ShapeTexture* texture, const Rect* source, const Rect* destination) = 0;
    virtual bool DrawTextureAt(ShapeTexture* texture, int x, int y) = 0;
    virtual bool SetClipRect(const Rect* clip);
    virtual void SetColor(std::uint32_t colour);
    virtual void SetScale(float x, float y);
    virtual void SetRotation(float angle, float centreX, float centreY);
    virtual bool SetFont(const std::string& name, int size, int style);
    virtual void SetTextColors(std::uint32_t textColor, std::uint32_t outlineColor);
    virtual void SetTextScale(float x, float y);
    virtual void AddFont(std::unique_ptr<ShapeFont> font);
    virtual void ClearFonts();
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Closed outline: the last point joins the first.
    virtual void DrawPolyline(const Point* points, int count) = 0;
    virtual void DrawRect(int x, int y, int width, int height);
    virtual void FillRect(int x, int y, int width, int height) = 0;
    // A convex polygon.
    virtual void FillPolygon(const Point* points, int count) = 0;
    virtual void DrawText(const std::string& text, int x, int y);
    virtual bool MeasureText(const std::string& text, int& width, int& height);
    virtual std::unique_ptr<ShapeTexture> CreateTexture() = 0;

    // Canvas size of every font and the text cache limit (0 or less: no limit); clears the cache.
    // A text drawn in the current or the last finished frame is never evicted: a screen that draws
    // more texts than the limit grows the cache to what it draws instead of rendering them again
    // every frame, and the cache shrinks back to its limit once frames stop drawing them.
    bool Init(int canvasWidth, int canvasHeight, int textCacheLimit);
    // The frame's drawing is over (called by the display at the end of every frame).
    void EndTextFrame() { ++m_textFrame; }
    void ClearTextCache();
    ShapeFont* FindFont(const std::string& name, int size) const;
    // Transforms float (x, y) pairs in place by the rotation and scale.
    void ApplyTransform(float* vertices, int count, int strideBytes) const;

    void GetScreenSize(int& width, int& height) const;
    void GetScale(float& x, float& y) const;
    void GetRotation(float& angle, float& centreX, float& centreY) const;
    void GetTextScale(float& x, float& y) const;
    const Rect& GetViewport() const { return m_viewport; }
    const Rect& GetClipRect() const { return m_clip; }
    std::uint32_t GetColor() const { return m_color; }
    std::uint32_t GetTextColor() const { return m_textColor; }
    std::uint32_t GetOutlineColor() const { return m_outlineColor; }
    ShapeFont* GetCurrentFont() const { return m_currentFont; }
    int GetTextCacheCount() const { return static_cast<int>(m_textCache.size()); }
    // Names the display's fonts, text scale and canvas size as they are: it changes whenever a
    // measured text could measure differently, and no two displays share one.
    std::uint64_t FontsId() const { return m_fontsId; }
    int GetTextCacheLimit() const { return m_textCacheLimit; }

protected:
    // The texture a text strip is rendered into; a display may keep its strips together.
    virtual std::unique_ptr<ShapeTexture> CreateTextTexture() { return CreateTexture(); }

    int m_screenWidth { 0 };
    int m_screenHeight { 0 };
    Rect m_viewport;
    Rect m_clip;
    std::uint32_t m_color { 0xFFFFFFFF };
    float m_scaleX { 1.0f };
    float m_scaleY { 1.0f };
    float m_angle { 0.0f };
    float m_centreX { 0.0f };
    float m_centreY { 0.0f };

private:
    using CacheList = std::list<std::unique_ptr<TextCacheEntry>>;
    // Text, font name, size and style of an entry; the views point into the entry itself, or
    // into the caller's text during a look-up.
    struct CacheKey {
        std::string_view text;
        std::string_view fontName;
        int size;
        int style;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        std::size_t operator()(const CacheKey& key) const;
    };

    TextCacheEntry* LookUpText(const std::string& text);
    TextCacheEntry* RenderEntry(const std::string& text);
    void AddEntry(std::unique_ptr<TextCacheEntry> entry);
    void DrawEntry(const TextCacheEntry& entry, int x, int y);
    // The first width columns of the canvas's rows, packed.
    const std::uint8_t* StripPixels(const std::uint8_t* canvas, int canvasWidth, int width, int height);
    void InstallPrivateFont();
    void RemovePrivateFont();

    std::string m_fontName;
    int m_fontSize { 0 };
    int m_fontStyle { 0 };
    std::uint32_t m_textColor { 0xFFFFFFFF };
    std::uint32_t m_outlineColor { 0xFF000000 };
    float m_textScaleX { 1.0f };
    float m_textScaleY { 1.0f };
    ShapeFont* m_currentFont { nullptr };
    std::vector<std::unique_ptr<ShapeFont>> m_fonts; // the most recently added first
    // The left part of the font canvas, when a strip takes less than its width.
    std::vector<std::uint8_t> m_stripPixels;
    int m_canvasWidth { 0 };
    int m_canvasHeight { 0 };
    int m_textCacheLimit { 200 };
    // Numbers the frames for the cache: the current frame's number.
    std::uint64_t m_textFrame { 1 };
    std::uint64_t m_fontsId { 0 };
    void FontsChanged();
    CacheList m_textCache; // the most recently used first
    // The entry the last look-up found, while it is in the cache.
    bool m_lastFound { false };
    CacheList::iterator m_lastFoundAt;
    std::unordered_multimap<CacheKey, CacheList::iterator, CacheKeyHash> m_textIndex;
};

// The display of the window being drawn; set by the window's run-loop context.
extern ShapeDisplay* CurrentDisplay;
