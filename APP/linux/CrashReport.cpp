/*
 * Turns a fatal signal into a text report on disk and then lets the signal end the process.
 * InstallCrashHandler must run first: it fills the fixed buffers, the time offset and the
 * alternate stack that the handler relies on. An uncaught exception goes through OnTerminate,
 * which stores its text and aborts, so that SIGABRT brings it to the same OnFatalSignal and
 * WriteReport path. Report text is built in Line objects on the stack, because the heap and stdio
 * may be unusable when the handler runs.
 */
#include "linux/CrashReport.h"

#include "shell/AppFolders.h"
#include "shell/Configuration.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace {

// Everything the handler needs is prepared at install time into fixed buffers: the handler runs
// on a damaged process and may only call async-signal-safe functions.
char g_folder[1024];
char g_version[64];
// Stays empty unless OnTerminate ran; WriteReport prints the "terminate:" line only when the first
// byte is set.
char g_terminateText[512];
// Seconds east of UTC, read at install because localtime_r is not async-signal-safe.
long g_utcOffset { 0 };
// Set by the first thread to enter the handler and never cleared, so WriteReport runs at most once
// per process.
std::atomic<bool> g_reporting { false };

constexpr int kSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP };
constexpr size_t kAltStackSize = 256 * 1024;
constexpr int kMaxFrames = 64;

// A bounded text builder over a stack buffer, using no library formatting.
class Line {
public:
    // Text beyond the buffer's 1200 bytes is dropped silently, so long input shortens the report
    // and never overruns the buffer.
    Line& Text(const char* text)
    {
        while (*text && m_length < sizeof m_buffer)
            m_buffer[m_length++] = *text++;
        return *this;
    }
    // Digits are collected from the lowest up, padded with zeros to the width, then emitted in
    // reverse: 7 with width 2 is stored as '7', '0' and comes out as "07". The do loop runs at
    // least once, so that zero prints as "0".
    Line& Number(unsigned long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value && count < 24);
        while (count < width && count < 24)
            digits[count++] = '0';
        while (count)
            Char(digits[--count]);
        return *this;
    }
    Line& Signed(long value)
    {
        if (value < 0) {
            Char('-');
            // Adding one before negating avoids overflow for the smallest long, whose positive
            // counterpart does not fit: -5 becomes -(-4) + 1 = 5.
            return Number(static_cast<unsigned long>(-(value + 1)) + 1);
        }
        return Number(static_cast<unsigned long>(value));
    }
    Line& Hex(unsigned long value)
    {
        Text("0x");
        char digits[20];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value);
        while (count)
            Char(digits[--count]);
        return *this;
    }
    Line& Char(char c)
    {
        if (m_length < sizeof m_buffer)
            m_buffer[m_length++] = c;
        return *this;
    }
    // The terminator is not counted in the length, so later appends overwrite it and the text goes
    // on. In a full buffer it replaces the last character.
    const char* CStr()
    {
        m_buffer[m_length < sizeof m_buffer ? m_length : sizeof m_buffer - 1] = '\0';
        return m_buffer;
    }
    void WriteTo(int fd) const
    {
        size_t done = 0;
        // write may take only part of the data or be interrupted by a signal, so the loop
        // continues from what has been written.
        while (done < m_length) {
            const ssize_t n = write(fd, m_buffer + done, m_length - done);
            if (n <= 0 && errno != EINTR)
                return;
            if (n > 0)
                done += static_cast<size_t>(n);
        }
    }

private:
    char m_buffer[1200];
    size_t m_length { 0 };
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGTRAP: return "SIGTRAP (trap)";
    default: return "signal";
    }
}

// Local calendar fields from the UTC seconds and the offset taken at install (days-to-civil).
void LocalTime(time_t now, std::tm& out)
{
    // Worked example: time 0 with an offset of 28800 gives day 0 and 28800 seconds, which is
    // 08:00:00.
    const long long seconds = static_cast<long long>(now) + g_utcOffset;
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division rounds toward zero, so a negative time needs a borrow: -3600 seconds becomes day -1
    // with 82800 seconds left, 23:00 of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    out.tm_hour = static_cast<int>(rest / 3600);
    out.tm_min = static_cast<int>(rest / 60 % 60);
    out.tm_sec = static_cast<int>(rest % 60);
    // Moves day 0 from the start of 1970 to 1 March of year 0. With years starting in March, the
    // leap day falls at the end of the year and needs no special case in the month arithmetic.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 0 of 1970 is day 135080 of era 4:
    // (135080 - 92 + 3 - 0) / 365 gives year 369 of the era.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. For that same day, dayOfYear is 306, so mp is 10 and the month
    // is 1; the day comes out as 306 - 306 + 1 = 1.
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.tm_mday = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    out.tm_mon = month - 1;
    // January and February belong to the March-based year before, hence the extra one: 369 + 1600
    // + 1 - 1900 = 70.
    out.tm_year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)) - 1900;
}

// Shared by WriteReport and CrashReportName, so that both give the same name for the same input.
// The tm fields are shifted to calendar values: tm_mon 2 prints as "03", and 7 h 5 min 9 s as
// "070509".
void AppendName(Line& line, const std::tm& local, long processId, long threadId)
{
    line.Number(static_cast<unsigned long>(local.tm_year + 1900), 4)
        .Number(static_cast<unsigned long>(local.tm_mon + 1), 2)
        .Number(static_cast<unsigned long>(local.tm_mday), 2)
        .Char('-')
        .Number(static_cast<unsigned long>(local.tm_hour), 2)
        .Number(static_cast<unsigned long>(local.tm_min), 2)
        .Number(static_cast<unsigned long>(local.tm_sec), 2)
        .Char('-')
        .Signed(processId)
        .Char('-')
        .Signed(threadId)
        .Text(".txt");
}

// Copies until read returns 0 instead of asking for a size first, since files under /proc report a
// size of zero.
void CopyFile(const char* path, int out)
{
    const int in = open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (write(out, buffer, static_cast<size_t>(n)) < 0)
            break;
    }
    close(in);
}

void WriteReport(int signal, const siginfo_t* info)
{
    const time_t now = time(nullptr);
    std::tm local {};
    LocalTime(now, local);
    const long processId = getpid();
    const long threadId = gettid();

    // The result is ignored because the folder may already exist; any other failure shows when the
    // file is opened.
    mkdir(g_folder, 0700);
    Line path;
    path.Text(g_folder);
    AppendName(path, local, processId, threadId);
    // O_EXCL makes the open fail if the name is taken, so an earlier report is never overwritten.
    // Mode 0600 keeps the report readable by its owner only.
    const int fd = open(path.CStr(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);

    Line note;
    note.Text("quorvex: fatal ").Text(SignalName(signal));
    if (fd >= 0)
        note.Text("; crash report written to ").Text(path.CStr());
    else
        note.Text("; the crash report could not be written to ").Text(path.CStr());
    // The note goes to standard error even when no file could be created, so the signal's name is
    // still shown.
    note.Char('\n').WriteTo(STDERR_FILENO);
    if (fd < 0)
        return;

    Line head;
    head.Text("Quorvex crash report\nversion: ").Text(g_version).Text("\ntime: ");
    head.Number(static_cast<unsigned long>(local.tm_year + 1900), 4).Char('-')
        .Number(static_cast<unsigned long>(local.tm_mon + 1), 2).Char('-')
        .Number(static_cast<unsigned long>(local.tm_mday), 2).Char(' ')
        .Number(static_cast<unsigned long>(local.tm_hour), 2).Char(':')
        .Number(static_cast<unsigned long>(local.tm_min), 2).Char(':')
        .Number(static_cast<unsigned long>(local.tm_sec), 2).Text(" (local)\n");
    head.Text("signal: ").Signed(signal).Char(' ').Text(SignalName(signal));
    if (info) {
        head.Text(", code ").Signed(info->si_code);
        // For these four signals si_addr holds the address of the fault; for SIGABRT that part of
        // siginfo_t does not describe one.
        if (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE)
            head.Text(", address ").Hex(reinterpret_cast<unsigned long>(info->si_addr));
    }
    head.Text("\nprocess: ").Signed(processId).Text(", thread: ").Signed(threadId).Char('\n');
    if (g_terminateText[0])
        head.Text("terminate: ").Text(g_terminateText).Char('\n');
    head.Text("\nbacktrace:\n");
    // Written before the stack is walked, so the signal and version are already in the file if
    // unwinding a damaged stack fails.
    head.WriteTo(fd);

    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // Writes straight to the descriptor; backtrace_symbols would allocate its result with malloc.
    backtrace_symbols_fd(frames, count, fd);

    Line maps;
    maps.Text("\nmemory map:\n");
    maps.WriteTo(fd);
    CopyFile("/proc/self/maps", fd);
    fsync(fd);
    close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    // One report: a second thread failing meanwhile waits for the first to end the process.
    if (g_reporting.exchange(true)) {
        pause();
        return;
    }
    const int savedErrno = errno;
    WriteReport(signal, info);
    errno = savedErrno;
    // The handler was reset to the default on entry: the signal, raised again, ends the process
    // once this handler returns (a fault re-executes its instruction and ends it the same way).
    raise(signal);
}

// Runs as ordinary code before any signal is raised, so rethrowing the exception to learn its type
// and message is allowed here.
void OnTerminate()
{
    Line text;
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            text.Text("uncaught exception ").Text(typeid(error).name()).Text(": ").Text(error.what());
        } catch (...) {
            text.Text("uncaught exception of an unknown type");
        }
    } else {
        text.Text("std::terminate called without an exception");
    }
    // The report is cut to the buffer; the signal handler prints it from there.
    const size_t length = std::min(std::strlen(text.CStr()), sizeof g_terminateText - 1);
    std::memcpy(g_terminateText, text.CStr(), length);
    g_terminateText[length] = '\0';
    // Raises SIGABRT, whose handler adds the text stored above to the report.
    std::abort();
}

void InstallAltStack()
{
    // The mapping is made once and reused when the handler is installed again. If it fails, no
    // alternate stack is set and the handler runs on the thread's normal stack.
    static void* stack = nullptr;
    if (!stack) {
        stack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stack == MAP_FAILED) {
            stack = nullptr;
            return;
        }
    }
    stack_t altStack {};
    altStack.ss_sp = stack;
    altStack.ss_size = kAltStackSize;
    // Registers the stack for the calling thread, so that the handler still has room to run when
    // that thread has overflowed its own.
    sigaltstack(&altStack, nullptr);
}

} // namespace

std::string CrashReportFolder()
{
    return GetTempFolder() + "quorvex/";
}

std::string CrashReportName(const std::tm& local, long processId, long threadId)
{
    Line name;
    AppendName(name, local, processId, threadId);
    return name.CStr();
}

void InstallCrashHandler()
{
    // These buffers are filled before sigaction below, so the handler cannot run with an empty
    // folder or version on first install.
    std::snprintf(g_folder, sizeof g_folder, "%s", CrashReportFolder().c_str());
    std::snprintf(g_version, sizeof g_version, "%s%s", GetVersionString().c_str(), GetVersionSuffix().c_str());
    const time_t now = time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    g_utcOffset = local.tm_gmtoff;

    // The first backtrace loads the unwinder, which must not happen inside the handler.
    void* frame[1];
    backtrace(frame, 1);

    InstallAltStack();
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, which is what lets the signal raised at
    // the end of OnFatalSignal kill the process. SA_ONSTACK selects the alternate stack where one
    // is set.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);

    std::set_terminate(OnTerminate);
}
