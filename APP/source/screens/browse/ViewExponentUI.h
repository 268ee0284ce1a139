#pragma once
// The index bar under the main frame's top bar: the exchange's weighted index (TSE) with an
// estimate of the day's trade value, the OTC index and the index future (day or after-hours
// trading, picked with the title button), each a value and a change text coloured by direction.
// Its buttons open the matching sub-page of the market page. The main frame creates it on first
// use and empties its subscription ids on every page change (ClearValues); the bar subscribes
// again on the following frames through its own subscription set and fills each pair of labels as
// soon as its record holds data.
#include "ui/CustomUI.h"
#include "ui/IndexBar.h"

#include <ctime>
#include <string>

class SubscribedExponent;
class SubscribedStock;
class VC_Button;
class VC_Control;
class VC_Label;
class VC_Panel;

class ViewExponentUI : public CustomUI, public IndexBar {
public:
    ViewExponentUI();

    std::string GetClassName() const override { return "ViewExponentUI"; }
    UI* CreateInstance() const override { return new ViewExponentUI; }
    std::string GetLayoutFileName() const override { return "ui/viewexponentui.xml"; }

    // Empties the four subscription ids; the destinations stay.
    void ClearValues() override;
    // Shows the TSE or OTC quote whose subscription id is id; false when id is neither.
    virtual bool ShowIndexQuote(const std::string& id);
    // Shows the index future's quote when id is the subscription of the trading on display.
    virtual bool ShowFutureQuote(const std::string& id);
    // Click handler of the TSE, OTC and TXF buttons: the market page's sub-page 1 to 4.
    virtual void OnQuoteButton(VC_Control* button);
    // Click handler of the TXF title button (pressed: after-hours trading); also run by OnShow.
    void ApplyFutureMode(VC_Control* button);

    // The labels of one figure from a record, at the Taiwan time given: the exchange index (with
    // the estimate), the OTC index, or the future's day or after-hours trading. False when the
    // record's quote cannot be read, which leaves the labels as they were.
    bool ShowIndexRecord(const SubscribedExponent& record, bool exchange, const std::tm& now);
    bool ShowFutureRecord(const SubscribedStock& record, bool afterHours, const std::tm& now);

    // Before the open of a trading day the figures show no change: both indices from 08:25 to 08:59,
    // the future's day trading from 08:25 to 08:44 and its after-hours trading from 14:45 to 14:49.
    // On a day without a session the last session's changes stand.
    static bool IndexChangeHidden(const std::tm& now, bool tradingDay);
    static bool FutureChangeHidden(const std::tm& now, bool tradingDay, bool afterHours);

    const std::string& TseSubscriptionId() const { return tseSubscriptionId; }
    const std::string& OtcSubscriptionId() const { return otcSubscriptionId; }
    const std::string& TxfDaySubscriptionId() const { return txfDaySubscriptionId; }
    const std::string& TxfNightSubscriptionId() const { return txfNightSubscriptionId; }
    bool IsAfterHoursShown() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    // Every figure shown again in the look of its stream (StreamLook.h).
    void OnStreamLookTurned() override;

private:
    // The exchange's or the OTC index from its record; without a record (it went with the
    // connection) the figures shown stay, greyed while the index stream is away.
    void ShowIndex(bool exchange);
    // Takes the index destination through the screen's set; the id is kept once its record holds
    // data, so an empty id means "not showing yet" and the next frame asks again.
    void SubscribeIndex(const std::string& destination, std::string& id);
    void SubscribeFuture(const std::string& key, const std::string& destination, std::string& id);
    // Every value and change label "- -" in white (the daily reset).
    void ShowDashes();

    VC_Panel* bgPanel { nullptr };
    VC_Label* logoPanel { nullptr }; // the product number of the last login
    VC_Label* tseLabel { nullptr };
    VC_Label* tseDecLabel { nullptr };
    VC_Label* tseEstimateLabel { nullptr };
    VC_Button* tseButton { nullptr };
    VC_Label* twoLabel { nullptr };
    VC_Label* twoDecLabel { nullptr };
    VC_Button* twoButton { nullptr };
    VC_Label* txfLabel { nullptr };
    VC_Label* txfDecLabel { nullptr };
    VC_Button* txfButton { nullptr };
    VC_Label* txfTitleLabel { nullptr };
    VC_Button* txfTitleButton { nullptr };
    VC_Button* clockButton { nullptr };

    std::string tseSubscriptionId;
    std::string tseDestination;
    std::string otcSubscriptionId;
    std::string otcDestination;
    std::string txfDaySubscriptionId;
    std::string txfDayDestination;
    std::string txfNightSubscriptionId;
    std::string txfNightDestination;
};
