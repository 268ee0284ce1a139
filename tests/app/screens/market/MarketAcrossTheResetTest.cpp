// The index bar, the market overview and the index mini-chart page against the simulator, kept open
// across the trading day's 08:25 reset and its 08:30 pre-open: a minute after the boundary the bar's
// indices and future and the quote lines over both pages' mini charts show one state, what the same
// pages opened afresh show: the new reference with no change, and no turnover or volume of the
// finished session beside it.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "screens/browse/ViewExponentUI.h"
#include "screens/market/MarketJujiaUI.h"
#include "screens/market/MarketUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscribedFuture.h"
#include "stream/StreamControl.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"
#include "stream/BrixwoldStomp.h"

#include <map>
#include <ostream>

namespace {

constexpr int kTxfBarsText = 3012;

struct ResetMoment {
    const char* name;
    int beforeHour, beforeMinute;
    int afterHour, afterMinute;
};

void PrintTo(const ResetMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

using Texts = std::map<std::string, std::string>;

class MarketAcrossTheReset : public ScreenOnTheSimulator<ScreenFixture>, public testing::WithParamInterface<ResetMoment> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        DravelFutureStomp::CreatePool();
        TukStockStompClient::CreatePool();
        BrixwoldStomp::CreatePool();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        TearDownEveryStream();
    }
    void TickStreams() override { TickEveryStream(); }
    void OpenPages()
    {
        ASSERT_NO_FATAL_FAILURE(AwaitMarketDataToken("MarketUI"));
        overview = new MarketUI();
        ASSERT_TRUE(overview->Open(false));
        overview->SetSize(1920, 840);
        overview->MoveTo(0, 184);
        overview->SetVisible(true);
        bar = new ViewExponentUI();
        ASSERT_TRUE(bar->Open(false));
        bar->SetVisible(true);
        jujia = new MarketJujiaUI();
        ASSERT_TRUE(jujia->Open(false));
        jujia->SetSize(1920, 840);
        jujia->MoveTo(0, 184);
        jujia->SetVisible(true);
    }
    void ClosePages()
    {
        overview->Close();
        bar->Close();
        jujia->Close();
        jujia = nullptr;
        overview = nullptr;
        bar = nullptr;
        Frames(2);
    }
    Texts Read()
    {
        Texts texts;
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (!drawing.isText)
                continue;
            const std::string where = record.ClassOf(drawing.screen);
            if (where == "ViewExponentUI" || where == "MarketUI" || where == "MarketJujiaUI")
                texts[where + "/" + drawing.owner] += drawing.text + "|";
        }
        return texts;
    }
    // The index bar shows both indices and the future, and the overview's quote lines are in.
    bool Settled()
    {
        return bar && !bar->TseSubscriptionId().empty() && !bar->OtcSubscriptionId().empty() && !bar->TxfDaySubscriptionId().empty();
    }

    // The overview's quote lines hold their quotes and the future's minute bars are in.
    bool QuotesShown()
    {
        const SubscribedFuture* bars = DravelFutureStomp::FindSubscription(GetString(kTxfBarsText));
        if (!bars || bars->kbarRows.empty())
            return false;
        Texts texts = Read();
        for (const char* line : { "TSEViewer", "TWOViewer", "TXFViewer" }) {
            if (texts["MarketUI/" + std::string(line)].find('.') == std::string::npos)
                return false;
            if (texts["MarketJujiaUI/" + std::string(line)].find('.') == std::string::npos)
                return false;
        }
        return true;
    }

    MarketUI* overview { nullptr };
    ViewExponentUI* bar { nullptr };
    MarketJujiaUI* jujia { nullptr };
};

// The figures a trader reads in the index bar and over the overview's mini charts.
const char* const kBarLabels[] = { "TSELabel", "TSEDecLabel", "TWOLabel", "TWODecLabel", "TXFLabel", "TXFDecLabel" };
const char* const kQuoteLines[] = { "TSEViewer", "TWOViewer", "TXFViewer" };

bool HasDigit(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos;
}

// At the reset the streams go: the bar shows its dashes, and the quote lines under it show no figure
// of the finished session either, nor the mini charts its line, as pages opened then show none until
// their first quotes.
TEST_P(MarketAcrossTheReset, AtTheResetTheBarAndTheQuoteLinesUnderItShowOneState)
{
    const ResetMoment& moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(MoveClock(moment.beforeHour, moment.beforeMinute));
    ASSERT_NO_FATAL_FAILURE(OpenPages());
    ASSERT_TRUE(RunUntil([&] { return Settled() && QuotesShown(); }, 400));
    ASSERT_NO_FATAL_FAILURE(MoveClock(moment.afterHour, moment.afterMinute));
    // The frame right after the reset, before its new token brings the quotes back.
    DisconnectAllStreams(true);
    ResetAllStreams();
    Post(EventDailyReset);
    hub().ResetAuthToken();
    Frames(1);
    Texts shown = Read();
    for (const char* label : kBarLabels)
        EXPECT_EQ(shown["ViewExponentUI/" + std::string(label)], "- -|") << label;
    for (const char* line : kQuoteLines) {
        EXPECT_FALSE(HasDigit(shown["MarketUI/" + std::string(line)])) << line << ": " << shown["MarketUI/" + std::string(line)];
        EXPECT_FALSE(HasDigit(shown["MarketJujiaUI/" + std::string(line)])) << line << ": " << shown["MarketJujiaUI/" + std::string(line)];
    }
    for (const auto chart : { IndexMiniCharts::Tse, IndexMiniCharts::Otc, IndexMiniCharts::Txf })
        EXPECT_TRUE(jujia->Charts().Data(chart).points.empty()) << "chart " << chart;
}

// A minute after the reset the quotes are back: the bar and the overview kept open show what the same
// pages opened afresh show, the index and the future at the new reference with no change, and no
// turnover or volume of the finished session beside it.
TEST_F(MarketAcrossTheReset, AMinuteAfterTheResetThePagesKeptOpenShowWhatFreshPagesShow)
{
    ASSERT_NO_FATAL_FAILURE(MoveClock(8, 24));
    ASSERT_NO_FATAL_FAILURE(OpenPages());
    ASSERT_TRUE(RunUntil([&] { return Settled() && QuotesShown(); }, 400));
    EXPECT_FALSE(overview->Charts().Data(IndexMiniCharts::Txf).points.empty()) << "the last session's line before the reset";
    ASSERT_NO_FATAL_FAILURE(MoveClock(8, 26));
    ASSERT_NO_FATAL_FAILURE(RunDailyReset());
    ASSERT_TRUE(RunUntil([&] { return Settled() && QuotesShown(); }, 400));
    Texts kept = Read();
    // The simulator has no minute of the new day before the open: no chart draws one, the finished
    // session's line against the new reference least of all.
    const auto noLines = [&](const char* what) {
        for (const auto chart : { IndexMiniCharts::Tse, IndexMiniCharts::Otc, IndexMiniCharts::Txf }) {
            EXPECT_TRUE(overview->Charts().Data(chart).points.empty()) << what << ", chart " << chart;
            EXPECT_TRUE(jujia->Charts().Data(chart).points.empty()) << what << ", mini-chart page's chart " << chart;
        }
    };
    noLines("kept open");

    ClosePages();
    DisconnectAllStreams(false);
    ResetAllStreams();
    ASSERT_NO_FATAL_FAILURE(OpenPages());
    ASSERT_TRUE(RunUntil([&] { return Settled() && QuotesShown(); }, 400));
    Texts fresh = Read();
    noLines("opened afresh");

    for (const char* label : kBarLabels)
        EXPECT_EQ(kept["ViewExponentUI/" + std::string(label)], fresh["ViewExponentUI/" + std::string(label)]) << label;
    for (const char* line : kQuoteLines) {
        EXPECT_EQ(kept["MarketUI/" + std::string(line)], fresh["MarketUI/" + std::string(line)]) << line;
        EXPECT_EQ(kept["MarketJujiaUI/" + std::string(line)], fresh["MarketJujiaUI/" + std::string(line)]) << line;
        EXPECT_EQ(kept["MarketJujiaUI/" + std::string(line)], kept["MarketUI/" + std::string(line)]) << line;
    }
    EXPECT_EQ(kept["MarketJujiaUI/TwseLabel"], fresh["MarketJujiaUI/TwseLabel"]) << "the mini-chart page's scales";
    EXPECT_EQ(kept["MarketUI/TwseLabel"], fresh["MarketUI/TwseLabel"]) << "the mini charts' scales";

    for (Texts* page : { &kept, &fresh }) {
        SCOPED_TRACE(page == &kept ? "kept open" : "opened afresh");
        Texts& texts = *page;
        for (const char* line : kQuoteLines) {
            const std::string& quote = texts["MarketUI/" + std::string(line)];
            EXPECT_NE(quote.find(" 0.00(0.00%)"), std::string::npos) << quote;
            EXPECT_EQ(quote.find("億"), std::string::npos) << "no turnover of the finished session: " << quote;
            EXPECT_EQ(quote.find("張"), std::string::npos) << "no volume of the finished session: " << quote;
        }
        // The bar and the quote line under it show one value of each.
        EXPECT_NE(texts["MarketUI/TSEViewer"].find("|" + texts["ViewExponentUI/TSELabel"]), std::string::npos)
            << texts["MarketUI/TSEViewer"] << " under " << texts["ViewExponentUI/TSELabel"];
        EXPECT_NE(texts["MarketUI/TXFViewer"].find("|" + texts["ViewExponentUI/TXFLabel"]), std::string::npos)
            << texts["MarketUI/TXFViewer"] << " under " << texts["ViewExponentUI/TXFLabel"];
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, MarketAcrossTheReset,
    testing::Values(ResetMoment { "reset", 8, 24, 8, 26 }, ResetMoment { "preopen", 8, 29, 8, 31 }),
    [](const testing::TestParamInfo<ResetMoment>& info) { return std::string(info.param.name); });

} // namespace
