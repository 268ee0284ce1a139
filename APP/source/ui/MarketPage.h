#pragma once
// What the main frame hands the market page when a screen opens it on a sub-page.
class MarketPage {
public:
    virtual ~MarketPage() = default;

    virtual void SetSubPage(int page) = 0;
};
