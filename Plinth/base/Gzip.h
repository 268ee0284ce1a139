#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The most bytes one inflate call produces unless its caller allows more: compressed payloads
// of this program inflate to a few megabytes, and a hostile one must not exhaust memory.
inline constexpr size_t kGzipDefaultOutputLimit = size_t { 64 } << 20;

// Inflates a zlib- or gzip-wrapped stream (the wrapper is detected from its header), appending
// the result to `out`. True only when the whole stream inflated: false on damaged or truncated
// input, or when more than `outputLimit` bytes would be appended. The bytes appended before a
// failure stay in `out`, so a caller must test the result before using them.
bool GzipInflate(const void* data, size_t length, std::vector<uint8_t>& out,
                 size_t outputLimit = kGzipDefaultOutputLimit);

// Compresses the bytes into a gzip stream appended to `out`.
bool GzipDeflate(const void* data, size_t length, std::vector<uint8_t>& out);
