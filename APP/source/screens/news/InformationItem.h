#pragma once
// One row of a web information list: its title and date, the page it opens (or the id its page's
// address is asked by), a picture of the download cache, and the flags of the paging lists.
#include "Plinth/html/HtmlDocument.h"

#include <memory>
#include <string>

class Bitmap;
class HTTPRequest;

class InformationItem {
public:
    InformationItem() = default;
    ~InformationItem();
    InformationItem(const InformationItem&) = delete;
    InformationItem& operator=(const InformationItem&) = delete;

    // Fetches the item's picture through the download cache; true when it has just arrived.
    bool LoadImage();

    int top { 0 };
    int height { 0 };
    std::string title;
    std::string dateText;
    std::string itemId;
    std::string link;
    std::string imageAddress;
    int page { 0 };
    bool endOfList { false };
    bool opened { false };
    bool loadMoreRow { false };
    std::unique_ptr<HtmlDocument> document;
    // Held by the download cache.
    Bitmap* picture { nullptr };
    HTTPRequest* pictureDownload { nullptr };
};
