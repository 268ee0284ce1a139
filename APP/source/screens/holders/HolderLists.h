#pragma once
// The holder and pledge lists of the shareholding tab without its controls: the walk over the records
// that finds the largest rise and fall of a change column and names the records whose change is the
// marker text (a holder new to the ten, a new pledge), and the summaries built from it. Main thread only.
#include "Plinth/html/HtmlDocument.h"

#include <array>
#include <memory>
#include <string>

// One entry of the holder list: its place, its name laid out on its own and its four value texts
// (lots, percent, the note and the change since the month before).
struct HolderListItem {
    int top { 0 };
    int height { 0 };
    int nameHeight { 0 };
    std::unique_ptr<HtmlDocument> nameDocument { std::make_unique<HtmlDocument>() };
    std::array<std::string, 4> texts;
};

class ChangeWalk {
public:
    explicit ChangeWalk(std::string marker) : m_marker(std::move(marker)) { }

    // One record: its change text (a signed number, or the marker), its name and its month key.
    void Note(int index, const std::string& change, const std::string& name, int monthKey);

    int increase { -1 };
    int decrease { -1 };
    // The marker records' names, joined by text 1807 (as they stand, not escaped).
    std::string names;
    int latestMonth { 0 };

private:
    std::string m_marker;
    float m_largest { -100000000.0f };
    float m_smallest { 100000000.0f };
};

// The summary of three lines: the largest rise (name and change) or the first of the two "none" texts,
// the largest fall or the second, the marker names (or `noNames` when there are none) after its
// heading. Names are escaped for the HTML. Text ids: rise, no rise, fall, no fall, the names' heading.
struct SummaryTexts {
    int rise, noRise, fall, noFall, names;
};
std::string ChangeSummaryHtml(const ChangeWalk& walk, const SummaryTexts& texts, const std::string& riseName,
    const std::string& riseChange, const std::string& fallName, const std::string& fallChange, const std::string& noNames);
