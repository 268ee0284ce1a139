/*
 * Opens a shared module, fetches its table through the entry function and hands it out only if the
 * version matches.
 */
#include "linux/ModuleLibrary.h"

#include <dlfcn.h>

#include <cstdio>

const void* LoadModuleTable(const std::string& path, const char* entry, int version, const char* what)
{
    // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps
    // the module's symbols to itself.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::printf("%s: the module cannot be loaded: %s\n", what, dlerror());
        return nullptr;
    }
    using Entry = const void* (*)();
    auto function = reinterpret_cast<Entry>(dlsym(handle, entry));
    const void* table = function ? function() : nullptr;
    // Every table starts with its int version.
    if (!table || *static_cast<const int*>(table) != version) {
        std::printf("%s: %s is not this program's module\n", what, path.c_str());
        dlclose(handle);
        return nullptr;
    }
    return table;
}
