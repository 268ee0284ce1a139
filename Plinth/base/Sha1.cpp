/*
 * Hashes input in 64-byte blocks and offers the digest as bytes or text. Update first completes a
 * partly filled buffer, then runs Transform straight on the caller's memory and keeps the tail for
 * the next call; UpdateFromFile feeds it chunk by chunk. Final pads through Update itself and
 * stores the digest in a field that CopyDigest and ReportHash read. The bit count doubles as the
 * fill level of the buffer. Final leaves the chaining state zeroed, so Reset has to come before
 * new input.
 */
#include "Plinth/base/Sha1.h"

#include "Plinth/base/ByteOrder.h"
#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A multiple of 64 (8200 blocks), so full reads that start on a block boundary reach Transform
// without passing through the buffer.
constexpr size_t kFileChunk = 524800;

} // namespace

Sha1::Sha1()
{
    Reset();
}

Sha1::~Sha1()
{
    Reset();
}

// Leaves m_digest alone, so the last result stays readable until the next Final.
void Sha1::Reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_state[4] = 0xc3d2e1f0;
    m_bitCount = 0;
}

void Sha1::Transform(const uint8_t* block)
{
    uint32_t* w = m_work;
    for (int i = 0; i < 16; ++i)
        w[i] = LoadBigEndian32(block + 4 * i);

    // The schedule is kept as a ring of 16 words, each computed as the round needs it.
    auto next = [w](int t) {
        // Modulo 16 these are the words 3, 8, 14 and 16 places back: for t = 16, w[13], w[8], w[2]
        // and w[0]. No later round needs w[0], so the new word may replace it.
        const uint32_t v = std::rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        w[t & 15] = v;
        return v;
    };
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    // f arrives by value, computed from b before b is rotated here.
    auto round = [](uint32_t a, uint32_t& b, uint32_t& e, uint32_t f, uint32_t k, uint32_t x) {
        e += std::rotl(a, 5) + f + k + x;
        b = std::rotl(b, 30);
    };

    // Rounds 20 to 39 and 60 to 79 mix with parity and differ only in their constant.
    auto parityRounds = [&](int first, uint32_t k) {
        for (int t = first; t < first + 20; t += 5) {
            // Shifting the five names by one place per line replaces moving the words. After five
            // rounds each name has its old role again, hence the step of 5.
            round(a, b, e, b ^ c ^ d, k, next(t));
            round(e, a, d, a ^ b ^ c, k, next(t + 1));
            round(d, e, c, e ^ a ^ b, k, next(t + 2));
            round(c, d, b, d ^ e ^ a, k, next(t + 3));
            round(b, c, a, c ^ d ^ e, k, next(t + 4));
        }
    };

    for (int t = 0; t < 20; t += 5) {
        // The group at t = 15 takes w[15] from the block and its other four words from next.
        auto word = [&](int i) { return t + i < 16 ? w[t + i] : next(t + i); };
        // Bitwise choice: c where b has a 1, d where it has a 0.
        round(a, b, e, d ^ (b & (c ^ d)), 0x5a827999, word(0));
        round(e, a, d, c ^ (a & (b ^ c)), 0x5a827999, word(1));
        round(d, e, c, b ^ (e & (a ^ b)), 0x5a827999, word(2));
        round(c, d, b, a ^ (d & (e ^ a)), 0x5a827999, word(3));
        round(b, c, a, e ^ (c & (d ^ e)), 0x5a827999, word(4));
    }
    parityRounds(20, 0x6ed9eba1);
    for (int t = 40; t < 60; t += 5) {
        // Bitwise majority of b, c and d.
        round(a, b, e, (b & c) | (d & (b | c)), 0x8f1bbcdc, next(t));
        round(e, a, d, (a & b) | (c & (a | b)), 0x8f1bbcdc, next(t + 1));
        round(d, e, c, (e & a) | (b & (e | a)), 0x8f1bbcdc, next(t + 2));
        round(c, d, b, (d & e) | (a & (d | e)), 0x8f1bbcdc, next(t + 3));
        round(b, c, a, (c & d) | (e & (c | d)), 0x8f1bbcdc, next(t + 4));
    }
    parityRounds(60, 0xca62c1d6);

    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}

void Sha1::Update(const void* bytes, size_t length)
{
    if (length == 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    // Must be read before the count grows. After 70 bytes the count is 560 bits, which gives 6
    // bytes waiting.
    size_t used = (m_bitCount >> 3) & 63;
    m_bitCount += uint64_t(length) << 3;

    if (used != 0) {
        const size_t take = std::min(length, 64 - used);
        std::memcpy(m_buffer + used, in, take);
        in += take;
        length -= take;
        if (used + take < 64)
            return;
        Transform(m_buffer);
    }
    for (; length >= 64; in += 64, length -= 64)
        Transform(in);
    if (length != 0)
        std::memcpy(m_buffer, in, length);
}

void Sha1::Final()
{
    // Saved first, because the padding goes through Update and raises m_bitCount.
    const uint64_t bitCount = m_bitCount;
    const size_t used = (bitCount >> 3) & 63;
    static constexpr uint8_t kPad[64] = { 0x80 };
    // Fills up to 56 modulo 64, leaving 8 bytes for the length: 3 used bytes take 53 of padding,
    // 60 used bytes take 60 and spill into a second block.
    Update(kPad, used < 56 ? 56 - used : 120 - used);
    uint8_t length[8];
    StoreBigEndian64(length, bitCount);
    Update(length, 8);
    for (int i = 0; i < 5; ++i)
        StoreBigEndian32(m_digest + 4 * i, m_state[i]);

    // Nothing of the input may linger in the object once the result is out.
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_work, 0, sizeof m_work);
    m_bitCount = 0;
}

bool Sha1::CopyDigest(uint8_t* destination) const
{
    if (destination == nullptr)
        return false;
    std::memcpy(destination, m_digest, sizeof m_digest);
    return true;
}

bool Sha1::ReportHash(std::string& output, int type) const
{
    // Decimal is the longest form: 20 numbers of three digits, 19 blanks and the end mark need 80
    // characters.
    char text[84];
    if (!ReportHash(text, sizeof text, type))
        return false;
    output = text;
    return true;
}

bool Sha1::ReportHash(char* output, size_t size, int type) const
{
    if (output == nullptr || size == 0)
        return false;
    const char* first;
    const char* rest;
    switch (type) {
    case kReportHexSpaced: first = "%02X"; rest = " %02X"; break;
    case kReportDecimal: first = "%u"; rest = " %u"; break;
    case kReportHex: first = "%02X"; rest = "%02X"; break;
    default: return false;
    }
    size_t used = 0;
    for (size_t i = 0; i < sizeof m_digest; ++i) {
        const int n = std::snprintf(output + used, size - used, i == 0 ? first : rest, unsigned(m_digest[i]));
        // snprintf returns the length it wanted to write, so reaching the remaining space means
        // the text was cut. The caller then gets an empty text, not a partial one.
        if (n < 0 || size_t(n) >= size - used) {
            output[0] = '\0';
            return false;
        }
        used += size_t(n);
    }
    return true;
}

bool Sha1::UpdateFromFile(const char* path)
{
    if (path == nullptr)
        return false;
    std::unique_ptr<FILE, decltype(&std::fclose)> file(OpenFileStream(path, "rb"), &std::fclose);
    if (!file)
        return false;
    std::vector<uint8_t> chunk(kFileChunk);
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
        Update(chunk.data(), got);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart. What
    // was read before an error is already hashed.
    return !std::ferror(file.get());
}
