#pragma once
// The four earnings estimates of the KN valuation-band tab's estimate panel, free of controls and of
// the data hub: 0 carries the four quarters' earnings forward at the revenue's growth over the last
// twelve months, 1 grows the summary's operating figure the same way, 2 and 3 take the four quarters'
// earnings with the growth from the quarters' column 22 (2 keeps only the part not paid out).
// Each gives a price-earnings ratio, its ratio to the growth (PEG), the estimated earnings per share
// and the growth; 0 and 1 also the base their growth starts from.
#include <array>
#include <string>
#include <utility>
#include <vector>

struct KNEstimateInputs {
    float parValue { 10 };        // basic data record 0, column 24
    std::string newestQuarter;    // performance record 0's key (YYYY0Q)
    double shareCapital { 0 };    // its column 33
    float growthSum { 0 };        // column 22 over the four newest quarters
    // Performance summary record 0: columns 4, 5, 6, 12 and 14 (all 0 without one).
    double c4 { 0 }, c5 { 0 }, c6 { 0 }, c12 { 0 }, c14 { 0 };
    std::vector<std::pair<std::string, double>> revenues; // newest first: YYYYMM and column 1
    float price { 0 };            // the last day's close
    float payout { 0 };           // KNPayoutRatio
};

struct KNEstimates {
    std::array<float, 4> pe {};
    std::array<float, 4> peg {};
    std::array<float, 4> eps {};
    std::array<float, 4> growth {};
    std::array<float, 2> base {};
};

KNEstimates ComputeKNEstimates(const KNEstimateInputs& in);

// The revenue of the twelve months that end with the given month (YYYYMM); a month without a record
// adds nothing.
double KNTwelveMonthRevenue(const std::vector<std::pair<std::string, double>>& revenues, int year, int month);

// The year's dividends (four groups' cash) over its fourth quarter's earnings (column 9); 0 when
// they are equal, without the quarter or without earnings.
float KNPayoutRatio(float dividends, bool hasFourthQuarter, float fourthQuarterEps);

// The five prices at 0.5 to 1.5 times the PEG level: EPS x multiple x growth.
std::array<double, 5> KNPegPrices(float eps, float growth);
