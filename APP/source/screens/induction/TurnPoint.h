#pragma once
// One high or low turning point of an induction chart's polyline: the bar's index in the series, the
// bar's high (a high point) or low (a low point), and the side the mark stands on: -1 above the
// high, +1 below the low.
struct TurnPoint {
    float barIndex { 0 };
    float price { 0 };
    float side { 0 };
};
