/*
 * Gives each supported HTML element a handler that turns its tag into changes of the document.
 * Open reads the attributes into the handler's fields and may start or end lines or add an item;
 * ApplyStyle later puts those fields onto the text runs inside the element, and Discard finishes
 * work that has to wait for its end. The handlers work together through the document's state, such
 * as the link target, the form name, the current list and emitText. CreateHtmlTagHandlers builds
 * the set of prototypes for one document.
 */
#include "Plinth/html/HtmlTags.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace {

// Stops at the first name that matches, so closing holds what MatchTagName reported for that name.
bool MatchesAny(std::string_view tag, std::initializer_list<std::string_view> names, bool& closing)
{
    for (std::string_view name : names) {
        if (MatchTagName(tag, name, closing))
            return true;
    }
    return false;
}

// A negative parse result becomes an empty optional, so callers can tell a missing colour from
// black, which is 0.
std::optional<std::uint32_t> ColourAttribute(std::string_view text)
{
    const std::int32_t colour = ParseHtmlColor(text);
    if (colour < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(colour);
}

// Takes a long long so that a sum of two sizes is clamped before it could overflow an int.
// Negative results are kept, and a run of such a size is not drawn.
int ClampSize(long long size)
{
    return static_cast<int>(std::clamp<long long>(size, -HtmlDocument::kMaxFontSize, HtmlDocument::kMaxFontSize));
}

std::string FieldText(const std::string& name, const std::string& value) { return name + "=" + value; }

// The target is kept in the document, not in the handler, because HtmlImageTag reads it there for
// pictures inside the link. Discard clears it so that later pictures carry no link.
class HtmlLinkTag : public HtmlTagOf<HtmlLinkTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override { item.link = Document().linkTarget; }
    void Discard() override { Document().linkTarget.clear(); }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "a", closing); }
    void Open(std::string_view tag) override { Document().linkTarget = GetAttribute(tag, "href"); }
};

class HtmlBreakTag : public HtmlTagOf<HtmlBreakTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    bool IsContainer() const override { return false; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "br", closing); }
    void Open(std::string_view) override
    {
        Document().EndLine(true);
        // A height of 0 asks for the default font's height. NewLine with closed false adds a line
        // even after an empty one, so two breaks in a row leave a blank line.
        Document().NewLine(0, false);
    }
};

class HtmlBoldTag : public HtmlTagOf<HtmlBoldTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override { item.bold = true; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchesAny(tag, { "b", "strong" }, closing); }
};

class HtmlItalicTag : public HtmlTagOf<HtmlItalicTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override { item.italic = true; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchesAny(tag, { "i", "em" }, closing); }
};

class HtmlCenterTag : public HtmlTagOf<HtmlCenterTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem&) override { Document().SetLineAlign(HtmlLine::AlignCentre); }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "center", closing); }
    // Closes the last line only if it has items. A closed line refuses the text that follows,
    // which therefore begins on another line.
    void Open(std::string_view) override { Document().EndLine(false); }
};

class HtmlHeadingTag : public HtmlTagOf<HtmlHeadingTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override
    {
        item.size = m_size;
        item.bold = true;
    }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override
    {
        return MatchesAny(tag, { "h1", "h2", "h3", "h4", "h5", "h6" }, closing);
    }
    void Open(std::string_view tag) override
    {
        // Factors for h1 to h6: kScale is applied to the root font size, kMargin to the heading's
        // resulting size. With a root size of 16, h2 gets size 24 and a margin of 19 (19.92, cut).
        static constexpr std::array<float, 6> kScale { 2.0f, 1.5f, 1.17f, 1.0f, 0.83f, 0.67f };
        static constexpr std::array<float, 6> kMargin { 0.67f, 0.83f, 1.0f, 1.33f, 1.67f, 2.33f };
        bool closing = false;
        std::size_t level = 0;
        // Two characters are cut from the names for each level. After five misses only h6 is left,
        // so the loop ends at 5 without testing it.
        while (level < 5 && !MatchTagName(tag, std::string_view("h1h2h3h4h5h6").substr(level * 2, 2), closing))
            ++level;
        const float size = static_cast<float>(Document().RootFontSize()) * kScale[level];
        m_size = static_cast<int>(size);
        m_margin = static_cast<int>(size * kMargin[level]);
        // The margin is a closed line of this height: it takes no items, so the heading's text
        // starts on the line after it. An empty last line is turned into the margin instead of
        // adding one. A margin below 1 becomes the default font's height.
        Document().NewLine(m_margin, true);
    }
    void Close() override { Document().NewLine(m_margin, true); }

private:
    int m_size { 0 };
    int m_margin { 0 };
};

class HtmlParagraphTag : public HtmlTagOf<HtmlParagraphTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    // Repeated for each run because a line started by NewLine inside the paragraph, as after a br,
    // begins left-aligned.
    void ApplyStyle(HtmlItem&) override { Document().SetLineAlign(m_alignment); }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "p", closing); }
    void Open(std::string_view tag) override
    {
        const std::string align = GetAttribute(tag, "align");
        m_alignment = align == "center" ? HtmlLine::AlignCentre : align == "right" ? HtmlLine::AlignRight : HtmlLine::AlignLeft;
        const std::string style = GetAttribute(tag, "style");
        if (!style.empty()) {
            // A text-align of right or center overrides the align attribute; with other values the
            // attribute's choice stays.
            const std::string textAlign = GetStyleProperty(style, "text-align");
            if (textAlign == "right")
                m_alignment = HtmlLine::AlignRight;
            else if (textAlign == "center")
                m_alignment = HtmlLine::AlignCentre;
        }
        HtmlLine* last = Document().LastLine();
        // An empty last line is used as it is, so a paragraph that opens right after another one
        // closed adds no further line.
        if (last && !last->items.empty())
            Document().NewLine(0, false);
        // This also matters when the last line is closed, such as a heading's margin: AddItem
        // copies its alignment to the line it opens next.
        Document().SetLineAlign(m_alignment);
    }
    void Close() override { Document().NewLine(0, false); }

private:
    int m_alignment { HtmlLine::AlignLeft };
};

class HtmlSpanTag : public HtmlTagOf<HtmlSpanTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override
    {
        // A property the style did not give leaves the item as it is, so a nested span changes
        // only what it names.
        if (!m_family.empty())
            item.fontName = m_family;
        if (m_size > 0)
            item.size = ClampSize(m_size);
        if (m_colour)
            item.colour = *m_colour;
        // The line height is a minimum; a value below the item's own height changes nothing.
        item.height = std::max(item.height, m_lineHeight);
        if (m_fontStyle == "italic")
            item.italic = true;
        if (m_decoration == "underline")
            item.underline = true;
    }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "span", closing); }
    void Open(std::string_view tag) override
    {
        const std::string style = GetAttribute(tag, "style");
        m_family = GetStyleProperty(style, "font-family");
        m_size = ParseHtmlSize(GetStyleProperty(style, "font-size"));
        m_colour = ColourAttribute(GetStyleProperty(style, "color"));
        // Limited to 65536, the same bound HtmlLine sets for item sizes.
        m_lineHeight = std::clamp(ParseHtmlSize(GetStyleProperty(style, "line-height")), 0, 1 << 16);
        m_fontStyle = GetStyleProperty(style, "font-style");
        m_decoration = GetStyleProperty(style, "text-decoration");
    }

private:
    std::string m_family;
    int m_size { 0 };
    std::optional<std::uint32_t> m_colour;
    int m_lineHeight { 0 };
    std::string m_fontStyle;
    std::string m_decoration;
};

class HtmlListItemTag : public HtmlTagOf<HtmlListItemTag> {
public:
    using HtmlTagOf::HtmlTagOf;

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "li", closing); }
    void Open(std::string_view) override
    {
        HtmlDocument& document = Document();
        // An li outside a list gets no marker and starts no line.
        if (!document.currentList)
            return;
        HtmlItem marker;
        // The marker is read before StyleRun, which can lead to a list's ApplyStyle and so change
        // currentList.
        marker.text = "  " + document.currentList->MarkerText();
        document.StyleRun(marker);
        HtmlLine* last = document.LastLine();
        // Opening a list leaves a closed line as the last one, and Add would refuse the marker
        // there, so an open line is needed first.
        if (last && last->closed)
            document.NewLine(0, false);
        // A marker goes on the line as it is: one that does not fit is dropped, not wrapped.
        if ((last = document.LastLine()))
            last->Add(marker);
        // Tested again because currentList may have changed since the marker was read. Advancing
        // only now lets the first item show 1.
        if (document.currentList && document.currentList->IsOrdered())
            document.currentList->Advance();
    }
    void Close() override { Document().NewLine(0, false); }
};

class HtmlImageTag : public HtmlTagOf<HtmlImageTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    bool IsContainer() const override { return false; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "img", closing); }
    void Open(std::string_view tag) override
    {
        HtmlDocument& document = Document();
        HtmlItem item;
        item.type = HtmlItem::TypeImage;
        item.text = GetAttribute(tag, "src");
        // Taken straight from the document, since a link's ApplyStyle reaches text runs and the
        // picture is not styled here.
        item.link = document.linkTarget;
        // White is used when the colour is missing or cannot be read.
        item.colour = ColourAttribute(GetAttribute(tag, "color")).value_or(0xFFFFFF);
        const int left = ParseHtmlInt(GetAttribute(tag, "left"));
        const int top = ParseHtmlInt(GetAttribute(tag, "top"));
        const int width = ParseHtmlInt(GetAttribute(tag, "width"));
        const int height = ParseHtmlInt(GetAttribute(tag, "height"));
        // The source rectangle travels in the fontName field, where HtmlLine::SizeImage parses it:
        // a width of 32 and a height of 16 give "0 0 32 16". With all four at 0 the field stays
        // empty and the whole picture is used.
        if (left != 0 || top != 0 || width != 0 || height != 0)
            item.fontName = std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " + std::to_string(height);
        // The alignment applies to the whole last line, including items already on it. It is set
        // before AddItem, which copies it to the new line if the picture does not fit.
        const std::string align = GetAttribute(tag, "align");
        if (align == "center")
            document.SetLineVAlign(HtmlLine::VAlignCentre);
        else if (align == "top")
            document.SetLineVAlign(HtmlLine::VAlignTop);
        else if (align == "bottom")
            document.SetLineVAlign(HtmlLine::VAlignBottom);
        // The item's width is still 0 here, which makes HtmlLine::Add load the picture and size
        // it.
        document.AddItem(std::move(item));
    }
};

class HtmlInputTag : public HtmlTagOf<HtmlInputTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    bool IsContainer() const override { return false; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "input", closing); }
    void Open(std::string_view tag) override
    {
        HtmlDocument& document = Document();
        HtmlItem item;
        item.text = FieldText(GetAttribute(tag, "name"), GetAttribute(tag, "value"));
        // For fields the link holds the form's name, by which HtmlSubmitButton::SubmitText finds
        // them.
        item.link = document.formName;
        const std::string type = GetAttribute(tag, "type");
        bool closing = false;
        // The value of closing is not used; MatchTagName only requires the argument. A missing or
        // unknown type ends up as a text field.
        if (MatchTagName(type, "submit", closing)) {
            item.type = HtmlItem::TypeSubmit;
            document.MeasureDefault(item.text, item.width, item.height);
            item.height += 8;
        } else if (MatchTagName(type, "checkbox", closing)) {
            item.type = HtmlItem::TypeCheckBox;
            item.width = 24;
            item.height = 20;
        } else if (MatchTagName(type, "hidden", closing)) {
            // Keeps a width and height of 0, so it takes no room on the line, yet it is an item
            // like the others and its value is submitted with the form.
            item.type = HtmlItem::TypeHidden;
        } else {
            item.type = HtmlItem::TypeTextField;
            int w = 0, h = 0;
            document.MeasureDefault("W", w, h);
            const int columns = ParseHtmlInt(GetAttribute(tag, "size"));
            // A size below 1 means 20 columns: with a "W" of 9 pixels the field is 180 wide. The
            // product is formed in long long and capped at 65536, so a huge size cannot overflow.
            item.width = static_cast<int>(std::min<long long>(static_cast<long long>(w) * (columns < 1 ? 20 : columns), 1 << 16));
            item.height = h + 8;
        }
        document.AddItem(std::move(item));
    }
};

class HtmlTextAreaTag : public HtmlTagOf<HtmlTextAreaTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override
    {
        // Text inside the element becomes the field's value instead of being shown: it is
        // collected here, and size 0 keeps the run from being measured or drawn.
        m_content += item.text;
        item.size = 0;
    }
    // The field's item is made only when the element ends, because its text is not complete before
    // that.
    void Discard() override
    {
        HtmlDocument& document = Document();
        int w = 0, h = 0;
        document.MeasureDefault("W", w, h);
        HtmlItem item;
        item.type = HtmlItem::TypeTextArea;
        item.width = static_cast<int>(std::min<long long>(static_cast<long long>(w) * (m_columns < 1 ? 20 : m_columns), 1 << 16));
        // Rows below 1 mean 5, so a line height of 16 gives a field 80 high.
        item.height = static_cast<int>(std::min<long long>(static_cast<long long>(h) * (m_rows < 1 ? 5 : m_rows), 1 << 16));
        item.link = document.formName;
        item.text = FieldText(m_name, m_content);
        document.AddItem(std::move(item));
    }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "textarea", closing); }
    void Open(std::string_view tag) override
    {
        m_columns = ParseHtmlInt(GetAttribute(tag, "cols"));
        m_rows = ParseHtmlInt(GetAttribute(tag, "rows"));
        m_name = GetAttribute(tag, "name");
        // The prototype is used again for each textarea, and the clone must start without
        // collected text.
        m_content.clear();
    }

private:
    std::string m_name;
    std::string m_content;
    int m_columns { 0 };
    int m_rows { 0 };
};

class HtmlPageFeedTag : public HtmlTagOf<HtmlPageFeedTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    bool IsContainer() const override { return false; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "pf", closing); }
    void Open(std::string_view) override
    {
        HtmlItem item;
        item.type = HtmlItem::TypeHidden;
        item.colour = 0;
        // The item has no size; it only carries the flag to LayoutLines, which pads the line to
        // the end of the page when there is a page height.
        item.pageFeed = true;
        Document().AddItem(std::move(item));
        // What follows the feed has to be on a line of its own, since the move to the next page
        // happens after the whole line that holds the flag.
        Document().NewLine(0, false);
    }
};

class HtmlBodyTag : public HtmlTagOf<HtmlBodyTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem&) override
    {
        // Only the attributes the tag gave replace the document's values. Repeating this for each
        // run is harmless, as the stored values stay the same.
        HtmlDocument& document = Document();
        if (m_background)
            document.backgroundColor = *m_background;
        if (m_link)
            document.linkColor = *m_link;
        if (m_activeLink)
            document.activeLinkColor = *m_activeLink;
        if (m_visitedLink)
            document.visitedLinkColor = *m_visitedLink;
        if (m_text)
            document.defaultTextColor = *m_text;
        if (!m_backgroundImage.empty())
            document.backgroundImage = m_backgroundImage;
        // Turns text output back on after a head element's runs turned it off.
        document.emitText = true;
    }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "body", closing); }
    void Open(std::string_view tag) override
    {
        m_background = ColourAttribute(GetAttribute(tag, "bgcolor"));
        m_link = ColourAttribute(GetAttribute(tag, "link"));
        m_activeLink = ColourAttribute(GetAttribute(tag, "alink"));
        m_visitedLink = ColourAttribute(GetAttribute(tag, "vlink"));
        m_text = ColourAttribute(GetAttribute(tag, "text"));
        m_backgroundImage = GetAttribute(tag, "background");
    }

private:
    std::optional<std::uint32_t> m_background;
    std::optional<std::uint32_t> m_link;
    std::optional<std::uint32_t> m_activeLink;
    std::optional<std::uint32_t> m_visitedLink;
    std::optional<std::uint32_t> m_text;
    std::string m_backgroundImage;
};

// Lets the html tag be recognised; the element itself changes nothing.
class HtmlRootTag : public HtmlTagOf<HtmlRootTag> {
public:
    using HtmlTagOf::HtmlTagOf;

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "html", closing); }
};

class HtmlHeadTag : public HtmlTagOf<HtmlHeadTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    // Nothing resets this when the head ends; it stays off until HtmlBodyTag::ApplyStyle sets it.
    void ApplyStyle(HtmlItem&) override { Document().emitText = false; }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "head", closing); }
};

class HtmlTitleTag : public HtmlTagOf<HtmlTitleTag> {
public:
    using HtmlTagOf::HtmlTagOf;
    void ApplyStyle(HtmlItem& item) override
    {
        // Appended, because a title's text may arrive in more than one run. Size 0 then keeps the
        // run out of the drawn page.
        Document().title += item.text;
        item.size = 0;
    }

protected:
    bool MatchesName(std::string_view tag, bool& closing) override { return MatchTagName(tag, "title", closing); }
};

} // namespace

HtmlFontTag::HtmlFontTag(HtmlDocument& document, std::string face, int size, std::optional<std::uint32_t> colour)
    : HtmlTagOf(document), m_face(std::move(face)), m_size(size), m_colour(colour)
{
}

void HtmlFontTag::ApplyStyle(HtmlItem& item)
{
    if (!m_face.empty())
        item.fontName = m_face;
    if (m_colour)
        item.colour = *m_colour;
    // A size of 0 or less leaves the run's size alone. Reductions are therefore held as a positive
    // number together with SizeSubtract.
    if (m_size <= 0)
        return;
    switch (m_sizeMode) {
    case SizeAdd:
        // A relative size builds on what the run has so far: 12 with "+2" becomes 14, and nested
        // relative fonts add up.
        item.size = ClampSize(static_cast<long long>(item.size) + m_size);
        break;
    case SizeSubtract:
        item.size = ClampSize(static_cast<long long>(item.size) - m_size);
        break;
    default:
        item.size = ClampSize(m_size);
        break;
    }
}

bool HtmlFontTag::MatchesName(std::string_view tag, bool& closing) { return MatchTagName(tag, "font", closing); }

void HtmlFontTag::Open(std::string_view tag)
{
    m_face = GetAttribute(tag, "face");
    m_colour = ColourAttribute(GetAttribute(tag, "color"));
    const std::string size = GetAttribute(tag, "size");
    // The sign selects the mode and only the digits after it are parsed: "-1" gives SizeSubtract
    // with 1. A value without a sign replaces the run's size.
    if (std::size_t plus = size.find('+'); plus != std::string::npos) {
        m_sizeMode = SizeAdd;
        m_size = ParseHtmlInt(std::string_view(size).substr(plus + 1));
    } else if (std::size_t minus = size.find('-'); minus != std::string::npos) {
        m_sizeMode = SizeSubtract;
        m_size = ParseHtmlInt(std::string_view(size).substr(minus + 1));
    } else {
        m_sizeMode = SizeSet;
        m_size = ParseHtmlSize(size);
    }
}

// Open points the document at the prototype; a run inside the list points it at the open element,
// whose counter then advances. It also brings an outer list back after a nested one has set
// currentList to null.
void HtmlListTag::ApplyStyle(HtmlItem&) { Document().currentList = this; }

void HtmlListTag::Discard() { Document().currentList = nullptr; }

std::string HtmlListTag::MarkerText() const
{
    switch (m_listType) {
    case Decimal:
        return std::to_string(m_counter) + ".";
    case Disc:
        return ". ";
    case Circle:
        return "* ";
    case Square:
        return "- ";
    case UpperRoman:
    case LowerRoman: {
        std::string numeral = RomanNumeral(m_counter);
        // Beyond the range of RomanNumeral the marker is empty, without a lone full stop.
        if (numeral.empty())
            return {};
        if (m_listType == LowerRoman) {
            for (char& c : numeral)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return numeral + ".";
    }
    case UpperAlpha:
        return std::string(1, static_cast<char>(64 + m_counter)) + ".";
    case LowerAlpha:
        return std::string(1, static_cast<char>(96 + m_counter)) + ".";
    default:
        return {};
    }
}

bool HtmlListTag::MatchesName(std::string_view tag, bool& closing) { return MatchesAny(tag, { "ol", "ul" }, closing); }

void HtmlListTag::Open(std::string_view tag)
{
    bool closing = false;
    m_ordered = MatchTagName(tag, "ol", closing);
    // One prototype serves all lists, so the counter starts over here before the clone is taken.
    m_counter = 1;
    const std::string type = GetStyleProperty(GetAttribute(tag, "style"), "list-style-type");
    // Several style names share one kind of marker: decimal-leading-zero is numbered like decimal,
    // without the zero, and lower-latin like lower-alpha.
    static constexpr std::pair<std::string_view, int> kTypes[] = {
        { "decimal", Decimal },
        { "decimal-leading-zero", Decimal },
        { "none", None },
        { "disc", Disc },
        { "circle", Circle },
        { "square", Square },
        { "upper-roman", UpperRoman },
        { "lower-roman", LowerRoman },
        { "upper-alpha", UpperAlpha },
        { "lower-alpha", LowerAlpha },
        { "lower-latin", LowerAlpha },
    };
    // The default when the style names no type or one that is not in the table: numbers for ol,
    // the circle marker for ul.
    m_listType = m_ordered ? Decimal : Circle;
    for (const auto& [name, value] : kTypes) {
        if (type == name)
            m_listType = value;
    }
    // Set here as well as in ApplyStyle, because the first li may follow with no text run in
    // between.
    Document().currentList = this;
    // Leaves a closed line of the default font's height above the list; an empty last line is
    // closed for this instead of adding another.
    Document().NewLine(0, true);
}

void HtmlListTag::Close() { Document().NewLine(0, true); }

std::string RomanNumeral(int value)
{
    if (value < 1 || value > 100)
        return {};
    // Ordered from large to small with the subtractive pairs in between, so taking the largest
    // amount that fits gives the right numeral: 94 takes 90 and then 4, "XCIV".
    static constexpr std::pair<int, std::string_view> kDigits[] = {
        { 100, "C" }, { 90, "XC" }, { 50, "L" }, { 40, "XL" }, { 10, "X" }, { 9, "IX" }, { 5, "V" }, { 4, "IV" }, { 1, "I" },
    };
    std::string out;
    for (const auto& [amount, digits] : kDigits) {
        while (value >= amount) {
            out += digits;
            value -= amount;
        }
    }
    return out;
}

// The handlers keep a pointer to the document, so it must outlive them and stay at its address. A
// new handler class takes part only once it is added to this list.
std::vector<std::unique_ptr<HtmlTag>> CreateHtmlTagHandlers(HtmlDocument& document)
{
    std::vector<std::unique_ptr<HtmlTag>> handlers;
    handlers.push_back(std::make_unique<HtmlFontTag>(document));
    handlers.push_back(std::make_unique<HtmlLinkTag>(document));
    handlers.push_back(std::make_unique<HtmlBreakTag>(document));
    handlers.push_back(std::make_unique<HtmlBoldTag>(document));
    handlers.push_back(std::make_unique<HtmlItalicTag>(document));
    handlers.push_back(std::make_unique<HtmlCenterTag>(document));
    handlers.push_back(std::make_unique<HtmlHeadingTag>(document));
    handlers.push_back(std::make_unique<HtmlParagraphTag>(document));
    handlers.push_back(std::make_unique<HtmlSpanTag>(document));
    handlers.push_back(std::make_unique<HtmlListTag>(document));
    handlers.push_back(std::make_unique<HtmlListItemTag>(document));
    handlers.push_back(std::make_unique<HtmlImageTag>(document));
    handlers.push_back(std::make_unique<HtmlInputTag>(document));
    handlers.push_back(std::make_unique<HtmlTextAreaTag>(document));
    handlers.push_back(std::make_unique<HtmlPageFeedTag>(document));
    handlers.push_back(std::make_unique<HtmlBodyTag>(document));
    handlers.push_back(std::make_unique<HtmlRootTag>(document));
    handlers.push_back(std::make_unique<HtmlHeadTag>(document));
    handlers.push_back(std::make_unique<HtmlTitleTag>(document));
    return handlers;
}
