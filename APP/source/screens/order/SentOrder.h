#pragma once
// An order whose reply never came (or could not be read), and what the account read after it says of
// it. The account holds every client's orders of the member, so an order like it is not taken for it
// unless it is new since it went (no request the account was known to hold then, none that another
// reply of this client named) and was made while it was out, by the service's time of the request. A
// sole such order is its own; none, and nothing new like it elsewhere, means it was not placed; more
// than one, or a like order the times cannot place (a clock apart from the service's), cannot be told.
#include "screens/order/OrderTicket.h"

#include <cstdint>
#include <set>
#include <string>

class GameCenter;

struct SentOrder {
    OrderTicket ticket;
    std::set<std::string> known; // request ids the account was known to hold when it went
    int64_t sentAt { 0 };        // Taiwan time it went, in seconds
    int64_t answeredAt { 0 };    // Taiwan time its failure came back

    // The request ids the hub holds (the account's orders, the day's requests, the replies of this
    // client) and those given besides.
    static std::set<std::string> KnownRequests(GameCenter& hub, const std::set<std::string>& besides = {});
};

struct SentOrderOutcome {
    enum Kind { Placed, NotPlaced, Unknown };
    Kind kind { Unknown };
    std::string oid; // of the order placed
};

// What the hub's account state (read after the failure) says of the order.
SentOrderOutcome FindSentOrder(const SentOrder& sent, GameCenter& hub);
