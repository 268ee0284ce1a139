/*
 * Checks a re-entrant lock with an optional timeout, its scoped guard, and the tracing that
 * records each thread's held and awaited locks for dumps and deadlock search. Contention is staged
 * with extra threads that signal through atomics, so that a test acts once the other side is known
 * to hold the lock. Trace results are checked as text: a dump goes to a temporary file, is read
 * back and cut into section addresses. Tracing is switched for the whole process, so the tests
 * that turn it on hold an object that turns it off again.
 */
#include "Plinth/base/cslock.h"

#include "Plinth/base/PlatformTime.h"
#include "tests/support/AnswerWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string SectionText(const CS_Lock& lock)
{
    char text[40];
    // Has to give the same text as the dump does, since the two are compared as strings:
    // upper-case hex, padded to at least eight digits.
    std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<uintptr_t>(lock.Section()));
    return text;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DumpToText()
{
    // The process number in the name keeps test programs that run at the same time from
    // overwriting each other's dump.
    auto path = std::filesystem::temp_directory_path() / ("locktrace-" + std::to_string(::getpid()) + ".txt");
    EXPECT_TRUE(DumpLockTrace(path.c_str()));
    std::string text = ReadAll(path);
    std::filesystem::remove(path);
    return text;
}

// The section addresses of the "call from" lines of the first call stack in a dump, top first.
std::vector<std::string> FirstStackSections(const std::string& dump)
{
    std::vector<std::string> sections;
    std::istringstream in(dump);
    std::string line;
    std::getline(in, line);
    // The prefix is 17 characters long, so the address starts at 17 and ends at the next space.
    // The first line without the prefix ends the loop, which keeps later stacks out; a header with
    // nothing below it gives an empty list.
    while (std::getline(in, line) && line.rfind("CRITICAL_SECTION ", 0) == 0)
        sections.push_back(line.substr(17, line.find(' ', 17) - 17));
    return sections;
}

// Being a destructor, it also runs when an ASSERT leaves the test early. Declared before the
// locks, it is destroyed after them.
struct TraceOff {
    ~TraceOff() { DisableLockTrace(); }
};

} // namespace

TEST(CsLock, ReentrantLockIsTakenByAnotherThreadOnlyAfterTheLastUnlock)
{
    CS_Lock lock;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(lock.Lock(__FILE__, __LINE__));

    std::atomic<int> acquiredAfter { -1 };
    std::atomic<int> unlocks { 0 };
    std::thread other([&] {
        lock.Lock(__FILE__, __LINE__);
        // Stored while the lock is held, so the value is the number of unlocks that had been made
        // when this thread got in.
        acquiredAfter = unlocks.load();
        lock.Unlock();
    });
    for (int i = 0; i < 3; ++i) {
        SleepMs(20);
        EXPECT_EQ(acquiredAfter.load(), -1);
        // Counted before the unlock: after the third one the other thread may run at once and must
        // already read 3.
        ++unlocks;
        lock.Unlock();
    }
    other.join();
    EXPECT_EQ(acquiredAfter.load(), 3);
}

TEST(CsLock, TimedLockGivesUpAfterItsTimeoutAndSaysWhere)
{
    CS_Lock lock;
    lock.SetTimeout(60);
    std::atomic<bool> held { false };
    std::atomic<bool> release { false };
    std::thread owner([&] {
        lock.Lock(__FILE__, __LINE__);
        held = true;
        while (!release)
            SleepMs(1);
        lock.Unlock();
    });
    // Without this wait the main thread could take the lock first, and nothing would time out.
    while (!held)
        SleepMs(1);

    testing::internal::CaptureStdout();
    uint32_t start = TimeGetTime();
    bool taken = lock.Lock("ui/screen.cpp", 77);
    uint32_t waited = TimeGetTime() - start;
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(taken);
    EXPECT_GE(waited, 60u);
    EXPECT_EQ(printed, "CS_Lock::Lock() Try failed at file ui/screen.cpp, line 77\r\n");

    // The unlock that a careless caller makes after the give-up must leave the owner's hold alone.
    lock.Unlock();
    std::atomic<bool> stolen { false };
    // A thread that owns nothing tells whether the stray unlock freed the lock: if it had, this
    // attempt would succeed instead of giving up after 60 ms.
    std::thread thief([&] {
        if (lock.Lock(__FILE__, __LINE__)) {
            stolen = true;
            lock.Unlock();
        }
    });
    testing::internal::CaptureStdout();
    thief.join();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(stolen);

    release = true;
    owner.join();
    EXPECT_TRUE(lock.Lock(__FILE__, __LINE__));
    lock.Unlock();
}

TEST(CsLock, AutoLockReportsAGiveUpAndDoesNotUnlock)
{
    CS_Lock lock;
    lock.SetTimeout(10);
    std::atomic<bool> held { false };
    std::atomic<bool> release { false };
    std::thread owner([&] {
        CS_AutoLock guard(lock);
        held = true;
        while (!release)
            SleepMs(1);
    });
    while (!held)
        SleepMs(1);
    testing::internal::CaptureStdout();
    {
        CS_AutoLock guard(lock);
        // The guard's destructor runs right after this while the owner still holds the lock, so it
        // must know that it took nothing.
        EXPECT_FALSE(guard.IsLocked());
    }
    testing::internal::GetCapturedStdout();
    release = true;
    owner.join();
    CS_AutoLock guard(lock);
    EXPECT_TRUE(guard.IsLocked());
}

TEST(CsLockTrace, DumpWithTracingOffIsTheOneLine)
{
    DisableLockTrace();
    std::string dump = DumpToText();
    EXPECT_EQ(dump, "Call-stack tracing is disabled. No call stack info is dumped.\r\n");
    EXPECT_EQ(dump.size(), 63u);
    EXPECT_FALSE(DumpLockTrace("/nonexistent-folder/trace.txt"));
}

TEST(CsLockTrace, ThirtyThreeNestedLocksRecordThirtyTwoAndReportTheOverflow)
{
    TraceOff off;
    EnableLockTrace(true);
    // Held by pointer, each lock keeps its address while the vector grows; the trace identifies
    // locks by address.
    std::vector<std::unique_ptr<CS_Lock>> locks;
    for (int i = 0; i < 33; ++i)
        locks.push_back(std::make_unique<CS_Lock>());
    for (int i = 0; i < 32; ++i)
        locks[i]->LockAt("a.cpp", i);

    testing::internal::CaptureStdout();
    // A full record does not stop the locking: the 33rd lock is taken and merely left out of the
    // stack, whose top stays lock 31.
    ASSERT_TRUE(locks[32]->LockAt("a.cpp", 32));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid CS_Lock::Lock(), the call stack is overflow!\r\n");

    std::vector<std::string> stack = FirstStackSections(DumpToText());
    ASSERT_EQ(stack.size(), 32u);
    EXPECT_EQ(stack.front(), SectionText(*locks[31]));
    EXPECT_EQ(stack.back(), SectionText(*locks[0]));
    for (int i = 32; i >= 0; --i)
        locks[i]->Unlock();
    EXPECT_TRUE(FirstStackSections(DumpToText()).empty());
}

TEST(CsLockTrace, UnlockBelowTheTopRemovesTheLatestEntryAndKeepsTheOrder)
{
    TraceOff off;
    EnableLockTrace(true);
    CS_Lock a, b, c;
    a.LockAt("x.cpp", 1);
    b.LockAt("x.cpp", 2);
    a.LockAt("x.cpp", 3);
    c.LockAt("x.cpp", 4);
    // From bottom to top the stack is a1, b2, a3, c4. The search runs down from the top and takes
    // out a3, leaving a1, b2, c4, which the dump lists as c, b, a.
    a.Unlock(); // the entry of line 3, below c

    std::string dump = DumpToText();
    EXPECT_EQ(FirstStackSections(dump), (std::vector<std::string> { SectionText(c), SectionText(b), SectionText(a) }));
    EXPECT_NE(dump.find("call from x.cpp, line 4\r\n"), std::string::npos);
    EXPECT_NE(dump.find("call from x.cpp, line 1\r\n"), std::string::npos);
    EXPECT_EQ(dump.find("line 3\r\n"), std::string::npos);
    EXPECT_NE(dump.find("Deadlock is not found.\r\n"), std::string::npos);
    c.Unlock();
    b.Unlock();
    a.Unlock();
}

TEST(CsLockTrace, TwoThreadsWaitingForEachOtherAreReportedAsADeadlock)
{
    TraceOff off;
    EnableLockTrace(true);
    CS_Lock first, second;
    first.SetTimeout(1000);
    second.SetTimeout(1000);
    std::atomic<int> holding { 0 };
    auto cross = [&](CS_Lock& mine, CS_Lock& theirs) {
        mine.LockAt("cross.cpp", 10);
        ++holding;
        // Neither thread asks for its second lock until both hold their first, which makes the
        // cycle certain.
        while (holding < 2)
            SleepMs(1);
        // The timeout breaks the cycle. Once one thread gives up and frees its own lock, the other
        // may still succeed, and then has to unlock.
        if (theirs.LockAt("cross.cpp", 20))
            theirs.Unlock();
        mine.Unlock();
    };
    testing::internal::CaptureStdout();
    std::thread one(cross, std::ref(first), std::ref(second));
    std::thread two(cross, std::ref(second), std::ref(first));

    // Looked for while both threads wait (each for a second), however late a loaded machine starts them.
    std::string report;
    testwait::PollUntil([&] {
        std::ostringstream out;
        FindDeadlock(out);
        report = out.str();
        return report.find("Deadlock found!") != std::string::npos;
    }, std::chrono::milliseconds(2));
    // Taken before the joins, while the threads still wait; afterwards there would be no cycle to
    // report.
    std::string dump = DumpToText();
    one.join();
    two.join();
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(report.rfind("Deadlock found! Call path: \r\n", 0), 0u) << report;
    std::vector<std::string> chain;
    std::istringstream lines(report.substr(report.find('\n') + 1));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" call from cross.cpp, line 20"), std::string::npos) << line;
        chain.push_back(line.substr(17, line.find(' ', 17) - 17));
    }
    // Two locks make three lines, because the path ends on the lock it began with: A, B, A.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], chain[2]);
    EXPECT_NE(chain[0], chain[1]);
    EXPECT_NE(dump.find("Call stack #2 [Thread "), std::string::npos);
    EXPECT_NE(dump.find("Deadlock found! Call path: \r\n"), std::string::npos);
}
