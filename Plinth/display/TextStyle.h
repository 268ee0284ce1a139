#pragma once
// The font and colours of drawn text, used by the canvas, the controls and the layout properties.

#include "Plinth/display/ColorF.h"

#include <string>

class TextStyle {
public:
    enum : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    enum : int { VAlignAuto = 0, VAlignTop = 1, VAlignBottom = 2, VAlignCentre = 3 };

    // Empty selects the display's default face.
    std::string fontName;
    bool bold { false };
    bool underline { false };
    bool italic { false };
    // Glyphs ringed, or given a one-pixel shadow, in the shadow colour.
    bool outline { false };
    bool shadow { false };
    int hAlign { AlignLeft };
    ColorF textColor { 1.0f, 1.0f, 1.0f, 1.0f };
    ColorF shadowColor { 0.0f, 0.0f, 0.0f, 1.0f };
    int size { 12 };
    // Automatic centres vertically when the horizontal alignment is centre, else aligns the top.
    int vAlign { VAlignAuto };

    // The display's font flags: 1 bold, 2 italic, 4 underline, and with effects 8 outline, 16 shadow.
    int DisplayFlags(bool withEffects) const;
    // The pen's offset below the top of a box of the height at which the canvas, aligning by the
    // vertical alignment, draws a line of text inside the box.
    int AnchorY(int height) const;
};

// The five flags and both alignments in one integer, as the layout formats store them: bit 0
// bold, 1 underline, 2 italic, 3 outline, 4-5 horizontal alignment, 6 shadow, 8-9 vertical.
int PackStyleFlags(const TextStyle& style);
void UnpackStyleFlags(int packed, TextStyle& style);
