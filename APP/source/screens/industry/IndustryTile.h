#pragma once
// One sector of the industry page's chosen day: what its treemap rectangle and its ranked-list row
// show. The row places are in pixels from the start of the list.
#include <string>

struct IndustryTile {
    int rowTop { 0 };
    int rowHeight { 0 };
    std::string key;
    std::string name;
    // The figure chosen by the sort buttons: the amount, the ratio or the change percentage.
    float value { 0 };
    std::string valueText;
    float change { 0 };
    float changePercent { 0 };
    // The change and its percentage, "+1.25(+0.8%)".
    std::string changeText;
};
