#include "shell/FileTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Owner : public RefCountable { };

class FileTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("quorvex-filetask-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        ASSERT_TRUE(m_scheduler.Start(1));
    }
    void TearDown() override
    {
        m_scheduler.Stop();
        fs::remove_all(m_folder);
    }

    // Runs the task to its end on the scheduler's worker.
    void RunTask(FileTask& task)
    {
        ASSERT_TRUE(task.Start(&m_scheduler));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (task.GetState() != AsyncTask::kFinished && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(task.GetState(), AsyncTask::kFinished);
    }

    std::string ReadBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    fs::path m_folder;
    TaskScheduler m_scheduler;
};

struct Received {
    int calls { 0 };
    RefCountable* owner { nullptr };
    std::string data;
    std::string tag;
    intptr_t userData { 0 };
    std::thread::id thread;
};

} // namespace

TEST_F(FileTasks, ReadCallsBackOnTheWorkerWithTheText)
{
    const fs::path path = m_folder / "in.txt";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" "line 1\nline \xE4\xB8\xAD\n";
    auto owner = RefPtr<Owner>::Adopt(new Owner);
    Received received;
    {
        auto task = RefPtr<FileTask>::Adopt(new FileTask(
            FileTask::kRead, path.string(), "news", RefPtr<RefCountable>(owner.Get()),
            [&received](RefCountable* who, const std::string& data, const std::string& tag, intptr_t userData) {
                received = { received.calls + 1, who, data, tag, userData, std::this_thread::get_id() };
            },
            42));
        EXPECT_EQ(owner->GetRefCount(), 2);
        RunTask(*task);
    }
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.owner, owner.Get());
    EXPECT_EQ(received.data, "line 1\nline \xE4\xB8\xAD\n");
    EXPECT_EQ(received.tag, "news");
    EXPECT_EQ(received.userData, 42);
    EXPECT_NE(received.thread, std::this_thread::get_id());
    // The task let go of its owner when it was destroyed.
    EXPECT_EQ(owner->GetRefCount(), 1);
}

TEST_F(FileTasks, MissingFileMakesNoCallback)
{
    int calls = 0;
    auto task = RefPtr<FileTask>::Adopt(new FileTask(FileTask::kRead, (m_folder / "missing.txt").string(), "t", nullptr,
                                                      [&calls](RefCountable*, const std::string&, const std::string&, intptr_t) { ++calls; }));
    RunTask(*task);
    EXPECT_EQ(calls, 0);
}

TEST_F(FileTasks, WriteTruncatesAndStartsWithTheMark)
{
    const fs::path path = m_folder / "out.txt";
    std::ofstream(path, std::ios::binary) << "an older and much longer text";
    int calls = 0;
    auto task = RefPtr<FileTask>::Adopt(new FileTask(FileTask::kWrite, path.string(), "t", nullptr,
                                                      [&calls](RefCountable*, const std::string&, const std::string&, intptr_t) { ++calls; },
                                                      0, "new \xE4\xB8\xAD"));
    RunTask(*task);
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF" "new \xE4\xB8\xAD");
    EXPECT_EQ(calls, 0);
}
