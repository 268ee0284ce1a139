#pragma once
// The quote block of the quote browser: the stock shown and every row of its related-quote groups.
// On top of StockInfo a row knows what it is (a stock, a warrant, a stock future or a convertible
// bond) and is priced from what applies to it: the stock stream's record, the futures stream's
// record or a match snapshot. StockInfo's fields serve under their own names: `code` is the row's
// quote key, `streamSymbol` its stock stream subscription, `price` the last trade, `name` the name
// shown, `updated` whether a streamed quote was applied, `order` the order it was added in,
// `height` the row pitch and `drawn` whether it lay in its panel when last drawn.
#include "ui/StockInfo.h"

#include <cstdint>
#include <string>

class DravelStock;
class SubscribedFuture;

class BrowseStockInfo : public StockInfo {
public:
    // Everything but the group name back to a new record's values (StockInfo::Reset without the
    // price dash).
    void Reset(bool keepPriceDash) override;

    // Stock and warrant rows: limits, reference, match, day range and exchange from the record
    // when it holds a trade; then the texts. Marks the row updated.
    void UpdateFromStock(const DravelStock* record);
    // Stock-future rows: reference, match and the spread ratio from the futures record.
    void UpdateFromFuture(const SubscribedFuture* record);
    // A match snapshot (XML text), only while no streamed quote has been applied.
    void UpdateFromMatch(const std::string& text);
    // The price, change and volume texts from price, volume and reference: "-" without a trade.
    void RefreshRowTexts();

    int32_t rowPosition { 0 };
    std::string groupName;
    std::string bondCode;
    std::string futuresKey;
    std::string futuresSubscriptionId;
    std::string futuresDestination;
    std::string warrantCode;
    // The row asked the screen's set for its stream (it may still wait for the pool's id).
    bool streamTaken { false };
};
