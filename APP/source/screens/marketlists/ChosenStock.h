#pragma once
// One stock chosen for the comparison, a row of the chooser's list.
#include <cstdint>
#include <string>

struct ChosenStock {
    int32_t y { 0 };
    int32_t height { 0 };
    std::string label; // code, one blank, name
    std::string code;
    // Rows are never marked deleted here; the drop order skips such rows.
    bool deleted { false };
};
