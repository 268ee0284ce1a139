#include "screens/order/OrderDialogValues.h"

#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kPriceText = 9;
constexpr int kMarketText = 147;
constexpr int64_t kSharesPerLot = 1000;

} // namespace

int64_t OrderAmount(int lots, int64_t price)
{
    return static_cast<int64_t>(lots) * kSharesPerLot * price / 100;
}

std::string PriceText(int64_t price)
{
    // Two decimals of a whole number of hundredths print exactly.
    return GetString(kPriceText, static_cast<double>(price) / 100.0);
}

std::string CountText(int64_t count)
{
    // Grouped by three as the order list writes shares and amounts; a double holds every count an
    // order can reach exactly.
    std::string out;
    FormatNumberGrouped(static_cast<double>(count), out, 0, false);
    return out;
}

std::vector<std::string> OrderDialogValues(const std::string& account, const std::string& stockText, int lots,
    const std::string& kind, int64_t price)
{
    std::vector<std::string> values { account, stockText, CountText(static_cast<int64_t>(lots) * kSharesPerLot) };
    if (kind == "L") {
        values.push_back(PriceText(price));
        values.push_back(CountText(OrderAmount(lots, price)));
    } else if (kind == "M") {
        values.push_back(GetString(kMarketText));
        values.push_back("-");
    }
    return values;
}
