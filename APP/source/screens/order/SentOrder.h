#pragma once
// An order whose reply never came (or could not be read), and what the account read after it says of
// it. The service echoes nothing of an order but the request id of its reply, and the account holds
// every client's orders of the member, so no order on it can be proved to be this one: a new order
// like it (stock, side, lots, kind and limit price) that the account was not known to hold when it
// went and that no other reply of this client named may be it or another client's. None means it was
// not placed; any means it could not be confirmed, and they are the orders to check. A change or a
// cancel is of a known order, whose state the account tells: a new cancel on it means it is
// cancelled, a new change like the one sent that it is changed, none that it was left as it was.
#include "screens/order/OrderTicket.h"

#include <set>
#include <string>
#include <vector>

class GameCenter;

struct SentOrder {
    OrderTicket ticket;
    std::set<std::string> known; // request ids the account was known to hold when it went

    // The request ids the hub holds (the account's orders, the day's requests, the replies of this
    // client) and those given besides.
    static std::set<std::string> KnownRequests(GameCenter& hub, const std::set<std::string>& besides = {});
};

struct SentOrderOutcome {
    enum Kind {
        NotDone,     // nothing like it on the account: not placed, not changed, not cancelled
        Done,        // a change or cancel: the order on the account is changed or cancelled so
        Unconfirmed, // cannot be told; `orders` names those like it to check, if any
    };
    Kind kind { Unconfirmed };
    std::vector<std::string> orders; // order ids: the like new orders, or the changed or cancelled one
};

// What the hub's account state (read after the failure) says of the order.
SentOrderOutcome FindSentOrder(const SentOrder& sent, GameCenter& hub);
