// The KN diagnosis tab on a stock page of the test's making: its request chain over what the data
// hub holds, the fund's holdings, the rebuild from the rule lists, the trigger list and the compact
// variant's switch.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ServiceMarkupTexts.h"
#include "tests/app/screens/holders/HolderTabFixture.h"
#include "tests/app/data/RecordListKeys.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GeneRecords.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/kestrin/AnalyseKNInductionMiniUI.h"
#include "screens/kestrin/KNFluidRows.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>

namespace {

template <typename Tab>
class KNInductionTest : public HolderTabFixture<Tab> {
protected:
    using Base = HolderTabFixture<Tab>;
    GameCenter& Hub() { return Base::hub(); }

    template <typename T>
    void Hold(LockedRecordList<T>& list, T* record, const std::string& key = "2330")
    {
        list.PushBack(record);
        Base::KeyFor(list, key);
    }
    void Bars(LockedRecordList<GameCenter::CandleChartData>& list, int count)
    {
        list.Clear();
        for (int i = 0; i < count; ++i) {
            auto* bar = new GameCenter::CandleChartData();
            bar->date = std::to_string(20240101 + i);
            bar->close = 100;
            Hold(list, bar);
        }
    }
    // Every list the chain asks for, of 2330.
    void HoldEverything()
    {
        auto* gene = new GameCenter::GeneStock();
        gene->stockNo = "2330";
        gene->PE1 = 10;
        gene->PE2 = 12;
        gene->PE3 = 14;
        gene->PE4 = 16;
        gene->PE5 = 18;
        gene->valuationLevels = true;
        Hub().geneStockList.PushBack(gene);
        Bars(Hub().dayKLineList, 31);
        Bars(Hub().weekKLineList, 5);
        Bars(Hub().monthKLineList, 5);
        auto* month = new GameCenter::MonthlyRevenue();
        month->column0 = "202502";
        Hold(Hub().monthlyRevenueList, month);
        auto* year = new GameCenter::SeasonDividendData();
        year->column0 = "2024";
        Hold(Hub().seasonDividendList, year);
        auto* quarter = new GameCenter::PerformanceData();
        quarter->column0 = "202404";
        Hold(Hub().performanceList, quarter);
        auto* sum = new GameCenter::PerformanceSumData();
        sum->column0 = "202404";
        Hold(Hub().performanceSummaryList, sum);
        auto* capex = new GameCenter::CapitalExpenditure();
        capex->column0 = "2024";
        Hold(Hub().capitalExpenditureList, capex);
        auto* holder = new GameCenter::ShareHolder();
        holder->column4B = "x";
        Hold(Hub().shareHolderList, holder);
        auto* basic = new GameCenter::BasicData();
        basic->column0 = "2024";
        Hold(Hub().basicDataList, basic);
    }
    std::vector<std::string> Urls()
    {
        std::vector<std::string> urls;
        for (const auto& request : Base::connection.sent) {
            std::string text = request->url + " " + std::string(request->body.begin(), request->body.end());
            for (const std::string& param : request->params)
                text += " " + param;
            urls.push_back(std::move(text));
        }
        Base::connection.sent.clear();
        return urls;
    }
    static bool Has(const std::vector<std::string>& urls, const std::string& part)
    {
        return std::any_of(urls.begin(), urls.end(), [&](const std::string& url) { return url.find(part) != std::string::npos; });
    }
};

using DiagnosisTab = KNInductionTest<AnalyseKNInductionUI>;
using CompactTab = KNInductionTest<AnalyseKNInductionMiniUI>;

TEST_F(DiagnosisTab, HeldListsRebuildOneFrameAfterTheShowAskingOnlyTheTriggerList)
{
    HoldEverything();
    // The show's own update counts no time; the next one reloads.
    OpenTab(1);
    connection.sent.clear();
    Frames(1);
    EXPECT_TRUE(tab->summaryItems.empty());
    const auto urls = Urls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(Has(urls, "VX_O_")) << urls[0];
    Frames(1);
    EXPECT_FALSE(tab->summaryItems.empty()) << "rebuilt within the frame the chain runs";
    EXPECT_EQ(tab->detailItems.size(), 3u);
    EXPECT_TRUE(Urls().empty());
}

TEST_F(DiagnosisTab, ThirtyDayBarsAreAskedAgainThirtyOneAreNot)
{
    HoldEverything();
    Bars(Hub().dayKLineList, 30);
    OpenTab(3);
    EXPECT_TRUE(Has(Urls(), "BU1-10001a/2330/999"));
    Bars(Hub().dayKLineList, 31);
    tab->Event(EventStockOpened);
    Frames(3);
    EXPECT_FALSE(Has(Urls(), "BU1-10001a"));
}

TEST_F(DiagnosisTab, HoldersOfTheOtherDataSetAreAskedFromThisOne)
{
    HoldEverything();
    Hub().shareHolderList.Clear();
    Hold(Hub().shareHolderList, new GameCenter::ShareHolder());
    OpenTab(3);
    EXPECT_TRUE(Has(Urls(), "BU1-10020a/2330"));
    EXPECT_TRUE(tab->summaryItems.empty());
}

TEST_F(DiagnosisTab, AFundAsksOnlyItsHoldings)
{
    page.symbol = "0050";
    OpenTab(3);
    const auto urls = Urls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(Has(urls, "BU1-10010a/0050")) << urls[0];
    auto* holding = new GameCenter::ETF_ShareHolding();
    holding->column0 = "20250311";
    holding->column3 = "TSMC";
    holding->column4 = "Semiconductors";
    holding->column7 = 50;
    Hold(Hub().etfHoldingList, holding, "0050");
    tab->Event(EventEtfHoldingsReady);
    EXPECT_EQ(tab->companyRows.size(), 1u);
    ASSERT_EQ(tab->industryRows.size(), 1u);
    EXPECT_FALSE(tab->industryRows[0].sector.empty());
}

// A fund's industries and holdings side by side, as wide as the stock page gives the tab at the
// smallest and largest window: the industries' scroll bar stands between the two lists, clear of
// the holdings' texts, and nothing of either list is cut or drawn over another text.
TEST_F(DiagnosisTab, AFundsIndustriesScrollBarKeepsClearOfItsHoldingsAtEveryWindowSize)
{
    const char* sectors[] = { "半導體業", "電腦及週邊設備業", "電子零組件業", "金融保險", "航運業", "光電業", "塑膠工業", "汽車工業",
        "水泥工業", "電機機械", "化學工業", "通信網路業", "生技醫療", "紡織纖維", "食品工業", "資訊服務業", "建材營造", "鋼鐵工業" };
    // Forty companies' names of four characters, as most are.
    static const char* const kFirst[] = { "宏德", "光食", "鼎盛", "泰精", "富元", "宏金", "亞航", "新茂", "群材", "凱能" };
    static const char* const kSecond[] = { "精密", "科技", "實業", "控股" };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        page.symbol = "0050";
        OpenTab(3);
        // The stock page gives the tab the window's width right of its stock list, under its bars.
        tab->SetSize(1359 * width / 1920, 744 * width / 1920);
        float weight = 22.08f;
        for (int i = 0; i < 40; ++i) {
            auto* holding = new GameCenter::ETF_ShareHolding();
            holding->column0 = "20250312";
            holding->column3 = std::string(kFirst[i % 10]) + kSecond[i / 10];
            holding->column4 = sectors[static_cast<std::size_t>(i) % std::size(sectors)];
            holding->column6 = 12873927.0f - 9000.0f * static_cast<float>(i);
            holding->column7 = weight;
            holding->column8 = (i % 2 ? -1.0f : 1.0f) * 0.24f;
            weight *= 0.8f;
            Hold(Hub().etfHoldingList, holding, "0050");
        }
        tab->Event(EventEtfHoldingsReady);
        Frames(2);
        ASSERT_EQ(tab->industryRows.size(), std::size(sectors));
        auto* industries = dynamic_cast<VC_Listbox*>(tab->Find("EtfIndustryListBox"));
        ASSERT_NE(industries, nullptr);
        const AttachedVScrollBar& bar = industries->GetVScrollBar();
        ASSERT_TRUE(bar.IsVisible());
        // The bar is glued to the list's right edge.
        EXPECT_LE(industries->GetLeft() + industries->GetWidth() + bar.GetWidth(), tab->Find("EtfCompanyListBox")->GetLeft());
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        ASSERT_TRUE(record.Shows("AnalyseKNInductionUI"));
        EXPECT_EQ(screentest::FindingsOf(record, "AnalyseKNInductionUI"), "");
        Hub().etfHoldingList.Clear();
    }
}

// A gene record that a list reply made (the watch list's genes, a tactic's stocks) lacks the P/E and
// P/B river levels: the tab asks for the stock's own genes, and draws the levels they bring.
TEST_F(DiagnosisTab, AGeneRecordOfAListReplyIsCompletedByTheStocksOwnGenes)
{
    HoldEverything();
    Hub().geneStockList.Clear();
    TreeNode list;
    ASSERT_TRUE(JsonDocument(&list).ParseObject(R"({"stocks":[{"stockNo":"2330","PER":"15.5","EPS":"8"}]})"));
    GameCenter::GeneStock::MergeStocks(Hub().geneStockList, list);
    OpenTab(1);
    connection.sent.clear();
    Frames(2);
    EXPECT_TRUE(Has(Urls(), "VX_O_86"));
    TreeNode own;
    ASSERT_TRUE(JsonDocument(&own).ParseObject(R"({"PE1":"10","PE2":"12","PE3":"14","PE4":"16","PE5":"18",)"
                                               R"("net_worth_ratio1":"20","net_worth_ratio2":"24","net_worth_ratio3":"28",)"
                                               R"("net_worth_ratio4":"32","net_worth_ratio5":"36"})"));
    GameCenter::GeneStock::Merge(Hub().geneStockList, own, "2330");
    tab->Event(EventKestrinGene86Ready);
    Frames(3);
    EXPECT_EQ(tab->peBands, (std::array<float, 5> { 10, 12, 14, 16, 18 }));
    EXPECT_EQ(tab->pbBands, (std::array<float, 5> { 20, 24, 28, 32, 36 }));
    // The record complete, the chain's gene step asks no more.
    connection.sent.clear();
    tab->countdowns[AnalyseKNInductionUI::Gene] = 0.001f;
    Frames(2);
    EXPECT_FALSE(Has(Urls(), "VX_O_86"));
}

TEST_F(DiagnosisTab, RepliesMoveTheChainAndAHiddenTabHearsNothing)
{
    OpenTab(3);
    Urls();
    auto* gene = new GameCenter::GeneStock();
    gene->stockNo = "2330";
    Hub().geneStockList.PushBack(gene);
    tab->Event(EventKestrinGene86Ready);
    Frames(1);
    EXPECT_TRUE(Has(Urls(), "BU1-10001a/2330/999"));
    Bars(Hub().dayKLineList, 40);
    tab->Event(EventKLineReady, 0, 2);
    Frames(1);
    EXPECT_TRUE(Has(Urls(), "BU1-12179a")) << "the week's reply asks for the month";
    tab->SetVisible(false);
    tab->Event(EventKLineReady, 0, 1);
    EXPECT_EQ(tab->countdowns[AnalyseKNInductionUI::WeekCandles], 0);
}

// The trigger history is asked for under the shown stock's name, so that the hub drops the late
// history of the stock shown before instead of putting it in its place.
TEST_F(DiagnosisTab, TheSignalsAreAskedForUnderTheShownStocksName)
{
    HoldEverything();
    auto* before = new GameCenter::StrategyHistory();
    before->key = "2025-03-11 13:30";
    before->type = 1;
    Hold(Hub().symbolSignalHistoryList, before, "2317");
    OpenTab(1);
    connection.sent.clear();
    Frames(2);
    ASSERT_TRUE(Has(Urls(), "VX_O_"));
    EXPECT_EQ(KeyOf(Hub().symbolSignalHistoryList), "2330");
    EXPECT_EQ(Hub().symbolSignalHistoryList.Count(), 0);
}

TEST_F(DiagnosisTab, SignalsOfTheLayoutsGroupsNewestFirst)
{
    OpenTab(1);
    for (const auto& [time, type, change] : { std::tuple { "2025-03-10 13:30", 1, 1.5f }, { "2025-03-11 13:30", 2, -0.5f },
             { "2025-03-11 13:30", 99, 0.0f }, { "2025-03-09", 3, 0.0f } }) {
        auto* signal = new GameCenter::StrategyHistory();
        signal->key = time;
        signal->type = type;
        signal->change = change;
        signal->price = 100;
        Hold(Hub().symbolSignalHistoryList, signal);
    }
    tab->FillTriggerList();
    ASSERT_EQ(tab->triggers.size(), 3u) << "type 99 is no group of the layout";
    EXPECT_EQ(tab->triggers[0].dateText, "2025-03-11");
    EXPECT_EQ(tab->triggers[0].changeColor, 0x31A931);
    EXPECT_TRUE(tab->triggers[0].dateHeader);
    EXPECT_EQ(tab->triggers[2].dateText, "2025-03-09");
    EXPECT_EQ(tab->triggers[1].changeColor, 0x3B3BE1);
    EXPECT_EQ(tab->triggers[2].changeColor, 0xFFFFFF);
}

// A list the chain fills still holding the stock shown before (a late reply came after the switch):
// the diagnosis is not made of it, whichever reply asks for it, and no signal of it is listed.
TEST_F(DiagnosisTab, AListOfTheStockBeforeMakesNoDiagnosisAndListsNoSignal)
{
    struct Case {
        const char* name;
        std::function<void()> rekey; // the one list left with the stock before
        std::function<bool()> drawn; // whether anything of the lists is shown
    };
    const auto diagnosed = [&] { return !tab->summaryItems.empty() || !tab->detailItems.empty(); };
    const Case cases[] = {
        { "quarters", [&] { KeyFor(Hub().performanceList, "2317"); }, diagnosed },
        { "monthly revenue", [&] { KeyFor(Hub().monthlyRevenueList, "2317"); }, diagnosed },
        { "dividends", [&] { KeyFor(Hub().seasonDividendList, "2317"); }, diagnosed },
        { "basic data", [&] { KeyFor(Hub().basicDataList, "2317"); }, diagnosed },
        { "week bars", [&] { KeyFor(Hub().weekKLineList, "2317"); }, diagnosed },
        { "the summary of quarters", [&] { KeyFor(Hub().performanceSummaryList, "2317"); }, diagnosed },
        { "capital expenditure", [&] { KeyFor(Hub().capitalExpenditureList, "2317"); }, diagnosed },
        { "holders", [&] { KeyFor(Hub().shareHolderList, "2317"); }, diagnosed },
        { "signals",
            [&] {
                auto* signal = new GameCenter::StrategyHistory();
                signal->key = "2025-03-11 13:30";
                signal->type = 1;
                Hold(Hub().symbolSignalHistoryList, signal, "2317");
            },
            [&] {
                tab->FillTriggerList();
                return !tab->triggers.empty();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub().monthlyRevenueList.Clear();
        Hub().seasonDividendList.Clear();
        Hub().performanceList.Clear();
        Hub().performanceSummaryList.Clear();
        Hub().capitalExpenditureList.Clear();
        Hub().shareHolderList.Clear();
        Hub().basicDataList.Clear();
        Hub().symbolSignalHistoryList.Clear();
        HoldEverything();
        c.rekey();
        OpenTab(1);
        tab->Event(EventBasicDataReady);
        EXPECT_FALSE(c.drawn());
        tab->Close();
        Frames(1);
    }
}

TEST_F(DiagnosisTab, TheStockFuturesLineFollowsThePagesRecordOfTheOpenedStock)
{
    HoldEverything();
    StockInfo stock;
    page.opened = &stock;
    OpenTab(3);
    auto* basic = dynamic_cast<VC_HTMLViewer*>(tab->Find("BasicViewer"));
    ASSERT_NE(basic, nullptr);
    for (const auto& [flag, text] : { std::pair { 1, 8108 }, std::pair { 0, 8107 } }) {
        stock.hasStockFuture = flag;
        tab->BuildIntroduction();
        ASSERT_GE(basic->documentText.size(), 3u);
        EXPECT_EQ(basic->documentText[2], GetString(text) + "<br>") << "futures flag " << flag;
    }
    page.opened = nullptr;
}

// The company lines stand beside their captions line for line, and each caption names the column
// beside it as the company rows of the directors' tab name the same columns: the general manager
// (column 5), the address (column 8) or, without one, the telephone (column 9), the listing (10).
TEST_F(DiagnosisTab, EachCompanyLineStandsBesideTheCaptionOfItsOwnColumn)
{
    HoldEverything();
    RefPtr<GameCenter::BasicData> record = Hub().basicDataList.At(0);
    ASSERT_TRUE(record);
    record->column5 = "台總經理";
    record->column9 = "02-27654321";
    record->column10 = "上市";
    OpenTab(3);
    auto* titles = dynamic_cast<VC_HTMLViewer*>(tab->Find("TitleViewer"));
    auto* basic = dynamic_cast<VC_HTMLViewer*>(tab->Find("BasicViewer"));
    ASSERT_TRUE(titles && basic);
    const auto lines = [](const std::vector<std::string>& document) {
        std::string text;
        for (const std::string& part : document)
            text += part;
        std::vector<std::string> split;
        for (std::size_t from = 0, at = 0; from < text.size(); from = at + 4) {
            at = text.find("<br>", from);
            if (at == std::string::npos)
                at = text.size();
            split.push_back(text.substr(from, at - from));
        }
        return split;
    };
    for (const auto& [address, second, value] : { std::tuple { "台北市信義區", GetString(1106), "台北市信義區" },
             std::tuple { "", std::string("公司電話"), "02-27654321" } }) {
        SCOPED_TRACE(second);
        record->column8 = address;
        tab->BuildIntroduction();
        const std::vector<std::string> captions = lines(titles->documentText);
        const std::vector<std::string> values = lines(basic->documentText);
        ASSERT_EQ(captions.size(), 5u);
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(captions[0], GetString(1117));
        EXPECT_EQ(values[0], "台總經理");
        EXPECT_EQ(captions[1], second);
        EXPECT_EQ(values[1], value);
        EXPECT_EQ(captions[4], GetString(1109));
        EXPECT_EQ(values[4], "上市");
    }
}

TEST_F(DiagnosisTab, TheCompanysTextsAreShownAsTheyCameEvenWhenTheyReadAsMarkup)
{
    HoldEverything();
    RefPtr<GameCenter::BasicData> record = Hub().basicDataList.At(0);
    ASSERT_TRUE(record);
    OpenTab(3);
    auto* basic = dynamic_cast<VC_HTMLViewer*>(tab->Find("BasicViewer"));
    ASSERT_TRUE(basic);
    for (const std::string& text : servicemarkup::Texts()) {
        SCOPED_TRACE(text);
        record->column5 = text + " 1";
        record->column8 = text + " 2";
        record->column10 = text + " 3";
        tab->BuildIntroduction();
        const std::string drawn = servicemarkup::DrawnText(*basic);
        for (const char* mark : { " 1", " 2", " 3" })
            EXPECT_NE(drawn.find(text + mark), std::string::npos) << drawn;
    }
}

// The river zone the diagnosis shows for the page's price is the zone the band tab shows for the same
// price among the same bands (zone k between band k and band k + 1); with no bands it shows none.
TEST_F(DiagnosisTab, ThePricesRiverZoneIsTheOneTheBandTabShows)
{
    HoldEverything();
    StockInfo stock;
    page.opened = &stock;
    OpenTab(3);
    auto caption = [&](const char* name) {
        auto* label = dynamic_cast<VC_Label*>(tab->Find(name));
        return label ? label->GetCaption() : std::string("(no label)");
    };
    FluidRow bandRow;
    bandRow.values = { 433.70f, 561.40f, 701.75f, 842.10f, 969.82f };
    const std::array<float, 5> bookBands = { 300, 400, 500, 600, 700 };
    struct Case {
        double price;
        const char* zone;
    } cases[] = {
        { 400, "0" }, { 500, "0" }, { 572, "1" }, { 701.75, "2" }, { 842.5, "3" }, { 900, "3" }, { 1200, "3" },
    };
    for (const Case& c : cases) {
        tab->peBands = bandRow.values;
        tab->pbBands = bookBands;
        stock.price = c.price;
        tab->Event(EventQuoteRefreshed);
        EXPECT_EQ(caption("FluidLabel0"), c.zone) << c.price;
        EXPECT_EQ(caption("FluidResultLabel0"), c.zone) << c.price;
        EXPECT_EQ(caption("FluidLabel0"), KNFluidZone(bandRow, static_cast<float>(c.price))) << c.price;
        FluidRow bookRow;
        bookRow.values = bookBands;
        EXPECT_EQ(caption("FluidLabel1"), KNFluidZone(bookRow, static_cast<float>(c.price))) << c.price;
    }
    tab->pbBands = {};
    tab->Event(EventQuoteRefreshed);
    EXPECT_EQ(caption("FluidLabel1"), "") << "no book bands, no zone";
    page.opened = nullptr;
}

TEST_F(CompactTab, TheLastSwitchChosenShowsAfterEveryRebuild)
{
    HoldEverything();
    OpenTab(3);
    ASSERT_FALSE(tab->summaryItems.empty());
    EXPECT_TRUE(tab->Find("IntroductPanel")->IsVisible());
    EXPECT_FALSE(tab->Find("StateListPanel")->IsVisible());
    tab->OnSwitchButton(tab->switchButtons[1]);
    tab->RefreshDiagnosis();
    EXPECT_TRUE(tab->Find("StateListPanel")->IsVisible());
    EXPECT_FALSE(tab->Find("IntroductPanel")->IsVisible());
}

// A tab taller than its design: the lists that reach the design's bottom follow the tab's, and the
// compact layout's fund industries, above the holdings, keep their height.
TEST_F(DiagnosisTab, ATallerTabStretchesItsListsToItsBottom)
{
    OpenTab(1);
    tab->SetSize(1359, 900);
    for (const char* name : { "IntroductPanel", "StateListPanel", "ItemListPanel", "EtfIndustryListBox", "EtfCompanyListBox" })
        EXPECT_EQ(ControlBottom(tab->Find(name)), 900) << name;
}

TEST_F(CompactTab, ATallerTabStretchesTheColumnsButNotTheFundsIndustries)
{
    OpenTab(1);
    tab->SetSize(631, 900);
    for (const char* name : { "IntroductPanel", "StateListPanel", "ItemListPanel", "EtfCompanyListBox" })
        EXPECT_EQ(ControlBottom(tab->Find(name)), 900) << name;
    VC_Control* industries = tab->Find("EtfIndustryListBox");
    EXPECT_EQ(industries->GetHeight(), tab->DesignInt("EtfIndustryListBox", "Height"));
    EXPECT_LE(ControlBottom(industries), tab->Find("EtfCompanyListBox")->GetTop()) << "the industries stay above the holdings";
}

// The strategy service's answers refused: the stock's genes, which the whole diagnosis waits for, and
// the signal list are asked again at the pace of every refusal, so that the tab fills once the
// service answers again instead of staying empty until the next stock.
TEST_F(DiagnosisTab, ARefusedGeneOrSignalListIsAskedAgain)
{
    struct Case {
        const char* name;
        int event;
        const char* ask;
    } cases[] = {
        { "genes", EventKestrinGene86Ready, "VX_O_86" },
        { "signals", EventKestrinHistoryReady, "VX_O_104" },
    };
    for (const Case& c : cases) {
        for (int error : { 500, 401 }) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(error));
            OpenTab(3);
            ASSERT_TRUE(Has(Urls(), c.ask));
            tab->Event(c.event, error);
            Frames(10);
            EXPECT_FALSE(Has(Urls(), c.ask)) << "not at once";
            Frames(70, 16);
            EXPECT_TRUE(Has(Urls(), c.ask)) << "asked again within the first pause";
            tab->Event(c.event, error);
            Frames(70, 16);
            EXPECT_FALSE(Has(Urls(), c.ask)) << "the pause doubles";
            Frames(70, 16);
            EXPECT_TRUE(Has(Urls(), c.ask));
            tab->Close();
            Frames(1);
        }
    }
}

// A stock without earnings or book value has no valuation bands: its band limits show no figure
// rather than 0.00, as its zone shows none.
TEST_F(DiagnosisTab, AStockWithoutBandsShowsNoBandLimits)
{
    HoldEverything();
    RefPtr<GameCenter::GeneStock> gene = Hub().geneStockList.FindByKey("2330");
    ASSERT_TRUE(gene);
    gene->PE1 = gene->PE2 = gene->PE3 = gene->PE4 = gene->PE5 = 0;
    gene->net_worth_ratio1 = 20;
    gene->net_worth_ratio2 = 24;
    gene->net_worth_ratio3 = 28;
    gene->net_worth_ratio4 = 32;
    gene->net_worth_ratio5 = 36;
    OpenTab(3);
    ASSERT_FALSE(tab->summaryItems.empty());
    auto caption = [&](const std::string& name) {
        auto* label = dynamic_cast<VC_Label*>(tab->Find(name));
        return label ? label->GetCaption() : std::string("(no label)");
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(caption("PeLabel" + std::to_string(k)).find("0.00"), std::string::npos) << caption("PeLabel" + std::to_string(k));
        EXPECT_EQ(caption("PbLabel" + std::to_string(k)), GetString(9, 24.0 + 4 * k));
    }
    EXPECT_EQ(caption("FluidLabel0"), "");
}

// One strategy group's signals asked for, the trader picks another before they come: the first
// group's answer, coming last, lists nothing under the second group's name.
TEST_F(DiagnosisTab, AGroupsLateSignalsAreNotListedUnderTheGroupChosenAfter)
{
    OpenTab(3);
    auto* groups = dynamic_cast<VC_Listbox*>(tab->Find("GroupListBox"));
    ASSERT_TRUE(groups);
    tab->SelectFunction(tab->Find("FuncButton1"));
    groups->SetRowIndex(1);
    tab->SelectGroup(groups);
    ASSERT_TRUE(Has(Urls(), "VX_O_78"));
    for (int type : { 1, 1 }) {
        auto* signal = new GameCenter::StrategyHistory();
        signal->key = "2025-03-11 13:30";
        signal->type = type;
        Hold(Hub().symbolSignalHistoryList, signal);
    }
    tab->Event(EventKestrinHistoryReady);
    EXPECT_TRUE(tab->triggers.empty()) << "group 1's answer under group 2";
    auto* signal = new GameCenter::StrategyHistory();
    signal->key = "2025-03-10 13:30";
    signal->type = 2;
    Hold(Hub().symbolSignalHistoryList, signal);
    tab->Event(EventKestrinHistoryReady);
    ASSERT_EQ(tab->triggers.size(), 1u);
    EXPECT_EQ(tab->triggers[0].dateText, "2025-03-10");
    // The stock's own signals list every group of the layout.
    tab->SelectFunction(tab->Find("FuncButton0"));
    Hub().symbolSignalHistoryList.Clear();
    for (int type : { 1, 2, 3 }) {
        auto* other = new GameCenter::StrategyHistory();
        other->key = "2025-03-11 13:30";
        other->type = type;
        Hold(Hub().symbolSignalHistoryList, other);
    }
    tab->FillTriggerList();
    EXPECT_EQ(tab->triggers.size(), 3u);
}

} // namespace
