#pragma once
// A fund's holdings for the KN diagnosis tab's fund view: each holding with its value, weight and
// change, the weights summed by industry (each industry with the colour of its first appearance and
// its sector of the pie, clockwise from the top), and the list cells of both.
#include "Plinth/display/ColorF.h"

#include <string>
#include <vector>

struct EtfCompanyRow {
    std::string name;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

struct EtfIndustryRow {
    std::string name;
    float weight { 0 };
    float share { 0 };
    int colorIndex { 0 };
    ColorF color { 0, 0, 0, 1 };
    std::vector<float> sector; // a triangle fan in unit coordinates
};

// One holding record: its name (column 3), industry (column 4) and columns 6, 7 and 8.
struct EtfHoldingInput {
    std::string name;
    std::string industry;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

struct EtfHoldings {
    std::vector<EtfCompanyRow> companies;  // heaviest first
    std::vector<EtfIndustryRow> industries; // largest share first
    std::vector<std::string> companyCells;  // four a row
    std::vector<std::string> industryCells; // three a row
};

// The 384 hue colours: six runs of 64 steps round the colour circle from red.
std::vector<ColorF> BuildHuePalette();

// A total weight of 0 gives no shares and no sectors (the industries list their weights as 0%).
EtfHoldings BuildEtfHoldings(const std::vector<EtfHoldingInput>& records, const std::vector<ColorF>& palette);

// The palette colour of an industry's first-appearance index.
ColorF EtfIndustryColour(const std::vector<ColorF>& palette, int colorIndex);
