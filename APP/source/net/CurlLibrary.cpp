/*
 * Opens libcurl with dlopen, looks up its functions by name into one shared table and initialises
 * it. LoadCurlLibrary does this once and remembers the outcome, so a failed load is not tried
 * again later. Curl returns the same table without a check, which is why a successful
 * LoadCurlLibrary must come first.
 */
#include "net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

CurlLibrary g_library;
// Stays null after a failure, when g_library may already hold some of the pointers, so this and
// not the table tells whether loading worked.
const CurlLibrary* g_loaded = nullptr;

template <typename Function>
bool Find(void* module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(module, name));
    return function != nullptr;
}

const CurlLibrary* Load()
{
    // Kept for the life of the process: transfers' handles outlive any one user of them.
    void* module = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        std::fprintf(stderr, "http: %s cannot be loaded: %s\n", kLibraryName, why ? why : "unknown error");
        return nullptr;
    }
    CurlLibrary& l = g_library;
    // The chain stops at the first name not found; the pointers after it stay null.
    const bool found = Find(module, "curl_global_init", l.global_init) && Find(module, "curl_easy_init", l.easy_init)
        && Find(module, "curl_easy_cleanup", l.easy_cleanup) && Find(module, "curl_easy_reset", l.easy_reset)
        && Find(module, "curl_easy_setopt", l.easy_setopt) && Find(module, "curl_easy_perform", l.easy_perform)
        && Find(module, "curl_easy_getinfo", l.easy_getinfo) && Find(module, "curl_easy_strerror", l.easy_strerror)
        && Find(module, "curl_free", l.free) && Find(module, "curl_slist_append", l.slist_append)
        && Find(module, "curl_slist_free_all", l.slist_free_all) && Find(module, "curl_url", l.url)
        && Find(module, "curl_url_cleanup", l.url_cleanup) && Find(module, "curl_url_set", l.url_set)
        && Find(module, "curl_url_get", l.url_get) && Find(module, "curl_version_info", l.version_info);
    if (!found) {
        std::fprintf(stderr, "http: %s lacks a function this program needs\n", kLibraryName);
        return nullptr;
    }
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "http: %s cannot be initialised\n", kLibraryName);
        return nullptr;
    }
    return &l;
}

} // namespace

const CurlLibrary* LoadCurlLibrary()
{
    static std::once_flag once;
    // Threads that call during the load wait here until it ends, so they can read g_loaded without
    // a lock.
    std::call_once(once, [] { g_loaded = Load(); });
    return g_loaded;
}

const CurlLibrary& Curl()
{
    return g_library;
}
