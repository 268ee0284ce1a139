#pragma once
// The index mini charts: three stacked bands, each a quote line over an intraday chart, of the
// exchange index (TSE, "Y9999"), the OTC index ("OTC99") and the index future ("TXF"), fed by the
// index and futures streams only. Clicking a band (or the up and down arrows) selects it: a frame
// surrounds it and the induction page of its symbol fills "StockBasePanel" beside the bands. A
// sub-page of the market page frame; MarketJujiaIndependentUI is the same screen in a window of
// its own.
#include "screens/market/IndexMiniCharts.h"
#include "ui/CustomUI.h"

#include <map>
#include <string>

class MarketJujiaUI : public CustomUI {
public:
    static constexpr float kSelectionCooldown = 0.5f;

    MarketJujiaUI();
    ~MarketJujiaUI() override;

    std::string GetClassName() const override { return "MarketJujiaUI"; }
    UI* CreateInstance() const override { return new MarketJujiaUI(); }
    std::string GetLayoutFileName() const override { return "ui/marketjujiaui.xml"; }
    // The shown induction page follows the screen.
    void MoveTo(int x, int y) override;

    // The band under y (relative to the top of "BgBasePanel"); nothing on a band boundary or
    // outside the bands.
    void SelectChartAt(int y);
    // The selected symbol's induction page becomes the one shown.
    void ShowSelectedInduction();

    void RefreshTseChart() { m_charts.RefreshIndexChart(IndexMiniCharts::Tse); }
    void RefreshOtcChart() { m_charts.RefreshIndexChart(IndexMiniCharts::Otc); }
    void RefreshTxfChart() { m_charts.RefreshTxfChart(); }
    bool ShowIndexQuote(const std::string& id) { return m_charts.ShowIndexQuote(id); }
    bool ShowTxfQuote() { return m_charts.ShowTxfQuote(); }

    IndexMiniCharts& Charts() { return m_charts; }
    const std::string& GetSelectedSymbol() const { return m_selectedSymbol; }
    int GetSelectedBand() const { return m_selectedBand; }
    float GetSelectionCooldown() const { return m_selectionCooldown; }
    // The induction page of the symbol, or null.
    CustomUI* GetInductionScreen(const std::string& symbol) const;
    // The symbol of the induction page on show, or empty.
    std::string GetShownInduction() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool active) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnStreamLookTurned() override { m_charts.ShowQuotesAgain(); }
    void OnResize(int width, int height) override;
    // Fits "BgPanel" to the area the host gave the screen (embedded) or to its window (detached).
    virtual void FitBackground(int width, int height);

private:
    struct Induction {
        CustomUI* screen { nullptr };
        bool shown { false };
    };

    // The band limits from the top of "BgBasePanel": 0, the two separators, the panel's height.
    int BandLimit(int band) const;
    void OnKeyDown(int key);
    void FitInduction(CustomUI& screen);
    void PlaceSelectionFrame();
    CustomUI* Touch(CustomUI* screen);

    IndexMiniCharts m_charts;
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    VC_Control* m_stockBasePanel { nullptr };
    VC_Control* m_firstSeparator { nullptr };
    VC_Control* m_secondSeparator { nullptr };
    VC_Control* m_gridPanels[3] {};
    std::string m_selectedSymbol;
    int m_selectedBand { 0 };
    float m_selectionCooldown { 0 };
    std::map<std::string, Induction> m_inductions;
};
