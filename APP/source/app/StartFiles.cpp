/*
 * Decides whether the start has the files it needs and words the notice when it does not.
 * FindStartFileProblem stops at the first fault, going from the archive as a whole to its single
 * entries in the order of StartFileNames. Without a mounted archive the reason is worked out from
 * the path by system calls. With one, the entries are read through the installed file system, so
 * the archive must be installed there before the call. StartFileProblemText then turns the result
 * into text without reading any file.
 */
#include "app/StartFiles.h"

#include "data/BrokerPreset.h"
#include "data/ConvertibleBondPreset.h"
#include "data/EstimatePreset.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/StockPreset.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/ClipboardMenuUI.h"
#include "screens/dialogs/LoadingUI.h"
#include "screens/login/LoginUI.h"
#include "screens/login/UpdateUI.h"

#include "Plinth/base/TextFile.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/base/ZipFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ProblemKind = StartFileProblem::Kind;

// The ending is matched in lower case only, and a bare ".xml" does not count since something must
// precede it. Names that fail here are read as plain text tables.
bool IsLayoutName(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
}

// Why the mount refused the archive, from what stands at its path.
ProblemKind ArchiveFaultAt(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to nothing gives ENOENT and counts as missing. ENOTDIR means
    // that a parent in the path is no folder, so nothing can stand there either.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ProblemKind::ArchiveMissing : ProblemKind::ArchiveUnreadable;
    if (!S_ISREG(info.st_mode))
        return ProblemKind::ArchiveNotAFile;
    // Should a pipe take the file's place after the stat, O_NONBLOCK keeps the open from waiting
    // for a writer and hanging the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ProblemKind::ArchiveUnreadable;
    // A file the system opens but will not read is no damaged archive; an empty one reads nothing.
    char first = 0;
    // An empty file gives 0 here, not -1, so it is reported as damaged rather than unreadable.
    const bool reads = ::read(fd, &first, 1) >= 0;
    ::close(fd);
    return reads ? ProblemKind::ArchiveDamaged : ProblemKind::ArchiveUnreadable;
}

// Whether the archive entry reads whole (its size and checksum hold) and holds something: a layout
// a whole document, a table some text.
bool StartFileReadsWhole(const std::string& name)
{
    if (IsLayoutName(name)) {
        TreeNode root;
        return root.LoadXml(name.c_str()) && !root.name.empty();
    }
    IFileSystem& files = *GetFileSystem();
    FileHandle file = files.Open(name.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    const bool read = ReadTextFile(file, text, true);
    // Closed before the result is judged, so a failed read does not leave the handle open.
    files.Close(file);
    return read && !text.empty();
}

} // namespace

const std::vector<std::string>& StartFileNames()
{
    // Built once, on the first call. The order matters to the trader: when several files are
    // faulty, the notice names the one listed first.
    static const std::vector<std::string> names {
        "string.txt",
        BrokerPreset::FileName(),
        ConvertibleBondPreset::FileName(),
        EstimatePreset::FileName(),
        EtfPreset::FileName(),
        FuturePreset::FileName(),
        StockPreset::FileName(),
        UpdateUI::kLayoutFile,
        LoginUI::kLayoutFile,
        CMessageBoxUI::kLayoutFile,
        LoadingUI::kLayoutFile,
        ClipboardMenuUI::kLayoutFile,
    };
    return names;
}

std::optional<StartFileProblem> FindStartFileProblem(const std::string& archivePath, const ZipFileSystem* archive)
{
    // Only here is the path itself examined; the archive kinds leave the entry name empty.
    if (!archive)
        return StartFileProblem { ArchiveFaultAt(archivePath), archivePath, {} };
    // An entry whose data the archive cannot hold was cut off with the archive's end.
    for (const auto& [key, entry] : archive->Entries()) {
        // One such entry is enough, even one the start never reads. Checking this before the names
        // reports a cut archive as damaged instead of blaming a single file in it.
        if (!entry.plausible)
            return StartFileProblem { ProblemKind::ArchiveDamaged, archivePath, {} };
    }
    for (const std::string& name : StartFileNames()) {
        // Only the archive's own entry counts, never a file of that name where the program runs.
        if (!archive->IsArchiveEntry(name))
            return StartFileProblem { ProblemKind::EntryMissing, archivePath, name };
        // Must follow the check above: the read goes by name through the installed file system and
        // does not itself tell where the file came from.
        if (!StartFileReadsWhole(name))
            return StartFileProblem { ProblemKind::EntryDamaged, archivePath, name };
    }
    return std::nullopt;
}

std::string StartFileProblemText(const StartFileProblem& problem)
{
    std::string chinese;
    std::string english;
    // Each case fills both languages with a clause that continues the fixed openings below, hence
    // the lower-case English. EntryMissing with "string.txt" gives "its resource file lacks
    // string.txt". A new kind needs its own case, or both clauses stay empty.
    switch (problem.kind) {
    case ProblemKind::ArchiveMissing:
        chinese = "找不到程式的資源檔";
        english = "its resource file is missing";
        break;
    case ProblemKind::ArchiveNotAFile:
        chinese = "程式的資源檔不是一般檔案";
        english = "its resource file is not a regular file";
        break;
    case ProblemKind::ArchiveUnreadable:
        chinese = "無法讀取程式的資源檔（沒有讀取權限）";
        english = "its resource file cannot be read (no read rights)";
        break;
    case ProblemKind::ArchiveDamaged:
        chinese = "程式的資源檔已損毀或不完整";
        english = "its resource file is damaged or incomplete";
        break;
    case ProblemKind::EntryMissing:
        chinese = "程式的資源檔中缺少 " + problem.entry;
        english = "its resource file lacks " + problem.entry;
        break;
    case ProblemKind::EntryDamaged:
        chinese = "程式的資源檔中的 " + problem.entry + " 已損毀";
        english = problem.entry + " in its resource file is damaged";
        break;
    }
    return "程式無法啟動：" + chinese + "。\n位置：" + problem.archivePath + "\n請重新安裝本程式。\n\n"
        + "The program cannot start: " + english + ".\nWhere: " + problem.archivePath
        + "\nPlease install the program again.";
}
