#pragma once
// One mark drawn on the photo editor: a stroke (freehand, straight line, arrow or a finished
// rectangle) held as a polyline, or a text placed where the text input was. Coordinates are the
// drawing panel's own (what its pointer callbacks deliver); drawing adds the panel's position.

#include "Plinth/display/ColorF.h"
#include "Plinth/display/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Canvas;
class CanvasOwner;
class VC_TextInput;

struct PhotoPoint {
    float x { 0.0f };
    float y { 0.0f };
    bool operator==(const PhotoPoint&) const = default;
};

class EditPhotoItem {
public:
    enum : int { StateBegun = 0, StateDrawing = 1, StateFinished = 2 };

    EditPhotoItem(float red, float green, float blue, float alpha, int width);

    // Starts a stroke at the point: it is the only point.
    void Begin(int x, int y);
    // Appends the point, or moves the last point there; false (and nothing changes) for a point
    // within 2 pixels of the last one in both directions while the stroke is being drawn.
    bool AddPoint(int x, int y, bool append);
    // Moves the last point to the end and, with an arrow size of 1 or more, adds an open arrow head
    // of that length and width.
    void End(int x, int y, int arrowSize);
    // The points' extremes grown by the width on every side; a text keeps its bounds.
    void UpdateBounds();
    void Move(int dx, int dy);
    void Scale(float sx, float sy);
    // Strictly inside the bounds.
    bool HitTest(int x, int y) const;
    bool IsText() const { return !text.empty(); }

    // A text item of the input's text in its style, centred where the input is.
    static std::unique_ptr<EditPhotoItem> FromTextInput(VC_TextInput& input);

    // On the drawing panel's canvas; a selected item gets a tinted bounds box first, a marked one
    // (lying over the delete button) is drawn at half alpha.
    void Draw(Canvas& canvas, const CanvasOwner& panel, bool selected) const;

    bool marked { false };
    TextStyle textStyle;
    std::string text;
    int textSize { 12 };
    int state { StateFinished };
    int startX { 0 }, startY { 0 };
    int previousX { 0 }, previousY { 0 };
    int lastX { 0 }, lastY { 0 };
    int left { 0 }, top { 0 }, right { 0 }, bottom { 0 };
    std::vector<PhotoPoint> points;
    std::uint32_t changedAt { 0 };
    ColorF colour;
    int width { 1 };

private:
    // The pointer's new place: appended, or moving the last point.
    void StepTo(int x, int y, bool append);
    void AppendArrowHead(int arrowSize);
};
