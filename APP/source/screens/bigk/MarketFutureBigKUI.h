#pragma once
// The big-K chart of the index future in its day session (kind 100001), a sub-page of the market
// page frame: the future's minute, day, week and month bars, two futures streams (the quote with
// its ticks, and the session's minute bars), and the quote merged into the newest bar. The
// after-hours session (MarketFutureAfterHoursBigKUI) overrides the session operations.
#include "data/GameCenter.h"
#include "screens/bigk/BigKChartUI.h"
#include "screens/bigk/BigKQuoteMerge.h"

#include <array>

class SubscribedFuture;

class MarketFutureBigKUI : public BigKChartUI {
public:
    static constexpr float kArmed = 0.01f;
    // How soon the bars are asked for again when a quote finds a minute missing, and the pause
    // between two asks of the session's trades.
    static constexpr float kGapAsk = 5.0f;
    static constexpr float kDetailsPoll = 5.0f;
    static constexpr float kTradingRefresh = 15.0f;

    // The day session's minute bars are asked for again from the morning's reset on (a page kept
    // open asks as one opened in the session's first minute does, so that the first minute's bar
    // comes in) to a minute past the 13:45 close (the closing minute's bar is the service's whole).
    explicit MarketFutureBigKUI(int kind) : MarketFutureBigKUI(kind, SessionPoll { kTradingRefresh, 8, 25, 13, 46 }) { }

    std::string GetClassName() const override { return "MarketFutureBigKUI"; }
    UI* CreateInstance() const override { return new MarketFutureBigKUI(kind); }

    // The session operations.
    virtual void ResetSession(int kind);
    virtual void UpdateSessionRequests(float seconds);
    virtual int GetSessionSeconds() const { return 18000; }
    virtual bool IsSameSession(const KBarRecord& bar, const KBarRecord& previous) const;
    void MergeQuoteIntoBars() override;
    virtual QuoteMerge MergeQuoteIntoMinuteBars(int minutes, const std::string& date, int hour, int minute, int second);

    void RefreshLive();
    void BuildLiveBars();
    void UpdateQuoteHeader();
    void RebuildTickList();
    // The same from a given record of the quote stream (none: the lists stay empty).
    void ApplyQuote(SubscribedFuture& record);
    void RebuildTickListFrom(SubscribedFuture* record);
    // The lock of the chart after a new market-data token.
    virtual void ResetChartLock();

    std::string secondStreamDestination;
    std::string secondStreamSubscriptionId;
    float detailsCountdown { 0 };
    float dayCountdown { 0 };
    float weekCountdown { 0 };
    float monthCountdown { 0 };
    bool detailsApplied { false };
    bool detailsRequested { false };
    // A minute-bar request went and the page has not read its answer from the hub's list yet.
    bool minuteBarsUnread { false };
    // A minute-bar reply (this page's or another's) came since the last load.
    bool minuteReplyCame { false };
    double estimatedVolume { 0 };

protected:
    MarketFutureBigKUI(int kind, const SessionPoll& minutePoll) : BigKChartUI(kind, minutePoll) { }

    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    bool IsFutureFamily() const override { return true; }
    StreamSource LiveSource() const override;
    void ResetOnShow() override { ResetSession(kind); }
    void SelectPeriodData(int period) override;
    void LoadDayBars() override;
    void LoadWeekBars() override;
    void LoadMonthBars() override;
    void LoadMinuteBars() override;
    IndicatorVariant Variant() const override;
    int SessionStartSeconds() const override { return 8 * 3600 + 45 * 60; }
    int SessionLengthSeconds() const override { return GetSessionSeconds(); }

    // What the sessions differ in: their texts (title, symbol, two destinations: four ids from
    // this one), their K-line lists in the hub and their requests (false: refused).
    virtual int SessionTextBase() const { return 3007; }
    using KLineLists = std::array<LockedRecordList<GameCenter::TXFCandleData>, 3>;
    virtual KLineLists& SessionKLineLists(GameCenter& hub) const { return hub.txfKLineLists; }
    struct SessionRequests {
        bool (GameCenter::*minuteKLine)(int period, bool showBusy, bool forward, const std::string& tag);
        std::array<bool (GameCenter::*)(bool showBusy, const std::string& requester), 3> kLines; // day, week, month
        bool (GameCenter::*details)(bool showBusy, const std::string& tag);
    };
    virtual const SessionRequests& Requests() const;
    bool RequestMinuteBars(int minutes);
    bool RequestKLine(int period);
    bool RequestDetails();
    // The real-time panel's hour labels of the session.
    virtual void BuildHourLabels();

    // Whether the real-time side (tick list, minute panel and its lines) shows the rows of a session
    // of the date (a text leading with its year, month and day). The day session: not an earlier
    // day's once the morning's reset has come on a trading day; the after-hours session: always.
    virtual bool ShowsSessionOf(const std::string& date) const;
    bool ShowsTicksOf(const SubscribedFuture& record) const;
    // The tick list and the real-time panel emptied of a session they no longer show.
    void DropEndedSession();
    // On a trading day from the morning's reset to the 08:45 open.
    virtual bool WaitsForTheOpen() const;
    std::string EmptyRealtimeText() const override;

    SubscribedFuture* FindQuoteRecord() const;
    float& PeriodCountdown(int period);
    float& KLineRetryCountdown() override { return PeriodCountdown(periodType); }
};
