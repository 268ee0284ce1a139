#pragma once
// A listener to what a frame draws, for the screen check of the tests: while one is set, the
// Desktop tells it which control paints (BeginPaint and EndPaint, nested for stamped labels), a
// list which of its cells it fills (BeginCell), and the canvas every text with its box in window
// pixels, and every picture drawn whether it had a texture to draw. The shapes of the frame it
// reads from the display's draw list, split by what painted them. None is set in normal running,
// and then drawing costs one test of a pointer more. Main thread only.
#include "Plinth/base/Rect.h"

#include <cstdint>
#include <string>

class Bitmap;
class CanvasOwner;
class ShapeTexture;

class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    virtual void BeginPaint(const CanvasOwner& owner) = 0;
    // A cell of the control painting now (a list's row or header cell), in window pixels: the
    // texts drawn in it are to fit it. EndPaint ends it.
    virtual void BeginCell(const Rect& box) = 0;
    virtual void EndPaint() = 0;
    // A text about to be drawn in its colour (packed as the canvas packs it, red in the low byte),
    // and the end of its drawing.
    virtual void Text(const std::string& text, const Rect& box, std::uint32_t colour) = 0;
    virtual void EndText() = 0;
    // A picture about to be drawn by the control painting now, and whether it has a texture (one
    // without is not drawn: its file could not be read or decoded).
    virtual void Picture(const Bitmap& bitmap, bool drawn)
    {
        (void)bitmap;
        (void)drawn;
    }
};

// The observer of the frames drawn now, or null.
DrawObserver* CurrentDrawObserver();
void SetDrawObserver(DrawObserver* observer);

// The bitmap's texture to draw it with (Bitmap::GetTexture), telling the current observer whether
// there is one.
ShapeTexture* TextureToDraw(Bitmap& bitmap);

// BeginPaint (or BeginCell) on the current observer, and EndPaint when it goes out of scope.
class ObservedPaint {
public:
    explicit ObservedPaint(const CanvasOwner& owner);
    ObservedPaint(const CanvasOwner& owner, const Rect& cell);
    ~ObservedPaint();
    ObservedPaint(const ObservedPaint&) = delete;
    ObservedPaint& operator=(const ObservedPaint&) = delete;

private:
    DrawObserver* m_observer;
};
