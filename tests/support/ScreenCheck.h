#pragma once
// The screen check: from the record of one frame of a window (the client writes it on SIGUSR2 when
// QUORVEX_SCREEN_CHECK names a folder; APP/source/ui/ScreenCheckRecorder.h gives its lines), the
// faults of layout a user sees, found without looking:
//   outside  a visible control of a shown screen that does not lie inside the window;
//   cut      a text of a label, button or list cell wider or taller than its box (a
//            label that ellipsises draws its cut text inside its box, so it passes);
//   overlap  two texts of one screen drawn over each other;
//   spill    a shape that a control draws outside its own box (a chart drawing past its panel);
//            a background or backdrop over the whole window is no spill;
//   clipped  a text with digits whose left or right end the clip cuts away (an amount losing its
//            first digit to its panel's edge), or whose top or bottom it cuts through the glyphs (a
//            caption's second line that its box cuts to the tops of its glyphs), whatever painted it
//            but a list, whose rows scroll past its edges by the pixel; and a list cell's text, any,
//            that its list's edge hides sideways in part or whole (a column laid out past the list's
//            width, as fixed column widths in a list narrowed with the window leave);
//   over     a text written over a bar of a drawn series (a chart's bar or candle body, a list
//            cell's bar) that covers part of its glyphs; a fill under the whole text is its
//            backdrop, a fill larger than a few lines is a panel's ground and a faint shade (alpha
//            under a half, a band's fill) is a ground too, and these pass;
//   runs     two texts of different painters (two labels, two cells of a list row) on one line
//            with less than a narrow space between them, so that they read as one
//            ("-24.00(-4.03%)121.83");
//   tabs     the captions of two buttons side by side (two tabs of a strip) less than half a line
//            apart where one fills its button up to the other's, so that they read as one name
//            ("走勢訊號K");
//   split    one figure broken over two lines by the painter that wraps it: a number on one line
//            and its bracket or percentage on the next ("-23.00" over "(-3.86%)"), or a short
//            caption at a line's end and its value at the next line's start ("均價" over "587.50"),
//            or a short caption broken inside itself ("成交" over "值 5706.26億");
//   cut      (besides a text wider than its box) a button's caption shortened with "…": a tab
//            whose name the user cannot read;
//   faint    a text whose colour stands too close to the colour under it (the window's ground and
//            the fills drawn before it, as recorded) to be read: a contrast ratio under 2.0, where
//            the dim captions of the look stand near 2.8 and a price on the book's volume band near
//            2.5 and the last price's white flag on its orange ground near 2.2 (the engine's default
//            link colours, blue and purple, stand near 1.6 on the dark grounds);
//   units    one column (a list's column, a label stamped row under row) with amounts in 萬 beside
//            amounts in 億: a column keeps one unit;
//   dim      a modal screen's backdrop that leaves a screen bright (one outside the dialog drawn
//            over the backdrop), or two backdrops dimming the window twice.
//   picture  a picture a layout names that a visible control did not draw: it had no texture when
//            drawn (its file could not be decoded), or could not be read when the layout was loaded.
// Each finding names the screen's class and the control, so that a documented exception can be
// written for it: { rule, screen class, control name or "*", reason }.
#include "Plinth/base/Rect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace screencheck {

struct Screen {
    int id { -1 };
    std::string className;
    bool modal { false };
    Rect box;
    int parent { -1 };
};

struct Control {
    int screen { -1 };
    std::string name;
    int type { -1 };
    Rect box;
    bool ellipsis { false };
};

struct Drawing {
    bool isText { false };
    // Where it stands in the frame's drawing order: later drawings cover earlier ones.
    std::size_t order { 0 };
    // The text's or the shape's colour, 0xRRGGBBAA.
    std::uint32_t colour { 0 };
    // The colour under a text's glyphs as drawn (0xRRGGBBAA, opaque), when known.
    bool hasGround { false };
    std::uint32_t ground { 0 };
    // One filled rectangle of a run of shapes (ScreenCheckRecorder's "bar" line).
    bool isBar { false };
    int screen { -1 };
    std::string owner;
    int type { -1 };
    // The painter's box is to hold the text whole (a label, button or list cell).
    bool fits { false };
    Rect ownerBox;
    Rect box;
    Rect clip;
    std::string text;
};

// A picture a layout names, as a control drew it (ScreenCheckRecorder's "picture" line).
struct Picture {
    int screen { -1 };
    std::string owner;
    int type { -1 };
    // It had a texture; false when it was drawn without one or could not be read at all.
    bool drawn { false };
    std::string file;
};

struct Record {
    int width { 0 };
    int height { 0 };
    std::vector<Screen> screens;
    std::vector<Control> controls;
    std::vector<Drawing> drawings;
    std::vector<Picture> pictures;

    const Screen* FindScreen(int id) const
    {
        for (const Screen& screen : screens) {
            if (screen.id == id)
                return &screen;
        }
        return nullptr;
    }
    std::string ClassOf(int id) const
    {
        const Screen* screen = FindScreen(id);
        return screen ? screen->className : "-";
    }
    // The control of the screen class with the name; null when none is visible.
    const Control* FindControl(const std::string& className, const std::string& name) const
    {
        for (const Control& control : controls) {
            if (control.name == name && ClassOf(control.screen) == className)
                return &control;
        }
        return nullptr;
    }
    bool Shows(const std::string& className) const
    {
        return std::any_of(screens.begin(), screens.end(), [&](const Screen& s) { return s.className == className; });
    }
};

struct Exception {
    std::string rule;
    std::string screen;
    std::string control; // "*": every control of the screen
    std::string reason;
};

struct Finding {
    std::string rule;
    std::string screen;
    std::string control;
    std::string detail;

    std::string Text() const { return rule + " " + screen + "/" + control + ": " + detail; }
};

inline Rect Intersection(const Rect& a, const Rect& b)
{
    Rect r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

inline bool Empty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Inside, give or take the slack in pixels.
inline bool Inside(const Rect& inner, const Rect& outer, int slackX, int slackY)
{
    return inner.left >= outer.left - slackX && inner.right <= outer.right + slackX && inner.top >= outer.top - slackY
        && inner.bottom <= outer.bottom + slackY;
}

inline std::string BoxText(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

inline bool ReadRecord(const std::string& path, Record& record)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    const auto box = [](std::istringstream& fields) {
        Rect r;
        fields >> r.left >> r.top >> r.right >> r.bottom;
        return r;
    };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::getline(fields, kind, '\t');
        if (kind == "window") {
            fields >> record.width >> record.height;
        } else if (kind == "screen") {
            Screen s;
            int modal = 0;
            fields >> s.id >> s.className >> modal;
            int x = 0, y = 0, w = 0, h = 0;
            fields >> x >> y >> w >> h >> s.parent;
            s.modal = modal != 0;
            s.box = { x, y, x + w, y + h };
            record.screens.push_back(s);
        } else if (kind == "control") {
            Control c;
            int ellipsis = 0;
            fields >> c.screen >> c.name >> c.type;
            c.box = box(fields);
            fields >> ellipsis;
            c.ellipsis = ellipsis != 0;
            record.controls.push_back(c);
        } else if (kind == "picture") {
            Picture p;
            int drawn = 0;
            fields >> p.screen >> p.owner >> p.type >> drawn;
            p.drawn = drawn != 0;
            fields.get();
            std::getline(fields, p.file);
            record.pictures.push_back(p);
        } else if (kind == "text" || kind == "shape" || kind == "bar") {
            Drawing d;
            d.isText = kind == "text";
            d.isBar = kind == "bar";
            int fits = 0;
            fields >> d.screen >> d.owner >> d.type >> fits;
            d.fits = fits != 0;
            d.ownerBox = box(fields);
            d.box = box(fields);
            d.clip = box(fields);
            std::string colour;
            fields >> d.order >> colour;
            d.colour = static_cast<std::uint32_t>(std::stoul(colour.empty() ? "0" : colour, nullptr, 16));
            if (d.isText) {
                std::string ground;
                fields >> ground;
                d.hasGround = !ground.empty() && ground != "-";
                if (d.hasGround)
                    d.ground = static_cast<std::uint32_t>(std::stoul(ground, nullptr, 16));
                fields.get();
                std::getline(fields, d.text);
            }
            record.drawings.push_back(d);
        }
    }
    return record.width > 0;
}

class Checker {
public:
    explicit Checker(std::vector<Exception> exceptions = {})
        : m_exceptions(std::move(exceptions))
    {
    }

    std::vector<Finding> Check(const Record& record) const
    {
        std::vector<Finding> found;
        const Rect window { 0, 0, record.width, record.height };
        for (const Control& control : record.controls) {
            if (Empty(control.box) || Inside(control.box, window, 1, 1))
                continue;
            Add(found, { "outside", record.ClassOf(control.screen), control.name, BoxText(control.box) + " in a window of " + BoxText(window) });
        }
        std::vector<const Drawing*> texts;
        std::vector<const Drawing*> bars;
        for (const Drawing& drawing : record.drawings) {
            const Rect shown = Intersection(Intersection(drawing.box, drawing.clip), window);
            if (drawing.isText && drawing.type == kListType && HiddenByItsList(drawing)) {
                Add(found, { "clipped", record.ClassOf(drawing.screen), drawing.owner,
                    "\"" + drawing.text + "\" " + BoxText(drawing.box) + " of a column past its list's edge " + BoxText(drawing.clip) });
                continue;
            }
            if (Empty(shown))
                continue;
            if (drawing.isBar) {
                bars.push_back(&drawing);
            } else if (drawing.isText) {
                texts.push_back(&drawing);
                // Fonts report a line height a few pixels above the glyphs' own.
                const int slackY = std::max(2, (drawing.box.bottom - drawing.box.top) / 4);
                if (drawing.fits && !Inside(drawing.box, drawing.ownerBox, 1, slackY))
                    Add(found, { "cut", record.ClassOf(drawing.screen), drawing.owner,
                        "\"" + drawing.text + "\" " + BoxText(drawing.box) + " in " + BoxText(drawing.ownerBox) });
                else if (IsButton(drawing.type) && EndsWith(drawing.text, kEllipsis))
                    Add(found, { "cut", record.ClassOf(drawing.screen), drawing.owner,
                        "\"" + drawing.text + "\" shortened on its button " + BoxText(drawing.ownerBox) });
                else if (HasDigit(drawing.text) && CutSideways(drawing.box, shown))
                    Add(found, { "clipped", record.ClassOf(drawing.screen), drawing.owner,
                        "\"" + drawing.text + "\" " + BoxText(drawing.box) + " shown " + BoxText(shown) });
                // Across, the rows a list or a panel draws scroll by the pixel and stand cut at its
                // edges, and a cut at the window's own top or bottom edge is a control past the window
                // (the "outside" rule's): a label's or viewer's text cut by its own box is the fault.
                else if (HasDigit(drawing.text) && drawing.type != kListType && !IsPanel(drawing.type)
                    && CutAcross(drawing.box, shown) && !CutByTheWindow(drawing.box, window))
                    Add(found, { "clipped", record.ClassOf(drawing.screen), drawing.owner,
                        "\"" + drawing.text + "\" " + BoxText(drawing.box) + " shown " + BoxText(shown) + ", its top or bottom cut" });
            } else if (drawing.owner != "-" && !Inside(shown, drawing.ownerBox, 1, 1) && !Covers(shown, window)) {
                Add(found, { "spill", record.ClassOf(drawing.screen), drawing.owner, BoxText(shown) + " outside " + BoxText(drawing.ownerBox) });
            }
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Drawing& a = *texts[i];
                const Drawing& b = *texts[j];
                if (a.screen != b.screen || a.screen < 0)
                    continue;
                const Rect common = Intersection(Visible(a), Visible(b));
                // Line boxes of neighbouring rows may touch; glyphs overlap only well inside.
                const int h = std::min(a.box.bottom - a.box.top, b.box.bottom - b.box.top);
                if (common.right - common.left <= 2 || common.bottom - common.top <= std::max(3, h / 3))
                    continue;
                Add(found, { "overlap", record.ClassOf(a.screen), a.owner + "+" + b.owner,
                    "\"" + a.text + "\" " + BoxText(a.box) + " and \"" + b.text + "\" " + BoxText(b.box) });
            }
        }
        CheckRunsInto(record, texts, found);
        CheckSplits(record, texts, found);
        CheckContrast(record, texts, found);
        CheckUnits(record, texts, found);
        CheckBackdrops(record, found);
        for (const Picture& picture : record.pictures) {
            if (!picture.drawn)
                Add(found, { "picture", record.ClassOf(picture.screen), picture.owner, "\"" + picture.file + "\" that its layout names was not drawn: no texture" });
        }
        for (const Drawing* text : texts) {
            const Rect glyphs = Glyphs(*text);
            if (Empty(glyphs) || text->screen < 0)
                continue;
            for (const Drawing* bar : bars) {
                if (bar->screen != text->screen)
                    continue;
                const Rect shown = Intersection(bar->box, bar->clip);
                // A faint shade (a band's translucent fill) is a ground the text stays readable on;
                // the faint rule judges the contrast over it.
                if ((bar->colour & 0xFF) < 0x80)
                    continue;
                // A fill wider and taller than a few lines is a panel's ground, not a bar of a series.
                const int line = text->box.bottom - text->box.top;
                if (shown.right - shown.left > 3 * line && shown.bottom - shown.top > 3 * line)
                    continue;
                const Rect common = Intersection(glyphs, shown);
                if (common.right - common.left < 2 || common.bottom - common.top < 2 || Inside(glyphs, shown, 0, 0))
                    continue;
                if (HiddenUnder(bars, *bar, *text, common))
                    continue;
                Add(found, { "over", record.ClassOf(text->screen), text->owner == bar->owner ? text->owner : text->owner + "+" + bar->owner,
                    "\"" + text->text + "\" " + BoxText(text->box) + " over a bar " + BoxText(shown) });
                break;
            }
        }
        return found;
    }

    // A bar drawn before an opaque fill that covers the part of it under the text (a mark's own
    // ground) does not show there.
    static bool HiddenUnder(const std::vector<const Drawing*>& bars, const Drawing& bar, const Drawing& text, const Rect& part)
    {
        for (const Drawing* cover : bars) {
            if (cover->screen != text.screen || cover->order <= bar.order || cover->order > text.order
                || (cover->colour & 0xFF) != 0xFF)
                continue;
            if (Inside(part, Intersection(cover->box, cover->clip), 0, 0))
                return true;
        }
        return false;
    }

    // The contrast ratio of two opaque colours (0xRRGGBBAA) as the web's accessibility rules
    // measure it: 1 for the same colour, 21 for black and white.
    static double Contrast(std::uint32_t a, std::uint32_t b)
    {
        const auto luminance = [](std::uint32_t colour) {
            const auto channel = [colour](int shift) {
                const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(24) + 0.7152 * channel(16) + 0.0722 * channel(8);
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    // The colour over the ground by its alpha, opaque.
    static std::uint32_t Over(std::uint32_t colour, std::uint32_t ground)
    {
        const std::uint32_t alpha = colour & 0xFF;
        std::uint32_t out = 0xFF;
        for (int shift = 8; shift < 32; shift += 8) {
            const std::uint32_t a = (colour >> shift) & 0xFF;
            const std::uint32_t b = (ground >> shift) & 0xFF;
            out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
        }
        return out;
    }
    static constexpr double kLeastContrast = 2.0;

private:
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";

    static bool IsButton(int type) { return type == 0 || type == 1; }
    static constexpr int kListType = 8;
    static bool IsPanel(int type) { return type == 2 || type == 3; }
    // A list cell's text in a row in sight that the list's own edge hides sideways, in part or whole:
    // a column laid out past the list's width (its cell cut by the clip, not a text too wide for its
    // cell, which the cut rule finds).
    static bool HiddenByItsList(const Drawing& d)
    {
        if (d.text.find_first_not_of(' ') == std::string::npos || d.box.top >= d.clip.bottom || d.box.bottom <= d.clip.top)
            return false;
        const bool cellCut = d.ownerBox.left < d.clip.left - 1 || d.ownerBox.right > d.clip.right + 1;
        return cellCut && (d.box.left < d.clip.left - 1 || d.box.right > d.clip.right + 1);
    }
    // Memo, label, rich edit, bitmap label and text page: the control types that wrap their text.
    static bool BreaksLines(int type) { return type == 9 || type == 10 || type == 13 || type == 15 || type == 17; }
    static bool EndsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    static std::string Trimmed(const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(" ");
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" ") - first + 1);
    }
    // Two texts drawn by one painter: the same control, or the same cell of a list.
    static bool SamePainter(const Drawing& a, const Drawing& b)
    {
        return a.screen == b.screen && a.owner == b.owner && a.ownerBox.left == b.ownerBox.left && a.ownerBox.top == b.ownerBox.top
            && a.ownerBox.right == b.ownerBox.right && a.ownerBox.bottom == b.ownerBox.bottom;
    }
    static std::size_t CodePoints(const std::string& text)
    {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    // A text's width in narrow characters' widths: one of three bytes or more in UTF-8 (a Chinese
    // character, a full-width sign) stands as wide as two narrow ones.
    static int NarrowWidths(const std::string& text, std::size_t from, std::size_t to)
    {
        int widths = 0;
        for (std::size_t i = from; i < to && i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c & 0xC0) != 0x80)
                widths += c >= 0xE0 ? 2 : 1;
        }
        return widths;
    }
    // How wide the text's first word stands (up to its first plain space; a no-break space binds a
    // caption to its figure), from the width of the whole text in proportion to its characters.
    static int FirstWordWidth(const Drawing& text)
    {
        const std::string& t = text.text;
        const std::size_t start = std::min(t.find_first_not_of(' '), t.size());
        const std::size_t end = std::min(t.find(' ', start), t.size());
        const int all = NarrowWidths(t, 0, t.size());
        const int width = text.box.right - text.box.left;
        if (all <= 0)
            return width;
        return (width * NarrowWidths(t, 0, end) + all - 1) / all;
    }
    // The Chinese characters (unified ideographs) that end the text, and those that start it
    // together with their bytes.
    static bool IsHan(const std::string& text, std::size_t at)
    {
        if (at + 3 > text.size())
            return false;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
        if ((byte(0) & 0xF0) != 0xE0)
            return false;
        const unsigned code = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        return (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
    }
    static std::size_t HanAtEnd(const std::string& text)
    {
        std::size_t count = 0;
        for (std::size_t end = text.size(); end >= 3 && IsHan(text, end - 3); end -= 3)
            ++count;
        return count;
    }
    static std::size_t HanAtStart(const std::string& text, std::size_t& bytes)
    {
        bytes = 0;
        while (IsHan(text, bytes))
            bytes += 3;
        return bytes / 3;
    }
    // The text after its last space (plain, no-break or ideographic): the whole text without one.
    static std::string LastWord(const std::string& text)
    {
        std::size_t start = 0;
        for (const char* space : { " ", "\xC2\xA0", "\xE3\x80\x80" }) {
            const std::size_t at = text.rfind(space);
            if (at != std::string::npos)
                start = std::max(start, at + std::string(space).size());
        }
        return text.substr(start);
    }
    // A short caption: a word of letters or Chinese (not the punctuation between the items of a
    // list), with or without the number of its period ("中", "均價", "MA5", "22日均", "RSI12"), and
    // not a figure with its unit ("100張", "5706.26億", "1.5萬張").
    static bool IsShortCaption(const std::string& word)
    {
        const bool letters = std::any_of(word.begin(), word.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0 || std::isalpha(static_cast<unsigned char>(c)); });
        if (!letters)
            return false;
        if (!HasDigit(word))
            return CodePoints(word) <= 4;
        if (CodePoints(word) > 6)
            return false;
        if (!StartsWithFigure(word))
            return true;
        std::size_t unitStart = word.find_first_not_of("+-0123456789.,");
        // After the figure only unit words: then it is a value, not a caption.
        static constexpr const char* kUnits[] = { "\xE5\xBC\xB5", "\xE5\x84\x84", "\xE8\x90\xAC", "\xE5\x85\x83",
            "\xE8\x82\xA1", "\xE5\x8F\xA3", "\xE4\xBA\xBA", "\xE5\x80\x8D", "\xE6\xAA\x94", "\xE5\xAE\xB6",
            "\xE7\xAD\x86", "\xE9\xBB\x9E", "%" };
        while (unitStart < word.size()) {
            const auto unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                [&](const char* u) { return word.compare(unitStart, std::string(u).size(), u) == 0; });
            if (unit == std::end(kUnits))
                return true;
            unitStart += std::string(*unit).size();
        }
        return false;
    }
    // A figure's start: a digit, after a sign or an arrow.
    static bool StartsWithFigure(const std::string& text)
    {
        std::size_t i = 0;
        for (const char* lead : { "+", "-", "\xE2\x96\xB2", "\xE2\x96\xBC" }) {
            const std::string mark(lead);
            if (text.compare(0, mark.size(), mark) == 0) {
                i = mark.size();
                break;
            }
        }
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    }

    // The captions of two buttons whose boxes stand side by side on one row (a strip of tabs).
    static bool SideBySideButtons(const Drawing& left, const Drawing& right)
    {
        return IsButton(left.type) && IsButton(right.type) && std::abs(right.ownerBox.left - left.ownerBox.right) <= 2
            && std::abs(right.ownerBox.top - left.ownerBox.top) <= 2 && std::abs(right.ownerBox.bottom - left.ownerBox.bottom) <= 2;
    }

    // Two painters' texts on one line with less than a narrow space between their line boxes.
    void CheckRunsInto(const Record& record, const std::vector<const Drawing*>& texts, std::vector<Finding>& found) const
    {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Drawing* a = texts[i];
                const Drawing* b = texts[j];
                if (a->screen != b->screen || a->screen < 0 || SamePainter(*a, *b))
                    continue;
                Rect va = Visible(*a);
                Rect vb = Visible(*b);
                if (vb.left < va.left) {
                    std::swap(a, b);
                    std::swap(va, vb);
                }
                const int h = std::min(a->box.bottom - a->box.top, b->box.bottom - b->box.top);
                const int shared = std::min(va.bottom, vb.bottom) - std::max(va.top, vb.top);
                if (h <= 0 || shared < 2 * h / 3 || vb.right <= va.right)
                    continue;
                const int gap = vb.left - va.right;
                // Two tabs side by side read as one name when a caption fills its button up to the
                // edge it shares with the other and the two stand less than half a line apart
                // ("走勢訊號K"): a strip's names keep room of their own on either side.
                const bool filledTabs = SideBySideButtons(*a, *b)
                    && std::min(a->ownerBox.right - va.right, vb.left - b->ownerBox.left) < std::max(2, h / 10);
                const int least = filledTabs ? h / 2 : h / 5;
                // Over each other by more than two pixels is the overlap rule's.
                if (gap < -2 || gap >= std::max(2, least))
                    continue;
                Add(found, { gap >= std::max(2, h / 5) ? "tabs" : "runs", record.ClassOf(a->screen), a->owner == b->owner ? a->owner : a->owner + "+" + b->owner,
                    "\"" + a->text + "\" " + BoxText(a->box) + " and \"" + b->text + "\" " + BoxText(b->box) });
            }
        }
    }

    // A painter's text that goes on at the next line's start with the rest of its figure.
    void CheckSplits(const Record& record, const std::vector<const Drawing*>& texts, std::vector<Finding>& found) const
    {
        for (std::size_t j = 1; j < texts.size(); ++j) {
            const Drawing& b = *texts[j];
            const Drawing* before = nullptr;
            for (std::size_t i = j; i-- > 0;) {
                if (SamePainter(*texts[i], b)) {
                    before = texts[i];
                    break;
                }
            }
            // Only a painter that breaks its text into lines can split a figure; a panel or list
            // that writes a table puts a header's last cell and a row's first one on two lines.
            if (!before || b.screen < 0 || !BreaksLines(b.type))
                continue;
            const Drawing& a = *before;
            const int h = b.box.bottom - b.box.top;
            // The next line down, starting left of where the text before ended, because its first
            // word did not fit after it: a painter breaks a line at a word, so a line broken on
            // purpose (a header's name line over its quote line) has room left for the next word,
            // however long the rest of the next line runs.
            if (b.box.top < a.box.bottom - h / 4 || b.box.top > a.box.bottom + h || b.box.left >= a.box.right
                || a.box.right + FirstWordWidth(b) <= a.ownerBox.right)
                continue;
            std::string first = Trimmed(a.text);
            const std::string second = Trimmed(b.text);
            if (first.empty() || second.empty())
                continue;
            for (const char* colon : { ":", "\xEF\xBC\x9A" }) {
                if (EndsWith(first, colon))
                    first.resize(first.size() - std::string(colon).size());
            }
            const char last = first.back();
            const bool figureSplit = last >= '0' && last <= '9'
                && (second[0] == '(' || second[0] == '%' || second.rfind("\xEF\xBC\x88", 0) == 0 || second.rfind("\xE5\x84\x84", 0) == 0
                    || second.rfind("\xE8\x90\xAC", 0) == 0 || second.rfind("\xE5\xBC\xB5", 0) == 0);
            // The caption a line ends with is its last word: a painter writes a line of items as one
            // run ("上 22100.00 中" over "22042.45 下 21900.00").
            const bool captionSplit = IsShortCaption(LastWord(first)) && StartsWithFigure(second);
            // A short caption broken inside itself, its rest going on with its value at the next
            // line's start ("成交" over "值 5706.26億").
            std::size_t headBytes = 0;
            const std::size_t head = HanAtStart(second, headBytes);
            std::string rest = second.substr(headBytes);
            for (const char* space : { " ", "\xC2\xA0" }) {
                while (rest.rfind(space, 0) == 0)
                    rest.erase(0, std::string(space).size());
            }
            const std::size_t tail = HanAtEnd(first);
            const bool captionCut = tail > 0 && head > 0 && tail + head <= 4 && StartsWithFigure(rest);
            if (!figureSplit && !captionSplit && !captionCut)
                continue;
            Add(found, { "split", record.ClassOf(b.screen), b.owner,
                "\"" + a.text + "\" " + BoxText(a.box) + " and on the next line \"" + b.text + "\" " + BoxText(b.box) });
        }
    }

    void CheckContrast(const Record& record, const std::vector<const Drawing*>& texts, std::vector<Finding>& found) const
    {
        for (const Drawing* text : texts) {
            if (!text->hasGround || text->screen < 0 || Trimmed(text->text).empty())
                continue;
            const double contrast = Contrast(Over(text->colour, text->ground), text->ground);
            if (contrast >= kLeastContrast)
                continue;
            char detail[64];
            std::snprintf(detail, sizeof detail, " %08x on %08x, contrast %.2f", static_cast<unsigned>(text->colour),
                static_cast<unsigned>(text->ground), contrast);
            Add(found, { "faint", record.ClassOf(text->screen), text->owner, "\"" + text->text + "\"" + detail });
        }
    }

    // The unit of the first amount in the text: 1 for 萬, 2 for 億 after a digit; 0 for none.
    static int AmountUnit(const std::string& text)
    {
        for (std::size_t i = 1; i + 3 <= text.size(); ++i) {
            if (text[i - 1] < '0' || text[i - 1] > '9')
                continue;
            if (text.compare(i, 3, "\xE8\x90\xAC") == 0)
                return 1;
            if (text.compare(i, 3, "\xE5\x84\x84") == 0)
                return 2;
        }
        return 0;
    }

    void CheckUnits(const Record& record, const std::vector<const Drawing*>& texts, std::vector<Finding>& found) const
    {
        // A column: one painter's texts that stand between the same left and right edges.
        struct Column {
            int screen;
            std::string owner;
            int left, right;
            const Drawing* first[3] { nullptr, nullptr, nullptr };
        };
        std::vector<Column> columns;
        for (const Drawing* text : texts) {
            // A page of text (type 17) runs its amounts along its lines, not in a column.
            const int unit = AmountUnit(text->text);
            if (unit == 0 || text->screen < 0 || text->type == 17)
                continue;
            auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
                return c.screen == text->screen && c.owner == text->owner && c.left == text->ownerBox.left && c.right == text->ownerBox.right;
            });
            if (column == columns.end())
                column = columns.insert(columns.end(), { text->screen, text->owner, text->ownerBox.left, text->ownerBox.right });
            if (!column->first[unit])
                column->first[unit] = text;
        }
        for (const Column& column : columns) {
            if (column.first[1] && column.first[2])
                Add(found, { "units", record.ClassOf(column.screen), column.owner,
                    "\"" + column.first[1]->text + "\" and \"" + column.first[2]->text + "\" in one column " + std::to_string(column.left) + "-"
                        + std::to_string(column.right) });
        }
    }

    // A screen of the dialog's own (itself or one it holds).
    static bool Within(const Record& record, int screen, int dialog)
    {
        for (int id = screen, steps = 0; id >= 0 && steps < 64; ++steps) {
            if (id == dialog)
                return true;
            const Screen* s = record.FindScreen(id);
            id = s ? s->parent : -1;
        }
        return false;
    }

    void CheckBackdrops(const Record& record, std::vector<Finding>& found) const
    {
        const Rect window { 0, 0, record.width, record.height };
        std::vector<const Drawing*> backdrops;
        for (const Drawing& d : record.drawings) {
            const Screen* screen = record.FindScreen(d.screen);
            const std::uint32_t alpha = d.colour & 0xFF;
            if (d.isText || !screen || !screen->modal || alpha == 0 || alpha == 0xFF || !Covers(Visible(d), window))
                continue;
            if (std::none_of(backdrops.begin(), backdrops.end(), [&](const Drawing* b) { return b->screen == d.screen; }))
                backdrops.push_back(&d);
        }
        if (backdrops.size() > 1)
            Add(found, { "dim", record.ClassOf(backdrops.back()->screen), backdrops.back()->owner,
                "the window dimmed twice, by " + record.ClassOf(backdrops.front()->screen) + " and " + record.ClassOf(backdrops.back()->screen) });
        for (const Drawing* backdrop : backdrops) {
            std::vector<int> bright;
            for (const Drawing& d : record.drawings) {
                if (d.order <= backdrop->order || d.screen < 0 || Within(record, d.screen, backdrop->screen)
                    || std::find(bright.begin(), bright.end(), d.screen) != bright.end() || Empty(Intersection(Visible(d), window)))
                    continue;
                bright.push_back(d.screen);
                Add(found, { "dim", record.ClassOf(d.screen), d.owner,
                    BoxText(Visible(d)) + " drawn over the backdrop of " + record.ClassOf(backdrop->screen) + ", undimmed" });
            }
        }
    }

    // The part of a text's visible line box its glyphs fill: a line box stands a quarter of its
    // height above and below them, and a glyph's side bearing a fifth at either end.
    static Rect Glyphs(const Drawing& text)
    {
        const Rect visible = Visible(text);
        const int h = text.box.bottom - text.box.top;
        return { visible.left + std::max(1, h / 5), visible.top + h / 4, visible.right - std::max(1, h / 5), visible.bottom - h / 4 };
    }
    static bool HasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }
    // A digit is about half the line's height wide; a fifth of it is the glyphs' own side bearing.
    static bool CutSideways(const Rect& box, const Rect& shown)
    {
        const int slack = std::max(2, (box.bottom - box.top) / 5);
        return shown.left > box.left + slack || shown.right < box.right - slack;
    }
    // The clip cuts the text's top or bottom through its glyphs: more than the room a font's line
    // box keeps above and below them.
    static bool CutAcross(const Rect& box, const Rect& shown)
    {
        const int slack = std::max(2, (box.bottom - box.top) / 4);
        return shown.top > box.top + slack || shown.bottom < box.bottom - slack;
    }
    // The text runs past the window's top or bottom edge.
    static bool CutByTheWindow(const Rect& box, const Rect& window) { return box.top < window.top || box.bottom > window.bottom; }
    // A background or a modal dialog's backdrop covers the whole window on purpose.
    static bool Covers(const Rect& shown, const Rect& window) { return Inside(window, shown, 0, 0); }
    static Rect Visible(const Drawing& d) { return Intersection(d.box, d.clip); }

    bool Excepted(const Finding& finding) const
    {
        for (const Exception& e : m_exceptions) {
            if (e.rule != finding.rule || e.screen != finding.screen)
                continue;
            if (e.control == "*" || e.control == finding.control)
                return true;
            // An overlap names both controls; an exception for either covers it.
            const std::size_t plus = finding.control.find('+');
            if (plus != std::string::npos
                && (finding.control.substr(0, plus) == e.control || finding.control.substr(plus + 1) == e.control))
                return true;
        }
        return false;
    }
    void Add(std::vector<Finding>& found, Finding finding) const
    {
        if (!Excepted(finding))
            found.push_back(std::move(finding));
    }

    std::vector<Exception> m_exceptions;
};

} // namespace screencheck
