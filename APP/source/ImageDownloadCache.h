#pragma once
// Pictures from the network (thumbnails, covers, avatars) cached as files. A screen calls
// FetchImageCached from its per-frame update until it returns true; the first call for a picture that
// is not cached sends one GET on the shared connection, the reply is stored on the worker thread and
// UI message 336 tells the screens to try again.
//
// Cache files live in the "cache" folder of the user folder, named from a hash of their URL, so that
// no reply can choose where it is written and two pictures never share a file.

#include <string>
#include <string_view>

class Bitmap;
class HTTPConnection;
class HTTPRequest;

constexpr int EventImageDownloaded = 336;

// Called once at start-up with the shared connection and the user folder.
void SetImageDownloadConnection(HTTPConnection* connection, const std::string& userFolder);
// The cache folder, ending in "/" (created with mode 0700 when missing).
std::string GetDownloadCacheFolder();
// Where the picture of a URL is cached: a hash of the whole URL, with the lower-cased extension of its
// last path segment when it has a short one ("…/Photo.JPG?x=1" → "<hash>.jpg").
std::string DownloadCachePath(std::string_view url);
// A file of the program's own naming in the cache folder (spooled uploads, the fetcher's profile).
std::string CacheFolderFile(std::string_view name);
