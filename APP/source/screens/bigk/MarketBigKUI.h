#pragma once
// The big-K chart of an exchange index (kind 1: the exchange's index, kind 101: the OTC index), a
// sub-page of the market page frame: its minute, day, week and month bars from the data hub, the
// index stream's ticks as today's live records and tick list, and the quote merged into the
// newest bar.
#include "screens/bigk/BigKChartUI.h"

#include <array>

class MarketBigKUI : public BigKChartUI {
public:
    static constexpr float kArmed = 0.1f;
    // How soon the bars are asked for again when a quote finds a minute missing.
    static constexpr float kGapAsk = 5.0f;
    static constexpr float kTradingRefresh = 15.0f;

    explicit MarketBigKUI(int kind) : BigKChartUI(kind, SessionPoll { kTradingRefresh, 13, 31 }) { }

    std::string GetClassName() const override { return "MarketBigKUI"; }
    UI* CreateInstance() const override { return new MarketBigKUI(kind); }

    // Whether a successful minute reply of that many minutes belongs to the shown series.
    bool AcceptMinuteReply(int minutes);
    void RefreshLive();
    void BuildLiveBars();
    void UpdateQuoteHeader();
    void ResetForShow(int kind);
    void MergeQuoteIntoBars() override;

    // A K-line request the hub refused (no token yet) or the service refused is asked again when
    // this runs out.
    float kLineCountdown { 0 };

protected:
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    bool IsFutureFamily() const override { return false; }
    void ResetOnShow() override { ResetForShow(kind); }
    void SelectPeriodData(int period) override;
    void LoadDayBars() override;
    void LoadWeekBars() override;
    void LoadMonthBars() override;
    void LoadMinuteBars() override;
    IndicatorVariant Variant() const override;
    int SessionStartSeconds() const override { return 9 * 3600; }
    int SessionLengthSeconds() const override { return 16200; }
    StreamSource LiveSource() const override { return StreamSource::Index(streamDestination); }
    float& KLineRetryCountdown() override { return kLineCountdown; }

private:
    // The period's K-line from the hub, or its request (false when the hub refused it).
    bool RequestPeriodBars(int period);
};
