#pragma once
// The laid-out caption of one cell that a shared label paints: a list that paints every row's text
// with one label keeps each cell's lines here, so the label lays a cell out again only when its
// text, font, size or box, the label's layout options or the display's fonts changed, instead of
// every time another row's text passed through it. See VC_Label::PaintCell.

#include "Plinth/display/TextLines.h"

#include <cstdint>
#include <string>

class ShapeDisplay;
class VC_Label;

class LabelCellLayout {
private:
    friend class VC_Label;

    // What the layout was made from.
    const VC_Label* m_label { nullptr };
    const ShapeDisplay* m_display { nullptr };
    std::uint64_t m_fontsId { 0 };
    std::uint64_t m_labelGeneration { 0 };
    int m_fontFlags { 0 };
    int m_width { 0 };
    int m_height { 0 };
    int m_padding { 0 };
    int m_truncateType { 0 };
    bool m_autoWrap { false };
    bool m_autoScale { false };

    // The label's laid-out state for this cell, exchanged with the label's own while it paints.
    std::string m_laidOutCaption;
    std::string m_laidOutFontName;
    int m_laidOutFontSize { 0 };
    int m_effectiveFontSize { 0 };
    TextLines m_lines;
    int m_lineHeight { 0 };
};
