/*
 * Turns one information record into the data its row shows, then gathers the row's pictures over
 * repeated passes. The constructor takes over the record's fields; each LoadMedia call picks up
 * pictures that have become available and returns true if the row changed. A picture not yet there
 * keeps its download pointer between passes, and the destructor releases those still held.
 */
#include "screens/news/InformationEntry.h"

#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ShapeTexture.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/news/InformationText.h"
#include "shell/StringPreset.h"
#include "shell/VideoLink.h"
#include "ui/GameContext.h"

namespace {

constexpr int kMoreRowText = 9104;

// The picture's own size in pixels: its texture's, which the window's rescale of the cached
// picture leaves as the file has it.
PictureSize SizeOf(Bitmap& bitmap, float scale, int availableWidth)
{
    int width = bitmap.GetWidth();
    int height = bitmap.GetHeight();
    if (ShapeTexture* texture = bitmap.GetTexture()) {
        width = texture->GetImageWidth();
        height = texture->GetImageHeight();
    }
    return FitPictureSize(width, height, scale, availableWidth);
}

void ReleaseDownload(HTTPRequest*& download)
{
    // The pointer is taken by reference and nulled, so a second call for the same download does
    // nothing.
    if (download) {
        download->Release();
        download = nullptr;
    }
}

} // namespace

InformationEntry::InformationEntry(GameCenter::InformationView* view)
    : item(view)
{
    // A null record makes the row that stands for more entries: it has a title only, and LoadMedia
    // returns at once for it.
    if (!item) {
        title = GetString(kMoreRowText);
        return;
    }
    itemId = item->id;
    content = ContentWithLineBreaks(item->content);
    title = item->title;
    mediaLink = item->mediaLink;
    originalLink = item->originalLink;
    stocks = item->stocks;
    imageAddresses = item->images;
    hasMediaLink = !mediaLink.empty();
    page = item->page;
    date = StartDateText(item->startTime);
    stockLinks = StockLinksOf(stocks);
}

InformationEntry::~InformationEntry()
{
    for (Picture& picture : pictures) {
        picture.bitmap = nullptr;
        ReleaseDownload(picture.download);
    }
    thumbnail = nullptr;
    ReleaseDownload(thumbnailDownload);
    pendingPictures.clear();
}

bool InformationEntry::LoadMedia(VC_HTMLViewer& viewer)
{
    if (!item)
        return false;
    // The margin counts on both sides: a viewer of 400 with a margin of 10 leaves 380 for
    // pictures.
    const int availableWidth = viewer.GetWidth() - 2 * viewer.GetClientMargin();
    const float scale = CurrentScaleX;
    // Content pictures hang from the laid-out document, so they are not looked for before laidOut
    // is set.
    bool changed = laidOut && LoadContentPictures(viewer, availableWidth, scale);

    // pictures and imageAddresses share their index, so pictures must never be the longer of the
    // two.
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const std::string& address = imageAddresses[k];
        Picture& picture = pictures[k];
        if (address.empty() || picture.bitmap || !IsWebAddress(address))
            continue;
        if (FetchImageCached(address, DownloadCachePath(address), picture.bitmap, picture.download, false)) {
            const PictureSize size = SizeOf(*picture.bitmap, scale, availableWidth);
            picture.width = size.width;
            picture.height = size.height;
            changed = true;
        }
    }

    // Once the thumbnail is there this block is skipped, so its texture is not made again on every
    // pass.
    if (hasMediaLink && !thumbnail) {
        const std::string videoId = YouTubeVideoId(mediaLink);
        if (!videoId.empty()) {
            const std::string address = YouTubeThumbnailUrl(videoId);
            if (FetchImageCached(address, DownloadCachePath(address), thumbnail, thumbnailDownload, false)) {
                // Read again from its file at the picture's own size.
                thumbnail->Clear();
                thumbnail->CreateTexture();
                changed = true;
            }
        }
    }
    return changed;
}

bool InformationEntry::LoadContentPictures(VC_HTMLViewer& viewer, int availableWidth, float scale)
{
    bool relayout = false;
    for (HtmlItem* picture : document->CollectItems()) {
        // A picture attached by an earlier pass keeps its size and needs nothing more.
        if (picture->type != HtmlItem::TypeImage || picture->image || !IsWebAddress(picture->text))
            continue;
        const std::string& address = picture->text;
        InformationImageRequest* pending = nullptr;
        // Images with the same address share one waiting request. When it completes it serves the
        // first of them; the next then finds no open request and starts its own.
        for (const auto& request : pendingPictures) {
            if (request->url == address && !request->picture) {
                pending = request.get();
                break;
            }
        }
        if (pending) {
            if (!FetchImageCached(address, DownloadCachePath(address), pending->picture, pending->download, false))
                continue;
            picture->image = pending->picture;
            // A size the HTML gave stays, and the line keeps its place.
            if (picture->width <= 0 && picture->height <= 0) {
                const PictureSize size = SizeOf(*pending->picture, scale, availableWidth);
                picture->width = size.width;
                picture->height = size.height;
                relayout = true;
            }
            continue;
        }
        auto request = std::make_unique<InformationImageRequest>(address);
        if (FetchImageCached(address, DownloadCachePath(address), request->picture, request->download, false)) {
            const PictureSize size = SizeOf(*request->picture, scale, availableWidth);
            picture->image = request->picture;
            picture->width = size.width;
            picture->height = size.height;
            picture->sourceWidth = 1.0f;
            picture->sourceHeight = 1.0f;
            relayout = true;
        } else {
            // Kept so that the next pass goes on with this download instead of starting another.
            pendingPictures.push_back(std::move(request));
        }
    }
    if (!relayout)
        return false;
    // The lines are laid out first, then the document is put into the viewer just long enough to
    // read its new height, and the viewer's own document is put back. Without the last step the
    // viewer would go on showing this entry's text.
    document->LayoutLines(true);
    HtmlDocument* kept = viewer.GetDocument();
    viewer.SetDocument(document.get(), true);
    textHeight = viewer.contentHeight;
    contentHeight = textHeight;
    viewer.SetDocument(kept, true);
    return true;
}
