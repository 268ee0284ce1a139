#include "screens/charts/IntradayChartConfig.h"

IntradayChartConfig IntradayChartConfig::Listed()
{
    return {};
}

IntradayChartConfig IntradayChartConfig::Emerging()
{
    IntradayChartConfig config;
    config.daySeconds = 21600;
    config.dayCheckBoxes = 3;
    config.lowerPanels = false;
    config.indexOverlays = false;
    config.emaLines = false;
    config.pulseMarker = false;
    config.volumesInShares = true;
    config.bigTradeColumn = false;
    config.liveAtQuoteMinute = false;
    config.volumeAsBars = true;
    config.bookHighlightsBand = true;
    config.widenInLimitMode = true;
    config.singlePointMarker = true;
    config.cursorKeys = true;
    config.automaticRangeForES = true;
    return config;
}

IntradayChartConfig IntradayChartConfig::Tav()
{
    IntradayChartConfig config;
    // Its day buttons and overlays are its own; its EMA lines come from the product's service.
    config.dayCheckBoxes = 0;
    config.emaLines = false;
    config.pulseMarker = false;
    // A minute without the first series has no change under it: the band's scale counts only the
    // minutes that have the series.
    config.changeBarNeedsCategory = true;
    return config;
}

IntradayChartConfig IntradayChartConfig::Brix()
{
    IntradayChartConfig config;
    config.centreOnQuoteLevel = true;
    config.lowerBandsWithoutRows = true;
    config.changeBarNeedsCategory = true;
    // EMA23: 2 / (23 + 1).
    config.emaAlpha = 1.0f / 12.0f;
    return config;
}
