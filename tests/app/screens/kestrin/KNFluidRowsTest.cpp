// The KN valuation bands' rows and estimates on small fixtures: the revenue month a day could know,
// the rows of a fund and of a company, the three charts' bands, the zone of the close, and the
// four earnings estimates with their guards.
#include "screens/kestrin/KNEstimates.h"
#include "screens/kestrin/KNFluidRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

namespace {

class KNFluidRowsTest : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("10\t%d\t%d\t%d\n16\tzone %d\tzone %d\tzone %d"); }

    // Quarters newest first, each with an EPS of 2, capital 1000 and a book value of 50.
    static std::vector<FluidQuarterFigures> Quarters(std::initializer_list<const char*> newestFirst)
    {
        std::vector<FluidQuarterFigures> quarters;
        for (const char* key : newestFirst)
            quarters.push_back({ key, 2.0f, 1000.0f, 50.0f });
        return quarters;
    }
};

TEST_F(KNFluidRowsTest, TheRevenueMonthADayCouldKnow)
{
    struct Case {
        int date;
        int month;
    };
    for (const Case& c : { Case { 20240511, 202404 }, Case { 20240510, 202403 }, Case { 20240205, 202312 },
             Case { 20240105, 202311 }, Case { 20240111, 202312 } })
        EXPECT_EQ(KNRevenueMonth(c.date), c.month) << c.date;
}

TEST_F(KNFluidRowsTest, AFundsRowsComeFromItsNetProfile)
{
    const std::vector<FluidCandle> candles = { { "20240510", 30 }, { "20240513", 32 }, { "20240516", 33 } };
    // No profile for the 13th; the 16th has no column 4 or 5.
    const std::vector<KNNetProfile> profiles = { { "20240510", 60, 4, 20 }, { "20240516", 60, 0, 0 } };
    const std::vector<FluidRow> rows = BuildKNRowsFromNetProfile(candles, profiles);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values, (std::array<float, 5> { 15, 2, 1, 3, 10 }));
    EXPECT_EQ(rows[0].close, 30);
    EXPECT_EQ(rows[0].label, "23Q4");
    EXPECT_EQ(rows[1].values, (std::array<float, 5> { 0, 0, 1, 0, 0 }));
    EXPECT_EQ(rows[1].label, "24Q1") << "the 16th of May publishes the first quarter";
}

TEST_F(KNFluidRowsTest, ACompanysRowsCarryItsEarningsBookValueParRatioAndSales)
{
    KNStatementInputs in;
    in.candles = { { "20240315", 60 }, { "20240520", 80 } };
    in.quarters = Quarters({ "202401", "202304", "202303", "202302", "202301", "202204" });
    in.parValues = { { "2024", 10 }, { "2023", 5 } };
    // Twelve months of 100 to April 2024 (the May candle knows April), and of 50 before.
    for (int m = 202404; m >= 202305; m = m % 100 == 1 ? m - 89 : m - 1)
        in.revenues.emplace_back(std::to_string(m), 100.0);
    const std::vector<FluidRow> rows = BuildKNRowsFromStatements(in);
    ASSERT_EQ(rows.size(), 2u);
    // March 2024 knows 2023Q3: four quarters of 2 to it; the par value of 2024 over 2024's.
    EXPECT_EQ(rows[0].values, (std::array<float, 5> { 7.5f, 8, 1, 1.2f, 50 }));
    EXPECT_EQ(rows[0].close, 60);
    // Its revenue month 202402 is known: 202402 back over twelve records (ten of them here).
    EXPECT_FLOAT_EQ(rows[0].salesPerShare, 10 * 1000.0f / 1000);
    EXPECT_FLOAT_EQ(rows[0].psr, 60 / rows[0].salesPerShare);
    // May 2024 knows 2024Q1.
    EXPECT_FLOAT_EQ(rows[1].values[0], 10);
    EXPECT_FLOAT_EQ(rows[1].salesPerShare, 12 * 100.0f * 10 / 1000);

    // Without the revenue of its month a day has no sales, and fewer than four quarters no rows.
    in.revenues.clear();
    EXPECT_EQ(BuildKNRowsFromStatements(in)[1].salesPerShare, 0);
    in.quarters = Quarters({ "202401", "202304", "202303" });
    EXPECT_TRUE(BuildKNRowsFromStatements(in).empty());
}

TEST_F(KNFluidRowsTest, BandsAtMultiplesOfTheAverageRatio)
{
    FluidRow day;
    day.period = "20240520";
    day.close = 20;
    day.values = { 10, 2, 1, 2, 10 };
    day.perAverage = 12;
    day.pbrAverage = 2;
    day.salesPerShare = 0;
    day.psrAverage = 3;
    const KNBandRows bands = BuildKNBandRows({ day }, 20240101);
    ASSERT_EQ(bands.charts[0].size(), 1u);
    const FluidRow& pe = bands.charts[0][0];
    const std::array<float, 5> expected = { 14.832f, 19.2f, 24, 28.8f, 33.168f };
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(pe.values[k], expected[k]) << k;
        EXPECT_FLOAT_EQ(pe.factors[k], expected[k] / 2) << k;
    }
    EXPECT_EQ(pe.bandShown, (std::array<std::uint8_t, 5> { 1, 1, 1, 1, 1 }));
    // No sales: no price-to-sales bands, though the average is there.
    EXPECT_EQ(bands.charts[2][0].bandShown, (std::array<std::uint8_t, 5> {}));
    // The cut-off leaves the day out.
    EXPECT_TRUE(BuildKNBandRows({ day }, 20240520).charts[0].empty());

    // A middle band three times the price away shows no band.
    day.perAverage = 30;
    EXPECT_EQ(BuildKNBandRows({ day }, 0).charts[0][0].bandShown, (std::array<std::uint8_t, 5> {}));
}

TEST_F(KNFluidRowsTest, TheZoneOfTheLatestClose)
{
    FluidRow last;
    last.values = { 14.8f, 19.2f, 24, 28.8f, 33.2f };
    EXPECT_EQ(KNFluidZone(last, 25), "zone 2");
    EXPECT_EQ(KNFluidZone(last, 10), "0");
    EXPECT_EQ(KNFluidZone(last, 15), "zone 0");
    EXPECT_EQ(KNFluidZone(last, 40), "3");
    last.bandShown.fill(0);
    EXPECT_EQ(KNFluidZone(last, 25), "");

    // Zone k lies between band k and band k + 1, clamped to 0 to 3; a band at or below 0 takes no
    // part, and without a band there is no zone.
    struct Case {
        std::array<float, 5> bands;
        double price;
        int zone;
    } cases[] = {
        { { 14.8f, 19.2f, 24, 28.8f, 33.2f }, 10, 0 },
        { { 14.8f, 19.2f, 24, 28.8f, 33.2f }, 20, 1 },
        { { 14.8f, 19.2f, 24, 28.8f, 33.2f }, 40, 3 },
        { { 0, 19.2f, 24, 28.8f, 33.2f }, 10, 0 },
        { { 0, 0, 0, 0, 0 }, 10, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KNBandZone(c.bands, c.price), c.zone) << c.price;
}

KNEstimateInputs Inputs()
{
    KNEstimateInputs in;
    in.parValue = 10;
    in.newestQuarter = "202402";
    in.shareCapital = 10;
    in.growthSum = 20;
    in.c4 = 100;
    in.c5 = 40;
    in.c6 = 50;
    in.c12 = 10;
    in.c14 = 40; // four-quarter EPS 4
    in.price = 64;
    // 202406 back to 202207: R12 (to 202406) 1250, R12p 1000.
    for (int m = 202406; m >= 202207; m = m % 100 == 1 ? m - 89 : m - 1)
        in.revenues.emplace_back(std::to_string(m), m > 202306 ? 1250.0 / 12 : 1000.0 / 12);
    return in;
}

TEST_F(KNFluidRowsTest, TheFourEstimates)
{
    KNEstimateInputs in = Inputs();
    EXPECT_NEAR(KNTwelveMonthRevenue(in.revenues, 2024, 6), 1250, 1e-6);
    EXPECT_NEAR(KNTwelveMonthRevenue(in.revenues, 2023, 6), 1000, 1e-6);
    in.payout = 0.5f;
    const KNEstimates e = ComputeKNEstimates(in);
    // Estimate 0: (40 / 1250) x 1.25 x 1250 x 1000 / 1000 x 1 = 50.
    EXPECT_NEAR(e.eps[0], 50, 1e-3);
    EXPECT_FLOAT_EQ(e.pe[0], 16);
    EXPECT_NEAR(e.growth[0], 1150, 1e-2);
    EXPECT_FLOAT_EQ(e.base[0], 4);
    // Estimate 1: column 4 grown 25%: 125 x 1000 / 1000.
    EXPECT_FLOAT_EQ(e.base[1], 125);
    // Estimates 2 and 3: the four quarters' EPS with the growth of column 22.
    EXPECT_FLOAT_EQ(e.eps[2], 4);
    EXPECT_FLOAT_EQ(e.growth[2], 10);
    EXPECT_FLOAT_EQ(e.peg[2], 1.6f);
    EXPECT_FLOAT_EQ(e.growth[3], 20);
    EXPECT_FLOAT_EQ(e.peg[3], 0.8f);

    // A falling column 5 grows by -20% whatever column 6.
    in.c5 = -50;
    EXPECT_FLOAT_EQ(ComputeKNEstimates(in).base[1], 80);
}

TEST_F(KNFluidRowsTest, ZeroDivisorsGiveNoEstimate)
{
    KNEstimateInputs in = Inputs();
    in.c12 = 0;
    EXPECT_EQ(ComputeKNEstimates(in).eps[2], 0) << "no four-quarter EPS";
    in = Inputs();
    in.shareCapital = 0;
    EXPECT_EQ(ComputeKNEstimates(in).eps[0], 0);
    EXPECT_EQ(ComputeKNEstimates(in).eps[1], 0);
    in = Inputs();
    in.revenues.resize(12); // no revenue a year earlier
    EXPECT_EQ(ComputeKNEstimates(in).eps[0], 0);
    in = Inputs();
    in.c5 = 0;
    EXPECT_EQ(ComputeKNEstimates(in).eps[1], 0);
}

TEST_F(KNFluidRowsTest, PayoutRatioAndPegPrices)
{
    EXPECT_FLOAT_EQ(KNPayoutRatio(3, true, 6), 0.5f);
    EXPECT_EQ(KNPayoutRatio(3, true, 3), 0) << "equal dividends and earnings count as no ratio";
    EXPECT_EQ(KNPayoutRatio(3, false, 6), 0);
    EXPECT_EQ(KNPayoutRatio(3, true, 0), 0);
    EXPECT_EQ(KNPegPrices(5, 20), (std::array<double, 5> { 50, 75, 100, 125, 150 }));
}

} // namespace
