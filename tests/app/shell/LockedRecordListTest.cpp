// Record lists and counted references: the two counts of a listed record, readers that outlive the
// list's contents, key look-ups, nested lists of records, and many readers while the worker refills.
#include "data/GameCenterRecords.h"
#include "shell/LockedRecordList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_live { 0 };

// A record whose life the test can count; its two fields always agree once it is filled.
class Row : public RefCountable {
public:
    explicit Row(std::string key = {}) : key(std::move(key)) { ++g_live; }
    ~Row() override { --g_live; }
    std::string_view KeyText() const { return key; }

    std::string key;
    int value { 0 };
    int twice { 0 };
};

class RecordLists : public testing::Test {
protected:
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live.load(), 0) << "records leaked"; }
};

TEST_F(RecordLists, AListedRecordHasTwoCountsAndClearDropsBoth)
{
    LockedRecordList<Row> list;
    auto* row = new Row("2330");
    list.PushBack(row); // the construction reference is adopted
    EXPECT_EQ(row->GetRefCount(), 2);
    EXPECT_EQ(list.Count(), 1);
    list.key = "2330";
    list.Clear();
    EXPECT_EQ(g_live.load(), 0);
    EXPECT_EQ(list.key, "");
    EXPECT_EQ(list.Count(), 0);
    list.Clear(); // twice in a row destroys nothing more
}

TEST_F(RecordLists, AReaderKeepsItsRecordAfterClear)
{
    RefPtr<Row> kept;
    {
        LockedRecordList<Row> list;
        list.PushBack(new Row("a"));
        kept = list.At(0);
        EXPECT_EQ(kept->GetRefCount(), 3);
        list.Clear();
        EXPECT_EQ(kept->GetRefCount(), 1);
        EXPECT_EQ(kept->key, "a");
    }
    EXPECT_EQ(g_live.load(), 1);
    kept.Reset();
    EXPECT_EQ(g_live.load(), 0);
}

TEST_F(RecordLists, ReferencesAssignAndCopy)
{
    RefPtr<Row> first = RefPtr<Row>::Adopt(new Row("x"));
    RefPtr<Row> second = first;
    EXPECT_EQ(first->GetRefCount(), 2);
    second = first;
    RefPtr<Row>& alias = second;
    second = alias;
    EXPECT_EQ(first->GetRefCount(), 2);
    second = RefPtr<Row>::Adopt(new Row("y"));
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(g_live.load(), 2);

    // A copied record is a new object with a count of its own.
    GameCenter::Stock stock;
    stock.TryAddRef();
    stock.symbol = "2330";
    GameCenter::Stock copy(stock);
    EXPECT_EQ(copy.GetRefCount(), 1);
    EXPECT_EQ(copy.symbol, "2330");
}

TEST_F(RecordLists, LookUpsByIndexAndKey)
{
    LockedRecordList<Row> list;
    for (const char* key : { "2330", "2317", "2330", "" })
        list.PushBack(new Row(key));
    list.At(2)->value = 3;
    list.PushBack(nullptr); // an empty entry keeps its place and is skipped
    EXPECT_EQ(list.Count(), 5);
    EXPECT_FALSE(list.At(4));
    EXPECT_FALSE(list.At(5));
    EXPECT_FALSE(list.At(static_cast<size_t>(-1)));

    struct Case {
        const char* text;
        int index; // -1: none
    };
    const Case cases[] = { { "2330", 0 }, { "2317", 1 }, { "", 3 }, { "2330 ", -1 }, { "233", -1 }, { "23300", -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<Row> found = list.FindByKey(c.text);
        EXPECT_EQ(found.Get(), c.index < 0 ? nullptr : list.At(static_cast<size_t>(c.index)).Get());
    }
    EXPECT_EQ(list.FindByKey("2330")->value, 0);

    // Request rows are found by their request id, not their first text.
    LockedRecordList<GameCenter::Requests> requests;
    auto* request = new GameCenter::Requests;
    request->bk = "B1";
    request->req = "R9";
    requests.PushBack(request);
    EXPECT_FALSE(requests.FindByKey("B1"));
    EXPECT_EQ(requests.FindByKey("R9").Get(), request);
}

TEST_F(RecordLists, NestedListsGoWithTheirRecord)
{
    RefPtr<GameCenter::Requests> held;
    {
        LockedRecordList<GameCenter::OrderData> orders;
        auto* order = new GameCenter::OrderData;
        order->oid = "O1";
        order->fills.PushBack(new GameCenter::OrderFills);
        auto* request = new GameCenter::Requests;
        request->req = "R1";
        order->requests.PushBack(request);
        orders.PushBack(order);
        held = orders.At(0)->requests.FindByKey("R1");
        EXPECT_EQ(held->GetRefCount(), 3);
    }
    // The order and its fill are gone; the request a screen holds is not.
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(held->req, "R1");
}

TEST_F(RecordLists, ReadersSeeWholeRecordsWhileTheWorkerRefills)
{
    LockedRecordList<Row> list;
    std::atomic<bool> done { false };
    std::atomic<long> reads { 0 };
    constexpr int kRows = 200;

    // The worker's refill: clear, then fill each record completely before it is listed.
    std::thread worker([&] {
        for (int round = 0; round < 300; ++round) {
            list.Clear();
            CS_AutoLock guard(list.lock);
            list.key = std::to_string(round);
            for (int i = 0; i < kRows; ++i) {
                auto* row = new Row(std::to_string(i));
                row->value = round * kRows + i;
                row->twice = 2 * row->value;
                list.PushBack(row);
            }
        }
        done = true;
    });

    std::vector<std::thread> readers;
    std::atomic<int> torn { 0 };
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&, r] {
            std::vector<RefPtr<Row>> kept;
            while (!done) {
                const int count = list.Count();
                for (int i = 0; i < count; i += 7) {
                    RefPtr<Row> row = r % 2 ? list.At(static_cast<size_t>(i)) : list.FindByKey(std::to_string(i));
                    if (row && row->twice != 2 * row->value)
                        ++torn;
                    if (row && kept.size() < 50)
                        kept.push_back(row); // kept past the worker's next Clear
                    ++reads;
                }
                {
                    // The refill holds the lock throughout: a walk sees none or all of a round.
                    CS_AutoLock guard(list.lock);
                    if (!list.records.empty() && list.records.size() != static_cast<size_t>(kRows))
                        ++torn;
                    for (const RefPtr<Row>& row : list.records) {
                        if (row->twice != 2 * row->value || row->value / kRows != std::stoi(list.key))
                            ++torn;
                    }
                }
                for (const RefPtr<Row>& row : kept) {
                    if (row->twice != 2 * row->value)
                        ++torn;
                }
                if (kept.size() >= 50)
                    kept.clear();
            }
        });
    }
    worker.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(g_live.load(), kRows);
    list.Clear();
}

} // namespace
