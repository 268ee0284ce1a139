#pragma once
// A folder of the fuzz target's own, for as long as the program runs: the user folder of the files
// a target writes and reads back.
#include "shell/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <fstream>
#include <string_view>
#include <stdlib.h>

namespace fuzz {

class ScratchFolder {
public:
    ScratchFolder()
    {
        // In memory where the system offers a folder there: targets write files on every input.
        std::error_code error;
        const std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm/" : GetTempFolder();
        std::string pattern = base + "quorvex-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern + "/";
        std::filesystem::create_directories(m_path + "cache");
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/".
    const std::string& Path() const { return m_path; }

    void Write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream out(m_path + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string m_path;
};

} // namespace fuzz
