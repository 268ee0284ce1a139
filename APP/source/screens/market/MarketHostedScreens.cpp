#include "screens/market/MarketHostedScreens.h"

#include "shell/StringPreset.h"
#include "ui/PendingScreenUI.h"

namespace {

using Maker = CustomUI* (*)(int kind, const std::string& symbol);

struct HostedScreen {
    const char* className;
    int titleText;
    // Null until the screen's family lands: a placeholder stands in.
    Maker make;
};

// One line per hosted screen.
constexpr HostedScreen kHostedScreens[] = {
    { "MarketUI", 9903, nullptr },
    { "MarketIndependentUI", 9903, nullptr },
    { "MarketInductionUI", 13110, nullptr },
    { "MarketTxfInductionUI", 13111, nullptr },
    { "MarketBigKUI", 9904, nullptr },
    { "MarketBigKIndependentUI", 9904, nullptr },
    { "MarketFutureBigKUI", 9906, nullptr },
    { "MarketFutureBigKIndependentUI", 9906, nullptr },
    { "MarketFutureAfterHoursBigKUI", 9907, nullptr },
    { "MarketFutureAfterHoursBigKIndependentUI", 9907, nullptr },
    { "ContributionUI", 13112, nullptr },
};

CustomUI* Create(const std::string& className, int kind, const std::string& symbol, int titleText, bool embedded)
{
    for (const HostedScreen& screen : kHostedScreens) {
        if (className != screen.className)
            continue;
        if (screen.make)
            return screen.make(kind, symbol);
        return new PendingScreenUI(className, GetString(titleText > 0 ? titleText : screen.titleText), embedded);
    }
    return new PendingScreenUI(className, {}, embedded);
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

CustomUI* CreateMarketOverviewScreen(bool detached)
{
    return Create(detached ? "MarketIndependentUI" : "MarketUI", 0, {}, 0, !detached);
}

CustomUI* CreateContributionScreen()
{
    return Create("ContributionUI", 0, {}, 0, true);
}
