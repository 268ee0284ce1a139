#pragma once
// One minute bar of a K text (the minute K-bar stream and the K texts of a stock's record).
// Its date, time, prices and volume are those of a futures bar.
#include "stream/FutureKBar.h"

#include <cstdint>

struct KBar : FutureKBar {
    // Reads the members the bar object has; the time value follows from "date" and "hhmm".
    static KBar FromJson(TreeNode& node);

    int64_t timeValue { 0 }; // seconds since 1970 of the bar's Taiwan time
    double avgPrice { 0 };
    double price { 0 };
    int32_t mainForce { 0 };
    int32_t foreign { 0 };
    int32_t investment { 0 };
    int32_t selfEmploy { 0 };
    int32_t selfHedge { 0 };
    int32_t equivalent { 0 };
};
