#pragma once
// One stock of an institutional ranking list: where it stands in its list, what the ranking gave
// (the ranked value and up to four numbers), its live quote texts and its stream subscription.
// Owned by exactly one list. Main thread only.
#include "Plinth/display/ColorF.h"

#include <string>

class DravelStock;

struct RankingRow {
    // Limit states of the quote.
    static constexpr const char* kLimitDown = "1";
    static constexpr const char* kLimitUp = "5";

    // Applies the stock's current quote: price, limits, change texts, colour and limit state. A
    // record without data leaves the row as it is; a stock without a reference price, or without a
    // price before its first trade, has no change ("--" and no percentage).
    void RefreshQuote(const DravelStock* stock);
    // The quote's text colour.
    ColorF TextColour() const;
    // The change percentage and the price a row shows in the ranking's columns: the quote's once the
    // row has one (the ranking's figures are of the moment it was made, and a row shows one price
    // and one change), the ranking's (column2Number, column3Number) before.
    float ShownChangePercent() const;
    double ShownPrice() const;
    // The shown change percentage as its column writes it, two decimals and never "-0.00"; "--", as
    // the change beside it, once the quote shows the stock has no reference.
    std::string ChangePercentCellText() const;
    // The shown price as its column writes it; "--" without a price (before the day's first trade).
    std::string PriceCellText() const;
    bool AtLimit() const { return limitState == kLimitUp || limitState == kLimitDown; }

    int y { 0 };
    int height { 0 };
    std::string symbol;
    std::string subscriptionId;
    float subscribeWait { 0 };
    std::string name;
    int rankValue { 0 };
    float column2Number { 0 };
    float column3Number { 0 };
    int column4Count { 0 };
    int column5Count { 0 };
    int mainColumn4Count { 0 };
    int mainColumn5Count { 0 };
    double column2Amount { 0 };
    double price { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    std::string limitState;
    std::string priceText;
    std::string changeText;
    std::string volumeText;
    // The day of the quote's latest trade ("YYYYMMDD"), empty before the row has one.
    std::string quoteDay;
    int totalVolume { 0 };
    float changePercent { 0 };
    // False while the reference price is unknown: the change percentage means nothing then.
    bool hasChange { false };
    // Red in the lowest byte, then green, then blue.
    int colour { 0xffffff };
    bool quoteApplied { false };
    bool drawn { false };
};
