#pragma once
// The screens of other families that the market pages host: the induction pages of the index
// mini charts, the big-K charts of the market page frame (also in detached windows), and the
// contribution and top-stock popups of the market overview. A family that has not landed yet is
// represented by a placeholder that says so; when it lands, its line in the table of
// MarketHostedScreens.cpp names its constructor instead.
#include <string>
#include <vector>

class CustomUI;

// The induction page of "Y9999", "OTC99" (MarketInductionUI) or "TXF" (MarketTxfInductionUI).
CustomUI* CreateMarketInductionScreen(const std::string& symbol);
// The big-K chart of kind 1 or 101 (MarketBigKUI), 100001 (MarketFutureBigKUI) or 100101
// (MarketFutureAfterHoursBigKUI); detached: their "IndependentUI" variants.
CustomUI* CreateMarketBigKScreen(int kind, bool detached);
// The index-point contribution popup (ContributionUI).
CustomUI* CreateContributionScreen();
// The popup list of the top stocks (TopStockUI), and the stocks it lists.
CustomUI* CreateTopStockScreen();
void HandStocksTo(CustomUI& screen, const std::vector<std::string>& symbols);
