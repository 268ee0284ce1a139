/*
 * Keeps, per slot, the requests still awaiting a reply and marks each one with the request that
 * displaced it. A sender calls Claim first, then CancelReplaced once the request is sent or
 * Withdraw if it could not be; the reply calls Settle, which removes the entry and tells whether
 * to keep the reply.
 */
#include "data/LatestRequestSlots.h"

#include <algorithm>

bool LatestRequestSlots::Claim(
    const std::string& slot, const HTTPRequest* request, const std::string& stock, const std::string& what)
{
    CS_AutoLock guard(m_lock);
    std::vector<Pending>& pending = m_slots[slot];
    // This pass runs before anything is marked, so a refused request changes nothing. Replaced
    // entries do not count: after stock A, then B, a new request for A is sent although the first
    // one is still on its way.
    for (const Pending& entry : pending) {
        if (!entry.replacedBy && entry.request != request && entry.what == what)
            return false;
    }
    for (Pending& entry : pending) {
        // An entry already replaced keeps its first replacer. With A, B and C claimed for three
        // stocks, A points to B and B to C, so withdrawing C revives B but not A.
        if (!entry.replacedBy && entry.stock != stock)
            entry.replacedBy = request;
    }
    pending.push_back({ const_cast<HTTPRequest*>(request), stock, what, nullptr });
    return true;
}

void LatestRequestSlots::CancelReplaced(
    const std::string& slot, const HTTPRequest* request, const std::function<void(HTTPRequest*)>& cancel)
{
    CS_AutoLock guard(m_lock);
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
        return;
    // A cancelled request's reply may run at once and settle itself here (the lock is re-entrant):
    // the requests are gathered first.
    std::vector<HTTPRequest*> replaced;
    // Only the pointer is compared, so this also works when the new request has already been
    // settled and its own entry is gone.
    for (const Pending& entry : found->second) {
        if (entry.replacedBy == request)
            replaced.push_back(entry.request);
    }
    for (HTTPRequest* old : replaced)
        cancel(old);
}

void LatestRequestSlots::Withdraw(const std::string& slot, const HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    const auto found = m_slots.find(slot);
    if (found == m_slots.end())
        return;
    std::vector<Pending>& pending = found->second;
    std::erase_if(pending, [request](const Pending& entry) { return entry.request == request; });
    for (Pending& entry : pending) {
        if (entry.replacedBy == request)
            entry.replacedBy = nullptr;
    }
    // Slots without pending requests are removed, so the map does not grow with every slot name
    // ever used.
    if (pending.empty())
        m_slots.erase(found);
}

bool LatestRequestSlots::Settle(const HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    // A reply brings only its request, not the slot, so all slots are searched.
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        std::vector<Pending>& pending = it->second;
        const auto entry = std::find_if(pending.begin(), pending.end(), [request](const Pending& p) { return p.request == request; });
        if (entry == pending.end())
            continue;
        // Read before the erase, which invalidates the entry.
        const bool kept = !entry->replacedBy;
        pending.erase(entry);
        if (pending.empty())
            m_slots.erase(it);
        // Returning here also matters for the loop: the slot's iterator may just have been erased
        // and must not be advanced.
        return kept;
    }
    return true;
}
