// Quote messages parsed and routed into the subscription hub on one core (the message body alone,
// beside its peer that only parses each body's content, and the whole MESSAGE frame through the
// quote client), and the tick store: 2,000 symbols of 2,500 trades and 200 symbols of 25,000, each
// symbol's day loaded from its details backlog as the matching stream sends it, with the memory the
// records hold a tick and the time a tick took to load, into fresh memory and again into memory
// freed before. Run the memory cases one at a time
// (--benchmark_filter=DayOfTicks/200/): the process's peak is shared by everything it ran.
#include "net/StompFrame.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/ZipFileSystem.h"
#include "shell/AppFolders.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "Plinth/base/TreeNode.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

constexpr int Symbols = 2000;
constexpr int64_t TradingMorningUtc = 1741746600; // 2025-03-12 10:30 in Taiwan

std::atomic<long> g_posted { 0 };

void CountMessage(int, std::string, intptr_t, int)
{
    g_posted.fetch_add(1, std::memory_order_relaxed);
}

// The shipped string table (the destinations), and a market morning on the clock.
void Prepare()
{
    static const bool ready = [] {
        IFileSystem* previous = GetFileSystem();
        ZipFileSystem archive;
        for (const char* folder : { "../bin/", "" }) {
            if (archive.Mount((GetExecutableFolder() + folder + "media.zip").c_str(), "media", GetTempFolder().c_str()))
                break;
        }
        SetFileSystem(&archive);
        const bool loaded = LoadStringTable();
        SetFileSystem(previous);
        SetStringLanguage(1);
        TaiwanClock::Freeze(TradingMorningUtc);
        SetUiTextMessageSink(&CountMessage);
        return loaded;
    }();
    if (!ready)
        std::fprintf(stderr, "media.zip with the string table was not found\n");
}

std::string Symbol(int i)
{
    return std::to_string(1101 + i);
}

// A quote content as the stream sends it, one trade further each time.
std::string QuoteBody(int symbol, int seq)
{
    char content[400];
    const double price = 50 + symbol % 500 + (seq % 20) * 0.05;
    std::snprintf(content, sizeof content,
                  R"({"bullBearRefPx":"%.2f,%.2f,%.2f","dayHighLow":"%.2f,%.2f","tradingSession":0,"exchange":"TSE",)"
                  R"("seq":%d,"match":"%.2f,%d,%d,%.2f,2025031210%02d%02d,%.2f,%.2f"})",
                  price * 1.1, price * 0.9, price, price + 1, price - 1, seq, price, 1 + seq % 9, seq * 3, price,
                  seq / 60 % 60, seq % 60, price - 0.05, price);
    return "{\"content\":\"" + JsonEscape(content) + "\"}";
}

struct QuoteSet {
    std::vector<std::string> ids;
    std::vector<std::string> destinations;
    std::vector<std::string> bodies; // Variants bodies per symbol, symbol-major
    static constexpr int Variants = 16;
};

const QuoteSet& Quotes()
{
    static const QuoteSet set = [] {
        QuoteSet quotes;
        const std::string prefix = GetString(4101);
        for (int s = 0; s < Symbols; ++s) {
            quotes.ids.push_back("sub-" + Symbol(s));
            quotes.destinations.push_back(prefix + Symbol(s));
            for (int v = 0; v < QuoteSet::Variants; ++v)
                quotes.bodies.push_back(QuoteBody(s, 100 + v));
        }
        return quotes;
    }();
    return set;
}

void QuoteBodiesThroughHub(benchmark::State& state)
{
    Prepare();
    const QuoteSet& quotes = Quotes();
    SubscriptionHub& hub = SubscriptionHub::Instance();
    hub.Clear();
    size_t n = 0;
    for (auto _ : state) {
        const int symbol = static_cast<int>(n % Symbols);
        const int variant = static_cast<int>(n / Symbols % QuoteSet::Variants);
        hub.OnStompMessage(quotes.ids[symbol], quotes.destinations[symbol],
                           quotes.bodies[static_cast<size_t>(symbol) * QuoteSet::Variants + variant]);
        ++n;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    benchmark::DoNotOptimize(g_posted.load());
    hub.Clear();
}
BENCHMARK(QuoteBodiesThroughHub);

// The hub's peer: the same bodies, each only unwrapped and its content parsed into a document
// once, the least any reader of them does.
void QuoteBodiesParsedOnly(benchmark::State& state)
{
    Prepare();
    const QuoteSet& quotes = Quotes();
    size_t n = 0;
    std::string content;
    for (auto _ : state) {
        const int symbol = static_cast<int>(n % Symbols);
        const int variant = static_cast<int>(n / Symbols % QuoteSet::Variants);
        TreeNode root;
        ReadContentMember(quotes.bodies[static_cast<size_t>(symbol) * QuoteSet::Variants + variant], content);
        JsonDocument(&root).ParseObject(content);
        benchmark::DoNotOptimize(root.children.size());
        ++n;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(QuoteBodiesParsedOnly);

void QuoteFramesThroughClient(benchmark::State& state)
{
    Prepare();
    const QuoteSet& quotes = Quotes();
    std::vector<std::string> frames;
    for (int s = 0; s < Symbols; ++s) {
        for (int v = 0; v < QuoteSet::Variants; ++v) {
            frames.push_back(StompFrame("MESSAGE",
                                        { "destination", quotes.destinations[s], "subscription", quotes.ids[s], "message-id",
                                          std::to_string(s * 100 + v), "content-type", "application/json" },
                                        quotes.bodies[static_cast<size_t>(s) * QuoteSet::Variants + v])
                                 .Serialize());
        }
    }
    SubscriptionHub::Instance().Clear();
    DravelStockStomp client;
    size_t n = 0;
    for (auto _ : state) {
        StompFrame frame;
        frame.Parse(frames[n % frames.size()]);
        client.OnMessage(std::string(frame.GetHeader("subscription")), std::string(frame.GetHeader("destination")),
                         frame.body);
        ++n;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    SubscriptionHub::Instance().Clear();
}
BENCHMARK(QuoteFramesThroughClient);

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    }
    return -1;
}

// A details backlog of a day's trades, as the matching stream sends it (its symbol after the
// opening "{").
std::string DayOfDetails(int trades)
{
    std::string text = R"("exchange":"TSE","match":[)";
    char item[128];
    for (int i = 0; i < trades; ++i) {
        const int second = i * 16200 / trades; // 09:00 to 13:30
        std::snprintf(item, sizeof item, "%s\"%.2f,%d,%d,%.2f,20250312%02d%02d%02d,%.2f,%.2f,%d\"", i ? "," : "",
                      100 + (i % 40) * 0.5, 1 + i % 7, i * 4, 100.0, 9 + second / 3600, second / 60 % 60, second % 60,
                      99.5 + (i % 40) * 0.5, 100 + (i % 40) * 0.5, i + 1);
        text += item;
    }
    return text + "]}";
}

long MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Two rounds: the first loads into memory the process never touched (each page's first touch is a
// fault, which on a virtual machine may cost tens of microseconds), the second into the memory the
// first one freed, as a running program mostly does.
void DayOfTicks(benchmark::State& state)
{
    Prepare();
    const int symbols = static_cast<int>(state.range(0));
    const int trades = static_cast<int>(state.range(1));
    const std::string details = DayOfDetails(trades);
    const long before = StatusKilobytes("VmRSS:");
    SubscriptionHub& hub = SubscriptionHub::Instance();
    double seconds[2] = {};
    long faults[2] = {};
    int round = 0;
    for (auto _ : state) {
        const std::clock_t started = std::clock();
        const long faulted = MinorFaults();
        hub.Clear();
        for (int s = 0; s < symbols; ++s) {
            const std::string symbol = Symbol(s);
            hub.Dispatch("sub-" + symbol, GetString(4101) + symbol, QuoteBody(s, trades), -1);
            hub.Dispatch("sub-" + symbol, GetString(4103), "{\"symbol\":\"" + symbol + "\"," + details, -1);
            hub.GetOrCreateStock(symbol).LoadDetailsTicks();
        }
        seconds[round] = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
        faults[round] = MinorFaults() - faulted;
        ++round;
    }
    long ticks = 0;
    for (int s = 0; s < symbols; ++s)
        ticks += static_cast<long>(hub.GetOrCreateStock(Symbol(s)).ticks.size());
    const long peak = StatusKilobytes("VmHWM:");
    // What the records hold, without what the allocator keeps of the freed parse trees.
    malloc_trim(0);
    const long held = StatusKilobytes("VmRSS:") - before;
    const double each = static_cast<double>(ticks ? ticks : 1);
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["peak_rss_MB"] = peak / 1024.0;
    state.counters["held_MB"] = held / 1024.0;
    state.counters["bytes_per_tick"] = held * 1024.0 / each;
    // Each round's processor time over the ticks it loaded, and its page faults a thousand ticks.
    state.counters["us_per_tick"] = seconds[0] * 1e6 / each;
    state.counters["us_per_tick_warm"] = seconds[1] * 1e6 / each;
    state.counters["faults_per_1000"] = static_cast<double>(faults[0]) * 1000 / each;
    state.counters["faults_per_1000_warm"] = static_cast<double>(faults[1]) * 1000 / each;
    hub.Clear();
}
BENCHMARK(DayOfTicks)->Args({ 2000, 2500 })->Args({ 200, 25000 })->Iterations(2)->Unit(benchmark::kSecond);

} // namespace
