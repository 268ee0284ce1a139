/*
 * Checks the text work on paths and the saving of the current folder, over a file system that
 * lives in memory, so the folders named here need not exist on disk. The string tests need no file
 * system. The others first install the one in memory as the global one, which the tested functions
 * then read and change, and compare its stored text.
 */
#include "Plinth/base/FilePath.h"

#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A file system whose current folder is a plain text, shared by all threads.
class FolderOnlyFileSystem : public IFileSystem {
public:
    int SetCurrentFolder(const char* folder) override
    {
        current = folder;
        return 0;
    }
    char* GetCurrentFolder(char* buffer, size_t capacity) override
    {
        std::strncpy(buffer, current.c_str(), capacity);
        return buffer;
    }
    std::string current;
};

// Makes fs the global file system for one scope and puts the previous one back at its end. Declare
// it after the file system it installs: locals are destroyed in reverse order, so the global
// pointer is restored before that object goes.
class InstalledFileSystem {
public:
    explicit InstalledFileSystem(IFileSystem& fs) : m_previous(GetFileSystem()) { SetFileSystem(&fs); }
    ~InstalledFileSystem() { SetFileSystem(m_previous); }

private:
    IFileSystem* m_previous;
};

} // namespace

TEST(FilePath, SplitPathCutsAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        { "a\\b/c.png", "a\\b", "c.png" },
        { "a/b\\c.png", "a/b", "c.png" },
        { "c.png", "", "c.png" },
        { "abc/", "abc", "" },
        { "/abc", "", "abc" },
    };
    for (const auto& c : cases) {
        std::string folder = "x", name = "y";
        SplitPath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(FilePath, RelativeFolderSharesWholeComponentsOnly)
{
    struct Case {
        const char* base;
        const char* target;
        const char* relative;
    };
    // Common text does not count, only common components: c:/abc/ and c:/abd/ agree up to c:/ab
    // but share just c:, hence ../abd/. With nothing shared, d:/y/ climbs two levels and the whole
    // target follows.
    const Case cases[] = {
        { "c:/a/b/", "c:/a/c/", "../c/" },
        { "c:/a/", "c:/a/c/d/", "c/d/" },
        { "c:/a/b/c/", "c:/a/", "../../" },
        { "c:/abc/", "c:/abd/", "../abd/" },
        { "d:/y/", "c:/x/", "../../c:/x/" },
        { "Media\\UI", "media/ui//img", "img/" },
        { "", "a/b", "a/b/" },
        { "a/b/", "a/b/", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeFolder(c.target, c.base), c.relative) << c.base << " -> " << c.target;
}

TEST(FilePath, CurrentFolderAndRelativePathsFollowTheGlobalFileSystem)
{
    FolderOnlyFileSystem fs;
    InstalledFileSystem installed(fs);
    struct Case {
        const char* reported;
        const char* current;
    };
    for (const Case& c : { Case { "media/ui", "media/ui/" }, Case { "media/ui\\", "media/ui\\" }, Case { "", "" } }) {
        fs.current = c.reported;
        EXPECT_EQ(GetCurrentFolder(), c.current);
    }

    fs.current = "media/ui/";
    // The folder part comes out in lower case while the file name keeps its own: Img/Btn.png
    // becomes img/Btn.png.
    EXPECT_EQ(MakeRelativePath("Media/UI/Img/Btn.png"), "img/Btn.png");
    EXPECT_EQ(MakeRelativePath("Btn.png"), "Btn.png");
    fs.current = "media/other/";
    EXPECT_EQ(MakeRelativePath("Media/UI/Img/Btn.png"), "../ui/img/Btn.png");

    EXPECT_EQ(EnterFileFolder("media/ui/main.xml"), "main.xml");
    EXPECT_EQ(fs.current, "media/ui");
    EXPECT_EQ(EnterFileFolder("bare.xml"), "bare.xml");
    EXPECT_EQ(fs.current, "");
}

TEST(FilePath, DocumentNamesStayRelative)
{
    for (const char* good : { "img/a.png", "../ui/a.png", "a.png" })
        EXPECT_TRUE(IsDocumentName(good)) << good;
    for (const char* bad : { "", "/etc/passwd", "\\x", "c:/x", "file://x" })
        EXPECT_FALSE(IsDocumentName(bad)) << bad;
    for (const char* inside : { "a/../b", "a/b/../..", "./x", "a//b" })
        EXPECT_FALSE(ClimbsOut(inside)) << inside;
    // The depth at each step counts, not the one at the end: a/../../b runs 1, 0, -1, 0 and has
    // left its folder, while a/b/../.. runs 1, 2, 1, 0 and has not.
    for (const char* outside : { "..", "../a", "a/../../b", "a\\..\\..\\b" })
        EXPECT_TRUE(ClimbsOut(outside)) << outside;
}

TEST(FolderStack, NestedPairsRestoreInReverseOrderAndHoldOffOtherThreads)
{
    FolderOnlyFileSystem fs;
    InstalledFileSystem installed(fs);
    fs.current = "/media/";

    PushCurrentFolder();
    fs.SetCurrentFolder("/media/ui/");
    PushCurrentFolder();
    fs.SetCurrentFolder("/media/ui/img/");

    std::atomic<bool> pushed { false };
    std::string seenByOther;
    std::thread other([&] {
        PushCurrentFolder();
        pushed = true;
        seenByOther = fs.current;
        PopCurrentFolder();
    });
    // A fixed wait can miss an early entry on a slow machine but cannot fail wrongly: pushed stays
    // false however late the other thread starts.
    SleepMs(30);
    EXPECT_FALSE(pushed);
    PopCurrentFolder();
    EXPECT_EQ(fs.current, "/media/ui/");
    SleepMs(30);
    EXPECT_FALSE(pushed); // still inside the outer pair
    PopCurrentFolder();
    other.join();
    EXPECT_TRUE(pushed);
    // The outer pop restores /media/ before the other thread gets in, so that is what it reads.
    // seenByOther is a plain string, so it may be read here only after the join.
    EXPECT_EQ(seenByOther, "/media/");
    EXPECT_EQ(fs.current, "/media/");
}
