#pragma once
// What a page last read of the latest-message pool's topics, kept for the market day it came on.
// The pool is emptied by the daily reset, a sleep and a logout, and a topic with nothing new to say
// (quiet as it is outside the session) sends nothing to a page that subscribes again: an empty body
// there is no message. The page then reads the body it last read of that topic on the same market
// day of the main hub's calendar (its own last state; a weekday holiday, like a weekend, is of the
// last trading day's), and the empty body once the market day has turned (the next trading
// morning's reset), so that yesterday's list does not stand under today and the page shows its no-data state.
//
// Main thread only; each page keeps its own.
#include <map>
#include <string>

class HeldTopicBodies {
public:
    // The body to parse for the destination: the pool's latest when it holds one (which is then
    // kept), else the one kept of the current market day, else empty.
    std::string Read(const std::string& destination);
    // The same rule for a body the caller already took from the pool.
    std::string Take(const std::string& destination, const std::string& latest);

private:
    struct Held {
        std::string body;
        std::string day;
    };
    std::map<std::string, Held> m_held;
};
