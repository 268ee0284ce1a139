#pragma once
// The Kestrin star page (menu page 28 of product 6): the gene page with the star groups of texts
// 50200 on (count, then name and code per group, two ids apart): "2star" and "3star" ask for the
// two-star and three-star genes, "new" for the new entries. The page comes back to the group it
// showed last; its info button shows the text whose id its hint names.
#include "screens/strategy/PowerKNPageframeUI.h"

class PowerKNFivePageframeUI : public PowerKNPageframeUI {
public:
    std::string GetClassName() const override { return "PowerKNFivePageframeUI"; }
    UI* CreateInstance() const override { return new PowerKNFivePageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powerknfivepageframeui.xml"; }

    void OnInfoClick(VC_Control* control) override;

protected:
    void OnShow(bool shown) override;
    std::vector<GroupEntry> ListGroups() const override;
    void RequestGroupStocks(const StrategyGroupItem& item) override;
    bool IsStocksReply(int event) const override;
};
