#pragma once
// The induction page of an exchange index ("Y9999" the stock exchange's, "OTC99" the OTC market's)
// on the market page's mini-chart screen: the induction chart of the stock tab over the index's day
// K-line, its institutional figures and the strategy service's turning points, with the newest bar
// kept live from the index stream. It has no page frame, no trigger list and no full-chart mode.
//
// Data: three request stages from the update (the market day K-line, the index's institutional
// rows, the turning points, which rebuild the bars), started on every show (the lists are emptied
// first, so every show reloads), after a renewed market-data token and on the daily reset. The
// index stream is taken through the screen's own subscriptions while it is shown.
#include "screens/induction/AnalyseInductionUI.h"

#include <string>

class MarketInductionUI : public AnalyseInductionUI {
public:
    static constexpr int kMarketOpeningBars = 90;

    explicit MarketInductionUI(const std::string& code);

    std::string GetClassName() const override { return "MarketInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/marketinductionui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    std::string Symbol() const override { return symbol; }
    void RebuildBars() override;
    bool UpdateLiveBar() override;
    void DrawVolumePanel(VC_Control* panel, int top, float height) override;
    void DrawForeignPanel(VC_Control* panel, int top, float height) override;
    void DrawInvestmentPanel(VC_Control* panel, int top, float height) override;
    void DrawDealerPanel(VC_Control* panel, int top, float height) override;

    // The code, and with it the stream's destination (empty for a code the index stream lacks).
    void SetSymbol(const std::string& code);
    // The last streamed value of the index.
    virtual void RefreshLiveValue();

    const std::string& GetStreamDestination() const { return streamDestination; }
    const std::string& GetSubscriptionId() const { return subscriptionId; }
    double GetLiveValue() const { return liveValue; }

protected:
    int OpeningBars() const override { return kMarketOpeningBars; }
    // Under the chart its month row, then the switches' strip on a panel of its own: the chart and
    // the lower panel share the rest evenly.
    void SplitChartArea() override;
    induction::CaptionStyle CaptionStyle() const override { return induction::CaptionStyle::MarketIndex; }
    // Empties the data hub's lists of this screen and keys them for its replies.
    virtual void ResetMarketLists();
    virtual void RunMarketStages(float seconds);
    // Takes the live stream while no subscription id is held; true when it was taken now.
    virtual bool TakeStream();
    // The update, the show and the shared part of the stream events.
    void OnStreamUpdate(const std::string& id);
    void StartOver();

    std::string symbol;
    std::string streamDestination;
    std::string subscriptionId;
    double liveValue { 0 };
};
