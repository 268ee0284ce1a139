#include "data/LatestRequestSlots.h"

#include <algorithm>

void LatestRequestSlots::Claim(const std::string& slot, const HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    Slot& entry = m_slots[slot];
    if (entry.newest && entry.newest != request)
        entry.replaced.push_back(const_cast<HTTPRequest*>(entry.newest));
    entry.newest = request;
}

void LatestRequestSlots::CancelReplaced(
    const std::string& slot, const HTTPRequest* request, const std::function<void(HTTPRequest*)>& cancel)
{
    CS_AutoLock guard(m_lock);
    const auto found = m_slots.find(slot);
    if (found == m_slots.end() || found->second.newest != request)
        return;
    // A cancelled request's reply may run at once and settle itself here (the lock is re-entrant):
    // the list is copied first.
    const std::vector<HTTPRequest*> replaced = found->second.replaced;
    for (HTTPRequest* old : replaced)
        cancel(old);
}

void LatestRequestSlots::Withdraw(const std::string& slot, const HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    const auto found = m_slots.find(slot);
    if (found == m_slots.end() || found->second.newest != request)
        return;
    Slot& entry = found->second;
    if (entry.replaced.empty()) {
        m_slots.erase(found);
        return;
    }
    entry.newest = entry.replaced.back();
    entry.replaced.pop_back();
}

bool LatestRequestSlots::Settle(const HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        Slot& entry = it->second;
        const auto replaced = std::find(entry.replaced.begin(), entry.replaced.end(), request);
        if (replaced != entry.replaced.end()) {
            entry.replaced.erase(replaced);
            if (!entry.newest && entry.replaced.empty())
                m_slots.erase(it);
            return false;
        }
        if (entry.newest == request) {
            entry.newest = nullptr;
            if (entry.replaced.empty())
                m_slots.erase(it);
            return true;
        }
    }
    return true;
}
