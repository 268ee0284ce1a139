// The market overview on the headless host: the request gate and the countdowns of its update, its
// reactions to replies and stream messages, the sector, weight-stock, up/down, futures, contribution
// and institutional panels with their geometry on a recording painter, its layout, and frames of the
// screen with data and of its detached form.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/industry/SectorReplyBodies.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/FuturePreset.h"
#include "data/IndustryRecords.h"
#include "data/MarketListRecords.h"
#include "net/TukStompClient.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/market/ContributionItem.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketUI.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StreamTestSupport.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 2025-03-12 at hh:mm, Taiwan time, as UTC seconds.
int64_t At(int hour, int minute)
{
    return stream_test::TradingMorningUtc + ((hour - 10) * 60 + minute - 30) * 60;
}

const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };

class MarketOverview : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(At(10, 0));
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        Host(1920, 1024);
        hub().isTradingDay.Set(true);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        screen = new MarketUI();
        ASSERT_TRUE(screen->Open(false));
        screen->SetSize(1920, 840);
        screen->MoveTo(0, 184);
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    void Show()
    {
        screen->SetVisible(true);
        Frames(2);
    }
    // The market-data paths sent since the last call (the hub's tick sends its own).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> paths;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            // The service's path follows the base address's last "/api/".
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
    void Sector(LockedRecordList<GameCenter::Industry>& list, const std::string& name, float flow, float ratio, float spread)
    {
        auto* row = new GameCenter::Industry;
        row->name = row->key = name;
        row->amount = flow;
        row->value68 = ratio;
        row->value160 = spread;
        list.PushBack(row);
    }
    void Bucket(const std::string& key, int count, std::vector<std::pair<int32_t, int32_t>> trend = {})
    {
        auto* band = new GameCenter::UpDown;
        band->key = band->name = key;
        band->count = count;
        band->trend = std::move(trend);
        hub().upDownList.PushBack(band);
    }
    // A rising and a falling sector, and two up/down buckets with their trend, shown.
    void FillSectorsAndCounts()
    {
        Sector(hub().SectorListsOf("MarketUI").longRanking, "Up", 100, 1, 1);
        Sector(hub().SectorListsOf("MarketUI").shortRanking, "Down", -50, -1, -1);
        screen->RebuildSectorRows();
        Bucket("down8", 5, { { 900, 3 } });
        Bucket("up8", 20, { { 930, 3 } });
        screen->RebuildUpDown();
    }
    VC_Control* Control(const std::string& name) { return ControlOf(*screen, name); }
    std::string Caption(const std::string& name)
    {
        auto* label = ControlOf<VC_Label>(*screen, name);
        return label ? label->GetCaption() : std::string();
    }

    // Every bar of the sector panel ends left of the figure stamped on its row, the figure standing
    // right-aligned in the value template's box.
    void ExpectBarsClearOfFigures()
    {
        auto* value = ControlOf<VC_Label>(*screen, "IndustryNumLabel");
        ASSERT_NE(value, nullptr);
        const auto figures = painter.StampsOf(value);
        ASSERT_EQ(figures.size(), painter.fills.size());
        Canvas& canvas = value->GetCanvas();
        canvas.SetTextStyle(value->GetFont());
        for (std::size_t i = 0; i < figures.size(); ++i) {
            int width = 0, height = 0;
            canvas.MeasureText(figures[i]->caption, width, height);
            EXPECT_GT(width, 0) << figures[i]->caption;
            const float figureLeft = static_cast<float>(figures[i]->left + value->GetWidth() - width);
            EXPECT_LT(painter.fills[i].x + painter.fills[i].width, figureLeft) << figures[i]->caption;
        }
    }

    // The figures the sector panel stamps with eight slots, drawn afresh on the painter.
    std::vector<std::string> DrawnSectorFigures()
    {
        VC_Control* panel = Control("IndustryInfoPanel");
        panel->SetHeight(8 * Control("IndustryNameLabel")->GetHeight());
        screen->SetPainter(painter);
        painter.Clear();
        screen->DrawSectorPanel(*panel);
        std::vector<std::string> figures;
        for (const auto* stamp : painter.StampsOf(Control("IndustryNumLabel")))
            figures.push_back(stamp->caption);
        return figures;
    }

    // Answers the requests sent for the index's institutional row and the market's table as the
    // service would, with the figures of the day `indexDay` and `tableDay` ("YYYYMMDD"; empty: that
    // one is not answered); how many of each were sent.
    std::pair<std::size_t, std::size_t> AnswerInstitutional(const std::string& indexDay, const std::string& tableDay)
    {
        const std::vector<RefPtr<HTTPRequest>> rows = TakeSent("api/data/BU1-10002a/001/1");
        const std::vector<RefPtr<HTTPRequest>> tables = TakeSent("api/data/BU1-10005b");
        std::vector<std::string> row(51, "0");
        row[0] = indexDay;
        row[26] = "-9036";
        row[32] = "1445601";
        std::string cells;
        for (const std::string& cell : row)
            cells += (cells.empty() ? "\"" : ",\"") + cell + "\"";
        std::string table;
        for (const char* group : { R"("Y9999","%s","外資及陸資","100","112.5","-12.5","0")", R"("X9999","%s","投信","5","2.5","2.5","0")",
                 R"("Z9999","%s","自營商","1","1","0","0")" }) {
            std::string text = group;
            text.replace(text.find("%s"), 2, tableDay);
            table += (table.empty() ? "[" : ",[") + text + "]";
        }
        for (const RefPtr<HTTPRequest>& request : rows) {
            if (!indexDay.empty())
                connection.Answer(*request, R"({"Data":[[)" + cells + "]]}");
        }
        for (const RefPtr<HTTPRequest>& request : tables) {
            if (!tableDay.empty())
                connection.Answer(*request, R"({"Data":[)" + table + "]}");
        }
        return { rows.size(), tables.size() };
    }

    MarketUI* screen { nullptr };
    RecordingChartPainter painter;
};

TEST_F(MarketOverview, TheGateAsksDuringTheSessionNeverBeforeTheOpenOtherwiseUntilLoaded)
{
    struct Case {
        int hour, minute;
        bool tradingDay, preOpen;
        bool withStamp, empty;
    };
    const Case cases[] = {
        { 10, 0, true, true, true, true },
        { 13, 30, true, false, true, true },
        { 8, 40, true, true, false, false },
        { 8, 25, true, true, false, false },
        { 8, 40, true, false, false, true },
        { 14, 0, true, true, true, true }, // a stamp of the session: the close's figures are asked for
        { 10, 0, false, true, false, true },
        { 8, 40, false, true, false, true },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(At(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        EXPECT_EQ(MarketUI::ShouldRequest("2025/03/12 09:00:00", c.preOpen), c.withStamp) << c.hour << ":" << c.minute;
        EXPECT_EQ(MarketUI::ShouldRequest("", c.preOpen), c.empty) << c.hour << ":" << c.minute;
    }
}

// The close (13:30) brings the session's final figures: data loaded before it is asked for once more
// after it, as a page opened then asks; data loaded after it stands.
TEST_F(MarketOverview, AfterTheCloseDataOfTheSessionIsAskedForOnceMore)
{
    const struct {
        int hour, minute;
        bool tradingDay;
        const char* stamp;
        bool due;
    } cases[] = {
        { 13, 31, true, "2025/03/12 13:29:40", true },
        { 14, 0, true, "2025/03/12 13:29:59", true },
        { 14, 0, true, "2025/03/11 14:00:00", true }, // of the day before's session
        { 13, 31, true, "2025/03/12 13:30:00", false },
        { 14, 0, true, "2025/03/12 13:31:00", false },
        { 13, 31, false, "2025/03/12 13:29:40", false }, // no session today: loaded once
    };
    for (const auto& c : cases) {
        TaiwanClock::Freeze(At(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        for (const bool preOpen : { false, true })
            EXPECT_EQ(MarketUI::ShouldRequest(c.stamp, preOpen), c.due) << c.hour << ":" << c.minute << " with " << c.stamp;
    }
}

TEST_F(MarketOverview, AShowAsksForEveryPanelAndTheSessionRepeatsTheTimedOnes)
{
    Show();
    Frames(40);
    std::vector<std::string> sent = Sent();
    for (const char* path : { "api/realtime/mainSectorLongRanking", "api/realtime/moneyFlow", "api/data/BU1-10002a/001/1",
             "api/data/BU1-10005b", "api/data/BU1-10010a/0050/1", "api/quorvex/stockFuturesVolumeRanking",
             "api/realtime/upDownCount" })
        EXPECT_TRUE(Has(sent, path)) << path;
    EXPECT_FALSE(Has(sent, "api/realtime/mainSectorShortRanking")) << "only after the long ranking";
    EXPECT_EQ(hub().corporateLists[1].key, "001");

    // The long ranking arrives: the short one next; the count: its trend line at once.
    Post(EventSectorLongRankingReady, 0, 0, "MarketUI");
    Post(EventUpDownCountReady, 0);
    Frames(10);
    sent = Sent();
    EXPECT_TRUE(Has(sent, "api/realtime/mainSectorShortRanking"));
    EXPECT_TRUE(Has(sent, "api/realtime/upDownTrendline"));
    Post(EventUpDownTrendlineReady, 0);
    Frames(2);
    EXPECT_FALSE(screen->GetUpDownStamp().empty());

    // Thirty seconds on, in the session: the timed requests again, the one-shot ones not (the
    // institutional figures among them: they come after the close).
    Frames(120, 250);
    sent = Sent();
    for (const char* path : { "api/realtime/mainSectorLongRanking", "api/realtime/moneyFlow", "api/realtime/upDownCount",
             "api/quorvex/stockFuturesVolumeRanking" })
        EXPECT_TRUE(Has(sent, path)) << path;
    EXPECT_FALSE(Has(sent, "api/data/BU1-10002a/001/1"));
    EXPECT_FALSE(Has(sent, "api/data/BU1-10005b"));

    // A failure is asked again at the pace of every refusal; a refused token asks for a new one.
    Post(EventStockFuturesVolumeRankingReady, 503);
    Frames(1);
    EXPECT_NEAR(screen->GetStockFuturesCountdown(), RetryPause::kFirst, 0.05f);
    Post(EventMoneyFlowReady, 401);
    Frames(1);
    bool tokenAsked = false;
    for (const RefPtr<HTTPRequest>& request : connection.sent)
        tokenAsked |= request->url.find("auth") != std::string::npos;
    EXPECT_TRUE(tokenAsked);
}

TEST_F(MarketOverview, AfterTheSessionTheStockFuturesAreAskedForOnceAndTheGateStopsAtTheStamp)
{
    TaiwanClock::Freeze(At(14, 0));
    Show();
    Frames(40);
    ASSERT_TRUE(Has(Sent(), "api/quorvex/stockFuturesVolumeRanking"));
    EXPECT_LE(screen->GetStockFuturesCountdown(), 0.0f) << "one shot after 13:45";
    Post(EventMoneyFlowReady, 0);
    Frames(130, 250);
    const std::vector<std::string> sent = Sent();
    EXPECT_FALSE(Has(sent, "api/realtime/moneyFlow")) << "loaded once: not again after the session";
    EXPECT_FALSE(Has(sent, "api/data/BU1-10005b")) << "loaded once a show";
    EXPECT_TRUE(Has(sent, "api/realtime/upDownCount")) << "not loaded yet";
}

TEST_F(MarketOverview, AfterTheSessionAFailedTrendLineIsAskedForAgainWithItsCount)
{
    TaiwanClock::Freeze(At(14, 0));
    Show();
    Frames(40);
    ASSERT_TRUE(Has(Sent(), "api/realtime/upDownCount"));
    // The count comes and asks for its trend line, which comes with the code given.
    const auto answer = [this](int trendLineCode) {
        Post(EventUpDownCountReady, 0);
        Frames(2);
        ASSERT_TRUE(Has(Sent(), "api/realtime/upDownTrendline"));
        Post(EventUpDownTrendlineReady, trendLineCode);
        Frames(2);
    };
    // The trend line refused: the distribution stands, the trend has no line yet. Loaded is only
    // what both brought.
    answer(500);
    EXPECT_TRUE(screen->GetUpDownStamp().empty());
    Frames(24, 250);
    EXPECT_TRUE(Has(Sent(), "api/realtime/upDownCount")) << "the count and its trend line again after the pause";
    answer(0);
    EXPECT_FALSE(screen->GetUpDownStamp().empty());
    Frames(130, 250);
    EXPECT_FALSE(Has(Sent(), "api/realtime/upDownCount")) << "loaded: not again after the session";
}

TEST_F(MarketOverview, RealTimeLabelsShowTheirHintsDuringTheSessionOnly)
{
    Show();
    Frames(70);
    EXPECT_EQ(Caption("RealLabel0"), Control("RealLabel0")->GetHint());
    TaiwanClock::Freeze(At(13, 30));
    Frames(250, 250);
    EXPECT_EQ(Caption("RealLabel0"), "");
}

// In the session the three investors' figures are the day before's (they come after the close): the
// institutional panel names their day and says nothing of being live, while the other panels do.
TEST_F(MarketOverview, TheInstitutionalPanelNamesItsDayAndIsNotLiveOverTheDayBefores)
{
    const struct {
        int hour, minute;
        const char* day;
        const char* shown;
        bool live;
    } hours[] = {
        { 10, 0, "20250311", "03/11", false },
        { 10, 0, "20250312", "03/12", true }, // were they today's, the mark would stand
    };
    for (const auto& hour : hours) {
        SCOPED_TRACE(hour.day);
        TaiwanClock::Freeze(At(hour.hour, hour.minute));
        screen->SetVisible(false);
        Frames(1);
        connection.sent.clear();
        Show();
        Frames(40);
        AnswerInstitutional(hour.day, hour.day);
        Frames(250, 250);
        EXPECT_EQ(Caption("RealLabel0"), Control("RealLabel0")->GetHint());
        EXPECT_EQ(Caption("RealLabel3"), hour.live ? Control("RealLabel3")->GetHint() : std::string());
        EXPECT_EQ(Caption("FiguresDayLabel"), GetString(1250, hour.shown));
        EXPECT_EQ(Caption("UpdateLabel"), hour.shown + Control("UpdateLabel")->GetHint());
    }
}

// The three money-flow figures are the day's inflow, outflow and net (the reply's members named by
// texts 2101 to 2103, the third the difference of the first two): each caption names its figure.
TEST_F(MarketOverview, TheMoneyFlowFiguresAreCaptionedWithWhatTheyAre)
{
    Show();
    const char* const figures[] = { "NetFlow1Label", "NetFlow3Label", "NetFlow10Label" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(figures[i]);
        EXPECT_EQ(Caption(std::string(figures[i]) + "Caption"), GetString(2101 + i));
        Post(EventMoneyFlowFirstValue + i, FloatEventArgument(100.0f - 30.0f * static_cast<float>(i)));
    }
    Frames(2);
    EXPECT_EQ(Caption("NetFlow1Label"), "100.00");
    EXPECT_EQ(Caption("NetFlow10Label"), "40.00");
    EXPECT_EQ(Caption("NetFlow10LabelCaption"), "資金淨額");
}

TEST_F(MarketOverview, RepliesAndMessagesWhileHiddenChangeNothing)
{
    Show();
    Frames(40);
    screen->SetVisible(false);
    Frames(1);
    Sector(hub().SectorListsOf("MarketUI").longRanking, "A", 1, 1, 1);
    Post(EventSectorShortRankingReady, 0, 0, "MarketUI");
    Post(EventMoneyFlowFirstValue, FloatEventArgument(12.5f));
    Frames(2);
    EXPECT_TRUE(screen->GetSectorRows().empty());
    EXPECT_NE(Caption("NetFlow1Label"), "12.50");
    screen->SetVisible(true);
    Post(EventMoneyFlowFirstValue, FloatEventArgument(12.5f));
    Frames(2);
    EXPECT_EQ(Caption("NetFlow1Label"), "12.50") << "the value travels in the message";
}

// The sector panel lists the main sectors of the overview's own requests. The industry page asks
// the same services under its own tag (for its whole classification); its replies, whether they
// come in the frame of the overview's own or later, after the close, leave the panel as the
// overview's replies made it.
TEST_F(MarketOverview, TheSectorPanelListsItsOwnRankingsWhateverTheIndustryPagesRepliesBring)
{
    using sectortest::Names;
    const auto shown = [this] {
        Names names;
        for (const MarketSectorRow& row : screen->GetSectorRows())
            names.push_back(row.name);
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string industry = "IndustryPageframeUI/1";
    Show();
    Frames(40);
    const RefPtr<HTTPRequest> ownLong = sectortest::TakeRequest(connection, "api/realtime/mainSectorLongRanking");
    ASSERT_NE(ownLong, nullptr);
    connection.Answer(*ownLong, sectortest::RankingBody({ "半導體業" }));
    Frames(10);
    const RefPtr<HTTPRequest> ownShort = sectortest::TakeRequest(connection, "api/realtime/mainSectorShortRanking");
    ASSERT_NE(ownShort, nullptr);
    ASSERT_TRUE(hub().RequestSectorLongRanking(true, industry));
    ASSERT_TRUE(hub().RequestSectorShortRanking(true, industry));
    const RefPtr<HTTPRequest> otherLong = sectortest::TakeRequest(connection, "api/realtime/sectorLongRanking");
    const RefPtr<HTTPRequest> otherShort = sectortest::TakeRequest(connection, "api/realtime/sectorShortRanking");
    ASSERT_NE(otherLong, nullptr);
    ASSERT_NE(otherShort, nullptr);

    // One frame brings the overview's short ranking and, behind it, the industry page's two.
    connection.Answer(*ownShort, sectortest::RankingBody({ "航運業" }));
    connection.Answer(*otherLong, sectortest::RankingBody({ "IC設計" }));
    connection.Answer(*otherShort, sectortest::RankingBody({ "貨櫃航運", "IC通路" }));
    Frames(3);
    const Names own = { "半導體業", "航運業" };
    EXPECT_EQ(shown(), own) << "the industry page's rankings came into the panel";

    // After the close the industry page's late reply comes alone: the panel keeps its own.
    TaiwanClock::Freeze(At(13, 40));
    ASSERT_TRUE(hub().RequestSectorShortRanking(true, industry));
    const RefPtr<HTTPRequest> late = sectortest::TakeRequest(connection, "api/realtime/sectorShortRanking");
    ASSERT_NE(late, nullptr);
    connection.Answer(*late, sectortest::RankingBody({ "貨櫃航運", "IC通路" }));
    Frames(3);
    screen->RebuildSectorRows();
    EXPECT_EQ(shown(), own) << "a late reply of the industry page replaced the panel's outflow side";
}

TEST_F(MarketOverview, SectorsSortByTheChosenFigureRisingLeftFallingRight)
{
    Show();
    for (int i = 0; i < 5; ++i)
        Sector(hub().SectorListsOf("MarketUI").longRanking, "Up" + std::to_string(i), 100.0f * (i + 1), 1.0f * i, 0);
    for (int i = 0; i < 5; ++i)
        Sector(hub().SectorListsOf("MarketUI").shortRanking, "Down" + std::to_string(i), -50.0f * (i + 1), -1.234f, 0);
    screen->RebuildSectorRows();
    const auto& rows = screen->GetSectorRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().name, "Up4");
    EXPECT_EQ(rows.back().name, "Down4");
    EXPECT_FLOAT_EQ(screen->GetSectorScales().first, 500);
    EXPECT_FLOAT_EQ(screen->GetSectorScales().second, 250);
    EXPECT_TRUE(ControlOf<VC_Button>(*screen, "NetFlowButton")->IsDown());
    EXPECT_FALSE(Control("NetFlowButton")->IsPickable()) << "the chosen figure cannot be chosen again";

    // Eight slots (the panel's height over the row template's): five up left, five down right.
    VC_Control* panel = Control("IndustryInfoPanel");
    VC_Control* name = Control("IndustryNameLabel");
    panel->SetHeight(8 * name->GetHeight());
    screen->SetPainter(painter);
    screen->DrawSectorPanel(*panel);
    const auto names = painter.StampsOf(name);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0]->caption, "Up4");
    EXPECT_EQ(names[5]->caption, "Down4") << "the most negative at the top of the right half";
    EXPECT_EQ(names[5]->left, name->GetLeft() + panel->GetWidth() / 2);
    ASSERT_EQ(painter.fills.size(), 10u);
    // The largest of each half fills the bar limit, which ends before the widest figure begins.
    EXPECT_GT(painter.fills[0].width, 0.0f);
    EXPECT_FLOAT_EQ(painter.fills[5].width, painter.fills[0].width);
    EXPECT_LE(painter.fills[0].width, static_cast<float>(panel->GetWidth() / 4));
    ExpectBarsClearOfFigures();
    EXPECT_EQ(painter.fills[0].colour, kRise);
    EXPECT_EQ(painter.fills[5].colour, kFall);

    // The net-flow ratio: a ratio of 0 flows neither in nor out and is not listed, -1.234 shows as
    // -1.23 %.
    screen->OnNetRatioClicked();
    painter.Clear();
    screen->DrawSectorPanel(*panel);
    const auto values = painter.StampsOf(Control("IndustryNumLabel"));
    const auto zero = std::find_if(values.begin(), values.end(), [](auto* s) { return s->caption == "0.00"; });
    EXPECT_EQ(zero, values.end());
    EXPECT_NE(std::find_if(values.begin(), values.end(), [](auto* s) { return s->caption == "-1.23%"; }), values.end());

    // A press in the right half at slot 0 opens the industry page of the sector at the end of the
    // list, one in the left half that of the first.
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Open(true));
    Frames(2);
    const std::string last = rows.back().name;
    const std::string first = rows.front().name;
    screen->OnSectorPanelDown(*panel, panel->GetWidth() - 5, name->GetHeight() / 2);
    Frames(2);
    auto* industry = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ(industry->GetSelectedIndustryName(), last);
    screen->OnSectorPanelDown(*panel, 5, name->GetHeight() / 2);
    EXPECT_STREQ(frame->GetPendingIndustryName(), first.c_str());
    // Beside every slot: nothing.
    frame->ClearPendingIndustry();
    screen->OnSectorPanelDown(*panel, 5, panel->GetHeight() + 5);
    EXPECT_STREQ(frame->GetPendingIndustryName(), "");
}

TEST_F(MarketOverview, TheSpreadButtonSortsAndDrawsBySpread)
{
    Show();
    Sector(hub().SectorListsOf("MarketUI").longRanking, "A", 100, 1, -2);
    Sector(hub().SectorListsOf("MarketUI").longRanking, "B", -50, -1, 3);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "C", 30, 0.5f, 1);
    screen->RebuildSectorRows();
    Click(Control("SpreadButton"));
    const auto names = [&] {
        std::vector<std::string> out;
        for (const MarketSectorRow& row : screen->GetSectorRows())
            out.push_back(row.name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string> { "B", "C", "A" }));
    EXPECT_TRUE(ControlOf<VC_Button>(*screen, "SpreadButton")->IsDown());
    EXPECT_FALSE(ControlOf<VC_Button>(*screen, "NetFlowButton")->IsDown());
    EXPECT_FLOAT_EQ(screen->GetSectorScales().first, 3);
    EXPECT_FLOAT_EQ(screen->GetSectorScales().second, 2);
    // The bars and texts are the spreads, scaled by the spreads.
    EXPECT_EQ(DrawnSectorFigures(), (std::vector<std::string> { "+3.00%", "+1.00%", "-2.00%" }));
    ASSERT_EQ(painter.fills.size(), 3u);
    EXPECT_GT(painter.fills[0].width, 0.0f);
    EXPECT_FLOAT_EQ(painter.fills[2].width, painter.fills[0].width) << "the most negative fills the right half's scale";
    EXPECT_NEAR(painter.fills[1].width, painter.fills[0].width / 3, 1.0f) << "a third of the largest spread";
    ExpectBarsClearOfFigures();

    // The choice and the contribution tab outlast hiding the page.
    screen->SetVisible(false);
    Frames(1);
    Show();
    EXPECT_TRUE(ControlOf<VC_Button>(*screen, "SpreadButton")->IsDown());
    EXPECT_TRUE(ControlOf<VC_Button>(*screen, "ContribButton0")->IsDown());
    screen->RebuildSectorRows();
    EXPECT_EQ(names(), (std::vector<std::string> { "B", "C", "A" }));
}

TEST_F(MarketOverview, ASingleSectorFillsItsHalf)
{
    Show();
    Sector(hub().SectorListsOf("MarketUI").longRanking, "Only", -80, 0, 0);
    screen->RebuildSectorRows();
    EXPECT_FLOAT_EQ(screen->GetSectorScales().first, 80);
    EXPECT_FLOAT_EQ(screen->GetSectorScales().second, 80);
    screen->SetPainter(painter);
    screen->DrawSectorPanel(*Control("IndustryInfoPanel"));
    ASSERT_EQ(painter.fills.size(), 1u);
    // The full bar limit: a quarter of the panel, short of the figure.
    EXPECT_GT(painter.fills[0].width, 0.0f);
    EXPECT_LE(painter.fills[0].width, static_cast<float>(Control("IndustryInfoPanel")->GetWidth() / 4));
    ExpectBarsClearOfFigures();
}

// Each half of the sector panel is a column of net flows in the unit of its largest: a sector of
// three million stands as hundredths of 億 under one of hundreds of millions, never in 萬 beside it.
TEST_F(MarketOverview, EachHalfOfTheNetFlowsKeepsOneUnit)
{
    Show();
    Sector(hub().SectorListsOf("MarketUI").longRanking, "電腦及週邊設備業", 2.72e8f, 1, 0);
    Sector(hub().SectorListsOf("MarketUI").longRanking, "塑膠工業", 3e6f, 1, 0);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "航運業", -3.68e8f, -1, 0);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "光電業", -8e6f, -1, 0);
    screen->RebuildSectorRows();
    EXPECT_EQ(DrawnSectorFigures(), (std::vector<std::string> { "+2.72億", "+0.03億", "-3.68億", "-0.08億" }));
    ExpectBarsClearOfFigures();

    // A half whose largest is in 萬 keeps 萬.
    hub().SectorListsOf("MarketUI").longRanking.Clear();
    hub().SectorListsOf("MarketUI").shortRanking.Clear();
    Sector(hub().SectorListsOf("MarketUI").longRanking, "塑膠工業", 3e6f, 1, 0);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "光電業", -8e6f, -1, 0);
    screen->RebuildSectorRows();
    EXPECT_EQ(DrawnSectorFigures(), (std::vector<std::string> { "+300.00萬", "-800.00萬" }));
}

// The long ranking holds the sectors of the inflow side, the short one those of the outflow side. By
// every figure the panel sorts on, a rising figure stands on the left, a falling one on the right,
// and one that shows as zero (a sector without a flow yet, in the session's first minutes) on
// neither: no "0.00" among the inflows and outflows; a press on a slot its half leaves empty opens
// nothing.
TEST_F(MarketOverview, AFigureThatShowsAsZeroStandsOnNeitherHalf)
{
    Show();
    Sector(hub().SectorListsOf("MarketUI").longRanking, "鋼鐵工業", 2.33e8f, 0.46f, 0.46f);
    Sector(hub().SectorListsOf("MarketUI").longRanking, "航運業", 2.89e8f, 0.5f, 0.001f);
    Sector(hub().SectorListsOf("MarketUI").longRanking, "水泥工業", 0, 0, 0);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "光電業", -0.44e8f, -1.25f, -1.25f);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "通信網路業", -0.001f, -0.004f, -0.28f);
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "塑膠工業", 0, 0, 0);
    screen->RebuildSectorRows();
    VC_Control* name = Control("IndustryNameLabel");
    VC_Control* panel = Control("IndustryInfoPanel");
    const struct {
        const char* button;
        std::vector<std::string> left, right;
    } modes[] = {
        { "NetFlowButton", { "航運業", "鋼鐵工業" }, { "光電業" } },
        { "NetRatioButton", { "航運業", "鋼鐵工業" }, { "光電業" } },
        { "SpreadButton", { "鋼鐵工業" }, { "光電業", "通信網路業" } },
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.button);
        Click(Control(mode.button));
        const std::vector<std::string> figures = DrawnSectorFigures();
        std::vector<std::string> left, right;
        for (const auto* stamp : painter.StampsOf(name))
            (stamp->left == name->GetLeft() ? left : right).push_back(stamp->caption);
        EXPECT_EQ(left, mode.left);
        EXPECT_EQ(right, mode.right);
        // A bar for every figure, none of them zero.
        for (const std::string& figure : figures)
            EXPECT_NE(figure.find_first_of("123456789"), std::string::npos) << figure;
        EXPECT_EQ(painter.fills.size(), figures.size());
    }

    // Eight slots, two sectors a half (by the change now): the left half's third slot holds nothing to
    // open.
    panel->SetHeight(8 * name->GetHeight());
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Open(true));
    Frames(2);
    screen->OnSectorPanelDown(*panel, 5, 2 * name->GetHeight() + name->GetHeight() / 2);
    Frames(2);
    EXPECT_EQ(dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage()), nullptr);
    EXPECT_STREQ(frame->GetPendingIndustryName(), "");
    screen->OnSectorPanelDown(*panel, 5, name->GetHeight() / 2);
    Frames(2);
    auto* industry = dynamic_cast<IndustryPageframeUI*>(frame->GetCurrentPage());
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ(industry->GetSelectedIndustryName(), "鋼鐵工業");
}

TEST_F(MarketOverview, UpDownBucketsTrendSeriesAndAxis)
{
    Show();
    Bucket("down8", 5, { { 900, 3 }, { 930, 4 }, { 1345, 9 }, { 858, 9 } });
    Bucket("up8", 20, { { 930, 3 }, { 1000, 2 } });
    screen->RebuildUpDown();
    EXPECT_EQ(screen->GetLargestBucketCount(), 20);
    ASSERT_EQ(screen->GetBuckets().size(), 2u);
    const auto& series = screen->GetTrendSeries();
    ASSERT_EQ(series[0].size(), 61u) << "up to 10:00";
    EXPECT_EQ(series[0][30], 3) << "09:30 is slot 30";
    EXPECT_EQ(series[2][30], 4);
    EXPECT_EQ(series[3][0], 3);
    EXPECT_EQ(screen->GetTrendAxisTop(), 8) << "the largest value 4 rounds to 4, plus 4";

    struct Case {
        int largest, top;
    };
    for (const Case& c : { Case { 7, 8 }, Case { 8, 12 }, Case { 0, 4 } }) {
        hub().upDownList.Clear();
        Bucket("up2", 1, { { 901, c.largest } });
        screen->RebuildUpDown();
        EXPECT_EQ(screen->GetTrendAxisTop(), c.top) << c.largest;
    }

    // Five down, twenty up: the up bar fills the panel under its count's row, the down bar a quarter
    // of that; the rate a fifth green; the count row under the rate tells both sides.
    hub().upDownList.Clear();
    Bucket("down8", 5);
    Bucket("up8", 20);
    screen->RebuildUpDown();
    screen->SetPainter(painter);
    VC_Control* panel = Control("UDPanel");
    const int room = panel->GetHeight() - Control("UDNumLabel")->GetHeight();
    screen->DrawUpDownPanel(*panel);
    ASSERT_GE(painter.fills.size(), 2u);
    EXPECT_FLOAT_EQ(painter.fills[0].height, static_cast<float>(5 * room / 20));
    EXPECT_EQ(painter.fills[0].colour, kFall);
    EXPECT_FLOAT_EQ(painter.fills[1].height, static_cast<float>(room));
    EXPECT_EQ(painter.fills[1].colour, kRise);
    for (const auto& stamp : painter.stamps)
        EXPECT_GE(stamp.top, panel->GetTop()) << "the counts stay inside the panel";
    VC_Control* rate = Control("RatePanel");
    for (const char* name : { "RatePanel", "BullLabel", "BearLabel" })
        EXPECT_TRUE(Control(name)->IsVisible()) << name << " shown with the distribution";
    painter.fills.clear();
    screen->DrawRatePanel(*rate);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_NEAR(painter.fills[0].width, rate->GetWidth() / 5.0f, 0.01);
    EXPECT_NEAR(painter.fills[1].width, rate->GetWidth() * 4 / 5.0f, 0.01);
    EXPECT_NE(Caption("BearLabel").find("5"), std::string::npos);
    EXPECT_NE(Caption("BullLabel").find("20"), std::string::npos);

    // With buckets missing, the falling side is still the lower six: down0 falls, up0 rises.
    hub().upDownList.Clear();
    Bucket("down0", 3);
    Bucket("up0", 1);
    Bucket("up8", 1);
    screen->RebuildUpDown();
    painter.fills.clear();
    screen->DrawRatePanel(*rate);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_NEAR(painter.fills[0].width, rate->GetWidth() * 3 / 5.0f, 0.01);
}

TEST_F(MarketOverview, TheTrendHoverShowsTheMinuteAndDoubleClickingAgainRestoresTheHint)
{
    Show();
    Bucket("up2", 10, { { 900, 1 }, { 1000, 5 } });
    screen->RebuildUpDown();
    VC_Control* trend = Control("UDTrendPanel");
    const float step = static_cast<float>(trend->GetWidth()) / 270;
    screen->OnTrendDoubleClick(*trend, static_cast<int>(120 * step));
    EXPECT_TRUE(screen->IsTrendHoverOn());
    auto* info = ControlOf<VC_HTMLViewer>(*screen, "InfoViewer");
    ASSERT_NE(info, nullptr);
    // Past the last minute with counts (one still to come) the hover stays on that minute, where
    // the lines end: no counts of 0 for a minute that has none.
    EXPECT_EQ(Caption("XLabel"), GetString(109, 10, 0)) << "a minute after the last point";
    EXPECT_NEAR(screen->GetTrendHoverOffset(), 60 * step, 0.01f);
    EXPECT_EQ(info->documentText, (std::vector<std::string> { GetString(8507, 5, 0, 0, 0) }));
    screen->OnTrendMouseMove(*trend, static_cast<int>(60 * step));
    EXPECT_EQ(Caption("XLabel"), GetString(109, 10, 0));
    ASSERT_FALSE(info->GetHint().empty());
    EXPECT_NE(info->documentText, (std::vector<std::string> { info->GetHint() })) << "the minute's figures while hovering";
    screen->OnTrendDoubleClick(*trend, 0);
    EXPECT_FALSE(screen->IsTrendHoverOn());
    EXPECT_EQ(info->documentText, (std::vector<std::string> { info->GetHint() })) << "the hint is back";
    // A move without the hover changes nothing.
    screen->OnTrendMouseMove(*trend, static_cast<int>(30 * step));
    EXPECT_EQ(info->documentText, (std::vector<std::string> { info->GetHint() }));
    EXPECT_EQ(Caption("XLabel"), GetString(109, 10, 0));
}

TEST_F(MarketOverview, RankingLinesNameTheContractAndTheProduct)
{
    struct Case {
        const char* line;
        bool ok;
        const char* key;
        const char* product;
    };
    const Case cases[] = {
        { "ABCF4,CDFC5", true, "ABCF4", "CDF" },
        { "MUFC5,MU", true, "MUFC5", "MU" },
        { "MUFC5", false, "", "" },
        { ",CDF", false, "", "" },
        { "MUFC5,", false, "", "" },
    };
    for (const Case& c : cases) {
        std::string key, product;
        EXPECT_EQ(MarketUI::ParseRankingLine(c.line, key, product), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(product, c.product);
        }
    }
    Show();
    hub().stockFuturesVolumeRanking.Set({ "MUFC5,MUFC5", "XXXC5,XXXC5", "GTFC5,GTFC5" });
    screen->RebuildFutureRows();
    const auto& rows = screen->GetFutureRows();
    ASSERT_EQ(rows.size(), 2u) << "a product without a preset gets no row";
    EXPECT_EQ(rows[0].key, "MUFC5");
    EXPECT_EQ(rows[0].destination, GetString(3111) + "MUF");
    EXPECT_EQ(rows[0].stockName, "泰光");
    Frames(1);
    EXPECT_EQ(screen->GetFutureRows()[0].subscriptionId, "sub-MUFC5");
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "MUF"), 1);

    // A new ranking gives the old rows' subscriptions back; a future it lists again keeps its
    // stream through the rebuild (its record, with the quote it holds, is never dropped), also when
    // the rows went with a show of the page before the ranking came again.
    hub().stockFuturesVolumeRanking.Set({ "GTFC5,GTFC5" });
    screen->RebuildFutureRows();
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "GTF"), 1) << "held through the rebuild";
    Frames(1);
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "MUF"), 0);
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "GTF"), 1);
    screen->SetVisible(false);
    Frames(1);
    Show();
    EXPECT_TRUE(screen->GetFutureRows().empty()) << "a show waits for its ranking";
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "GTF"), 1) << "held till the ranking comes";
    screen->RebuildFutureRows();
    Frames(1);
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "GTF"), 1);
    hub().stockFuturesVolumeRanking.Set({});
    screen->RebuildFutureRows();
    EXPECT_EQ(DravelFutureStomp::HolderCount(GetString(3111) + "GTF"), 0);

    // The same for the weight strip's constituents across a new holdings list.
    hub().etf0050Holdings.Set({ "2330", "2317" });
    screen->RebuildWeightRows();
    Frames(1);
    ASSERT_EQ(DravelStockStomp::HolderCount("2330"), 1);
    hub().etf0050Holdings.Set({ "2330" });
    screen->RebuildWeightRows();
    EXPECT_EQ(DravelStockStomp::HolderCount("2330"), 1) << "held through the rebuild";
    EXPECT_EQ(DravelStockStomp::HolderCount("2317"), 0);
}

// A stock future whose stream has brought no quote (a page opened while the futures stream is away,
// or before its first message) lists its name alone: no volume, price or change of 0.
TEST_F(MarketOverview, AFutureWithoutAQuoteListsNoFigures)
{
    Show();
    hub().stockFuturesVolumeRanking.Set({ "MUFC5,MUFC5", "GTFC5,GTFC5" });
    screen->RebuildFutureRows();
    Frames(8, 250);
    auto* list = ControlOf<VC_Listbox>(*screen, "FutureListBox");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string>& items = list->GetItems();
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t row = 0; row < 2; ++row) {
        EXPECT_FALSE(items[row * 4].empty()) << "the name";
        for (std::size_t column = 1; column < 4; ++column)
            EXPECT_EQ(items[row * 4 + column], "") << items[row * 4] << " column " << column;
    }
}

// Rows of equal volume stand in the future table's order, whatever order the ranking gave them:
// a list kept open since another hour's ranking sorts as one opened afresh.
TEST_F(MarketOverview, FuturesOfEqualVolumeStandInTheFutureTablesOrder)
{
    const auto order = [this] {
        std::vector<std::string> keys;
        for (const MarketFutureRow& row : screen->GetFutureRows())
            keys.push_back(row.key);
        return keys;
    };
    Show();
    std::vector<std::string> byTable;
    for (const char* ranking : { "MUFC5,MUFC5|GTFC5,GTFC5|ANFC5,ANFC5", "ANFC5,ANFC5|GTFC5,GTFC5|MUFC5,MUFC5" }) {
        std::vector<std::string> lines;
        std::string text = ranking;
        for (std::size_t bar; (bar = text.find('|')) != std::string::npos; text.erase(0, bar + 1))
            lines.push_back(text.substr(0, bar));
        lines.push_back(text);
        hub().stockFuturesVolumeRanking.Set(lines);
        screen->RebuildFutureRows();
        Frames(8, 250);
        if (byTable.empty()) {
            byTable = order();
            std::vector<int> ids;
            for (const std::string& key : byTable)
                ids.push_back(GetFutureTable().FindByKey(key.substr(0, 3))->GetId());
            EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << ranking;
        }
        EXPECT_EQ(order(), byTable) << ranking;
    }
}

// The daily reset takes the finished session's sector flows and up/down counts away with its streams:
// the panels show what a page opened then shows before its first replies.
TEST_F(MarketOverview, TheDailyResetTakesTheFinishedSessionsSectorsCountsAndScalesAway)
{
    FillSectorsAndCounts();
    for (const auto& [destination, close] : { std::pair { GetString(3003), 23725.17 }, std::pair { GetString(3006), 252.68 } }) {
        auto record = std::make_unique<SubscribedExponent>();
        char data[128];
        std::snprintf(data, sizeof data, "%.2f,0,0,0,20250312133000,%.2f", close, close);
        record->data = data;
        record->previousClose = std::to_string(close);
        TukExponentStompClient::Instance().AddSubscription(destination, std::move(record));
    }
    Show();
    ASSERT_EQ(screen->GetSectorRows().size(), 2u);
    ASSERT_FALSE(Caption("BullLabel").empty());
    ASSERT_EQ(screen->Charts().Data(IndexMiniCharts::Tse).labels.size(), 5u);

    // The reset drops the streams' records, then tells the pages.
    TukExponentStompClient::ClearInstance();
    Post(EventDailyReset);
    Frames(2);
    EXPECT_TRUE(screen->GetSectorRows().empty());
    EXPECT_TRUE(screen->GetBuckets().empty());
    EXPECT_EQ(screen->GetLargestBucketCount(), 0);
    EXPECT_TRUE(screen->GetTrendSeries()[0].empty());
    EXPECT_EQ(Caption("BullLabel"), "");
    EXPECT_EQ(Caption("BearLabel"), "");
    for (const IndexMiniCharts::Chart chart : { IndexMiniCharts::Tse, IndexMiniCharts::Otc })
        EXPECT_TRUE(screen->Charts().Data(chart).labels.empty()) << "chart " << chart << ": the scale of the finished session";
}

// The figures whose look follows the hour turn with it on a page kept open, without waiting for a
// stream's next message or a countdown's next round (a quiet stream before the open sends none): from
// 08:25:00 an index's change no longer counts, the constituents show "- -" and the finished
// session's sector flows and up/down counts are gone, as on a page opened then; the session's live
// marks come at 09:00:00 and go at 13:30:00. A page shown again in the pre-open after it was hidden
// through the daily reset shows none of the finished session's either.
TEST_F(MarketOverview, FiguresThatFollowTheHourTurnWithItOnAPageKeptOpen)
{
    const auto atSecond = [](int hour, int minute, int second) { return At(hour, minute) + second; };
    auto record = std::make_unique<SubscribedExponent>();
    record->data = "23825.17,0,0,0,20250311133000,23725.17";
    record->previousClose = "23725.17";
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock lock(streams.Lock());
        DravelStock& stock = streams.GetOrCreateStock("2330");
        stock.bullBearRefPx = "110,90,100";
        stock.match = "104,3,1500,100,20250311133000,104,104";
        stock.tradingSession = 1;
    }
    hub().etf0050Holdings.Set({ "2330" });
    const auto tseLine = [&] {
        std::string line;
        for (const std::string& text : screen->Charts().Viewer(IndexMiniCharts::Tse)->documentText)
            line += text;
        return line;
    };

    TaiwanClock::Freeze(atSecond(8, 24, 50));
    Show();
    FillSectorsAndCounts();
    Frames(4, 250);
    ASSERT_EQ(screen->GetSectorRows().size(), 2u);
    ASSERT_FALSE(Caption("BullLabel").empty());
    ASSERT_EQ(screen->GetWeightRows().size(), 1u);
    ASSERT_EQ(screen->GetWeightRows()[0].changeText, "+4.00%");
    ASSERT_NE(tseLine().find("+100.00"), std::string::npos) << tseLine();

    TaiwanClock::Freeze(atSecond(8, 25, 0));
    Frames(1);
    EXPECT_TRUE(screen->GetSectorRows().empty());
    EXPECT_TRUE(screen->GetBuckets().empty());
    EXPECT_EQ(Caption("BullLabel"), "");
    EXPECT_EQ(screen->GetWeightRows()[0].changeText, "- -");
    EXPECT_EQ(tseLine().find("+100.00"), std::string::npos) << "the change before the open: " << tseLine();

    // Hidden before the reset, shown in the pre-open: the page missed the reset's message.
    TaiwanClock::Freeze(atSecond(8, 24, 50));
    Frames(1);
    FillSectorsAndCounts();
    screen->SetVisible(false);
    Frames(1);
    TaiwanClock::Freeze(atSecond(8, 40, 0));
    Show();
    EXPECT_TRUE(screen->GetSectorRows().empty());
    EXPECT_EQ(Caption("BullLabel"), "");

    for (const auto& [at, live] : { std::pair { atSecond(8, 59, 59), false }, std::pair { atSecond(9, 0, 0), true },
             std::pair { atSecond(13, 29, 59), true }, std::pair { atSecond(13, 30, 0), false } }) {
        TaiwanClock::Freeze(at);
        Frames(1);
        EXPECT_EQ(Caption("RealLabel0"), live ? Control("RealLabel0")->GetHint() : std::string()) << at;
    }
}

// A constituent whose quote has not come yet has none to show: it is neither drawn nor listed, as a
// page opened a moment later, with its quotes in, would not show a change it does not have.
TEST_F(MarketOverview, AConstituentWithoutAQuoteYetIsNotDrawn)
{
    Show();
    hub().etf0050Holdings.Set({ "2330", "2317" });
    screen->RebuildWeightRows();
    Frames(1);
    ASSERT_EQ(screen->GetWeightRows().size(), 2u);
    for (const MarketWeightRow& row : screen->GetWeightRows())
        EXPECT_TRUE(row.noQuote) << row.symbol;
    screen->SetPainter(painter);
    screen->DrawWeightPanel(*Control("WeightStockPanel"));
    EXPECT_TRUE(painter.StampsOf(Control("WeightScoreLabel")).empty());
    EXPECT_TRUE(painter.fills.empty());
}

TEST_F(MarketOverview, WeightRowsFollowTheirQuoteAndTheSessionRules)
{
    Show();
    hub().etf0050Holdings.Set({ "2330", "2317", "7332", "NOPE" });
    screen->RebuildWeightRows();
    ASSERT_EQ(screen->GetWeightRows().size(), 2u) << "only listed stocks of the preset table";
    SubscriptionHub& streams = SubscriptionHub::Instance();
    const auto quote = [&](const std::string& symbol, const char* match, bool today) {
        CS_AutoLock lock(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock(symbol);
        record.bullBearRefPx = "110,90,100";
        record.match = match;
        record.tradingSession = 1;
        record.todayMatch = today;
    };
    quote("2330", "110,3,1500,100,20250312100000,110,110", true);
    quote("2317", "95,3,1500,100,20250312100000,95,95", false);
    Frames(1);
    auto row = [&](const std::string& symbol) {
        for (const MarketWeightRow& r : screen->GetWeightRows()) {
            if (r.symbol == symbol)
                return r;
        }
        return MarketWeightRow {};
    };
    EXPECT_EQ(row("2330").changeText, "+10.00%");
    EXPECT_TRUE(row("2317").noQuote) << "a match not of today is hidden during the session";

    // A change of 10 % fills the bar span.
    screen->SetPainter(painter);
    VC_Control* panel = Control("WeightStockPanel");
    screen->DrawWeightPanel(*panel);
    ASSERT_FALSE(painter.fills.empty());
    const int span = panel->GetWidth() / 2 - (Control("StockNameLabel")->GetWidth() * 3) / 2;
    EXPECT_FLOAT_EQ(painter.fills[0].width, static_cast<float>(span));
    // The score stands moved right by the bar origin from its template, within its half.
    VC_Control* score = Control("WeightScoreLabel");
    const int origin = score->GetLeft() - panel->GetLeft();
    const auto scores = painter.StampsOf(score);
    ASSERT_EQ(scores.size(), 2u) << "the one quoted row in both halves";
    EXPECT_EQ(scores[0]->left, score->GetLeft() + origin);
    EXPECT_EQ(scores[1]->left, score->GetLeft() + origin + panel->GetWidth() / 2);
    EXPECT_LE(scores[0]->left + score->GetWidth(), panel->GetLeft() + panel->GetWidth() / 2);
    EXPECT_LE(scores[1]->left + score->GetWidth(), panel->GetLeft() + panel->GetWidth());

    // 08:40: every row "- -" with no bar.
    TaiwanClock::Freeze(At(8, 40));
    Post(EventStockStreamReady, 0, 0, "sub-2330");
    Frames(1);
    EXPECT_EQ(row("2330").changeText, "- -");
    EXPECT_FALSE(row("2330").noQuote);

    // On a day without a session (a weekend, a holiday) the last session's changes stand at every
    // hour, in both halves of the strip.
    hub().isTradingDay.Set(false);
    for (const auto& [hour, minute] : { std::pair { 8, 27 }, std::pair { 8, 40 }, std::pair { 10, 0 }, std::pair { 13, 27 } }) {
        TaiwanClock::Freeze(At(hour, minute));
        Post(EventStockStreamReady, 0, 0, "sub-2330");
        Post(EventStockStreamReady, 0, 0, "sub-2317");
        Frames(1);
        const std::string at = std::to_string(hour) + ":" + std::to_string(minute);
        EXPECT_EQ(row("2330").changeText, "+10.00%") << at;
        EXPECT_EQ(row("2317").changeText, "-5.00%") << at;
        EXPECT_FALSE(row("2330").noQuote || row("2317").noQuote) << at;
    }
    hub().isTradingDay.Set(true);

    // Out of the session without a price or a reference: "0.00%" and hidden.
    TaiwanClock::Freeze(At(15, 0));
    {
        CS_AutoLock lock(streams.Lock());
        streams.GetOrCreateStock("2330").bullBearRefPx = "0,0,0";
        streams.GetOrCreateStock("2330").match = "0,0,0,0,20250312150000,0,0";
    }
    Post(EventStockStreamReady, 0, 0, "sub-2330");
    Frames(1);
    EXPECT_EQ(row("2330").changeText, "0.00%");
    EXPECT_TRUE(row("2330").noQuote);

    // The daily reset drops the rows (their streams are held till the holdings asked for again say
    // which constituents stay).
    Post(EventDailyReset);
    Frames(1);
    EXPECT_TRUE(screen->GetWeightRows().empty());
}

TEST_F(MarketOverview, ContributionStreamsFillTheirListsAndTheTabsChooseWhichShows)
{
    ContributionItem item;
    TreeNode node;
    ASSERT_TRUE(JsonDocument(&node).ParseObject(R"({"symbol":"2330","name":"泰光","point":"-12.5"})"));
    item.ReadJson(node);
    EXPECT_EQ(item.pointText, "-" + GetString(9, 12.5));

    Show();
    std::string content = R"({"upList":[)";
    for (int i = 0; i < 3; ++i)
        content += std::string(i ? "," : "") + R"({"symbol":"U)" + std::to_string(i) + R"(","name":"N","point":"+1.5"})";
    content += R"(],"downList":[)";
    for (int i = 0; i < 7; ++i)
        content += std::string(i ? "," : "") + R"({"symbol":"D)" + std::to_string(i) + R"(","name":"N","point":"-0.5"})";
    content += "]}";
    auto record = std::make_unique<SubscribedExponent>();
    record->content = content;
    TukExponentStompClient::Instance().AddSubscription(GetString(3021), std::move(record));
    Post(EventIndexStreamReady, 0, 0, screen->GetContributionId(0));
    Frames(1);
    EXPECT_EQ(screen->GetContributions(0).size(), 3u);
    EXPECT_EQ(screen->GetContributions(1).size(), 5u) << "of seven, the five the panel shows";
    // A message whose content cannot be read (cut on its way) leaves the lists the last one gave.
    for (const char* unreadable : { R"({"upList":[{"symbol":"U0")", "" }) {
        TukExponentStompClient::Instance().FindSubscription(GetString(3021))->content = unreadable;
        Post(EventIndexStreamReady, 0, 0, screen->GetContributionId(0));
        Frames(1);
        EXPECT_EQ(screen->GetContributions(0).size(), 3u) << unreadable;
        EXPECT_EQ(screen->GetContributions(1).size(), 5u) << unreadable;
    }

    screen->OnContributionTabClicked(Control("ContribButton0"));
    screen->SetPainter(painter);
    screen->DrawContributionPanel(*Control("ItemListPanel"));
    const auto ranks = painter.StampsOf(Control("RankLabel"));
    ASSERT_EQ(ranks.size(), 8u) << "three on the left, five on the right";
    EXPECT_EQ(ranks[2]->caption, "3");
    EXPECT_EQ(ranks[7]->caption, "5");
    EXPECT_EQ(painter.StampsOf(Control("PointLabel"))[0]->textColor, kRise);

    screen->OnContributionTabClicked(Control("ContribButton1"));
    EXPECT_FALSE(ControlOf<VC_Button>(*screen, "ContribButton0")->IsDown());
    painter.Clear();
    screen->DrawContributionPanel(*Control("ItemListPanel"));
    EXPECT_TRUE(painter.StampsOf(Control("RankLabel")).empty()) << "the second stream has no items yet";
}

TEST_F(MarketOverview, InstitutionalFiguresShowTheirSignAndTheColourOfIt)
{
    Show();
    const std::string foreignBefore = Caption("ForeignLabel");
    screen->ShowInstitutionalFigures();
    EXPECT_EQ(Caption("CorporateLabel"), "--") << "no row: the labels keep their captions";
    auto* corporate = new GameCenter::CorporateData;
    corporate->date = "20250312";
    corporate->column26 = 0;
    corporate->column32 = 0;
    corporate->column33 = 2500000;
    hub().corporateLists[1].PushBack(corporate);
    {
        CS_AutoLock guard(hub().corporateLists[1].lock);
        hub().corporateLists[1].key = "001";
    }
    for (const auto& [key, value] : { std::pair { "Y9999", -12.5 }, { "X9999", 2.5 }, { "Z9999", -0.000000001 } }) {
        auto* record = new GameCenter::MarketCorporateData;
        record->text1 = key;
        record->value3 = value;
        hub().marketCorporateList.PushBack(record);
    }
    Post(EventMarketCorporateDataReady, 0);
    Frames(1);
    // A figure that shows as zero has neither sign nor colour.
    EXPECT_EQ(Caption("CorporateLabel"), "0");
    EXPECT_EQ(ControlOf<VC_Label>(*screen, "CorporateLabel")->GetFont().textColor, kEven);
    EXPECT_EQ(Caption("MarginLabel"), "-");
    EXPECT_EQ(Caption("FinancingLabel"), "25.00");
    EXPECT_EQ(Caption("UpdateLabel"), "03/12" + Control("UpdateLabel")->GetHint()) << "the month and day apart";
    // A net sell shows its sign as well as its colour; a net buy its colour only.
    const struct {
        const char* label;
        double millions;
        ColorF colour;
    } figures[] = {
        { "ForeignLabel", -12.5, kFall },
        { "TrustLabel", 2.5, kRise },
        { "SelfLabel", 0, kEven },
        { "SumLabel", -10, kFall },
    };
    for (const auto& figure : figures) {
        std::string text;
        FormatAmountWithUnit(std::fabs(figure.millions) * 1000000, text, 2, false);
        EXPECT_EQ(Caption(figure.label), (figure.millions < 0 ? "-" : "") + text) << figure.label;
        EXPECT_EQ(ControlOf<VC_Label>(*screen, figure.label)->GetFont().textColor, figure.colour) << figure.label;
    }
    (void)foreignBefore;
}

// The market's institutional row list is shared with the screens of the other index: while it holds
// that index's rows its figures are not the market's, nor taken as loaded, and the market's reply is
// asked for.
TEST_F(MarketOverview, TheOtherIndexsInstitutionalRowsAreNotTheMarkets)
{
    auto* corporate = new GameCenter::CorporateData;
    corporate->date = "20250312";
    corporate->column26 = 700;
    hub().corporateLists[1].PushBack(corporate);
    {
        CS_AutoLock guard(hub().corporateLists[1].lock);
        hub().corporateLists[1].key = "101";
    }
    Show();
    Frames(40);
    EXPECT_EQ(TakeSent("BU1-10002a/001").size(), 1u) << "the market's own rows are asked for";
    screen->ShowInstitutionalFigures();
    EXPECT_EQ(Caption("CorporateLabel"), "--") << "the other index's net is not shown";
}

// The market's institutional figures are after-close figures of one day: the index's row (net
// position, margin) and the market's table (the three investors) are asked together once a show at
// every hour (a row held from an earlier show may be of an older day than the table), never again
// through the session, and the update label names the day the figures are of.
TEST_F(MarketOverview, TheInstitutionalFiguresAreAskedTogetherOnceAShowAndNameTheirDay)
{
    const struct {
        int hour, minute;
        bool tradingDay;
        const char* day;
        const char* label;
    } hours[] = {
        { 10, 0, true, "20250311", "03/11" },
        { 14, 0, true, "20250311", "03/11" },
        { 20, 30, true, "20250312", "03/12" },
        { 24, 30, true, "20250312", "03/12" },
        { 32, 45, true, "20250312", "03/12" },
        { 83, 0, false, "20250314", "03/14" },
    };
    for (const auto& hour : hours) {
        SCOPED_TRACE(hour.label);
        TaiwanClock::Freeze(At(hour.hour, hour.minute));
        hub().isTradingDay.Set(hour.tradingDay);
        screen->SetVisible(false);
        Frames(1);
        connection.sent.clear();
        Show();
        Frames(40);
        EXPECT_EQ(AnswerInstitutional(hour.day, hour.day), std::make_pair(std::size_t { 1 }, std::size_t { 1 }));
        Frames(2);
        EXPECT_EQ(Caption("UpdateLabel"), hour.label + Control("UpdateLabel")->GetHint());
        EXPECT_EQ(Caption("CorporateLabel"), "-9036");
        std::string foreign;
        FormatAmountWithUnit(-12.5e6, foreign, 2, true);
        EXPECT_EQ(Caption("ForeignLabel"), foreign);
        // Thirty seconds on, in the session as after it: not asked again.
        Frames(130, 250);
        EXPECT_EQ(AnswerInstitutional({}, {}), std::make_pair(std::size_t { 0 }, std::size_t { 0 }));
    }
}

// A day's institutional figures come out at 15:00: a page showing the day before's asks for both again
// from then on, each period until today's are in, and then no more.
TEST_F(MarketOverview, FromThreeOClockTheDaysInstitutionalFiguresAreAskedForUntilTheyAreIn)
{
    TaiwanClock::Freeze(At(14, 59));
    Show();
    Frames(40);
    AnswerInstitutional("20250311", "20250311");
    Frames(130, 250);
    EXPECT_EQ(AnswerInstitutional({}, {}), std::make_pair(std::size_t { 0 }, std::size_t { 0 })) << "before 15:00";

    TaiwanClock::Freeze(At(15, 1));
    Frames(130, 250);
    EXPECT_EQ(AnswerInstitutional("20250311", "20250311"), std::make_pair(std::size_t { 1 }, std::size_t { 1 }))
        << "still the day before's: not out yet";
    Frames(130, 250);
    EXPECT_EQ(AnswerInstitutional("20250312", "20250312"), std::make_pair(std::size_t { 1 }, std::size_t { 1 }));
    Frames(2);
    EXPECT_EQ(Caption("FiguresDayLabel"), GetString(1250, "03/12"));
    EXPECT_EQ(Caption("UpdateLabel"), "03/12" + Control("UpdateLabel")->GetHint());
    Frames(130, 250);
    EXPECT_EQ(AnswerInstitutional({}, {}), std::make_pair(std::size_t { 0 }, std::size_t { 0 })) << "today's are in";

    // On a day without a session the last session's figures are the newest there are.
    hub().isTradingDay.Set(false);
    screen->SetVisible(false);
    Frames(1);
    Show();
    Frames(40);
    AnswerInstitutional("20250311", "20250311");
    Frames(130, 250);
    EXPECT_EQ(AnswerInstitutional({}, {}), std::make_pair(std::size_t { 0 }, std::size_t { 0 }));
}

// Across the moment a day's figures come out, the row and the table can be of two days: the table is
// then not shown beside the row's date, and the older of the two is asked again until they agree.
TEST_F(MarketOverview, AnInstitutionalTableOfAnotherDayWaitsForItsRow)
{
    const struct {
        const char* indexDay;
        const char* tableDay;
        bool rowAgain;
    } cases[] = { { "20250311", "20250312", true }, { "20250312", "20250311", false } };
    TaiwanClock::Freeze(At(15, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indexDay);
        screen->SetVisible(false);
        Frames(1);
        connection.sent.clear();
        Show();
        Frames(40);
        AnswerInstitutional(c.indexDay, c.tableDay);
        Frames(2);
        EXPECT_EQ(Caption("UpdateLabel"), std::string(c.indexDay).substr(4, 2) + "/" + std::string(c.indexDay).substr(6)
                + Control("UpdateLabel")->GetHint());
        EXPECT_EQ(Caption("CorporateLabel"), "-9036");
        for (const char* label : { "ForeignLabel", "TrustLabel", "SelfLabel", "SumLabel" }) {
            EXPECT_EQ(Caption(label), "--") << label;
            EXPECT_EQ(ControlOf<VC_Label>(*screen, label)->GetFont().textColor, kEven) << label;
        }
        Frames(130, 250);
        EXPECT_EQ(AnswerInstitutional("20250312", "20250312"),
            c.rowAgain ? std::make_pair(std::size_t { 1 }, std::size_t { 0 }) : std::make_pair(std::size_t { 0 }, std::size_t { 1 }));
        Frames(2);
        EXPECT_EQ(Caption("UpdateLabel"), "03/12" + Control("UpdateLabel")->GetHint());
        EXPECT_EQ(Caption("TrustLabel"), "250.00萬");
    }
}

TEST_F(MarketOverview, TheBandsShareOneHeightAndTheLowerPanelsReachTheBottom)
{
    Show();
    screen->SetSize(1600, 701);
    const int tse = Control("TSEChartPanel")->GetHeight();
    EXPECT_EQ(Control("TWOChartPanel")->GetHeight(), tse);
    EXPECT_EQ(Control("TXFChartPanel")->GetHeight(), tse);
    VC_Control* base = Control("BgBasePanel");
    const int bottom = base->GetTop() + base->GetHeight();
    const int spacing = Control("StdPanel")->GetHeight();
    VC_Control* list = Control("FutureListBox");
    EXPECT_EQ(list->GetTop() + list->GetHeight(), bottom - spacing);
    VC_Control* weights = Control("WeightStockPanel");
    EXPECT_EQ(weights->GetTop() + weights->GetHeight(), bottom - spacing);
}

TEST_F(MarketOverview, AFrameWithEveryPanelFilled)
{
    Show();
    for (int i = 0; i < 5; ++i) {
        Sector(hub().SectorListsOf("MarketUI").longRanking, "電子" + std::to_string(i), 3.2e8f / (i + 1), 2.0f / (i + 1), 1.5f);
        Sector(hub().SectorListsOf("MarketUI").shortRanking, "金融" + std::to_string(i), -2.1e8f / (i + 1), -1.0f / (i + 1), -0.8f);
    }
    // A flat sector stands once, at the foot of the outflow half.
    Sector(hub().SectorListsOf("MarketUI").shortRanking, "光電業", 0.0f, 0.0f, 0.0f);
    Post(EventSectorShortRankingReady, 0, 0, "MarketUI");
    for (const auto& [key, count] : { std::pair { "down8", 2 }, { "down6", 3 }, { "down4", 6 }, { "down2", 14 }, { "down1", 20 },
             { "down0", 18 }, { "up0", 25 }, { "up1", 22 }, { "up2", 17 }, { "up4", 8 }, { "up6", 4 }, { "up8", 3 } })
        Bucket(key, count);
    Post(EventUpDownTrendlineReady, 0);
    hub().etf0050Holdings.Set({ "2330", "2317", "2303", "2382" });
    Post(EventEtf0050HoldingsReady, 0);
    Frames(3);
    Save("market_overview");
}

TEST_F(MarketOverview, DetachedTheScreenFillsItsWindow)
{
    Host(1280, 720);
    auto* detached = new MarketIndependentUI();
    ASSERT_TRUE(detached->Open(true));
    Frames(2);
    VC_Control* background = ControlOf(*detached, "BgPanel");
    EXPECT_EQ(background->GetWidth(), 1280);
    EXPECT_EQ(background->GetHeight(), 720);
    EXPECT_EQ(background->GetLeft(), 0);
    EXPECT_EQ(background->GetTop(), 0);
    Save("market_overview_detached");
}

// The weight-stock strip: a change that moves a stock past another is drawn in its new place at
// once, the left half from the largest rise and the right half from the largest fall, and stocks
// whose changes are equal stand in the holdings' order.
class WeightStripOrder : public MarketOverview {
protected:
    void SetUp() override
    {
        MarketOverview::SetUp();
        if (!HasFatalFailure())
            Show();
    }
    // The stock at its reference 100 plus the change, as the quote stream leaves it.
    static void Quote(const std::string& symbol, double change)
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        CS_AutoLock lock(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock(symbol);
        record.bullBearRefPx = "110,90,100";
        char match[96];
        std::snprintf(match, sizeof match, "%.2f,1,1000,100,20250312100000,%.2f,%.2f", 100 + change, 100 + change, 100 + change);
        record.match = match;
        record.tradingSession = 0;
    }
    // The changes the strip draws, the left half's then the right half's, each from its top.
    std::vector<std::string> Drawn()
    {
        RecordingChartPainter recording;
        screen->SetPainter(recording);
        screen->DrawWeightPanel(*ControlOf(*screen, "WeightStockPanel"));
        screen->SetPainter(DefaultChartPainter());
        std::vector<std::string> changes;
        for (const auto* stamp : recording.StampsOf(ControlOf(*screen, "WeightScoreLabel")))
            changes.push_back(stamp->caption);
        return changes;
    }
    std::vector<std::string> Symbols() const
    {
        std::vector<std::string> symbols;
        for (const MarketWeightRow& row : screen->GetWeightRows())
            symbols.push_back(row.symbol);
        return symbols;
    }
};

TEST_F(WeightStripOrder, AMovedChangeIsDrawnInItsNewPlaceAndEqualChangesStandInTheHoldingsOrder)
{
    Quote("2330", 3);
    Quote("2317", 1);
    Quote("2303", -2);
    hub().etf0050Holdings.Set({ "2330", "2317", "2303" });
    screen->RebuildWeightRows();
    Frames(20);
    ASSERT_EQ(Drawn(), (std::vector<std::string> { "+3.00%", "+1.00%", "-2.00%", "-2.00%", "+1.00%", "+3.00%" }));

    // The weakest becomes the strongest, and the next frame draws it so, well within the second.
    Quote("2303", 5);
    Post(EventStockStreamReady, 0, 1, "sub-2303");
    Frames(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string> { "+5.00%", "+3.00%", "+1.00%", "+1.00%", "+3.00%", "+5.00%" }));

    // Two stocks level with each other stand in the holdings' order, whatever order an earlier
    // change gave them, over updates and re-sorts: 2317 passes 2330, then both come level.
    Quote("2317", 4);
    Post(EventStockStreamReady, 0, 1, "sub-2317");
    Frames(1);
    Drawn();
    ASSERT_EQ(Symbols(), (std::vector<std::string> { "2303", "2317", "2330" }));
    for (int i = 0; i < 4; ++i) {
        for (const char* symbol : { "2317", "2330" }) {
            Quote(symbol, 1);
            Post(EventStockStreamReady, 0, 1, std::string("sub-") + symbol);
        }
        Frames(70);
        Drawn();
        EXPECT_EQ(Symbols(), (std::vector<std::string> { "2303", "2330", "2317" }));
    }
}

} // namespace
