/*
 * Converts a text style to the forms its users need: the display's font flags, a vertical anchor
 * and the packed integer of the layout formats. The display's flags and the packed ones use
 * different bits, so one must not be passed for the other.
 */
#include "Plinth/display/TextStyle.h"

#include "Plinth/display/ShapeFont.h"

int TextStyle::DisplayFlags(bool withEffects) const
{
    int flags = (bold ? ShapeFont::StyleBold : 0) | (italic ? ShapeFont::StyleItalic : 0)
        | (underline ? ShapeFont::StyleUnderline : 0);
    if (withEffects)
        flags |= (outline ? ShapeFont::StyleOutline : 0) | (shadow ? ShapeFont::StyleShadow : 0);
    return flags;
}

int TextStyle::AnchorY(int height) const
{
    switch (vAlign) {
    case VAlignBottom:
        return height;
    case VAlignCentre:
        return height / 2;
    case VAlignAuto:
        // Automatic alignment depends on hAlign: a box 40 high gives 20 for centred text and 0
        // otherwise.
        return hAlign == AlignCentre ? height / 2 : 0;
    default:
        return 0;
    }
}

int PackStyleFlags(const TextStyle& style)
{
    // Bold, shadowed, centred text at the bottom packs to 1 + 64 + (2 << 4) + (2 << 8) = 609.
    const int flags = (style.bold ? 1 : 0) | (style.underline ? 2 : 0) | (style.italic ? 4 : 0)
        | (style.outline ? 8 : 0) | (style.shadow ? 64 : 0);
    // The alignments are added unmasked, as the stored files have them.
    return flags + (style.hAlign << 4) + (style.vAlign << 8);
}

void UnpackStyleFlags(int packed, TextStyle& style)
{
    // Only the packed fields are written; font, colours and size keep their values.
    style.bold = (packed & 1) != 0;
    style.underline = (packed & 2) != 0;
    style.italic = (packed & 4) != 0;
    style.outline = (packed & 8) != 0;
    style.shadow = (packed & 64) != 0;
    style.hAlign = (packed >> 4) & 3;
    style.vAlign = (packed >> 8) & 3;
}
