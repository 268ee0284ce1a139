#pragma once
// One trade of a stock's tick list: the trade's values, and whether it hit the ask (outside) or the
// bid (inside), with its volume and amount on that side.
#include "stream/TradeRow.h"

struct MatchTick : TradeRow {
    // A live trade text of the quote stream (see TradeRow::ReadLiveTrade); zeros and an empty time
    // for a text of fewer than 7 values.
    static MatchTick FromMatchText(std::string_view text);
    // A trade item of a details backlog: "price,volume,total,value4,YYYYMMDDhhmmss[mmm],bid,ask,seq"
    // with a kind word after the seq when the time has milliseconds. Nothing for an empty text.
    void Parse(const std::string& item);
    // The outside and inside volume and amount from the price, the best prices and the volume.
    void SplitOutsideInside();

    bool closingTrade { false };   // live trades at 13:30
    int32_t tickKind { -1 };       // details trades: 161 or 167 for the kind words of those texts, else 0
    double outsideAmount { 0 };
    double insideAmount { 0 };
    int32_t outsideVolume { 0 };
    int32_t insideVolume { 0 };

    bool operator==(const MatchTick&) const = default;
};
