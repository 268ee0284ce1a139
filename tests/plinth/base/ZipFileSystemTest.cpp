#include "Plinth/base/ZipFileSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadEntry(ZipFileSystem& fs, const char* path)
{
    FileHandle file = fs.Open(path, "rb");
    if (!file)
        return "<missing>";
    std::string text;
    char buffer[7];
    for (size_t got; (got = fs.Read(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    fs.Close(file);
    return text;
}

std::string Sample()
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + " of the layout\n";
    return text;
}

class ZipFixture : public testing::Test {
protected:
    std::string Archive(const ZipBuilder& zip)
    {
        std::string path = m_folder / "media.zip";
        zip.Save(path);
        return path;
    }

    TempFolder m_folder;
    ZipFileSystem m_fs;
};

// Runs the test body with the process's working directory in a folder of its own.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : m_saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_saved); }

private:
    std::filesystem::path m_saved;
};

} // namespace

TEST_F(ZipFixture, MountFailsForAMissingArchiveOrOneWithOnlyEmptyRecords)
{
    IFileSystem* before = GetFileSystem();
    EXPECT_FALSE(MountFileSystem((m_folder / "none.zip").c_str(), "media", nullptr));
    ZipBuilder empty;
    empty.Add("media/", "", ZipBuilder::Stored);
    empty.Add("media/empty.txt", "", ZipBuilder::Stored);
    EXPECT_FALSE(MountFileSystem(Archive(empty).c_str(), "media", nullptr));
    EXPECT_EQ(GetFileSystem(), before);

    ZipBuilder one;
    one.Add("media/a.txt", "a");
    ASSERT_TRUE(MountFileSystem(Archive(one).c_str(), "media", nullptr));
    EXPECT_NE(GetFileSystem(), before);
    SetFileSystem(before);
}

TEST_F(ZipFixture, NamesAreFoundInLowerCaseUnderTheBaseFolder)
{
    ZipBuilder zip;
    zip.Add("media/ui/main.xml", "<main/>");
    zip.Add("media/ui/Upper.xml", "upper");
    zip.Add("/media/a.png", "png");
    zip.Add("media/twice.txt", "first", ZipBuilder::Stored);
    zip.Add("media/twice.txt", "second", ZipBuilder::Stored);
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));

    EXPECT_TRUE(m_fs.Entries().count("/media/a.png"));
    struct Case {
        const char* path;
        const char* content;
    };
    const Case cases[] = {
        { "ui/Main.XML", "<main/>" },
        { "/media/ui/main.xml", "<main/>" },
        { "ui\\main.xml", "<main/>" },
        { "ui/../ui/main.xml", "<main/>" },
        { "ui/Upper.xml", "<missing>" }, // stored with upper case: never found
        { "a.png", "png" },
        { "twice.txt", "second" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadEntry(m_fs, c.path), c.content) << c.path;

    m_fs.SetCurrentFolder("ui");
    EXPECT_EQ(ReadEntry(m_fs, "main.xml"), "<main/>");
    EXPECT_EQ(ReadEntry(m_fs, "../a.png"), "png");
    char folder[64];
    EXPECT_STREQ(m_fs.GetCurrentFolder(folder, sizeof folder), "/media/ui/");
    m_fs.SetCurrentFolder("");
    EXPECT_STREQ(m_fs.GetCurrentFolder(folder, sizeof folder), "/media/ui/");
}

TEST(ZipFolders, ResolveFolderStaysInsideTheArchive)
{
    struct Case {
        const char* current;
        const char* folder;
        const char* resolved;
    };
    const Case cases[] = {
        { "/media/ui/", "img", "/media/ui/img/" },
        { "/media/ui/", "../img", "/media/img/" },
        { "/media/ui/", "", "/media/ui/" },
        { "/media/ui/", "/media/fonts", "/media/fonts/" },
        { "/media/ui/", "C:\\x", "/x/" },
        { "/media/", "../../x", "/media/" },
        { "/media/ui/", "img/../x", "/media/ui/x/" },
        { "/media/ui/", "./img//a", "/media/ui/img/a/" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipFileSystem::ResolveFolder(c.current, c.folder), c.resolved) << c.current << " + " << c.folder;
}

TEST_F(ZipFixture, StoredAndDeflatedEntriesReadAlikeWithPositionsAndLines)
{
    const std::string content = Sample();
    ZipBuilder zip;
    zip.Add("media/stored.txt", content, ZipBuilder::Stored);
    zip.Add("media/deflated.txt", content, ZipBuilder::Deflated);
    zip.Add("media/lines.txt", "abc\r\nxy\n\nlast", ZipBuilder::Stored);
    zip.Add("media/ten.bin", "0123456789", ZipBuilder::Stored);
    zip.Add("media/high.bin", "\xFF\x80", ZipBuilder::Stored);
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));

    EXPECT_EQ(ReadEntry(m_fs, "stored.txt"), content);
    EXPECT_EQ(ReadEntry(m_fs, "deflated.txt"), content);
    for (const char* name : { "stored.txt", "deflated.txt" }) {
        // A whole read in one go, then a second pass in pieces from the start.
        FileHandle file = m_fs.Open(name, "rb");
        std::string whole(content.size() + 10, '\0');
        ASSERT_EQ(m_fs.Read(whole.data(), 1, whole.size(), file), content.size()) << name;
        EXPECT_EQ(whole.substr(0, content.size()), content) << name;
        EXPECT_EQ(m_fs.Eof(file), 1) << name;
        EXPECT_EQ(m_fs.Seek(file, -4, 1), 0) << name;
        char tail[5] {};
        EXPECT_EQ(m_fs.Read(tail, 1, 4, file), 4u) << name;
        EXPECT_EQ(std::string(tail), content.substr(content.size() - 4)) << name;
        m_fs.Close(file);
    }

    FileHandle file = m_fs.Open("deflated.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(m_fs.Eof(file), 0);
    EXPECT_EQ(m_fs.GetChar(file), 'l');
    EXPECT_EQ(m_fs.Tell(file), 1);
    const auto size = static_cast<int64_t>(content.size());
    EXPECT_EQ(m_fs.Seek(file, size + 1, 0), -1); // past the end: refused, position kept
    EXPECT_EQ(m_fs.Tell(file), 1);
    EXPECT_EQ(m_fs.Seek(file, 0, 2), 0);
    EXPECT_EQ(m_fs.Tell(file), size);
    EXPECT_EQ(m_fs.Eof(file), 1);
    EXPECT_EQ(m_fs.GetChar(file), -1);
    EXPECT_EQ(m_fs.Seek(file, -3, 1), 0);
    EXPECT_EQ(m_fs.GetChar(file), 'u');
    EXPECT_EQ(m_fs.Write("x", 1, 1, file), 0u); // entries are read-only
    EXPECT_EQ(m_fs.PutString("x", file), 0);
    m_fs.Close(file);

    file = m_fs.Open("ten.bin", "rb");
    char buffer[12] {};
    EXPECT_EQ(m_fs.Read(buffer, 4, 3, file), 2u); // 10 bytes copied, two whole elements
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(m_fs.Close(file), 0);
    EXPECT_EQ(m_fs.Close(file), 0); // the second close does nothing

    file = m_fs.Open("high.bin", "rb");
    EXPECT_EQ(m_fs.GetChar(file), 0xFF); // a byte, not the end
    EXPECT_EQ(m_fs.GetChar(file), 0x80);
    EXPECT_EQ(m_fs.GetChar(file), -1);
    m_fs.Close(file);

    file = m_fs.Open("lines.txt", "rb");
    char line[16];
    std::vector<std::string> lines;
    while (m_fs.GetLine(line, sizeof line, file))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string> { "abc", "xy", "", "last" }));
    EXPECT_EQ(m_fs.Eof(file), 1);
    m_fs.Seek(file, 0, 0);
    EXPECT_STREQ(m_fs.GetLine(line, 3, file), "ab");
    EXPECT_STREQ(m_fs.GetLine(line, 3, file), "xy");
    m_fs.Close(file);
}

TEST_F(ZipFixture, DamagedEntriesFailTheirReads)
{
    const std::string content = Sample();
    ZipBuilder zip;
    zip.Add("media/good.txt", content);
    zip.Add("media/badcrc.txt", content, ZipBuilder::Deflated, { .badCrc = true });
    zip.Add("media/badcrcstored.txt", content, ZipBuilder::Stored, { .badCrc = true });
    zip.Add("media/short.txt", content, ZipBuilder::Deflated, { .sizeDelta = -1 });
    zip.Add("media/long.txt", content, ZipBuilder::Deflated, { .sizeDelta = +1 });
    zip.Add("media/huge.txt", "x", ZipBuilder::Deflated, { .sizeDelta = 0x7FFFFFF0 });
    std::string bytes = zip.Bytes();
    // Flip bits inside the deflate stream of one more entry.
    ZipBuilder broken;
    broken.Add("media/garbled.txt", content);
    std::string garbled = broken.Bytes();
    for (size_t i = garbled.size() / 2; i < garbled.size() / 2 + 8; ++i)
        garbled[i] = static_cast<char>(garbled[i] ^ 0xA5);
    // And an entry whose data the end of the file cuts off.
    ZipBuilder cut;
    cut.Add("media/truncated.txt", content);
    std::string truncated = cut.Bytes().substr(0, cut.Bytes().size() - 20);
    m_folder.Write("media.zip", bytes + garbled + truncated);
    ASSERT_TRUE(m_fs.Mount((m_folder / "media.zip").c_str(), "media", nullptr));

    EXPECT_EQ(ReadEntry(m_fs, "good.txt"), content);
    for (const char* name : { "badcrc.txt", "badcrcstored.txt", "short.txt", "long.txt", "huge.txt", "garbled.txt", "truncated.txt" }) {
        FileHandle file = m_fs.Open(name, "rb");
        ASSERT_NE(file, nullptr) << name;
        char buffer[64];
        EXPECT_EQ(m_fs.Read(buffer, 1, sizeof buffer, file), 0u) << name;
        EXPECT_EQ(m_fs.GetChar(file), -1) << name;
        EXPECT_EQ(m_fs.GetLine(buffer, sizeof buffer, file), nullptr) << name;
        EXPECT_EQ(m_fs.Eof(file), 1) << name; // loops waiting for the end stop
        m_fs.Close(file);

        // The same through one read of the whole entry, which skips the kept copy.
        file = m_fs.Open(name, "rb");
        std::vector<char> whole(content.size() + 64);
        EXPECT_EQ(m_fs.Read(whole.data(), 1, whole.size(), file), 0u) << name;
        EXPECT_EQ(m_fs.Eof(file), 1) << name;
        m_fs.Close(file);
    }
}

TEST_F(ZipFixture, WritesAndUserFilesGoToRealFilesThatStayInTheirFolders)
{
    ZipBuilder zip;
    zip.Add("media/ui/main.xml", "archive");
    std::filesystem::create_directories(m_folder.Path() / "user");
    std::filesystem::create_directories(m_folder.Path() / "work");
    const std::string user = m_folder / "user";
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", user.c_str()));
    WorkingFolder working(m_folder.Path() / "work");

    FileHandle file = m_fs.Open("x.txt", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_GE(m_fs.PutString("written", file), 0);
    m_fs.Close(file);
    EXPECT_EQ(TempFolder::Read(m_folder / "work/x.txt"), "written");

    m_folder.Write("user/media/ui/main.xml", "user copy");
    const std::string userFile = user + "/media/ui/main.xml";
    file = m_fs.Open(userFile.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[32];
    EXPECT_STREQ(m_fs.GetLine(line, sizeof line, file), "user copy");
    m_fs.Close(file);

    m_folder.Write("secret.txt", "secret");
    const std::string escape = user + "/../secret.txt";
    EXPECT_EQ(m_fs.Open(escape.c_str(), "rb"), nullptr);
    EXPECT_EQ(m_fs.Open("../secret.txt", "rb"), nullptr);
    // An absolute path outside the base folder is the program's own real file.
    file = m_fs.Open((m_folder / "secret.txt").c_str(), "rb");
    EXPECT_NE(file, nullptr);
    m_fs.Close(file);
}

TEST_F(ZipFixture, HandlesOnSeveralThreadsReadTheirOwnCopies)
{
    const std::string content = Sample();
    ZipBuilder zip;
    zip.Add("media/shared.txt", content);
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));
    std::vector<std::thread> threads;
    std::atomic<int> good { 0 };
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                good += ReadEntry(m_fs, "/media/shared.txt") == content;
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(good.load(), 80);
}

TEST(ZipMedia, TheBuiltArchiveServesItsFilesUnderTheMediaFolder)
{
    if (!std::filesystem::exists("media.zip"))
        GTEST_SKIP() << "media.zip is not beside the tests";
    ZipFileSystem fs;
    ASSERT_TRUE(fs.Mount("media.zip", "media", nullptr));
    FileHandle file = fs.Open("string.txt", "rb");
    ASSERT_NE(file, nullptr);
    char buffer[16];
    EXPECT_GT(fs.Read(buffer, 1, sizeof buffer, file), 0u);
    fs.Close(file);
}
