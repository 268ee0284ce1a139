/*
 * Ties class names, as texts, to functions that build the screens, so that a page can be made from
 * its name alone. Small templates turn each constructor into a plain function of one of three
 * shapes: no argument, a StockPageHost, or a kind and a symbol. Three functions hand pairs of name
 * and maker to three registries, and RegisterScreenMakers runs them and installs the way from the
 * login to the main frame. Registering passes on addresses only; a screen is constructed when its
 * maker is called.
 */
#include "app/ScreenRegistry.h"

#include "screens/ai/AIPageframeUI.h"
#include "screens/ai/AnalyseBrixKamaUI.h"
#include "screens/bigk/MarketBigKIndependentUI.h"
#include "screens/bigk/MarketFutureAfterHoursBigKIndependentUI.h"
#include "screens/bigk/MarketFutureBigKIndependentUI.h"
#include "screens/brix/AnalyseBrixChartUI.h"
#include "screens/brix/AnalyseBrixInductionMiniUI.h"
#include "screens/brix/AnalyseBrixInductionUI.h"
#include "screens/brix/AnalyseBrixRealtimeChartUI.h"
#include "screens/brix/AnalyseBrixScoutUI.h"
#include "screens/brix/AnalyseTavInductionMiniUI.h"
#include "screens/brix/AnalyseTavInductionUI.h"
#include "screens/browse/ViewBrowseUI.h"
#include "screens/browse/ViewExponentUI.h"
#include "screens/charts/AnalyseRealtimeChartMiniUI.h"
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/AnalyseChartUI.h"
#include "screens/charts/AnalyseTavChartUI.h"
#include "screens/charts/AnalyseTavRealtimeChartUI.h"
#include "screens/charts/AnalyseUnlistedChartMiniUI.h"
#include "screens/charts/AnalyseUnlistedChartUI.h"
#include "screens/chips/AnalyseBrokerUI.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseDaytradeUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseMainforceUI.h"
#include "screens/chips/AnalyseMarginUI.h"
#include "screens/convertible/AnalyseCBInductionMiniUI.h"
#include "screens/convertible/AnalyseCBInductionUI.h"
#include "screens/convertible/AnalyseCBMiniUI.h"
#include "screens/convertible/AnalyseCBUI.h"
#include "screens/convertible/ConvertibleBondAfterUI.h"
#include "screens/convertible/ConvertibleBondASUI.h"
#include "screens/convertible/ConvertibleBondBeforeUI.h"
#include "screens/convertible/ConvertibleBondUI.h"
#include "screens/convertible/ConvertibleBondZPStgUI.h"
#include "screens/convertible/ConvertibleBondZPUI.h"
#include "screens/convertible/PowerCBPageframeUI.h"
#include "screens/dashboard/ViewBlockUI.h"
#include "screens/dialogs/WarningUI.h"
#include "screens/finance/AnalyseCalculateUI.h"
#include "screens/finance/AnalyseDailyUI.h"
#include "screens/finance/AnalyseFinanceUI.h"
#include "screens/finance/AnalyseFluidUI.h"
#include "screens/frame/MainFrameScreens.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/MainUI.h"
#include "screens/frame/SettingPageframeUI.h"
#include "screens/frame/WebUI.h"
#include "screens/holders/AnalysePriceUI.h"
#include "screens/holders/AnalyseShareholderUI.h"
#include "screens/holders/AnalyseSupervisorUI.h"
#include "screens/induction/AnalyseInductionMiniUI.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/induction/AnalyseLMInductionMiniUI.h"
#include "screens/induction/AnalyseLMInductionUI.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "screens/induction/PageframeInductionHost.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/MarketCalendarUI.h"
#include "screens/kestrin/AnalyseKNFluidUI.h"
#include "screens/kestrin/AnalyseKNInductionMiniUI.h"
#include "screens/kestrin/AnalyseKNReportUI.h"
#include "screens/kline/ViewDetailUI.h"
#include "screens/kline/ViewTechUI.h"
#include "screens/klinetab/AnalyseFullKUI.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "screens/klinetab/AnalyseUnlistedKlineUI.h"
#include "screens/market/MarketHostedScreens.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/marketlists/BrokerPageframeUI.h"
#include "screens/marketlists/CompareUI.h"
#include "screens/marketlists/EtfPageframeUI.h"
#include "screens/news/AnalyseCalendarUI.h"
#include "screens/news/DailyInformationUI.h"
#include "screens/news/GlobalNewsUI.h"
#include "screens/news/InformationUI.h"
#include "screens/news/NewsUI.h"
#include "screens/overview/ContributionUI.h"
#include "screens/overview/FuturesUI.h"
#include "screens/marketlists/ZPFuturesUI.h"
#include "screens/overview/RiseFallPageframeUI.h"
#include "screens/overview/TopStockUI.h"
#include "screens/rankings/ToplegalPageframeUI.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/stock/AnalysisTabFactory.h"
#include "screens/stock/TreasurePageframeUI.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/stock/VolumePageframeUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/ConbineTAVPageframeUI.h"
#include "screens/strategy/ConditionTavPageframeUI.h"
#include "screens/strategy/PoolPageframeUI.h"
#include "screens/strategy/PoolTavPageframeUI.h"
#include "screens/strategy/PowerBrixPageframeUI.h"
#include "screens/strategy/PowerKNFilterPageframeUI.h"
#include "screens/strategy/PowerKNFivePageframeUI.h"
#include "screens/strategy/PowerKNPageframeUI.h"
#include "screens/strategy/PowerLMPageframeUI.h"
#include "screens/strategy/PowerLMViewPageframeUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "ui/CustomUI.h"
#include "ui/MainFrameAccess.h"

#include <memory>

namespace {

// Gives every class a function of its own whose address can be registered: MakeScreen<MainUI>
// builds a MainUI and returns it as a CustomUI*. That conversion needs the full class definition,
// so the headers above cannot be replaced by forward declarations.
template <typename Screen>
CustomUI* MakeScreen()
{
    // The pointer goes out raw and no copy of it is kept here, so the caller has to take charge of
    // the screen.
    return new Screen();
}

// An analysis tab of the class on its stock page frame.
template <typename Tab>
CustomUI* MakeTab(StockPageHost& host)
{
    // Compiles only for a class that can be built from a StockPageHost reference; a tab without
    // such a constructor stops the build instead of failing when it is first opened.
    return new Tab(host);
}

// An induction tab reads the stock page frame through its induction host.
template <typename Tab>
CustomUI* MakeInductionTab(StockPageHost& host)
{
    // Every call makes a new adapter and gives it away as a unique_ptr, so no two tabs share one;
    // the stock page host behind it stays the caller's object.
    return new Tab(std::make_unique<PageframeInductionHost>(host));
}

// The hosted makers share the signature of kind and symbol, so that screens with different
// constructors fit into one registry. The parameter a screen has no use for is left unnamed and
// dropped; here that is the symbol.
template <typename Screen>
CustomUI* MakeHosted(int kind, const std::string&)
{
    return new Screen(kind);
}

// The counterpart of MakeHosted: called with kind 1 and a symbol S, it returns a Screen built from
// S, and the 1 is lost. A caller's kind therefore has no effect on screens registered with this
// maker.
template <typename Screen>
CustomUI* MakeHostedOnSymbol(int, const std::string& symbol)
{
    return new Screen(symbol);
}

// A popup of the market overview: it takes neither kind nor symbol.
template <typename Screen>
CustomUI* MakeHostedPopup(int, const std::string&)
{
    return new Screen();
}

// Hands the stocks to a popup that already exists, since MakeHostedPopup has no way to pass a list
// to the constructor.
void SetTopStocks(CustomUI& screen, const std::vector<std::string>& symbols)
{
    // The pointer form of dynamic_cast gives null for another class, so a screen that is not a
    // TopStockUI is left untouched and no bad_cast is thrown.
    if (auto* popup = dynamic_cast<TopStockUI*>(&screen))
        popup->SetStocks(symbols);
}

// The name is a text that the compiler does not compare with the class, so a misspelt one still
// builds; every entry here spells both alike, and no name occurs twice. A new tab needs its header
// above and one line here, with the maker that fits its constructor.
void RegisterAnalysisTabs()
{
    RegisterAnalysisTab("AnalyseRealtimeChartUI", &MakeTab<AnalyseRealtimeChartUI>);
    RegisterAnalysisTab("AnalyseRealtimeChartMiniUI", &MakeTab<AnalyseRealtimeChartMiniUI>);
    RegisterAnalysisTab("AnalyseUnlistedChartUI", &MakeTab<AnalyseUnlistedChartUI>);
    RegisterAnalysisTab("AnalyseUnlistedChartMiniUI", &MakeTab<AnalyseUnlistedChartMiniUI>);
    RegisterAnalysisTab("AnalyseTavRealtimeChartUI", &MakeTab<AnalyseTavRealtimeChartUI>);
    RegisterAnalysisTab("AnalyseTavChartUI", &MakeTab<AnalyseTavChartUI>);
    RegisterAnalysisTab("AnalyseBrixRealtimeChartUI", &MakeTab<AnalyseBrixRealtimeChartUI>);
    RegisterAnalysisTab("AnalyseBrixChartUI", &MakeTab<AnalyseBrixChartUI>);
    RegisterAnalysisTab("AnalyseBrixScoutUI", &MakeTab<AnalyseBrixScoutUI>);
    RegisterAnalysisTab("AnalyseChartUI", &MakeTab<AnalyseChartUI>);
    // No header above bears the name AnalyseKUI; the class arrives through another of them, so
    // removing an include that looks unused can break this line.
    RegisterAnalysisTab("AnalyseKUI", &MakeTab<AnalyseKUI>);
    RegisterAnalysisTab("AnalyseFullKUI", &MakeTab<AnalyseFullKUI>);
    RegisterAnalysisTab("AnalyseKlineUI", &MakeTab<AnalyseKlineUI>);
    RegisterAnalysisTab("AnalyseUnlistedKlineUI", &MakeTab<AnalyseUnlistedKlineUI>);
    RegisterAnalysisTab("AnalyseTavWavebandUI", &MakeTab<AnalyseTavWavebandUI>);
    // The induction tabs from here to AnalyseTavInductionMiniUI are built on the adapter.
    // AnalyseBrixKamaUI stands among them but takes the stock page host directly, hence its
    // MakeTab.
    RegisterAnalysisTab("AnalyseInductionUI", &MakeInductionTab<AnalyseInductionUI>);
    RegisterAnalysisTab("AnalyseInductionMiniUI", &MakeInductionTab<AnalyseInductionMiniUI>);
    RegisterAnalysisTab("AnalyseLMInductionUI", &MakeInductionTab<AnalyseLMInductionUI>);
    RegisterAnalysisTab("AnalyseLMInductionMiniUI", &MakeInductionTab<AnalyseLMInductionMiniUI>);
    RegisterAnalysisTab("AnalyseBrixInductionUI", &MakeInductionTab<AnalyseBrixInductionUI>);
    RegisterAnalysisTab("AnalyseBrixKamaUI", &MakeTab<AnalyseBrixKamaUI>);
    RegisterAnalysisTab("AnalyseBrixInductionMiniUI", &MakeInductionTab<AnalyseBrixInductionMiniUI>);
    RegisterAnalysisTab("AnalyseTavInductionUI", &MakeInductionTab<AnalyseTavInductionUI>);
    RegisterAnalysisTab("AnalyseTavInductionMiniUI", &MakeInductionTab<AnalyseTavInductionMiniUI>);
    RegisterAnalysisTab("AnalyseCBUI", &MakeTab<AnalyseCBUI>);
    RegisterAnalysisTab("AnalyseCBMiniUI", &MakeTab<AnalyseCBMiniUI>);
    // The constructor decides the maker, not the name: both CB induction tabs are built from the
    // stock page host itself, without the adapter.
    RegisterAnalysisTab("AnalyseCBInductionUI", &MakeTab<AnalyseCBInductionUI>);
    RegisterAnalysisTab("AnalyseCBInductionMiniUI", &MakeTab<AnalyseCBInductionMiniUI>);
    RegisterAnalysisTab("AnalyseReportUI", &MakeTab<AnalyseReportUI>);
    RegisterAnalysisTab("AnalyseKNReportUI", &MakeTab<AnalyseKNReportUI>);
    RegisterAnalysisTab("AnalyseLegalUI", &MakeTab<AnalyseLegalUI>);
    RegisterAnalysisTab("AnalyseMainforceUI", &MakeTab<AnalyseMainforceUI>);
    RegisterAnalysisTab("AnalyseMarginUI", &MakeTab<AnalyseMarginUI>);
    RegisterAnalysisTab("AnalyseDaytradeUI", &MakeTab<AnalyseDaytradeUI>);
    RegisterAnalysisTab("AnalysePriceUI", &MakeTab<AnalysePriceUI>);
    RegisterAnalysisTab("AnalyseShareholderUI", &MakeTab<AnalyseShareholderUI>);
    RegisterAnalysisTab("AnalyseSupervisorUI", &MakeTab<AnalyseSupervisorUI>);
    RegisterAnalysisTab("AnalyseChipsUI", &MakeTab<AnalyseChipsUI>);
    RegisterAnalysisTab("AnalyseBrokerUI", &MakeTab<AnalyseBrokerUI>);
    RegisterAnalysisTab("AnalyseCalendarUI", &MakeTab<AnalyseCalendarUI>);
    RegisterAnalysisTab("AnalyseFluidUI", &MakeTab<AnalyseFluidUI>);
    RegisterAnalysisTab("AnalyseKNFluidUI", &MakeTab<AnalyseKNFluidUI>);
    // The KN induction tabs do without the adapter too. This class, like AnalyseKUI, has no header
    // of its own name above.
    RegisterAnalysisTab("AnalyseKNInductionUI", &MakeTab<AnalyseKNInductionUI>);
    RegisterAnalysisTab("AnalyseKNInductionMiniUI", &MakeTab<AnalyseKNInductionMiniUI>);
    RegisterAnalysisTab("AnalyseFinanceUI", &MakeTab<AnalyseFinanceUI>);
    RegisterAnalysisTab("AnalyseCalculateUI", &MakeTab<AnalyseCalculateUI>);
    RegisterAnalysisTab("AnalyseDailyUI", &MakeTab<AnalyseDailyUI>);
}

// The pages of the main frame's page table that are built, its index bar and the window's news.
void RegisterMainFrameScreens()
{
    // MakeScreen passes no argument, so a page of this registry is built without being told a
    // stock or a list; what its opener wants shown has to reach it another way.
    RegisterMainFrameScreen("MainUI", &MakeScreen<MainUI>);
    RegisterMainFrameScreen("WarningUI", &MakeScreen<WarningUI>);
    RegisterMainFrameScreen("WebUI", &MakeScreen<WebUI>);
    RegisterMainFrameScreen("SettingPageframeUI", &MakeScreen<SettingPageframeUI>);
    RegisterMainFrameScreen("ViewDetailUI", &MakeScreen<ViewDetailUI>);
    RegisterMainFrameScreen("ViewTechUI", &MakeScreen<ViewTechUI>);
    RegisterMainFrameScreen("ViewBlockUI", &MakeScreen<ViewBlockUI>);
    RegisterMainFrameScreen("ViewBrowseUI", &MakeScreen<ViewBrowseUI>);
    RegisterMainFrameScreen("ViewPageframeUI", &MakeScreen<ViewPageframeUI>);
    RegisterMainFrameScreen("TreasurePageframeUI", &MakeScreen<TreasurePageframeUI>);
    RegisterMainFrameScreen("VolumePageframeUI", &MakeScreen<VolumePageframeUI>);
    RegisterMainFrameScreen("MarketPageframeUI", &MakeScreen<MarketPageframeUI>);
    RegisterMainFrameScreen("NewsUI", &MakeScreen<NewsUI>);
    RegisterMainFrameScreen("InformationUI", &MakeScreen<InformationUI>);
    RegisterMainFrameScreen("DailyInformationUI", &MakeScreen<DailyInformationUI>);
    RegisterMainFrameScreen("IndustryPageframeUI", &MakeScreen<IndustryPageframeUI>);
    RegisterMainFrameScreen("IndustryListUI", &MakeScreen<IndustryListUI>);
    RegisterMainFrameScreen("MarketCalendarUI", &MakeScreen<MarketCalendarUI>);
    RegisterMainFrameScreen("ViewExponentUI", &MakeScreen<ViewExponentUI>);
    RegisterMainFrameScreen("GlobalNewsUI", &MakeScreen<GlobalNewsUI>);
    RegisterMainFrameScreen("BrokerPageframeUI", &MakeScreen<BrokerPageframeUI>);
    RegisterMainFrameScreen("EtfPageframeUI", &MakeScreen<EtfPageframeUI>);
    RegisterMainFrameScreen("CompareUI", &MakeScreen<CompareUI>);
    RegisterMainFrameScreen("FuturesUI", &MakeScreen<FuturesUI>);
    RegisterMainFrameScreen("RiseFallPageframeUI", &MakeScreen<RiseFallPageframeUI>);
    RegisterMainFrameScreen("ToplegalPageframeUI", &MakeScreen<ToplegalPageframeUI>);
    RegisterMainFrameScreen("ConvertibleBondUI", &MakeScreen<ConvertibleBondUI>);
    RegisterMainFrameScreen("ConvertibleBondBeforeUI", &MakeScreen<ConvertibleBondBeforeUI>);
    RegisterMainFrameScreen("ConvertibleBondASUI", &MakeScreen<ConvertibleBondASUI>);
    RegisterMainFrameScreen("ConvertibleBondAfterUI", &MakeScreen<ConvertibleBondAfterUI>);
    RegisterMainFrameScreen("PowerCBPageframeUI", &MakeScreen<PowerCBPageframeUI>);
    RegisterMainFrameScreen("ConvertibleBondZPUI", &MakeScreen<ConvertibleBondZPUI>);
    RegisterMainFrameScreen("ConvertibleBondZPStgUI", &MakeScreen<ConvertibleBondZPStgUI>);
    RegisterMainFrameScreen("ZPFuturesUI", &MakeScreen<ZPFuturesUI>);
    RegisterMainFrameScreen("PowerTavPageframeUI", &MakeScreen<PowerTavPageframeUI>);
    RegisterMainFrameScreen("PoolTavPageframeUI", &MakeScreen<PoolTavPageframeUI>);
    RegisterMainFrameScreen("ConditionTavPageframeUI", &MakeScreen<ConditionTavPageframeUI>);
    // The text repeats the class name letter for letter, with TAV in capitals where the
    // neighbouring names have Tav.
    RegisterMainFrameScreen("ConbineTAVPageframeUI", &MakeScreen<ConbineTAVPageframeUI>);
    RegisterMainFrameScreen("PowerBrixPageframeUI", &MakeScreen<PowerBrixPageframeUI>);
    RegisterMainFrameScreen("ConbinePageframeUI", &MakeScreen<ConbinePageframeUI>);
    RegisterMainFrameScreen("ScoutPageframeUI", &MakeScreen<ScoutPageframeUI>);
    RegisterMainFrameScreen("AIPageframeUI", &MakeScreen<AIPageframeUI>);
    RegisterMainFrameScreen("PowerPageframeUI", &MakeScreen<PowerPageframeUI>);
    RegisterMainFrameScreen("PoolPageframeUI", &MakeScreen<PoolPageframeUI>);
    RegisterMainFrameScreen("PowerLMPageframeUI", &MakeScreen<PowerLMPageframeUI>);
    RegisterMainFrameScreen("PowerLMViewPageframeUI", &MakeScreen<PowerLMViewPageframeUI>);
    RegisterMainFrameScreen("PowerKNPageframeUI", &MakeScreen<PowerKNPageframeUI>);
    RegisterMainFrameScreen("PowerKNFilterPageframeUI", &MakeScreen<PowerKNFilterPageframeUI>);
    RegisterMainFrameScreen("PowerKNFivePageframeUI", &MakeScreen<PowerKNFivePageframeUI>);
}

// The choice of maker decides what reaches the constructor: the symbol for the two induction
// screens, the kind for the six BigK screens, and neither for the two popups. All three makers
// have the same signature, so picking another one is noticed only if the constructor does not fit.
void RegisterMarketHostedScreens()
{
    RegisterMarketHostedScreen("MarketInductionUI", &MakeHostedOnSymbol<MarketInductionUI>);
    RegisterMarketHostedScreen("MarketTxfInductionUI", &MakeHostedOnSymbol<MarketTxfInductionUI>);
    // MarketBigKUI, MarketFutureBigKUI and MarketFutureAfterHoursBigKUI have no header of their
    // own names above; they come in through other included headers.
    RegisterMarketHostedScreen("MarketBigKUI", &MakeHosted<MarketBigKUI>);
    // RegisterDetachedPages uses this same text for the window kinds 4 and 5, and the two futures
    // names with Independent for kinds 6 and 7, so renaming one of these classes touches both
    // files.
    RegisterMarketHostedScreen("MarketBigKIndependentUI", &MakeHosted<MarketBigKIndependentUI>);
    RegisterMarketHostedScreen("MarketFutureBigKUI", &MakeHosted<MarketFutureBigKUI>);
    RegisterMarketHostedScreen("MarketFutureBigKIndependentUI", &MakeHosted<MarketFutureBigKIndependentUI>);
    RegisterMarketHostedScreen("MarketFutureAfterHoursBigKUI", &MakeHosted<MarketFutureAfterHoursBigKUI>);
    RegisterMarketHostedScreen("MarketFutureAfterHoursBigKIndependentUI", &MakeHosted<MarketFutureAfterHoursBigKIndependentUI>);
    RegisterMarketHostedScreen("ContributionUI", &MakeHostedPopup<ContributionUI>);
    // The one entry with a third argument: SetTopStocks is registered beside the maker, so that a
    // list of stocks can be given to the popup once it is built.
    RegisterMarketHostedScreen("TopStockUI", &MakeHostedPopup<TopStockUI>, &SetTopStocks);
}

} // namespace

// ApplicationStart calls this before OpenFirstScreens, so the makers and the opener are in place
// when the update screen leads on to the login. None of the calls here uses the result of another.
void RegisterScreenMakers()
{
    RegisterAnalysisTabs();
    RegisterMainFrameScreens();
    RegisterMarketHostedScreens();
    // The lambda captures nothing, so it can stay installed without holding on to any screen; the
    // login screen is passed in at the moment of the call. It must be set before a login can
    // finish, as it is the link made here from the login to MainFrameUI.
    SetMainFrameOpener([](UI& loginScreen) { MainFrameUI::OpenAfterLogin(loginScreen); });
}
