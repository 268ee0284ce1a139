#pragma once
// The quote stream of the convertible-bond pages: the same stream, destinations and hub records as
// DravelStockStomp, on a pool of its own; its pool disconnect posts nothing.
#include "stream/DravelStockStomp.h"

class DravelCBStockStomp : public DravelStockStomp {
public:
    static void CreatePool();
    static bool SubscribeOnPool(const std::string& symbol, std::string& id);
    static void UnsubscribeSymbol(const std::string& symbol);
    static void HoldSymbol(const std::string& symbol);
    static void ReleaseSymbol(const std::string& symbol);
    static int HolderCount(const std::string& symbol);
    // Seconds the held symbol's quote has gone without a connected client of this pool carrying it.
    static float AwaySeconds(const std::string& symbol);
    static void ResetPool();
    static void TickPool(float elapsedSeconds);
    static void DisconnectPool();
    static void DestroyPool();

    std::string GetName() const override { return "DravelCBStockStomp"; }

private:
    static StompClientPool& BondPool();
};
