#pragma once
// Convertible-bond records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// One convertible bond.
class GameCenter::ConvertibleBond : public RefCountable {
public:
    std::string_view KeyText() const { return cbId; }

    std::string cbId;
};

// One row of the convertible-bond logic service; also held by value in the hub.
class GameCenter::ConvertibleBondStrategy : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};

// One bond of the lecturer's overall list.
class GameCenter::ConvertibleBond_ZP : public RefCountable {
public:
    std::string_view KeyText() const { return key; }

    std::string key;
};
