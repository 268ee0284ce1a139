// The driver of the fuzz targets in the normal build, where there is no libFuzzer: runs the
// target once on every file named and on every file of every folder named, as libFuzzer does with
// -runs=0, so that the seeds and the inputs of past faults run under the sanitizers on every test
// run. A fault ends the program through the sanitizer.
//
// The bounds of the fuzzing campaigns (scripts/fuzz.sh) hold here too, so that an input that once
// claimed gigabytes or minutes fails again should its mend be undone: an input that runs longer
// than -timeout seconds, makes one allocation of -malloc_limit_mb megabytes or more, or takes the
// program's peak resident size past -rss_limit_mb megabytes is a fault, reported as libFuzzer
// reports it. They are given as to libFuzzer; the allocation bound needs the sanitizer runtime's
// allocation hooks, which every test build has.

#include <algorithm>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" {
// The sanitizer runtime's, when it is linked in.
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));
__attribute__((weak)) void __sanitizer_print_stack_trace();
}

namespace {

// scripts/fuzz.sh runs the campaigns with these.
struct Bounds {
    unsigned timeoutSeconds { 10 };
    std::size_t mallocLimitMb { 1024 };
    long rssLimitMb { 2048 };
};

Bounds g_bounds;
constexpr int kTimeoutExitCode = 70;
constexpr int kOutOfMemoryExitCode = 71;

// The input being run, for the reports of the signal handler and the allocation hook, which may
// not allocate.
char g_input[4096];

void Say(const char* text)
{
    const std::size_t size = std::strlen(text);
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(STDERR_FILENO, text + done, size - done);
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

[[noreturn]] void Fail(const char* what, int exitCode)
{
    Say(what);
    Say(" on input ");
    Say(g_input);
    Say("\n");
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    ::_exit(exitCode);
}

void OnAlarm(int)
{
    char text[96];
    std::snprintf(text, sizeof text, "==%d== ERROR: libFuzzer: timeout after %u seconds", static_cast<int>(::getpid()),
        g_bounds.timeoutSeconds);
    Fail(text, kTimeoutExitCode);
}

void SeeAllocation(const volatile void*, std::size_t size)
{
    if ((size >> 20) < g_bounds.mallocLimitMb)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "==%d== ERROR: libFuzzer: out-of-memory (malloc(%zu))", static_cast<int>(::getpid()),
        size);
    Fail(text, kOutOfMemoryExitCode);
}

void SeeFree(const volatile void*) { }

long PeakResidentMb()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss >> 10;
}

bool RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // A copy of exactly the input's size, so that a read past its end is caught.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    bytes = {};
    const std::string name = path.string();
    const std::size_t length = std::min(name.size(), sizeof g_input - 1);
    std::memcpy(g_input, name.data(), length);
    g_input[length] = 0;
    ::alarm(g_bounds.timeoutSeconds);
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    ::alarm(0);
    if (const long peak = PeakResidentMb(); peak > g_bounds.rssLimitMb) {
        char text[128];
        std::snprintf(text, sizeof text, "==%d== ERROR: libFuzzer: out-of-memory (used: %ldMb; exceeds: %ldMb)",
            static_cast<int>(::getpid()), peak, g_bounds.rssLimitMb);
        Fail(text, kOutOfMemoryExitCode);
    }
    return true;
}

// A flag as libFuzzer takes it ("-timeout=10"); false for an argument that is no flag.
bool ReadFlag(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-' || argument.find('=') == std::string_view::npos)
        return false;
    const std::string_view name = argument.substr(1, argument.find('=') - 1);
    const std::string_view text = argument.substr(argument.find('=') + 1);
    long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool number = error == std::errc() && end == text.data() + text.size() && value >= 0;
    if (name == "timeout" && number && value > 0)
        g_bounds.timeoutSeconds = static_cast<unsigned>(value);
    else if (name == "malloc_limit_mb" && number)
        g_bounds.mallocLimitMb = value > 0 ? static_cast<std::size_t>(value) : SIZE_MAX;
    else if (name == "rss_limit_mb" && number)
        g_bounds.rssLimitMb = value > 0 ? value : LONG_MAX;
    else
        std::fprintf(stderr, "ignored flag %.*s\n", static_cast<int>(argument.size()), argument.data());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> named;
    for (int i = 1; i < argc; ++i) {
        if (!ReadFlag(argv[i]))
            named.emplace_back(argv[i]);
    }
    std::signal(SIGALRM, OnAlarm);
    if (__sanitizer_install_malloc_and_free_hooks)
        __sanitizer_install_malloc_and_free_hooks(SeeAllocation, SeeFree);

    int count = 0;
    for (const std::filesystem::path& path : named) {
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                count += RunFile(file);
        } else if (RunFile(path)) {
            ++count;
        } else {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
    }
    std::printf("%d inputs ran\n", count);
    return count > 0 ? 0 : 1;
}
