/*
 * Fetches the save dialog module's function table through LoadModuleTable and starts GTK through
 * it.
 */
#include "linux/FileChooserModuleLoader.h"

#include "linux/ModuleLibrary.h"
#include "shell/AppFolders.h"

const FileChooserModule* LoadFileChooserModule(const std::string& path)
{
    return static_cast<const FileChooserModule*>(
        LoadModuleTable(path, "QuorvexFileChooserModule", kFileChooserModuleVersion, "save dialog"));
}

const FileChooserModule* GetFileChooserModule()
{
    // The first answer stays, null included: a failed load is not tried again.
    static const FileChooserModule* module = LoadFileChooserModule(GetExecutableFolder() + kFileChooserModuleFile);
    return module;
}

bool StartFileChooser()
{
    const FileChooserModule* module = GetFileChooserModule();
    return module && module->start();
}
