/*
 * Builds one settings preset for each kind of chips chart. Each preset starts from the struct's
 * member defaults and sets only what differs, so changing a default in the header also changes the
 * presets that do not set that field.
 */
#include "screens/chips/ChipsChartSettings.h"

ChipsChartSettings ChipsChartSettings::Institutional()
{
    ChipsChartSettings settings;
    settings.bands = Bands::Signed;
    settings.bandNames = { 192, 193, 194 };
    settings.edgeTolerance = 0.5f;
    settings.rowBeforeWindow = true;
    settings.fullDateOnCrosshair = true;
    return settings;
}

ChipsChartSettings ChipsChartSettings::Margin()
{
    ChipsChartSettings settings;
    settings.bands = Bands::Positive;
    settings.bandNames = { 601, 602, 603 };
    return settings;
}

ChipsChartSettings ChipsChartSettings::DayTrade()
{
    // The bands stay at None, so no band names are needed.
    ChipsChartSettings settings;
    settings.highestLabelOnly = true;
    return settings;
}

ChipsChartSettings ChipsChartSettings::Broker()
{
    ChipsChartSettings settings;
    settings.edgeTolerance = 0.5f;
    settings.rowBeforeWindow = true;
    settings.fullDateOnCrosshair = true;
    settings.highestLabelOnly = true;
    // In the order 5, 20, 60 rows.
    settings.averages = { false, true, false };
    settings.lowerPanelName = "VolumePanel";
    settings.scrollBarName = "ScrollBar0";
    settings.emptyLabelName = "NoDataLabel";
    settings.infoViewerName = "SubDescriptionViewer0";
    return settings;
}
