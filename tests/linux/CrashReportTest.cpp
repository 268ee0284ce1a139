// The crash guard: a fatal signal or an uncaught exception writes one report with a backtrace to
// the temporary folder's "quorvex" folder and still ends the process unsuccessfully.

#include "linux/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        m_temp = fs::temp_directory_path() / ("quorvex-crash-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_temp);
        fs::create_directories(m_temp);
        m_oldTemp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", m_temp.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_oldTemp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_oldTemp.c_str(), 1);
        fs::remove_all(m_temp);
    }

    // The one report written, read whole.
    std::string OnlyReport() const
    {
        std::vector<fs::path> reports;
        for (const auto& entry : fs::directory_iterator(m_temp / "quorvex"))
            reports.push_back(entry.path());
        if (reports.size() != 1)
            return "reports: " + std::to_string(reports.size());
        std::ifstream file(reports.front());
        std::stringstream text;
        text << file.rdbuf();
        return reports.front().filename().string() + "\n" + text.str();
    }

    fs::path m_temp;
    std::string m_oldTemp;
};

// A store to a page with no access: a real fault, which the sanitizers let through.
[[gnu::noinline]] void FaultingFunction()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 7;
}

[[gnu::noinline]] void ThrowingFunction()
{
    throw std::runtime_error("the ledger is gone");
}

TEST_F(CrashReportTest, SegmentationFaultWritesAReportAndEndsBySignal)
{
    EXPECT_EXIT({
        InstallCrashHandler();
        FaultingFunction();
    }, ::testing::KilledBySignal(SIGSEGV), "fatal SIGSEGV .*; crash report written to .*/quorvex/");
    const std::string report = OnlyReport();
    EXPECT_NE(report.find("Quorvex crash report"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: 11 SIGSEGV"), std::string::npos) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("address 0x[0-9a-f]+000\n"))) << report;
    EXPECT_NE(report.find("version: 6.29.1.1"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("linux_tests"), std::string::npos) << "frames of the program itself\n" << report;
    EXPECT_NE(report.find("memory map:\n"), std::string::npos) << report;
    // "YYYYMMDD-HHMMSS-<pid>-<tid>.txt"
    EXPECT_TRUE(std::regex_search(report, std::regex("^[0-9]{8}-[0-9]{6}-[0-9]+-[0-9]+\\.txt\n"))) << report;
}

TEST_F(CrashReportTest, UncaughtExceptionIsNamedInTheReport)
{
    EXPECT_EXIT({
        InstallCrashHandler();
        // Out of a function that must not throw: std::terminate, as for any uncaught exception.
        []() noexcept { ThrowingFunction(); }();
    }, ::testing::KilledBySignal(SIGABRT), "fatal SIGABRT");
    const std::string report = OnlyReport();
    EXPECT_NE(report.find("terminate: uncaught exception"), std::string::npos) << report;
    EXPECT_NE(report.find("the ledger is gone"), std::string::npos) << report;
}

TEST_F(CrashReportTest, UnwritableFolderStillEndsTheProcess)
{
    // A file where the folder should be: the report cannot be written, the signal still ends it.
    std::ofstream(m_temp / "quorvex") << "not a folder";
    EXPECT_EXIT({
        InstallCrashHandler();
        std::abort();
    }, ::testing::KilledBySignal(SIGABRT), "could not be written");
}

TEST(CrashReportName, IsTheLocalDateTimeProcessAndThread)
{
    std::tm local {};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 3;
    local.tm_sec = 7;
    EXPECT_EQ(CrashReportName(local, 4321, 4325), "20260105-090307-4321-4325.txt");
}

} // namespace
