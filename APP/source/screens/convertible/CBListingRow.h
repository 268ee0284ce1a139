#pragma once
// One bond of a listing-stage page: the logic service's strategy record of the bond, its stock's
// live values from the stock stream, its last price from a match reply, and the parity screens of
// the "A104" type codes that hide it.
#include "data/GameCenter.h"

#include <cstdint>
#include <ctime>
#include <string>

class DravelStock;

struct CBListingRow {
    // The record's members, the marks of the type code and the stock's classification.
    void ReadRecord(const GameCenter::ConvertibleBondStrategy& record, const std::string& typeCode);
    // The stock's values from its record in the subscription hub; nothing while it holds no match.
    void ApplyStockRecord(const DravelStock& record);
    // The bond's last price from a match reply element written as XML; kept when it holds none.
    void ApplyBondText(const std::string& text);
    // stockLast × 100 / conversionPrice, 0 without a conversion price.
    void ComputeParity();
    // Whether the row passes the type code's screen when the rows are built (a row whose stock has
    // no price yet passes while it has a conversion price).
    bool PassesBuildScreen(const std::string& typeCode) const;
    // Whether a live stock value makes the type code's screen drop the row.
    bool FailsLiveScreen(const std::string& typeCode) const;
    // Column 4 and the stock list's price text: text 8221 before the listing date, the price, or "-".
    std::string BondPriceText() const;
    // The listed page's conversion value (the theoretical price), the bond's premium over it and
    // that premium's rate: from the stock's price the row shows once it has one (with the bond's
    // price the row shows, else the record's), the record's figures (number10017, number10015,
    // number10018) before. The record's were made at an older stock price than the row's.
    double ConversionValue() const;
    double ConversionPremium() const;
    double PremiumRate() const;

    int32_t top { 0 };
    int32_t height { 0 };
    int32_t id { 0 };
    std::string code;
    std::string name;
    std::string stockSymbol;
    std::string stockName;
    std::string classification;
    float number10012 { 0 };
    float conversionPrice { 0 };
    std::string text10006;
    std::string text10007;
    std::string text10011;
    std::string text10008;
    std::string text10009;
    std::string dateText;
    float number10015 { 0 };
    float number10016 { 0 };
    float number10017 { 0 };
    float number10018 { 0 };
    int32_t count10019 { 0 };
    int32_t count10020 { 0 };
    int32_t count10021 { 0 };
    float number10022 { 0 };
    bool markA { false };
    bool markB { false };
    bool markC { false };
    float parity { 0 };
    double stockOpen { 0 };
    double stockHigh { 0 };
    double stockLow { 0 };
    double stockLast { 0 };
    std::string subscriptionId;
    float noQuoteSeconds { 0 };
    float quoteDelay { 0 };
    bool hasQuote { false };
    bool onScreen { false };
    bool shown { true };
    bool dateReached { false };
    double bondPrice { 0 };
};
