#pragma once
// The induction page of the index future ("TXF"): the index page's frame over the future's day
// K-line and turning points (no institutional stage and no institutional functions in its list),
// with the newest bar kept live from the futures stream from 08:45.
#include "screens/induction/MarketInductionUI.h"

#include <string>

class MarketTxfInductionUI : public MarketInductionUI {
public:
    explicit MarketTxfInductionUI(const std::string& code);

    std::string GetClassName() const override { return "MarketTxfInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/markettxfinductionui.xml"; }
    void OnEvent(const UiMessage& message, bool& handled) override;

    void RebuildBars() override;
    bool UpdateLiveBar() override;
    // The future's function list leaves out the three institutional functions (4 to 6).
    void SelectFunction() override;
    void DrawForeignPanel(VC_Control* panel, int top, float height) override;
    void DrawInvestmentPanel(VC_Control* panel, int top, float height) override;
    void DrawDealerPanel(VC_Control* panel, int top, float height) override;

    void SetSymbol(const std::string& code);
    void RefreshLiveValue() override;

protected:
    induction::CaptionStyle CaptionStyle() const override { return induction::CaptionStyle::Stock; }
    void ResetMarketLists() override;
    void RunMarketStages(float seconds) override;
    bool TakeStream() override;
};
