#pragma once
// The newest request of each kind of reply that replaces what the one before it stored (the minute
// bars of one list, or of one stock's stream): a request for another stock, or the same one again,
// takes the place of the one still on its way. That one's reply is dropped whenever it comes, so a
// late reply for the stock just left neither overwrites the new stock's bars nor is waited for, and
// it is cancelled so that its transfer frees its worker. Requests are known by identity only: the
// slots keep no reference (a request keeps its window's hub alive until its reply has run). Any
// thread.
#include "Plinth/base/cslock.h"

#include <functional>
#include <map>
#include <vector>
#include <string>

class HTTPRequest;

class LatestRequestSlots {
public:
    // The request becomes the newest of its slot, before it is sent (its reply may come at once).
    void Claim(const std::string& slot, const HTTPRequest* request);
    // After the request was sent: every request of the slot it replaced whose reply has not come
    // yet is handed to `cancel`, under the slots' lock, so that it is alive while it is cancelled.
    void CancelReplaced(const std::string& slot, const HTTPRequest* request, const std::function<void(HTTPRequest*)>& cancel);
    // The claim of a request that could not be sent is taken back: the newest one replaced whose
    // reply is still awaited is the newest again.
    void Withdraw(const std::string& slot, const HTTPRequest* request);
    // On a reply: false when a later request of its slot took its place (the reply is dropped);
    // true for the newest one (its slot is freed) and for a request never claimed.
    bool Settle(const HTTPRequest* request);

private:
    struct Slot {
        const HTTPRequest* newest { nullptr };
        // Replaced, their replies not come yet, in the order they were sent.
        std::vector<HTTPRequest*> replaced;
    };
    CS_Lock m_lock;
    std::map<std::string, Slot> m_slots;
};
