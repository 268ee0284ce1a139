// The index future's day and after-hours big-K pages against the simulator at moments of the
// market's day: open together, as the market page hosts them, each shows its own session's bars;
// from the morning's reset the day page's real-time side waits for the open, with nothing of the
// session that ended.
#include "tests/app/screens/bigk/FuturesOnTheSimulator.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/bigk/MarketFutureAfterHoursBigKUI.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kWaitingForTheOpenText = 1265;

class FuturesPagesAcrossTheDay : public FuturesOnTheSimulator {
protected:
    void TearDown() override
    {
        FuturesOnTheSimulator::TearDown();
        ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
    }

    // The simulator's clock and the client's at a moment of 2025-03 (the 13th is a Thursday that
    // trades); the market-data service's answer to whether the day trades asked again.
    void MoveClocks(int day, int hour, int minute)
    {
        ASSERT_EQ(sim->Control("clock", StringPrintf(R"({"time":"2025-03-%02d %02d:%02d:00","rate":0})", day, hour, minute)), 200);
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, day, hour, minute));
        ASSERT_TRUE(hub().RequestIsTradingDay(false, {}));
        ASSERT_TRUE(RunUntil([&] { return hub().isTradingDay.OfToday().has_value(); }));
    }
    void SignIn()
    {
        ASSERT_TRUE(hub().RequestAuthToken(false, "FuturesPagesAcrossTheDay"));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }));
    }

    template <typename Page>
    Page* OpenPage(int kind)
    {
        auto* page = new Page(kind);
        return ShowInPagePlace(*page) ? page : nullptr;
    }

    // The texts the page's controls draw in the next frame, as "control: text".
    std::vector<std::string> Drawn(const std::string& className)
    {
        const screencheck::Record record
            = screentest::CheckedFrame(*context, UserFolder() + "futures-check.txt", [&] { Frames(1, 250); });
        std::vector<std::string> texts;
        for (const screencheck::Drawing& drawing : record.drawings) {
            for (const screencheck::Screen* at = record.FindScreen(drawing.screen); at; at = record.FindScreen(at->parent)) {
                if (at->className == className) {
                    if (drawing.isText && !drawing.text.empty())
                        texts.push_back(drawing.owner + ": " + drawing.text);
                    break;
                }
            }
        }
        return texts;
    }

    static bool AllDated(const BarSeries& bars, const std::string& first, const std::string& last)
    {
        return !bars.empty() && bars.front().dateLabel == first && bars.back().dateLabel <= last
            && std::is_sorted(bars.begin(), bars.end(),
                [](const KBarRecord& a, const KBarRecord& b) { return a.dateLabel < b.dateLabel; });
    }
};

// At 10:30 of the 12th the day session trades since 08:45; the night that ended at 05:00 began at
// 15:00 of the 11th. Each page's minute chart holds its own session, though the two ask for their
// bars together and the hub keeps one 1-minute list for both.
TEST_F(FuturesPagesAcrossTheDay, PagesOfBothSessionsOpenTogetherEachShowTheirOwnBars)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    auto* day = OpenPage<MarketFutureBigKUI>(100001);
    auto* night = OpenPage<MarketFutureAfterHoursBigKUI>(100101);
    ASSERT_TRUE(day && night);
    const bool loaded = RunUntil([&] {
        return day->detailsApplied && night->detailsApplied && !day->bars.empty() && !night->bars.empty()
            && http->ActiveCount() == 0;
    });
    EXPECT_TRUE(loaded) << "day bars " << day->bars.size() << ", night bars " << night->bars.size();
    EXPECT_TRUE(AllDated(day->bars, "2025/03/12 08:46", "2025/03/12 10:31"))
        << day->bars.front().dateLabel << " to " << day->bars.back().dateLabel;
    EXPECT_TRUE(AllDated(night->bars, "2025/03/11 15:01", "2025/03/12 05:00"))
        << (night->bars.empty() ? std::string() : night->bars.front().dateLabel + " to " + night->bars.back().dateLabel);
    ASSERT_FALSE(night->bars.empty());
    EXPECT_EQ(night->bars.back().dateLabel, "2025/03/12 05:00") << "the whole night, to its close";
}

// From 08:25 the day is the new session's, though the services send the session that ended until
// 08:30 and the records hold it until the first trade at 08:45: a page kept open across the reset
// lists no trade and draws no minute of the ended session, stands against the new reference (the
// ended session's close) and says that it waits for the open.
TEST_F(FuturesPagesAcrossTheDay, FromTheResetTheDayPageWaitsForTheOpen)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(MoveClocks(13, 8, 24));
    auto* day = OpenPage<MarketFutureBigKUI>(100001);
    ASSERT_NE(day, nullptr);
    const VC_Listbox* ticks = day->GetControls().MatchListBox;
    ASSERT_TRUE(RunUntil([&] { return day->detailsApplied && !ticks->GetItems().empty() && !day->realtimeBars.empty(); }))
        << "before the reset the page shows the session of the 12th";
    EXPECT_EQ(ticks->GetItems().front(), "13:45:00");

    ASSERT_NO_FATAL_FAILURE(MoveClocks(13, 8, 26));
    // The quote stream publishes the close of the 12th as the reference from the reset on.
    constexpr float kCloseOfThe12th = 23753;
    ASSERT_TRUE(RunUntil([&] { return ticks->GetItems().empty() && day->realtimeBars.empty() && day->previousClose == kCloseOfThe12th; }))
        << "ticks " << ticks->GetItems().size() / 4 << ", minutes " << day->realtimeBars.size() << ", reference "
        << day->previousClose;
    EXPECT_FLOAT_EQ(day->realtimeCenterPrice, kCloseOfThe12th);
    EXPECT_TRUE(day->GetControls().RDescription0->documentText.empty());
    EXPECT_TRUE(day->GetControls().RDescription1->documentText.empty());
    const std::vector<std::string> drawn = Drawn("MarketFutureBigKUI");
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "EmptyLabel: " + GetString(kWaitingForTheOpenText)), drawn.end());
    Save("futures_day_waits_for_the_open");
}

} // namespace
