#pragma once
// One item of a laid-out HTML line: a run of equally styled text, a picture, a form field or a
// page feed. Items are copied by value whenever their line changes.
//
// Colours are packed with red in bits 0-7, green 8-15, blue 16-23.

#include <cstdint>
#include <string>

class Bitmap;

struct HtmlItem {
    enum : int {
        TypeText = 0,
        TypeImage = 1,
        TypeSubmit = 2,
        TypeTextField = 3,
        TypeTextArea = 4,
        TypeHidden = 5, // also a page feed
        TypeCheckBox = 6
    };

    int type { TypeText };
    // A run's text; a picture's file name; a form field's name, "=" and value.
    std::string text;
    // Position in document pixels, given by the layout.
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    std::uint32_t colour { 0xFF000000 };
    // Link target of runs and pictures; the form name of form fields.
    std::string link;
    // A run's font; for a picture its source rectangle in picture pixels, "left top width height".
    std::string fontName;
    // Points; runs of size 0 or less are neither measured nor drawn.
    int size { 0 };
    bool bold { false };
    bool italic { false };
    bool underline { false };
    bool pageFeed { false };
    bool hovered { false };
    // Held by the image cache.
    Bitmap* image { nullptr };
    // The source rectangle as fractions of the picture's texture.
    float sourceLeft { 0.0f };
    float sourceTop { 0.0f };
    float sourceWidth { 1.0f };
    float sourceHeight { 1.0f };

    // The measured size of the run's first measuredLength bytes; merging only appends to a run,
    // so a run whose text still has that length needs no new measurement.
    int measuredLength { -1 };
    int measuredWidth { 0 };
    int measuredHeight { 0 };

    bool IsText() const { return type == TypeText; }
    // The same size, link, colour, font and flags: two such runs merge into one.
    bool SameStyle(const HtmlItem& other) const;
    // Bold 1, italic 2, underline 4 (links are underlined).
    int FontStyle() const;
};
