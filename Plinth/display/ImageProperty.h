#pragma once
// A picture as controls draw it: a rectangle of a bitmap (fractions of its texture) with a
// colour, an optional flip and a rotation about the centre of where it is drawn.

#include "Plinth/display/ColorF.h"

class Bitmap;

struct ImageProperty {
    enum : int { FlipNone = 0, FlipHorizontal = 1, FlipVertical = 2 };

    float u { 0.0f };
    float v { 0.0f };
    float width { 1.0f };
    float height { 1.0f };
    // Held by the image cache, not owned.
    Bitmap* bitmap { nullptr };
    // Fill the given size instead of the natural one.
    bool stretch { false };
    bool additive { false };
    // Multiplies the texture; its alpha is the picture's opacity.
    ColorF color { 1.0f, 1.0f, 1.0f, 1.0f };
    int flip { FlipNone };
    float rotation { 0.0f }; // degrees
};
