#pragma once
// The open stock's latest trade of today as a chips chart folds it into its newest row.
#include <optional>

class DravelStock;

struct ChipsLiveQuote {
    float price { 0 };
    float open { 0 };
    float dayHigh { 0 };
    float dayLow { 0 };
    int tradeVolume { 0 };
    int totalVolume { 0 };
    // The trade's date.
    int year { 0 };
    int month { 0 };
    int day { 0 };
};

// Nothing for a missing or empty record, one whose latest trade is not of today, or a pre-open trial
// match.
std::optional<ChipsLiveQuote> ReadChipsLiveQuote(const DravelStock* stock);
