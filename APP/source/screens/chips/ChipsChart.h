#pragma once
// The daily chips chart that the institutional-investors, margin and day-trade tabs share: over a
// window of the tab's rows (one a trading day, week or month, oldest first) the price chart
// ("ChartPanel": candles, the 5, 20 and 60-row averages with a mark where each one's window starts,
// five price grid lines, month or year marks, the highest and lowest prices labelled, a crosshair),
// the band panel ("BigPanel": three bands of one bar a row, each under a title line) and the HTML
// info line ("DescriptionViewer") of the crosshair's row or the newest one. The wheel over either
// panel zooms, the scroll bar ("ScrollBar") moves the window, a double click switches the crosshair,
// which then follows the pointer; the live quote folds into the newest row. ChipsChartSettings holds
// what differs between the tabs.
//
// The tab owns the chart and the rows (handing them over as ChipsRows), binds the chart's controls
// with Bind after its layout loaded, forwards its wheel to OnWheel, runs ConsumePendingInfo in its
// update and rebuilds the rows when its data arrive, then calls ResetWindow. Stamp controls ("NumLabel",
// "DateLabel", "MarkLabel", "TrianglePanel", the crosshair's "XPanel"/"XLabel" and "YPanel"/"YLabel",
// "EmptyLabel", "LargeNameLabel") are hidden and painted by hand where needed.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsChartSettings.h"
#include "screens/chips/ChipsLiveQuote.h"
#include "screens/chips/ChipsWindow.h"
#include "ui/AxisLabel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class ChipsRows;
class HtmlDocument;
class UI;
class VC_Control;
class VC_HTMLViewer;
class VC_Label;
class VC_Scrollbar;
struct ChipsRow;

class ChipsChart {
public:
    enum Period : int { Day = 0, Week = 1, Month = 2 };
    static constexpr int kGridLines = 5;

    ChipsChart(ChipsRows& rows, ChipsChartSettings settings);
    ~ChipsChart();
    ChipsChart(const ChipsChart&) = delete;
    ChipsChart& operator=(const ChipsChart&) = delete;

    // Binds the chart's controls in the screen's layout (each optional), hides the stamps and installs
    // the panels' draw, pointer and double-click handlers and the scroll bar's change handler (the band
    // panel's draw handler only when the chart has bands).
    void Bind(UI& screen);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    // The tab was shown, or another stock (or period) chosen: no rows, 60 slots, no crosshair, and the
    // empty chart's text.
    void Reset(const std::string& emptyText);
    // After the tab rebuilt its rows: at most one slot a row, the newest row in the last slot, no
    // crosshair, the scales of the window.
    void ResetWindow();
    // The chart panel's size changed: the slots' width and the grid labels' places.
    void Resize();
    void ComputeChartScales();
    // After the live quote moved or added the newest row: the window and the scales.
    void FollowNewestRow();

    // Draw handlers.
    void DrawPriceChart(VC_Control* panel);
    void DrawSubChartPanel(VC_Control* panel);
    void DrawSubChartBand(int band, VC_Control& panel, float left, float top, float width, float height);

    // Pointer, crosshair, zoom and scrolling.
    void OnChartMouseMove(VC_Control* panel, int x, int y);
    void OnChartDoubleClick(VC_Control* panel, int button, int x, int y);
    void LocateCrosshair();
    void UpdateCrosshairLabels();
    void OnWheel(VC_Control* region, int x, int y, float steps);
    void OnScrollBarChange();

    // The info line (and the band titles) of a row against the row before it; the newest row's unless
    // the crosshair marks an older one; the pending crosshair row's, once, from the tab's update.
    void BuildInfoHtml(int row);
    void ShowLatestInfo();
    void ConsumePendingInfo();
    // Runs after the info line of a row was built (the day-trade tab writes its headline then), and
    // after the scales were computed (the day-trade tab scales its ratio panel then).
    std::function<void(int row)> onInfoBuilt;
    std::function<void()> onScalesComputed;

    // Folds the live quote into the newest row, from 09:00 Taiwan time: the same day (week, month)
    // updates it, a later one appends a row without band values. The axes take in the moved row, and
    // a window that showed the newest row shows an appended one.
    void UpdateLiveBar(const std::optional<ChipsLiveQuote>& quote, int period);

    // Band k's title as last built (HTML).
    const std::string& BandTitleText(int band) const;

    ChipsRows& Rows() const { return m_rows; }
    const ChipsChartSettings& Settings() const { return m_settings; }
    // The row in the slot (any slot; check it with Rows().Has).
    int RowOfSlot(int slot) const { return window.RowOf(slot); }
    bool SlotShown(int slot) const;
    float PriceY(float price, float height) const;
    ChartPainter& Painter() const;

    ChipsWindow window;
    // The price scale and its labels (text and offset from the chart panel's top).
    float priceMax { 0 };
    float priceMin { 0 };
    std::vector<AxisLabel> gridLabels;
    // Slots of the window's highest high and lowest low.
    int highIndex { 0 };
    int lowIndex { 0 };
    std::array<int32_t, 3> bandMax {};
    std::array<int32_t, 3> bandMin {};
    // The crosshair: shown, the last pointer over a panel, its slot (-1 the row before the window) and
    // its place in the chart panel (-1 none).
    bool crosshairOn { false };
    int pointerX { 0 };
    int pointerY { 0 };
    int crossIndex { -1 };
    int crossX { -1 };
    int crossY { -1 };
    // The row whose info line the next update builds; -1 none.
    int pendingInfoRow { -1 };

    // Bound controls.
    VC_Control* chartPanel { nullptr };
    VC_Control* bigPanel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Control* trianglePanel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* emptyLabel { nullptr };
    VC_HTMLViewer* largeNameLabel { nullptr };
    VC_HTMLViewer* descriptionViewer { nullptr };

private:
    // The window into the scroll bar.
    void SyncScrollBar();
    float ChartWidth() const;
    float ChartHeight() const;
    bool PaintEmpty(VC_Control& panel);
    std::string BandTitle(int band, const ChipsRow& row) const;
    // Lays out or stamps band k's title through the title viewer: its document and its lines are the
    // band's while it does, so that the viewer's own re-layout (after a resize) reads the band's text.
    void WithBandTitle(int band, const std::function<void()>& use);

    ChipsRows& m_rows;
    ChipsChartSettings m_settings;
    std::array<std::unique_ptr<HtmlDocument>, 3> m_bandTitles;
    std::array<std::vector<std::string>, 3> m_bandTitleLines;
    ChartPainter* m_painter { nullptr };
};
