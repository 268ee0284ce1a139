#pragma once
// A listener to what a frame draws, for the screen check of the tests: while one is set, the
// Desktop tells it which control paints (BeginPaint and EndPaint, nested for stamped labels), and
// the canvas and the chart primitives tell it every text and shape with its box in window pixels.
// None is set in normal running, and then drawing costs one test of a pointer more. Main thread only.
#include "Plinth/base/Point.h"
#include "Plinth/base/Rect.h"

#include <string>

class CanvasOwner;

class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    virtual void BeginPaint(const CanvasOwner& owner) = 0;
    virtual void EndPaint() = 0;
    virtual void Text(const std::string& text, const Rect& box) = 0;
    virtual void Shape(const Rect& box) = 0;
};

// The observer of the frames drawn now, or null.
DrawObserver* CurrentDrawObserver();
void SetDrawObserver(DrawObserver* observer);

// BeginPaint on the current observer, and EndPaint when it goes out of scope.
class ObservedPaint {
public:
    explicit ObservedPaint(const CanvasOwner& owner);
    ~ObservedPaint();
    ObservedPaint(const ObservedPaint&) = delete;
    ObservedPaint& operator=(const ObservedPaint&) = delete;

private:
    DrawObserver* m_observer;
};

// The box of the points, told to the current observer as one shape.
void ObserveShape(const Point* points, int count);
