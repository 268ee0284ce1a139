// The display layer's saves (text files and pictures) over a file system that fails at each step a
// full disk can fail: the old file stays as it was and no temporary file is left.
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/TextLines.h"

#include "tests/support/FailingFileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(SaveFaults, TextAndPictureSavesLeaveTheOldFile)
{
    using Fault = FailingFileSystem::Fault;
    // 16 x 8 pixels of four bytes, hence the row length of 64 given to the writers.
    const std::vector<std::uint8_t> pixels(16 * 8 * 4, 0x5A);
    const std::pair<const char*, std::function<bool(const std::string&)>> saves[] = {
        { "text lines", [](const std::string& path) { return TextLines({ "[2330]\n", "name=TSMC\n" }).SaveToFile(path, true); } },
        { "PNG", [&](const std::string& path) { return WritePng(path, 16, 8, 4, 64, pixels.data(), false); } },
        { "JPEG", [&](const std::string& path) { return WriteJpeg(path, 16, 8, 4, 64, pixels.data(), 90, false); } },
        { "WebP", [&](const std::string& path) { return WriteWebp(path, 16, 8, 4, 64, pixels.data(), 90, false); } },
    };
    // Unlike anything the four saves produce, so comparing with it tells a kept file from a
    // replaced one.
    const std::string old = "what the last save wrote";
    for (const auto& [name, save] : saves) {
        for (const Fault fault : { Fault::Create, Fault::Write, Fault::Close, Fault::Rename }) {
            SCOPED_TRACE(std::string(name) + ", failing at " + FailingFileSystem::Name(fault));
            // A new folder for each fault, so a file left behind by one step cannot be blamed on
            // the next.
            TempFolder folder;
            const std::string path = folder.Write("saved", old);
            {
                // The inner scope confines the fault to the save; the file is read back and the
                // folder listed after it has ended.
                FailingFileSystem failing(fault);
                EXPECT_FALSE(save(path));
            }
            EXPECT_EQ(TempFolder::Read(path), old);
            EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "saved" });
        }
        // The same save without a fault has to succeed and replace the file. This shows that the
        // refusals above came from the fault and not from unusable arguments.
        TempFolder folder;
        const std::string path = folder.Write("saved", old);
        EXPECT_TRUE(save(path)) << name;
        EXPECT_NE(TempFolder::Read(path), old) << name;
        EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "saved" }) << name;
    }
}
