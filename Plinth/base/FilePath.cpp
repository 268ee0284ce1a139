#include "Plinth/base/FilePath.h"

#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string FolderForm(std::string folder)
{
    for (char& c : folder) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '\\')
            c = '/';
    }
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

void SplitPath(std::string_view path, std::string& folder, std::string& name)
{
    size_t at = path.find_last_of("/\\");
    if (at == std::string_view::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, at);
    name = path.substr(at + 1);
}

std::string GetCurrentFolder()
{
    char buffer[1025] {};
    GetFileSystem()->GetCurrentFolder(buffer, 1024);
    std::string folder(buffer);
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += '/';
    return folder;
}

std::string RelativeFolder(const std::string& target, const std::string& base)
{
    const std::string to = FolderForm(target);
    const std::string from = FolderForm(base);

    size_t common = 0;
    while (common < from.size() && common < to.size() && to[common] == from[common])
        ++common;
    if (common < from.size() && common > 0) {
        // Share whole components only.
        size_t slash = from.rfind('/', common - 1);
        common = slash == std::string::npos ? 0 : slash + 1;
    }

    std::string result;
    for (size_t i = common; i < from.size(); ++i) {
        if (from[i] == '/')
            result += "../";
    }
    size_t start = common;
    while (start < to.size()) {
        size_t end = to.find('/', start);
        if (end == std::string::npos)
            end = to.size();
        if (end > start) {
            result.append(to, start, end - start);
            result += '/';
        }
        start = end + 1;
    }
    return result;
}

std::string MakeRelativePath(const std::string& path)
{
    std::string folder, name;
    SplitPath(path, folder, name);
    if (folder.empty())
        return name;
    return RelativeFolder(folder, GetCurrentFolder()) + name;
}

std::string EnterFileFolder(const std::string& path)
{
    std::string folder, name;
    SplitPath(path, folder, name);
    GetFileSystem()->SetCurrentFolder(folder.c_str());
    return name;
}

bool IsDocumentName(std::string_view name)
{
    if (name.empty() || IsSeparator(name.front()))
        return false;
    return name.find(':') == std::string_view::npos;
}

bool ClimbsOut(std::string_view path)
{
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}
