#include "shell/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string EnvOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

} // namespace

std::string GetExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return WithSlash(exe.parent_path().string());
}

std::string GetUserFolder()
{
    std::string base = EnvOrEmpty("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (base.empty() || base.front() != '/')
        base = WithSlash(HomeFolder()) + ".local/share";
    return WithSlash(base) + "quorvex/";
}

std::string GetTempFolder()
{
    const std::string temp = EnvOrEmpty("TMPDIR");
    return WithSlash(temp.empty() ? std::string("/tmp") : temp);
}
