#include "stream/DravelStockMatchingStomp.h"

#include "Plinth/base/cslock.h"
#include "stream/StreamEvents.h"

namespace {

CS_Lock& InstanceLock()
{
    static CS_Lock lock;
    return lock;
}

} // namespace

DravelStockMatchingStomp::DravelStockMatchingStomp()
    : StockTopicStomp(4103, EventMatchingStreamError, false)
{
}

DravelStockMatchingStomp& DravelStockMatchingStomp::Instance()
{
    static DravelStockMatchingStomp client;
    CS_AutoLock lock(InstanceLock());
    return client;
}

void DravelStockMatchingStomp::DisconnectInstance()
{
    CS_AutoLock lock(InstanceLock());
    Instance().Disconnect();
}
