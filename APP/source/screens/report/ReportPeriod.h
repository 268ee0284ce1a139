#pragma once
// One period of one metric of the financial report tab (a month, a quarter, four quarters to a
// quarter, or a year): its label and eight values, each with a flag that says it has no data. The
// row sets the tab keeps are vectors of them, newest period first; what value k means is the
// business of the builder of each set.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ReportPeriod {
    std::string label;
    std::array<double, 8> values {};
    std::array<std::uint8_t, 8> missing {};
};

using ReportRows = std::vector<ReportPeriod>;

// Some rows mark a value without data by this amount; everything that compares, scales or prints
// values takes one of kReportNoValueLimit or more as absent.
inline constexpr double kReportNoValue = 100000000.0;
inline constexpr double kReportNoValueLimit = 99999999.0;

inline bool IsReportValue(double value)
{
    return value < kReportNoValueLimit;
}
