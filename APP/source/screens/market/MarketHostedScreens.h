#pragma once
// The screens of other families that the market pages host: the induction pages of the index
// mini charts, the big-K charts of the market page frame (also in detached windows), and the
// contribution and top-stock popups of the market overview. Their families register their makers
// (the composition root, app/ScreenRegistry.cpp, does at start-up); a screen without one is
// represented by a placeholder that says it is not available yet.
#include <string>
#include <vector>

class CustomUI;

// A hosted screen of its class: the big-K charts take their kind, the induction pages their symbol.
using HostedScreenMaker = CustomUI* (*)(int kind, const std::string& symbol);
// The screens that list stocks take them through this.
using HostedStockSetter = void (*)(CustomUI& screen, const std::vector<std::string>& symbols);
// Registers (or replaces) the maker of a hosted class.
void RegisterMarketHostedScreen(const std::string& className, HostedScreenMaker make, HostedStockSetter setStocks = nullptr);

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
