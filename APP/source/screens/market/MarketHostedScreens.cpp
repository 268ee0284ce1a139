#include "screens/market/MarketHostedScreens.h"

#include "screens/bigk/MarketBigKIndependentUI.h"
#include "screens/bigk/MarketFutureAfterHoursBigKIndependentUI.h"
#include "screens/bigk/MarketFutureBigKIndependentUI.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/PendingScreenUI.h"

namespace {

using Maker = CustomUI* (*)(int kind, const std::string& symbol);
using StockSetter = void (*)(CustomUI& screen, const std::vector<std::string>& symbols);

struct HostedScreen {
    const char* className;
    int titleText;
    // Null until the screen's family lands: a placeholder stands in.
    Maker make;
    // The screens that list stocks take them through this.
    StockSetter setStocks = nullptr;
};

template <typename Screen>
CustomUI* Make(int kind, const std::string&)
{
    return new Screen(kind);
}

CustomUI* MakeMarketInduction(int, const std::string& symbol)
{
    return new MarketInductionUI(symbol);
}

CustomUI* MakeMarketTxfInduction(int, const std::string& symbol)
{
    return new MarketTxfInductionUI(symbol);
}

// One line per hosted screen.
constexpr HostedScreen kHostedScreens[] = {
    { "MarketInductionUI", 13110, MakeMarketInduction },
    { "MarketTxfInductionUI", 13111, MakeMarketTxfInduction },
    { "MarketBigKUI", 9904, &Make<MarketBigKUI> },
    { "MarketBigKIndependentUI", 9904, &Make<MarketBigKIndependentUI> },
    { "MarketFutureBigKUI", 9906, &Make<MarketFutureBigKUI> },
    { "MarketFutureBigKIndependentUI", 9906, &Make<MarketFutureBigKIndependentUI> },
    { "MarketFutureAfterHoursBigKUI", 9907, &Make<MarketFutureAfterHoursBigKUI> },
    { "MarketFutureAfterHoursBigKIndependentUI", 9907, &Make<MarketFutureAfterHoursBigKIndependentUI> },
    { "ContributionUI", 13112, nullptr },
    { "TopStockUI", 13114, nullptr },
};

const HostedScreen* Find(const std::string& className)
{
    for (const HostedScreen& screen : kHostedScreens) {
        if (className == screen.className)
            return &screen;
    }
    return nullptr;
}

CustomUI* Create(const std::string& className, int kind, const std::string& symbol, int titleText, bool embedded)
{
    const HostedScreen* screen = Find(className);
    if (screen && screen->make)
        return screen->make(kind, symbol);
    return new PendingScreenUI(className, GetString(titleText > 0 || !screen ? titleText : screen->titleText), embedded);
}

} // namespace

CustomUI* CreateMarketInductionScreen(const std::string& symbol)
{
    const bool future = symbol == "TXF";
    return Create(future ? "MarketTxfInductionUI" : "MarketInductionUI", 0, symbol,
        future ? 13111 : (symbol == "OTC99" ? 13113 : 13110), true);
}

CustomUI* CreateMarketBigKScreen(int kind, bool detached)
{
    std::string className;
    int title = 0;
    switch (kind) {
    case 100001:
        className = "MarketFutureBigKUI";
        title = 9906;
        break;
    case 100101:
        className = "MarketFutureAfterHoursBigKUI";
        title = 9907;
        break;
    default:
        className = "MarketBigKUI";
        title = kind == 101 ? 9905 : 9904;
        break;
    }
    if (detached)
        className.replace(className.size() - 2, 2, "IndependentUI");
    return Create(className, kind, {}, title, !detached);
}

CustomUI* CreateContributionScreen()
{
    return Create("ContributionUI", 0, {}, 0, true);
}

CustomUI* CreateTopStockScreen()
{
    return Create("TopStockUI", 0, {}, 0, true);
}

void HandStocksTo(CustomUI& screen, const std::vector<std::string>& symbols)
{
    const HostedScreen* hosted = Find(screen.GetClassName());
    if (hosted && hosted->make && hosted->setStocks)
        hosted->setStocks(screen, symbols);
}
