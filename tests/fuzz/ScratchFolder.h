#pragma once
// A folder of the fuzz target's own, for as long as the program runs: the user folder of the files
// a target writes and reads back.
#include "shell/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <stdlib.h>
#include <unistd.h>

namespace fuzz {

class ScratchFolder {
public:
    ScratchFolder()
    {
        // In memory where the system offers a folder there: targets write files on every input.
        std::error_code error;
        const std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm/" : GetTempFolder();
        RemoveLeftBehind(base);
        std::string pattern = base + std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX";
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
    static constexpr std::string_view kPrefix = "quorvex-fuzz-";

    // The folders of programs that ended without cleaning up (a fault found ends a fuzzer at once).
    static void RemoveLeftBehind(const std::string& base)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(kPrefix))
                continue;
            const std::string pid = name.substr(kPrefix.size(), name.find('-', kPrefix.size()) - kPrefix.size());
            if (!pid.empty() && !std::filesystem::exists("/proc/" + pid, error))
                std::filesystem::remove_all(entry.path(), error);
        }
    }

    std::string m_path;
};

} // namespace fuzz
