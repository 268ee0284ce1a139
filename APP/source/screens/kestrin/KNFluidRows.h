#pragma once
// The rows of the KN edition's valuation-band tab, free of controls and of the data hub: one source
// row a trading day with its price-earnings, price-to-book and price-to-sales ratios (from the
// quarterly statements, or from a fund's net-profile data), and three charts of five band prices a
// day at 0.618 to 1.382 times each ratio's moving average, with the zone the latest close lies in.
//
// Source rows: price the close; values (PE, EPS, par ratio, PB, book value per share); the par
// ratio scales prices from a year of another par value. Band rows: price the par ratio x close;
// values the five band prices; factors the five ratio levels.
#include "screens/finance/FluidBands.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// One day of a fund's net-profile data: its date (eight digits) and columns 3, 4 and 5.
struct KNNetProfile {
    std::string date;
    double column3 { 0 };
    double column4 { 0 };
    double column5 { 0 };
};

// What the statement rows read of the data hub, each list in the hub's order.
struct KNStatementInputs {
    std::vector<FluidCandle> candles; // oldest first
    // Newest first: eps = column 10, column24 = column 33 (the share capital), netValue = column 12.
    std::vector<FluidQuarterFigures> quarters;
    // Basic data: the year and its par value (column 24).
    std::vector<std::pair<std::string, float>> parValues;
    // Monthly revenue, newest first: the month (YYYYMM) and its revenue (column 1).
    std::vector<std::pair<std::string, double>> revenues;
};

std::vector<FluidRow> BuildKNRowsFromNetProfile(const std::vector<FluidCandle>& candles,
    const std::vector<KNNetProfile>& profiles);
// Empty with fewer than four quarters.
std::vector<FluidRow> BuildKNRowsFromStatements(const KNStatementInputs& inputs);

// The month whose revenue a day could know: the month before after the 10th, else the one before
// that (YYYYMM).
int KNRevenueMonth(int date);

// The three charts (PE, PB, PSR) of the days after the cut-off.
struct KNBandRows {
    std::array<std::vector<FluidRow>, 3> charts;
};
KNBandRows BuildKNBandRows(const std::vector<FluidRow>& source, int cutoff);

// The zone of a price among a stock's five valuation bands, numbered as the band chart colours them:
// zone k lies between band k and band k + 1 (0 to 3); a price below band 1 is in zone 0 and one at
// or above band 3 in zone 3. Bands at or below 0 take no part; -1 when no band is above 0. The band
// tab and the diagnosis tab both number a price's zone with it.
int KNBandZone(const std::array<float, 5>& bands, double price);

// The zone of the close in the chart's last day: "0" below every band, text 16 with 0 to 3 between
// bands, "3" above them; empty when that day has no bands.
std::string KNFluidZone(const FluidRow& last, float close);
