#pragma once
// The quote block of one stock as the list and view screens show it: symbol, name and market, the
// latest price with its change and colour, the volume, the day's limits and extremes, the buy/sell
// balance and the day's minute bars for a small intraday chart. A screen makes one per shown stock,
// refreshes it from the subscription hub when the stream reports news for the symbol and draws its
// texts. The fields named screen... are the screens' own. Main thread only.
#include "Plinth/display/ColorF.h"
#include "shell/KBarRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TreeNode;
struct KBar;

class StockInfo {
public:
    static constexpr int32_t kWhite = 16777215;
    static constexpr int32_t kRed = 3881953;   // 225, 59, 59
    static constexpr int32_t kGreen = 3254577; // 49, 169, 49

    // Rows that derive from the block are held and deleted as their own type: no virtual destructor.
    StockInfo() = default;
    StockInfo(const StockInfo&) = default;
    StockInfo& operator=(const StockInfo&) = default;

    // Back to an empty quote (the reference price stays); with keepPriceDash the price shows "- -"
    // and the flags, exchange and screen factors stay as they are.
    virtual void Reset(bool keepPriceDash);
    // From the symbol's record in the subscription hub; `updated` is set even when it has no trade.
    void UpdateFromStream();
    // The quote texts, colour and state from the record (the argument is not used).
    void RefreshQuoteTexts(int ignored);
    // Red above the reference price, green below, white at it (compared in single precision).
    ColorF GetPriceColor(float price) const;
    // "ROTC" marks the emerging-stock board; the result is isEmerging.
    bool SetMarket(const std::string& text);
    // The minute bars from the "mks" elements of a K-bar reply.
    void ParseKBarReply(TreeNode& reply);
    // The minute bars from the record's 1-minute K text.
    void BuildBarsFromStream();

    std::array<int32_t, 4> screenValues {};
    bool screenFlag1 { true };
    bool screenFlag2 { false };
    int32_t screenValue { 0 };
    std::string screenText1;
    std::string symbol;
    std::string market;
    std::string exchange;
    std::string statusText;
    std::array<std::string, 4> screenText2to5;
    std::array<float, 4> screenFactors { 0.1f, 0.1f, 0.0f, 0.1f };
    float netAmount { 0 };
    std::string netAmountLabel;
    std::string netAmountText;
    std::string name;
    std::string screenText6;
    std::string screenText7;
    int32_t screenValue2 { 0 };
    int32_t screenValue3 { 0 };
    std::string screenText8;
    double price { 0 };
    double limitUpPrice { 0 };
    double limitDownPrice { 0 };
    int32_t totalVolume { 0 };
    std::string matchTime;
    std::string priceState;
    std::string priceText;
    std::string changeText;
    std::string volumeText;
    float changePercent { 0 };
    float matchChangePercent { 0 };
    int32_t quoteColour { 0 };
    double matchValue { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    double referencePrice { 0 };
    bool screenFlag3 { false };
    float sellRatio { 50.0f };
    double buyAmount { 0 };
    double sellAmount { 0 };
    BarSeries bars;
    std::array<double, 2> screenDoubles {};
    bool updated { false };
    bool barsRebuilt { false };
    bool screenFlag4 { false };
    bool isEmerging { false };

private:
    // Empties the bars and fills them with the elements of the day of matchTime, after 09:00, in
    // strictly increasing time.
    void BuildBars(std::vector<KBar>& elements);
};
