#pragma once
// What an induction tab reads of the page that hosts it: the stock it shows, that stock's last
// traded price (the price the nearest resistance and support are found around), whether its
// volumes count shares (the emerging board's) and the day's live trade. The stock page frame hosts
// the stock induction tabs; tests host them with a host of their own.
#include <memory>
#include <string>

// The day's trade so far as the live quote gives it.
struct InductionLiveTrade {
    double price { 0 };
    double open { 0 };
    double high { 0 };
    double low { 0 };
    int totalVolume { 0 };
    std::string time; // "YYYY/MM/DD hh:mm:ss", Taiwan time
};

// The opened stock's strategy state of the Tav edition (its cow-bear topic): stars and gold (signed,
// gold in halves) and the attack text.
struct InductionTavState {
    int stars { 0 };
    int gold { 0 };
    std::string attack;
};

class InductionHost {
public:
    virtual ~InductionHost() = default;

    // Empty while no stock is open.
    virtual std::string CurrentSymbol() const = 0;
    virtual double LastPrice() const = 0;
    virtual bool VolumesInShares() const = 0;
    // The opened stock's trade of today; false while there is none (no quote yet, or the quote is
    // not of a trading session of today).
    virtual bool LiveTrade(InductionLiveTrade& trade) const = 0;
    // The opened stock's Tav state; false until a message of its topic was read.
    virtual bool TavState(InductionTavState& state) const
    {
        (void)state;
        return false;
    }
    // The same host for another screen of the tab's class.
    virtual std::unique_ptr<InductionHost> Clone() const = 0;
};
