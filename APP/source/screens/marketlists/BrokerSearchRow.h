#pragma once
// One row of the broker search dialog's list of recent or favourite branches.
#include <string>

struct BrokerSearchRow {
    int top { 0 };
    int height { 0 };
    bool favourite { false };
    std::string code;
    std::string name;
};
