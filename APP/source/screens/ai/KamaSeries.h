#pragma once
// The model of the KAMA tab: today's minutes of the opened stock as KAMA points, with the KAMA
// values and scores of the stream's body matched to them by minute; the part of the series in view
// (how many points, from which one, pixels per point), the scales of the price, volume, score and
// KAMA axes over the points in view, and the chart cursor. The score gauge's cells and the buy/sell
// ring's angle are worked out here too. No screen, no drawing: the tab copies the scroll state to
// its scroll bar and draws from what this keeps. Main thread only.
#include "screens/ai/KamaPoint.h"
#include "ui/AxisLabel.h"
#include "ui/MinuteBar.h"

#include <array>
#include <string>
#include <vector>

class KamaSeries {
public:
    static constexpr int kDefaultVisible = 60;
    static constexpr int kMinimumVisible = 10;

    // The points from the bars, the KAMA body applied; the view fitted to the panel width and,
    // unless the user moved it, scrolled to the latest points; the scales over the panel height.
    void Rebuild(const std::vector<MinuteBar>& bars, const std::string& kamaBody, float panelWidth, float panelHeight);
    // Every entry of the body whose minute is a point's gives that point its KAMA and score. The
    // body is {"kamas":[{"time":"YYYYMMDDhhmm","kama","scoringTable"}]} or the bare array.
    void ApplyKamaBody(const std::string& body);
    // The view's count, step and scroll bounds for the panel width (the KAMA body left alone).
    void FitView(float panelWidth);
    void RecomputeScales(float panelHeight);
    // A wheel turn of `delta` steps: that many points fewer in view (more for a negative turn),
    // at least 10 and at most the series, the view's right edge kept.
    void Wheel(float delta, float panelWidth, float panelHeight);
    // The scroll bar moved to the position (held within the bounds).
    void ScrollTo(int position, float panelHeight);
    // Empties the series and the cursor; the view count goes back to its default on show only.
    void Clear();
    void ResetView();

    // The cursor. Locate picks the point in view under cursorX (nothing while the pointer is
    // outside the panel or nothing is in view); on a hit the cursor locks on it, the view counts
    // as moved by the user, the cursor lines and the point whose information is due are set.
    bool LocateCursor(float panelHeight);
    // A double click: unlocks a locked cursor, else locks it at the point.
    void DoubleClick(int x, int y, float panelHeight);
    // The pointer moved: followed only while locked.
    void PointerMoved(int x, int y, float panelHeight);

    // The twenty score cells and two stars as texture offsets: a cell 0.5 when lit (value / 5
    // cells lit), a star 1/3 full or 2/3 half (17: half, 18: full, 19: full and half, 20: both).
    static void ScoreCells(int value, std::array<double, 20>& cells, std::array<double, 2>& stars);
    // The buy sector's end in whole degrees clockwise from the top for a selling share in percent.
    static int RingDegrees(float sellPercent);

    const std::vector<KamaPoint>& Points() const { return m_points; }
    std::vector<KamaPoint>& Points() { return m_points; }
    bool Empty() const { return m_points.empty(); }
    // The first point in view and how many follow it (never past the series' end).
    int FirstVisible() const { return position; }
    int VisibleEnd() const;

    // The view.
    int visibleCount { kDefaultVisible };
    int position { 0 };
    int maximum { 0 };
    bool userScrolled { false };
    float pointStep { 0 };
    // The scales.
    double axisTop { 0 };
    double axisBottom { 0 };
    int volumeAxisMax { 0 };
    float kamaAxisTop { 0 };
    float kamaAxisBottom { 0 };
    // Whether a point in view has a KAMA value: without one the band has no axis to caption.
    bool kamaInView { false };
    float scoreAxisTop { 0 };
    float scoreAxisBottom { 0 };
    std::vector<AxisLabel> priceLabels;
    // The cursor.
    int cursorX { 0 };
    int cursorY { 0 };
    int cursorIndex { 0 };
    int cursorLineX { -1 };
    int cursorLineY { -1 };
    bool cursorLocked { false };
    // The index in the series whose information the next update shows; -1 none.
    int pendingInfoPoint { -1 };

private:
    void BlankLabels(float panelHeight);
    void UpdateCursorLines(float panelHeight);

    std::vector<KamaPoint> m_points;
    // The count the view shows once the series is long enough (the default, or the wheel's).
    int m_wantedCount { kDefaultVisible };
};
