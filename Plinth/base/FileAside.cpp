#include "Plinth/base/FileAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kMaxAsideNames = 100;

// "folder/name.ext" as "folder/name-mark.ext"; a name without an extension takes the mark at its end.
std::string AsideName(const std::string& path, const std::string& mark, int number)
{
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart)
        dot = path.size();
    std::string name = path.substr(0, dot) + "-" + mark;
    if (number > 1)
        name += "-" + std::to_string(number);
    return name + path.substr(dot);
}

} // namespace

bool IsAnythingAt(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return true;
    // Only a path that names nothing is free; one the system will not say anything about may hold
    // a file.
    return errno != ENOENT && errno != ENOTDIR;
}

std::string MoveAside(const std::string& path, const std::string& mark)
{
    if (path.empty())
        return {};
    for (int number = 1; number <= kMaxAsideNames; ++number) {
        const std::string aside = AsideName(path, mark, number);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system that cannot refuse to replace: the name is looked at first.
            if (IsAnythingAt(aside))
                continue;
            return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}
