#pragma once
// The shipped archive (media.zip beside the program) for the fuzz targets that read the string table
// or the shipped preset tables: mounted once, its string table and preset tables loaded, then the
// preset tables emptied again, so that a target starts each input from records of its own.
#include "data/PresetTables.h"
#include "shell/AppFolders.h"
#include "shell/StringPreset.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/ZipFileSystem.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The archive as a file system (absolute paths outside it are real files).
inline ZipFileSystem& ShippedArchive()
{
    static ZipFileSystem archive;
    static const bool mounted = [] {
        const std::string path = GetExecutableFolder() + "media.zip";
        if (!archive.Mount(path.c_str(), "media", GetTempFolder().c_str())) {
            std::fprintf(stderr, "fuzz: cannot mount %s\n", path.c_str());
            std::abort();
        }
        return true;
    }();
    (void)mounted;
    return archive;
}

inline void LoadShippedMedia()
{
    static const bool loaded = [] {
        IFileSystem* previous = GetFileSystem();
        SetFileSystem(&ShippedArchive());
        LoadStringTable();
        SetStringLanguage(1);
        LoadPresetTables();
        SetFileSystem(previous);
        ClearPresetTables();
        return true;
    }();
    (void)loaded;
}

} // namespace fuzz
