#pragma once
// One row of the information page's item list, built from an item of the data hub (or, without
// one, the "more" row that asks for the next page), and everything its opened form needs: the stock
// links and their cells, the content laid out as HTML, the item's pictures and its video thumbnail,
// each fetched through the download cache. The entry holds its item alive, so the data hub may
// refill its lists while the row is shown. Main thread only.
#include "data/MediaRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "screens/news/InformationImageRequest.h"
#include "screens/news/InformationStockLink.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class HTTPRequest;
class VC_HTMLViewer;

class InformationEntry {
public:
    static constexpr int kPictureCount = 6;

    // A picture of the item ("image", then "image1" to "image5"), held by the download cache.
    struct Picture {
        Bitmap* bitmap { nullptr };
        int width { 0 };
        int height { 0 };
        HTTPRequest* download { nullptr };
    };

    // The row of the item; without one, the "more" row, whose page the caller sets. The caller holds
    // the lock of the list the item is in.
    explicit InformationEntry(GameCenter::InformationView* view);
    ~InformationEntry();
    InformationEntry(const InformationEntry&) = delete;
    InformationEntry& operator=(const InformationEntry&) = delete;

    bool IsMoreRow() const { return !item; }
    // Fetches what the item shows that is not here yet and sizes what arrived for the viewer's
    // width; true when a picture was attached or sized, so the entry must be laid out again.
    bool LoadMedia(VC_HTMLViewer& viewer);

    int y { 0 };
    int height { 0 };
    std::string itemId;
    std::string content;
    std::string title;
    std::string date;
    int contentHeight { 0 };
    int textHeight { 0 };
    std::vector<InformationStockLink> stockLinks;
    int linkAreaHeight { 0 };
    std::unique_ptr<HtmlDocument> document { std::make_unique<HtmlDocument>() };
    bool laidOut { false };
    bool opened { false };
    bool hasMediaLink { false };
    std::string mediaLink;
    // Copied from the item when the row is built: a later page may rewrite the item meanwhile.
    std::string originalLink;
    std::string stocks;
    std::array<std::string, kPictureCount> imageAddresses;
    int page { 0 };
    std::array<Picture, kPictureCount> pictures {};
    Bitmap* thumbnail { nullptr };
    HTTPRequest* thumbnailDownload { nullptr };
    std::vector<std::unique_ptr<InformationImageRequest>> pendingPictures;
    RefPtr<GameCenter::InformationView> item;

private:
    // The pictures of the content: fetched, attached to their items and sized; true when the
    // document was laid out again.
    bool LoadContentPictures(VC_HTMLViewer& viewer, int availableWidth, float scale);
};
