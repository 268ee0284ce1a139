#pragma once
// The value texts of the order dialogs' label/value lists, and the amount of an order, exactly:
// lots of 1000 shares times a price in hundredths is a whole number of dollars (10.15 x 7 lots is
// 71,050).
#include <cstdint>
#include <string>
#include <vector>

// Dollars of lots x 1000 shares at the price (hundredths).
int64_t OrderAmount(int lots, int64_t price);

// In order: the trading account, the stock text, the shares (lots x 1000, CountText); then for a
// limit order ("L") its price (text 9) and amount (CountText), for a market order ("M") the market
// text (147) and "-"; any other kind ends after the shares.
std::vector<std::string> OrderDialogValues(const std::string& account, const std::string& stockText, int lots,
    const std::string& kind, int64_t price);

// Text 9 of a price in hundredths; a number of shares or dollars grouped by three, as the order list
// writes it (1,537,500).
std::string PriceText(int64_t price);
std::string CountText(int64_t count);
