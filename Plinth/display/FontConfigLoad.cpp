/*
 * Runs FcInit at most once on a background thread held by a function-local static, with one mutex
 * guarding both the start and the join.
 */
#include "Plinth/display/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace {

struct Loader {
    std::mutex lock;
    std::thread thread;
    bool started { false };
    // A reading still running when the program ends is waited for, never left behind.
    ~Loader()
    {
        if (thread.joinable())
            thread.join();
    }
};

Loader& TheLoader()
{
    static Loader loader;
    return loader;
}

} // namespace

void LoadFontConfigAhead()
{
    Loader& loader = TheLoader();
    std::lock_guard hold(loader.lock);
    if (loader.started)
        return;
    loader.started = true;
    loader.thread = std::thread([] { FcInit(); });
}

void WaitForFontConfig()
{
    Loader& loader = TheLoader();
    std::lock_guard hold(loader.lock);
    // Joining under the lock makes other callers wait too; later calls find nothing joinable and
    // return at once.
    if (loader.thread.joinable())
        loader.thread.join();
}
