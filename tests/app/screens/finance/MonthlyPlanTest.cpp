// The calculator's monthly plan: the purchase days, the kept years, the dividends by their ex and
// payment days, the reinvested windows and the texts of the results.
#include "screens/finance/MonthlyPlan.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MonthlyPlanTest : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("9\t%.2f\t%.2f\t%.2f\n10\t%d\t%d\t%d\n16\t%d\t%d\t%d\n35\t 10K\t萬\t万\n36\t 100M\t億\t亿\n"
                  "70\t%.1f%%\t%.1f%%\t%.1f%%\n3701\t1y\t近1年\t近1年\n3702\t2y\t近2年\t近2年\n3703\t3y\t近3年\t近3年\n"
                  "8128\t%dy\t%d年\t%d年\n8129\t%dm\t%d個月\t%d个月");
    }
    // Weekdays from the first date to the last (both YYYYMMDD), each at the close given.
    static std::vector<PlanCandle> Weekdays(int from, int to, float close)
    {
        std::vector<PlanCandle> candles;
        static const int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        int y = from / 10000, m = from / 100 % 100, d = from % 100;
        // 1 January 2024 was a Monday.
        int weekday = 1;
        for (int yy = 2024, mm = 1, dd = 1; yy * 10000 + mm * 100 + dd < from;) {
            weekday = (weekday + 1) % 7;
            if (++dd > kDays[mm - 1] + (mm == 2 && yy % 4 == 0 ? 1 : 0)) {
                dd = 1;
                if (++mm > 12) {
                    mm = 1;
                    ++yy;
                }
            }
        }
        while (y * 10000 + m * 100 + d <= to) {
            if (weekday != 0 && weekday != 6)
                candles.push_back({ y * 10000 + m * 100 + d, close });
            weekday = (weekday + 1) % 7;
            if (++d > kDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0)) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
        return candles;
    }
    static std::vector<int> Dates(const PlanResult& result)
    {
        std::vector<int> dates;
        for (const PlanPurchase& p : result.purchases)
            dates.push_back(p.date);
        return dates;
    }
};

TEST_F(MonthlyPlanTest, ThePurchaseFallsOnTheFirstTradingDayOnOrAfterTheChosenDay)
{
    // 1 June 2024 was a Saturday; 30 April 2024 a Tuesday.
    const auto candles = Weekdays(20240401, 20240731, 100);
    EXPECT_EQ(Dates(RunMonthlyPlan(1000, 31, 1, candles, {}, 0)),
        (std::vector<int> { 20240501, 20240531, 20240701, 20240731 }))
        << "April has no 31st: its purchase is on 1 May, then the schedule asks for 31 May";
    EXPECT_EQ(Dates(RunMonthlyPlan(1000, 1, 1, candles, {}, 0)), (std::vector<int> { 20240401, 20240501, 20240603, 20240701 }));
    // A first candle after the chosen day starts in the next month.
    EXPECT_EQ(Dates(RunMonthlyPlan(1000, 2, 1, Weekdays(20240403, 20240531, 100), {}, 0)), (std::vector<int> { 20240502 }));
}

TEST_F(MonthlyPlanTest, TwelvePurchasesOfThreeThousandInvestThirtySixThousand)
{
    const auto candles = Weekdays(20240101, 20241231, 50);
    const PlanResult plan = RunMonthlyPlan(3000, 5, 1, candles, {}, 0);
    ASSERT_EQ(plan.shownRows, 12);
    EXPECT_EQ(plan.invested, 36000);
    EXPECT_EQ(plan.yearInvested[0], 36000);
    EXPECT_FLOAT_EQ(plan.shares, 720);
    EXPECT_EQ(PlanDurationText(plan.shownRows), "1年");
    EXPECT_EQ(PlanDurationText(14), "1年2個月");
    EXPECT_EQ(PlanDurationText(5), "5個月");
    // Newest purchase first: date, price, profit, return.
    ASSERT_EQ(plan.cells.size(), 48u);
    EXPECT_EQ(plan.cells[0], "20241205");
    EXPECT_EQ(plan.cells[1], "50.0");
    EXPECT_EQ(plan.cells[2], "0.00");
    EXPECT_EQ(plan.cells[3], "0.0%");
    const PlanTexts texts = FormatPlanResult(plan);
    EXPECT_EQ(texts.totalInput, "3.60萬");
    EXPECT_EQ(texts.returnRate, "0.0%");
    EXPECT_EQ(texts.verdict, "");
    EXPECT_EQ(texts.annualVerdict, "0");
}

// Three years of a large amount: the invested total passes what 32 bits hold (about 21.47億), and
// the panels, the rates and the summary's rows x amount agree.
TEST_F(MonthlyPlanTest, ThreeYearsOfALargeAmountKeepTheirTotalAndRates)
{
    const auto candles = Weekdays(20240101, 20261231, 50);
    struct Case {
        double amount;
        const char* totalInput;
    };
    const Case cases[] = { { 59700000, "21.49億" }, { 100000000, "36.00億" }, { kMostPlanAmount, "3600.00億" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const PlanResult plan = RunMonthlyPlan(c.amount, 5, 3, candles, {}, 0);
        ASSERT_EQ(plan.shownRows, 36);
        EXPECT_EQ(plan.invested, static_cast<std::int64_t>(c.amount) * 36);
        EXPECT_EQ(plan.yearInvested[0], static_cast<std::int64_t>(c.amount) * 12);
        EXPECT_EQ(plan.yearInvested[2], plan.invested);
        const PlanTexts texts = FormatPlanResult(plan);
        EXPECT_EQ(texts.totalInput, c.totalInput);
        EXPECT_EQ(texts.returnRate, "0.0%") << "a flat price earns nothing";
        EXPECT_EQ(texts.cashYield, "0.0%");
        EXPECT_EQ(texts.annualRate, "0.0%");
        EXPECT_EQ(texts.yearRows, (std::vector<std::string> { "近1年", "0.0%", "近2年", "0.0%", "近3年", "0.0%" }));
    }
}

// An amount the tab would refuse buys nothing, whoever asks.
TEST_F(MonthlyPlanTest, AnAmountOutsideTheTakenRangeBuysNothing)
{
    const auto candles = Weekdays(20240101, 20241231, 50);
    for (const double amount : { 0.0, -3000.0, kMostPlanAmount + 1, HUGE_VAL, std::nan("") }) {
        SCOPED_TRACE(amount);
        const PlanResult plan = RunMonthlyPlan(amount, 5, 1, candles, {}, 0);
        EXPECT_TRUE(plan.purchases.empty());
        EXPECT_TRUE(plan.cells.empty());
        EXPECT_EQ(plan.invested, 0);
        EXPECT_EQ(FormatPlanResult(plan).returnRate, "-");
    }
}

TEST_F(MonthlyPlanTest, OnlyTheNewestYearsOfPurchasesCount)
{
    // Closes from 10 rising by 1 a month over 30 months: the plan of one year keeps the last 12.
    std::vector<PlanCandle> candles;
    for (int k = 0; k < 30; ++k)
        candles.push_back({ (2022 + k / 12) * 10000 + (k % 12 + 1) * 100 + 10, 10.0f + static_cast<float>(k) });
    const PlanResult plan = RunMonthlyPlan(1000, 10, 1, candles, {}, 0);
    ASSERT_EQ(plan.purchases.size(), 12u);
    EXPECT_EQ(plan.purchases.front().date, 20230710);
    EXPECT_EQ(plan.cells.size(), 48u);
    EXPECT_EQ(plan.cells[0], "20240610");
    EXPECT_EQ(plan.invested, 12000);
    float gain = 0;
    for (int k = 18; k < 30; ++k)
        gain += (39.0f - (10.0f + static_cast<float>(k))) * (1000.0f / (10.0f + static_cast<float>(k)));
    EXPECT_NEAR(plan.gain, gain, 0.01);
    const PlanResult three = RunMonthlyPlan(1000, 10, 3, candles, {}, 0);
    EXPECT_EQ(three.purchases.size(), 30u) << "fewer than 36: all of them";
    EXPECT_EQ(three.yearInvested[0], 12000);
    EXPECT_EQ(three.yearInvested[2], 30000);
    EXPECT_EQ(FormatPlanResult(three).yearRows.size(), 6u);
}

// A purchase's price is written with the decimals of the instrument's ticks: an ETF's 153.45 keeps both
// decimals, a stock's band of 50 to 500 has one.
TEST_F(MonthlyPlanTest, PurchasePricesKeepTheirInstrumentsDecimals)
{
    const std::vector<PlanCandle> candles = { { 20240410, 153.45f } };
    const PlanResult etf = RunMonthlyPlan(1000, 10, 1, candles, {}, 0, TickTable::Etf);
    ASSERT_EQ(etf.cells.size(), 4u);
    EXPECT_EQ(etf.cells[1], "153.45");
    const PlanResult stock = RunMonthlyPlan(1000, 10, 1, candles, {}, 0);
    ASSERT_EQ(stock.cells.size(), 4u);
    EXPECT_EQ(stock.cells[1], "153.4");
}

TEST_F(MonthlyPlanTest, DividendsCountByTheirExDayAndAreReinvestedAfterTheirPaymentDay)
{
    const int today = 20241231;
    std::deque<PlanDividend> dividends;
    AddPlanDividend(dividends, "20250115", "20250201", 9, today); // after today: not yet
    AddPlanDividend(dividends, "20241231", "20250110", 1, today); // on today: counts
    AddPlanDividend(dividends, "20240615", "20240710", 2, today);
    AddPlanDividend(dividends, "20240101", "20240120", 4, today); // before the first purchase
    AddPlanDividend(dividends, "", "20240120", 4, today);
    ASSERT_EQ(dividends.size(), 3u);
    EXPECT_EQ(dividends.front().exDate, 20240101) << "each in front of the earlier";

    const auto candles = Weekdays(20240101, 20241231, 10);
    const PlanResult plan = RunMonthlyPlan(1000, 5, 1, candles, dividends, 0);
    ASSERT_EQ(plan.purchases.size(), 12u);
    // 100 shares a purchase; the six purchases before 15 June get 2 + 1, the other six 1.
    EXPECT_FLOAT_EQ(plan.dividends, 6 * 100 * 3 + 6 * 100 * 1);
    // Reinvested: June's dividend of the first six purchases (600 x 2) buys more on 5 August,
    // the first purchase after its payment day; 31 December's is paid after the last purchase.
    EXPECT_FLOAT_EQ(plan.yearDividends[0], 6 * 100 * 3 + 5 * 100 * 1 + (1000 + 1200) / 10.0f * 1);
    EXPECT_FLOAT_EQ(plan.purchases[7].purchaseDividends, (1000 + 1200) / 10.0f * 1);
    const PlanTexts texts = FormatPlanResult(plan);
    EXPECT_EQ(texts.dividends, "+0.24萬");
    EXPECT_EQ(texts.returnRate, "+20.0%");
    EXPECT_EQ(texts.cashYield, "20.0%");
}

TEST_F(MonthlyPlanTest, NothingInvestedShowsNoRates)
{
    const PlanResult plan = RunMonthlyPlan(1000, 5, 2, {}, {}, 42);
    EXPECT_EQ(plan.currentPrice, 42);
    EXPECT_EQ(plan.invested, 0);
    const PlanTexts texts = FormatPlanResult(plan);
    EXPECT_EQ(texts.returnRate, "-");
    EXPECT_EQ(texts.cashYield, "-");
    EXPECT_EQ(texts.annualRate, "-");
    EXPECT_EQ(texts.verdict, "");
    EXPECT_EQ(texts.yearRows, (std::vector<std::string> { "近1年", "-", "近2年", "-" }));
}

TEST_F(MonthlyPlanTest, ReplayedPlanAgreesWithTheScript)
{
    // The fixture of monthly_plan_replay.py, beside this file, whose output the figures are.
    const float pattern[] = { 40.0f, 42.5f, 39.0f, 45.0f, 47.5f, 44.0f, 50.0f, 52.0f, 49.5f, 55.0f, 58.0f, 53.5f };
    std::vector<PlanCandle> candles;
    int k = 0;
    for (int month = 0; month < 40; ++month) {
        for (int day : { 5, 15, 25 })
            candles.push_back({ (2022 + month / 12) * 10000 + (month % 12 + 1) * 100 + day, pattern[k++ % 12] });
    }
    std::deque<PlanDividend> dividends = { { 20220620, 20220715, 1.5f }, { 20230620, 20230715, 2.0f }, { 20231220, 20240110, 0.5f },
        { 20240620, 20240715, 2.5f } };
    const PlanResult plan = RunMonthlyPlan(2500, 15, 3, candles, dividends, 0);
    ASSERT_EQ(plan.purchases.size(), 36u);
    EXPECT_EQ(plan.purchases.front().date, 20220515);
    EXPECT_EQ(plan.currentPrice, 53.5f);
    EXPECT_EQ(plan.invested, 90000);
    const auto near = [](double expected) { return std::abs(expected) * 1e-4 + 0.01; };
    EXPECT_NEAR(plan.gain, 7568.9835, near(7568.9835));
    EXPECT_NEAR(plan.dividends, 5430.6644, near(5430.6644));
    const double windowDividends[3] = { 278.6378, 2247.5122, 5550.4082 };
    const double windowGain[3] = { 2501.3760, 4940.4280, 7313.4437 };
    for (std::size_t w = 0; w < 3; ++w) {
        EXPECT_EQ(plan.yearInvested[w], 30000 * static_cast<int>(w + 1));
        EXPECT_NEAR(plan.yearDividends[w], windowDividends[w], near(windowDividends[w])) << w;
        EXPECT_NEAR(plan.yearGain[w], windowGain[w], near(windowGain[w])) << w;
    }
    EXPECT_EQ(FormatPlanResult(plan).annualRate, "+4.6%");
    EXPECT_EQ(FormatPlanResult(plan).annualVerdict, "0");
}

} // namespace

// A loss too small to show at its decimals has no sign: "0.0%" and "0.00", never "-0.0%" or "-0.00".
TEST_F(MonthlyPlanTest, ALossTooSmallToShowHasNoSign)
{
    auto candles = Weekdays(20240101, 20241231, 50);
    candles.back().close = 49.9999f;
    const PlanResult plan = RunMonthlyPlan(1000, 5, 1, candles, {}, 0);
    ASSERT_EQ(plan.cells.size(), 48u);
    EXPECT_EQ(plan.cells[2], "0.00") << "profit";
    EXPECT_EQ(plan.cells[3], "0.0%") << "return";
    const PlanTexts texts = FormatPlanResult(plan);
    EXPECT_EQ(texts.returnRate, "0.0%");
    EXPECT_EQ(texts.annualRate, "0.0%");
    ASSERT_EQ(texts.yearRows.size(), 2u);
    EXPECT_EQ(texts.yearRows[1], "0.0%");
}
