/*
 * Tests reading and writing text files with byte order marks, positions in very large files, and
 * how each reader that takes a path copes when there is no readable file or the file shrinks. The
 * readers reach files through a global file system that SetFileSystem can replace. PathReaders
 * brings them to one signature, so a reader added there is covered by both FileReaders tests. The
 * first runs them in processes of their own, the second in this process over a file system that
 * cuts the file short.
 */
#include "Plinth/base/TextFile.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/Md5.h"
#include "Plinth/base/Sha1.h"
#include "Plinth/base/TreeNode.h"
#include "tests/plinth/base/NoFileCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

struct ReadResult {
    bool ok;
    std::string text;
};

ReadResult ReadBack(const std::string& path, bool wantUtf8)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = fs.Open(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    // The text starts with a known value, to show that a refused read leaves the caller's string
    // alone.
    ReadResult result { false, "untouched" };
    result.ok = ReadTextFile(file, result.text, wantUtf8);
    fs.Close(file);
    return result;
}

} // namespace

TEST(TextFile, ReadTextFileHonoursTheByteOrderMarks)
{
    TempFolder folder;
    struct Case {
        const char* label;
        std::string bytes;
        bool wantUtf8;
        bool ok;
        std::string text;
    };
    // A bad byte behind a UTF-8 mark refuses the file, but in a plain file wanted as UTF-8 it
    // becomes EF BF BD, which is U+FFFD. The text ends at the first NUL; a file that holds nothing
    // but a NUL fails, while an empty one reads as empty text.
    const Case cases[] = {
        { "empty", "", true, true, "" },
        { "mark only", "\xEF\xBB\xBF", false, true, "" },
        { "utf-8 mark", "\xEF\xBB\xBF\xE4\xB8\xAD!", false, true, "\xE4\xB8\xAD!" },
        { "utf-16 to utf-8", "\xFF\xFE\x2D\x4E\x41\x00\x3D\xD8\x00\xDE"s, true, true, "\xE4\xB8\xAD" "A\xF0\x9F\x98\x80" },
        { "utf-16 lone low surrogate", "\xFF\xFE\x00\xDC"s, true, false, "untouched" },
        { "malformed utf-8 after mark", "\xEF\xBB\xBF" "a\x80", false, false, "untouched" },
        { "plain bytes kept", "a\r\nb", false, true, "a\r\nb" },
        { "text ends at a NUL", "ab\0cd"s, false, true, "ab" },
        { "only a NUL", "\0"s, false, false, "untouched" },
        { "plain with bad bytes to utf-8", "a\xFF", true, true, "a\xEF\xBF\xBD" },
    };
    for (const auto& c : cases) {
        ReadResult result = ReadBack(folder.Write("case.txt", c.bytes), c.wantUtf8);
        EXPECT_EQ(result.ok, c.ok) << c.label;
        EXPECT_EQ(result.text, c.text) << c.label;
    }
}

TEST(TextFile, WriteTextFileWithTheMarkWritesUtf8)
{
    TempFolder folder;
    IFileSystem& fs = *GetFileSystem();
    // An empty text still writes the three bytes of the mark.
    for (const auto& [text, bytes] : { std::pair { ""s, "\xEF\xBB\xBF"s }, std::pair { "\xE4\xB8\xAD"s, "\xEF\xBB\xBF\xE4\xB8\xAD"s } }) {
        std::string path = folder / "out.txt";
        FileHandle file = fs.Open(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(WriteTextFile(file, text, true));
        fs.Close(file);
        EXPECT_EQ(TempFolder::Read(path), bytes);
    }
}

TEST(StdioFileSystem, PositionsBeyondFourGigabytes)
{
    TempFolder folder;
    IFileSystem& fs = *GetFileSystem();
    std::string path = folder / "sparse.bin";
    FileHandle file = fs.Open(path.c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    // 5 * 2^30 + 7 does not fit in 32 bits: cut to them it would be 2^30 + 7, and Tell would show
    // it. Writing one byte that far out leaves a hole before it, so the file takes little room on
    // most file systems.
    const int64_t far = (int64_t(5) << 30) + 7;
    ASSERT_EQ(fs.Seek(file, far, 0), 0);
    EXPECT_EQ(fs.Write("x", 1, 1, file), 1u);
    EXPECT_EQ(fs.Tell(file), far + 1);
    // Origin 2 counts from the end, so -1 lands on the byte just written.
    ASSERT_EQ(fs.Seek(file, -1, 2), 0);
    EXPECT_EQ(fs.GetChar(file), 'x');
    // The end is noticed by this read past it, which is why Eof is asked afterwards.
    EXPECT_EQ(fs.GetChar(file), -1);
    EXPECT_NE(fs.Eof(file), 0);
    EXPECT_EQ(fs.Close(file), 0);
    EXPECT_EQ(fs.Open((folder / "missing").c_str(), "rb"), nullptr);
}

namespace {

// Opens, reads and closes, so that ReadTextFile can be called with a path like the other readers;
// the file is closed whether or not the read succeeded.
bool ReadWithTheGlobalFileSystem(const std::string& path, std::string& text)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = fs.Open(path.c_str(), "rb");
    if (!file)
        return false;
    const bool read = ReadTextFile(file, text, true);
    fs.Close(file);
    return read;
}

// Every reader of the engine that is given a path.
const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>>& PathReaders()
{
    // Built once and kept, so the references that the tests take into it stay valid. Each call
    // makes its own result object, so runs share no state.
    static const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> readers {
        { "text file", [](const std::string& path) { std::string text; return ReadWithTheGlobalFileSystem(path, text); } },
        { "json", [](const std::string& path) { TreeNode root; return JsonDocument(&root).LoadFile(path.c_str()); } },
        { "xml", [](const std::string& path) { return TreeNode().LoadXml(path.c_str()); } },
        { "md5", [](const std::string& path) { std::string hex; return Md5FileHex(path, hex); } },
        { "sha1", [](const std::string& path) { return Sha1().UpdateFromFile(path.c_str()); } },
    };
    return readers;
}

// A file that loses its second half between the reader's sizing of it (a seek to its end) and its
// reading from the start.
class ShrinkingFileSystem : public IFileSystem {
public:
    explicit ShrinkingFileSystem(std::string path) : m_path(std::move(path)) { }
    int Seek(FileHandle file, int64_t offset, int origin) override
    {
        // A seek to the end (origin 2) is taken as the sizing and remembered until the reader goes
        // back to the start.
        m_sized = m_sized || origin == 2;
        // The file is cut before the seek is passed on, so the reader comes to the start with the
        // old size in hand and half the bytes to read. m_shrunk keeps a second return to the start
        // from halving it again.
        if (m_sized && origin == 0 && !m_shrunk) {
            m_shrunk = true;
            std::filesystem::resize_file(m_path, std::filesystem::file_size(m_path) / 2);
        }
        return IFileSystem::Seek(file, offset, origin);
    }

private:
    std::string m_path;
    bool m_sized { false };
    bool m_shrunk { false };
};

} // namespace

TEST(FileReaders, WhatIsNoReadableFileAtAPathIsMissingAndNeverACrashOrAWait)
{
    TempFolder folder;
    nofile::Runs runs;
    for (const nofile::Case& where : nofile::Cases(folder)) {
        // Capturing by reference is enough: Start forks and the child calls the function at once,
        // while the loop variables still exist. Five readers over up to four cases make up to 20
        // processes.
        for (const auto& [name, read] : PathReaders())
            runs.Start(name + " of a " + where.label, [&] { return read(where.path); });
    }
    // Waits for every child while the folder they read from still exists. A crash, an exception or
    // a read ended by the alarm comes back as another word than "missing" and fails under its own
    // label.
    for (const auto& [label, end] : runs.Finish())
        EXPECT_EQ(end, "missing") << label;
}

TEST(FileReaders, AFileThatShrinksWhileReadGivesWhatIsLeftOrNothing)
{
    TempFolder folder;
    // Larger than a stream's buffer, so that the reading from the start reads the file itself.
    std::string text = "<Profile>";
    while (text.size() < 64 * 1024)
        text += "<Account>demo</Account>";
    text += "</Profile>";
    for (const auto& [name, read] : PathReaders()) {
        // Written anew for each reader, since the one before may have left it halved; the file
        // system is new as well, because its flags stay set.
        const std::string path = folder.Write("shrinking.txt", text);
        ShrinkingFileSystem shrinking(path);
        SetFileSystem(&shrinking);
        std::string got = "untouched";
        const bool ok = name == "text file" ? ReadWithTheGlobalFileSystem(path, got) : read(path);
        // Must come before the ASSERT below, which can leave the test, and before shrinking goes
        // out of scope, or the global file system would point at a dead object.
        SetFileSystem(nullptr);
        // Only the text reader has one right answer, the first half. The others may accept or
        // refuse half a document; for them it counts that they come back at all.
        if (name == "text file") {
            ASSERT_TRUE(ok) << name;
            EXPECT_EQ(got, text.substr(0, text.size() / 2)) << name;
        }
    }
}
