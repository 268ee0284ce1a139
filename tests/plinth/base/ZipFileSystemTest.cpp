/*
 * Checks a file system that serves a mounted zip archive and passes other paths to real files.
 * Most tests build an archive with ZipBuilder, save it in a temporary folder, mount it and read
 * through handles from Open; ReadEntry does a whole open, read and close. Archives are tried with
 * a central directory and with local headers alone, intact and damaged. The rest covers what lies
 * outside the archive: the user folder, the working directory, file permissions, file stamps and
 * use from several threads.
 */
#include "Plinth/base/ZipFileSystem.h"

#include "tests/plinth/base/NoFileCases.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// An entry that cannot be opened gives "<missing>", while one that opens but fails its reads gives
// an empty string, so the two outcomes can be told apart.
std::string ReadEntry(ZipFileSystem& fs, const char* path)
{
    FileHandle file = fs.Open(path, "rb");
    if (!file)
        return "<missing>";
    std::string text;
    // A buffer of 7 bytes splits the content over many reads, so the position kept between reads
    // is tested as well.
    char buffer[7];
    for (size_t got; (got = fs.Read(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    fs.Close(file);
    return text;
}

// The text repeats itself, so it deflates well, yet the numbers make each line different, and a
// read from the wrong position shows.
std::string Sample()
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + " of the layout\n";
    return text;
}

class ZipFixture : public testing::Test {
protected:
    // The name is the same on each call, so a second archive in one test replaces the first on
    // disk.
    std::string Archive(const ZipBuilder& zip)
    {
        std::string path = m_folder / "media.zip";
        zip.Save(path);
        return path;
    }

    // Members are destroyed in reverse order, so m_fs goes before the folder that holds its
    // archive.
    TempFolder m_folder;
    ZipFileSystem m_fs;
};

// Runs the test body with the process's working directory in a folder of its own.
class WorkingFolder {
public:
    // The current directory belongs to the whole process, so this must not be used while other
    // threads resolve relative paths. The old directory is saved in the initializer, before the
    // change, and the destructor restores it even when an ASSERT leaves the test early.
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
    // The mounted file system is global to the process. Failed mounts must leave it in place, and
    // the test puts it back at the end so that later tests do not see this archive.
    IFileSystem* before = GetFileSystem();
    EXPECT_FALSE(MountFileSystem((m_folder / "none.zip").c_str(), "media", nullptr));
    ZipBuilder empty;
    // A folder record and an empty file hold no data, so neither counts as something to mount.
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

// Read from the central directory, and from the local headers of an archive without one.
class ZipNames : public ZipFixture, public testing::WithParamInterface<bool> {
};

TEST_P(ZipNames, AreFoundInLowerCaseUnderTheBaseFolder)
{
    ZipBuilder zip;
    zip.Add("media/ui/main.xml", "<main/>");
    zip.Add("media/ui/Upper.xml", "upper");
    zip.Add("/media/a.png", "png");
    zip.Add("media/twice.txt", "first", ZipBuilder::Stored);
    zip.Add("media/twice.txt", "second", ZipBuilder::Stored);
    // Without Finish() the bytes hold local headers and data only, so Mount has to find the names
    // by walking those.
    if (GetParam())
        zip.Finish();
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));

    EXPECT_TRUE(m_fs.Entries().count("/media/a.png"));
    struct Case {
        const char* path;
        const char* content;
    };
    // A request is lower-cased, its backslashes turned and its .. steps resolved before the
    // lookup, but stored names keep their case. So "ui/Main.XML" finds main.xml, while Upper.xml
    // can be reached by no spelling. Where a name is stored twice, the later entry wins.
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

    // The folder is taken relative to /media/, and from then on relative paths start in
    // /media/ui/, so "../a.png" means /media/a.png.
    m_fs.SetCurrentFolder("ui");
    EXPECT_EQ(ReadEntry(m_fs, "main.xml"), "<main/>");
    EXPECT_EQ(ReadEntry(m_fs, "../a.png"), "png");
    char folder[64];
    EXPECT_STREQ(m_fs.GetCurrentFolder(folder, sizeof folder), "/media/ui/");
    // An empty name keeps the current folder; it does not go back to the base folder.
    m_fs.SetCurrentFolder("");
    EXPECT_STREQ(m_fs.GetCurrentFolder(folder, sizeof folder), "/media/ui/");
}

INSTANTIATE_TEST_SUITE_P(Index, ZipNames, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "CentralDirectory" : "LocalHeaders"; });

// Writers that stream (zip to a pipe, Python's zipfile on an unseekable file) leave the local
// header's sizes 0 and put them in a data descriptor after the data, or only in the central
// directory: the entries read whole all the same.
TEST_F(ZipFixture, SizesOnlyInTheCentralDirectoryOrADescriptorAreRead)
{
    const std::string content = Sample();
    ZipBuilder zip;
    zip.Add("media/ui/local.xml", content);
    zip.Add("media/ui/descriptor.xml", content, ZipBuilder::Deflated, {}, ZipSizes::Descriptor);
    zip.Add("media/ui/stored.txt", "stored with a descriptor", ZipBuilder::Stored, {}, ZipSizes::Descriptor);
    // The added word makes this content differ from the other deflated entries, so data served
    // from a neighbour would be noticed.
    zip.Add("media/ui/central.xml", content + "central", ZipBuilder::Deflated, {}, ZipSizes::CentralOnly);
    zip.Add("media/ui/after.txt", "after the others", ZipBuilder::Stored);
    zip.Finish();
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));
    EXPECT_EQ(m_fs.Entries().size(), 5u);
    EXPECT_EQ(ReadEntry(m_fs, "ui/local.xml"), content);
    EXPECT_EQ(ReadEntry(m_fs, "ui/descriptor.xml"), content);
    EXPECT_EQ(ReadEntry(m_fs, "ui/stored.txt"), "stored with a descriptor");
    EXPECT_EQ(ReadEntry(m_fs, "ui/central.xml"), content + "central");
    EXPECT_EQ(ReadEntry(m_fs, "ui/after.txt"), "after the others");
}

// A header's declared size is believed only when the archive could hold data of that size: an
// entry that claims more than its data can expand to reports no size, so no reader allocates for
// it (a few dozen bytes could otherwise ask for 4 GiB).
TEST_F(ZipFixture, ADeclaredSizeNothingCouldBackIsNeverTrusted)
{
    const std::string content = Sample();
    for (bool central : { false, true }) {
        ZipBuilder zip;
        zip.Add("media/fine.txt", content);
        // One byte of content plus this delta declares 0xFFFFFFFF bytes, the largest size a 32-bit
        // field can hold.
        zip.Add("media/huge.txt", "x", ZipBuilder::Deflated, { .sizeDelta = 0xFFFFFFFFll - 1 });
        // Stored data is not compressed, so its declared size has to match the data held; 1000
        // bytes more cannot be right.
        zip.Add("media/stored.txt", content, ZipBuilder::Stored, { .sizeDelta = 1000 });
        zip.Add("media/method.txt", content, static_cast<ZipBuilder::Method>(12));
        // Taken before Finish(), so this version has no central directory. The other branch calls
        // Finish() and fetches the bytes again.
        std::string bytes = zip.Bytes();
        // The last entry's data passes the end of the file.
        ZipBuilder cut;
        cut.Add("media/cut.txt", content, ZipBuilder::Stored);
        if (central) {
            zip.Finish();
            bytes = zip.Bytes();
        } else {
            // The shortened entry has to be the last one, since its declared data must run past
            // the end of the file, here by 100 bytes.
            bytes += cut.Bytes().substr(0, cut.Bytes().size() - 100);
        }
        m_folder.Write("media.zip", bytes);
        // The same object is mounted a second time in the second pass, so the new archive has to
        // take the place of the first.
        ASSERT_TRUE(m_fs.Mount((m_folder / "media.zip").c_str(), "media", nullptr));
        SCOPED_TRACE(central ? "central directory" : "local headers");

        FileHandle file = m_fs.Open("fine.txt", "rb");
        ASSERT_NE(file, nullptr);
        // The third argument works as in fseek: 0 counts from the start, 1 from the current
        // position, 2 from the end. Seeking to the end and asking for the position is how a caller
        // learns an entry's size.
        EXPECT_EQ(m_fs.Seek(file, 0, 2), 0);
        EXPECT_EQ(m_fs.Tell(file), static_cast<int64_t>(content.size()));
        m_fs.Close(file);
        std::vector<const char*> names = { "huge.txt", "stored.txt", "method.txt" };
        if (!central)
            names.push_back("cut.txt");
        for (const char* name : names) {
            file = m_fs.Open(name, "rb");
            ASSERT_NE(file, nullptr) << name;
            // An entry without a believable size still opens, but it has no end to seek to. The
            // failed seek keeps the position at 0, reads give nothing, and Eof is set at once so
            // that read loops finish.
            EXPECT_NE(m_fs.Seek(file, 0, 2), 0) << name;
            EXPECT_EQ(m_fs.Tell(file), 0) << name;
            char buffer[64];
            EXPECT_EQ(m_fs.Read(buffer, 1, sizeof buffer, file), 0u) << name;
            EXPECT_EQ(m_fs.Eof(file), 1) << name;
            m_fs.Close(file);
        }
    }
}

TEST(ZipFolders, ResolveFolderStaysInsideTheArchive)
{
    struct Case {
        const char* current;
        const char* folder;
        const char* resolved;
    };
    // The result starts and ends with a slash. A drive letter is dropped and the rest counts as
    // absolute, and "." and empty parts vanish. A path that climbs above the root, such as
    // "../../x" from /media/, leaves the current folder unchanged.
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
        // Ten bytes more than the entry holds are asked for, so the count returned must be the
        // entry's size and not the size of the request.
        std::string whole(content.size() + 10, '\0');
        ASSERT_EQ(m_fs.Read(whole.data(), 1, whole.size(), file), content.size()) << name;
        EXPECT_EQ(whole.substr(0, content.size()), content) << name;
        EXPECT_EQ(m_fs.Eof(file), 1) << name;
        // Relative to the end reached by the read above; stepping back also has to make the handle
        // readable again.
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
    // The text ends in "layout" and a line break, so three bytes before the end stands the u.
    EXPECT_EQ(m_fs.Seek(file, -3, 1), 0);
    EXPECT_EQ(m_fs.GetChar(file), 'u');
    EXPECT_EQ(m_fs.Write("x", 1, 1, file), 0u); // entries are read-only
    EXPECT_EQ(m_fs.PutString("x", file), 0);
    m_fs.Close(file);

    file = m_fs.Open("ten.bin", "rb");
    char buffer[12] {};
    // The request is for 12 bytes and the entry has 10. The count is 10 / 4 = 2 whole elements,
    // though the two odd bytes are copied too. The zeroed buffer supplies the terminator for the
    // string comparison.
    EXPECT_EQ(m_fs.Read(buffer, 4, 3, file), 2u); // 10 bytes copied, two whole elements
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(m_fs.Close(file), 0);
    EXPECT_EQ(m_fs.Close(file), 0); // the second close does nothing

    file = m_fs.Open("high.bin", "rb");
    // Bytes come back as 0 to 255. With a signed char, 0xFF would turn into -1 and look like the
    // end of the file.
    EXPECT_EQ(m_fs.GetChar(file), 0xFF); // a byte, not the end
    EXPECT_EQ(m_fs.GetChar(file), 0x80);
    EXPECT_EQ(m_fs.GetChar(file), -1);
    m_fs.Close(file);

    file = m_fs.Open("lines.txt", "rb");
    char line[16];
    std::vector<std::string> lines;
    // Both CR LF and a bare LF end a line and are removed. A blank line gives an empty string, not
    // null, so the loop goes on past it, and the last line needs no line break.
    while (m_fs.GetLine(line, sizeof line, file))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string> { "abc", "xy", "", "last" }));
    EXPECT_EQ(m_fs.Eof(file), 1);
    m_fs.Seek(file, 0, 0);
    // A size of 3 leaves room for two characters and the terminator. The rest of an overlong line
    // is thrown away: the c is gone and the next call starts at the following line.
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
    // The data is sound but the declared size is one byte too small; long.txt declares one too
    // many. Both must fail, so the size has to match the unpacked data exactly.
    zip.Add("media/short.txt", content, ZipBuilder::Deflated, { .sizeDelta = -1 });
    zip.Add("media/long.txt", content, ZipBuilder::Deflated, { .sizeDelta = +1 });
    zip.Add("media/huge.txt", "x", ZipBuilder::Deflated, { .sizeDelta = 0x7FFFFFF0 });
    std::string bytes = zip.Bytes();
    // Flip bits inside the deflate stream of one more entry.
    ZipBuilder broken;
    broken.Add("media/garbled.txt", content);
    std::string garbled = broken.Bytes();
    // Half-way through the record lies well past the short header and name, so the eight changed
    // bytes fall in the compressed data.
    for (size_t i = garbled.size() / 2; i < garbled.size() / 2 + 8; ++i)
        garbled[i] = static_cast<char>(garbled[i] ^ 0xA5);
    // And an entry whose data the end of the file cuts off.
    ZipBuilder cut;
    cut.Add("media/truncated.txt", content);
    std::string truncated = cut.Bytes().substr(0, cut.Bytes().size() - 20);
    // The records are joined without a central directory, so they are found by their local
    // headers. The truncated one must come last, or the next record's bytes would fill the gap.
    m_folder.Write("media.zip", bytes + garbled + truncated);
    ASSERT_TRUE(m_fs.Mount((m_folder / "media.zip").c_str(), "media", nullptr));

    EXPECT_EQ(ReadEntry(m_fs, "good.txt"), content);
    for (const char* name : { "badcrc.txt", "badcrcstored.txt", "short.txt", "long.txt", "huge.txt", "garbled.txt", "truncated.txt" }) {
        FileHandle file = m_fs.Open(name, "rb");
        ASSERT_NE(file, nullptr) << name;
        char buffer[64];
        // The first small read already fails, so no part of a damaged entry reaches the caller
        // before the damage is known.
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

    // A relative path opened for writing goes to the process's working directory, not into the
    // archive or the user folder.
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
    // secret.txt exists at this path, and also at "../secret.txt" seen from the working directory,
    // so a null handle means a refusal and not a missing file.
    const std::string escape = user + "/../secret.txt";
    EXPECT_EQ(m_fs.Open(escape.c_str(), "rb"), nullptr);
    EXPECT_EQ(m_fs.Open("../secret.txt", "rb"), nullptr);
    // An absolute path outside the base folder is the program's own real file.
    file = m_fs.Open((m_folder / "secret.txt").c_str(), "rb");
    EXPECT_NE(file, nullptr);
    m_fs.Close(file);
}

TEST_F(ZipFixture, OnlyAFileOpensToReadInTheUserFolderOrOutside)
{
    ZipBuilder zip;
    zip.Add("media/ui/main.xml", "archive");
    std::filesystem::create_directories(m_folder.Path() / "user");
    const std::string user = m_folder / "user";
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", user.c_str()));
    std::vector<nofile::Case> cases = nofile::Cases(m_folder);
    std::filesystem::create_directories(m_folder.Path() / "user/a folder");
    cases.push_back({ "folder of the user", user + "/a folder" });
    // Opening a pipe to read normally blocks until something opens it to write, so it must be
    // turned away before a plain open could hang. The case is added only when the pipe could be
    // made.
    if (::mkfifo((user + "/a pipe").c_str(), 0600) == 0)
        cases.push_back({ "pipe of the user", user + "/a pipe" });
    nofile::Runs runs;
    for (const nofile::Case& where : cases) {
        runs.Start(where.label, [&] {
            FileHandle file = m_fs.Open(where.path.c_str(), "rb");
            char byte = 0;
            // On some systems a folder can be opened as a file and fails only when read, so a byte
            // must actually arrive for the path to count as readable.
            const bool read = file && m_fs.Read(&byte, 1, 1, file) == 1;
            m_fs.Close(file);
            return read;
        });
    }
    for (const auto& [label, end] : runs.Finish())
        EXPECT_EQ(end, "missing") << label;
}

TEST_F(ZipFixture, AStampTellsOneWritingOfAFileFromAnother)
{
    // An entry keeps its stamp while the archive is mounted; a real file's changes when it is
    // written again, in place or by a new file renamed over it; a missing file has the empty stamp.
    ZipBuilder zip;
    zip.Add("media/ui/pic.png", "archive bytes");
    std::filesystem::create_directories(m_folder.Path() / "user");
    const std::string user = m_folder / "user";
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", user.c_str()));
    const FileStamp entry = m_fs.GetFileStamp("ui/pic.png");
    EXPECT_TRUE(entry.present);
    EXPECT_EQ(entry.size, 13u);
    // The stamp belongs to the entry, so a relative and an absolute path to it compare equal.
    EXPECT_EQ(m_fs.GetFileStamp("/media/ui/pic.png"), entry);
    EXPECT_EQ(m_fs.GetFileStamp("ui/none.png"), FileStamp());

    const std::string path = m_folder.Write("user/preview.jpg", "first");
    const FileStamp first = m_fs.GetFileStamp(path.c_str());
    EXPECT_TRUE(first.present);
    EXPECT_EQ(first.size, 5u);
    EXPECT_EQ(m_fs.GetFileStamp(path.c_str()), first) << "unchanged, the same stamp";
    // Writing in place changes the size from 5 to 13 bytes. The renamed file below is also 13
    // bytes long, so there the size alone could not tell the two apart.
    m_folder.Write("user/preview.jpg", "written again");
    const FileStamp again = m_fs.GetFileStamp(path.c_str());
    EXPECT_NE(again, first);
    // The same size at once: the rename brings another inode.
    m_folder.Write("user/preview.part", "renamed over!");
    std::filesystem::rename(m_folder / "user/preview.part", path);
    EXPECT_NE(m_fs.GetFileStamp(path.c_str()), again);
    std::filesystem::remove(path);
    EXPECT_EQ(m_fs.GetFileStamp(path.c_str()), FileStamp());
}

// The user folder holds the profile, the refreshed tables and downloads: what the program writes
// there is readable by the user alone, also a file that existed with a wider mode. Files elsewhere
// keep the process's usual mode.
TEST_F(ZipFixture, FilesWrittenInTheUserFolderAreTheUsersAlone)
{
    ZipBuilder zip;
    zip.Add("media/ui/main.xml", "archive");
    const std::string user = m_folder / "user";
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(m_folder.Path() / "work");
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", user.c_str()));
    WorkingFolder working(m_folder.Path() / "work");
    // With this mask a file created in the usual way gets mode 0644, which makes the expected
    // values independent of the user's own setting. The mask is global to the process and is put
    // back after the checks.
    const mode_t savedMask = ::umask(022);
    // A missing file gives 0, and the mask 07777 strips the file type so that only the permission
    // bits are compared.
    const auto modeOf = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    // Writes one byte unless the mode is for reading only: "rb" skips the write, "r+b" does not.
    // The mode needs at least two characters, because mode[2] can be looked at.
    const auto write = [this](const std::string& path, const char* mode) {
        FileHandle file = m_fs.Open(path.c_str(), mode);
        if (!file)
            return false;
        if (mode[0] != 'r' || mode[1] == '+' || mode[2] == '+')
            m_fs.PutString("x", file);
        return m_fs.Close(file) == 0;
    };
    for (const char* name : { "old.xml", "appended.log", "updated.bin", "kept.txt" }) {
        m_folder.Write("user/" + std::string(name), "before");
        ::chmod((user + "/" + name).c_str(), 0644);
    }
    struct Case {
        std::string path;
        const char* mode;
        // 0 stands for a path whose open must be refused; other values are the permissions the
        // file must have afterwards.
        mode_t expected;
    } cases[] = {
        { user + "/user_profile.xml", "wb", 0600 },
        { user + "/cache/../new.txt", "wb", 0 }, // climbs back into the user folder: refused as before
        { user + "/old.xml", "wb", 0600 },
        { user + "/appended.log", "ab", 0600 },
        { user + "/updated.bin", "r+b", 0600 },
        { user + "/kept.txt", "rb", 0644 }, // read, not written: left as it is
        { "elsewhere.txt", "wb", 0644 },
    };
    for (const Case& c : cases) {
        const bool opened = write(c.path, c.mode);
        EXPECT_EQ(opened, c.expected != 0) << c.path;
        if (c.expected) {
            EXPECT_EQ(modeOf(c.path), c.expected) << c.path << " " << c.mode;
        }
    }
    // The contents show that narrowing the mode kept each mode's meaning: "ab" adds at the end,
    // "r+b" overwrites the first byte only, and "wb" empties the file first.
    EXPECT_EQ(TempFolder::Read(user + "/appended.log"), "beforex");
    EXPECT_EQ(TempFolder::Read(user + "/updated.bin"), "xefore");
    EXPECT_EQ(TempFolder::Read(user + "/old.xml"), "x");
    ::umask(savedMask);
}

TEST_F(ZipFixture, HandlesOnSeveralThreadsReadTheirOwnCopies)
{
    const std::string content = Sample();
    ZipBuilder zip;
    zip.Add("media/shared.txt", content);
    ASSERT_TRUE(m_fs.Mount(Archive(zip).c_str(), "media", nullptr));
    std::vector<std::thread> threads;
    // The threads only count matches, and the check is made once after the joins: 4 threads with
    // 20 reads each must give 80. Each read opens a handle of its own on the shared file system.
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
    // The path is relative, so the test depends on the directory it is started from and is skipped
    // when no archive lies there.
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
