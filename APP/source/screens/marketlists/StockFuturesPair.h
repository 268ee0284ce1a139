#pragma once
// One listed stock and its stock future on the spread page: the last prices and volumes of both,
// the best bid and ask of both, and the gaps a trader can take: the future sold at its bid over the
// stock bought at its ask (premium), the stock sold at its bid over the future bought at its ask
// (discount), each also as a share of the stock price. Main thread only.
#include <array>
#include <string>

struct StockFuturesPair {
    // A pair is listed when its gap is more than this share of the stock price.
    static constexpr float kListedRatio = 0.005f;

    // The stock's last match from a match reply element written as XML; the gaps recomputed when
    // the stock has a price. Nothing without a match in the text.
    void ApplyStockMatch(const std::string& text);
    // The future's last match from a futures match reply element written as XML (the gaps are not
    // recomputed). Nothing without a match in the text.
    void ApplyFutureMatch(const std::string& text);
    // The first levels of the stock's best five from the best-five stream, then the gaps.
    void ApplyBest5();
    // The first levels of the future's depth from the futures stream, then the gaps.
    void ApplyFutureDepth();
    // The four gap values from the prices, while the stock has a price.
    void RecomputeSpreads();
    // Which lists show the pair: premium (0) and discount (1), each above kListedRatio.
    void UpdateMembership();

    // A row's place in each list is set only when that list is laid out; a pair that joined a list
    // since stays unplaced (and undrawn) until the next layout gives it a row of its own.
    static constexpr int kUnplaced = -1;
    std::array<int, 2> listY { kUnplaced, kUnplaced };
    int rowHeight { 0 };
    std::string stockNo;
    std::string stockName;
    std::string industry;
    std::string commodityCode;
    std::string stateText;
    double stockPrice { 0 };
    int stockTotalVolume { 0 };
    float stockBidPrice { 0 };
    float stockBidVolume { 0 };
    float stockAskPrice { 0 };
    float stockAskVolume { 0 };
    double futurePrice { 0 };
    double futureMatchItem6 { 0 };
    double futureMatchItem7 { 0 };
    int futureTotalVolume { 0 };
    float futureBidPrice { 0 };
    float futureBidVolume { 0 };
    float futureAskPrice { 0 };
    float futureAskVolume { 0 };
    float premiumSpread { 0 };
    float premiumRatio { 0 };
    float discountSpread { 0 };
    float discountRatio { 0 };
    std::string best5Id;
    float silentSeconds { 0 };
    float stockRefreshTimer { 0 };
    bool hasStockData { false };
    std::array<bool, 2> inList {};
    std::string futureSubName;
    std::string futureSubId;
    std::string futureDestination;
    float futureRefreshTimer { 0 };
};
