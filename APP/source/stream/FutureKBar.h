#pragma once
// One minute bar of a future (the futures stream's bar arrays and details documents).
#include <cstdint>
#include <string>

class TreeNode;

struct FutureKBar {
    static FutureKBar FromJson(TreeNode& node);

    std::string date; // YYYYMMDD
    std::string hhmm; // hhmm
    double open { 0 };
    double high { 0 };
    double low { 0 };
    double close { 0 };
    int32_t volume { 0 };
};
