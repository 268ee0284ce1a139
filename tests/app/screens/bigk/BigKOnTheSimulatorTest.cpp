// The index future's big-K screen against the simulator in session: the future's quote comes
// before its tick history, which the screen asks for once; the futures pool's event of the history
// fills the tick lists, newest first, and the later trades go on top of them.
#include "tests/app/screens/bigk/FuturesOnTheSimulator.h"

#include "Plinth/ui/VC_Listbox.h"
#include "screens/bigk/MarketFutureBigKUI.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscribedFuture.h"

namespace {

class BigKOnTheSimulator : public FuturesOnTheSimulator {
protected:
    // The newest trade's time of day as the list shows it, from the pool's record of the future.
    static std::string NewestTick()
    {
        const SubscribedFuture* record = DravelFutureStomp::FindSubscription(GetString(3009));
        return record && !record->tickRows.empty() ? record->tickRows.back().timeText.Str().substr(11) : std::string();
    }
};

TEST_F(BigKOnTheSimulator, AQuoteBeforeTheTickHistoryFillsTheListsWhenTheHistoryComes)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "MarketFutureBigKUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* screen = new MarketFutureBigKUI(100001);
    ASSERT_TRUE(screen->Open(false));
    screen->SetSize(1920, 840);
    screen->MoveTo(0, 184);
    screen->SetVisible(true);
    VC_Listbox* list = screen->GetControls().MatchListBox;
    ASSERT_NE(list, nullptr);

    // The stream's quote arms the history request; the history's event builds the lists.
    ASSERT_TRUE(RunUntil([&] { return screen->detailsApplied && !list->GetItems().empty(); }, 400))
        << "applied " << screen->detailsApplied << ", requested " << screen->detailsRequested;
    EXPECT_FALSE(screen->detailsRequested) << "the history's event ends the request";
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(GetString(3009));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->awaitingDetails);
    EXPECT_EQ(list->GetItems().size(), record->tickRows.size() * 4);
    EXPECT_EQ(list->GetItems().front(), NewestTick());
    EXPECT_EQ(screen->GetControls().FullListBox->GetItems(), list->GetItems());
    Save("bigk_future_ticks");

    // The market moves on: its trades go on top.
    const std::size_t before = list->GetItems().size();
    ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:32:00","rate":0})"), 200);
    ASSERT_TRUE(RunUntil([&] { return list->GetItems().size() > before; }, 400));
    // The trades of the quarter may come in more than one message: the list follows the last.
    EXPECT_TRUE(RunUntil([&] { return list->GetItems().front() == NewestTick(); })) << list->GetItems().front();
    EXPECT_EQ(list->GetItems().front(), NewestTick());
    ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
}

} // namespace
