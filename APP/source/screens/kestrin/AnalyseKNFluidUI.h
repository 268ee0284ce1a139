#pragma once
// The KN edition's valuation-band tab (河流圖): three scrolled charts of the opened stock's daily
// price with five bands at 0.618 to 1.382 times its average price-earnings, price-to-book and
// price-to-sales ratios over 60, 120 or 240 days, each with the zone of the latest close, a
// crosshair on the chosen day with its texts, and beside them the panel of four earnings estimates
// with the prices at five levels of their growth.
//
// The tab loads, one step a frame over what the data hub already holds, the day candles and then a
// fund's net-profile data, or a company's dividends, quarterly statements, their summaries, the
// monthly revenue and the basic data, and builds its rows (KNFluidRows) and estimates (KNEstimates).
// Main thread only; drawing goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "screens/kestrin/KNEstimates.h"
#include "screens/kestrin/KNFluidRows.h"
#include "ui/CustomUI.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class HtmlDocument;
class StockPageHost;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Scrollbar;

// One chart of the tab: its block in the scrolled list, its rows and scale, its zone and title, and
// the two texts of the chosen day laid out in documents of their own.
struct KNFluidBandSet {
    KNFluidBandSet();
    ~KNFluidBandSet();

    int top { 0 };
    int height { 0 };
    std::vector<FluidRow> rows;
    std::string zone;
    std::string title;
    std::unique_ptr<HtmlDocument> leftDocument;
    std::unique_ptr<HtmlDocument> rightDocument;
    FluidAxis axis;
    float cursorY { 0 };
    float cursorValue { 0 };
};

class AnalyseKNFluidUI : public CustomUI {
public:
    explicit AnalyseKNFluidUI(StockPageHost& frame);
    ~AnalyseKNFluidUI() override;

    std::string GetClassName() const override { return "AnalyseKNFluidUI"; }
    UI* CreateInstance() const override { return new AnalyseKNFluidUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseknfluidui.xml"; }
    void RefreshTitle() override { }

    // Rows from the hub (a fund's net profile, or a company's statements), then averages and bands.
    void BuildRowsFromNetProfile();
    void BuildRowsFromStatements();
    void ComputeAverages(int window);
    void BuildBandSets();
    void ClearBandSets();
    void UpdateBandTexts();

    // The crosshair: the column under the pointer (x relative to the plot), and the chosen row.
    void SelectColumnAtPointer();
    void SelectRow();

    // Buttons and the estimate panel.
    void OnDateButton(VC_Control* button);
    void OnFilterButton(VC_Control* button);
    void OnInfoButton(VC_Control* button);
    void OnInfoButton2(VC_Control* button);
    void ComputeEstimates();
    void ShowEstimate(VC_Control* button);
    void OnGrowthEdit(VC_Control* edit);

    // Drawing and the pointer (public for the drawing tests, which hand the painter in).
    void DrawBandList(VC_Control* panel);
    void OnListDoubleClick(VC_Control* panel, int x, int y);
    void OnListMouseMove(VC_Control* panel, int x, int y);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    // Controls read by the tests.
    VC_Control* ListPanel() const { return fluidListPanel; }
    VC_Control* PlotPanel() const { return fluidPanel; }
    VC_Label* NoDataLabel() const { return noDataLabel; }
    VC_Button* DateButton(int k) const { return dateButtons[static_cast<std::size_t>(k)]; }
    VC_Button* FilterButton(int k) const { return filterButtons[static_cast<std::size_t>(k)]; }
    VC_Button* FuncButton(int k) const { return funcButtons[static_cast<std::size_t>(k)]; }
    VC_Label* PegLabel(int k) const { return pegLabels[static_cast<std::size_t>(k)]; }
    VC_Label* EpsLabel() const { return epsLabel; }
    VC_Label* PeLabel() const { return peLabel; }
    VC_Label* PegValueLabel() const { return pegLabel; }
    VC_Label* GrowthLabel() const { return funcNumLabel; }
    VC_Control* EarningEdit() const { return earningEdit; }
    VC_HTMLViewer* LeftViewer() const { return lViewer; }
    VC_HTMLViewer* RightViewer() const { return rViewer; }

    StockPageHost* pageFrame;
    bool resetPending { false };
    std::array<float, 7> countdowns {};
    // A refused step is asked again on its countdown: with the new token after a 401, at the pace of
    // every refusal after another.
    AskRetry askRetry;
    std::vector<FluidRow> sourceRows;
    std::vector<std::unique_ptr<KNFluidBandSet>> bandSets;
    int selectedRow { -1 };
    // Which replies the rows were last built from, and the newest close they were built with.
    enum class BuiltFrom { Nothing, Statements, NetProfile };
    BuiltFrom builtFrom { BuiltFrom::Nothing };
    float foldedClose { 0 };
    bool cursorShown { false };
    float cursorX { 0 };
    int pointerX { 0 };
    int pointerY { 0 };
    bool textsDirty { false };
    float columnWidth { 0 };
    int window { 60 };
    int dateRange { 0 };
    int estimate { 3 };
    double growthInput { 0 };
    KNEstimates estimates;
    std::vector<ColorF> bandColours;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void RunChain(float seconds);
    void KeepViewAcross(const std::function<void()>& rebuild);
    void ShowNoData(int text);
    float LastClose() const;
    void ScaleBandAxes();
    void DrawBandSet(const KNFluidBandSet& set, int d);
    void StampViewer(VC_HTMLViewer* viewer, HtmlDocument* document, int d);
    void LayOutText(VC_HTMLViewer* viewer, HtmlDocument* document, const std::string& text);
    GameCenter* Hub() const;
    ChartPainter& Painter() const;

    VC_Control* bgPanel { nullptr };
    VC_Control* fluidListPanel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    VC_Control* fluidPanel { nullptr };
    VC_Label* titleLabel { nullptr };
    VC_Label* currentLabel { nullptr };
    VC_Label* priceLabel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_HTMLViewer* lViewer { nullptr };
    VC_HTMLViewer* rViewer { nullptr };
    std::array<VC_Button*, 4> valueButtons {};
    VC_Label* noDataLabel { nullptr };
    std::array<VC_Button*, 3> dateButtons {};
    std::array<VC_Button*, 3> filterButtons {};
    VC_Button* infoButton { nullptr };
    VC_Button* infoButton2 { nullptr };
    VC_Control* earningEdit { nullptr };
    VC_Label* epsTitleLabel { nullptr };
    VC_Label* peTitleLabel { nullptr };
    VC_Label* pegTitleLabel { nullptr };
    VC_Label* epsLabel { nullptr };
    VC_Label* peLabel { nullptr };
    VC_Label* pegLabel { nullptr };
    VC_Label* funcNumLabel { nullptr };
    VC_HTMLViewer* funcViewer { nullptr };
    std::array<VC_Button*, 4> funcButtons {};
    std::array<VC_Label*, 4> funcLabels {};
    std::array<VC_Label*, 4> funcSLabels {};
    std::array<VC_Label*, 5> pegLabels {};
    // The pressed function button's text colour, from its layout's down font.
    std::array<ColorF, 4> funcDownColours {};
    ChartPainter* m_painter { nullptr };
    bool m_writingGrowth { false };
};
