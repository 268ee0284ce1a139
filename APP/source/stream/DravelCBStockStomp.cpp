/*
 * Gives the convertible-bond quotes a pool of clients apart from the base class's, reached through
 * static functions that pass their arguments on to it. The pool object is made on first use, and
 * CreatePool then fills it with clients of this class. HoldOn, UnsubscribeOn and MarkGapsOnRestore
 * take the pool as an argument, which lets the inherited code work on this one.
 */
#include "stream/DravelCBStockStomp.h"

#include "net/StompClientPool.h"

StompClientPool& DravelCBStockStomp::BondPool()
{
    static StompClientPool pool;
    return pool;
}

void DravelCBStockStomp::CreatePool()
{
    // The factory makes this class, not its base, so GetName answers "DravelCBStockStomp" for
    // these clients.
    BondPool().CreatePool(PoolSize, [] { return std::make_unique<DravelCBStockStomp>(); });
    MarkGapsOnRestore(BondPool());
}

bool DravelCBStockStomp::SubscribeOnPool(const std::string& symbol, std::string& id)
{
    return BondPool().SubscribeOnPool(symbol, id);
}

void DravelCBStockStomp::UnsubscribeSymbol(const std::string& symbol)
{
    UnsubscribeOn(BondPool(), symbol);
}

void DravelCBStockStomp::HoldSymbol(const std::string& symbol)
{
    HoldOn(BondPool(), symbol);
}

void DravelCBStockStomp::ReleaseSymbol(const std::string& symbol)
{
    BondPool().ReleaseOnPool(symbol);
}

int DravelCBStockStomp::HolderCount(const std::string& symbol)
{
    return BondPool().HolderCount(symbol);
}

float DravelCBStockStomp::AwaySeconds(const std::string& symbol)
{
    return BondPool().AwaySeconds(symbol);
}

void DravelCBStockStomp::ResetPool()
{
    BondPool().ResetPool();
}

void DravelCBStockStomp::TickPool(float elapsedSeconds)
{
    BondPool().TickPool(elapsedSeconds);
}

void DravelCBStockStomp::DisconnectPool()
{
    BondPool().DisconnectPool();
}

void DravelCBStockStomp::DestroyPool()
{
    BondPool().DestroyPool();
}
