/*
 * Simulates buying for a fixed amount each month and turns the outcome into display texts.
 * RunMonthlyPlan walks the candles once to collect purchases and table cells, cuts both to the
 * newest years, then totals them twice: once with dividends taken as cash, and once per window
 * with dividends buying further shares. FormatPlanResult reads only the finished result, so it can
 * also be given one without purchases. The dividends have to be gathered through AddPlanDividend
 * before the run.
 */
#include "screens/finance/MonthlyPlan.h"

#include "Plinth/base/TextConvert.h"
#include "shell/NumberFormat.h"
#include "shell/PriceFormat.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cmath>

namespace {

int PlanDateNumber(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

// The next day a purchase is due, as a YYYYMMDD number. The day must be set before Set is called,
// since due is built from it. Day 31 in February gives 20240231, no real day, yet the first candle
// of March compares above it and makes the purchase.
struct PlanSchedule {
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int due { 0 };

    void Set(int y, int m)
    {
        year = y;
        month = m;
        due = (year * 100 + month) * 100 + day;
    }
    void Advance()
    {
        if (++month > 12) {
            month = 1;
            ++year;
        }
        Set(year, month);
    }
};

std::string PlanAmount(double value, bool plusSign)
{
    std::string text;
    FormatAmountWithUnit(value, text, 2, plusSign);
    return text;
}

// A rate with one decimal and its sign; one too small to show is "0.0%", never "-0.0%".
std::string PlanRate(double rate)
{
    return SignedPercentText(rate, 1);
}

} // namespace

void AddPlanDividend(std::deque<PlanDividend>& dividends, const std::string& exDate, const std::string& payDate, float cash, int today)
{
    if (exDate.empty())
        return;
    const int ex = PlanDateNumber(exDate);
    // A dividend after today has not gone ex yet.
    if (ex > today)
        return;
    dividends.push_front({ ex, PlanDateNumber(payDate), cash });
}

PlanResult RunMonthlyPlan(double amount, int day, int years, const std::vector<PlanCandle>& candles,
    const std::deque<PlanDividend>& dividends, float previousPrice, TickTable ticks)
{
    PlanResult result;
    result.years = std::clamp(years, 1, 3);
    // Set before the amount is checked, so a refused amount still returns a valid year count and
    // price.
    result.currentPrice = candles.empty() ? previousPrice : candles.back().close;
    const float price = result.currentPrice;
    if (!(amount > 0) || amount > kMostPlanAmount)
        return result;

    PlanSchedule schedule;
    schedule.day = day;
    std::deque<std::string> cells;
    for (const PlanCandle& candle : candles) {
        const int y = candle.date / 10000;
        const int m = candle.date % 10000 / 100;
        if (schedule.year == 0 && schedule.month == 0) {
            schedule.Set(y, m);
            // When the candles begin after the due day, that month's proper trading day is
            // unknown, so buying starts a month later: a first candle of 20240110 with day 6 waits
            // for 20240206. A first candle on the due day buys at once.
            if (candle.date > schedule.due)
                schedule.Advance();
        }
        // A candle without a price leaves the schedule where it is, so the purchase moves to the
        // next candle that has one.
        if (candle.date < schedule.due || !(candle.close > 0))
            continue;
        const float returnPct = (price - candle.close) / candle.close * 100;
        schedule.Advance();
        const float shares = static_cast<float>(amount / candle.close);
        const float profit = (price - candle.close) * shares;
        std::string close;
        FormatPrice(candle.close, close, ticks);
        // Each cell goes to the front, so the four are pushed in reverse to read date, price,
        // profit, return, with the newest purchase on top.
        cells.push_front(GetString(70, ShownValue(returnPct, 1)));
        cells.push_front(GetString(9, ShownValue(profit, 2)));
        cells.push_front(close);
        cells.push_front(GetString(16, candle.date));
        result.purchases.push_back({ candle.date, candle.close, profit, returnPct, 0, 0 });
    }
    // Twelve purchases a year with four cells each make 48. The cells run newest first and lose
    // their tail, while the purchases run oldest first and lose their head, so both keep the same
    // months.
    const std::size_t keptCells = static_cast<std::size_t>(result.years) * 48;
    if (cells.size() >= keptCells)
        cells.resize(keptCells);
    result.cells.assign(cells.begin(), cells.end());
    result.shownRows = static_cast<int>(result.cells.size() / 4);

    std::vector<PlanPurchase>& rows = result.purchases;
    const std::size_t keptRows = static_cast<std::size_t>(result.years) * 12;
    if (rows.size() >= keptRows)
        rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(keptRows));

    for (const PlanPurchase& row : rows) {
        result.invested = static_cast<std::int64_t>(static_cast<double>(result.invested) + amount);
        result.gain += row.profit;
        const float shares = static_cast<float>(amount / row.close);
        result.shares += shares;
        float cash = 0;
        for (const PlanDividend& dividend : dividends) {
            // Strictly later: shares bought on the ex day itself get no dividend.
            if (dividend.exDate > row.date)
                cash += dividend.cash;
        }
        result.dividends += cash * shares;
    }

    for (int k = 0; k < result.years; ++k) {
        // Each window is a plan of its own, so the cash reinvested in the previous pass must be
        // cleared or it would buy shares again.
        for (PlanPurchase& row : rows) {
            row.purchaseDividends = 0;
            row.reinvested = 0;
        }
        // With 20 purchases the first window covers the last 12 and the second all 20.
        const std::size_t window = std::min(rows.size(), static_cast<std::size_t>(k + 1) * 12);
        for (std::size_t i = rows.size() - window; i < rows.size(); ++i) {
            PlanPurchase& row = rows[i];
            // With an amount of 10000, 500 reinvested and a close of 50, this buys 210 shares
            // instead of 200. The walk goes from old to new so that cash from earlier purchases
            // has arrived before the shares are counted, which relies on payment days not
            // preceding ex days.
            const float shares = static_cast<float>((row.reinvested + amount) / row.close);
            float running = 0;
            for (const PlanDividend& dividend : dividends) {
                if (dividend.exDate <= row.date)
                    continue;
                // The cash buys more in the first purchase after its payment day.
                for (PlanPurchase& later : rows) {
                    if (later.date > dividend.payDate) {
                        later.reinvested += dividend.cash * shares;
                        break;
                    }
                }
                // Counted even when no purchase follows the payment day; such cash is part of the
                // return but buys nothing.
                running += dividend.cash;
            }
            std::int64_t& windowInvested = result.yearInvested[static_cast<std::size_t>(k)];
            // Only the monthly amount counts as invested; reinvested dividends are left out, so
            // they raise the return and not its base.
            windowInvested = static_cast<std::int64_t>(static_cast<double>(windowInvested) + amount);
            row.purchaseDividends = running * shares;
            result.yearDividends[static_cast<std::size_t>(k)] += running * shares;
            result.yearGain[static_cast<std::size_t>(k)] += (price - row.close) * shares;
        }
    }
    return result;
}

std::string PlanDurationText(int rows)
{
    if (rows < 12)
        return GetString(8129, rows);
    std::string text = GetString(8128, rows / 12);
    if (rows % 12 != 0)
        text += GetString(8129, rows % 12);
    return text;
}

PlanTexts FormatPlanResult(const PlanResult& result)
{
    PlanTexts texts;
    texts.priceGain = PlanAmount(result.gain, true);
    texts.dividends = PlanAmount(result.dividends, true);
    texts.totalReturn = PlanAmount(static_cast<double>(result.gain) + result.dividends, true);
    const auto investedTotal = static_cast<double>(result.invested);
    texts.totalInput = PlanAmount(investedTotal + result.dividends, false);
    texts.marketValue = PlanAmount(static_cast<double>(result.shares) * result.currentPrice, false);
    // Nothing invested (no purchase in the candles' range) has no rates.
    const bool invested = result.invested > 0;
    const double rate = invested ? (static_cast<double>(result.gain) + result.dividends) * 100 / investedTotal : 0;
    texts.returnRate = invested ? PlanRate(rate) : "-";
    texts.verdict = !invested ? "" : rate > 50 ? "2" : rate < 0 ? "0" : "";
    // The yield is a yearly mean: dividends of 12000 on 240000 invested are 5 %, shown as 2.5 %
    // over two years.
    texts.cashYield = invested ? GetString(70, static_cast<double>(result.dividends) * 100 / investedTotal / result.years) : "-";
    for (int k = 0; k < result.years; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double total = static_cast<double>(result.yearDividends[i]) + result.yearGain[i];
        texts.yearRows.push_back(GetString(3701 + k));
        texts.yearRows.push_back(result.yearInvested[i] > 0 ? PlanRate(total * 100 / static_cast<double>(result.yearInvested[i])) : "-");
    }
    const std::size_t last = static_cast<std::size_t>(result.years - 1);
    const auto longest = static_cast<double>(result.yearInvested[last]);
    if (longest > 0) {
        // The compound yearly rate of the longest window: 240000 grown to 290400 in two years is a
        // ratio of 1.21, whose square root gives 10 %. A rate from 5 to 18 % leaves the verdict
        // empty.
        const double annual = (std::pow((longest + static_cast<double>(result.yearDividends[last]) + result.yearGain[last]) / longest,
                                   1.0 / result.years)
                                  - 1)
            * 100;
        texts.annualRate = PlanRate(annual);
        texts.annualVerdict = annual > 18 ? "2" : annual < 5 ? "0" : "";
    } else {
        texts.annualRate = "-";
    }
    return texts;
}
