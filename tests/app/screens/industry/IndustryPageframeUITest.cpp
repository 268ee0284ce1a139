// The industry page inside the main frame on the headless host: how it opens for a sector, a class
// or nothing, its request chain and countdowns, the tiles, treemap and ranked list drawn on a
// recording painter with their clicks, the concept and business-group grids with their filter, the
// stock lists it loads, and the analysis tabs by edition.
#include "tests/app/screens/KLineHubRows.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/industry/SectorReplyBodies.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/RetryPause.h"
#include "shell/ShellEvents.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };

bool Same(const ColorF& a, const ColorF& b)
{
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

class IndustryPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        connection.sent.clear();
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The page shown from the menu, on the painter.
    IndustryPageframeUI* Open()
    {
        frame->SelectMenuButton(frame->GetMenuButton(2));
        Frames(2);
        page = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
        if (page)
            page->SetPainter(painter);
        return page;
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> paths;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            const std::size_t api = request->url.rfind("/api/");
            if (api != std::string::npos && request->url.find("isTradingDay") == std::string::npos
                && request->url.find("auth") == std::string::npos)
                paths.push_back(request->url.substr(api + 1));
        }
        connection.sent.clear();
        return paths;
    }
    static bool Has(const std::vector<std::string>& paths, const std::string& path)
    {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
    void Sector(LockedRecordList<GameCenter::Industry>& list, const std::string& name, float amount, float ratio,
        float change, float percent)
    {
        auto* row = new GameCenter::Industry;
        row->name = row->key = name;
        row->amount = amount;
        row->value68 = ratio;
        row->value152 = change;
        row->value160 = percent;
        list.PushBack(row);
    }
    void Distrib(LockedRecordList<GameCenter::IndustryDistrib>& list, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            auto* row = new GameCenter::IndustryDistrib;
            row->name = row->key = name;
            list.PushBack(row);
        }
    }
    // Four sectors of today: two rising, two falling.
    void FillRankings()
    {
        Sector(hub().SectorListsOf("IndustryPageframeUI/0").longRanking, "半導體業", 3e8f, 12, 1.5f, 2.5f);
        Sector(hub().SectorListsOf("IndustryPageframeUI/0").longRanking, "航運業", 1e8f, 4, 0.5f, 1.0f);
        Sector(hub().SectorListsOf("IndustryPageframeUI/0").shortRanking, "鋼鐵工業", -2e8f, -6, -0.4f, -1.2f);
        Sector(hub().SectorListsOf("IndustryPageframeUI/0").shortRanking, "食品工業", -4e8f, -9, -0.8f, -2.0f);
    }
    std::vector<std::string> ListedRows()
    {
        std::vector<std::string> symbols;
        for (const auto& row : page->GetStockList()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }
    std::string Caption() { return page->GetTopCaption(); }
    VC_Control* Control(const std::string& name) { return ControlOf(*page, name); }

    MainFrameUI* frame { nullptr };
    IndustryPageframeUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(IndustryPage, OpensOnTheClassOrElseTheNameOfTheIndustryAndAsksForItsRankings)
{
    struct Case {
        std::string name, classification;
        int mode;
        std::string caption, request;
    };
    const Case cases[] = {
        { "半導體業", "", 0, "半導體業", "api/realtime/mainSectorLongRanking" },
        { "", "IC設計", 1, "IC設計", "api/realtime/sectorLongRanking" },
    };
    for (const Case& c : cases) {
        frame->SelectMenuButton(frame->GetMenuButton(1));
        Frames(1);
        if (c.classification.empty())
            frame->OpenIndustryPage(c.name);
        else
            frame->OpenIndustryPageByClass(c.classification);
        page = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetFunctionMode(), c.mode);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(page->GetSelectedIndustryName(), c.caption);
        EXPECT_STREQ(frame->GetPendingIndustryName(), "") << "the page took it";
        EXPECT_STREQ(frame->GetPendingIndustryClass(), "");
        connection.sent.clear();
        Frames(2);
        EXPECT_TRUE(Has(Sent(), c.request)) << c.caption;
    }
    // Shown again with nothing pending: the last function, no caption until the tiles come.
    frame->SelectMenuButton(frame->GetMenuButton(1));
    Frames(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(page->GetFunctionMode(), 1);
    EXPECT_EQ(Caption(), "");
}

// A stock's industry link (the watch list's, a stock page's): the page opens on the stock's class
// with the stock open, and when the class's stocks come its row is the one selected, not the first.
TEST_F(IndustryPage, TheStockOfAnIndustryLinkStaysSelectedWhenItsClassesStocksCome)
{
    struct Case {
        const char* clicked;
        std::vector<const char*> members; // as the reply lists them
    };
    const Case cases[] = {
        { "2303", { "2330", "2303", "2317" } },
        { "3079", { "2317", "2330", "3079" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        frame->SelectMenuButton(frame->GetMenuButton(1));
        Frames(1);
        ASSERT_EQ(frame->OpenIndustryPageForStock(c.clicked), 1);
        page = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        Frames(2);
        EXPECT_EQ(page->GetCurrentSymbol(), c.clicked);
        EXPECT_STREQ(frame->GetPendingSymbol(), "") << "the page took it";

        hub().sectorStockList.Clear();
        for (const char* symbol : c.members) {
            auto* member = new GameCenter::IndustryStock;
            member->symbol = symbol;
            hub().sectorStockList.PushBack(member);
        }
        SetKey(hub().sectorStockList, page->GetTopCaption());
        Post(EventSectorStocksReady, 0);
        Frames(2);
        ASSERT_EQ(ListedRows().size(), c.members.size());
        const MyStockInfo* selected = page->GetStockList()->FindSelectedRow();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->symbol, c.clicked);
        EXPECT_EQ(page->GetCurrentSymbol(), c.clicked);
    }
}

TEST_F(IndustryPage, TheRankingChainEndsInTilesAndTheStocksOfTheFirstSector)
{
    ASSERT_TRUE(Open());
    Frames(2);
    EXPECT_TRUE(Has(Sent(), "api/realtime/mainSectorLongRanking"));
    FillRankings();
    Post(EventSectorLongRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    EXPECT_TRUE(Has(Sent(), "api/realtime/mainSectorShortRanking"));
    Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 4u);
    EXPECT_EQ(page->GetTiles().front()->name, "半導體業") << "largest amount first";
    EXPECT_EQ(page->GetTiles().back()->name, "食品工業");
    EXPECT_EQ(page->GetTiles().front()->valueText, "+3.00億");
    EXPECT_EQ(page->GetTiles().front()->changeText, "1.50(2.5%)");
    EXPECT_EQ(Caption(), "半導體業");
    EXPECT_EQ(page->GetRisingRects().size(), 2u);
    EXPECT_EQ(page->GetFallingRects().size(), 2u);
    const std::vector<std::string> sent = Sent();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
        [](const std::string& path) { return path.rfind("api/realtime/mainSectorStock/", 0) == 0; }));

    // Sorted by the change percentage; a short ranking while day 3 is shown changes nothing.
    page->SelectSort(Control("SortButton2"));
    EXPECT_EQ(page->GetSortIndex(), 2);
    EXPECT_EQ(page->GetTiles().front()->valueText, "2.5%");
    for (auto& summary : hub().SectorListsOf("IndustryPageframeUI/0").summaries)
        Sector(summary, "電子零組件業", 1e8f, 3, 1, 1);
    page->SelectDay(Control("DayButton3"));
    ASSERT_EQ(page->GetTiles().size(), 1u) << "all four summaries present: no request";
    EXPECT_FALSE(Has(Sent(), "api/realtime/mainSectorSummary"));
    Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    EXPECT_EQ(page->GetTiles().size(), 1u);

    // A function choice, even the current one, empties the six lists and starts over.
    page->SelectFunction(Control("FuncButton0"));
    EXPECT_EQ(hub().SectorListsOf("IndustryPageframeUI/0").longRanking.Count(), 0);
    EXPECT_EQ(hub().SectorListsOf("IndustryPageframeUI/0").summaries[2].Count(), 0);
    Frames(1);
    const std::vector<std::string> again = Sent();
    EXPECT_TRUE(Has(again, "api/realtime/mainSectorSummary")) << "day 3 stays chosen";
    EXPECT_TRUE(Has(again, "api/realtime/mainSectorLongRanking"));
}

// A day whose summary is still on its way, or was refused, shows no tile of the day chosen before.
TEST_F(IndustryPage, AChosenDayShowsNoTileOfTheDayBeforeWhileItsSummaryIsOnItsWay)
{
    ASSERT_TRUE(Open());
    Frames(2);
    FillRankings();
    Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 4u);
    Sent();
    page->SelectDay(Control("DayButton2"));
    EXPECT_TRUE(Has(Sent(), "api/realtime/mainSectorSummary"));
    EXPECT_TRUE(page->GetTiles().empty()) << "today's sectors under the five days";
    Post(EventSectorSummaryReady, 500, 0, "IndustryPageframeUI/0");
    Frames(1);
    EXPECT_TRUE(page->GetTiles().empty()) << "after a refused summary";
    // Out of the session, where no ranking poll runs, the refused summary is asked again.
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    Frames(80);
    EXPECT_TRUE(Has(Sent(), "api/realtime/mainSectorSummary")) << "asked again after the pause";

    // The day kept shown through the daily reset lists the new day's summary, not the day before's.
    for (auto& summary : hub().SectorListsOf("IndustryPageframeUI/0").summaries)
        Sector(summary, "電子零組件業", 1e8f, 3, 1, 1);
    Post(EventSectorSummaryReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 1u);
    Sent();
    hub().ClearSectorSummaries();
    Post(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(Has(Sent(), "api/realtime/mainSectorSummary")) << "the new day's summary";
    EXPECT_TRUE(page->GetTiles().empty()) << "the day before's summary";
}

// The money-flow list writes its amounts in one unit, that of the largest: a sector of a few
// million stands as hundredths of 億 under the others, not in 萬 beside them.
// The page's tiles come from the replies of its own requests in its present mode. The market
// overview's main-sector replies, and those the page asked before it changed to the whole
// classification, arriving in the frame of its own, leave its tiles its own.
TEST_F(IndustryPage, TheTilesAreOfThePagesOwnRepliesInItsPresentMode)
{
    using sectortest::Names;
    using sectortest::RankingBody;
    using sectortest::TakeRequest;
    const auto tiles = [this] {
        Names names;
        for (const auto& tile : page->GetTiles())
            names.push_back(tile->name);
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(Open());
    Frames(2);
    RefPtr<HTTPRequest> ownLong = TakeRequest(connection, "api/realtime/mainSectorLongRanking");
    ASSERT_NE(ownLong, nullptr);
    connection.Answer(*ownLong, RankingBody({ "半導體業" }));
    Frames(2);
    RefPtr<HTTPRequest> ownShort = TakeRequest(connection, "api/realtime/mainSectorShortRanking");
    ASSERT_NE(ownShort, nullptr);
    ASSERT_TRUE(hub().RequestMainSectorShortRanking(false, "MarketUI"));
    const RefPtr<HTTPRequest> overview = TakeRequest(connection, "api/realtime/mainSectorShortRanking");
    ASSERT_NE(overview, nullptr);
    connection.Answer(*ownShort, RankingBody({ "鋼鐵工業" }));
    connection.Answer(*overview, RankingBody({ "貨櫃航運", "IC通路" }));
    Frames(2);
    EXPECT_EQ(tiles(), (Names { "半導體業", "鋼鐵工業" })) << "the overview's ranking came into the tiles";

    // The page asks for the main sectors again, then changes to the whole classification before
    // that reply comes: it comes late, with the new mode's own.
    page->SelectFunction(Control("FuncButton0"));
    Frames(2);
    ownLong = TakeRequest(connection, "api/realtime/mainSectorLongRanking");
    ASSERT_NE(ownLong, nullptr);
    page->SelectFunction(Control("FuncButton1"));
    Frames(2);
    const RefPtr<HTTPRequest> classLong = TakeRequest(connection, "api/realtime/sectorLongRanking");
    ASSERT_NE(classLong, nullptr);
    connection.Answer(*classLong, RankingBody({ "IC設計" }));
    Frames(2);
    const RefPtr<HTTPRequest> classShort = TakeRequest(connection, "api/realtime/sectorShortRanking");
    ASSERT_NE(classShort, nullptr);
    connection.Answer(*classShort, RankingBody({ "被動元件" }));
    connection.Answer(*ownLong, RankingBody({ "水泥工業" }));
    Frames(2);
    EXPECT_EQ(tiles(), (Names { "IC設計", "被動元件" })) << "the main sectors' late reply came into the tiles";
}

TEST_F(IndustryPage, TheMoneyFlowListKeepsOneUnitDownItsColumn)
{
    ASSERT_TRUE(Open());
    Frames(2);
    Sector(hub().SectorListsOf("IndustryPageframeUI/0").longRanking, "半導體業", 3e8f, 12, 1.5f, 2.5f);
    Sector(hub().SectorListsOf("IndustryPageframeUI/0").longRanking, "塑膠工業", 6e6f, 1, 0.1f, 0.2f);
    Sector(hub().SectorListsOf("IndustryPageframeUI/0").shortRanking, "食品工業", -9.9e6f, -2, -0.2f, -0.4f);
    Post(EventSectorLongRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    std::vector<std::string> values;
    for (const auto& tile : page->GetTiles())
        values.push_back(tile->valueText);
    EXPECT_EQ(values, (std::vector<std::string> { "+3.00億", "+0.06億", "-0.10億" }));
}

TEST_F(IndustryPage, TheRankingIsAskedForAgainEveryHalfMinuteOnlyInTheSession)
{
    struct Case {
        int hour, minute, second;
        bool tradingDay;
        float countdown;
    };
    const Case cases[] = {
        { 10, 0, 0, true, 30 },
        { 13, 29, 59, true, 30 },
        { 13, 30, 0, true, 0 },
        { 8, 59, 59, true, 30 }, // counting towards the open
        { 10, 0, 0, false, 0 },
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute, c.second));
        hub().isTradingDay.Set(c.tradingDay);
        page->SelectFunction(Control("FuncButton1"));
        Frames(1);
        EXPECT_TRUE(Has(Sent(), "api/realtime/sectorLongRanking"));
        EXPECT_NEAR(page->GetSectorCountdown(), c.countdown, 0.1f) << c.hour << ":" << c.minute << ":" << c.second;
    }
    const auto asks = [&](int seconds) {
        int count = 0;
        for (int i = 0; i < seconds; ++i) {
            Frames(1, 1000);
            const std::vector<std::string> paths = Sent();
            count += static_cast<int>(std::count(paths.begin(), paths.end(), "api/realtime/sectorLongRanking"));
        }
        return count;
    };
    // Kept open from the day without trading into the next trading day: asked through its session.
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 10, 0));
    hub().isTradingDay.Set(true);
    EXPECT_GE(asks(61), 2) << "the next trading day's session";

    // Shown before the open: asked on showing, then every half minute from 09:00.
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 14, 8, 45));
    page->SelectFunction(Control("FuncButton1"));
    EXPECT_EQ(asks(60), 1) << "on showing at 08:45";
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 14, 9, 0));
    EXPECT_GE(asks(600), 19) << "09:00 to 09:10";
}

TEST_F(IndustryPage, TheTreemapAndTheListAreDrawnFromTheTilesAndPickASector)
{
    ASSERT_TRUE(Open());
    FillRankings();
    page->SelectDay(Control("DayButton0"));
    VC_Control* treemap = Control("IndustryRatePanel");
    ASSERT_NE(treemap, nullptr);
    const int half = treemap->GetWidth() / 2;

    painter.Clear();
    page->DrawTreemap();
    ASSERT_EQ(painter.fills.size(), 4u);
    EXPECT_TRUE(Same(painter.fills[0].colour, { 181 / 255.0f, 18 / 255.0f, 36 / 255.0f, 1 }));
    EXPECT_TRUE(Same(painter.fills[2].colour, { 10 / 255.0f, 169 / 255.0f, 10 / 255.0f, 1 }));
    EXPECT_GE(painter.fills[2].x, static_cast<float>(treemap->GetLeft() + half)) << "falling sectors on the right";
    // The panel sits at the window's left edge: every rectangle is captioned, the weakest sector first
    // on the right.
    const auto captions = painter.StampsOf(Control("HintLabel"));
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[0]->caption, "半導體業");
    EXPECT_EQ(captions[2]->caption, "食品工業");

    // A press and a release on the same rectangle picks it; releasing over another picks nothing.
    const TreemapRect& weakest = page->GetFallingRects()[0];
    const int x = half + static_cast<int>((weakest.x0 + weakest.x1) / 2);
    const int y = static_cast<int>((weakest.y0 + weakest.y1) / 2);
    const TreemapRect& strongest = page->GetRisingRects()[0];
    page->OnTreemapMouseDown(x, y);
    page->OnTreemapMouseUp(static_cast<int>((strongest.x0 + strongest.x1) / 2), static_cast<int>((strongest.y0 + strongest.y1) / 2));
    EXPECT_EQ(Caption(), "半導體業");
    Sent();
    page->OnTreemapMouseDown(x, y);
    page->OnTreemapMouseUp(x, y);
    EXPECT_EQ(Caption(), "食品工業");
    EXPECT_EQ(page->GetSelectedIndustryName(), "食品工業");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("api/realtime/mainSectorStock/", 0), 0u);

    // The ranked list: bars against the largest magnitude over the value's column, under the value
    // and short of the name, the left column from the strongest, the right from the weakest.
    VC_Control* list = Control("IndustryListPanel");
    VC_Control* rate = Control("RateLabel");
    ASSERT_TRUE(list && rate);
    painter.Clear();
    page->DrawList();
    ASSERT_EQ(painter.fills.size(), 8u);
    const float column = static_cast<float>(rate->GetWidth());
    EXPECT_NEAR(painter.fills[0].width, 0.75f * column, 0.01f);
    EXPECT_TRUE(Same(painter.fills[0].colour, kRise));
    EXPECT_NEAR(painter.fills[4].width, column, 0.01f) << "the weakest, 4e8, is the largest magnitude";
    EXPECT_TRUE(Same(painter.fills[4].colour, kFall));
    EXPECT_FLOAT_EQ(painter.fills[4].x, static_cast<float>(rate->GetLeft() + list->GetWidth() / 2));
    EXPECT_FLOAT_EQ(painter.fills[4].y, painter.fills[0].y) << "both columns start at the top";
    const auto names = painter.StampsOf(Control("NameLabel"));
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[4]->caption, "食品工業");
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_LE(painter.fills[i].x + painter.fills[i].width, static_cast<float>(names[i]->left)) << names[i]->caption << ": the bar runs under the name";
    const auto diffs = painter.StampsOf(Control("DiffLabel"));
    EXPECT_TRUE(diffs[0]->coloured && Same(diffs[0]->textColor, kRise));
    EXPECT_TRUE(Same(diffs[4]->textColor, kFall));

    // Row hits: the second row on the left, the top row on the right.
    const int row = page->GetTiles()[0]->rowHeight;
    EXPECT_EQ(page->HitTestListRow(list->GetLeft() + 10, list->GetTop() + row + row / 2), page->GetTiles()[1].get());
    EXPECT_EQ(page->HitTestListRow(list->GetLeft() + list->GetWidth() / 2 + 10, list->GetTop() + row / 2),
        page->GetTiles()[3].get());
    page->OnListMouseDown(10, row + row / 2);
    page->OnListMouseUp(10, row + row / 2);
    EXPECT_EQ(Caption(), "航運業");
    page->OnListMouseDown(10, row / 2);
    page->OnListMouseUp(10, row + row / 2);
    EXPECT_EQ(Caption(), "航運業") << "released over another row";
}

TEST_F(IndustryPage, SectorsOfNoValueKeepTheirRowWithoutBarOrRectangle)
{
    ASSERT_TRUE(Open());
    Sector(hub().SectorListsOf("IndustryPageframeUI/0").longRanking, "甲", 0, 0, 0, 0);
    Sector(hub().SectorListsOf("IndustryPageframeUI/0").shortRanking, "乙", 0, 0, 0, 0);
    page->SelectDay(Control("DayButton0"));
    EXPECT_TRUE(page->GetRisingRects().empty());
    EXPECT_TRUE(page->GetFallingRects().empty());
    painter.Clear();
    page->DrawList();
    EXPECT_TRUE(painter.fills.empty());
    EXPECT_EQ(painter.StampsOf(Control("NameLabel")).size(), 4u);
    for (const auto* stamp : painter.StampsOf(Control("RateLabel")))
        EXPECT_EQ(stamp->caption.find("nan"), std::string::npos);
}

TEST_F(IndustryPage, TheConceptGridIsFilteredAndAPickedCellAsksForItsStocks)
{
    ASSERT_TRUE(Open());
    Frames(10);
    const std::vector<std::string> lists = Sent();
    EXPECT_TRUE(Has(lists, "api/sc/concept")) << "the concept list is asked for while the hub has none";
    EXPECT_TRUE(Has(lists, "api/sc/groupShares"));
    // The concept view before the list came: an empty grid, no stock request.
    page->SelectView(Control("TypeButton1"));
    EXPECT_TRUE(page->GetConceptCells().empty());
    EXPECT_TRUE(Sent().empty());

    Distrib(hub().conceptList, { "電動車", "AI伺服器", "電動機車", "低軌衛星", "車用電子", "記憶體", "散熱" });
    Post(EventConceptsReady, 0);
    Frames(1);
    ASSERT_EQ(page->GetConceptCells().size(), 7u);
    EXPECT_TRUE(page->GetConceptCells()[0].selected);
    EXPECT_EQ(Caption(), "電動車");
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("api/sc/conceptSymbol/", 0), 0u);

    // Seven cells make three rows; the fifth lies in row 1, column 1.
    VC_Control* cell = Control("HLineButton");
    VC_Control* grid = Control("ConceptPanel");
    ASSERT_TRUE(cell && grid);
    const int w = cell->GetWidth(), h = cell->GetHeight();
    const int px = cell->GetLeft() + w + w / 2 - grid->GetLeft();
    const int py = h + h / 2;
    page->OnConceptMouseDown(px, py);
    page->OnConceptMouseUp(px + w, py);
    EXPECT_EQ(Caption(), "電動車") << "released over another cell";
    page->OnConceptMouseDown(px, py);
    page->OnConceptMouseUp(px, py);
    EXPECT_EQ(Caption(), "車用電子");
    EXPECT_TRUE(page->GetConceptCells()[4].selected);
    EXPECT_FALSE(page->GetConceptCells()[0].selected);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("api/sc/conceptSymbol/", 0), 0u);

    painter.Clear();
    page->DrawConceptGrid();
    const auto stamps = painter.StampsOf(cell);
    ASSERT_EQ(stamps.size(), 7u);
    EXPECT_EQ(stamps[6]->left, cell->GetLeft());
    EXPECT_EQ(stamps[6]->top, cell->GetTop() + 2 * h);

    // The filter is byte-exact; one that matches nothing leaves no cell and asks for nothing.
    auto* filter = dynamic_cast<VC_Edit*>(Control("FilterEdit"));
    ASSERT_NE(filter, nullptr);
    filter->SetText("電動");
    EXPECT_EQ(page->GetConceptCells().size(), 2u);
    EXPECT_EQ(Caption(), "電動車");
    Sent();
    filter->SetText("ai");
    EXPECT_TRUE(page->GetConceptCells().empty());
    EXPECT_EQ(Caption(), "");
    EXPECT_TRUE(Sent().empty());
    Click(Control("ClearButton"));
    EXPECT_EQ(page->GetConceptCells().size(), 7u);

    // A failed list is asked for again at the pace of every refusal, without a box.
    Post(EventConceptsReady, 500);
    Frames(1);
    EXPECT_NEAR(page->GetConceptCountdown(), RetryPause::kFirst, 0.1f);
    Frames(70);
    EXPECT_LE(page->GetConceptCountdown(), 0.0f) << "asked again";
    Post(EventConceptsReady, 500);
    Frames(1);
    EXPECT_NEAR(page->GetConceptCountdown(), 2 * RetryPause::kFirst, 0.1f);
    auto* box = page->GetCreateContext().messageBox;
    EXPECT_TRUE(!box || !box->IsVisible());
}

// The grid's scroll reaches its last row, and no further, at whatever size the window is given
// while the grid is shown.
TEST_F(IndustryPage, TheGridScrollsToItsLastRowAtEveryWindowSize)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("概念" + std::to_string(i));
    Distrib(hub().conceptList, names);
    Distrib(hub().groupShareList, names);
    ASSERT_TRUE(Open());
    Frames(10);
    ASSERT_EQ(page->GetConceptCells().size(), names.size());
    for (const char* view : { "TypeButton1", "TypeButton2" }) {
        SCOPED_TRACE(view);
        context->Resize(1920, 1080, true);
        Frames(2);
        page->SelectView(Control(view));
        Frames(2);
        auto* bar = dynamic_cast<VC_Scrollbar*>(Control("ScrollBar0"));
        VC_Control* cell = Control("HLineButton");
        VC_Control* grid = Control(view == std::string("TypeButton1") ? "ConceptPanel" : "GroupPanel");
        ASSERT_TRUE(bar && cell && grid);
        bar->SetPosition(bar->GetMax());
        for (const auto& [width, height] : { std::pair { 1280, 600 }, { 2560, 1440 }, { 1280, 720 } }) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            context->Resize(width, height, true);
            Frames(2);
            const int rows = (static_cast<int>(names.size()) + 2) / 3;
            EXPECT_EQ(bar->GetMax(), std::max(0, rows * cell->GetHeight() - grid->GetHeight()));
            EXPECT_LE(bar->GetPosition(), bar->GetMax());
        }
    }
}

// After the session nothing polls: a refused list renews the token, and the new token asks again
// for what was refused, so that the page does not stay empty: the sector lists, and the stocks of
// the shown sector, concept or group. A failed token keeps the ask waiting; another token asks
// nothing more.
TEST_F(IndustryPage, TheNewTokenAsksAgainForARefusedList)
{
    struct Case {
        int event;
        const char* tag;
        const char* request; // the start of the path asked again
        std::function<void()> show; // what the page shows before the refusal
    };
    const Case cases[] = {
        { EventSectorLongRankingReady, "IndustryPageframeUI/0", "api/realtime/mainSectorLongRanking", {} },
        { EventSectorShortRankingReady, "IndustryPageframeUI/0", "api/realtime/mainSectorLongRanking", {} },
        { EventConceptsReady, "", "api/sc/concept", {} },
        { EventGroupSharesReady, "", "api/sc/groupShares", {} },
        { EventSectorStocksReady, "", "api/realtime/mainSectorStock/",
            [&] {
                FillRankings();
                Post(EventSectorLongRankingReady, 0, 0, "IndustryPageframeUI/0");
                Frames(1);
                Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
                Frames(1);
            } },
        { EventSectorSummaryReady, "IndustryPageframeUI/0", "api/realtime/mainSectorSummary",
            [&] { page->SelectDay(Control("DayButton2")); } },
        { EventConceptStocksReady, "", "api/sc/conceptSymbol/",
            [&] {
                page->SelectView(Control("TypeButton1"));
                Distrib(hub().conceptList, { "電動車", "AI伺服器" });
                Post(EventConceptsReady, 0);
                Frames(1);
            } },
        { EventGroupShareStocksReady, "", "api/sc/groupSharesSymbol/",
            [&] {
                page->SelectView(Control("TypeButton2"));
                Distrib(hub().groupShareList, { "台塑集團", "鴻海集團" });
                Post(EventGroupSharesReady, 0);
                Frames(1);
            } },
        { EventSectorSummaryReady, "IndustryPageframeUI/0", "api/realtime/mainSectorSummary",
            [&] {
                page->SelectView(Control("TypeButton0"));
                page->SelectDay(Control("DayButton3"));
            } },
    };
    const auto asked = [](const std::vector<std::string>& paths, const std::string& start) {
        return std::any_of(paths.begin(), paths.end(), [&](const std::string& path) { return path.rfind(start, 0) == 0; });
    };
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    ASSERT_TRUE(Open());
    Frames(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        if (c.show) {
            c.show();
            ASSERT_TRUE(asked(Sent(), c.request)) << "the stocks of " << Caption();
        }
        Sent();
        Post(c.event, 401, 0, c.tag);
        Frames(10);
        EXPECT_FALSE(asked(Sent(), c.request));
        Post(EventAuthTokenReady, 9050);
        Frames(10);
        EXPECT_FALSE(asked(Sent(), c.request)) << "no token came";
        hub().marketDataToken.Set("token");
        Post(EventAuthTokenReady, 0);
        Frames(2);
        EXPECT_TRUE(asked(Sent(), c.request)) << "asked again with the new token";
        Post(EventAuthTokenReady, 0);
        Frames(2);
        EXPECT_FALSE(asked(Sent(), c.request)) << "once";
    }
}

// The summary of a period of several days: while it is on its way no sector of another period
// stands under its button; refused, it is asked again at the pace (the rankings' poll does not ask
// for it); and at the daily reset, which takes the finished day's summaries, it is asked again.
TEST_F(IndustryPage, ThePeriodShownIsItsOwnSummaryAfterARefusalAndAcrossTheDailyReset)
{
    ASSERT_TRUE(Open());
    Frames(2);
    FillRankings();
    Post(EventSectorLongRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    Post(EventSectorShortRankingReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 4u);
    Sent();
    const auto summaries = [&](int times) {
        int asked = 0;
        for (const std::string& path : Sent())
            asked += path == "api/realtime/mainSectorSummary";
        EXPECT_EQ(asked, times);
    };

    page->SelectDay(Control("DayButton3"));
    summaries(1);
    EXPECT_TRUE(page->GetTiles().empty()) << "today's sectors under the ten days' button";
    EXPECT_TRUE(page->GetRisingRects().empty());

    Post(EventSectorSummaryReady, 500, 0, "IndustryPageframeUI/0");
    Frames(1);
    Frames(static_cast<int>(RetryPause::kFirst * 1000) / 50 - 4, 50);
    summaries(0);
    Frames(8, 50);
    summaries(1);
    for (auto& summary : hub().SectorListsOf("IndustryPageframeUI/0").summaries)
        Sector(summary, "電子零組件業", 1e8f, 3, 1, 1);
    Post(EventSectorSummaryReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 1u);
    Frames(100, 50);
    summaries(0);

    // The reset empties every asker's summaries; the page kept open asks for its period again.
    hub().ClearSectorSummaries();
    Post(EventDailyReset);
    Frames(2);
    summaries(1);
    EXPECT_TRUE(page->GetTiles().empty()) << "the finished day's ten days";
    for (auto& summary : hub().SectorListsOf("IndustryPageframeUI/0").summaries)
        Sector(summary, "航運業", 2e8f, 5, 1, 1);
    Post(EventSectorSummaryReady, 0, 0, "IndustryPageframeUI/0");
    Frames(1);
    ASSERT_EQ(page->GetTiles().size(), 1u);
    EXPECT_EQ(page->GetTiles().front()->name, "航運業");
}

TEST_F(IndustryPage, OnlyListedStocksOfTheRepliesReachTheStockList)
{
    ASSERT_TRUE(Open());
    for (const char* symbol : { "2330", "7332", "99999", "2317" }) {
        auto* stock = new GameCenter::IndustryStock;
        stock->symbol = symbol;
        hub().sectorStockList.PushBack(stock);
        auto* member = new GameCenter::Stock;
        member->symbol = symbol;
        hub().groupShareStockList.PushBack(member);
    }
    // Both lists as their replies for the chosen sector or group label them.
    SetKey(hub().sectorStockList, page->GetTopCaption());
    Post(EventSectorStocksReady, 0);
    Frames(1);
    EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2330", "2317" }));
    page->SelectView(Control("TypeButton2"));
    EXPECT_TRUE(ListedRows().empty()) << "a view change empties the list";
    SetKey(hub().groupShareStockList, page->GetTopCaption());
    Post(EventGroupShareStocksReady, 0);
    Frames(1);
    EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2330", "2317" }));
}

// The stocks of the shown sector come again with each refresh of the rankings, every half minute of
// the session: the same stocks leave the list as the trader left it, scrolled down and with its rows;
// a sector whose stocks changed is listed anew.
TEST_F(IndustryPage, TheSameStocksOfTheShownSectorLeaveTheListAsTheTraderLeftIt)
{
    ASSERT_TRUE(Open());
    std::vector<std::string> listed;
    for (BasePreset* preset = GetStockTable().FindFirst(); preset; preset = GetStockTable().FindNext()) {
        const auto* stock = dynamic_cast<const StockPreset*>(preset);
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2))
            listed.push_back(stock->StockNo);
    }
    ASSERT_GT(listed.size(), 40u);
    const auto reply = [&](std::size_t count) {
        hub().sectorStockList.Clear();
        for (std::size_t i = 0; i < count; ++i) {
            auto* stock = new GameCenter::IndustryStock;
            stock->symbol = listed[i];
            hub().sectorStockList.PushBack(stock);
        }
        SetKey(hub().sectorStockList, page->GetTopCaption());
        Post(EventSectorStocksReady, 0);
        Frames(2);
    };
    reply(listed.size());
    ViewStockUI* list = page->GetStockList();
    ASSERT_EQ(list->GetRows().size(), listed.size());
    list->SetScrollOffset(300);
    ASSERT_EQ(list->GetScrollOffset(), 300);
    const MyStockInfo* first = list->GetRows().front().get();

    reply(listed.size());
    EXPECT_EQ(list->GetScrollOffset(), 300) << "the list went back to its top";
    EXPECT_EQ(list->GetRows().front().get(), first) << "the rows were made anew";

    reply(listed.size() - 1);
    EXPECT_EQ(list->GetRows().size(), listed.size() - 1);
}

// The reply for the sector or group chosen before comes after the next was chosen: its stocks are not
// listed under the new one; the new one's own reply is.
TEST_F(IndustryPage, TheStocksOfTheSectorChosenBeforeAreNotListed)
{
    struct Case {
        const char* name;
        const char* view; // the view's button, or none for the sectors
        LockedRecordList<GameCenter::Stock>* groups;
        int event;
    };
    ASSERT_TRUE(Open());
    const Case cases[] = {
        { "a sector", nullptr, nullptr, EventSectorStocksReady },
        { "a business group", "TypeButton2", &hub().groupShareStockList, EventGroupShareStocksReady },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.view)
            page->SelectView(Control(c.view));
        for (const char* symbol : { "2330", "2317" }) {
            if (c.groups) {
                auto* member = new GameCenter::Stock;
                member->symbol = symbol;
                c.groups->PushBack(member);
            } else {
                auto* stock = new GameCenter::IndustryStock;
                stock->symbol = symbol;
                hub().sectorStockList.PushBack(stock);
            }
        }
        const auto label = [&](const std::string& name) {
            if (c.groups)
                SetKey(*c.groups, name);
            else
                SetKey(hub().sectorStockList, name);
        };
        label(page->GetTopCaption() + "之前");
        Post(c.event, 0);
        Frames(1);
        EXPECT_TRUE(ListedRows().empty()) << "the one chosen before";
        label(page->GetTopCaption());
        Post(c.event, 0);
        Frames(1);
        EXPECT_EQ(ListedRows(), (std::vector<std::string> { "2330", "2317" }));
    }
}

TEST_F(IndustryPage, TheTwoAnalysisTabsFollowTheEdition)
{
    ASSERT_TRUE(Open());
    struct Case {
        int mode;
        const char* tab1;
        const char* tab2;
    };
    const Case cases[] = {
        { 0, "AnalyseInductionMiniUI", "AnalyseChartUI" },
        { 1, "AnalyseBrixInductionMiniUI", "AnalyseBrixChartUI" },
        { 2, "AnalyseTavInductionMiniUI", "AnalyseTavChartUI" },
        { 6, "AnalyseKNInductionMiniUI", "AnalyseChartUI" },
    };
    for (const Case& c : cases) {
        page->BuildTabs(c.mode);
        const auto& tabs = page->GetTabEntries();
        ASSERT_GE(tabs.size(), 3u);
        EXPECT_EQ(tabs[1].className, c.tab1);
        EXPECT_EQ(tabs[2].className, c.tab2);
        EXPECT_EQ(tabs[0].className, "AnalyseRealtimeChartMiniUI");
        EXPECT_LT(tabs[2].button->GetLeft(), tabs[1].button->GetLeft());
        EXPECT_LT(tabs[1].button->GetLeft(), tabs[0].button->GetLeft());
    }
}

} // namespace

namespace {

// A page whose tab strip its layout fixes still shows an emerging-board stock the board's own intraday
// chart (no large-trade view, whose data the board never has), as the stock page does, in its compact
// layout for the narrow column; another stock gets the tab's own chart back.
TEST_F(IndustryPage, AnEmergingBoardStocksChartTabIsTheBoardsOwn)
{
    ASSERT_TRUE(Open());
    const auto shown = [this]() -> std::string {
        for (const auto& [name, slot] : page->GetTabScreens()) {
            if (slot.shown && slot.screen)
                return slot.screen->GetClassName();
        }
        return "<none>";
    };
    const struct {
        const char* symbol;
        const char* screen;
    } cases[] = { { "7696", "AnalyseUnlistedChartMiniUI" }, { "2330", "AnalyseChartUI" }, { "7696", "AnalyseUnlistedChartMiniUI" } };
    for (const auto& c : cases) {
        page->OpenSymbol(c.symbol, {});
        Frames(2);
        Click(page->GetTabButton(2));
        Frames(2);
        ASSERT_EQ(page->GetTabEntries()[2].className, "AnalyseChartUI");
        EXPECT_EQ(shown(), c.screen) << c.symbol;
    }
}

TEST_F(IndustryPage, TheChosenAnalysisScreenStandsOverTheAnalysisArea)
{
    ASSERT_TRUE(Open());
    FillRankings();
    page->SelectDay(Control("DayButton0"));
    auto* stock = new GameCenter::IndustryStock;
    stock->symbol = "2330";
    hub().sectorStockList.PushBack(stock);
    SetKey(hub().sectorStockList, page->GetTopCaption());
    Post(EventSectorStocksReady, 0);
    Frames(3);
    VC_Control* area = Control("BgBasePanel");
    ASSERT_NE(area, nullptr);
    for (int tab : { 1, 0, 1 }) {
        Click(page->GetTabButton(tab));
        Frames(3);
        CustomUI* screen = page->GetTabScreen(page->GetTabEntries()[static_cast<std::size_t>(tab)].className);
        ASSERT_NE(screen, nullptr);
        VC_Control* background = ControlOf(*screen, "BgPanel");
        ASSERT_NE(background, nullptr) << tab;
        EXPECT_EQ(background->GetLeft(), area->GetLeft()) << tab;
        EXPECT_EQ(background->GetTop(), area->GetTop()) << tab;
    }
}

} // namespace
