#pragma once
// The bond card beside the convertible-bond chart: the bond's parity, reference price, conversion
// terms, issue dates and bid results as lines of rich text for the card's HTML viewer. Texts of the
// bond table are escaped before they enter the card.
#include "data/GameCenter.h"

#include <ctime>
#include <string>
#include <vector>

class ConvertibleBondPreset;

// What the card needs beside the bond's row of the bond table.
struct CBCardQuote {
    // The stock's last price and its reference price (the page frame's).
    double stockPrice { 0 };
    double referencePrice { 0 };
    // The bond's price after the session rules, -1 while no quote of the bond was read; the ask of
    // its latest match.
    double bondPrice { -1 };
    double bondAsk { 0 };
    // The bond's quote stream is away: its price stands in the grey of an old quote.
    bool bondOld { false };
};

// The stock's price as a share of the bond's conversion price, times 100; 0 without a positive
// conversion price.
float BondParity(double stockPrice, float conversionPrice);

// The card lines of the signal edition's tab and of the analysis tab (its card without the
// lecturer's record: the bond's name first, the issue terms, the dates and the bid results).
std::vector<std::string> InductionBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote);
std::vector<std::string> AnalysisBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote);

// The analysis tab's card when the lecturer's list holds the bond: its conversion price, balance,
// listing and maturity from the lecturer's record, the quote and premium of the bond itself, and the
// conversion halt. `now` is Taiwan time.
std::vector<std::string> LecturerBondCard(const ConvertibleBondPreset& bond, const GameCenter::ConvertibleBond_ZP& lecturer,
    const CBCardQuote& quote, const std::tm& now);
// True while three months after the listing date ("yyyy-mm-dd") have not passed at `now`; a date
// shorter than ten characters is never recent.
bool ListedWithinThreeMonths(const std::string& listingDate, const std::tm& now);

// The issue amount of the table (in thousands of dollars) in hundreds of millions, as the card
// shows it.
std::string IssueAmountText(int amountInThousands);
