#pragma once
// The lower sub-chart of the watch-list chart view, one of nine kinds: volume with its averages,
// KD, MACD, RSI, DMI, and the net buying of the main force, foreign investors, investment trusts
// and dealers (with the dealers' hedging line). The drawer computes nothing: the values are in the
// bars and the ranges in the scales; its lists keep their room from frame to frame. Main thread only.
#include "screens/watchchart/KamaScales.h"
#include "ui/DrawPrimitives.h"
#include "ui/PanelBox.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class VC_Control;

namespace kama {

struct SubChartView {
    const BarSeries* bars { nullptr };
    ChartWindow window;
    const Scales* scales { nullptr };
    Overlays overlays;
    // The label stamped at each grid line, at its own left.
    VC_Control* numLabel { nullptr };
};

class SubChartDrawer {
public:
    static constexpr int kTypeCount = 9;

    // Draws kind 0 to 8 into the frame (display pixels); other kinds draw nothing.
    void Draw(int type, ChartPainter& painter, const SubChartView& view, const PanelBox& frame);

private:
    void DrawVolume();
    void DrawLines(const Range& range, std::array<int, 3> colours, int count, int kind);
    void DrawMacd();
    void DrawNetBuy(int chip, const Range& range, bool hedge);

    const KBarRecord* BarAt(int slot) const;
    float SlotX(int slot) const;
    void GridLine(float y, const std::string& label);
    // The bars of the histogram about a zero line at y0.
    void Column(float x, float value, float y0, const Range& range, bool round);
    void Strip(const std::vector<PointF>& points, const ColorF& colour);

    ChartPainter* m_painter { nullptr };
    const SubChartView* m_view { nullptr };
    PanelBox m_frame;
    std::array<std::vector<PointF>, 6> m_lines;
};

} // namespace kama
