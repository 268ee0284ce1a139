/*
 * Scales interleaved 8-bit pixel buffers and rounds sizes up to powers of two. An exact halving
 * averages four bytes at a time. Other sizes, enlargements included, go through coverage weights
 * worked out once per axis and reused for each target pixel. Nothing is kept between calls.
 */
#include "Plinth/display/ResampleImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

int NextPowerOfTwo(int n)
{
    if (n <= 0)
        return 0;
    int p = 1;
    // The second test stops the doubling at 1 << 30, the largest power of two an int holds, so a
    // larger n also yields 1 << 30. For n = 5, p runs 1, 2, 4, 8.
    while (p < n && p <= (1 << 29))
        p <<= 1;
    return p;
}

namespace {

// The source pixels a target pixel covers along one axis, with the covered fraction of each.
struct Span {
    int first { 0 };
    std::vector<float> weights;
};

// Cuts the source axis into targetSize intervals of f pixels each. From 3 to 2, f is 1.5: target 0
// gets first 0 with weights 1 and 0.5, target 1 gets first 1 with weights 0.5 and 1.
std::vector<Span> Spans(int sourceSize, int targetSize)
{
    const float f = static_cast<float>(sourceSize) / static_cast<float>(targetSize);
    std::vector<Span> spans(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        const float start = static_cast<float>(i) * f;
        const float end = static_cast<float>(i + 1) * f;
        Span& span = spans[i];
        span.first = static_cast<int>(std::floor(start));
        for (int k = span.first; static_cast<float>(k) < end; ++k) {
            const float covered = std::min(end, static_cast<float>(k + 1)) - std::max(start, static_cast<float>(k));
            // Before the first weight is stored, an uncovered pixel moves first along, so that
            // weights[n] keeps belonging to source pixel first + n.
            if (covered > 0.0f)
                span.weights.push_back(covered);
            else if (span.weights.empty())
                ++span.first;
        }
    }
    return spans;
}

} // namespace

void ResampleImage(int sw, int sh, int b, const std::uint8_t* src, int tw, int th, std::uint8_t* dst)
{
    if (tw < 1 || th < 1 || sw < 1 || sh < 1 || b < 1 || !src || !dst)
        return;
    const std::size_t sourceStride = static_cast<std::size_t>(sw) * b;
    const std::size_t targetStride = static_cast<std::size_t>(tw) * b;
    if (sw == 2 * tw && sh == 2 * th && sw != 1 && sh != 1) {
        for (int j = 0; j < th; ++j) {
            const std::uint8_t* row0 = src + static_cast<std::size_t>(2 * j) * sourceStride;
            const std::uint8_t* row1 = row0 + sourceStride;
            std::uint8_t* out = dst + static_cast<std::size_t>(j) * targetStride;
            for (int i = 0; i < tw; ++i) {
                for (int c = 0; c < b; ++c) {
                    const std::size_t k = static_cast<std::size_t>(2 * i) * b + c;
                    // k and k + b are the same channel of neighbouring pixels. Bytes 10, 11, 12
                    // and 14 sum to 47, and 11.75 is stored as 11.
                    const float sum = static_cast<float>(row0[k]) + row0[k + b] + row1[k] + row1[k + b];
                    out[static_cast<std::size_t>(i) * b + c] = static_cast<std::uint8_t>(sum * 0.25f);
                }
            }
        }
        return;
    }
    const float area = (static_cast<float>(sw) / tw) * (static_cast<float>(sh) / th);
    const std::vector<Span> columns = Spans(sw, tw);
    const std::vector<Span> rows = Spans(sh, th);
    std::vector<float> sums(b);
    for (int j = 0; j < th; ++j) {
        const Span& rowSpan = rows[j];
        std::uint8_t* out = dst + static_cast<std::size_t>(j) * targetStride;
        for (int i = 0; i < tw; ++i) {
            const Span& columnSpan = columns[i];
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (std::size_t y = 0; y < rowSpan.weights.size(); ++y) {
                // Float rounding can carry the last interval just past the edge; the clamp rereads
                // the last row instead of reading beyond the buffer.
                const int sy = std::min(rowSpan.first + static_cast<int>(y), sh - 1);
                const std::uint8_t* line = src + static_cast<std::size_t>(sy) * sourceStride;
                for (std::size_t x = 0; x < columnSpan.weights.size(); ++x) {
                    const int sx = std::min(columnSpan.first + static_cast<int>(x), sw - 1);
                    const float weight = rowSpan.weights[y] * columnSpan.weights[x];
                    const std::uint8_t* pixel = line + static_cast<std::size_t>(sx) * b;
                    for (int c = 0; c < b; ++c)
                        sums[c] += weight * pixel[c];
                }
            }
            for (int c = 0; c < b; ++c) {
                // The small bias keeps float error from truncating an exact 255 to 254.
                const float value = sums[c] / area + 1e-3f;
                // The clamp comes before the cast because converting an out-of-range float to a
                // byte is undefined.
                out[static_cast<std::size_t>(i) * b + c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
            }
        }
    }
}
