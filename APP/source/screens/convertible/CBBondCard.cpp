/*
 * Builds the three bond cards as lists of HTML fragments, from the bond's preset, its quotes and,
 * for one of them, the lecturer's record. Tags opened in one fragment are often closed in a later
 * one, so the order of the pushes matters and a fragment cannot be dropped alone. BondParity
 * supplies the parity figure of each card, and the Append helpers hold the lines that the
 * induction and analysis cards share. The lecturer's card writes its own lines, because its
 * conversion price and dates come from the lecturer's record.
 */
#include "screens/convertible/CBBondCard.h"

#include "Plinth/base/DateTime.h"
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/MarketColours.h"

#include <cstdio>

namespace {

// Ids of texts in the string table; GetString fills a number or a date into some of them.
constexpr int kPriceText = 9;
constexpr int kIntegerText = 16;
constexpr int kHundredMillionsText = 36;
constexpr int kPercentText = 70;
constexpr int kSlashDateText = 105;
constexpr int kIssuePriceLabel = 10036;
constexpr int kDaysLeftLabel = 10040;
constexpr int kBalanceLabel = 10041;
constexpr int kHaltTitle = 10123;
constexpr int kHaltFromLabel = 10124;
constexpr int kHaltToLabel = 10125;
constexpr int kBondPriceLabel = 10128;
constexpr int kMonthsListedRecently = 3;
// The length of a year-month-day date with dashes, 4 + 1 + 2 + 1 + 2, the form that
// ListedWithinThreeMonths scans.
constexpr std::size_t kDashDateLength = 10;
constexpr int kApprovalLabel = 8213;
constexpr int kFilingLabel = 10006;
constexpr int kEffectiveLabel = 10007;
constexpr int kListingLabel = 10010;
constexpr int kConversionPriceLabel = 10013;
constexpr int kPremiumLabel = 10018;
constexpr int kIssuePremiumLabel = 10129;
constexpr int kTermLabel = 10063;
constexpr int kParityLabel = 10107;
constexpr int kIssueTitle = 10108;
constexpr int kAmountLabel = 10109;
constexpr int kNoBrokerText = 10110;
constexpr int kSellBackLabel = 10111;
constexpr int kBidTitle = 10112;
constexpr int kBidLabel = 10113;
constexpr int kAverageBid = 10114;
constexpr int kHighestBid = 10115;
constexpr int kLowestBid = 10116;
constexpr int kBullet = 10117;
constexpr int kGap = 10118;
constexpr int kReferenceLabel = 10119;
constexpr int kDismantlingLabel = 10120;
constexpr int kSharesLabel = 10121;
constexpr int kExpiryLabel = 10122;
constexpr int kNameLabel = 10126;
constexpr int kBookBuildingLabel = 10127;
// For amounts held in thousands: 100,000 thousands make 100 million.
constexpr double kThousandsPerHundredMillion = 100000.0;

std::string T(int id)
{
    return GetString(id);
}

std::string Price(double value)
{
    return GetString(kPriceText, value);
}

std::string Esc(const std::string& text)
{
    // For texts from the records: the card is HTML, so an angle bracket or ampersand in a name
    // would otherwise be read as markup.
    return HtmlEscaped(text);
}

const char* kRule = "<img src=\"hline.png\" /><br>";

// The lines the two cards share from the issue amount to the dismantling date.
void AppendIssueTerms(std::vector<std::string>& card, const ConvertibleBondPreset& bond)
{
    // The bullet opens each line of the card, and a line runs on until a fragment with a line
    // break. Amount, broker and TCRI therefore stand on one line, parted by the gap text.
    const std::string s = T(kBullet);
    card.push_back(s);
    card.push_back(T(kAmountLabel) + ": " + IssueAmountText(bond.amount) + T(kGap));
    card.push_back((bond.issuBroker.empty() ? T(kNoBrokerText) : Esc(bond.issuBroker)) + T(kGap));
    card.push_back("TCRI: " + Esc(bond.tcri) + "<br>");
    card.push_back(s);
    card.push_back(T(kTermLabel) + ": " + GetString(kIntegerText, bond.issuePeriod) + T(kGap));
    card.push_back(T(kSellBackLabel) + ": " + Price(bond.sellBack) + "<br>");
    card.push_back(s);
    // The bracket opened here is closed by the next fragment, after the premium.
    card.push_back(T(kConversionPriceLabel) + ": " + Price(bond.conversionPrice) + "(");
    // The premium the conversion price was fixed at, an issue term: not the quotes' premium of the
    // bond's price over its conversion value, which the lecturer's card labels kPremiumLabel.
    card.push_back(T(kIssuePremiumLabel) + GetString(kPercentText, static_cast<double>(bond.premiumRate)) + ")<br>");
    card.push_back(s);
    card.push_back(T(kListingLabel) + ": " + Esc(bond.listingDate) + "<br>");
    card.push_back(s);
    card.push_back(T(kDismantlingLabel) + ": " + Esc(bond.dismantlingDate) + "<br>");
}

// Ends with the closing tag of the bold that each calling card opens in its first fragment, so it
// must be the last block added.
void AppendBids(std::vector<std::string>& card, const ConvertibleBondPreset& bond)
{
    card.push_back(kRule);
    card.push_back("<font size=22>");
    card.push_back(T(kBidTitle) + "</font><br>");
    card.push_back(T(kBullet));
    card.push_back(T(kBidLabel) + ":<br>");
    // These three texts take the value into their own wording, so no label or colon is joined on.
    card.push_back(GetString(kAverageBid, static_cast<double>(bond.avgBidPrice)) + "<br>");
    card.push_back(GetString(kHighestBid, static_cast<double>(bond.maxBidPrice)) + "<br>");
    card.push_back(GetString(kLowestBid, static_cast<double>(bond.minBidPrice)) + "<br>");
    card.push_back("</b>");
}

// The reference price and the conversion terms under the parity line.
void AppendConversion(std::vector<std::string>& card, const ConvertibleBondPreset& bond, const CBCardQuote& quote)
{
    const std::string s = T(kBullet);
    card.push_back(s);
    card.push_back(T(kReferenceLabel) + ": " + Price(quote.referencePrice) + "<br>");
    card.push_back(s);
    card.push_back(T(kConversionPriceLabel) + ": " + Price(bond.conversionPrice) + "<br>");
    card.push_back(s);
    // Shown in thousands; the division is done in float, so 2500 shares give 2.5 with the fraction
    // kept.
    card.push_back(T(kSharesLabel) + ": " + Price(static_cast<float>(bond.conversionShares) / 1000.0f) + "<br>");
}

} // namespace

float BondParity(double stockPrice, float conversionPrice)
{
    // The negated test also catches NaN, so a conversion price that is zero, negative or not a
    // number gives a parity of 0 and no division.
    if (!(conversionPrice > 0))
        return 0;
    // The conversion value for each 100 of the bond's face: a stock at 50 with a conversion price
    // of 40 gives 125.
    return static_cast<float>(stockPrice) / conversionPrice * 100.0f;
}

std::string IssueAmountText(int amountInThousands)
{
    // The cast cuts and does not round: 550,000 thousands is 5.5 hundred millions and shows as 5,
    // and an amount under 100,000 shows as 0.
    return GetString(kIntegerText, static_cast<int>(amountInThousands / kThousandsPerHundredMillion))
        + T(kHundredMillionsText);
}

bool ListedWithinThreeMonths(const std::string& listingDate, const std::tm& now)
{
    // An empty or short date counts as not recent, so LecturerBondCard then shows the balance
    // figure and not a dash.
    if (listingDate.size() < kDashDateLength)
        return false;
    int year = 0, month = 0, day = 0;
    std::sscanf(listingDate.c_str(), "%4d-%2d-%2d", &year, &month, &day);
    month += kMonthsListedRecently;
    // A listing on 2024-11-15 gives month 14, which becomes month 2 of 2025. One correction is
    // enough, because only 3 is added to a month of at most 12.
    if (month > 12) {
        month -= 12;
        ++year;
    }
    std::tm settled {};
    // The shifted date is written as text first, because ExtractDateTime fills the tm from text.
    ExtractDateTime(GetString(kSlashDateText, year, month, day), settled);
    std::tm at = now;
    // Zero passes the test, so the very end of the three months still counts as within them.
    return DiffTime(at, settled) <= 0;
}

std::vector<std::string> LecturerBondCard(const ConvertibleBondPreset& bond, const GameCenter::ConvertibleBond_ZP& lecturer,
    const CBCardQuote& quote, const std::tm& now)
{
    const std::string s = T(kBullet);
    // The parity rests on the lecturer's conversion price, and the conversion line below prints
    // the same value. AppendConversion prints the preset's price, so this card does not use it.
    const float parity = BondParity(quote.stockPrice, lecturer.value9);
    std::vector<std::string> card { "<b>", "<font size=22>", T(kNameLabel) + ": " + Esc(bond.name) + "</font><br>", s,
        T(kParityLabel) + "(Parity) " + Price(parity) + "<br>", s,
        T(kReferenceLabel) + ": " + Price(quote.referencePrice) + "<br>", s,
        T(kConversionPriceLabel) + ": " + Price(lecturer.value9) + "<br>", s,
        T(kSharesLabel) + ": " + Price(static_cast<float>(bond.conversionShares) / 1000.0f) + "<br>", "<br>", kRule,
        "<font size=22>", T(kIssueTitle) + "</font><br>" };
    // Without a quote of the bond the price line is left out; a quote outside the regular trade
    // reads "-".
    if (quote.bondPrice >= 0) {
        card.push_back(s);
        // Only a price of exactly 0 reads as a dash here, as negative prices have been left out by
        // the test above.
        const std::string price = quote.bondPrice > 0 ? Price(quote.bondPrice) : std::string("-");
        // The old-quote colour goes around whatever the price reads, the dash included.
        card.push_back(T(kBondPriceLabel) + ": "
            + (quote.bondOld ? "<font color=\"" + std::string(kOldQuoteHex) + "\">" + price + "</font>" : price) + "<br>");
    }
    card.push_back(s);
    card.push_back(T(kIssuePriceLabel) + ": " + Price(bond.issuePrice14399) + "<br>");
    std::string amount;
    // The product is taken in double, past the range of a 32-bit int: 3,000,000 becomes
    // 3,000,000,000.
    FormatAmountWithUnit(static_cast<double>(bond.issueAmount14399) * 1000.0, amount, 2, false);
    card.push_back(s);
    card.push_back(T(kAmountLabel) + ": " + amount + "<br>");
    // The balance is reported from the third month after the listing, and the premium needs the
    // bond's ask and a parity: a figure that is not there yet reads "-", as on the bond lists.
    const bool balanceReported = !ListedWithinThreeMonths(lecturer.text12, now);
    card.push_back(s);
    card.push_back(T(kBalanceLabel) + ": "
        + (balanceReported ? GetString(kPercentText, static_cast<double>(lecturer.value18)) : std::string("-")) + "<br>");
    // The parity test also guards the division below, since BondParity returns 0 when there is no
    // usable conversion price.
    const bool priced = quote.bondPrice > 0 && quote.bondAsk > 0 && parity > 0;
    card.push_back(s);
    // How far the ask stands above the parity: an ask of 130 over a parity of 125 gives 4 percent,
    // and an ask below the parity gives a negative figure.
    card.push_back(T(kPremiumLabel) + ": "
        + (priced ? GetString(kPercentText, (quote.bondAsk / static_cast<double>(parity) - 1.0) * 100.0) : std::string("-"))
        + "<br>");
    card.push_back(s);
    card.push_back(T(kListingLabel) + ": " + Esc(lecturer.text12) + "<br>");
    card.push_back(s);
    // date36 takes the place of date13 whenever it is not empty.
    card.push_back(T(kExpiryLabel) + ": " + Esc(lecturer.date36.empty() ? lecturer.date13 : lecturer.date36) + "<br>");
    card.push_back("<font size=22>");
    card.push_back(T(kDaysLeftLabel) + ": " + GetString(kIntegerText, lecturer.int17) + "</font><br>");
    card.push_back("<br>");
    card.push_back(kRule);
    card.push_back("<font size=22>");
    card.push_back(T(kHaltTitle) + "</font><br>");
    card.push_back(s);
    card.push_back(T(kHaltFromLabel) + ": " + Esc(bond.startStopingConversion) + "<br>");
    card.push_back(s);
    card.push_back(T(kHaltToLabel) + ": " + Esc(bond.endStopingConversion) + "<br>");
    // Ends the bold opened by the card's first fragment; this card has no bid block to do it.
    card.push_back("</b>");
    return card;
}

std::vector<std::string> InductionBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote)
{
    const std::string s = T(kBullet);
    // Uses the same preset conversion price that AppendConversion prints, so the parity and the
    // price shown under it agree.
    const float parity = BondParity(quote.stockPrice, bond.conversionPrice);
    // Of the two closing font tags, the first ends the colour and the second the size, so the
    // conversion lines below return to normal type.
    std::vector<std::string> card { "<b>", "<font size=22>",
        T(kParityLabel) + "(Parity) <font color=\"#2ea7df\">" + Price(parity) + "</font></font><br>" };
    AppendConversion(card, bond, quote);
    card.push_back(kRule);
    card.push_back("<font size=22>");
    card.push_back(T(kIssueTitle) + "</font><br>");
    card.push_back(s);
    card.push_back(T(kApprovalLabel) + ": " + Esc(bond.approvalDate) + "<br>");
    card.push_back(s);
    card.push_back(T(kFilingLabel) + ": " + Esc(bond.receiveDate) + "<br>");
    card.push_back(s);
    card.push_back(T(kEffectiveLabel) + ": " + Esc(bond.effectiveDate) + "<br>");
    card.push_back(s);
    // The tilde stays between the two dates even when one of them is empty.
    card.push_back(T(kBookBuildingLabel) + ": " + Esc(bond.inquiryBidDateBegin) + "~" + Esc(bond.inquiryBidDateEnd) + "<br>");
    AppendIssueTerms(card, bond);
    // AnalysisBondCard shows no expiry date, so this line is added here and not inside
    // AppendIssueTerms.
    card.push_back(s);
    card.push_back(T(kExpiryLabel) + ": " + Esc(bond.expiryDate) + "<br>");
    AppendBids(card, bond);
    return card;
}

// Uses the same shared blocks as InductionBondCard, but is headed by the bond's name and leaves
// out the approval, filing, effective, book-building and expiry dates.
std::vector<std::string> AnalysisBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote)
{
    const std::string s = T(kBullet);
    const float parity = BondParity(quote.stockPrice, bond.conversionPrice);
    std::vector<std::string> card { "<b>", "<font size=22>", T(kNameLabel) + ": " + Esc(bond.name) + "</font><br>", s,
        T(kParityLabel) + "(Parity) " + Price(parity) + "<br>" };
    AppendConversion(card, bond, quote);
    card.push_back("<br>");
    card.push_back(kRule);
    card.push_back("<font size=22>");
    card.push_back(T(kIssueTitle) + "</font><br>");
    AppendIssueTerms(card, bond);
    card.push_back("<br>");
    AppendBids(card, bond);
    return card;
}
