#pragma once
// A drawn text as a reader reads it: the word joiners that bind a caption left out, a no-break
// space a space. Tests of what a line says compare texts so; the binding itself has its own tests.
#include "Plinth/html/HtmlLine.h"

#include <string>
#include <vector>

inline std::string AsRead(std::string text)
{
    for (std::size_t at; (at = text.find("\u2060")) != std::string::npos;)
        text.erase(at, 3);
    for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}

// The texts of a drawn line's font elements (between "<font ...>" and "</font>") that a reader
// reads as starting with the start given.
inline std::vector<std::string> FontTextsStartingWith(const std::string& line, const std::string& start)
{
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = line.find("<font", at)) != std::string::npos;) {
        const std::size_t open = line.find('>', at);
        const std::size_t close = open == std::string::npos ? open : line.find("</font>", open);
        if (close == std::string::npos)
            break;
        std::string text = line.substr(open + 1, close - open - 1);
        for (std::size_t nbsp; (nbsp = text.find("&#xA0;")) != std::string::npos;)
            text.replace(nbsp, 6, "\u00A0");
        if (AsRead(text).starts_with(start))
            found.push_back(text);
        at = close;
    }
    return found;
}

// Whether an HTML viewer's wrap finds no place inside the text to break it at (its characters bound
// together): the last place before its last character is none.
inline bool BreaksNowhere(const std::string& text)
{
    std::size_t last = text.size();
    while (last > 0 && (static_cast<unsigned char>(text[last - 1]) & 0xC0) == 0x80)
        --last;
    if (last > 0)
        --last;
    return HtmlLine::LastBreakPosition(text.substr(0, last), std::string_view(text).substr(last)) <= 0;
}

// The bands of a legend whose set of figures ("布林1σ 上 … 中 … 下 …", a font element) is missing,
// stands more than once or could break inside, each with what was found; empty when every band's
// set stands once and whole.
inline std::string BandSetsNotWhole(const std::string& legend, const std::vector<std::string>& names)
{
    std::string faults;
    for (const std::string& name : names) {
        const std::vector<std::string> sets = FontTextsStartingWith(legend, name + " 上 ");
        if (sets.size() != 1)
            faults += name + ": " + std::to_string(sets.size()) + " sets in " + legend + "\n";
        else if (!BreaksNowhere(sets[0]))
            faults += name + ": breakable " + sets[0] + "\n";
    }
    return faults;
}
