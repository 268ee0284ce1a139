#pragma once
// Keeps the account readings of the trading service behind the orders before them, never the reverse.
// An order (a request the trader confirmed: a new order, a change or a cancel) opens the gate when it
// is handed over and closes it when its transfer has ended, or when its task goes without running. A
// reading handed over meanwhile waits, before its transfer starts, until every order opened before it
// is closed, so that it sees them; a reading handed over earlier, or an order after it, does not
// wait for it. Shared by a connection and its tasks, so that a task outliving its connection closes
// and waits safely.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

class OrderGate {
public:
    // An order handed over: its number, to close it with.
    uint64_t Open();
    // The order's transfer has ended (or it will never run).
    void Close(uint64_t order);
    // The last order opened, 0 when none was: the bound a reading handed over now waits for.
    uint64_t LastOpened() const;
    // Waits until no order up to `through` is open; false (at once) when `stop` says so first. `stop`
    // is asked at least every `poll`.
    bool WaitThrough(uint64_t through, const std::function<bool()>& stop,
        std::chrono::milliseconds poll = std::chrono::milliseconds(20)) const;
    // Whether an order up to `through` is open.
    bool Holds(uint64_t through) const;

private:
    bool HoldsLocked(uint64_t through) const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_closed;
    uint64_t m_last { 0 };
    std::set<uint64_t> m_open;
};

// A transfer's place at the gate: the order it closes (0 for a reading), or the last order it waits
// for (0 for none).
struct OrderGatePlace {
    std::shared_ptr<OrderGate> gate;
    uint64_t order { 0 };
    uint64_t after { 0 };
};
