#pragma once
// Edition 1's KAMA tab of the stock page frame: today's one-minute candles of the opened stock
// (from the frame's minute bars) with each minute's KAMA value and score from the Brixwold stream,
// three bands under the chart (volume, score, KAMA around zero), the score gauge (twenty cells and
// two stars), the buy/sell ring with the day's candle inside, the five-level book and the tick list.
//
// Streams: the stock's title, score and KAMA series (texts 3103, 3104 and 3105 with the stock code)
// and its best five, taken through the screen's own subscription set while the series has points;
// opening another stock lets the previous one's go. The KAMA body is kept for the stock it came
// with, so that the tab shown again for that stock has its values at once. The wheel over the
// charts changes how many minutes are in view, the scroll bar which ones; a double click locks the
// cursor on a minute and a second one releases it. Main thread only.
#include "screens/ai/KamaSeries.h"
#include "shell/SessionMark.h"
#include "ui/BestFiveLadder.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"
#include "ui/HeldTopicBodies.h"
#include "ui/TickListSource.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class HtmlDocument;
class StockPageHost;
class VC_BitPanel;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

class AnalyseBrixKamaUI : public CustomUI {
public:
    explicit AnalyseBrixKamaUI(StockPageHost& frame);
    ~AnalyseBrixKamaUI() override;

    std::string GetClassName() const override { return "AnalyseBrixKamaUI"; }
    UI* CreateInstance() const override { return new AnalyseBrixKamaUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysebrixkamaui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The model steps the update and the events run.
    void RebuildPoints();
    void RefreshQuote();
    void SetScore(int value);
    void RefreshBook();
    void FillTickList();
    void ShowLatestPointInfo();
    void BuildPointInfo(int index);
    void OnChartMouseMove(VC_Control* panel, int x, int y);
    void OnChartDoubleClick(VC_Control* panel, int x, int y);
    void OnScrollBarChange();
    // The latest body of the stock's title, score and KAMA destinations taken and shown.
    void ApplyTitle();
    void ApplyScoreBody();
    void ApplyKamaBody();

    // The draw handlers.
    void DrawCandleChart(VC_Control* panel);
    void DrawBigPanel(VC_Control* panel);
    void DrawScoreCells(VC_Control* panel);
    void DrawGauge(VC_Control* panel);
    void DrawFivePriceBook(VC_Control* panel);
    void DrawTickCell(VC_Control* list, int cell, const Rect& rect);

    const KamaSeries& Series() const { return series; }
    const std::array<double, 20>& GetScoreCells() const { return scoreCells; }
    const std::array<double, 2>& GetStarCells() const { return starCells; }
    const std::vector<float>& GetBuyFan() const { return buyFan; }
    const std::vector<float>& GetSellFan() const { return sellFan; }
    const std::string& GetKamaDestination() const { return kamaStream.destination; }
    const std::string& GetTitleDestination() const { return titleStream.destination; }
    const std::string& GetScoreDestination() const { return scoreStream.destination; }
    const std::string& GetKamaBody() const { return kamaStream.body; }
    const std::string& GetBookKey() const { return bookKey; }
    bool IsNoData() const { return noData; }
    const BestFiveBook& Book() const { return book; }
    HtmlDocument* HeaderDocument(int band) const { return headerDocuments[static_cast<std::size_t>(band)].get(); }
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // One Brixwold destination of the stock: what it is, the id its subscription was named, and
    // its latest body.
    struct Stream {
        std::string destination;
        std::string id;
        std::string body;
    };
    // Empties the information line and the band headers.
    void ClearPointInfo();

    void BindControls();
    void FormDestinations();
    void SubscribeStreams();
    void SetStatusCaptions(int text);
    void SyncScrollBar();
    void ClearTickList();
    float ChartWidth() const;
    float ChartHeight() const;
    ChartPainter& Painter() const;
    // The three bands under the chart.
    void DrawVolumeBand(VC_Control& panel, float top, float height);
    void DrawScoreBand(VC_Control& panel, float top, float height);
    void DrawKamaBand(VC_Control& panel, float top, float height);
    void DrawBandGridRow(VC_Control& panel, float y, const std::string& caption);
    void DrawSeparatorIfMarked(VC_Control& panel, const KamaPoint& point, float centre, float top, float height, float& room);
    // A volume or score bar of the point centred at `centre` (panel pixels), from barTop down to bottom.
    void PushBandBar(VC_Control& panel, float centre, float barTop, float bottom, const ColorF& colour);

    StockPageHost* pageFrame;
    ChartPainter* m_painter { nullptr };

    // The controls.
    VC_Control* bgPanel { nullptr };
    VC_Control* kamaPanel { nullptr };
    VC_BitPanel* scorePanel { nullptr };
    VC_BitPanel* starPanel { nullptr };
    VC_Label* kamaLabel { nullptr };
    VC_Control* donusPanel { nullptr };
    VC_BitPanel* bullPanel { nullptr };
    VC_BitPanel* bearPanel { nullptr };
    VC_Label* bullLabel { nullptr };
    VC_Label* bearLabel { nullptr };
    VC_Label* netFundsLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Control* realTimePanel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_HTMLViewer* description { nullptr };
    VC_Control* fivePricePanel { nullptr };
    std::array<VC_Label*, 4> noDataLabels {};
    VC_Control* lockButton { nullptr };
    VC_Control* bigBasePanel { nullptr };
    VC_Control* bigPanel { nullptr };
    VC_HTMLViewer* largeNameLabel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    std::array<std::unique_ptr<HtmlDocument>, 3> headerDocuments;
    BestFiveStamps bookStamps;

    // The model.
    std::array<double, 20> scoreCells {};
    std::array<double, 2> starCells {};
    KamaSeries series;
    double refPrice { 0 };
    double midLinePrice { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    double lastPrice { 0 };
    bool rebuildPending { false };
    bool tickListPending { false };
    bool noData { false };
    std::vector<float> buyFan;
    std::vector<float> sellFan;
    BestFiveBook book;
    std::string bookKey;
    Stream kamaStream;
    Stream titleStream;
    Stream scoreStream;
    // What the stock's topics last said today, read while the pool holds nothing of them.
    HeldTopicBodies heldBodies;
    // The stock the KAMA body came with, and the session the bodies were taken in: a tab hidden
    // through a reset keeps nothing of the day before.
    std::string kamaBodySymbol;
    SessionMark bodiesTaken;
    TickListSource tickCells;
    std::vector<ColorVertex> m_triangles;
    std::vector<ColorVertex> m_lines;
    std::vector<ColorVertex> m_strip;
};
