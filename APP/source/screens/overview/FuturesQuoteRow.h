#pragma once
// One stock future of the futures quote list: its name, last price, total volume, change from the
// reference price and the spread values of its feed, as numbers and as shown. Filled first from
// the last-match reply, then from the futures stream.
#include <cstdint>
#include <string>

class SubscribedFuture;

struct FuturesQuoteRow {
    // A record text of the last-match reply (XML); nothing unless it holds a match. Without a
    // positive reference price the change keeps what it had.
    void ApplyMatch(const std::string& recordText);
    // The stream's record of the future; without a positive reference price only the numbers
    // change, the texts stay.
    void ApplyStream(const SubscribedFuture& record);
    // The number of a sort column: 0 price, 1 change percentage, 2 total volume, 3 spread, 4
    // spread ratio.
    double SortKey(int column) const;

    int rowY { 0 };
    int rowHeight { 0 };
    // The future's place in the stock table: rows of equal value stand in this order.
    int tableOrder { 0 };
    std::string nameText;
    double reference { 0 };
    double price { 0 };
    std::string priceText;
    int32_t totalVolume { 0 };
    std::string volumeText;
    float change { 0 };
    float changePct { 0 };
    std::string changeText;
    std::string changePctText;
    float spread { 0 };
    std::string spreadText;
    float spreadRatio { 0 };
    std::string spreadRatioText;
    // The futures pool's key of the future and its id once subscribed (empty: not subscribed).
    std::string subName;
    std::string subId;
    std::string destination;

private:
    void ReadNumbers(const SubscribedFuture& record, double& referenceOut);
    void SetChange(double referencePrice);
    void SetVolumeAndSpreadTexts();
};
