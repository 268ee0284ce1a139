/*
 * Hashes input in 64-byte blocks, buffering what does not fill one. Update tops up the buffer,
 * compresses whole blocks directly from the caller's memory and stores the remainder; Final pads
 * inside the buffer, writes the digest and resets the object for the next message. The message
 * length is the sum of m_compressed, which Compress raises, and m_waiting. Sha256Hex runs the
 * whole sequence once over a text.
 */
#include "Plinth/base/Sha256.h"

#include "Plinth/base/ByteOrder.h"
#include "Plinth/base/HexText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// One constant per round, added to the schedule word of the same index before Round is called.
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The two big functions mix the working words in Round; the two small ones expand the schedule in
// Compress.
inline uint32_t BigSigma0(uint32_t x) { return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22); }
inline uint32_t BigSigma1(uint32_t x) { return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25); }
// The last term is a shift, not a rotation, so its low bits drop out instead of coming back at the
// top.
inline uint32_t SmallSigma0(uint32_t x) { return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3); }
inline uint32_t SmallSigma1(uint32_t x) { return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10); }

// One round; the caller rotates the roles of the eight words instead of moving them.
inline void Round(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f, uint32_t g,
                  uint32_t& h, uint32_t kw)
{
    // The bracketed part is a bitwise choice: f where e has a 1, g where it has a 0.
    const uint32_t t1 = h + BigSigma1(e) + (g ^ (e & (f ^ g))) + kw;
    // Adds the bitwise majority of a, b and c.
    const uint32_t t2 = BigSigma0(a) + ((a & b) | (c & (a | b)));
    // d and h are the two words a round changes. In the next call d stands in the place of e and h
    // in the place of a.
    d += t1;
    h = t1 + t2;
}

} // namespace

Sha256::Sha256()
{
    Reset();
}

void Sha256::Reset()
{
    static constexpr uint32_t kInitial[8] = {
        0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
    };
    std::memcpy(m_state, kInitial, sizeof m_state);
    m_compressed = 0;
    m_waiting = 0;
}

void Sha256::Compress(const uint8_t* blocks, size_t count)
{
    uint32_t w[64];
    for (; count > 0; --count, blocks += 64) {
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBigEndian32(blocks + 4 * i);
        // Each word needs earlier ones, so the order must rise: w[16] is made from w[14], w[9],
        // w[1] and w[0].
        for (int i = 16; i < 64; ++i)
            w[i] = SmallSigma1(w[i - 2]) + w[i - 7] + SmallSigma0(w[i - 15]) + w[i - 16];

        uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
        // Eight calls, each shifting the names by one place, bring every name back to its first
        // role, so the loop body can repeat unchanged.
        for (int i = 0; i < 64; i += 8) {
            Round(a, b, c, d, e, f, g, h, kRound[i] + w[i]);
            Round(h, a, b, c, d, e, f, g, kRound[i + 1] + w[i + 1]);
            Round(g, h, a, b, c, d, e, f, kRound[i + 2] + w[i + 2]);
            Round(f, g, h, a, b, c, d, e, kRound[i + 3] + w[i + 3]);
            Round(e, f, g, h, a, b, c, d, kRound[i + 4] + w[i + 4]);
            Round(d, e, f, g, h, a, b, c, kRound[i + 5] + w[i + 5]);
            Round(c, d, e, f, g, h, a, b, kRound[i + 6] + w[i + 6]);
            Round(b, c, d, e, f, g, h, a, kRound[i + 7] + w[i + 7]);
        }
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
        m_state[5] += f;
        m_state[6] += g;
        m_state[7] += h;
        // Padding blocks are counted too, so Final has to work out the length before it compresses
        // them.
        m_compressed += 64;
    }
}

void Sha256::Update(const void* bytes, size_t length)
{
    if (length == 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    if (m_waiting != 0) {
        // The limit is 64, not the buffer's size: between calls fewer than 64 bytes wait, and the
        // second half serves the padding in Final.
        const size_t take = std::min(length, 64 - m_waiting);
        std::memcpy(m_buffer + m_waiting, in, take);
        m_waiting += take;
        in += take;
        length -= take;
        if (m_waiting < 64)
            return;
        Compress(m_buffer, 1);
        m_waiting = 0;
    }
    // With less than one block left the count is 0 and Compress does nothing.
    Compress(in, length / 64);
    in += length / 64 * 64;
    m_waiting = length % 64;
    if (m_waiting != 0)
        std::memcpy(m_buffer, in, m_waiting);
}

void Sha256::Final(uint8_t digest[32])
{
    const uint64_t bitCount = (m_compressed + m_waiting) * 8;
    // The 0x80 mark and the length need 9 bytes. With 55 waiting they just fit into one block;
    // with 56 a second one is added.
    const size_t padded = m_waiting < 56 ? 64 : 128;
    // The buffer may still hold bytes of earlier blocks, so the padding is cleared before the mark
    // and the length go in.
    std::memset(m_buffer + m_waiting, 0, padded - m_waiting);
    m_buffer[m_waiting] = 0x80;
    StoreBigEndian64(m_buffer + padded - 8, bitCount);
    Compress(m_buffer, padded / 64);
    for (int i = 0; i < 8; ++i)
        StoreBigEndian32(digest + 4 * i, m_state[i]);
    std::memset(m_buffer, 0, sizeof m_buffer);
    Reset();
}

std::string Sha256Hex(std::string_view text)
{
    Sha256 hasher;
    hasher.Update(text.data(), text.size());
    uint8_t digest[32];
    hasher.Final(digest);
    return LowerHex(digest, sizeof digest);
}
