#pragma once
// One convertible bond of the bond list pages: the bond's terms from the bond table (or from a
// lecturer service), the live quote of the bond, of its underlying stock and, for rows of the
// lecturer pages, of a future, and the values derived from them (parity, premium, spread, marks).
// Rows of ConvertibleBondUI never carry a future; the fields named after a text id are filled by
// the lecturer pages only.
#include <cstdint>
#include <ctime>
#include <string>

class DravelStock;
class SubscribedFuture;

// The value stored when a premium or a spread cannot be computed.
inline constexpr float kNoCBValue = 9999.0f;

struct CBRow {
    // Marks: one "1" per criterion met.
    void BuildMarks();
    // The marks as the row shows them: a star for each criterion met.
    std::string MarkStars() const;
    // The stock's values from its record in the subscription hub (already holding a match), cleared
    // by the trading session's rules for the Taiwan time of day; parity and premium recomputed.
    void ApplyStockRecord(const DravelStock& record);
    // The stock's values from one match reply element written as XML; parity and premium always
    // recomputed.
    void ApplyStockText(const std::string& text);
    // The bond's values from one match reply element written as XML; its bid and ask only when
    // keepBidAsk. Parity, premium and spread always recomputed.
    void ApplyBondText(const std::string& text, bool keepBidAsk);
    void ApplyFutureRecord(const SubscribedFuture& future);
    // The best bid and ask from best-five price lists ("p1,p2,...").
    void ApplyQuoteLists(const std::string& bidList, const std::string& askList);
    void ClearStockQuote();
    void ClearBondQuote();
    void RecomputeParity();
    void RecomputeSpread();
    // The bond price cell: text 8221 before listing, the price, or "-" without one.
    std::string BondPriceText() const;
    // The parity cell: "-" without a conversion price or before the stock has a price.
    std::string ParityText() const;
    // The code mark cell: "V" for a code ending in 1, else "X".
    std::string CodeMarkText() const { return codeEndsInOne ? "V" : "X"; }

    int32_t y { 0 };
    int32_t height { 0 };
    int32_t id { 0 };
    std::string marks;
    std::string code;
    std::string name;
    std::string nameAndCode;
    std::string stockId;
    std::string stockName;
    std::string stockClassification;
    std::string zpText10054;
    float premiumRate { 0 };
    float conversionPrice { 0 };
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
    std::string dismantlingDate;
    std::string expiryDate;
    std::string stopConversionBegin;
    std::string stopConversionEnd;
    float existance { 0 };
    float sellBack { 0 };
    float lastClose { 0 };
    float zpFloat10038 { 0 };
    float issuePrice { 0 };
    bool codeEndsInOne { false };
    bool showNewBadge { false };
    bool listed { false };
    bool periodActive { false };
    int32_t zpInt10040 { 0 };
    float zpFloat10041 { 0 };
    float sharesPer100 { 0 };
    float zpFloat10043 { 0 };
    int32_t zpInt10044 { 0 };
    float zpFloat10045 { 0 };
    int32_t zpInt10046 { 0 };
    int32_t zpInt10047 { 0 };
    int32_t zpInt10048 { 0 };
    int32_t zpInt10049 { 0 };
    float zpFloat10050 { 0 };
    bool zpFlag10067 { false };
    bool zpFlag10066 { false };
    float parity { 0 };
    float premium { kNoCBValue };
    float premiumSortKey { kNoCBValue };
    // The lecturer's premium ratio (bond over parity, percent): the document's figure until the
    // row's quote gives its own; 0 on a row without it.
    float zpFloat10068 { 0 };
    float zpFloat10069 { 0 };
    float zpFloat10070 { 0 };
    double stockOpen { 0 };
    double stockHigh { 0 };
    double stockLow { 0 };
    double stockPrice { 0 };
    double stockChangePercent { 0 };
    double stockBid { 0 };
    double stockAsk { 0 };
    int32_t stockVolume { 0 };
    int32_t stockTotalVolume { 0 };
    std::string stockChangeText { "-" };
    std::string stockSubscriptionId;
    float staleTime { 0 };
    float matchDelay { 0 };
    bool stockQuoted { false };
    bool shown { true };
    bool drawn { true };
    double bondPrice { 0 };
    double bondReference { 0 };
    double bondBid { 0 };
    double bondAsk { 0 };
    double bondChangePercent { 0 };
    int32_t bondVolume { 0 };
    int32_t bondTotalVolume { 0 };
    std::string bondChangeText { "-" };
    float spread { kNoCBValue };
    std::string signalTime;
    int32_t signalMatched { 0 };
    std::string futureName;
    double futurePrice { 0 };
    double futureReference { 0 };
    double futureBid { 0 };
    double futureAsk { 0 };
    double futureChangePercent { 0 };
    int32_t futureVolume { 0 };
    int32_t futureTotalVolume { 0 };
    std::string futureChangeText { "-" };
    std::string futureSubscriptionId;
    std::string futureDestination;
};

// A quoted price's cell (a stock's, a bond's, a parity): "-" for a price there is none of yet (no
// quote, no trade), never 0.00.
std::string QuotedPriceText(double price);
// "2024/05/10" gives "05/10\n2024"; texts under ten characters give an empty text.
std::string FormatDateTwoLines(const std::string& date);
// Whether a bond code's last character is '1'; an empty code does not.
bool CodeEndsInOne(const std::string& code);
// Whether the date (a date alone counts from 00:00) is at or before `now`; a text that cannot be
// read as a date counts as passed.
bool DatePassed(const std::string& date, const std::tm& now);
// DatePassed for a whole date: a text under ten characters has not passed.
bool WholeDatePassed(const std::string& date, const std::tm& now);
