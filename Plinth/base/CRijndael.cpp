#include "Plinth/base/CRijndael.h"

#include "Plinth/base/ByteOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// The tables are derived from GF(2^8) arithmetic at compile time rather than written out.
struct Tables {
    std::array<uint8_t, 256> sbox {};
    std::array<uint8_t, 256> inverseSbox {};
    std::array<std::array<uint32_t, 256>, 4> encrypt {};
    std::array<std::array<uint32_t, 256>, 4> decrypt {};
};

constexpr uint8_t Times(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return product;
}

constexpr Tables MakeTables()
{
    Tables t;
    // Powers and logarithms of the generator 3 give each element's multiplicative inverse.
    std::array<uint8_t, 256> power {};
    std::array<uint8_t, 256> log {};
    uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        log[x] = static_cast<uint8_t>(i);
        x = Times(x, 3);
    }
    for (int i = 0; i < 256; ++i) {
        const uint8_t inverse = i == 0 ? 0 : power[(255 - log[i]) % 255];
        uint8_t s = inverse;
        for (int shift = 1; shift <= 4; ++shift)
            s ^= static_cast<uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
        s ^= 0x63;
        t.sbox[i] = s;
        t.inverseSbox[s] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = t.sbox[i];
        const uint8_t v = t.inverseSbox[i];
        const uint32_t e = (uint32_t(Times(s, 2)) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | Times(s, 3);
        const uint32_t d = (uint32_t(Times(v, 14)) << 24) | (uint32_t(Times(v, 9)) << 16)
            | (uint32_t(Times(v, 13)) << 8) | Times(v, 11);
        for (int r = 0; r < 4; ++r) {
            t.encrypt[r][i] = std::rotr(e, 8 * r);
            t.decrypt[r][i] = std::rotr(d, 8 * r);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();
constexpr const auto& S = kTables.sbox;
constexpr const auto& Si = kTables.inverseSbox;
constexpr const auto& Te = kTables.encrypt;
constexpr const auto& Td = kTables.decrypt;

inline uint8_t Byte(uint32_t word, int index) { return static_cast<uint8_t>(word >> (24 - 8 * index)); }

inline uint32_t SubWord(uint32_t w)
{
    return (uint32_t(S[Byte(w, 0)]) << 24) | (uint32_t(S[Byte(w, 1)]) << 16) | (uint32_t(S[Byte(w, 2)]) << 8)
        | S[Byte(w, 3)];
}

inline uint32_t InverseMixColumn(uint32_t w)
{
    return Td[0][S[Byte(w, 0)]] ^ Td[1][S[Byte(w, 1)]] ^ Td[2][S[Byte(w, 2)]] ^ Td[3][S[Byte(w, 3)]];
}

// One block through the rounds of the cipher (or of the equivalent inverse cipher) for a block
// of `Nb` words, from the round keys `rk`. Row r of output column j comes from column j + C(r)
// when encrypting and j - C(r) when decrypting, C being the row shift offsets of that width.
template <bool Inverse, int Nb>
void TransformBlock(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out)
{
    static constexpr int kOffset[4] = { 0, 1, Nb == 8 ? 3 : 2, Nb == 8 ? 4 : 3 };
    constexpr auto source = [](int column, int row) {
        return Inverse ? (column + Nb - kOffset[row]) % Nb : (column + kOffset[row]) % Nb;
    };
    const auto& table = Inverse ? Td : Te;
    const auto& box = Inverse ? Si : S;

    uint32_t s[Nb];
    uint32_t t[Nb];
    for (int j = 0; j < Nb; ++j)
        s[j] = LoadBigEndian32(in + 4 * j) ^ rk[j];
    for (int round = 1; round < rounds; ++round) {
        rk += Nb;
        for (int j = 0; j < Nb; ++j)
            t[j] = table[0][Byte(s[source(j, 0)], 0)] ^ table[1][Byte(s[source(j, 1)], 1)]
                ^ table[2][Byte(s[source(j, 2)], 2)] ^ table[3][Byte(s[source(j, 3)], 3)] ^ rk[j];
        std::copy(t, t + Nb, s);
    }
    rk += Nb;
    for (int j = 0; j < Nb; ++j) {
        const uint32_t word = (uint32_t(box[Byte(s[source(j, 0)], 0)]) << 24)
            | (uint32_t(box[Byte(s[source(j, 1)], 1)]) << 16) | (uint32_t(box[Byte(s[source(j, 2)], 2)]) << 8)
            | box[Byte(s[source(j, 3)], 3)];
        StoreBigEndian32(out + 4 * j, word ^ rk[j]);
    }
}

bool ValidLength(int bytes)
{
    return bytes == 16 || bytes == 24 || bytes == 32;
}

} // namespace

CRijndael::CRijndael() = default;

CRijndael::~CRijndael()
{
    // The key schedule must not outlive the object in freed memory.
    volatile uint8_t* p = reinterpret_cast<volatile uint8_t*>(m_encryptKeys);
    for (size_t i = 0; i < sizeof m_encryptKeys; ++i)
        p[i] = 0;
    p = reinterpret_cast<volatile uint8_t*>(m_decryptKeys);
    for (size_t i = 0; i < sizeof m_decryptKeys; ++i)
        p[i] = 0;
}

bool CRijndael::MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize)
{
    m_keyReady = false;
    if (key == nullptr || chain == nullptr || !ValidLength(keyLength) || !ValidLength(blockSize))
        return false;

    m_keyLength = keyLength;
    m_blockSize = blockSize;
    std::memcpy(m_initialChain, chain, blockSize);
    std::memcpy(m_chain, chain, blockSize);

    const int keyWords = keyLength / 4;
    const int blockWords = blockSize / 4;
    m_rounds = std::max(keyWords, blockWords) + 6;
    const int total = blockWords * (m_rounds + 1);

    uint32_t* w = m_encryptKeys;
    for (int i = 0; i < keyWords; ++i)
        w[i] = LoadBigEndian32(key + 4 * i);
    uint8_t roundConstant = 1;
    for (int i = keyWords; i < total; ++i) {
        uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            temp = SubWord(std::rotl(temp, 8)) ^ (uint32_t(roundConstant) << 24);
            roundConstant = Times(roundConstant, 2);
        } else if (keyWords > 6 && i % keyWords == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }

    // The equivalent inverse cipher: round keys in reverse order, the inner ones passed
    // through the inverse column mix.
    for (int round = 0; round <= m_rounds; ++round) {
        const uint32_t* from = m_encryptKeys + (m_rounds - round) * blockWords;
        uint32_t* to = m_decryptKeys + round * blockWords;
        for (int j = 0; j < blockWords; ++j)
            to[j] = (round == 0 || round == m_rounds) ? from[j] : InverseMixColumn(from[j]);
    }
    m_keyReady = true;
    return true;
}

void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const
{
    if (m_blockSize == 16)
        EncryptBlock16(in, out);
    else
        EncryptBlockGeneric(in, out);
}

void CRijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const
{
    if (m_blockSize == 16)
        DecryptBlock16(in, out);
    else
        DecryptBlockGeneric(in, out);
}

void CRijndael::EncryptBlock16(const uint8_t* in, uint8_t* out) const
{
    TransformBlock<false, 4>(m_encryptKeys, m_rounds, in, out);
}

void CRijndael::DecryptBlock16(const uint8_t* in, uint8_t* out) const
{
    TransformBlock<true, 4>(m_decryptKeys, m_rounds, in, out);
}

void CRijndael::EncryptBlockGeneric(const uint8_t* in, uint8_t* out) const
{
    if (m_blockSize == 24)
        TransformBlock<false, 6>(m_encryptKeys, m_rounds, in, out);
    else
        TransformBlock<false, 8>(m_encryptKeys, m_rounds, in, out);
}

void CRijndael::DecryptBlockGeneric(const uint8_t* in, uint8_t* out) const
{
    if (m_blockSize == 24)
        TransformBlock<true, 6>(m_decryptKeys, m_rounds, in, out);
    else
        TransformBlock<true, 8>(m_decryptKeys, m_rounds, in, out);
}

bool CRijndael::UsableLength(size_t length) const
{
    return length != 0 && length % size_t(m_blockSize) == 0;
}

size_t CRijndael::Encrypt(const void* bytes, size_t length, std::string& out, int mode)
{
    if (!m_keyReady || (bytes == nullptr && length != 0))
        return kFailed;
    const size_t block = size_t(m_blockSize);
    const auto* in = static_cast<const uint8_t*>(bytes);

    if (mode == CFB) {
        if (!UsableLength(length))
            return kFailed;
        std::string result(length, '\0');
        auto* dst = reinterpret_cast<uint8_t*>(result.data());
        for (size_t at = 0; at < length; at += block) {
            EncryptBlock(m_chain, m_chain);
            for (size_t i = 0; i < block; ++i)
                m_chain[i] ^= in[at + i];
            std::memcpy(dst + at, m_chain, block);
        }
        out = std::move(result);
        return length;
    }

    if (length == 0)
        return kFailed;
    // PKCS#7: 1 to block-size pad bytes, each holding the pad length.
    const size_t pad = block - length % block;
    std::string result(in, in + length);
    result.append(pad, static_cast<char>(pad));
    auto* data = reinterpret_cast<uint8_t*>(result.data());
    for (size_t at = 0; at < result.size(); at += block) {
        uint8_t* current = data + at;
        if (mode == CBC) {
            for (size_t i = 0; i < block; ++i)
                current[i] ^= m_chain[i];
            EncryptBlock(current, current);
            std::memcpy(m_chain, current, block);
        } else {
            EncryptBlock(current, current);
        }
    }
    out = std::move(result);
    return out.size();
}

bool CRijndael::Decrypt(const void* bytes, size_t length, std::string& out, int mode)
{
    if (!m_keyReady || bytes == nullptr || !UsableLength(length))
        return false;
    const size_t block = size_t(m_blockSize);
    const auto* in = static_cast<const uint8_t*>(bytes);
    std::string result(length, '\0');
    auto* dst = reinterpret_cast<uint8_t*>(result.data());

    for (size_t at = 0; at < length; at += block) {
        const uint8_t* source = in + at;
        uint8_t* target = dst + at;
        if (mode == CFB) {
            EncryptBlock(m_chain, target);
            for (size_t i = 0; i < block; ++i)
                target[i] ^= source[i];
            std::memcpy(m_chain, source, block);
        } else if (mode == CBC) {
            DecryptBlock(source, target);
            for (size_t i = 0; i < block; ++i)
                target[i] ^= m_chain[i];
            std::memcpy(m_chain, source, block);
        } else {
            DecryptBlock(source, target);
        }
    }

    if (mode != CFB) {
        const size_t pad = dst[length - 1];
        if (pad == 0 || pad > block)
            return false;
        for (size_t i = length - pad; i < length; ++i) {
            if (dst[i] != pad)
                return false;
        }
        result.resize(length - pad);
    }
    out = std::move(result);
    return true;
}
