// What a recorded frame of a busy stock page costs the program's own code: the demo product's page
// frame with 2330 open, on the headless host at 1920 by 1024, against the simulator late in a
// trading day (13:15, its clock stopped), its tick list replaced by a day of 25,000 trades or a
// tenfold day of 250,000, and a live trade of the quote stream in every frame. A frame is the
// trade's message through the subscription hub, the stream clients' tick and the window's frame
// (updates, recording, the damage pass, submitting inside the damage as the client's window that
// keeps its pixels does); the time reported is the thread's processor
// time less what submitting to GL took (the renderer's work), which the counter gl_ms shows.
//   build/bench/bench/BusyScreenBench --benchmark_filter=Intraday
// Under callgrind the instruction counts are steady from run to run:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' build/bench/bench/BusyScreenBench --benchmark_filter=Intraday/25000
// A stock switch (Switch) opens the other stock of the watch list on the page and runs frames until
// its minute chart is built (the frames that wait for the simulator's replies counted in):
//   valgrind --tool=callgrind --toggle-collect='*MeasuredSwitch*' build/bench/bench/BusyScreenBench --benchmark_filter=Switch
#include "tests/app/screens/klinetab/TabOnTheSimulator.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/display/glesDisplay.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/StringPreset.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr int kDemoProduct = 2;
const char kSymbol[] = "2330";
const char kOtherSymbol[] = "2317";
constexpr int kLiveStart = 13 * 3600 + 15 * 60; // the first live trade, 13:15:00

std::uint64_t ThreadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// A trade's price around the base, a few ticks of 0.5 either side.
double PriceOf(double base, int i)
{
    return base + 0.5 * ((i * 7) % 11 - 5);
}

std::string TimeDigits(int secondsOfDay)
{
    char text[32];
    std::snprintf(text, sizeof text, "20250312%02d%02d%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    return text;
}

// A details backlog of the day's trades from 09:00 to 13:15, numbered from 1.
std::string DayOfDetails(int trades, double base)
{
    std::string text = std::string("{\"symbol\":\"") + kSymbol + "\",\"exchange\":\"TSE\",\"match\":[";
    char item[160];
    for (int i = 0; i < trades; ++i) {
        const int second = 9 * 3600 + static_cast<int>(static_cast<long long>(i) * (kLiveStart - 9 * 3600) / trades);
        const double price = PriceOf(base, i);
        std::snprintf(item, sizeof item, "%s\"%.2f,%d,%d,%.2f,%s,%.2f,%.2f,%d\"", i ? "," : "", price, 1 + i % 9, 1000 + i,
            base, TimeDigits(second).c_str(), price - 0.5, price, i + 1);
        text += item;
    }
    return text + "]}";
}

class BusyPage : public TabOnTheSimulator {
public:
    void TestBody() override { }

    // The product's page frame with 2330 open and the tab in front, its chart and tick list filled,
    // then the tick list replaced by a day of the given trades.
    bool Open(const std::string& tabClass, int trades)
    {
        StartSimulator({ "--clock", "2025-03-12 13:15", "--clock-rate", "0" });
        StartProduct(kDemoProduct);
        if (HasFailure())
            return false;
        TaiwanClock::Freeze(TaiwanMoment(13, 15));
        OpenFrameWithTokens(true);
        if (HasFailure() || !ShowTab(tabClass))
            return false;
        // The client's window keeps its pixels over a swap, and so draws only where frames differ.
        context->GetDisplay()->SetPartialRedraw(true);
        if (!RunUntil([&] { return frame->ticksLoaded && !frame->minuteBars.empty(); }, 1600)) {
            std::fprintf(stderr, "the page frame has no ticks or minutes of %s\n", kSymbol);
            return false;
        }
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock(kSymbol);
        {
            CS_AutoLock lock(hubs.Lock());
            m_refPx = record.bullBearRefPx;
            m_highLow = record.dayHighLow;
            m_base = MatchTick::FromMatchText(record.match).price;
        }
        hubs.Dispatch(std::string("sub-") + kSymbol, GetString(4103), DayOfDetails(trades, m_base), -1);
        m_seq = trades;
        Settle(8);
        for (int i = 0; i < 60; ++i)
            MeasuredFrame();
        return true;
    }

    void Close()
    {
        TearDown();
        TearDownTestSuite();
    }

    // One live trade through the hub as the quote stream brings it, and the window's frame: the
    // processor time of our code, and what submitting took.
    [[gnu::noinline]] void MeasuredFrame()
    {
        const std::uint64_t start = ThreadNanoseconds();
        const std::uint64_t submitStart = glesDisplay::SubmitNanoseconds();
        ++m_seq;
        const int second = kLiveStart + (m_seq / 4) % 240;
        const double price = PriceOf(m_base, m_seq);
        char content[400];
        std::snprintf(content, sizeof content,
            R"({"bullBearRefPx":"%s","dayHighLow":"%s","tradingSession":0,"exchange":"TSE","seq":%d,"match":"%.2f,%d,%d,%.2f,%s,%.2f,%.2f"})",
            m_refPx.c_str(), m_highLow.c_str(), m_seq, price, 1 + m_seq % 9, 100000 + m_seq, m_base,
            TimeDigits(second).c_str(), price - 0.5, price);
        SubscriptionHub::Instance().Dispatch(std::string("sub-") + kSymbol, GetString(4101) + kSymbol,
            "{\"content\":\"" + JsonEscape(content) + "\"}", -1);
        TickStreams();
        Frames(1, 16);
        submitted = static_cast<double>(glesDisplay::SubmitNanoseconds() - submitStart) / 1e9;
        ours = static_cast<double>(ThreadNanoseconds() - start) / 1e9 - submitted;
    }

    // The other stock opened on the page, and frames until its minute chart holds its minutes: the
    // processor time of our code, less what submitting took.
    [[gnu::noinline]] bool MeasuredSwitch()
    {
        const std::string symbol = m_switches++ % 2 ? kSymbol : kOtherSymbol;
        const std::uint64_t start = ThreadNanoseconds();
        const std::uint64_t submitStart = glesDisplay::SubmitNanoseconds();
        frame->OpenSymbol(symbol, "");
        const bool drawn = RunUntil([&] { return frame->GetCurrentSymbol() == symbol && !frame->minuteBars.empty(); });
        Frames(1, 16);
        submitted = static_cast<double>(glesDisplay::SubmitNanoseconds() - submitStart) / 1e9;
        ours = static_cast<double>(ThreadNanoseconds() - start) / 1e9 - submitted;
        return drawn;
    }

    double ours { 0 };
    double submitted { 0 };

private:
    std::string m_refPx;
    std::string m_highLow;
    double m_base { 0 };
    int m_seq { 0 };
    int m_switches { 0 };
};

void RunPage(benchmark::State& state, const std::string& tabClass)
{
    glesDisplay::MeasureSubmitTime(true);
    BusyPage page;
    if (!page.Open(tabClass, static_cast<int>(state.range(0)))) {
        page.Close();
        state.SkipWithError("the busy page did not open");
        return;
    }
    double submitted = 0;
    for (auto _ : state) {
        page.MeasuredFrame();
        state.SetIterationTime(page.ours);
        submitted += page.submitted;
    }
    state.counters["gl_ms"] = 1000 * submitted / static_cast<double>(state.iterations());
    page.Close();
}

void Switch(benchmark::State& state)
{
    glesDisplay::MeasureSubmitTime(true);
    BusyPage page;
    if (!page.Open("AnalyseTavRealtimeChartUI", static_cast<int>(state.range(0)))) {
        page.Close();
        state.SkipWithError("the busy page did not open");
        return;
    }
    for (auto _ : state) {
        if (!page.MeasuredSwitch()) {
            state.SkipWithError("a switch drew no minute chart");
            break;
        }
        state.SetIterationTime(page.ours);
    }
    page.Close();
}

void Intraday(benchmark::State& state)
{
    RunPage(state, "AnalyseTavRealtimeChartUI");
}

void KLineTab(benchmark::State& state)
{
    RunPage(state, "AnalyseKlineUI");
}

} // namespace

BENCHMARK(Intraday)->Arg(25000)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Intraday)->Arg(250000)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Switch)->Arg(25000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KLineTab)->Arg(25000)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KLineTab)->Arg(250000)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
