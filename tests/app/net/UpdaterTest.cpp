// The updater against the simulator's file server: runs that store every file, runs that fail and
// roll back, and the messages every window hears.
#include "net/HTTPConnectionImp.h"
#include "net/Updater.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "shell/UiMessagePost.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

struct Message {
    int id;
    intptr_t a;
    intptr_t b;
    std::string text; // 342's file name, read while the updater still holds it
};

std::mutex g_lock;
std::vector<Message> g_messages;

void Record(int id, intptr_t a, intptr_t b, int windowId, bool current)
{
    if (id < EventUpdateFileDone || id > EventUpdateProgress || windowId != -1 || current)
        return;
    std::lock_guard guard(g_lock);
    g_messages.push_back({ id, a, b, id == EventUpdateAllDone ? reinterpret_cast<const char*>(a) : "" });
}

class Updates : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsReady());
        ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        std::filesystem::create_directories(userFolder);
        Settings::Instance().Set("tls.ca_file", sim.CaFile());
        Settings::Instance().Set("service.files.base", sim.Https("/files/files/"));
        ASSERT_TRUE(scheduler.Start(1));
        updater.Init(&connection);
        SetUiMessageSink(&Record);
        std::lock_guard guard(g_lock);
        g_messages.clear();
    }
    void TearDown() override
    {
        scheduler.Stop();
        SetUiMessageSink(nullptr);
        Settings::Instance().Set("tls.ca_file", "");
        Settings::Instance().Set("service.files.base", "");
        ::unsetenv("XDG_DATA_HOME");
    }

    // Waits until a message that ends a run arrives; the ids heard, in order.
    std::vector<int> WaitForEnd()
    {
        testwait::PollUntil([] {
            std::lock_guard guard(g_lock);
            return !g_messages.empty() && (g_messages.back().id == EventUpdateAllDone || g_messages.back().id == EventUpdateFailed);
        }, std::chrono::milliseconds(5));
        std::lock_guard guard(g_lock);
        std::vector<int> ids;
        for (const Message& m : g_messages) {
            if (ids.empty() || ids.back() != m.id || m.id != EventUpdateProgress)
                ids.push_back(m.id);
        }
        return ids;
    }

    SimulatorProcess sim;
    TempFolder folder;
    std::string userFolder { folder / "quorvex" };
    TaskScheduler scheduler;
    HTTPConnectionImp connection { &scheduler };
    Updater updater;
};

} // namespace

TEST(UpdateFiles, NamesSplitIntoFolderAndFile)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
        const char* remote;
    };
    const Case cases[] = {
        { "TavrunelSetup.exe", "", "TavrunelSetup.exe", "TavrunelSetup.exe" },
        { "win/x64/Setup.exe", "win/x64", "Setup.exe", "win/x64/Setup.exe" },
        { "win\\Setup.exe", "win", "Setup.exe", "win/Setup.exe" },
    };
    for (const Case& c : cases) {
        const UpdateFile file(c.name);
        EXPECT_EQ(file.folder, c.folder);
        EXPECT_EQ(file.fileName, c.file);
        EXPECT_EQ(file.GetRemotePath(), c.remote);
    }
}

TEST_F(Updates, ARunStoresEveryFileAndNeverMakesItExecutable)
{
    EXPECT_EQ(updater.AddDownload("TavrunelSetup.exe"), 1);
    EXPECT_EQ(updater.AddDownload("TavrunelSetup.exe"), 1);
    EXPECT_EQ(updater.AddDownload("notes/updatelist.txt"), 2);
    updater.StartDownloads();
    EXPECT_FALSE(updater.IsIdle());
    const std::vector<int> ids = WaitForEnd();
    EXPECT_EQ(ids, (std::vector<int> { EventUpdateProgress, EventUpdateFileDone, EventUpdateProgress, EventUpdateFileDone,
                       EventUpdateAllDone }));
    {
        std::lock_guard guard(g_lock);
        EXPECT_EQ(g_messages.back().text, "TavrunelSetup.exe");
        const Message& lastProgress = *(g_messages.end() - 3);
        EXPECT_EQ(lastProgress.id, EventUpdateProgress);
        EXPECT_EQ(lastProgress.a, lastProgress.b); // the whole file, of the length the server gave
        EXPECT_GT(lastProgress.b, 0);
    }

    const std::string setup = userFolder + "/TavrunelSetup.exe";
    EXPECT_EQ(updater.GetDownloadedPath(), setup);
    EXPECT_TRUE(TempFolder::Read(setup).starts_with("QUORVEX-SIM SETUP PLACEHOLDER\n"));
    EXPECT_EQ(std::filesystem::status(setup).permissions() & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec
                  | std::filesystem::perms::others_exec),
        std::filesystem::perms::none);
    EXPECT_TRUE(std::filesystem::exists(userFolder + "/updatelist.txt")); // stored under its bare name
    EXPECT_FALSE(std::filesystem::exists(userFolder + "/notes"));

    // A finished run leaves the updater idle: a second download in the same session starts and
    // ends, and the files of the first run stay.
    EXPECT_TRUE(updater.IsIdle());
    {
        std::lock_guard guard(g_lock);
        g_messages.clear();
    }
    std::filesystem::remove(setup);
    EXPECT_EQ(updater.AddDownload("TavrunelSetup.exe"), 1);
    updater.StartDownloads();
    EXPECT_EQ(WaitForEnd(), (std::vector<int> { EventUpdateProgress, EventUpdateFileDone, EventUpdateAllDone }));
    EXPECT_TRUE(updater.IsIdle());
    EXPECT_EQ(updater.GetDownloadedPath(), setup);
    EXPECT_TRUE(TempFolder::Read(setup).starts_with("QUORVEX-SIM SETUP PLACEHOLDER\n"));
    EXPECT_TRUE(std::filesystem::exists(userFolder + "/updatelist.txt"));

    // A run that fails rolls back only its own files.
    {
        std::lock_guard guard(g_lock);
        g_messages.clear();
    }
    updater.AddDownload("missing.exe");
    updater.StartDownloads();
    EXPECT_EQ(WaitForEnd().back(), EventUpdateFailed);
    EXPECT_TRUE(std::filesystem::exists(setup));
    EXPECT_TRUE(std::filesystem::exists(userFolder + "/updatelist.txt"));
}

TEST_F(Updates, AFailedFileRollsTheRunBack)
{
    struct Case {
        std::vector<std::string> names;
        bool firstStored;
    };
    const Case cases[] = {
        { { "missing.exe", "TavrunelSetup.exe" }, false },
        { { "TavrunelSetup.exe", "missing.exe" }, true },
    };
    for (const Case& c : cases) {
        {
            std::lock_guard guard(g_lock);
            g_messages.clear();
        }
        for (const std::string& name : c.names)
            updater.AddDownload(name);
        updater.StartDownloads();
        const std::vector<int> ids = WaitForEnd();
        SCOPED_TRACE(c.names.front());
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), EventUpdateFailed);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), EventUpdateFileDone), c.firstStored ? 1 : 0);
        EXPECT_TRUE(updater.IsIdle());
        EXPECT_EQ(updater.PendingCount(), 0);
        EXPECT_EQ(updater.GetDownloadedPath(), "");
        EXPECT_FALSE(std::filesystem::exists(userFolder + "/TavrunelSetup.exe"));
        EXPECT_FALSE(std::filesystem::exists(userFolder + "/missing.exe"));
    }
}

TEST_F(Updates, NothingPendingLeavesTheUpdaterIdle)
{
    updater.StartDownloads();
    EXPECT_TRUE(updater.IsIdle());

    // A connection that cannot send fails the run at once instead of leaving it waiting.
    scheduler.Stop();
    updater.AddDownload("TavrunelSetup.exe");
    updater.StartDownloads();
    EXPECT_TRUE(updater.IsIdle());
    std::lock_guard guard(g_lock);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages.front().id, EventUpdateFailed);
}
