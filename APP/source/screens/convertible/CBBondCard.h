#pragma once
// The bond card beside the convertible-bond chart: the bond's parity, reference price, conversion
// terms, issue dates and bid results as lines of rich text for the card's HTML viewer. Texts of the
// bond table are escaped before they enter the card.
#include <string>
#include <vector>

class ConvertibleBondPreset;

// What the card needs beside the bond's row of the bond table.
struct CBCardQuote {
    // The stock's last price and its reference price (the page frame's).
    double stockPrice { 0 };
    double referencePrice { 0 };
};

// The stock's price as a share of the bond's conversion price, times 100; 0 without a positive
// conversion price.
float BondParity(double stockPrice, float conversionPrice);

// The card lines of the signal edition's tab and of the analysis tab (its card without the
// lecturer's record: the bond's name first, the issue terms, the dates and the bid results).
std::vector<std::string> InductionBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote);
std::vector<std::string> AnalysisBondCard(const ConvertibleBondPreset& bond, const CBCardQuote& quote);

// The issue amount of the table (in thousands of dollars) in hundreds of millions, as the card
// shows it.
std::string IssueAmountText(int amountInThousands);
