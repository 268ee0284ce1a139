// What the start needs before its first window: the archive and, in it, the string and preset tables
// and the first screens' layouts. Every way of not having one is found, named and placed, without a
// wait on a pipe or a device.
#include "app/StartFiles.h"

#include "Plinth/base/ZipFileSystem.h"

#include "tests/plinth/base/NoFileCases.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using StartKind = StartFileProblem::Kind;

// Words for a failure message; an empty optional, which is how the check says it found no problem,
// reads as "none".
const char* StartKindName(std::optional<StartKind> kind)
{
    if (!kind)
        return "none";
    // The kind's numeric value is the index below, so these names must keep the order of the
    // enum's values. A kind added there needs its name here too, or the lookup gives the wrong
    // name or reads past the array.
    static const char* const kNames[] = { "archive missing", "archive not a file", "archive unreadable",
        "archive damaged", "entry missing", "entry damaged" };
    return kNames[static_cast<int>(*kind)];
}

// The start's check over the archive at the path, as the start mounts it.
std::optional<StartFileProblem> CheckArchiveAt(const std::string& path, const std::string& userFolder)
{
    ZipFileSystem archive;
    // A failed mount does not end the check: it is passed on as a null archive, and the path is
    // then what is left to tell a missing file from a folder, a pipe or a damaged archive.
    const bool mounted = archive.Mount(path.c_str(), "media", userFolder.c_str());
    // The current file system is remembered before the swap and put back before the return,
    // because archive is a local object and must not stay installed once it is destroyed.
    IFileSystem* plain = GetFileSystem();
    if (mounted)
        SetFileSystem(&archive);
    std::optional<StartFileProblem> problem = FindStartFileProblem(path, mounted ? &archive : nullptr);
    SetFileSystem(plain);
    return problem;
}

// SetUp reads the start files out of the shipped archive into contents, and Archive packs them
// again with one change, so a case differs from a good archive in just the point it tests. The
// path media.zip is relative, so the tests must run in the folder that holds it.
class StartFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The start files as the shipped archive holds them.
        ZipFileSystem shipped;
        ASSERT_TRUE(shipped.Mount("media.zip", "media", user.c_str()));
        // The names come from the program's own list, so a start file added there is packed into
        // the test archives without a change here.
        for (const std::string& name : StartFileNames()) {
            FileHandle file = shipped.Open(name.c_str(), "rb");
            ASSERT_NE(file, nullptr) << name;
            std::string content;
            char buffer[4096];
            // With an element size of 1 the result is a number of bytes, and only that many are
            // appended: a file of 10000 bytes arrives as 4096, 4096 and 1808, then 0 ends the
            // loop.
            for (size_t got; (got = shipped.Read(buffer, 1, sizeof buffer, file)) > 0;)
                content.append(buffer, got);
            shipped.Close(file);
            contents.emplace_back(name, content);
        }
    }
    // An archive of the start files, with one left out or damaged.
    std::string Archive(const std::string& fileName, const std::string& without = {}, const std::string& damaged = {},
        const std::string& replaced = {}, const std::string& replacement = {})
    {
        ZipBuilder zip;
        // The parameters are compared with the bare name, before the media/ prefix is added: the
        // string table is left out with "string.txt", not "media/string.txt".
        for (const auto& [name, content] : contents) {
            if (name == without)
                continue;
            ZipDamage damage;
            damage.badCrc = name == damaged;
            zip.Add("media/" + name, name == replaced ? replacement : content, ZipBuilder::Deflated, damage);
        }
        zip.Finish();
        return folder.Write(fileName, zip.Bytes());
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string user { folder / "user/" };
    std::vector<std::pair<std::string, std::string>> contents;
};

} // namespace

TEST_F(StartFiles, EveryWayOfLackingAFileTheStartNeedsIsFoundAndNamed)
{
    // kinds is a set because a cut archive may rightly be reported in more than one way;
    // std::nullopt in it means that no problem is expected. A blank entry leaves the reported
    // entry unchecked.
    struct Case {
        std::string label;
        std::string path;
        std::set<std::optional<StartKind>> kinds;
        std::string entry;
    };
    const std::string sound = Archive("sound.zip");
    // The bytes of the good archive, from which the cut ones are made by keeping the front part.
    const std::string whole = TempFolder::Read(sound);
    fs::create_directories(folder / "a folder");
    const std::string pipe = folder / "a pipe";
    // Opening a pipe for reading normally blocks until somebody opens it for writing, so the check
    // has to notice what the path is before it opens it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // /dev/zero never comes to an end, so a check that tried to read the whole file would not
    // finish.
    fs::create_symlink("/dev/zero", folder / "device.zip");
    fs::create_symlink(folder / "gone.zip", folder / "dangling.zip");
    std::vector<Case> cases {
        { "the shipped archive", fs::absolute("media.zip").string(), { std::nullopt }, "" },
        { "an archive of the start files", sound, { std::nullopt }, "" },
        { "missing", folder / "missing.zip", { StartKind::ArchiveMissing }, "" },
        { "a link that leads nowhere", folder / "dangling.zip", { StartKind::ArchiveMissing }, "" },
        { "a folder", folder / "a folder", { StartKind::ArchiveNotAFile }, "" },
        { "a pipe nobody writes to", pipe, { StartKind::ArchiveNotAFile }, "" },
        { "a link to a device", folder / "device.zip", { StartKind::ArchiveNotAFile }, "" },
        { "an empty file", folder.Write("empty.zip", ""), { StartKind::ArchiveDamaged }, "" },
        // Cut anywhere, an archive either shows its cut entry or lacks what came after it.
        { "cut to half", folder.Write("half.zip", whole.substr(0, whole.size() / 2)),
            { StartKind::ArchiveDamaged, StartKind::EntryMissing }, "" },
        { "cut before its last entry ends", folder.Write("cut.zip", whole.substr(0, whole.size() - 2000)),
            { StartKind::ArchiveDamaged }, "" },
        { "without the loading layout", Archive("noloading.zip", "ui/loadingui.xml"), { StartKind::EntryMissing },
            "ui/loadingui.xml" },
        { "without the string table", Archive("nostrings.zip", "string.txt"), { StartKind::EntryMissing }, "string.txt" },
        { "without the stock table", Archive("nostocks.zip", "stock.txt"), { StartKind::EntryMissing }, "stock.txt" },
        { "with a damaged string table", Archive("badstrings.zip", "", "string.txt"), { StartKind::EntryDamaged },
            "string.txt" },
        { "with a login layout that is no document", Archive("badlogin.zip", "", "", "ui/loginui.xml", "<Layout><Panel"),
            { StartKind::EntryDamaged }, "ui/loginui.xml" },
    };
    // The system reads that file to nobody, root included.
    if (::access("/proc/self/clear_refs", F_OK) == 0) {
        // The case is added only where this file exists; elsewhere the table simply runs without
        // it.
        fs::create_symlink("/proc/self/clear_refs", folder / "unreadable.zip");
        cases.push_back({ "without read rights", folder / "unreadable.zip", { StartKind::ArchiveUnreadable }, "" });
    }
    // Each in a process of its own: a check that waited on the pipe or the device ends there.
    nofile::Runs runs;
    for (const Case& c : cases) {
        // The closure refers to the case and to the fixture, so cases must not grow or go away
        // while the runs are in progress.
        runs.Start(c.label, [&] {
            const std::optional<StartFileProblem> problem = CheckArchiveAt(c.path, user);
            const std::optional<StartKind> kind = problem ? std::optional<StartKind>(problem->kind) : std::nullopt;
            // A reported problem must carry the very path that was checked and, where the case
            // gives one, the entry. With no problem there is nothing to name, and kinds alone
            // decides.
            const bool named = !problem || (problem->archivePath == c.path && (c.entry.empty() || problem->entry == c.entry));
            if (!c.kinds.contains(kind) || !named)
                std::fprintf(stderr, "%s: %s %s\n", c.label.c_str(), StartKindName(kind), problem ? problem->entry.c_str() : "");
            // Only true or false is returned, which is why the kind and entry that were found are
            // printed first.
            return c.kinds.contains(kind) && named;
        });
    }
    for (const auto& [label, end] : runs.Finish())
        EXPECT_EQ(end, "read") << label;
}

// A start file in the folder the program runs in is not the archive's: the archive still lacks it.
TEST_F(StartFiles, AFileOfTheNameOutsideTheArchiveDoesNotStandIn)
{
    const std::string archive = Archive("nostrings.zip", "string.txt");
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // so that a failure can't leave later tests looking for media.zip in the temporary folder.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    // The content is that of whichever start file comes first; what matters here is the name,
    // which a lookup falling back to the working folder would find.
    folder.Write("string.txt", contents.front().second);
    const std::optional<StartFileProblem> problem = CheckArchiveAt(archive, user);
    fs::current_path(before);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, StartKind::EntryMissing);
    EXPECT_EQ(problem->entry, "string.txt");
}

TEST(StartFileText, SaysWhatIsMissingAndWhereInChineseFirstThenEnglish)
{
    struct Case {
        StartFileProblem problem;
        std::string chinese;
        std::string english;
    };
    // The archive kinds have a blank entry, while the entry kinds name theirs, and the expected
    // words include that name, so a text that left it out would fail.
    const Case cases[] = {
        { { StartKind::ArchiveMissing, "/opt/q/media.zip", "" }, "找不到程式的資源檔", "resource file is missing" },
        { { StartKind::ArchiveNotAFile, "/opt/q/media.zip", "" }, "不是一般檔案", "not a regular file" },
        { { StartKind::ArchiveUnreadable, "/opt/q/media.zip", "" }, "無法讀取", "cannot be read" },
        { { StartKind::ArchiveDamaged, "/opt/q/media.zip", "" }, "已損毀或不完整", "damaged or incomplete" },
        { { StartKind::EntryMissing, "/opt/q/media.zip", "ui/loginui.xml" }, "缺少 ui/loginui.xml", "lacks ui/loginui.xml" },
        { { StartKind::EntryDamaged, "/opt/q/media.zip", "string.txt" }, "string.txt 已損毀", "string.txt in its resource file is damaged" },
    };
    for (const Case& c : cases) {
        const std::string text = StartFileProblemText(c.problem);
        SCOPED_TRACE(text);
        const size_t chinese = text.find(c.chinese);
        const size_t english = text.find(c.english);
        // Both searches must succeed before the positions are compared: npos is the largest
        // size_t, so a missing English part would otherwise count as coming after the Chinese.
        ASSERT_NE(chinese, std::string::npos);
        ASSERT_NE(english, std::string::npos);
        EXPECT_LT(chinese, english);
        // The path is expected under a label in each language, the Chinese one with a full-width
        // colon and no space after it.
        EXPECT_NE(text.find("位置：/opt/q/media.zip"), std::string::npos);
        EXPECT_NE(text.find("Where: /opt/q/media.zip"), std::string::npos);
    }
}
