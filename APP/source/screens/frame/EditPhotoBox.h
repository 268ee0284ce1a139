#pragma once
// The rectangle being dragged out on the photo editor, which becomes a rectangle stroke when the
// pointer is released. A box may also carry a text or a picture drawn over it. Width and height are
// negative while the box is dragged up or left.

#include "Plinth/display/ColorF.h"
#include "Plinth/display/TextStyle.h"

#include <memory>
#include <string>

class Bitmap;
class Canvas;
class CanvasOwner;
class EditPhotoItem;
class VC_Control;

class EditPhotoBox {
public:
    EditPhotoBox(float x, float y, float width, float height, int strokeWidth, const ColorF& colour);

    // The far corner follows the pointer.
    void ResizeTo(float x, float y);
    // Positive width and height, the corner moved to match; the font size in use becomes the base.
    void Normalize();
    void Move(float dx, float dy);
    bool HitTest(float px, float py) const;
    // Grows or shrinks about the centre; a text box measures its text again at the new size.
    void Scale(float factor);
    // A closed stroke around the box in its colour and stroke width, shifted by -(ox, oy).
    std::unique_ptr<EditPhotoItem> ToRectangleStroke(int ox, int oy) const;
    void Draw(Canvas& canvas, const CanvasOwner& panel, bool selected) const;

    bool marked { false };
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };
    int absWidth { 0 };
    int absHeight { 0 };
    int strokeWidth { 1 };
    std::string text;
    TextStyle textStyle;
    Bitmap* picture { nullptr };
    VC_Control* measuringControl { nullptr };
    int baseFontSize { 0 };
    int fontSize { 0 };
};
