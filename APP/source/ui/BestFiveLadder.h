#pragma once
// The five-level bid/ask ladder of the quote screens, drawn by stamping the layout's hidden
// templates: the buy/sell share bar with its two percentages (selling share green at the left,
// buying share red after it), the column titles framed red (bid side) and green (ask side), per
// level a volume bar in proportion to the largest level, the volume and the price (red above the
// reference, green below, white on a box of its colour at a limit), the separator and the totals.
// What differs between the screens (the volume texts, when a price counts as at a limit) comes in
// as functions.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ChartPainter;
class VC_Control;
class VC_Label;

struct BestFiveStamps {
    VC_Control* panel { nullptr };
    VC_Control* greenPanel { nullptr };
    VC_Control* redPanel { nullptr };
    VC_Label* buyRateLabel { nullptr };
    VC_Label* sellRateLabel { nullptr };
    VC_Label* buyVTitleLabel { nullptr };
    VC_Label* sellVTitleLabel { nullptr };
    VC_Label* buyTitleLabel { nullptr };
    VC_Label* sellTitleLabel { nullptr };
    VC_Control* buyPanel { nullptr };
    VC_Control* sellPanel { nullptr };
    VC_Label* buyVLabel { nullptr };
    VC_Label* sellVLabel { nullptr };
    VC_Label* buyLabel { nullptr };
    VC_Label* sellLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
};

struct BestFiveBook {
    // (price, volume) from the best level out.
    const std::vector<std::pair<float, float>>* bids { nullptr };
    const std::vector<std::pair<float, float>>* asks { nullptr };
    int bidTotal { 0 };
    int askTotal { 0 };
    int largestVolume { 0 };
    // The selling share of the day's volume in percent.
    float sellPercent { 50 };
    double reference { 0 };
    std::function<std::string(int volume)> levelVolumeText;
    std::function<std::string(int volume)> totalVolumeText;
    // Whether a price above (up) or below the reference is drawn on its limit box.
    std::function<bool(double price, bool up)> atLimit;
};

void DrawBestFiveLadder(ChartPainter& painter, const BestFiveStamps& stamps, const BestFiveBook& book);
