#include "linux/UserFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the group's and others' rights from what an older version left in the folder (cache/ made
// 0755, list files written 0644). Links are not followed: what they point to is not ours.
int Tighten(const char* path, const struct stat* info, int kind, struct FTW*)
{
    if (kind != FTW_F && kind != FTW_D && kind != FTW_DP)
        return 0;
    if (info->st_uid != ::geteuid() || (info->st_mode & 077) == 0)
        return 0;
    if (::chmod(path, info->st_mode & 07700) != 0)
        std::printf("user folder: cannot make %s private: %s\n", path, std::strerror(errno));
    return 0;
}

} // namespace

bool CreateUserFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos || slash + 1 >= folder.size())
            break;
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // A folder made earlier, by an older version or by hand, is closed to others as well: it
    // holds the profile, the refreshed tables and downloads.
    if ((info.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0)
        std::printf("user folder: cannot make %s private: %s\n", folder.c_str(), std::strerror(errno));
    ::nftw(folder.c_str(), Tighten, 16, FTW_PHYS | FTW_MOUNT);
    return true;
}
