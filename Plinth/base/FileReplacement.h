#pragma once

#include "Plinth/base/IFileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A save that never destroys what was saved before. The new contents go to a temporary file beside
// the path; every write and the close are checked, and only when all of them succeeded does the
// temporary file take the path's place, in one rename. A replacement that fails, or that is dropped
// before Commit, removes its temporary file and leaves the old file as it was: a full disk costs
// the new contents, never the old ones. Everything goes through the global file system.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The temporary file, for writers that take a handle; null when it could not be made.
    FileHandle Handle() const { return m_file; }
    // False (and the replacement fails) when not every byte was written.
    bool Write(std::string_view bytes);
    // Closes the temporary file and renames it over the path, provided the temporary file was
    // made, every Write succeeded, written (the result of the caller's own writes through Handle)
    // holds and the close succeeded. False, with the old file untouched, otherwise. Once only.
    bool Commit(bool written = true);

private:
    void Discard();

    std::string m_path;
    std::string m_temporary;
    FileHandle m_file { nullptr };
    bool m_failed { false };
};

// The bytes as the whole new contents of the file, through a FileReplacement.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);
bool ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes);
