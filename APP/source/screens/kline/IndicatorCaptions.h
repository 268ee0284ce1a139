#pragma once
// The caption texts of the K-line chart screens, built from one bar and its predecessor: the price
// caption with the overlays' values, the caption of each lower-panel kind, the one-minute net-flow
// caption and the description line of the stock with its two links. Every word comes from the
// string table; the texts are HTML for the screens' viewers. The detail and technical screens
// differ in a few documented points (SubChartStyle). Formatting happens only when a caption is
// built, never while painting.
#include "screens/kline/SubChartDrawer.h"
#include "shell/KBarRecord.h"

#include <array>
#include <string>

class StockInfo;

class IndicatorCaptions {
public:
    // The overlay switches that are on, by the detail screen's check box order.
    using Overlays = std::array<bool, 15>;

    // The text of id 3 without a predecessor or an equal value, 1 when above it, 2 when below.
    static std::string ChangeMark(float value, const float* previous);
    // The value text (id 9) immediately followed by its change mark.
    static std::string Marked(float value, const float* previous);
    // The volume in lots (id 16), or in thousands of shares with only the decimals needed.
    static std::string VolumeText(int volume, bool inShares);

    // The head and overlay text of the price caption (without its bold lines).
    static std::string PriceCaption(const KBarRecord& bar, const KBarRecord* previous, const Overlays& on,
        SubChartStyle style);
    // The caption of a lower-panel kind; empty for kinds without one.
    static std::string KindCaption(int kind, const KBarRecord& bar, const KBarRecord* previous, const Overlays& on,
        SubChartStyle style);
    static std::string NetFlowCaption(float netFlow);
    // The stock's name and classification as links, then its price and volume.
    static std::string DescriptionLine(const StockInfo& quote);
};
