#pragma once
// What the main frame hands the quote browser before it shows it: the stock to show and the list
// its previous and next buttons step through.
#include <string>
#include <vector>

class BrowsePage {
public:
    virtual ~BrowsePage() = default;

    virtual void OpenWithList(const std::string& symbol, const std::vector<std::string>& list) = 0;
};
