#pragma once
// The tag handlers the HTML reader knows, in the order it asks them: font, a, br, b/strong,
// i/em, center, h1-h6, p, span, ol/ul, li, img, input, textarea, pf, body, html, head, title.
// The font and list handlers are visible here because the document holds one of each: its
// default style and the list that numbers the next list item.

#include "Plinth/html/HtmlTag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HtmlFontTag : public HtmlTagOf<HtmlFontTag> {
public:
    enum : int { SizeSet = 0, SizeAdd = 1, SizeSubtract = 2 };

    using HtmlTagOf::HtmlTagOf;
    HtmlFontTag(HtmlDocument& document, std::string face, int size, std::optional<std::uint32_t> colour);

    void ApplyStyle(HtmlItem& item) override;
    int GetSize() const { return m_size; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override;
    void Open(std::string_view tag) override;

private:
    std::string m_face;
    int m_size { 0 };
    std::optional<std::uint32_t> m_colour;
    int m_sizeMode { SizeSet };
};

class HtmlListTag : public HtmlTagOf<HtmlListTag> {
public:
    enum : int {
        Decimal = 0,
        None = 1,
        Disc = 2,
        Circle = 3,
        Square = 4,
        UpperRoman = 5,
        LowerRoman = 6,
        UpperAlpha = 7,
        LowerAlpha = 8
    };

    using HtmlTagOf::HtmlTagOf;

    void ApplyStyle(HtmlItem& item) override;
    void Discard() override;
    // The marker of the next item ("1.", "* ", "IV."), without the two leading spaces.
    std::string MarkerText() const;
    bool IsOrdered() const { return m_ordered; }
    void Advance() { ++m_counter; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override;
    void Open(std::string_view tag) override;
    void Close() override;

private:
    int m_listType { Decimal };
    int m_counter { 1 };
    bool m_ordered { false };
};

// One prototype of every handler, in the order they are asked.
std::vector<std::unique_ptr<HtmlTag>> CreateHtmlTagHandlers(HtmlDocument& document);

// "I" to "C" for 1 to 100; empty otherwise.
std::string RomanNumeral(int value);
