#pragma once
// The Lumetra view page (menu page 21 of product 4): the stock list holds the stocks named in the
// media items of the first media category that is not common, in item order (a stock named by
// several items is listed as often). The page asks for the categories when the hub has none and for
// the category's first page of items when it has none of them; a category whose first page came
// back empty shows an empty list and is not asked again. It builds no groups.
#include "data/GameCenter.h"
#include "screens/stock/ViewPageframeUI.h"

#include <string>
#include <vector>

class PowerLMViewPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kPageSize = 20;

    std::string GetClassName() const override { return "PowerLMViewPageframeUI"; }
    UI* CreateInstance() const override { return new PowerLMViewPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerlmviewpageframeui.xml"; }

    void Refresh() override { }
    void OnEnter() override { }
    void FitToMainFrame() override;
    void LoadMediaStocks();
    // The stock numbers the category's items name, in item order, as often as they are named.
    static std::vector<std::string> MediaItemStocks(GameCenter::InformationCategory& category);

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    VC_Control* infoButton { nullptr };
};
