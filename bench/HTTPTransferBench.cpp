// REST requests on loopback against the simulator: 1,000 small JSON replies through the connection
// queue (all queued at once, and one at a time for the latency), against curl's command-line client
// fetching the same 1,000 URLs (one process for all of them, and one process per request).
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"

#include "tests/support/SimulatorProcess.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int Requests = 1000;
constexpr const char* JsonPath = "/_sim/http/reply?type=application/json&text=%7B%22result%22%3A0%2C%22isTradingDay%22%3A%221%22%7D";

SimulatorProcess& Sim()
{
    static SimulatorProcess sim;
    return sim;
}

std::string Url(bool secure)
{
    return secure ? Sim().Https(JsonPath) : Sim().Http(JsonPath);
}

// Runs a program with its arguments, its output thrown away; its exit status.
int RunQuietly(const std::vector<std::string>& arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (spawned == 0)
        ::waitpid(pid, &status, 0);
    return status;
}

class Transport {
public:
    Transport()
    {
        Settings::Instance().Set("tls.ca_file", Sim().CaFile());
        m_scheduler.Start(1);
    }
    ~Transport() { m_scheduler.Stop(); }

    // Queues `count` requests at once and waits for the last; false when any failed.
    bool Burst(const std::string& url, int count)
    {
        std::atomic<int> left { count };
        std::atomic<bool> good { true };
        std::mutex lock;
        std::condition_variable done;
        for (int i = 0; i < count; ++i) {
            auto* request = new HTTPRequest(url, 1);
            request->SetCallback([&](HTTPRequest* r) {
                if (r->status != HTTPRequest::Succeeded || r->responseLength <= 0)
                    good = false;
                if (--left == 0) {
                    std::lock_guard guard(lock);
                    done.notify_all();
                }
            });
            if (!m_connection.Send(request)) {
                request->Release();
                return false;
            }
        }
        std::unique_lock guard(lock);
        done.wait(guard, [&] { return left == 0; });
        return good;
    }

private:
    TaskScheduler m_scheduler;
    HTTPConnectionImp m_connection { &m_scheduler };
};

bool SimulatorReady(benchmark::State& state)
{
    if (!Sim().IsReady())
        state.SkipWithError("the simulator did not start");
    return Sim().IsReady();
}

// Arguments: 1 HTTPS or 0 plain HTTP; how many requests are queued together.
void Queue(benchmark::State& state)
{
    if (!SimulatorReady(state))
        return;
    Transport transport;
    const std::string url = Url(state.range(0) != 0);
    const int batch = static_cast<int>(state.range(1));
    for (auto _ : state) {
        if (!transport.Burst(url, batch))
            state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

// curl fetching all the URLs in one process, HTTP/1.0 like the transport (a new connection each).
void CurlOneProcess(benchmark::State& state)
{
    if (!SimulatorReady(state))
        return;
    const std::string list = Sim().StateFolder() + "/curl-urls.txt";
    {
        std::ofstream out(list);
        for (int i = 0; i < Requests; ++i)
            out << "url = \"" << Url(state.range(0) != 0) << "\"\noutput = \"/dev/null\"\n";
    }
    for (auto _ : state) {
        if (RunQuietly({ "curl", "-s", "-f", "--http1.0", "--cacert", Sim().CaFile(), "-K", list }) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetItemsProcessed(state.iterations() * Requests);
}

// curl started once per request, as a script would.
void CurlPerRequest(benchmark::State& state)
{
    if (!SimulatorReady(state))
        return;
    const std::string url = Url(state.range(0) != 0);
    for (auto _ : state) {
        if (RunQuietly({ "curl", "-s", "-f", "--http1.0", "--cacert", Sim().CaFile(), "-o", "/dev/null", url }) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// All 1,000 queued at once, then one at a time for the latency of each; first argument 1 HTTPS, 0 HTTP.
BENCHMARK(Queue)->Args({ 1, Requests })->Args({ 0, Requests })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlOneProcess)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Queue)->Args({ 1, 1 })->Args({ 0, 1 })->Iterations(Requests)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CurlPerRequest)->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();
