#pragma once
// Starting helper programs (the link opener). Programs are always started from an
// argument vector, never through a shell, with standard input from /dev/null and none of the
// program's other files inherited.
#include <functional>
#include <string>
#include <vector>

struct ChildResult {
    bool started { false };
    // The exit status, or 128 + the signal that ended the program; -1 when it did not start.
    int exitCode { -1 };
    // Standard output, when asked for.
    std::string output;
};

// The full path of a program found on PATH, empty when there is none.
std::string FindProgram(const std::string& name);

// Starts the program and returns at once; the program is reaped when it ends, and then ended (when
// given) hears its exit code, on the reaping thread.
bool StartDetached(const std::vector<std::string>& arguments, std::function<void(int exitCode)> ended = {});

// Runs the program to its end and collects its standard output.
ChildResult RunAndCapture(const std::vector<std::string>& arguments);
