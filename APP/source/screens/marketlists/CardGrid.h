#pragma once
// The three-column grid of cards that the broker and ETF pages draw from one hidden template: card
// i stands in column i mod 3 and row i / 3, each the template's size, from the template's place in
// its panel, the rows moved up by the scroll position. Drawing and hit testing use this one
// geometry.
class VC_Control;

struct CardGrid {
    static constexpr int kColumns = 3;

    // The grid of the template inside the panel at the scroll position; all zero without either.
    static CardGrid Of(const VC_Control* cardTemplate, const VC_Control* panel, int scroll);

    // The offset of card i from the template's own place.
    int OffsetX(int index) const { return (index % kColumns) * width; }
    int OffsetY(int index) const { return (index / kColumns) * height - scroll; }
    // The first of count cards strictly containing the point (relative to the panel), or -1.
    int Hit(int count, int x, int y) const;
    // Rows times the card height, less what the panel shows; never below 0.
    int ScrollRange(int count, int panelHeight) const;

    int left { 0 }; // of the template, relative to the panel
    int top { 0 };
    int width { 0 };
    int height { 0 };
    int scroll { 0 };
};
