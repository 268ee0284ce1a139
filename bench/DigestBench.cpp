// Digest throughput against mbedTLS on the same buffers.
#include "Plinth/base/Md5.h"
#include "Plinth/base/Sha256.h"

#include <benchmark/benchmark.h>
#include <mbedtls/md5.h>
#include <mbedtls/sha256.h>

#include <cstdint>
#include <vector>

namespace {

// Hands out one static buffer, refilled only when the size changes, so both libraries hash
// identical bytes. A call with another size rewrites the contents behind earlier references.
const std::vector<uint8_t>& Buffer(size_t size)
{
    static std::vector<uint8_t> data;
    if (data.size() != size) {
        data.resize(size);
        // Each byte depends only on its index, so a refill repeats the pattern: byte 0 is 0, byte
        // 1 is 187.
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    }
    return data;
}

void Sha256Ours(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    uint8_t digest[32];
    for (auto _ : state) {
        // A new hasher per iteration puts set-up and padding inside the timing. They weigh most at
        // 64 bytes, where the data fills one SHA-256 block and the padding needs another.
        Sha256 hasher;
        hasher.Update(data.data(), data.size());
        hasher.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Sha256MbedTls(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    uint8_t digest[32];
    for (auto _ : state) {
        // The final 0 selects SHA-256; 1 would select SHA-224.
        mbedtls_sha256_ret(data.data(), data.size(), digest, 0);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Md5Ours(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    for (auto _ : state) {
        Md5Context context;
        Md5Init(context);
        Md5Update(context, data.data(), data.size());
        Md5Final(context);
        // Md5Final leaves the result inside the context, so that is what must be kept from the
        // optimiser.
        benchmark::DoNotOptimize(context.digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void Md5MbedTls(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    uint8_t digest[16];
    for (auto _ : state) {
        // This single call covers the init, update and final steps that Md5Ours makes separately.
        mbedtls_md5_ret(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

// 64 bytes: a request's parameter text; 1 MB: bulk throughput.
BENCHMARK(Sha256Ours)->Arg(64)->Arg(1 << 20);
BENCHMARK(Sha256MbedTls)->Arg(64)->Arg(1 << 20);
BENCHMARK(Md5Ours)->Arg(64)->Arg(1 << 20);
BENCHMARK(Md5MbedTls)->Arg(64)->Arg(1 << 20);
