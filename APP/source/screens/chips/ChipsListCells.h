#pragma once
// The list cells of the chips tabs: value cells coloured by their sign (red above 0, green below, 0
// shown as "-"), a grey rule along each cell, and headers whose text holds the two characters "\n"
// drawn as two lines.
struct Rect;
class VC_Listbox;

struct SignedCellStyle {
    int columns { 5 };
    // Bit c set: column c is a value cell; read as a float when its bit in floatColumns is set, else
    // as an integer.
    unsigned valueColumns { 0b11110 };
    unsigned floatColumns { 0 };
    // "-" for 0 in white (else in the list's own colour).
    bool zeroInWhite { true };
    // The rule along the cell's top (else its bottom).
    bool ruleOnTop { true };
    // Text cells (names) start at the cell's left, whatever the list's alignment.
    bool textLeft { false };
};

// The cell draw handler: the list has set the pen and its cell style.
void DrawSignedCell(VC_Listbox& list, int cell, const Rect& rect, const SignedCellStyle& style);
// The header draw handler: a text holding "\n" drawn split there, the first part half a line above
// the cell's middle and the rest half a line below; any other text as it stands.
void DrawTwoLineHeader(VC_Listbox& list, int column, const Rect& rect);
