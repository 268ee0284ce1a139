// Inflating zlib and gzip streams (every member of a gzip stream), with the output limit the
// stream bodies use.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/base/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> out;
    GzipInflate(data, size, out, std::size_t(4) << 20);
    return 0;
}
