#include "linux/WebViewModuleLoader.h"

#include "shell/AppFolders.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

bool g_tried = false;
const WebViewModule* g_module = nullptr;

} // namespace

const WebViewModule* LoadWebViewModule(const std::string& path)
{
    // Kept loaded: GTK and WebKit do not support being unloaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::printf("web view: the browser module cannot be loaded: %s\n", dlerror());
        return nullptr;
    }
    using Entry = const WebViewModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "QuorvexWebViewModule"));
    const WebViewModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kWebViewModuleVersion) {
        std::printf("web view: %s is not this program's browser module\n", path.c_str());
        dlclose(handle);
        return nullptr;
    }
    return module;
}

const WebViewModule* GetWebViewModule()
{
    if (!g_tried) {
        g_tried = true;
        g_module = LoadWebViewModule(GetExecutableFolder() + kWebViewModuleFile);
    }
    return g_module;
}

bool IsWebViewModuleLoaded()
{
    return g_module != nullptr;
}
