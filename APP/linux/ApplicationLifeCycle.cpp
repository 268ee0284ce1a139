/*
 * Keeps one process-wide life cycle pointer and hands out a do-nothing object while it is null, so
 * callers can use the reference without a check.
 */
#include "linux/ApplicationLifeCycle.h"

namespace {

ApplicationLifeCycle* g_installed { nullptr };

} // namespace

void ApplicationLifeCycle::Start(GameForm&, int, int, const std::string&) { }
void ApplicationLifeCycle::StartDetached(GameForm&) { }
void ApplicationLifeCycle::Tick() { }
void ApplicationLifeCycle::Shutdown() { }
void ApplicationLifeCycle::Suspend() { }
void ApplicationLifeCycle::Resume() { }

void SetApplicationLifeCycle(ApplicationLifeCycle* lifeCycle)
{
    // Only the pointer is stored, so the object must stay alive until another one or null replaces
    // it.
    g_installed = lifeCycle;
}

ApplicationLifeCycle& GetApplicationLifeCycle()
{
    static ApplicationLifeCycle none;
    return g_installed ? *g_installed : none;
}
