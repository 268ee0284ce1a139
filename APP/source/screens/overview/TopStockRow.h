#pragma once
// One stock of the top-stock popup: its name, its change from the reference price today as shown,
// and the bar of its percent change. Filled from the stock's quote record.
#include "Plinth/display/ColorF.h"

#include <string>
#include <vector>

class DravelStock;

struct TopStockRow {
    // The change from the record; nothing while the record has no match yet. A stock without a
    // reference price has no change ("- -") and no place in the ranking but the last; in the
    // trading session its change stays hidden while the market does not trade it regularly.
    void Refresh(const DravelStock& stock);

    // The ranking, strongest rise first; stocks without a reference price last.
    static bool RanksBefore(const TopStockRow& a, const TopStockRow& b);
    static void Rank(std::vector<TopStockRow>& rows);

    int top { 0 };
    int height { 0 };
    std::string name;
    std::string symbol;
    std::string subscriptionId;
    bool received { false };
    bool hasReference { true };
    float barWidth { 0 };
    float changePercent { 0 };
    float change { 0 };
    ColorF colour { 1, 1, 1, 1 };
    std::string changeText;
    std::string percentText;
};
