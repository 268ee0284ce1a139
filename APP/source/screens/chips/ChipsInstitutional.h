#pragma once
// The institutional board of the chips tab without its controls: the net amounts of foreign
// investors, investment trusts and dealers over the newest days of the institutional rows, their
// shares of the three absolute amounts and the ring arcs that show them, and the five statistics of
// the period (the indicator row's main-force figures for the period and the institutions' volume).
#include "data/GameCenter.h"
#include "shell/LockedRecordList.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ChipsInstitutionalSums {
    // Currency units (the rows give thousands).
    double foreign { 0 };
    double trust { 0 };
    double dealer { 0 };
    // The three institutions' net volume, and the two balance columns whose ratio the list shows.
    int64_t volume { 0 };
    int64_t balanceP { 0 };
    int64_t balanceQ { 0 };
};

// The newest `days` rows (record 0 is the newest day); 0 days sums nothing.
ChipsInstitutionalSums SumInstitutional(LockedRecordList<GameCenter::CorporateData>& rows, int days);

// Gauge order: investment trusts, foreign investors, dealers.
enum ChipsGauge : int { TrustGauge = 0, ForeignGauge = 1, DealerGauge = 2 };

struct ChipsBoardArcs {
    std::array<float, 3> shares {};
    // Angles from the top, clockwise, in degrees: each gauge's coloured arc and the rest of its ring.
    std::array<std::pair<float, float>, 3> shareAngles {};
    std::array<std::pair<float, float>, 3> restAngles {};
    // The fans the pictures are drawn through (unit-square points).
    std::array<std::vector<float>, 3> shareFans;
    std::array<std::vector<float>, 3> restFans;
};

// The gauges go round from the bottom, one after the other.
ChipsBoardArcs BuildBoardArcs(const ChipsInstitutionalSums& sums);

// The five statistics' cells for the period in days (the indicator row's nine periods; any other
// period, or no indicator row, reads its figures as 0).
std::vector<std::string> BuildChipsStatistics(LockedRecordList<GameCenter::IndicatorData>& indicators, int days,
    const ChipsInstitutionalSums& sums);
