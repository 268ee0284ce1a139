#pragma once
// The indicator sub-charts under the K-line price chart: KDJ, MACD, RSI, DMI, the institutional
// net histograms (foreign investors, investment trusts, dealers, main force, indicator data), ATR,
// bias, turnover, trend boxes and the equivalent count. Both chart screens draw them: the detail
// screen in its one lower panel, the technical screen in each of its stacked slots. The two differ
// on purpose in their labels, rounding, separators and batching (SubChartStyle).
//
// The drawer computes nothing: every value is already in the bars, the bounds in the screen's
// ranges. It only turns values into geometry through the ChartPainter; its point and vertex lists
// keep their room from frame to frame. Main thread only.
#include "shell/KBarRecord.h"
#include "ui/DrawPrimitives.h"
#include "ui/PanelBox.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class VC_Label;

enum class SubChartStyle { Detail, Technical };

// What a sub-chart reads of its screen.
struct SubChartView {
    const BarSeries* bars { nullptr };
    int first { 0 };       // the bar in the first slot
    int visibleBars { 0 };
    float barStep { 1 };
    float chartWidth { 0 }; // the price chart's width bounds the visible slots
    VC_Label* numLabel { nullptr };
    int dateLabelWidth { 0 }; // the least spacing of two date separators
    const std::array<std::array<float, 2>, 14>* ranges { nullptr };
    float priceTop { 0 };
    float priceBottom { 0 };
};

class SubChartDrawer {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 14;

    // Draws kind 1 to 14 into the frame (display pixels); other kinds draw nothing.
    void Draw(int kind, ChartPainter& painter, const SubChartView& view, SubChartStyle style, const PanelBox& frame);

private:
    struct Zone {
        std::vector<ColorVertex> upper;
        std::vector<ColorVertex> lower;
        float px { 0 };
        float py { 0 };
    };

    void DrawKdj();
    void DrawMacd();
    void DrawRsi();
    void DrawDmi();
    void DrawNetHistogram(int kind);
    void DrawSingleLine(int kind);
    void DrawTrend();
    void DrawEquivalent();

    const KBarRecord& BarAt(int slot) const;
    float SlotX(int slot) const;
    bool Visible(float x, float extraRight) const;
    bool Technical() const { return m_style == SubChartStyle::Technical; }
    void GridLine(float y);
    // The scale number at the line's y; left < 0 keeps the label's own left edge.
    void Label(float y, const std::string& text, int left, bool white);
    int RightEdge() const;
    // Adds the slot's width to the spacing and tells whether a labelled bar gets its separator.
    bool SeparatorDue(const KBarRecord& bar, bool wholeSpacing);
    void Separator(float x, float top, float bottom);
    void ExtendZone(Zone& zone, bool firstSlot, float cx, float value, float y, float y80, float y20, const ColorF& red,
        const ColorF& green);
    void AddBody(std::vector<ColorVertex>& list, float left, float top, float right, float bottom, const ColorF& colour);
    void FillBody(float left, float top, float right, float bottom, const ColorF& colour);
    void Strip(const std::vector<PointF>& points, const ColorF& colour);

    ChartPainter* m_painter { nullptr };
    const SubChartView* m_view { nullptr };
    SubChartStyle m_style { SubChartStyle::Detail };
    float m_x0 { 0 }, m_y0 { 0 }, m_w { 0 }, m_h { 0 };
    float m_spacing { 0 };

    std::array<std::vector<PointF>, 3> m_lines;
    std::array<Zone, 3> m_zones;
    std::vector<ColorVertex> m_bodies;
};
