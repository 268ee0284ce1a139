#pragma once
// A labelled value of a stock-list row, found by its key: a convertible bond of the stock with its
// name, bond id, listed flag and price text. A listed cell shows its value; one not yet listed says
// so instead.
#include <string>

struct StockCell {
    // The cell's value from a stored match reply (the element as XML text): the matched price,
    // or "-" without one and while the session's regular trading has not reached the bond.
    void SetPriceFromMatch(const std::string& matchText);

    std::string title;
    std::string key;
    bool active { false };
    std::string value;
};
