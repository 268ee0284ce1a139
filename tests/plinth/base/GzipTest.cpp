/*
 * Checks GzipInflate on streams from zlib's compress and from GzipDeflate. Repeatable sample bytes
 * are packed, then read back whole, cut, altered, under an output limit or joined with other
 * members. GzipInflate appends to its output, so a test that uses one vector for several calls
 * clears it in between.
 */
#include "Plinth/base/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> SampleText(size_t size)
{
    // Varied enough that deflate cannot squeeze it to nothing, repetitive enough to compress.
    std::vector<uint8_t> bytes(size);
    uint32_t seed = 12345;
    for (auto& b : bytes) {
        // The fixed seed and the wrap of unsigned arithmetic at 2^32 give the same bytes on each
        // run. The letter comes from bit 16 up, as the low bits of such a generator repeat after
        // short cycles; sixteen letters, a to p, leave four bits of content a byte.
        seed = seed * 1103515245 + 12345;
        b = static_cast<uint8_t>('a' + (seed >> 16) % 16);
    }
    return bytes;
}

std::vector<uint8_t> ZlibWrapped(const std::vector<uint8_t>& bytes)
{
    // size goes in as the room for the worst case and comes back as the length written, hence the
    // resize.
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, bytes.data(), bytes.size()), Z_OK);
    out.resize(size);
    return out;
}

std::vector<uint8_t> GzipWrapped(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(GzipDeflate(bytes.data(), bytes.size(), out));
    return out;
}

TEST(GzipTest, InflatesZlibAndGzipStreamsOfAnySize)
{
    for (size_t size : { size_t { 0 }, size_t { 1 }, size_t { 16384 }, size_t { 200000 } }) {
        const auto plain = SampleText(size);
        for (const auto& packed : { ZlibWrapped(plain), GzipWrapped(plain) }) {
            SCOPED_TRACE(size);
            std::vector<uint8_t> out { 'x' };
            EXPECT_TRUE(GzipInflate(packed.data(), packed.size(), out));
            // Must stop the test on a mismatch, as the lines below read out up to plain.size() +
            // 1.
            ASSERT_EQ(out.size(), plain.size() + 1);
            EXPECT_EQ(out[0], 'x') << "inflated bytes are appended";
            EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin() + 1));
        }
    }
}

TEST(GzipTest, DeflateWritesAGzipStream)
{
    const auto plain = SampleText(5000);
    const auto packed = GzipWrapped(plain);
    // A gzip member has at least ten header and eight trailer bytes, so more than 18 leaves a
    // body.
    ASSERT_GT(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_LT(packed.size(), plain.size());
}

TEST(GzipTest, DamagedOrCutStreamsFail)
{
    const auto plain = SampleText(100000);
    const auto packed = GzipWrapped(plain);
    ASSERT_GT(packed.size(), 100u);

    auto truncated = packed;
    truncated.resize(packed.size() / 2);
    auto flipped = [&packed](size_t from, size_t to) {
        auto copy = packed;
        for (size_t i = from; i < to; ++i)
            copy[i] ^= 0x5A;
        return copy;
    };
    // The trailer is a four-byte CRC and then a four-byte length, so size - 6 is the third byte of
    // the CRC.
    const auto badCrc = flipped(packed.size() - 6, packed.size() - 5);
    const auto badHeader = flipped(0, 1);
    const auto badBody = flipped(20, 60);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        { "empty", {} },
        { "truncated", truncated },
        { "trailer cut", std::vector<uint8_t>(packed.begin(), packed.end() - 4) },
        { "bad crc", badCrc },
        { "bad header", badHeader },
        { "bad body", badBody },
        { "plain text", plain },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> out;
        EXPECT_FALSE(GzipInflate(bytes.data(), bytes.size(), out));
        EXPECT_LE(out.size(), plain.size());
    }
}

TEST(GzipTest, OutputLimitStopsABomb)
{
    const std::vector<uint8_t> zeros(10 << 20, 0);
    const auto packed = GzipWrapped(zeros);
    ASSERT_LT(packed.size(), 20000u);

    std::vector<uint8_t> out;
    // The limit is a tenth of the 10485760 zeros packed here. The call below sets it to the exact
    // size and succeeds, so reaching the limit is still allowed.
    EXPECT_FALSE(GzipInflate(packed.data(), packed.size(), out, 1 << 20));
    EXPECT_LE(out.size(), size_t { 1 } << 20);

    out.clear();
    EXPECT_TRUE(GzipInflate(packed.data(), packed.size(), out, zeros.size()));
    EXPECT_EQ(out.size(), zeros.size());
}

} // namespace

// RFC 1952: a gzip stream is one or more members, and the inflated data are all of them in order
// (what `cat a.gz b.gz` makes). A member after the first that is cut or damaged fails the whole.
TEST(GzipTest, EveryMemberOfAMultiMemberStreamIsRead)
{
    const auto first = SampleText(30000);
    const std::vector<uint8_t> second = { 'e', 'n', 'd' };
    const auto third = SampleText(1);
    auto joined = GzipWrapped(first);
    const size_t firstEnd = joined.size();
    const auto secondPacked = GzipWrapped(second);
    joined.insert(joined.end(), secondPacked.begin(), secondPacked.end());
    const auto thirdPacked = GzipWrapped(third);
    joined.insert(joined.end(), thirdPacked.begin(), thirdPacked.end());
    auto expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), third.begin(), third.end());

    std::vector<uint8_t> out;
    EXPECT_TRUE(GzipInflate(joined.data(), joined.size(), out));
    EXPECT_EQ(out, expected);

    auto damaged = joined;
    // Hits the second member past its ten fixed header bytes and leaves the first member intact.
    damaged[firstEnd + 12] ^= 0x5A;
    const std::pair<const char*, std::vector<uint8_t>> failing[] = {
        { "second member cut", std::vector<uint8_t>(joined.begin(), joined.begin() + firstEnd + 10) },
        { "last member's trailer cut", std::vector<uint8_t>(joined.begin(), joined.end() - 3) },
        { "second member damaged", damaged },
    };
    for (const auto& [name, bytes] : failing) {
        SCOPED_TRACE(name);
        out.clear();
        EXPECT_FALSE(GzipInflate(bytes.data(), bytes.size(), out));
    }

    // The output limit counts every member together.
    out.clear();
    // The limit is 30001. The first member's 30000 bytes fit and so would the others counted
    // alone, but the sum is 30004.
    EXPECT_FALSE(GzipInflate(joined.data(), joined.size(), out, first.size() + 1));
}
