#pragma once
// The K-line detail screen of one of the two exchange indices ("001" the exchange's, "101" the OTC
// market's): the detail screen's layout, periods, chart and crosshair on the index's own lists. Its
// day bars come from the index day K-line under the index's data symbol, joined with the index's
// institutional rows; week and month bars carry the institutions' values of their own rows; the
// minute bars are the index's minute history; the index stream folds the live index into the
// newest bar. Every list is used only while its key names the shown index. Main thread only.
#include "screens/kline/ViewDetailUI.h"

#include <cstdint>
#include <string>

class MarketDetailUI : public ViewDetailUI {
public:
    std::string GetClassName() const override { return "MarketDetailUI"; }
    UI* CreateInstance() const override { return new MarketDetailUI(); }

    // Switches the screen to the index; showing the screen then selects the period.
    void OpenStock(const std::string& symbol, int period) override;
    bool BuildMinuteBars() override;
    bool BuildDayBars() override;
    bool BuildWeekBars() override;
    bool BuildMonthBars() override;
    bool MergeLiveQuote() override;

    // Members named as the screen's design names them.
    std::string indexTitle;
    // The symbol given to OpenStock; the requests other than the day K-line use it.
    std::string indexSymbol;
    // The key the index's minute and institutional lists carry.
    std::string indexListKey;
    std::string indexStreamDestination;
    // The symbol under which the data sets keep the index's day bars ("Y9999", "OTC99").
    std::string indexDataSymbol;

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    bool ListIsOurs(const std::string& key) const override;

private:
    // The index's day, week and month chain steps of this frame.
    void RunIndexChain(float dt);
    // Bars of the index's day, week or month list, when its key is the given one.
    void BuildIndexBars(int period, const std::string& key);
};
