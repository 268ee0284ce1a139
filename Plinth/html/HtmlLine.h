#pragma once
// One line of a laid-out HTML document: its items left to right, its size and alignment. The
// document's line builder offers items one at a time; a line takes an item while the items fit
// its maximum width, merging runs of one style, and refuses it once they would not.
//
// Widths are estimated from the font size while a line plainly has room and measured with the
// display's font when the estimate overflows and when the line is finished; only a measured
// overflow refuses an item.

#include "Plinth/html/HtmlItem.h"

#include <vector>

class HtmlLine {
public:
    enum : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    enum : int { VAlignTop = 0, VAlignBottom = 1, VAlignCentre = 2 };

    HtmlLine(int maximumWidth, int lineHeight);

    // Takes the item when it fits. A picture of width 0 is loaded and sized first, in place.
    bool Add(HtmlItem& item);
    // The sum of the item widths; the height only ever grows.
    void Measure(bool estimate);
    // Joins adjacent runs of one style, then estimates; true when any were joined.
    bool MergeRuns();

    // The byte position in a run's text after which the run may break: after a space or any
    // character of several bytes, before one of "(-{[", a tab or a line break; -1 for none. next is
    // the text that follows the run. A line never starts with closing punctuation ("、。，）」!?%)"...)
    // nor ends with an opening bracket ("（「(["...): such a character goes with its neighbour.
    static int LastBreakPosition(const std::string& text, std::string_view next = {});
    // Loads a picture item's image and gives the item its size.
    static void SizeImage(HtmlItem& item);

    std::vector<HtmlItem> items;
    int width { 0 };
    int height { 0 };
    int maximumWidth { 0 };
    int alignment { AlignLeft };
    int verticalAlignment { VAlignCentre };
    bool closed { false };
};
