/*
 * Holds the one sell/buy client, a function-local static built on first use, with a lock of its
 * own that Instance and DisconnectInstance share.
 */
#include "stream/DravelStockSellBuyStomp.h"

#include "Plinth/base/cslock.h"
#include "stream/StreamEvents.h"

namespace {

CS_Lock& InstanceLock()
{
    static CS_Lock lock;
    return lock;
}

} // namespace

DravelStockSellBuyStomp::DravelStockSellBuyStomp()
    : StockTopicStomp(4111, EventSellBuyStreamError, true)
{
}

DravelStockSellBuyStomp& DravelStockSellBuyStomp::Instance()
{
    static DravelStockSellBuyStomp client;
    CS_AutoLock lock(InstanceLock());
    return client;
}

void DravelStockSellBuyStomp::DisconnectInstance()
{
    CS_AutoLock lock(InstanceLock());
    // Instance() takes the same lock again, so this relies on a lock its owning thread can
    // re-enter.
    Instance().Disconnect();
}
