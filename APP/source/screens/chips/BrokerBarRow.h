#pragma once
// The broker-branch tab's rows: one a trading day of the stock with its candle and what the branch
// bought and sold of it that day (lots), and the captions of the tab's two sub-charts.
#include "data/BrokerTables.h"
#include "data/GameCenter.h"
#include "screens/chips/ChipsRows.h"
#include "shell/LockedRecordList.h"

#include <string>
#include <vector>

struct BrokerBarRow : ChipsRow {
    std::string date; // the candle's "YYYYMMDD"
    int32_t buyLots { 0 };
    int32_t sellLots { 0 };
};

// The rows of the day candles (dates of eight characters or more), oldest first, each with the first
// branch trade of its date.
void BuildBrokerRows(LockedRecordList<GameCenter::CandleChartData>& candles, const std::vector<BrokerTradeRow>& trades,
    ChipsRowList<BrokerBarRow>& rows);

// The request's range: the newest candle's date and the one 120 candles back (or the oldest); false,
// leaving both, without candles.
bool BrokerRequestRange(LockedRecordList<GameCenter::CandleChartData>& candles, std::string& start, std::string& end);

// The sub-charts' captions: the volume of the bar (the live quote's total on the newest day), and the branch's net buying or selling with the day's trades
// (empty on a day it netted nothing).
std::string BrokerVolumeCaption(const BrokerBarRow& row);
std::string BrokerNetCaption(const BrokerBarRow& row);

// The sub-charts' scales over the rows: the volume axis top (above the largest volume, to the next
// thousand or hundred) and the net axis top (the largest net either way; 0 without a trade).
struct BrokerScales {
    int32_t volumeTop { 0 };
    int32_t netTop { 0 };
};
BrokerScales ComputeBrokerScales(const std::vector<const BrokerBarRow*>& shown);
