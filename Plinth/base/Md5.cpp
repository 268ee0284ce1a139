/*
 * Turns bytes into an MD5 digest, taken in pieces of any length. Md5Init sets the starting state,
 * Md5Update gathers input into 64-byte blocks and runs Compress on each full one, and Md5Final
 * pads the last block and writes the digest. Between calls, the context carries the running state,
 * the bits counted so far and the bytes of an unfinished block. Md5Hex and Md5FileHex run that
 * whole sequence over a buffer or a file and return the digest as text.
 */
#include "Plinth/base/Md5.h"

#include "Plinth/base/ByteOrder.h"
#include "Plinth/base/HexText.h"
#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Selects bit by bit without a branch: where x is 1 the result is y, since z ^ y ^ z = y, and
// where x is 0 it is z.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
// The same selection with z as the selector: x where z is 1, y where it is 0.
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return y ^ (z & (x ^ y)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

template <uint32_t (*Mix)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t t, int s)
{
    // Sums wrap modulo 2^32, which the algorithm relies on, so the operands must stay unsigned
    // 32-bit.
    a = std::rotl(a + Mix(b, c, d) + x + t, s) + b;
}

// Mixes one 64-byte block into the state. The block is read as sixteen little-endian words,
// whatever the byte order of the machine.
void Compress(uint32_t state[4], const uint8_t* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLittleEndian32(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // The four registers change roles from step to step instead of being moved, so four steps
    // update each of them once. The first round takes the words in order.
    Step<F>(a, b, c, d, x[0], 0xd76aa478, 7);
    Step<F>(d, a, b, c, x[1], 0xe8c7b756, 12);
    Step<F>(c, d, a, b, x[2], 0x242070db, 17);
    Step<F>(b, c, d, a, x[3], 0xc1bdceee, 22);
    Step<F>(a, b, c, d, x[4], 0xf57c0faf, 7);
    Step<F>(d, a, b, c, x[5], 0x4787c62a, 12);
    Step<F>(c, d, a, b, x[6], 0xa8304613, 17);
    Step<F>(b, c, d, a, x[7], 0xfd469501, 22);
    Step<F>(a, b, c, d, x[8], 0x698098d8, 7);
    Step<F>(d, a, b, c, x[9], 0x8b44f7af, 12);
    Step<F>(c, d, a, b, x[10], 0xffff5bb1, 17);
    Step<F>(b, c, d, a, x[11], 0x895cd7be, 22);
    Step<F>(a, b, c, d, x[12], 0x6b901122, 7);
    Step<F>(d, a, b, c, x[13], 0xfd987193, 12);
    Step<F>(c, d, a, b, x[14], 0xa679438e, 17);
    Step<F>(b, c, d, a, x[15], 0x49b40821, 22);

    // Word index here is (5i + 1) mod 16 for step i from 0: 1, 6, 11, 0 and so on.
    Step<G>(a, b, c, d, x[1], 0xf61e2562, 5);
    Step<G>(d, a, b, c, x[6], 0xc040b340, 9);
    Step<G>(c, d, a, b, x[11], 0x265e5a51, 14);
    Step<G>(b, c, d, a, x[0], 0xe9b6c7aa, 20);
    Step<G>(a, b, c, d, x[5], 0xd62f105d, 5);
    Step<G>(d, a, b, c, x[10], 0x02441453, 9);
    Step<G>(c, d, a, b, x[15], 0xd8a1e681, 14);
    Step<G>(b, c, d, a, x[4], 0xe7d3fbc8, 20);
    Step<G>(a, b, c, d, x[9], 0x21e1cde6, 5);
    Step<G>(d, a, b, c, x[14], 0xc33707d6, 9);
    Step<G>(c, d, a, b, x[3], 0xf4d50d87, 14);
    Step<G>(b, c, d, a, x[8], 0x455a14ed, 20);
    Step<G>(a, b, c, d, x[13], 0xa9e3e905, 5);
    Step<G>(d, a, b, c, x[2], 0xfcefa3f8, 9);
    Step<G>(c, d, a, b, x[7], 0x676f02d9, 14);
    Step<G>(b, c, d, a, x[12], 0x8d2a4c8a, 20);

    // Word index (3i + 5) mod 16: 5, 8, 11, 14.
    Step<H>(a, b, c, d, x[5], 0xfffa3942, 4);
    Step<H>(d, a, b, c, x[8], 0x8771f681, 11);
    Step<H>(c, d, a, b, x[11], 0x6d9d6122, 16);
    Step<H>(b, c, d, a, x[14], 0xfde5380c, 23);
    Step<H>(a, b, c, d, x[1], 0xa4beea44, 4);
    Step<H>(d, a, b, c, x[4], 0x4bdecfa9, 11);
    Step<H>(c, d, a, b, x[7], 0xf6bb4b60, 16);
    Step<H>(b, c, d, a, x[10], 0xbebfbc70, 23);
    Step<H>(a, b, c, d, x[13], 0x289b7ec6, 4);
    Step<H>(d, a, b, c, x[0], 0xeaa127fa, 11);
    Step<H>(c, d, a, b, x[3], 0xd4ef3085, 16);
    Step<H>(b, c, d, a, x[6], 0x04881d05, 23);
    Step<H>(a, b, c, d, x[9], 0xd9d4d039, 4);
    Step<H>(d, a, b, c, x[12], 0xe6db99e5, 11);
    Step<H>(c, d, a, b, x[15], 0x1fa27cf8, 16);
    Step<H>(b, c, d, a, x[2], 0xc4ac5665, 23);

    // Word index 7i mod 16: 0, 7, 14, 5.
    Step<I>(a, b, c, d, x[0], 0xf4292244, 6);
    Step<I>(d, a, b, c, x[7], 0x432aff97, 10);
    Step<I>(c, d, a, b, x[14], 0xab9423a7, 15);
    Step<I>(b, c, d, a, x[5], 0xfc93a039, 21);
    Step<I>(a, b, c, d, x[12], 0x655b59c3, 6);
    Step<I>(d, a, b, c, x[3], 0x8f0ccc92, 10);
    Step<I>(c, d, a, b, x[10], 0xffeff47d, 15);
    Step<I>(b, c, d, a, x[1], 0x85845dd1, 21);
    Step<I>(a, b, c, d, x[8], 0x6fa87e4f, 6);
    Step<I>(d, a, b, c, x[15], 0xfe2ce6e0, 10);
    Step<I>(c, d, a, b, x[6], 0xa3014314, 15);
    Step<I>(b, c, d, a, x[13], 0x4e0811a1, 21);
    Step<I>(a, b, c, d, x[4], 0xf7537e82, 6);
    Step<I>(d, a, b, c, x[11], 0xbd3af235, 10);
    Step<I>(c, d, a, b, x[2], 0x2ad7d2bb, 15);
    Step<I>(b, c, d, a, x[9], 0xeb86d391, 21);

    // The block's result is added to the state from before it, which chains each block to its
    // predecessors.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void Md5Init(Md5Context& context)
{
    context = Md5Context {};
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
}

void Md5Update(Md5Context& context, const void* bytes, size_t length)
{
    // An empty piece leaves the context as it is, and its pointer, which may be null, never
    // reaches memcpy.
    if (length == 0)
        return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    // Bytes waiting in the block, derived from the count before this piece is added: after 70
    // bytes bitCount is 560, and 560 >> 3 = 70, & 63 gives 6.
    size_t used = (context.bitCount >> 3) & 63;
    context.bitCount += uint64_t(length) << 3;

    if (used != 0) {
        const size_t take = std::min(length, 64 - used);
        std::memcpy(context.block + used, in, take);
        in += take;
        length -= take;
        used += take;
        // Still short of a block, so the input is used up and waits for the next call.
        if (used < 64)
            return;
        Compress(context.state, context.block);
    }
    // Whole blocks are compressed straight from the input; what remains is under 64 bytes and fits
    // at the start of the emptied block.
    for (; length >= 64; in += 64, length -= 64)
        Compress(context.state, in);
    if (length != 0)
        std::memcpy(context.block, in, length);
}

void Md5Final(Md5Context& context)
{
    // Saved first, because the padding goes through Md5Update too and would otherwise be counted
    // as message.
    const uint64_t bitCount = context.bitCount;
    const size_t used = (bitCount >> 3) & 63;
    // The pad is 0x80, zeros up to 56 bytes into a block, then the bit count.
    static constexpr uint8_t kPad[64] = { 0x80 };
    // With 3 bytes used, 53 pad bytes reach 56. With 60 used, the count no longer fits in this
    // block, so 60 pad bytes run on to 56 in the next. The longest pad, at 56 used, is 64 bytes,
    // the size of kPad.
    Md5Update(context, kPad, used < 56 ? 56 - used : 120 - used);
    uint8_t length[8];
    StoreLittleEndian32(length, uint32_t(bitCount));
    StoreLittleEndian32(length + 4, uint32_t(bitCount >> 32));
    // These 8 bytes complete the block, so the last Compress has run before the state is copied
    // out.
    Md5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        StoreLittleEndian32(context.digest + 4 * i, context.state[i]);
}

std::string Md5Hex(const void* bytes, size_t length)
{
    Md5Context context;
    Md5Init(context);
    Md5Update(context, bytes, length);
    Md5Final(context);
    return LowerHex(context.digest, sizeof context.digest);
}

bool Md5FileHex(const std::string& path, std::string& hex)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(OpenFileStream(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    Md5Context context;
    Md5Init(context);
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        Md5Update(context, chunk, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    // On failure hex keeps its old content.
    if (std::ferror(file.get()))
        return false;
    Md5Final(context);
    hex = LowerHex(context.digest, sizeof context.digest);
    return true;
}
