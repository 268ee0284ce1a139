/*
 * Gathers one bond's row from three sources, the strategy record, its stock's stream record and a
 * match reply, and derives parity and premium from them. ComputeParity has to run after the
 * conversion price or the stock's last price changes, because both screens judge the stored
 * parity. The conversion figures do not use it: they work from the prices at each call and fall
 * back to the record's own numbers while a live parity is not possible.
 */
#include "screens/convertible/CBListingRow.h"

#include "data/ConvertibleBondRecords.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"

namespace {

constexpr int kPriceFormat = 9;
constexpr int kNotListedText = 8221;
constexpr float kLowestParity = 80;
constexpr float kHighestParity = 100;

bool IsParityScreen(const std::string& typeCode)
{
    return typeCode.starts_with("A104");
}

} // namespace

void CBListingRow::ReadRecord(const GameCenter::ConvertibleBondStrategy& record, const std::string& typeCode)
{
    code = record.key;
    name = record.text3;
    stockSymbol = record.text4;
    stockName = record.text5;
    number10012 = record.value15;
    conversionPrice = record.value16;
    text10006 = record.text8;
    text10007 = record.text9;
    text10011 = record.text10;
    text10008 = record.text11;
    text10009 = record.text12;
    dateText = record.text13;
    number10015 = record.value19;
    number10016 = record.value20;
    number10017 = record.value18;
    number10018 = record.value21;
    count10019 = record.int22;
    count10020 = record.int23;
    count10021 = record.int24;
    number10022 = record.value25;
    // Each of these type codes has its own pair of flags. With another code markA and markB stay
    // as they were, while markC is read for all.
    if (typeCode == "A101") {
        markA = record.flag26;
        markB = record.flag27;
    } else if (typeCode == "A102") {
        markA = record.flag28;
        markB = record.flag29;
    } else if (typeCode == "A103") {
        markA = record.flag30;
        markB = record.flag31;
    }
    markC = record.flag32;
}

void CBListingRow::ApplyStockRecord(const DravelStock& record)
{
    // An early return leaves the former prices and hasQuote untouched, so an empty record does not
    // wipe a quote.
    if (record.IsEmpty() || record.match.empty())
        return;
    double price = 0;
    int volume = 0;
    int total = 0;
    double open = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    if (record.GetMatch(price, volume, total, open, time, bid, ask)) {
        stockLast = price;
        stockOpen = open;
    }
    double high = 0;
    double low = 0;
    if (record.GetDayHighLow(high, low)) {
        stockHigh = high;
        stockLow = low;
    }
    // Set even when GetMatch gave no price, which is why the screens also test stockLast.
    hasQuote = true;
}

void CBListingRow::ApplyBondText(const std::string& text)
{
    DravelStock record;
    if (!ReadMatchReply(text, record))
        return;
    double price = 0;
    int volume = 0;
    int total = 0;
    double open = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    record.GetMatch(price, volume, total, open, time, bid, ask);
    bondPrice = price;
}

void CBListingRow::ComputeParity()
{
    // With a last price of 45 and a conversion price of 50 the parity is 90.
    parity = conversionPrice > 0 ? static_cast<float>(stockLast * 100.0 / conversionPrice) : 0.0f;
}

bool CBListingRow::PassesBuildScreen(const std::string& typeCode) const
{
    if (typeCode != "A104_1" && typeCode != "A104_2")
        return true;
    if (conversionPrice <= 0)
        return false;
    // A stock without a price yet has no parity to judge: the live screen judges it once it has one.
    if (!hasQuote || stockLast <= 0)
        return true;
    // Both limits are inclusive, and A104_1 has no upper one: a parity of 120 passes A104_1 and
    // fails A104_2.
    return parity >= kLowestParity && (typeCode == "A104_1" || parity <= kHighestParity);
}

bool CBListingRow::FailsLiveScreen(const std::string& typeCode) const
{
    if (!IsParityScreen(typeCode) || !hasQuote || stockLast <= 0)
        return false;
    // The strict comparisons mirror the build screen, so a row at exactly 80 or 100 is not built
    // and then dropped.
    return parity < kLowestParity || (typeCode == "A104_2" && parity > kHighestParity);
}

std::string CBListingRow::BondPriceText() const
{
    if (!dateReached)
        return GetString(kNotListedText);
    return bondPrice > 0 ? GetString(kPriceFormat, bondPrice) : std::string("-");
}

namespace {

bool HasLiveParity(const CBListingRow& row)
{
    // The conversion price is part of the test because ConversionValue divides by it.
    return row.hasQuote && row.stockLast > 0 && row.conversionPrice > 0;
}

// The bond's price the row goes by: its own match's, else the record's.
double BondPriceOf(const CBListingRow& row)
{
    return row.bondPrice > 0 ? row.bondPrice : static_cast<double>(row.number10016);
}

} // namespace

double CBListingRow::ConversionValue() const
{
    return HasLiveParity(*this) ? stockLast * 100.0 / conversionPrice : static_cast<double>(number10017);
}

double CBListingRow::ConversionPremium() const
{
    // With the stock at 45, a conversion price of 50 and the bond at 99, the value is 90, the
    // premium 9 and the rate 10 percent. Without a bond price both are 0.
    if (!HasLiveParity(*this))
        return number10015;
    const double bond = BondPriceOf(*this);
    return bond > 0 ? bond - ConversionValue() : 0.0;
}

double CBListingRow::PremiumRate() const
{
    if (!HasLiveParity(*this))
        return number10018;
    const double bond = BondPriceOf(*this);
    const double value = ConversionValue();
    return bond > 0 && value > 0 ? (bond / value - 1) * 100.0 : 0.0;
}
