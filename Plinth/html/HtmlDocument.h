#pragma once
// The parsed and laid-out form of a small HTML text, as an HTML viewer shows it and as screens
// build and measure it. The reader knows a fixed set of elements, a few attributes, a few style
// properties and the basic entities; every character of content becomes a one-character run,
// styled by the elements open at that point and handed to the line builder, which merges runs of
// one style, breaks lines and positions every item. There is no element tree: only the stack of
// open elements during a parse and the lines of items afterwards.
//
// Colours are packed with red in bits 0-7, green 8-15 and blue 16-23.

#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/HtmlLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class HtmlTag;
class HtmlFontTag;
class HtmlListTag;

class HtmlDocument {
public:
    // Elements kept open beyond this depth are not kept: styling every character through a deeper
    // stack would make a hostile text take forever.
    static constexpr int kMaxOpenTags = 256;
    static constexpr int kMaxFontSize = 1000;

    HtmlDocument();
    ~HtmlDocument();

    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // Reads the text into the lines and lays them out. With maxLines above 0 the reading stops
    // once more lines than that have been started. Callers clear the open tags and the lines
    // first unless they append.
    void Parse(std::string_view text, int maxLines);
    // Drops every open element, running what each does when it is left open.
    void ClearOpenTags();

    // The line builder.
    void AddItem(HtmlItem item);
    void NewLine(int lineHeight, bool closed);
    void EndLine(bool force);
    void SetLineAlign(int alignment);
    void SetLineVAlign(int alignment);
    // Gives every item its position; with rewrap it first moves items that no longer fit their
    // line (after a screen changed item sizes) to a line of their own below it.
    void LayoutLines(bool rewrap);
    // Every item, line by line, left to right; valid until the lines change.
    std::vector<HtmlItem*> CollectItems();
    void ClearLines();

    // For the tag handlers.
    HtmlLine* LastLine() { return lines.empty() ? nullptr : lines.back().get(); }
    // Styles a run as the reader does: the document's defaults, then every open element.
    void StyleRun(HtmlItem& run);
    // Measures a text in the default font and size, plain; the font stays selected.
    void MeasureDefault(const std::string& text, int& width, int& height);
    // The default size of the parse under way (the document's default outside a parse).
    int RootFontSize() const;

    int width { 800 };
    int height { 0 };
    std::uint32_t backgroundColor { 0xFFFFFF };
    std::uint32_t linkColor { 0xFF0000 };
    std::uint32_t activeLinkColor { 0x0000BB };
    std::uint32_t visitedLinkColor { 0x008000 };
    std::string title;
    std::string backgroundImage;
    std::string defaultFontName;
    int defaultFontSize { 12 };
    std::uint32_t defaultTextColor { 0x000000 };
    int pageHeight { 0 };
    int lineSpacing { 0 };
    // Text runs reach the lines only while set (off inside head).
    bool emitText { false };
    std::vector<std::unique_ptr<HtmlLine>> lines;
    // Copied into every form field's link; nothing in the engine sets it.
    std::string formName;
    // The target of the link element being read.
    std::string linkTarget;
    // The list whose counter and type the next list item uses; not owned.
    HtmlListTag* currentList { nullptr };

private:
    void OpenTag(std::string_view tag);
    void CloseTag(std::string_view tag);
    void Rewrap();

    std::vector<std::unique_ptr<HtmlTag>> m_openTags; // innermost last
    std::vector<std::unique_ptr<HtmlTag>> m_handlers;
    // The defaults as a font element, alive during a parse.
    std::unique_ptr<HtmlFontTag> m_rootStyle;
};
