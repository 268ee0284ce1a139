// The compact tick store: every trade reads back exactly as stored (compact or kept whole), backlog
// items read straight into it as MatchTick::Parse reads them, the chunks and the room they take,
// and the list numbers and cursors by which readers take only what a list gained.
#include "stream/TickStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

MatchTick Parsed(const std::string& item)
{
    MatchTick tick;
    tick.Parse(item);
    return tick;
}

MatchTick Live(int second, int seq)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f,%d,%d,100,20250312%02d%02d%02d,99.5,100,%d", 100 + (second % 7) * 0.5, 1 + second % 5,
        second, 9 + second / 3600, second / 60 % 60, second % 60, seq);
    return MatchTick::FromMatchText(text);
}

std::vector<MatchTick> All(const TickStore& store)
{
    std::vector<MatchTick> ticks;
    for (const MatchTick& tick : store)
        ticks.push_back(tick);
    return ticks;
}

TEST(TickStore, EveryTradeReadsBackAsStored)
{
    MatchTick odd = Live(5, 1);
    odd.outsideVolume = 9; // a split that the values do not give
    MatchTick extras = Live(6, 2);
    extras.extraValue1 = 4;
    MatchTick fine = Live(7, 3);
    fine.price = 100.00005; // more decimals than the compact form keeps
    MatchTick negativeZero = Live(8, 4);
    negativeZero.bidPrice = -0.0;
    MatchTick notANumber = Live(9, 5);
    notANumber.askPrice = std::nan("");
    MatchTick otherTime = Live(10, 6);
    otherTime.timeValue = 12345; // not the time text's
    MatchTick huge = Live(11, 7);
    huge.value4 = 1e9;
    MatchTick kind = Live(12, 8);
    kind.tickKind = 5;
    MatchTick closing = MatchTick::FromMatchText("590,1,1,580,20250312133000,589,590");
    const std::vector<MatchTick> ticks = {
        Live(1, 1),
        Parsed("100.5,3,12,100,20250312090005,100,100.5,9"),
        Parsed("100.5,3,12,100,20250312090005123,100,100.5,9,x"),
        Parsed("0.01,2147483647,-5,9999.9999,19991231235959,-1,0,-3"),
        MatchTick::FromMatchText("1,2"),                        // too few values: no time at all
        MatchTick::FromMatchText("1,2,3,4,2025031209,5,6"),     // a short time text
        MatchTick::FromMatchText("1,2,3,4,20251312090000,5,6"), // month 13
        MatchTick {},
        odd, extras, fine, negativeZero, otherTime, huge, kind, closing,
    };
    TickStore store;
    for (const MatchTick& tick : ticks)
        store.push_back(tick);
    store.push_back(notANumber);
    ASSERT_EQ(store.size(), ticks.size() + 1);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(store[i], ticks[i]) << i << " " << ticks[i].timeText;
        EXPECT_EQ(store.SeqAt(i), ticks[i].seq) << i;
        EXPECT_EQ(store.TimeTextSizeAt(i), ticks[i].timeText.size()) << i;
    }
    EXPECT_TRUE(std::signbit(store[11].bidPrice)) << "the negative zero";
    EXPECT_TRUE(std::isnan(store.back().askPrice));
    EXPECT_THROW(store.at(store.size()), std::out_of_range);
}

TEST(TickStore, BacklogItemsReadStraightInAsParseReadsThem)
{
    const std::string date = "2025/03/12";
    // The kind words here are "big" (161) and "huge" (167); only the long form reads one.
    struct Case {
        const char* item;
        TickStore::ItemRead read;
        int kind;
    } cases[] = {
        { "100.5,3,12,100,20250312090005,100,100.5,9", TickStore::ItemRead::Appended, 0 },
        { "100.50,3,12,100.00,20250312090005,100,100.5,9,big,after", TickStore::ItemRead::Appended, 0 },
        { "585,1,10,580,20250312090005123,584,585,7,big", TickStore::ItemRead::Appended, 161 },
        { "585,1,10,580,20250312090005123,584,585,7,huge", TickStore::ItemRead::Appended, 167 },
        { "585,1,10,580,20250312090005123,584,585,7,other", TickStore::ItemRead::Appended, 0 },
        { "585,1,10,580,20250312090005123,584,585,7", TickStore::ItemRead::Appended, 0 },
        { "-1.5,0,0,-0.25,20250312235959,-1,0,0", TickStore::ItemRead::Appended, 0 },
        { "1.,1,1,1,20250312090000,1,1,1", TickStore::ItemRead::Appended, 0 },
        { "585,1,10,580,20250311090005,584,585,7", TickStore::ItemRead::Skipped, 0 }, // another day
        { "585,1,10,580,20250312090005,584,585,-7", TickStore::ItemRead::Skipped, 0 }, // no number
        { "585.12345,1,10,580,20250312090005,584,585,7", TickStore::ItemRead::Unread, 0 },
        { "5e2,1,10,580,20250312090005,584,585,7", TickStore::ItemRead::Unread, 0 },
        { "-0,1,10,580,20250312090005,584,585,7", TickStore::ItemRead::Unread, 0 },
        { "585,1,10,580,2025031209000512,584,585,7", TickStore::ItemRead::Unread, 0 },
        { "585,1,10,580,20250312096005,584,585,7", TickStore::ItemRead::Unread, 0 }, // minute 60
        { "585,1,10,580,20250312090005123,584,585,7, big", TickStore::ItemRead::Unread, 0 },
        { "585,1,10,580,20250312090005,584,585,7x", TickStore::ItemRead::Unread, 0 },
        { "585,1,10,580,20250312090005,584,585", TickStore::ItemRead::Unread, 0 },
        { "", TickStore::ItemRead::Unread, 0 },
    };
    for (const Case& c : cases) {
        TickStore store;
        EXPECT_EQ(store.AppendDetailsItem(c.item, date, "big", "huge"), c.read) << c.item;
        if (c.read == TickStore::ItemRead::Unread) {
            EXPECT_TRUE(store.empty()) << c.item;
            continue;
        }
        // What the slow reading gives (its kind words come from the string table, which this test
        // leaves empty) and the loader's filter.
        MatchTick expected = Parsed(c.item);
        expected.tickKind = c.kind;
        const bool kept = expected.seq >= 0 && expected.timeText.substr(0, 10) == date;
        EXPECT_EQ(c.read == TickStore::ItemRead::Appended, kept) << c.item;
        if (kept) {
            ASSERT_EQ(store.size(), 1u) << c.item;
            EXPECT_EQ(store[0], expected) << c.item;
        }
    }
    TickStore store;
    const char zero[] = "585,1,10,580,20250312090005,584,585,7\0";
    EXPECT_EQ(store.AppendDetailsItem(std::string_view(zero, sizeof zero - 1), date, "big", "huge"), TickStore::ItemRead::Unread);
}

TEST(TickStore, ChunksHoldTradesInOrderAndReserveExactly)
{
    TickStore store;
    store.reserve(6);
    EXPECT_EQ(store.capacity(), 6u);
    for (int i = 0; i < 2500; ++i)
        store.push_back(Live(i, i + 1));
    ASSERT_EQ(store.size(), 2500u);
    for (std::size_t i : { 0u, 1023u, 1024u, 1025u, 2047u, 2048u, 2499u })
        EXPECT_EQ(store[i], Live(static_cast<int>(i), static_cast<int>(i) + 1)) << i;
    EXPECT_EQ(All(store).size(), 2500u);
    EXPECT_EQ(store.front(), Live(0, 1));
    EXPECT_EQ(store.back(), Live(2499, 2500));

    // A backlog of known length takes exactly its room, over chunks already begun.
    TickStore exact;
    exact.push_back(Live(0, 1));
    exact.reserve(1 + 3000);
    EXPECT_EQ(exact.capacity(), 3001u);
    store.resize(3);
    EXPECT_EQ(All(store), (std::vector<MatchTick> { Live(0, 1), Live(1, 2), Live(2, 3) }));
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.capacity(), 0u);
}

TEST(TickStore, CursorsTakeOnlyWhatTheListGained)
{
    TickStore store;
    TickCursor cursor;
    std::vector<MatchTick> taken;
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Replaced); // a list never read
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::None);

    store.push_back(Live(1, 1));
    store.push_back(Live(2, 2));
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Added);
    EXPECT_EQ(taken, (std::vector<MatchTick> { Live(1, 1), Live(2, 2) }));
    store.push_back(Live(3, 3));
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Added);
    EXPECT_EQ(taken, (std::vector<MatchTick> { Live(3, 3) }));

    // Erasing nothing changes nothing; erasing renumbers the list.
    const std::uint64_t number = store.ListNumber();
    store.EraseIf([](const MatchTick&) { return false; });
    EXPECT_EQ(store.ListNumber(), number);
    store.EraseIf([](const MatchTick& tick) { return tick.seq == 2; });
    EXPECT_NE(store.ListNumber(), number);
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Replaced);
    EXPECT_EQ(taken, (std::vector<MatchTick> { Live(1, 1), Live(3, 3) }));

    // A mirror follows the list by appending, and is replaced with it.
    TickStore mirror;
    TickCursor mirrored;
    EXPECT_EQ(store.TakeSince(mirrored, mirror), TickChange::Replaced);
    store.push_back(Live(4, 4));
    EXPECT_EQ(store.TakeSince(mirrored, mirror), TickChange::Added);
    EXPECT_TRUE(mirror == store);
    store.Assign({ Live(9, 9) });
    EXPECT_EQ(store.TakeSince(mirrored, mirror), TickChange::Replaced);
    EXPECT_EQ(All(mirror), (std::vector<MatchTick> { Live(9, 9) }));

    // A copy is another list; a moved list keeps its number and the moved-from one gets a new one.
    const TickStore copy = store;
    EXPECT_NE(copy.ListNumber(), store.ListNumber());
    const std::uint64_t before = store.ListNumber();
    TickStore moved = std::move(store);
    EXPECT_EQ(moved.ListNumber(), before);
    EXPECT_NE(store.ListNumber(), before);
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Replaced);
    store.clear();
    EXPECT_EQ(store.TakeSince(cursor, taken), TickChange::Replaced);
    EXPECT_TRUE(taken.empty());
}

} // namespace
