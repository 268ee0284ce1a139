#pragma once
// One stock of a signal list that a topic feed of the main frame keeps.
#include <string>

struct SignalEntry {
    std::string stockNo;
    std::string time; // as sent
    float price { 0 };
    float priceSpread { 0 };
    float priceSpreadRate { 0 };
    int spreadType { 0 };
};
