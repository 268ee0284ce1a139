#pragma once
// One row of the valuation-band charts (price-earnings and price-to-book bands). The same row type
// serves three roles: a published quarter's figures, a trading day's ratios with their moving
// averages, and a day of one chart's five band prices (factors: the ratio levels of the bands;
// bandShown: whether band k is drawn). Which fields mean what in each role is the
// business of the screen that builds the rows.
#include <array>
#include <cstdint>
#include <string>

struct FluidRow {
    std::string period; // a day as eight digits, or a quarter as year x 100 + quarter
    std::string label;  // the quarter label drawn under a day (often empty)
    float close { 0 };
    std::array<float, 5> values {};
    float perAverage { 0 };
    float pbrAverage { 0 };
    // The price-to-sales ratio of a day (sales per share over the twelve months it could know), with
    // its moving average; 0 where the tab has no sales.
    float salesPerShare { 0 };
    float psr { 0 };
    float psrAverage { 0 };
    float spare { 0 };
    std::array<float, 5> factors {};
    std::array<std::uint8_t, 5> bandShown { 1, 1, 1, 1, 1 };
};
