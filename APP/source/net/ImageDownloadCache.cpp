#include "net/ImageDownloadCache.h"

#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "shell/AppFolders.h"
#include "shell/UiMessagePost.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"

#include "Plinth/base/Sha256.h"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace {

struct CacheState {
    std::mutex lock;
    HTTPConnection* connection { nullptr };
    std::string userFolder;
    std::string createdFolder;
};

CacheState& State()
{
    static CacheState state;
    return state;
}

// The lower-cased extension of the URL's last path segment, with its dot, when it names a picture
// type; ".jpg" otherwise.
std::string ExtensionOf(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const size_t path = url.find('/', scheme + 3);
        url = path == std::string_view::npos ? std::string_view() : url.substr(path);
    }
    const std::string_view last = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    const size_t dot = last.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : last.substr(dot);
    std::string out;
    for (char c : extension) {
        if (c != '.' && !std::isalnum(static_cast<unsigned char>(c)))
            return ".jpg";
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out.size() >= 4 && out.size() <= 5 && GetImageFileType(out) != 0 ? out : ".jpg";
}

} // namespace

void SetImageDownloadConnection(HTTPConnection* connection, const std::string& userFolder)
{
    CacheState& state = State();
    std::lock_guard lock(state.lock);
    state.connection = connection;
    state.userFolder = userFolder;
    if (!state.userFolder.empty() && state.userFolder.back() != '/')
        state.userFolder += '/';
}

HTTPConnection* GetImageDownloadConnection()
{
    CacheState& state = State();
    std::lock_guard lock(state.lock);
    return state.connection;
}

std::string GetDownloadCacheFolder()
{
    CacheState& state = State();
    std::lock_guard lock(state.lock);
    const std::string folder = (state.userFolder.empty() ? GetUserFolder() : state.userFolder) + "cache/";
    if (state.createdFolder != folder) {
        // The user folder and the cache are private to the user; the folders above are the system's.
        const std::filesystem::path user = std::filesystem::path(folder).parent_path().parent_path();
        std::error_code ignored;
        std::filesystem::create_directories(user.parent_path(), ignored);
        ::mkdir(user.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        state.createdFolder = folder;
    }
    return folder;
}

std::string DownloadCachePath(std::string_view url)
{
    return GetDownloadCacheFolder() + Sha256Hex(url).substr(0, 40) + ExtensionOf(url);
}

std::string CacheFolderFile(std::string_view name)
{
    return GetDownloadCacheFolder() + std::string(name);
}

bool FetchImageCached(const std::string& url, const std::string& cachePath, Bitmap*& bitmapSlot,
    HTTPRequest*& requestSlot, bool skipCache)
{
    if (url.empty())
        return false;
    if (bitmapSlot)
        return true;
    if (!requestSlot) {
        // A file not there yet is simply a miss.
        std::error_code missing;
        if (!skipCache && CurrentImageCache && std::filesystem::exists(cachePath, missing)) {
            if (Bitmap* cached = CurrentImageCache->GetImage(cachePath)) {
                bitmapSlot = cached;
                return true;
            }
        }
        HTTPConnection* connection = GetImageDownloadConnection();
        if (!connection)
            return false;
        auto* request = new HTTPRequest(url, 1, true, false);
        request->tag = cachePath;
        request->maxResponseBytes = kMaxPictureDownloadBytes;
        request->SetCallback(&SaveDownloadedImage);
        // The screen asks from its own window's frame: the notice goes back to that window, not to
        // whichever window rendered last when the reply came.
        request->windowId = CurrentUiWindowId();
        request->TryAddRef(); // the slot's
        if (!connection->Send(request))
            request->Release(); // never queued: the creator's reference is still ours
        requestSlot = request;
    }
    if (requestSlot->status == HTTPRequest::Succeeded && CurrentImageCache)
        bitmapSlot = CurrentImageCache->GetImage(requestSlot->tag);
    return bitmapSlot != nullptr;
}

void SaveDownloadedImage(HTTPRequest* request)
{
    const std::string path = request->tag;
    // A failed or empty reply leaves what the cache has: a good picture is never replaced by nothing.
    if (request->status == HTTPRequest::Succeeded && !request->response.empty()
        && static_cast<int64_t>(request->response.size()) <= kMaxPictureDownloadBytes && !path.empty()) {
        GetDownloadCacheFolder(); // the folder may have gone since the path was made
        ReplaceFileContents(path, request->response);
    }
    if (request->windowId > 0)
        BroadcastUiMessage(EventImageDownloaded, 0, 0, request->windowId);
    else
        PostCurrentUiMessage(EventImageDownloaded, 0, 0);
}
