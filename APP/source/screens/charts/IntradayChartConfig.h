#pragma once
// What sets the intraday chart of the emerging board apart from the chart of listed stocks. Both are
// one screen class (AnalyseRealtimeChartUI); the emerging board's tab (AnalyseUnlistedChartUI) is the
// same screen with the configuration Emerging() and a layout of its own.
#include <cstdint>

struct IntradayChartConfig {
    // The trading day on the time axis: 09:00 to 13:30, or to 15:00 on the emerging board.
    int32_t daySeconds { 16200 };
    // Check boxes "TodayCheckBox0" .. n - 1: the quote level, average and reference lines, then the
    // 5- and 30-minute EMA lines.
    int dayCheckBoxes { 5 };
    // The full-chart toggle and the two lower panels (category bars and the money flow), with the
    // detail rows and the money-flow requests behind them.
    bool lowerPanels { true };
    // The TSE and OTC index lines under the price line.
    bool indexOverlays { true };
    // The 5- and 30-minute EMA lines and their minute-history requests.
    bool emaLines { true };
    // The pulsing marker on the newest point during the continuous session.
    bool pulseMarker { true };
    // Volumes count shares and are shown in thousands (book, tick list, information line).
    bool volumesInShares { false };
    // The tick list's sixth column, the big-trade label.
    bool bigTradeColumn { true };
    // The live point: at the minute of the latest trade, with that minute's volume (and a volume
    // bar); or always one minute after the last minute with the last trade's price, no volume bar.
    bool liveAtQuoteMinute { true };
    // Volume as filled bars three quarters of a minute wide instead of one-pixel lines.
    bool volumeAsBars { false };
    // The book highlights prices at or beyond the (substitute) limit band instead of prices at the
    // exchange's limits.
    bool bookHighlightsBand { false };
    // The value axis widens to the data in limit mode too (a stock without limits can leave them).
    bool widenInLimitMode { false };
    // A chart of one point shows a marker picture instead of a fill.
    bool singlePointMarker { false };
    // The arrow keys move the cross-hair while it is on.
    bool cursorKeys { false };
    // Stocks of the market "ES" always use the automatic value range (the mode button is hidden).
    bool automaticRangeForES { false };
    // The automatic value range centres on the quote level (the latest match's value) instead of
    // the reference price.
    bool centreOnQuoteLevel { false };
    // Without rows the two lower panels still draw their band grids, scales and titles under the
    // no-data text (otherwise the text alone).
    bool lowerBandsWithoutRows { false };
    // The large-trade panel's second band, the first category's change, draws no bar in a minute
    // whose first category is 0.
    bool changeBarNeedsCategory { false };
    // The step of the minute EMA lines after their 23-bar seed.
    float emaAlpha { 1.0f / 24.0f };

    static IntradayChartConfig Listed();
    static IntradayChartConfig Emerging();
    // The Tav product's chart (AnalyseTavRealtimeChartUI), whose own lines replace the day boxes.
    static IntradayChartConfig Tav();
    // The Brix product's chart (AnalyseBrixRealtimeChartUI): centred on the quote level, EMA23 lines.
    static IntradayChartConfig Brix();
};
