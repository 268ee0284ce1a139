#include "screens/news/InformationItem.h"

#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "Plinth/display/Bitmap.h"

InformationItem::~InformationItem()
{
    if (pictureDownload)
        pictureDownload->Release();
}

bool InformationItem::LoadImage()
{
    if (picture || imageAddress.empty())
        return false;
    if (!FetchImageCached(imageAddress, DownloadCachePath(imageAddress), picture, pictureDownload, false))
        return false;
    // Read again from its file at the picture's own size.
    picture->Clear();
    picture->CreateTexture();
    return true;
}
