#pragma once
// The institutional-investors tab's rows: one a trading day, week or month of the stock with the net
// buying of foreign investors, investment trusts and dealers as its three band values (lots); the
// detail list of those values, and the fund list with its summary.
#include "data/GameCenter.h"
#include "screens/chips/ChipsRows.h"
#include "shell/LockedRecordList.h"

#include <string>
#include <vector>

struct LegalRow : ChipsRow {
    int32_t Foreign() const { return bands[0]; }
    int32_t InvestmentTrusts() const { return bands[1]; }
    int32_t Dealers() const { return bands[2]; }
};

// The rows of the period (ChipsChart::Day, Week, Month) from the hub's candle list of that period,
// oldest first. Day rows take their values from the institutional row of their date (none: no
// figures, hasChips false); week and month rows carry their own (none while their columns are empty),
// and their averages are those of their closes. The live quote is not folded in here.
void BuildLegalRows(int period, LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::CorporateData>* institutional, ChipsRowList<LegalRow>& rows);

// The detail list, newest row first, five cells a row: the date, the three net buyings and their sum.
std::vector<std::string> LegalDetailCells(const ChipsRowList<LegalRow>& rows);

// The fund list (at most 20 funds, five cells each: the fund, shares, change, percent of the fund,
// percent of the company) and the summary above it: the fund with the largest and the one with the
// smallest (negative) percent of the company, and the funds' summed change, in the month of the last
// fund read.
struct LegalFundList {
    std::vector<std::string> cells;
    std::string summary;
};
LegalFundList BuildLegalFundList(LockedRecordList<GameCenter::StockFundHoldings>& funds);
