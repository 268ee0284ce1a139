#pragma once
// One warning topic of the stock list: its destination, the subscription that carries it, the
// string-table text that labels its warnings, and the stocks of its latest message with their times.
#include <cstdint>
#include <map>
#include <string>

struct TopicItem {
    // The stocks of a message {"stocks":[{"stockNo","time"},...]}: the first time of a stock wins.
    // An empty body, or one that does not parse (cut on its way), changes nothing; a whole one
    // replaces the stocks.
    void ParseStocks(const std::string& body);

    std::string topic;
    std::string subscriptionId;
    int32_t labelTextId { 0 };
    std::map<std::string, std::string> stocks;
};
