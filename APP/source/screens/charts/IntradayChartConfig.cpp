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
