#pragma once
// The big-K chart of the index future's after-hours session (kind 100101): 15:00 to 05:00 of the
// next day, its day bars dated by the trading day that follows the night.
#include "screens/bigk/MarketFutureBigKUI.h"

class MarketFutureAfterHoursBigKUI : public MarketFutureBigKUI {
public:
    // The night's minute bars are asked for again from 15:00 of a trading day to a minute past the
    // 05:00 close of the next morning.
    explicit MarketFutureAfterHoursBigKUI(int kind) : MarketFutureBigKUI(kind, SessionPoll { kTradingRefresh, 15, 0, 5, 1 })
    {
    }

    std::string GetClassName() const override { return "MarketFutureAfterHoursBigKUI"; }
    UI* CreateInstance() const override { return new MarketFutureAfterHoursBigKUI(kind); }

    int GetSessionSeconds() const override { return 50400; }
    bool IsSameSession(const KBarRecord& bar, const KBarRecord& previous) const override;
    void MergeQuoteIntoBars() override;
    QuoteMerge MergeQuoteIntoMinuteBars(int minutes, const std::string& date, int hour, int minute, int second) override;

protected:
    int SessionStartSeconds() const override { return 15 * 3600; }
    int SessionTextBase() const override { return 3014; }
    KLineLists& SessionKLineLists(GameCenter& hub) const override { return hub.txfAfterHoursKLineLists; }
    const SessionRequests& Requests() const override;
    // The night that trades or the last that ended, whatever its dates.
    bool ShowsSessionOf(const std::string&) const override { return true; }
    bool WaitsForTheOpen() const override { return false; }
    void BuildHourLabels() override;
};
