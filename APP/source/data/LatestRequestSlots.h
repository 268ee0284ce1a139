#pragma once
// The requests on their way of each kind of reply that replaces what the one before it stored (the
// minute bars of one list, or of one stock's stream). A request for another stock takes the place
// of those still on their way: their replies are dropped whenever they come, so a late reply for
// the stock just left neither overwrites the new stock's bars nor is waited for, and they are
// cancelled so that their transfers free their workers. A request asking what one on its way asks
// already (the same address and arguments; two screens of a window keep asking a shown stock's
// bars) is not sent: its asker waits for that reply. Another request for the same stock goes as
// well, and the reply of each is kept. Requests are known by identity only: the slots keep no
// reference (a request keeps its window's hub alive until its reply has run). Any thread.
#include "Plinth/base/cslock.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class HTTPRequest;

class LatestRequestSlots {
public:
    // Before the request is sent (its reply may come at once): false when a request of the slot
    // whose reply is still kept asks `what` already, and the request is not to be sent. Otherwise
    // the request joins the slot, and the requests on their way for a stock other than `stock` are
    // replaced by it.
    bool Claim(const std::string& slot, const HTTPRequest* request, const std::string& stock, const std::string& what);
    // After the request was sent: every request it replaced whose reply has not come yet is handed
    // to `cancel`, under the slots' lock, so that it is alive while it is cancelled.
    void CancelReplaced(const std::string& slot, const HTTPRequest* request, const std::function<void(HTTPRequest*)>& cancel);
    // The claim of a request that could not be sent is taken back: the requests it replaced are
    // kept again.
    void Withdraw(const std::string& slot, const HTTPRequest* request);
    // On a reply: false when a request for another stock took its place (the reply is dropped);
    // true when it is kept and for a request never claimed.
    bool Settle(const HTTPRequest* request);

private:
    struct Pending {
        HTTPRequest* request { nullptr };
        std::string stock;
        std::string what;
        // The request for another stock that took its place; null while its reply is kept.
        const HTTPRequest* replacedBy { nullptr };
    };
    CS_Lock m_lock;
    // Per slot, the requests whose replies have not come, in the order they were claimed.
    std::map<std::string, std::vector<Pending>> m_slots;
};
