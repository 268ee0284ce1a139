/*
 * Projects earnings per share, price-earnings ratio, growth and PEG in four ways from figures
 * gathered beforehand. ComputeKNEstimates sums three twelve-month revenue windows, turns them into
 * a growth rate and a scale per share, and passes the first two estimates through one lambda. The
 * last two reuse the reported earnings and differ in growth alone. Divisors are tested for zero
 * first, so an input that is absent ends as 0 and not as infinity.
 */
#include "screens/kestrin/KNEstimates.h"

#include "shell/StringPrintf.h"

#include <cstdlib>

namespace {

// A negative denominator is let through, so a loss gives a negative ratio, which EstimatePeg then
// turns into 0.
float EstimateRatio(float numerator, float denominator)
{
    return denominator != 0 ? numerator / denominator : 0.0f;
}

// Growth in percent from the base to the estimate, when both are positive.
float EstimateGrowth(float eps, float base)
{
    return eps > 0 && base > 0 ? (eps - base) / base * 100 : 0.0f;
}

float EstimatePeg(float pe, float growth)
{
    return pe > 0 && growth > 0 ? pe / growth : 0.0f;
}

} // namespace

double KNTwelveMonthRevenue(const std::vector<std::pair<std::string, double>>& revenues, int year, int month)
{
    double sum = 0;
    // The window is twelve calendar months, so a gap in the records lowers the sum and does not
    // pull in an older month. The break counts the first record of a repeated month alone.
    for (int i = 0; i < 12; ++i) {
        const std::string key = StringPrintf("%04d%02d", year, month);
        for (const auto& [k, value] : revenues) {
            if (k == key) {
                sum += value;
                break;
            }
        }
        if (--month < 1) {
            month = 12;
            --year;
        }
    }
    return sum;
}

KNEstimates ComputeKNEstimates(const KNEstimateInputs& in)
{
    KNEstimates out;
    const float f = in.parValue / 10;
    // The key splits as year times 100 plus quarter: 202303 gives 2023 and 3, and 3 * qq makes
    // September the window's last month.
    const int quarterKey = std::atoi(in.newestQuarter.c_str());
    const int qy = quarterKey / 100, qq = quarterKey % 100;
    const double n = in.shareCapital * 100;
    const float a = static_cast<float>(in.c12 != 0 ? in.c14 / in.c12 : 0.0);
    int newest = in.revenues.empty() ? 0 : std::atoi(in.revenues.front().first.c_str());
    int year = newest / 100, month = newest % 100;
    const double r12 = KNTwelveMonthRevenue(in.revenues, year, month);
    // Steps back to the same month a year earlier: 202405 becomes month -7, then 5 of 2023.
    month -= 12;
    while (month < 1) {
        month += 12;
        --year;
    }
    const double r12p = KNTwelveMonthRevenue(in.revenues, year, month);
    const double rq = KNTwelveMonthRevenue(in.revenues, qy, 3 * qq);
    // No divisor (no revenue a year earlier, none for the quarter's year, no capital): no estimate
    // from the revenue, which the panel shows as dashes.
    const bool revenueEstimates = r12p != 0 && rq != 0 && n != 0;
    const float g = revenueEstimates ? static_cast<float>((r12 - r12p) / r12p) : 0.0f;
    const double next = (1 + static_cast<double>(g)) * r12 * 1000;
    // With r12 120, r12p 100, rq 100 and n 1000, next is 144000; a figure of 50 is half of rq and
    // gives 72 per share at par 10.
    const auto estimate = [&](double figure) {
        if (!revenueEstimates)
            return 0.0f;
        const float share = static_cast<float>(figure / rq);
        return static_cast<float>(static_cast<float>(share * next / n) * f);
    };

    out.eps[0] = estimate(in.c14);
    out.pe[0] = EstimateRatio(in.price, a);
    out.growth[0] = EstimateGrowth(out.eps[0], a);
    out.peg[0] = EstimatePeg(out.pe[0], out.growth[0]);
    out.base[0] = a;

    // A negative c5 would turn the sign of the quotient round, so a fixed fall of 20 percent is
    // used in its place.
    const float g1 = in.c5 < 0 ? -0.2f : static_cast<float>(in.c5 != 0 ? (in.c6 - in.c5) / in.c5 : 0.0);
    const double q = (1 + static_cast<double>(g1)) * in.c4;
    out.base[1] = n != 0 ? static_cast<float>(q * 1000 / n) : 0.0f;
    out.eps[1] = in.c5 != 0 ? estimate(q) : 0.0f;
    out.pe[1] = EstimateRatio(in.price, out.base[1]);
    out.growth[1] = EstimateGrowth(out.eps[1], out.base[1]);
    out.peg[1] = EstimatePeg(out.pe[1], out.growth[1]);

    for (std::size_t d : { 2u, 3u }) {
        out.eps[d] = a;
        out.pe[d] = EstimateRatio(in.price, a);
    }
    // A payout of 0.4 and a growthSum of 20 leave a growth of 12.
    out.growth[2] = (1 - in.payout) * in.growthSum;
    out.peg[2] = EstimatePeg(out.pe[2], out.growth[2]);
    out.growth[3] = in.growthSum;
    out.peg[3] = EstimatePeg(out.pe[3], in.growthSum);
    return out;
}

float KNPayoutRatio(float dividends, bool hasFourthQuarter, float fourthQuarterEps)
{
    if (!hasFourthQuarter || fourthQuarterEps == 0 || dividends == fourthQuarterEps)
        return 0;
    return dividends / fourthQuarterEps;
}

// EPS 4 and growth 15 give 30, 45, 60, 75 and 90.
std::array<double, 5> KNPegPrices(float eps, float growth)
{
    static constexpr float kMultiples[5] = { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f };
    std::array<double, 5> prices {};
    for (std::size_t i = 0; i < 5; ++i)
        prices[i] = static_cast<double>(eps * kMultiples[i]) * static_cast<double>(growth);
    return prices;
}
