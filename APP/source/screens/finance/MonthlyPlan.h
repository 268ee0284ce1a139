#pragma once
// The monthly investment plan of the calculator tab: a fixed amount bought on the first trading day
// on or after a chosen day of every month, the newest years of purchases kept, their price gain,
// cash dividends (counted for every purchase made before a dividend's ex day), market value, and,
// with the dividends reinvested in the first purchase after their payment day, the return of each
// window of one to three years. Free of controls; the tab writes the texts.
#include "shell/PriceHundredths.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>


struct PlanCandle {
    int date { 0 }; // YYYYMMDD
    float close { 0 };
};

struct PlanDividend {
    int exDate { 0 };
    int payDate { 0 };
    float cash { 0 };
};

struct PlanPurchase {
    int date { 0 };
    float close { 0 };
    float profit { 0 };
    float returnPct { 0 };
    float purchaseDividends { 0 };
    float reinvested { 0 };
};

struct PlanResult {
    std::vector<std::string> cells; // four per purchase (date, price, profit, return), newest first
    int shownRows { 0 };           // purchases in the table
    float currentPrice { 0 };
    std::vector<PlanPurchase> purchases; // the kept purchases, oldest first
    // Whole yuan, truncated after every purchase; 64 bits hold any plan the tab takes.
    std::int64_t invested { 0 };
    float gain { 0 };
    float shares { 0 };
    float dividends { 0 };
    int years { 1 };
    std::array<std::int64_t, 3> yearInvested {};
    std::array<float, 3> yearDividends {};
    std::array<float, 3> yearGain {};
};

// The texts the tab shows for a result: "-" for a rate when nothing was invested.
struct PlanTexts {
    std::string priceGain;
    std::string dividends;
    std::string totalReturn;
    std::string returnRate;
    std::string verdict; // "2" above 50 %, "0" below 0, else empty
    std::string totalInput;
    std::string marketValue;
    std::string cashYield;
    std::vector<std::string> yearRows; // label and rate of each window
    std::string annualRate;
    std::string annualVerdict; // "2" above 18 %, "0" below 5 %, else empty
};

// The largest amount a month the tab takes: ten digits, as many as its input shows, and totals
// its panels write in 億 with room to spare.
inline constexpr double kMostPlanAmount = 9999999999.0;

// Puts a dividend in front of the earlier ones.
void AddPlanDividend(std::deque<PlanDividend>& dividends, const std::string& exDate, const std::string& payDate, float cash, int today);

// The plan over the candles (oldest first); the current price is the newest close (previousPrice
// without candles). Candles without a positive close buy nothing, and an amount that is not above 0
// or is above kMostPlanAmount buys nothing at all. The purchases' prices are written
// with the decimals of the instrument's ticks.
PlanResult RunMonthlyPlan(double amount, int day, int years, const std::vector<PlanCandle>& candles,
    const std::deque<PlanDividend>& dividends, float previousPrice, TickTable ticks = TickTable::Stock);

// "1年2個月" for 14 purchases (texts 8128 and 8129).
std::string PlanDurationText(int rows);

PlanTexts FormatPlanResult(const PlanResult& result);
