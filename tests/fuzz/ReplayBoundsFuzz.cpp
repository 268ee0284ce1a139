// Not a reader of outside input: a target that does what its input says ("allocate 1100" makes one
// allocation of that many megabytes, "touch 256" fills that many, "spin 30" keeps busy for that
// many seconds), so that the tests can see the replay driver hold the campaigns' bounds.
#include "tests/fuzz/FuzzInput.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::Text(data, size));
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return 0;
    const std::string what = text.substr(0, blank);
    const long amount = std::strtol(text.c_str() + blank + 1, nullptr, 10);
    if (amount <= 0)
        return 0;
    if (what == "allocate") {
        void* volatile block = std::malloc(static_cast<std::size_t>(amount) << 20);
        std::free(block);
    } else if (what == "touch") {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (long i = 0; i < amount; ++i) {
            blocks.emplace_back(new char[1 << 20]);
            std::memset(blocks.back().get(), 1, 1 << 20);
        }
    } else if (what == "spin") {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(amount);
        volatile unsigned long turns = 0;
        while (std::chrono::steady_clock::now() < end)
            turns = turns + 1;
    }
    return 0;
}
