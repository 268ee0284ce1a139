#pragma once
// Pictures from the network (thumbnails, covers, avatars) cached as files. A screen calls
// FetchImageCached from its per-frame update until it returns true; the first call for a picture that
// is not cached sends one GET on the shared connection, the reply is stored on the worker thread and
// UI message 336 tells the screens of the window that asked to try again.
//
// Cache files live in the "cache" folder of the user folder, named from a hash of their URL, so that
// no reply can choose where it is written and two pictures never share a file.

#include <cstdint>
#include <string>
#include <string_view>

class Bitmap;
class HTTPConnection;
class HTTPRequest;

constexpr int EventImageDownloaded = 336;
// The largest picture a download takes; a longer reply fails and leaves the cache as it was.
constexpr int64_t kMaxPictureDownloadBytes = int64_t(8) << 20;

// Called once at start-up with the shared connection and the user folder.
void SetImageDownloadConnection(HTTPConnection* connection, const std::string& userFolder);
HTTPConnection* GetImageDownloadConnection();
// The cache folder, ending in "/" (created with mode 0700 when missing).
std::string GetDownloadCacheFolder();
// Where the picture of a URL is cached: a hash of the whole URL, with the lower-cased extension of its
// last path segment when it names a picture type ("…/Photo.PNG?x=1" gives "<hash>.png"), else ".jpg"
// (the decoders also take a PNG under that name).
std::string DownloadCachePath(std::string_view url);
// A file of the program's own naming in the cache folder (spooled uploads, the fetcher's profile).
std::string CacheFolderFile(std::string_view name);

// True when the bitmap slot holds the picture. The first call for a picture that is not cached sends
// its download and keeps a reference to the request in requestSlot, which the caller releases; later
// calls look at that request. skipCache downloads again even when the file is there.
bool FetchImageCached(const std::string& url, const std::string& cachePath, Bitmap*& bitmapSlot,
    HTTPRequest*& requestSlot, bool skipCache);
// The completion callback of a download (worker thread): stores a good reply in the cache file in
// one step and tells the window that was current when it was asked for with message 336 (the
// current window when none was).
void SaveDownloadedImage(HTTPRequest* request);
