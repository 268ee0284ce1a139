// The account stream's messages (order replies "RN", "RR", "RC" and fills "RF"), one a line, taken
// by the order screen's queue into a data hub that knows two holdings and three requests of this
// client: nothing read breaks it, each fill of an order is counted once by its number (in the
// order and in the holding it moved), and telling the day's messages again moves nothing.
#include "tests/fuzz/FuzzInput.h"

#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "screens/order/AccountStream.h"
#include "tests/app/data/RecordingConnection.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kStocks[] = { "2330", "2317" };

struct Counted {
    std::vector<std::string> fills; // order id and fill number of every fill, in list order
    std::vector<int> shares;        // the filled shares of each holding
    bool operator==(const Counted&) const = default;
};

Counted Count(GameCenter& hub)
{
    Counted counted;
    for (int i = 0; i < hub.orderList.Count(); ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        std::set<std::string> numbers;
        for (int j = 0; j < order->fills.Count(); ++j) {
            const RefPtr<GameCenter::OrderFills> fill = order->fills.At(static_cast<size_t>(j));
            if (fill->seq.empty() || !numbers.insert(fill->seq).second)
                std::abort(); // a fill without a number, or one counted twice
            counted.fills.push_back(order->oid + "/" + fill->seq);
        }
    }
    for (const char* stock : kStocks)
        counted.shares.push_back(hub.inventoryList.FindByKey(stock)->filledShares);
    return counted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RecordingConnection connection;
    GameCenter hub { nullptr, &connection };
    for (const char* stock : kStocks) {
        auto* row = new GameCenter::InventoryData;
        row->stock_code = stock;
        row->isPoolRow = true;
        hub.inventoryList.PushBack(row);
    }
    for (const char* req : { "Q1", "Q2", "Q3" }) {
        auto* check = new GameCenter::RequestCheck;
        check->req = req;
        hub.requestCheckList.PushBack(check);
    }

    AccountStream stream;
    for (std::string& line : fuzz::Lines(fuzz::Text(data, size)))
        stream.Push(std::move(line));
    stream.Process(hub);
    const Counted taken = Count(hub);

    // The same messages told again, as after an account state, change nothing here.
    stream.Replay(hub);
    if (Count(hub) != taken)
        std::abort();
    return 0;
}
