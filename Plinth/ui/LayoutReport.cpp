/*
 * Passes each layout problem to the installed hook, or prints it to standard output when no hook
 * is set.
 */
#include "Plinth/ui/LayoutReport.h"

#include <cstdio>

namespace {

// Built on first use, so it is ready even during static initialization.
LayoutReportHook& Hook()
{
    static LayoutReportHook hook;
    return hook;
}

} // namespace

void SetLayoutReportHook(LayoutReportHook hook)
{
    Hook() = std::move(hook);
}

void ReportLayoutProblem(const std::string& file, const std::string& message)
{
    if (Hook()) {
        Hook()(file, message);
        return;
    }
    std::printf("layout %s: %s\n", file.c_str(), message.c_str());
    std::fflush(stdout);
}
