#pragma once
// How the induction screen fits a host narrower than its design at the window's scale (the
// industry page gives it about half the width the stock page does). Its texts keep the window's
// size wherever it is hosted, so scaling the design down by the width alone would leave the texts
// wider than their boxes and taller than their rows. In such a host every height keeps the
// window's scale, the signal list right of the chart keeps a share of the width its texts fit in,
// and the chart column gives up the rest from its stretching areas (the chart, its panels and
// strips), the boxes on its right-hand side moving along.

namespace induction {

struct ColumnFit {
    // The host is narrower than the design at the window's scale.
    bool narrow { false };
    // Factors of the design's lefts and widths, and of its tops and heights.
    float horizontal { 1.0f };
    float vertical { 1.0f };
    // Pixels the chart column's stretching areas give up, and the controls right of their middle
    // (the signal list with them) move left by, after a relayout by the two factors.
    int shift { 0 };
};

// width: the host's; designWidth: the layout's (none at 0); listDesignWidth: the design width of
// the column right of the chart (0 without one); windowScale: the scale of the window's texts.
ColumnFit FitColumns(int width, int designWidth, int listDesignWidth, float windowScale);

} // namespace induction
