#pragma once
// The Lumetra industry strategy page (menu page 20 of product 4): the strip and function tabs of
// the Ostrel page with the Lumetra groups (texts 2801 on: six long, three short), no history and no
// timer. A chosen group is asked once for its stocks, whose numbers fill the stock list.
#include "screens/strategy/StrategySetPageframeUI.h"

class PowerLMPageframeUI : public StrategySetPageframeUI {
public:
    std::string GetClassName() const override { return "PowerLMPageframeUI"; }
    UI* CreateInstance() const override { return new PowerLMPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerlmpageframeui.xml"; }

    void LoadLumetraStocks(const std::string& joined);

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    std::vector<int> GroupNameIds(int function) const override;
    bool ReadsRefreshFlag() const override { return false; }

private:
    // The group's stocks were refused for the token: the new token asks them again.
    bool awaitingToken { false };
};
