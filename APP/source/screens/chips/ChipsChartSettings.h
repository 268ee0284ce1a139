#pragma once
// What sets the chips charts of the tabs apart: the institutional-investors tab draws signed bands
// around their middle with net-buying titles, counts slots half a pixel past the panel's edge, lets
// the crosshair reach the row just before a scrolled window and dates it in full; the margin tab
// scales its bands between their smallest and largest positive values and draws them up from the
// bottom in one colour; the day-trade tab draws the price chart only (its lower panel is its own) and
// lets the highest-price label win a slot that also holds the lowest price; the broker-branch tab's
// chart draws the 20-row average only, under its own control names, with the lower panel its own.
#include <array>

struct ChipsChartSettings {
    enum class Bands {
        None, // no band panel: the tab draws its lower panel itself
        Signed, // symmetric around 0, rises red up from the middle, falls green down from it
        Positive, // from the smallest to the largest positive value, bars up from the bottom
    };

    static ChipsChartSettings Institutional();
    static ChipsChartSettings Margin();
    static ChipsChartSettings DayTrade();
    static ChipsChartSettings Broker();

    Bands bands { Bands::None };
    // String ids of the three band titles' names.
    std::array<int, 3> bandNames {};
    // How far past the panel's right edge a slot still counts as shown (pixels).
    float edgeTolerance { 0 };
    // A pointer left of the first slot of a scrolled window picks the row before the window (else the
    // first slot's row).
    bool rowBeforeWindow { false };
    // The crosshair's date box shows the full date (else month and day); its price box "%.02f" (else
    // text 9).
    bool fullDateOnCrosshair { false };
    // A slot holding both the highest high and the lowest low shows only the highest.
    bool highestLabelOnly { false };
    // Which of the 5, 20 and 60-row averages the chart draws and the info line names.
    std::array<bool, 3> averages { true, true, true };
    // The names of the lower panel, the scroll bar, the empty chart's label and the info line.
    const char* lowerPanelName { "BigPanel" };
    const char* scrollBarName { "ScrollBar" };
    const char* emptyLabelName { "EmptyLabel" };
    const char* infoViewerName { "DescriptionViewer" };
};
