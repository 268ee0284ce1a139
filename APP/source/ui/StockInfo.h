#pragma once
// The quote block of one stock as the list and view screens show it: symbol, name and market, the
// latest price with its change and colour, the volume, the day's limits and extremes, the buy/sell
// balance and the day's minute bars for a small intraday chart. A screen makes one per shown stock,
// refreshes it from the subscription hub when the stream reports news for the symbol and draws its
// texts. The list and page fields (position, order, tags, flags, the stream slot and its countdowns)
// are the screens' own: the quote routines never read them, and Reset puts back only the stream slot
// and the countdowns. Main thread only.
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
    StockInfo(StockInfo&&) = default;
    StockInfo& operator=(const StockInfo&) = default;
    StockInfo& operator=(StockInfo&&) = default;

    // Back to an empty quote (the reference price stays); with keepPriceDash the price shows "- -"
    // and the flags, exchange, stream slot and countdowns stay as they are.
    virtual void Reset(bool keepPriceDash);
    // From the symbol's record in the subscription hub; `updated` is set even when it has no trade.
    void UpdateFromStream();
    // The quote texts, colour and state from the record (the argument is not used).
    void RefreshQuoteTexts(int ignored);
    // Red above the reference price, green below, white at it (compared in single precision).
    ColorF GetPriceColor(float price) const;
    // "ROTC" marks the emerging-stock board; the result is isEmerging.
    bool SetMarket(const std::string& text);
    // The quote stream's exchange code of the market: what the stock's requests name until its
    // quote names its own ("ES" for the emerging board, empty without a market).
    std::string MarketExchange() const;
    // The minute bars from the "mks" elements of a K-bar reply.
    void ParseKBarReply(TreeNode& reply);
    // The minute bars from the record's 1-minute K text.
    void BuildBarsFromStream();
    // The caption of the net money flow (the buy less the sell amount), which may be negative: never
    // the caption of a turnover.
    static std::string NetAmountCaption();
    // The day's open: the first minute bar's; before the bars are in, the latest price (an open
    // lies within the day's range, which the reference need not), and the reference before any trade.
    double OpenPrice() const;

    // A list row's place: its top and height in the list, the order its loader gave it.
    int32_t top { 0 };
    int32_t height { 0 };
    int32_t order { 0 };
    int32_t hasStockFuture { 0 };
    // Shown by the list's filter; a hidden row is neither laid out, drawn nor selected.
    bool visible { true };
    // The row's signal is no longer current: drawn shaded, and a filter may hide it.
    bool stale { false };
    int32_t screenValue { 0 };
    // The row's key (normally the symbol).
    std::string code;
    std::string symbol;
    std::string market;
    std::string exchange;
    std::string statusText;
    // The quote stream's subscription id; empty while not subscribed.
    std::string streamSymbol;
    // The quote came from the row's own stream since it was subscribed; until then it is the one the
    // row was loaded with or kept from before, which grows old while the row is out of sight.
    bool liveQuote { false };
    // Tag letters: "f" stock future, "o" OTC; "s", "a", "f", "c", "b" trading states; "b" no day trading.
    std::string typeTags;
    std::string stateTags;
    std::string banTags;
    // Seconds to the row's next sell/buy and minute-bar requests, seconds the stream has been
    // silent since subscribing, and seconds to the next quote refresh.
    float sellBuyCountdown { 0.1f };
    float minuteKCountdown { 0.1f };
    // The row has had its turn in a minute-bar round since it was last reset.
    bool minuteKQueued { false };
    float streamSilence { 0.0f };
    float refreshCountdown { 0.1f };
    float netAmount { 0 };
    std::string netAmountLabel;
    std::string netAmountText;
    std::string name;
    std::string classifyCode;
    std::string classification;
    int32_t shares { 0 };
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
    bool selected { false };
    float sellRatio { 50.0f };
    // The day's buy and sell volumes came: sellRatio tells their split (until then there is none).
    bool sellRatioKnown { false };
    double buyAmount { 0 };
    double sellAmount { 0 };
    BarSeries bars;
    std::array<double, 2> screenDoubles {};
    bool updated { false };
    bool barsRebuilt { false };
    // The row lay in the list's visible band when the list was last drawn.
    bool drawn { false };
    bool isEmerging { false };

private:
    // The change, its percent, the quote colour and the price state against a reference price above 0.
    void RefreshChangeTexts();
    // Empties the bars and fills them with the elements of the day of matchTime, after 09:00, in
    // strictly increasing time.
    void BuildBars(std::vector<KBar>& elements);
};
