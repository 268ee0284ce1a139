/*
 * Compares the styles of two text runs to decide whether they can merge, and packs a run's flags
 * into the font style number used for measuring.
 */
#include "Plinth/html/HtmlItem.h"

bool HtmlItem::SameStyle(const HtmlItem& other) const
{
    return type == TypeText && other.type == TypeText && size == other.size && link == other.link
        && colour == other.colour && fontName == other.fontName && bold == other.bold && italic == other.italic
        && underline == other.underline && pageFeed == other.pageFeed;
}

int HtmlItem::FontStyle() const
{
    int style = 0;
    if (bold)
        style |= 1;
    if (italic)
        style |= 2;
    if (underline || !link.empty())
        style |= 4;
    return style;
}
