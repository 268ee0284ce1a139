#pragma once
// The dashboard's K-line unit of the index future (100001, day trading from 08:45 to 13:45): the
// index unit's chart over the future's bars, whose minute bars are forwarded into the "TXF" hub
// record and whose day, week and month bars are the data hub's futures lists. Its quote line is
// the future's price and the day's contracts; it subscribes the futures quote under the key
// "100001", which other screens of the future share.
#include "screens/dashboard/ViewExpUnitUI.h"

class ViewTxfUnitUI : public ViewExpUnitUI {
public:
    ViewTxfUnitUI() = default;

    std::string GetClassName() const override { return "ViewTxfUnitUI"; }
    UI* CreateInstance() const override { return new ViewTxfUnitUI; }

    void SetFuture(int number);

    void BuildMinuteBars() override;
    void BuildDayBars() override;
    void BuildWeekBars() override;
    void BuildMonthBars() override;
    void UpdateLastBar() override;
    void ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous) override;
    void ComputeScales() override;
    void DrawVolumePanel(VC_Control* panel) override;

    void ShowFutureQuote();

protected:
    void Update(float seconds) override;
    void OnStreamLookTurned() override { ShowFutureQuote(); }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void RequestMinuteBars() override;
    void RequestCandles() override;
};
