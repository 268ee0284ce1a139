/*
 * Builds WebSocket frames in memory, compares them byte for byte, then reads the headers back and
 * undoes the mask. Two parameterised suites take their cases from tables: payload sizes at the
 * edges of the three length forms, and headers that must be refused. The other tests pin a masked
 * ping, an unmasked fragment and masking from shifted starts. Each test works on its own buffers
 * and shares only the constant key.
 */
#include "net/WsFrameCodec.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

const std::uint8_t Key[4] { 0x12, 0x34, 0x56, 0x78 };

struct LengthCase {
    std::size_t payload;
    std::vector<std::uint8_t> lengthBytes;  // byte 1 and the extended length, mask bit set
};

// GoogleTest finds this overload by argument lookup and prints a failing case as its payload size
// instead of raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out)
{
    *out << c.payload;
}

class WsFrameLength : public testing::TestWithParam<LengthCase> {};

TEST_P(WsFrameLength, PicksTheLengthFormAndReadsItBack)
{
    const LengthCase& c = GetParam();
    std::vector<std::uint8_t> payload(c.payload);
    std::iota(payload.begin(), payload.end(), 0);
    std::vector<std::uint8_t> out;
    WsFrameCodec::AppendFrame(out, WsText, true, payload.data(), payload.size(), Key);

    // One opcode byte, the length bytes, four key bytes and the payload: for 126 that is 1 + 3 + 4
    // + 126 = 134.
    ASSERT_EQ(out.size(), 1 + c.lengthBytes.size() + 4 + c.payload);
    EXPECT_EQ(out[0], 0x81);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 1, out.begin() + 1 + static_cast<long>(c.lengthBytes.size())), c.lengthBytes);

    WsFrameHeader header;
    ASSERT_EQ(WsFrameCodec::ReadHeader(out.data(), out.size(), header), WsHeaderResult::Complete);
    EXPECT_TRUE(header.fin);
    EXPECT_TRUE(header.masked);
    EXPECT_EQ(header.payloadLength, c.payload);
    EXPECT_EQ(header.headerSize, 1 + c.lengthBytes.size() + 4);
    // Masking is an XOR, so applying the same key again in place restores the payload.
    WsFrameCodec::ApplyMask(out.data() + header.headerSize, c.payload, header.maskKey);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), out.begin() + static_cast<long>(header.headerSize)));

    // Every cut inside the header asks for more bytes.
    for (std::size_t cut = 0; cut < header.headerSize; ++cut)
        EXPECT_EQ(WsFrameCodec::ReadHeader(out.data(), cut, header), WsHeaderResult::NeedMore) << cut;
}

// The mask bit is 0x80, so 125 gives 0x80 + 0x7D = 0xFD. From 126 on, 0xFE announces two length
// bytes, and from 65536 on, 0xFF announces eight, highest byte first.
INSTANTIATE_TEST_SUITE_P(Sizes, WsFrameLength, testing::Values(
    LengthCase { 0, { 0x80 } },
    LengthCase { 125, { 0xFD } },
    LengthCase { 126, { 0xFE, 0x00, 0x7E } },
    LengthCase { 65535, { 0xFE, 0xFF, 0xFF } },
    LengthCase { 65536, { 0xFF, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00 } }));

TEST(WsFrameCodec, PingWithTheTerminatorByte)
{
    std::uint8_t zero = 0;
    std::vector<std::uint8_t> out;
    WsFrameCodec::AppendFrame(out, WsPing, true, &zero, 1, Key);
    // 0x89 is the final bit with the ping opcode, 0x81 the mask bit with length 1. The last byte
    // is 0 XOR 0x12, the first key byte.
    EXPECT_EQ(out, (std::vector<std::uint8_t> { 0x89, 0x81, 0x12, 0x34, 0x56, 0x78, 0x12 }));
}

TEST(WsFrameCodec, UnmaskedFrameHasNoKey)
{
    std::vector<std::uint8_t> out;
    const std::uint8_t text[] = { 'h', 'i' };
    WsFrameCodec::AppendFrame(out, WsText, false, text, 2, nullptr);
    // Without the final bit the text opcode stands alone as 0x01; without the mask bit the payload
    // follows the length directly.
    EXPECT_EQ(out, (std::vector<std::uint8_t> { 0x01, 0x02, 'h', 'i' }));
}

TEST(WsFrameCodec, MaskOffsetsAndLengthsAgreeWithByteWiseXor)
{
    std::vector<std::uint8_t> data(37);
    std::iota(data.begin(), data.end(), 1);
    // offset is the place in the key where the data begins: with 3, the first byte takes Key[3]
    // and the second Key[0]. start shifts the buffer's address, so unaligned beginnings and odd
    // tails are covered too.
    for (std::size_t offset = 0; offset < 4; ++offset) {
        for (std::size_t start = 0; start < 5; ++start) {
            std::vector<std::uint8_t> fast = data;
            WsFrameCodec::ApplyMask(fast.data() + start, fast.size() - start, Key, offset);
            for (std::size_t i = start; i < data.size(); ++i)
                ASSERT_EQ(fast[i], data[i] ^ Key[(i - start + offset) % 4]) << offset << " " << start << " " << i;
        }
    }
}

struct InvalidCase {
    // It also becomes part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const InvalidCase& c, std::ostream* out)
{
    *out << c.name;
}

class WsFrameInvalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(WsFrameInvalid, IsRefused)
{
    WsFrameHeader header;
    EXPECT_EQ(WsFrameCodec::ReadHeader(GetParam().bytes.data(), GetParam().bytes.size(), header), WsHeaderResult::Invalid);
}

// 0xC1 sets a reserved bit, and 0x83 and 0x8B carry undefined opcodes. 0x09 is a ping without the
// final bit, and the close frame announces 128 bytes where control frames may hold 125.
INSTANTIATE_TEST_SUITE_P(Headers, WsFrameInvalid, testing::Values(
    InvalidCase { "ReservedBit", { 0xC1, 0x00 } },
    InvalidCase { "UnknownDataOpcode", { 0x83, 0x00 } },
    InvalidCase { "UnknownControlOpcode", { 0x8B, 0x00 } },
    InvalidCase { "FragmentedPing", { 0x09, 0x00 } },
    InvalidCase { "LongClose", { 0x88, 0x7E, 0x00, 0x80 } },
    InvalidCase { "LengthTopBit", { 0x81, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 0 } }),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

} // namespace
