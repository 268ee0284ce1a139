/*
 * Turns match replies and stream depth into a pair's prices, and the prices into the two gaps that
 * decide which lists show it. Matches arrive as text and are parsed here, while depth is looked up
 * in the stream clients' current subscriptions. New stock prices and new depth on either side
 * recompute the gaps at once, but membership changes only when UpdateMembership is called.
 */
#include "screens/marketlists/StockFuturesPair.h"

#include "Plinth/base/TreeNode.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/SubscribedFuture.h"
#include "stream/TukStockStompClient.h"

#include <utility>
#include <vector>

namespace {

// The first (price, volume) level of a side into the two fields; a side without one leaves them.
void TakeFirstLevel(const std::vector<std::pair<float, float>>& levels, float& price, float& volume)
{
    if (levels.empty())
        return;
    price = levels.front().first;
    volume = levels.front().second;
}

} // namespace

void StockFuturesPair::RecomputeSpreads()
{
    // The stock price is the divisor below. Without one the earlier gaps stay, as the reset comes
    // after this test.
    if (stockPrice <= 0)
        return;
    premiumSpread = premiumRatio = discountSpread = discountRatio = 0;
    // A side without a price leaves its gap at 0. With a stock at 100, asked at 100, and a future
    // bid at 101, the spread is 1 and the ratio 0.01, which is above kListedRatio.
    if (stockAskPrice > 0 && futureBidPrice > 0) {
        premiumSpread = futureBidPrice - stockAskPrice;
        premiumRatio = static_cast<float>(premiumSpread / stockPrice);
    }
    if (futureAskPrice > 0 && stockBidPrice > 0) {
        discountSpread = stockBidPrice - futureAskPrice;
        discountRatio = static_cast<float>(discountSpread / stockPrice);
    }
}

// Reads the ratios as they are, so RecomputeSpreads has to come first.
void StockFuturesPair::UpdateMembership()
{
    inList[0] = premiumRatio > kListedRatio;
    inList[1] = discountRatio > kListedRatio;
}

void StockFuturesPair::ApplyStockMatch(const std::string& text)
{
    DravelStock record;
    if (!ReadMatchReply(text, record))
        return;
    int volume = 0;
    double open = 0;
    double bid = 0;
    double ask = 0;
    std::string time;
    // The match's own bid and ask go into locals and are dropped; the pair's come from the best
    // five.
    record.GetMatch(stockPrice, volume, stockTotalVolume, open, time, bid, ask);
    RecomputeSpreads();
    hasStockData = true;
}

void StockFuturesPair::ApplyFutureMatch(const std::string& text)
{
    TreeNode node;
    if (text.empty() || !node.ParseXml(text))
        return;
    SubscribedFuture record;
    record.ParseDetails(node);
    // Returning here keeps the last future price when the reply has no match.
    if (record.match.empty())
        return;
    int volume = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    double value4 = 0;
    int extra1 = 0;
    int extra2 = 0;
    record.GetMatchEx(futurePrice, volume, futureTotalVolume, value4, time, bid, ask, extra1, extra2);
    // Items 6 and 7 of the match: the two prices after its time.
    futureMatchItem6 = bid;
    futureMatchItem7 = ask;
}

void StockFuturesPair::ApplyBest5()
{
    const SubscribedFivePrice* record = TukStockStompClient::FindSubscription(stockNo);
    if (!record)
        return;
    SubscribedFivePrice::DepthLevels levels;
    record->GetDepthBuy(levels);
    TakeFirstLevel(levels, stockBidPrice, stockBidVolume);
    record->GetDepthSell(levels);
    TakeFirstLevel(levels, stockAskPrice, stockAskVolume);
    RecomputeSpreads();
    // Ends the page's count of silent seconds for this pair.
    hasStockData = true;
}

void StockFuturesPair::ApplyFutureDepth()
{
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(futureDestination);
    if (!record)
        return;
    std::vector<std::pair<float, float>> levels;
    record->GetDepthBuy(levels);
    TakeFirstLevel(levels, futureBidPrice, futureBidVolume);
    record->GetDepthSell(levels);
    TakeFirstLevel(levels, futureAskPrice, futureAskVolume);
    RecomputeSpreads();
}
