#include "ImageDownloadCache.h"

#include "AppFolders.h"
#include "HTTPConnection.h"
#include "HTTPRequest.h"

#include <Sha256.h>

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

// The lower-cased extension of the URL's last path segment, with its dot; empty when it has none or
// it is not a short run of letters and digits.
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
    if (dot == std::string_view::npos)
        return {};
    const std::string_view extension = last.substr(dot + 1);
    if (extension.empty() || extension.size() > 5)
        return {};
    std::string out = ".";
    for (char c : extension) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return {};
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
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
