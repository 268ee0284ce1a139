// The institutional ranking table against the simulator: loaded at most once per Taiwan day.
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

class LegalRankingRequest : public SimulatedHubFixture {
protected:
    LegalRankingTable Table() { return Hub().legalRankingTable.Get(); }

    // Sends (or answers from the hub) and waits for the table's event.
    const RecordedUiMessage& Ask()
    {
        TakeEvents();
        ClearLog();
        EXPECT_TRUE(Hub().RequestLegalRankingTable(false, "ToplegalUI"));
        EXPECT_TRUE(WaitFor(EventLegalRankingTableReady));
        static const RecordedUiMessage none;
        const RecordedUiMessage* event = Find(EventLegalRankingTableReady);
        return event ? *event : none;
    }
};

TEST_F(LegalRankingRequest, OncePerTaiwanDay)
{
    const RecordedUiMessage& first = Ask();
    EXPECT_EQ(first.a, 0);
    EXPECT_EQ(first.windowId, kWindow);
    std::vector<Received> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, "api/data/BU1-10004b");
    EXPECT_EQ(log[0].authorization, "Bearer ***");
    const LegalRankingTable loaded = Table();
    EXPECT_EQ(loaded.updated, "2025/03/12 10:30:00");
    for (const LegalRankingTable::Cell& cell : loaded.cells) {
        EXPECT_EQ(cell.label, "2025/03/11"); // the day still trading has no figures yet
        EXPECT_EQ(cell.items.size(), 10u); // five stocks, each its number and its net lots
    }
    const auto& foreignBuying20 = loaded.cells[static_cast<size_t>(LegalRankingTable::CellIndex("f", "B", "20"))];
    EXPECT_EQ(foreignBuying20.items[0].size(), 4u);

    // Later in the session the hub answers at once, to every window.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 14, 59, 0));
    const RecordedUiMessage& again = Ask();
    EXPECT_EQ(again.a, 0);
    EXPECT_EQ(again.windowId, -1);
    EXPECT_TRUE(Log().empty());

    // Once the day's figures are out the morning's table of the day before's is behind the
    // service's: it is asked for again, and the day's then answer from the hub.
    ASSERT_EQ(s_sim->Control("clock", R"({"time":"2025-03-12 23:59:00","rate":0})"), 200);
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 23, 59, 0));
    const RecordedUiMessage& evening = Ask();
    EXPECT_EQ(evening.windowId, kWindow);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(Table().cells[0].label, "2025/03/12");
    EXPECT_EQ(Table().cells[0].items.size(), 10u) << "the reply replaces the morning's rows";
    EXPECT_EQ(Ask().windowId, -1);
    EXPECT_TRUE(Log().empty());

    // Failed replies keep the table, so the next request asks again.
    const struct {
        int status;
        bool garbled;
        int error;
    } failures[] = { { 503, false, kDataFailed }, { 404, false, 404 }, { 200, true, kUnreadableData } };
    Hub().legalRankingTable.Update([](LegalRankingTable& table) { table.Clear(); });
    for (const auto& failure : failures) {
        if (failure.garbled)
            GarbleNext("data/BU1-10004b");
        else
            FailNext("data/BU1-10004b", failure.status);
        const RecordedUiMessage& failed = Ask();
        EXPECT_EQ(failed.a, failure.error);
        EXPECT_EQ(failed.windowId, kWindow);
        EXPECT_EQ(Log().size(), 1u);
        EXPECT_TRUE(Table().updated.empty());
    }

    // The next day's first request asks again and its reply replaces what the cells held.
    ASSERT_EQ(Ask().a, 0);
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 13, 0, 0, 30));
    EXPECT_EQ(Ask().windowId, kWindow);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(Table().updated, "2025/03/13 00:00:30");
    EXPECT_EQ(Table().cells[0].items.size(), 10u);

    Hub().marketDataToken.Set({});
    EXPECT_FALSE(Hub().RequestLegalRankingTable(false, {}));
    ASSERT_EQ(s_sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
}

} // namespace
