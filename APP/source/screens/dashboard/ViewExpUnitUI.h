#pragma once
// The dashboard's K-line unit of an exchange index (1: the exchange's index, 101: the OTC index):
// the stock unit's chart over the index's bars, whose volume panel shows the traded amount, without
// the funds panel, the search and the delete buttons. Its quote line is the index's price and the
// day's amount in 100 millions; its bars come from the index's hub record, which its forwarded
// requests fill.
#include "screens/dashboard/ViewUnitUI.h"

class ViewExpUnitUI : public ViewUnitUI {
public:
    ViewExpUnitUI() = default;

    std::string GetClassName() const override { return "ViewExpUnitUI"; }
    UI* CreateInstance() const override { return new ViewExpUnitUI; }

    void SetIndex(int number);
    void RefreshTitle() override;

    void BuildMinuteBars() override;
    void BuildDayBars() override;
    void BuildWeekBars() override;
    void BuildMonthBars() override;
    void UpdateLastBar() override;
    void ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous) override;
    void ComputeScales() override;
    void ArrangePanels() override;
    void DrawVolumePanel(VC_Control* panel) override;

    void ShowIndexQuote();

    const std::string& GetBarSymbol() const { return barSymbol; }
    const std::string& GetQuoteKey() const { return quoteKey; }
    const std::string& GetIndexCode() const { return indexCode; }
    int GetTitleTextId() const { return titleTextId; }

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // Countdowns, stream key and period as a new unit has them.
    void ResetFeed();
    // The unit of that number, its texts from the first text id (the title; + 1 the bar symbol,
    // + 2 the quote key; 0: a unit without texts), fed afresh.
    void SelectUnit(int number, int firstText);
    // True when the message names the unit's bar symbol ("sub-" and the symbol).
    bool NamesBarSymbol(const UiMessage& message) const;
    // The K text of the selected period in the bar symbol's hub record.
    std::string RecordText() const;
    // The index and index-future units' requests of the selected period; day, week and month
    // lists are the units' own business.
    void RunPeriodRequests(float seconds);
    virtual void RequestMinuteBars();
    virtual void RequestCandles();

    struct IndexQuote {
        double price { 0 }, change { 0 }, percent { 0 }, value { 0 };
        double open { 0 }, high { 0 }, low { 0 }, previousClose { 0 };
        int integer { 0 };
        std::string time;
    };
    // The index's latest quote; false without one.
    bool ReadQuote(IndexQuote& quote) const;

    int titleTextId { 0 };
    std::string indexCode;
    std::string barSymbol;
    std::string quoteKey;
};
