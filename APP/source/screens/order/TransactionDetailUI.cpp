#include "screens/order/TransactionDetailUI.h"

#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderValueList.h"
#include "shell/StringPreset.h"

#include <string>
#include <vector>

namespace {

constexpr int64_t kSharesPerLot = 1000;
constexpr int kMarketText = 147;
// The order's state: resting, partly filled, filled, cancelled.
constexpr int kRestingText = 1201;
constexpr int kPartlyFilledText = 1202;
constexpr int kFilledText = 1203;
constexpr int kCancelledText = 1204;

int StateText(const OrderRow& row)
{
    if (row.IsCancelled())
        return kCancelledText;
    if (row.filledLots <= 0)
        return kRestingText;
    return row.LotsLeft() > 0 ? kPartlyFilledText : kFilledText;
}

} // namespace

void TransactionDetailUI::SetOrder(const OrderRow& row)
{
    TakeOrder(row);
    const std::vector<std::string> values { row.oid, row.symbol + " " + row.name, CountText(row.lots * kSharesPerLot),
        row.ot == "L" ? PriceText(row.price) : GetString(kMarketText), CountText(row.filledLots * kSharesPerLot),
        GetString(StateText(row)) };
    FillValueList(m_content, values);
}
