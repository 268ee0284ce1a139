#include "linux/WebViewModuleLoader.h"

#include "linux/ModuleLibrary.h"
#include "shell/AppFolders.h"

namespace {

bool g_tried = false;
const WebViewModule* g_module = nullptr;

} // namespace

const WebViewModule* LoadWebViewModule(const std::string& path)
{
    return static_cast<const WebViewModule*>(
        LoadModuleTable(path, "QuorvexWebViewModule", kWebViewModuleVersion, "web view"));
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
