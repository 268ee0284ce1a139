#pragma once
// The indicator sub-panel under a big-K price chart: one of eleven functions (0 volume, 1 KD,
// 2 MACD, 3 RSI, 4 DMI, 5 foreign investors, 6 investment trusts, 7 dealers, 8 ATR, 9 bias,
// 10 close-to-close trend boxes) drawn over the visible window of the screen's bars with the
// function's value range. Value labels stand right of the panel (stamped NumLabel), date separators
// mark the bars that open a month or a year. Nothing is clipped: values beyond the range are drawn
// where they map. The index-future charts have no institutional nets, test their separators on the
// second time mark too, and walk some functions past the panel's edge. The lists keep their room
// from pass to pass. Main thread only.
#include "ui/DrawPrimitives.h"
#include "ui/PanelBox.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class BandFill;
class BigKChartUI;
class ChartPainter;
struct KBarRecord;

class BigKSubPanelDrawer {
public:
    void Draw(const BigKChartUI& screen, ChartPainter& painter, const PanelBox& panel, int function);

private:
    void Volume();
    void Kd();
    void Macd();
    void Rsi();
    void Dmi();
    void InstitutionalNet(double KBarRecord::*field, int function);
    void LineWithThreeLevels(float KBarRecord::*field, const ColorF& colour, bool separators);
    void Trend();

    const KBarRecord& Bar(int slot) const;
    int Walked() const;
    float SlotX(int slot) const { return (static_cast<float>(slot) + 0.5f) * m_spacing; }
    // Past the panel's right edge (the walks that stop there).
    bool PastEdge(int slot) const { return SlotX(slot) - m_spacing / 2 > m_box.width; }
    float Y(float value, float top, float bottom) const { return (top - value) * m_box.height / (top - bottom); }
    void GridLine(float d);
    // A value label centred on the line d pixels below the panel's top, right of the panel.
    void Label(float d, const std::string& text);
    // The lines along the top and the bottom edge with their labels.
    void EdgeLines(const std::string& top, const std::string& bottom);
    // Lines at the top, the middle and the bottom, labelled by labelOf(0, 1, 2); the date label
    // moves under the panel.
    template <typename LabelOf>
    void ThreeLevelGrid(LabelOf labelOf);
    // The ATR, bias and trend walks: the index charts end at the panel's edge, the index-future
    // charts skip the slots beyond the price chart's width.
    bool EndsWalk(int slot) const;
    bool SkipsSlot(int slot) const;
    // The function's range (top, bottom) with its edge lines labelled by format; false when the
    // range is empty and nothing more is drawn.
    bool EdgeFramed(int function, std::string (*format)(float), float& top, float& bottom);
    // The shaded zones of oscillator lines beyond 80 and 20: every upper strip, then every lower one.
    void DrawZones(const BandFill* zones, std::size_t count);
    bool Marked(const KBarRecord& bar) const;
    // The spaced rule: a separator at least a date label's width after the last one.
    void SpacedSeparator(const KBarRecord& bar, int slot, float top, float bottom);
    void Separator(int slot, float top, float bottom);
    void Line(const std::vector<PointF>& points, const ColorF& colour);

    const BigKChartUI* m_screen { nullptr };
    ChartPainter* m_painter { nullptr };
    PanelBox m_box;
    float m_spacing { 1 };
    float m_dateWidth { 0 };
    float m_accumulated { 0 };
    std::array<std::vector<PointF>, 6> m_lines;
    std::vector<ColorVertex> m_boxes;
};
