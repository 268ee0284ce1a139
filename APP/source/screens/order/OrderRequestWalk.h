#pragma once
// One walk over the requests of the hub's orders of the day, each order's requests under their
// lock: `visit` sees every request.
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"

template <typename Visit>
void ForEachOrderRequest(GameCenter& hub, Visit&& visit)
{
    for (int i = 0, n = hub.orderList.Count(); i < n; ++i) {
        const RefPtr<GameCenter::OrderData> order = hub.orderList.At(static_cast<size_t>(i));
        if (!order)
            continue;
        CS_AutoLock guard(order->requests.lock);
        for (const RefPtr<GameCenter::Requests>& request : order->requests.records) {
            if (request)
                visit(*request);
        }
    }
}
