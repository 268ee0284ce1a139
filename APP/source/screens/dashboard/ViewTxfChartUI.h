#pragma once
// The dashboard's chart tile of the index future (kind 3007): its quote destination gives the
// caption and the range (whole percents of the reference price), its one-minute K-bar destination,
// subscribed once the first quote has given a reference price, the bars, drawn 08:45 to 13:45.
#include "screens/dashboard/ViewExpChartUI.h"

class SubscribedFuture;

class ViewTxfChartUI : public ViewExpChartUI {
public:
    std::string GetClassName() const override { return "ViewTxfChartUI"; }
    UI* CreateInstance() const override { return new ViewTxfChartUI; }

    void LoadBars() override;
    void RefreshCaption() override;
    void SetIndexKind(int kind) override;
    // Caption and price range from the futures quote.
    void RefreshQuote();
    // Caption and price range from the record of the futures quote.
    void ShowQuote(const SubscribedFuture& record);

    const std::string& GetBarsStreamKey() const { return barsStreamKey; }
    const std::string& GetBarsDestination() const { return barsDestination; }

protected:
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    ChartUnitAxis Axis() const override;

    std::string barsStreamKey;
    std::string barsDestination;
};
