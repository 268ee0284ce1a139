// Parsing a 5 MB JSON market reply into the document tree, against nlohmann::json and RapidJSON's DOM.
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <functional>
#include <string>

namespace {

// Every contender reuses the memory it freed, as a running program's heap does: without this, the
// C library hands large freed blocks back to the system after each round and the next round pays a
// page fault for every page again, which on a virtual machine costs tens of microseconds a page and
// decides the comparison by the allocator's luck rather than by the readers' work.
[[maybe_unused]] const bool g_heapHeld = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// A reply of the shape the market services send: a status and a data array of quote records,
// each with nested best-five price arrays.
const std::string& MarketReply()
{
    static const std::string reply = [] {
        std::string text = R"({"code":0,"message":"OK","time":"2024-01-02 13:30:00","data":[)";
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int i = 0; text.size() < 5 * 1024 * 1024; ++i) {
            if (i > 0)
                text += ',';
            const double price = 10 + (next() % 100000) / 100.0;
            text += R"({"symbol":")" + std::to_string(1101 + i % 9000) + R"(","name":"\u53f0\u7a4d\u96fb)" + std::to_string(i % 7)
                + R"(","market":"TSE","date":"20240102","open":)" + std::to_string(price) + R"(,"high":)"
                + std::to_string(price * 1.02) + R"(,"low":)" + std::to_string(price * 0.98) + R"(,"close":)"
                + std::to_string(price * 1.01) + R"(,"volume":)" + std::to_string(next() % 10000000)
                + R"(,"change":-1.25,"limitUp":false,"note":null,"best5":{"bid":[)";
            for (int k = 0; k < 5; ++k)
                text += (k ? "," : "") + std::to_string(price - k * 0.5);
            text += R"(],"ask":[)";
            for (int k = 0; k < 5; ++k)
                text += (k ? "," : "") + std::to_string(price + k * 0.5);
            text += "]}}";
        }
        return text + "]}";
    }();
    return reply;
}

void JsonTreeNode(benchmark::State& state)
{
    const std::string& text = MarketReply();
    for (auto _ : state) {
        TreeNode root;
        root.children.reserve(2000);
        bool ok = JsonDocument(&root).ParseObject(text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(root.children.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void JsonNlohmann(benchmark::State& state)
{
    const std::string& text = MarketReply();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void JsonRapidJsonDom(benchmark::State& state)
{
    const std::string& text = MarketReply();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(JsonTreeNode)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonRapidJsonDom)->Unit(benchmark::kMillisecond);

namespace {

// Copying the parsed tree: what building its nodes costs without any parsing, the floor under
// JsonTreeNode.
void JsonTreeNodeCopy(benchmark::State& state)
{
    TreeNode root;
    JsonDocument(&root).ParseObject(MarketReply());
    std::function<size_t(const TreeNode&)> count = [&count](const TreeNode& node) {
        size_t nodes = 1;
        for (const auto& child : node.children)
            nodes += count(child);
        return nodes;
    };
    state.counters["nodes"] = double(count(root));
    for (auto _ : state) {
        TreeNode copy = root;
        benchmark::DoNotOptimize(copy.children.data());
    }
}

} // namespace

BENCHMARK(JsonTreeNodeCopy)->Unit(benchmark::kMillisecond);
