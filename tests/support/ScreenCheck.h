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
//            first digit to its panel's edge), whatever painted it;
//   over     a text written over a bar of a drawn series (a chart's bar or candle body, a list
//            cell's bar) that covers part of its glyphs; a fill under the whole text is its
//            backdrop and a fill larger than a few lines is a panel's ground, and both pass.
// Each finding names the screen's class and the control, so that a documented exception can be
// written for it: { rule, screen class, control name or "*", reason }.
#include "Plinth/base/Rect.h"

#include <algorithm>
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

struct Record {
    int width { 0 };
    int height { 0 };
    std::vector<Screen> screens;
    std::vector<Control> controls;
    std::vector<Drawing> drawings;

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
            if (d.isText) {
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
                else if (HasDigit(drawing.text) && CutSideways(drawing.box, shown))
                    Add(found, { "clipped", record.ClassOf(drawing.screen), drawing.owner,
                        "\"" + drawing.text + "\" " + BoxText(drawing.box) + " shown " + BoxText(shown) });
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
        for (const Drawing* text : texts) {
            const Rect glyphs = Glyphs(*text);
            if (Empty(glyphs) || text->screen < 0)
                continue;
            for (const Drawing* bar : bars) {
                if (bar->screen != text->screen)
                    continue;
                const Rect shown = Intersection(bar->box, bar->clip);
                // A fill wider and taller than a few lines is a panel's ground, not a bar of a series.
                const int line = text->box.bottom - text->box.top;
                if (shown.right - shown.left > 3 * line && shown.bottom - shown.top > 3 * line)
                    continue;
                const Rect common = Intersection(glyphs, shown);
                if (common.right - common.left < 2 || common.bottom - common.top < 2 || Inside(glyphs, shown, 0, 0))
                    continue;
                Add(found, { "over", record.ClassOf(text->screen), text->owner == bar->owner ? text->owner : text->owner + "+" + bar->owner,
                    "\"" + text->text + "\" " + BoxText(text->box) + " over a bar " + BoxText(shown) });
                break;
            }
        }
        return found;
    }

private:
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
