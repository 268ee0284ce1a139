// The shell's saves (the user profile, a preset table, a file task's text) over a file system that
// fails at each step a full disk can fail: the old file stays as it was and no temporary file is
// left beside it.
#include "shell/FileTask.h"
#include "shell/PresetDB.h"
#include "shell/UserProfile.h"

#include "tests/support/FailingFileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Listed : public BasePreset {
public:
    void Serialize(TreeNode& attributes, bool saving) override
    {
        if (saving)
            WriteAttribute(attributes, "StockNo", number);
        else
            ReadAttribute(attributes, "StockNo", number);
    }
    int TypeNumber() const override { return 91; }
    const char* ClassName() const override { return "Listed"; }
    RefPtr<BasePreset> Clone() const override { return RefPtr<BasePreset>::Adopt(new Listed); }

    std::string number;
};

} // namespace

TEST(SaveFaults, ProfileTablesAndTextsLeaveTheOldFile)
{
    using Fault = FailingFileSystem::Fault;
    const std::pair<const char*, std::function<bool(const std::string& folder, const std::string& path)>> saves[] = {
        { "profile",
            [](const std::string& folder, const std::string& path) {
                UserProfile profile(folder);
                profile.Load(path);
                profile.LastUpdateTime = "2025/03/12 08:40:00";
                return profile.Save();
            } },
        { "preset table",
            [](const std::string&, const std::string& path) {
                PresetDB table;
                table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new Listed));
                table.SetColumnName(0, "ID");
                table.SetColumnName(1, "Type");
                table.SetColumnName(2, "StockNo");
                for (const char* number : { "2330", "2317", "5746" }) {
                    auto record = RefPtr<Listed>::Adopt(new Listed);
                    record->number = number;
                    table.Add(RefPtr<BasePreset>(record));
                }
                return table.Save(path, true, true);
            } },
        { "file task",
            [](const std::string&, const std::string& path) {
                auto task = RefPtr<FileTask>::Adopt(new FileTask(FileTask::kWrite, path, "t", nullptr, nullptr, 0, "new text"));
                task->Run();
                return TempFolder::Read(path) == "\xEF\xBB\xBFnew text";
            } },
    };
    // What an earlier save left: a whole profile, so that the profile's own load takes it.
    const std::string old = "<?xml version='1.0'?>\r\n<Profile><LastUpdateTime>2025/03/11 08:40:00</LastUpdateTime></Profile>\r\n";
    for (const auto& [name, save] : saves) {
        for (const Fault fault : { Fault::Create, Fault::Write, Fault::Close, Fault::Rename }) {
            SCOPED_TRACE(std::string(name) + ", failing at " + FailingFileSystem::Name(fault));
            TempFolder folder;
            const std::string path = folder.Write("user_profile.xml", old);
            {
                FailingFileSystem failing(fault);
                EXPECT_FALSE(save(folder.Path().string() + "/", path));
            }
            EXPECT_EQ(TempFolder::Read(path), old);
            EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "user_profile.xml" });
        }
        TempFolder folder;
        const std::string path = folder.Write("user_profile.xml", old);
        EXPECT_TRUE(save(folder.Path().string() + "/", path)) << name;
        EXPECT_NE(TempFolder::Read(path), old) << name;
        EXPECT_EQ(FailingFileSystem::FilesIn(folder.Path()), std::vector<std::string> { "user_profile.xml" }) << name;
    }
}
