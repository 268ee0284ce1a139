/*
 * Stores a login's product number on the hub together with the matching name, leaving both
 * unchanged for a number out of range.
 */
#include "data/ProductSelection.h"

#include "data/GameCenter.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kFirstProductName = 30000;

} // namespace

void SelectProductOnHub(GameCenter* hub, int product)
{
    if (!hub || product < 0 || product >= kProductCount)
        return;
    hub->SelectProduct(product);
    // Names are two ids apart: product 3 takes text 30006.
    hub->productName = GetString(kFirstProductName + 2 * product);
}
