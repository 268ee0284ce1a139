/*
 * Creates the screens the market pages host by looking up a maker under the class name and falling
 * back to a titled placeholder. The public Create functions only choose class name, title and kind
 * or symbol; the shared Create does the lookup. Makers must be registered before a screen is
 * requested, since a placeholder already handed out is not exchanged later.
 */
#include "screens/market/MarketHostedScreens.h"

#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/PendingScreenUI.h"

#include <map>

namespace {

struct HostedScreen {
    const char* className;
    int titleText;
};

struct HostedMaker {
    HostedScreenMaker make = nullptr;
    HostedStockSetter setStocks = nullptr;
};

// One line per hosted screen, with the title its placeholder shows while it has no maker.
constexpr HostedScreen kHostedScreens[] = {
    { "MarketInductionUI", 13110 },
    { "MarketTxfInductionUI", 13111 },
    { "MarketBigKUI", 9904 },
    { "MarketBigKIndependentUI", 9904 },
    { "MarketFutureBigKUI", 9906 },
    { "MarketFutureBigKIndependentUI", 9906 },
    { "MarketFutureAfterHoursBigKUI", 9907 },
    { "MarketFutureAfterHoursBigKIndependentUI", 9907 },
    { "ContributionUI", 13112 },
    { "TopStockUI", 13114 },
};

// Built on first use, so a registration made during static initialisation also finds a constructed
// map.
std::map<std::string, HostedMaker>& Makers()
{
    static std::map<std::string, HostedMaker> makers;
    return makers;
}

const HostedScreen* Find(const std::string& className)
{
    for (const HostedScreen& screen : kHostedScreens) {
        if (className == screen.className)
            return &screen;
    }
    return nullptr;
}

// An entry whose make is null counts as not registered.
const HostedMaker* FindMaker(const std::string& className)
{
    auto it = Makers().find(className);
    return it != Makers().end() && it->second.make ? &it->second : nullptr;
}

// Kind and symbol reach only a maker, title and embedded only the placeholder. A titleText of 0
// takes the table's title, so "ContributionUI" shows 13112.
CustomUI* Create(const std::string& className, int kind, const std::string& symbol, int titleText, bool embedded)
{
    if (const HostedMaker* maker = FindMaker(className))
        return maker->make(kind, symbol);
    const HostedScreen* screen = Find(className);
    return new PendingScreenUI(className, GetString(titleText > 0 || !screen ? titleText : screen->titleText), embedded);
}

} // namespace

// Registering again replaces both functions; leaving out setStocks clears an earlier setter.
void RegisterMarketHostedScreen(const std::string& className, HostedScreenMaker make, HostedStockSetter setStocks)
{
    Makers()[className] = { make, setStocks };
}

CustomUI* CreateMarketInductionScreen(const std::string& symbol)
{
    // Every symbol but "TXF" shares one class, so "OTC99" needs its own title passed in.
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
    // Kind 101 differs from 1 only in title here; the maker still receives the kind itself.
    default:
        className = "MarketBigKUI";
        title = kind == 101 ? 9905 : 9904;
        break;
    }
    // Swaps the trailing "UI": "MarketBigKUI" becomes "MarketBigKIndependentUI".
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

// Does nothing when the screen's class has no maker or no setter.
void HandStocksTo(CustomUI& screen, const std::vector<std::string>& symbols)
{
    const HostedMaker* hosted = FindMaker(screen.GetClassName());
    if (hosted && hosted->setStocks)
        hosted->setStocks(screen, symbols);
}
