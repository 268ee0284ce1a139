#pragma once
// The stocks whose per-stock lists of a data hub a shown screen waits on or reads. The hub's lists
// are shared: a screen that switches its own stock empties them, but leaves a list keyed for a
// stock another screen holds here (unless it is the stock the switching screen leaves), so that
// the other screen's awaited rows survive. Main thread only; a hub is only named, never read.
#include "Plinth/base/cslock.h"
#include "shell/LockedRecordList.h"

#include <string>

class GameCenter;

class StockListHolds {
public:
    // Counted per holder: the stock stays held until every holder let it go. A holder names the
    // page it belongs to (a page frame, for itself and its tabs), or none.
    static void Hold(const GameCenter* hub, const std::string& symbol, const void* page = nullptr);
    static void Release(const GameCenter* hub, const std::string& symbol, const void* page = nullptr);
    static bool IsHeld(const GameCenter* hub, const std::string& symbol);
    // Whether a list keyed `key` stays when a screen of the hub leaves the stock `leaving`: a list
    // of another stock stays while anyone holds it; the stock left goes, unless a holder of
    // another page than the leaving screen's (`page`, when it names one) holds it too.
    static bool Keeps(const GameCenter* hub, const std::string& key, const std::string& leaving,
        const void* page = nullptr);

    // Empties the hub's list unless it stays (Keeps); the key is read and the list emptied under
    // the list's lock, so that a reply filling it meanwhile is not taken.
    template <typename T>
    static void Clear(const GameCenter* hub, LockedRecordList<T>& list, const std::string& leaving,
        const void* page = nullptr)
    {
        CS_AutoLock guard(list.lock);
        if (!Keeps(hub, list.key, leaving, page))
            list.Clear();
    }
};
