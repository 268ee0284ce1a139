// Saves a full disk cannot turn into a loss: every save of the base layer, over a file system that
// fails at each step a full disk can fail, leaves the old file as it was and no temporary file.
#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/base/ZipFileSystem.h"

#include "tests/support/FailingFileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Fault = FailingFileSystem::Fault;

TreeNode Document()
{
    TreeNode root("Profile");
    root.GetOrAddChild("Account")->value = "MjMzMA==";
    root.GetOrAddChild("SaveAccount")->value = "1";
    root.GetOrAddChild("SearchHistory")->value = "2330,2317,2454";
    return root;
}

struct Save {
    const char* name;
    std::function<bool(const std::string& path)> save;
    // What a later read of the saved file gives, to compare with what was saved.
    std::function<std::string(const std::string& path)> readBack;
};

std::string XmlOf(const TreeNode& node)
{
    std::string text;
    node.AppendXml(text, 0);
    return text;
}

std::string ReadXml(const std::string& path)
{
    TreeNode read;
    return read.LoadXml(path.c_str()) ? XmlOf(read) : "<unreadable>";
}

const std::vector<Save>& Saves()
{
    static const std::vector<Save> saves {
        { "bytes", [](const std::string& path) { return ReplaceFileContents(path, std::string(5000, 'n')); },
            [](const std::string& path) { return TempFolder::Read(path) == std::string(5000, 'n') ? "new" : "other"; } },
        { "xml text", [](const std::string& path) { return Document().SaveXml(path.c_str(), false, true); }, ReadXml },
        { "packed xml", [](const std::string& path) { return Document().SaveXml(path.c_str(), true, false); }, ReadXml },
        { "json",
            [](const std::string& path) {
                TreeNode root = Document();
                return JsonDocument(&root).SaveFile(path.c_str(), true);
            },
            [](const std::string& path) {
                // The writer names the document's element as its one member.
                TreeNode read;
                const TreeNode* profile = JsonDocument(&read).LoadFile(path.c_str()) ? read.FindChild("Profile") : nullptr;
                return profile ? XmlOf(*profile) : "<unreadable>";
            } },
    };
    return saves;
}

} // namespace

TEST(FileReplacement, ASaveThatFailsAtAnyStepLeavesTheOldFile)
{
    const std::string old = "<?xml version='1.0'?>\r\n<Profile><Account>old</Account></Profile>\r\n";
    for (const Save& save : Saves()) {
        for (const Fault fault : { Fault::Create, Fault::Write, Fault::Close, Fault::Rename }) {
            SCOPED_TRACE(std::string(save.name) + ", failing at " + FailingFileSystem::Name(fault));
            TempFolder folder;
            const std::string path = folder.Write("saved", old);
            {
                FailingFileSystem failing(fault);
                EXPECT_FALSE(save.save(path));
            }
            EXPECT_EQ(TempFolder::Read(path), old);
            EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "saved" });
        }
    }
}

TEST(FileReplacement, ASaveThatSucceedsReplacesTheFileWhole)
{
    for (const Save& save : Saves()) {
        SCOPED_TRACE(save.name);
        TempFolder folder;
        const std::string path = folder.Write("saved", "old");
        const std::string expected = save.name == std::string("bytes") ? "new" : XmlOf(Document());
        {
            FailingFileSystem working(Fault::None);
            ASSERT_TRUE(save.save(path));
        }
        EXPECT_EQ(save.readBack(path), expected);
        EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "saved" });
        // A second save over the first, and one of a file not there before.
        EXPECT_TRUE(save.save(path));
        EXPECT_EQ(save.readBack(path), expected);
        const std::string fresh = folder / "fresh";
        EXPECT_TRUE(save.save(fresh));
        EXPECT_EQ(save.readBack(fresh), expected);
    }
}

TEST(FileReplacement, AReplacementNotCommittedLeavesNothing)
{
    TempFolder folder;
    const std::string path = folder.Write("saved", "old");
    {
        FileReplacement replacement(path);
        ASSERT_NE(replacement.Handle(), nullptr);
        EXPECT_TRUE(replacement.Write("new"));
    }
    EXPECT_EQ(TempFolder::Read(path), "old");
    EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "saved" });
    // Nor does one whose own writer reports a failure.
    FileReplacement replacement(path);
    EXPECT_TRUE(replacement.Write("new"));
    EXPECT_FALSE(replacement.Commit(false));
    EXPECT_EQ(TempFolder::Read(path), "old");
    EXPECT_FALSE(ReplaceFileContents("", "new"));
}

TEST(FileReplacement, TheArchiveFileSystemReportsACloseThatCannotWriteTheRest)
{
    // Writes are buffered, so on a full device (/dev/full) the write succeeds and the close fails.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const bool archive : { false, true }) {
        SCOPED_TRACE(archive ? "archive file system" : "C runtime's");
        ZipFileSystem zip;
        IFileSystem plain;
        IFileSystem& fs = archive ? static_cast<IFileSystem&>(zip) : plain;
        FileHandle file = fs.Open("/dev/full", "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(fs.Write("2330\t2317\r\n", 1, 11, file), 11u);
        EXPECT_NE(fs.Close(file), 0);
    }
}
