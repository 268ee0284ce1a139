#pragma once
// What a page kept open drew against the same page opened afresh, as a comparison's failure tells
// it: the lines only one of them drew, or both in full when they hold the same lines in another
// order or number.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::string KeptAndFreshDifference(const std::vector<std::string>& kept, const std::vector<std::string>& fresh)
{
    std::ostringstream out;
    for (const std::string& line : kept) {
        if (std::find(fresh.begin(), fresh.end(), line) == fresh.end())
            out << "  kept only:  " << line << "\n";
    }
    for (const std::string& line : fresh) {
        if (std::find(kept.begin(), kept.end(), line) == kept.end())
            out << "  fresh only: " << line << "\n";
    }
    if (out.str().empty()) {
        for (const std::string& line : kept)
            out << "  kept:  " << line << "\n";
        for (const std::string& line : fresh)
            out << "  fresh: " << line << "\n";
    }
    return out.str();
}
