#pragma once
// The small intraday chart tile of the dashboard for one stock: a caption line (name link, price,
// change, volume) over a line chart of today's minute closes against the reference price, with the
// hours under it. The block that makes it keeps the stock's quote summary alive; the tile takes the
// stock's quote stream through its own subscription set and asks for the minute K-line every 15
// seconds (at any hour until it has bars, then on trading days from 09:00 to 13:31), the reply
// arriving through the subscription hub as the stock's one-minute K text.
//
// The index tile (ViewExpChartUI) and the index-future tile (ViewTxfChartUI) derive from it; each
// hands the messages it leaves to the class above.
#include "screens/dashboard/ChartUnitBar.h"
#include "screens/dashboard/ChartUnitSeries.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class ChartPainter;
class StockInfo;
class VC_HTMLViewer;

class ViewChartUI : public CustomUI {
public:
    ViewChartUI() = default;

    std::string GetClassName() const override { return "ViewChartUI"; }
    UI* CreateInstance() const override { return new ViewChartUI; }
    std::string GetLayoutFileName() const override { return "ui/viewchartui.xml"; }

    virtual void LoadBars();
    virtual void RefreshCaption();
    virtual void ComputeRange();
    // The chart panel's paint handler.
    virtual void DrawChart(VC_Control* panel);

    // The stock shown (borrowed from the block); subscribing and the first request start again.
    void SetStock(StockInfo* info);
    // LoadBars, then the range when there are bars.
    void Reload();
    // The link of the caption: "1=..." opens the stock, "2=..." its industry.
    void OnLinkClicked(const std::string& link);

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    StockInfo* GetStock() const { return stock; }
    const ChartUnitBars& GetBars() const { return bars; }
    ChartPriceRange GetRange() const { return { topPrice, bottomPrice }; }
    const ChartTimeAxis& GetTimeAxis() const { return timeAxis; }
    const std::string& GetStreamKey() const { return streamKey; }
    float GetRefreshCountdown() const { return refreshCountdown; }
    bool HasBars() const { return hasBars; }
    VC_HTMLViewer* GetNameViewer() const { return nameViewer; }
    VC_Control* GetLimitPanel() const { return limitPanel; }
    VC_Control* GetChartPanel() const { return chartPanel; }
    VC_Control* GetDateLabel() const { return dateLabel; }
    // The caption's font size read from the layout (the size of its HTML viewer).
    int GetLayoutFontSize() const { return layoutFontSize; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;
    void OnStreamLookTurned() override { RefreshCaption(); }

    // Sets the caption's document: "<b>", the line, "</b>", laid out.
    void ApplyCaption(const std::string& line);
    // The line and its tail (the volume or traded value after the change) on the caption's one
    // line; where the two do not fit the viewer's width the line alone, so that no figure wraps to
    // a second line under the viewer's bottom.
    void ApplyCaption(const std::string& line, const std::string& tail);
    // The caption's laid-out text stands on more than one line.
    bool CaptionWraps() const;
    // The caption template of the layout ("Hint" of the name viewer).
    std::string CaptionTemplate() const;
    ChartPainter& Painter() const;
    // True on a trading day (the main window's hub says so).
    static bool TradingDay();

    VC_Control* bgPanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* dateLabel { nullptr };
    VC_Control* limitPanel { nullptr };
    VC_HTMLViewer* nameViewer { nullptr };
    std::string streamKey;
    float refreshCountdown { 0 };
    bool hasBars { false };
    // The service answered for the stock with no bars (a day it has not traded): asked again only
    // while the session runs.
    bool barsAnsweredEmpty { false };
    bool reloadPending { false };
    ChartUnitBars bars;
    float topPrice { 0 };
    float bottomPrice { 0 };
    bool axisBuilt { false };
    StockInfo* stock { nullptr };
    ChartTimeAxis timeAxis;
    int layoutFontSize { 0 };

private:
    // Places the limit box over the item second from the end of the laid-out caption.
    void PlaceLimitPanel();
    ChartPainter* m_painter { nullptr };
};
