#pragma once
// Media and daily research records.
// Each record is filled completely before it enters a list; readers hold counted references.
#include "data/GameCenter.h"

#include "Plinth/base/RefCountable.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TreeNode;

// A media item (nothing creates it).
class GameCenter::Media : public RefCountable {
public:
    // The members that are present.
    virtual void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string title;
    std::string releaseTime;
    std::string mediaLink;
    std::string originalLink;
    int32_t point { 0 };
    int32_t isBuy { 0 };
    int32_t type { 0 };
};

// One media item of a category, updated in place when a later page delivers it again.
class GameCenter::InformationView : public RefCountable {
public:
    // The members that are present; the others keep their values.
    void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string categoryId;
    std::string title;
    std::string content;
    std::string lecturer;
    std::string headshotImage;
    std::string videoThumbnail;
    std::array<std::string, 6> images; // "image", then "image1" to "image5"
    std::string mediaLink;
    std::string originalLink;
    std::string startTime;
    std::string stocks; // stock numbers separated by commas
    int32_t type { 0 };
    int32_t mediaType { 0 };
    int32_t point { 0 };
    bool isPermission { false };
    int32_t page { 0 }; // the page of the request that last delivered the item
};

// One media category with the items of the pages loaded so far: the listing of one search keyword
// (empty: every item), whose pages are kept only when they arrive in order.
class GameCenter::InformationCategory : public RefCountable {
public:
    ~InformationCategory() override;

    // "id", "name" and "commonFlag" when present.
    void ReadJson(TreeNode& node);
    // Starts the listing over: no items, no page loaded; the keyword stays.
    void ClearViews();

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string name;
    bool commonFlag { true }; // "commonFlag" is exactly "1"
    int32_t totalPage { 0 };
    int32_t loadedPage { 0 };
    std::string keyword; // the search keyword of the listed pages
    LockedRecordList<InformationView> views;
};

// One daily research item.
class GameCenter::NorvaneDaily : public RefCountable {
public:
    // The seven texts that are present; the page fields are the page reply's to set.
    void ReadJson(TreeNode& node);

    std::string_view KeyText() const { return id; }

    std::string id;
    std::string researchTime;
    std::string title;
    std::string link;
    std::string image;
    std::string tags;
    std::string stocks;
    bool isEnd { false };
    int32_t totalPage { 0 };
    int32_t page { 0 };
};
