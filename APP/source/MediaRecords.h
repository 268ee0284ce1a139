#pragma once
// Media and daily research records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "GameCenter.h"

#include <RefCountable.h>
#include <string>
#include <string_view>

// A media item (nothing creates it).
class GameCenter::Media : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
};

// One media item of a category.
class GameCenter::InformationView : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
};

// One media category with its loaded items.
class GameCenter::InformationCategory : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
    LockedRecordList<InformationView> views;
};

// One daily research item.
class GameCenter::NorvaneDaily : public RefCountable {
public:
    std::string_view KeyText() const { return id; }

    std::string id;
};
