/*
 * Checks a media archive for mistakes in names, string tables and layouts, and collects them as
 * text lines in the result. LintArchive makes the archive the current file system, with an image
 * cache and desktop of its own, then loads each layout so that the report hook catches what the
 * loading code complains about. Pictures are gathered by bare name on the way and compared at the
 * end. The process-wide settings are put back before it returns; false means only that the archive
 * could not be mounted.
 */
#include "tools/LayoutLint.h"

#include "Plinth/base/TreeNode.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/LayoutReport.h"

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

bool HasUpperCase(const std::string& text)
{
    // The unsigned type matters: std::isupper is undefined for negative values, which bytes above
    // 127 would be where char is signed.
    for (unsigned char c : text) {
        if (std::isupper(c))
            return true;
    }
    return false;
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Picture names a layout's elements give, wherever they are.
void CollectPictureNames(TreeNode& node, std::vector<std::string>& names)
{
    if (node.name == "Bitmap" && !node.value.empty())
        names.push_back(node.value);
    for (TreeNode& child : node.children)
        CollectPictureNames(child, names);
}

// A text id listed twice in the string table: the second row is never seen by GetString.
void LintStringTable(IFileSystem& fs, const std::string& path, std::vector<std::string>& problems)
{
    FileHandle file = fs.Open(path.c_str(), "rb");
    if (!file)
        return;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = fs.Read(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    fs.Close(file);

    std::map<std::string, int> firstLine;
    int line = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++line;
        // The id is the text before the first tab or line end, so "12\tYes" gives "12". On a last
        // line with neither, the count is huge and substr stops at the end of the text.
        const std::string id = text.substr(start, text.find_first_of("\t\r\n", start) - start);
        start = end + 1;
        // The heading row and blank lines have no leading digit and are skipped, but they were
        // already counted, so reported line numbers match the file.
        if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0])))
            continue;
        const auto [seen, added] = firstLine.emplace(id, line);
        if (!added)
            problems.push_back(path + ": text " + id + " is listed on line " + std::to_string(seen->second) + " and again on line " + std::to_string(line));
    }
}

std::string ReadHead(IFileSystem& fs, const std::string& path, std::size_t length)
{
    FileHandle file = fs.Open(path.c_str(), "rb");
    if (!file)
        return {};
    std::string head(length, '\0');
    // Cuts the text to the bytes really read, so a file shorter than the packed header can never
    // compare equal to it.
    head.resize(fs.Read(head.data(), 1, length, file));
    fs.Close(file);
    return head;
}

} // namespace

bool LintArchive(const std::string& archivePath, LayoutLintResult& result)
{
    ZipFileSystem archive;
    if (!archive.Mount(archivePath.c_str(), "media", nullptr))
        return false;
    IFileSystem* previous = GetFileSystem();
    SetFileSystem(&archive);
    ImageCache* previousCache = CurrentImageCache;
    ImageCache cache;
    ImageCache::SetCurrent(&cache);
    Desktop desktop;
    // The hook holds a reference to the caller's result, so it must be removed before this
    // function returns.
    SetLayoutReportHook([&result](const std::string& file, const std::string& message) { result.problems.push_back(file + ": " + message); });

    std::map<std::string, std::set<std::string>> pictureFolders;
    // The explicit length keeps all 24 bytes in the comparison, even if a zero byte is among them.
    const std::string packedHead(LayoutProject::PackedHeader, 24);
    for (const auto& [key, entry] : archive.Entries()) {
        if (HasUpperCase(entry.name))
            result.problems.push_back(key + ": the name is not lower case");
        if (NameOf(key) == "string.txt") {
            LintStringTable(archive, key, result.problems);
            continue;
        }
        // Pictures are sorted out by their key alone, before the check for a packed layout, which
        // has to open the file.
        if (GetImageFileType(key) != 0) {
            ++result.pictures;
            pictureFolders[NameOf(key)].insert(key);
            continue;
        }
        const bool xml = key.size() > 4 && key.compare(key.size() - 4, 4, ".xml") == 0;
        const bool packed = !xml && ReadHead(archive, key, packedHead.size()) == packedHead;
        if (!xml && !packed)
            continue;
        // An XML layout is parsed here once for its root name and picture names, then loaded again
        // below as a real project. Packed layouts skip this, so their picture names are not
        // checked for case.
        if (xml) {
            TreeNode root;
            if (!root.LoadXml(key.c_str())) {
                result.problems.push_back(key + ": cannot be read, or is not a whole XML document");
                continue;
            }
            // Other XML files (bitmap-font descriptions and the like) are not layouts.
            if (root.name != "VCProject")
                continue;
            std::vector<std::string> names;
            CollectPictureNames(root, names);
            for (const std::string& name : names) {
                if (HasUpperCase(name))
                    result.problems.push_back(key + ": the picture name \"" + name + "\" is not lower case");
            }
        }
        ++result.layouts;
        // Each layout gets a fresh project. The load calls' results are not looked at here;
        // problems arrive through the hook.
        LayoutProject project(&desktop);
        if (xml)
            project.LoadXml(key);
        else
            project.LoadBinary(key);
    }
    // "a/x.png" and "b/x.png" share the entry "x.png" with two paths and give one problem that
    // lists both.
    for (const auto& [name, paths] : pictureFolders) {
        if (paths.size() < 2)
            continue;
        std::string where;
        for (const std::string& path : paths)
            where += (where.empty() ? "" : ", ") + path;
        result.problems.push_back(name + ": the picture name is used in more than one folder (" + where + ")");
    }

    // These point at the result, the cache and the archive, of which the last two are destroyed on
    // return, so all three are reset first.
    SetLayoutReportHook(nullptr);
    ImageCache::SetCurrent(previousCache);
    SetFileSystem(previous);
    return true;
}
