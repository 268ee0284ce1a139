/*
 * Checks CRijndael block by block against known vectors and mode by mode against mbedtls. The
 * vector tests go through ExpectBlockVector, which makes a new cipher for each key and block size.
 * The mode tests share a fixture with two objects of the same key and chaining block, one to
 * encrypt and one to decrypt. Since the chain moves on from call to call in CBC, both objects must
 * see the same messages in the same order.
 */
#include "Plinth/base/CRijndael.h"

#include <gtest/gtest.h>
#include <mbedtls/aes.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes two digits a byte; an odd digit at the end is left out.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const uint8_t* bytes, size_t length)
{
    std::string hex;
    // Two digits and the terminating zero of snprintf.
    char two[3];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        hex += two;
    }
    return hex;
}

// MakeKey wants a chaining block even where single blocks are tested; 32 bytes are enough for the
// widest block here.
const uint8_t kZeroChain[32] = {};

struct BlockVector {
    std::string key;
    std::string plain;
    std::string cipher;
};

// Key and block size follow from the length of the hex texts, so 48 digits mean 24 bytes. The
// ASSERT leaves only this function when it fails, and the caller goes on with its next vector.
void ExpectBlockVector(const BlockVector& v)
{
    const auto key = FromHex(v.key);
    const auto plain = FromHex(v.plain);
    SCOPED_TRACE(std::to_string(key.size()) + "-byte key, " + std::to_string(plain.size()) + "-byte block");
    CRijndael cipher;
    ASSERT_TRUE(cipher.MakeKey(key.data(), kZeroChain, int(key.size()), int(plain.size())));
    std::vector<uint8_t> out(plain.size());
    cipher.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(ToHex(out.data(), out.size()), v.cipher);
    // Input and output are the same buffer here, so this also checks that a block can be decrypted
    // in place.
    cipher.DecryptBlock(out.data(), out.data());
    EXPECT_EQ(out, plain);
}

TEST(CRijndaelTest, ReproducesTheFips197Examples)
{
    const std::string plain = "00112233445566778899aabbccddeeff";
    const BlockVector vectors[] = {
        { "000102030405060708090a0b0c0d0e0f", plain, "69c4e0d86a7b0430d8cdb78070b4c55a" },
        { "000102030405060708090a0b0c0d0e0f1011121314151617", plain, "dda97ca4864cdfe06eaf70a0ec0d7191" },
        { "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", plain,
          "8ea2b7ca516745bfeafc49904b496089" },
    };
    for (const auto& v : vectors)
        ExpectBlockVector(v);
}

TEST(CRijndaelTest, ReproducesTheWiderBlockExamples)
{
    const std::string key = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";
    const std::string plain = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
    // The lengths in substr count hex digits: 32, 48 and 64 are 16, 24 and 32 bytes. AES itself
    // has only 16-byte blocks, so mbedtls cannot serve as the reference for these and the results
    // are fixed texts.
    const BlockVector vectors[] = {
        { key.substr(0, 32), plain.substr(0, 48), "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a" },
        { key.substr(0, 48), plain.substr(0, 48), "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf" },
        { key, plain.substr(0, 48), "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c" },
        { key.substr(0, 32), plain, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19" },
        { key.substr(0, 48), plain, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2" },
        { key, plain, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a" },
    };
    for (const auto& v : vectors)
        ExpectBlockVector(v);
}

class CRijndaelModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 16; ++i) {
            key[i] = static_cast<uint8_t>(0xA0 + i * 7);
            // The cast keeps the low eight bits: for i = 15 the sum is 738, stored as 226.
            chain[i] = static_cast<uint8_t>(0x31 * i + 3);
        }
        ASSERT_TRUE(cipher.MakeKey(key, chain, 16, 16));
        ASSERT_TRUE(decipher.MakeKey(key, chain, 16, 16));
    }

    // What the peer computes: PKCS#7 padding, then AES-CBC from the same chaining block.
    std::string Reference(const std::string& text, uint8_t* iv)
    {
        std::string padded = text;
        // The padding is 1 to 16 bytes, each holding the count: 5 bytes of text get 11 times 11,
        // and 16 bytes get a whole block of 16s.
        padded.append(16 - text.size() % 16, static_cast<char>(16 - text.size() % 16));
        std::string out(padded.size(), '\0');
        mbedtls_aes_context aes;
        mbedtls_aes_init(&aes);
        mbedtls_aes_setkey_enc(&aes, key, 128);
        // mbedtls writes the last cipher block back into iv, so the caller's next call continues
        // the chain.
        mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_ENCRYPT, padded.size(), iv,
                              reinterpret_cast<const uint8_t*>(padded.data()), reinterpret_cast<uint8_t*>(out.data()));
        mbedtls_aes_free(&aes);
        return out;
    }

    uint8_t key[16];
    uint8_t chain[16];
    CRijndael cipher;
    CRijndael decipher;
};

TEST_F(CRijndaelModesTest, EncryptsLikeAesCbcWithPkcs7AndCarriesTheChainOver)
{
    uint8_t iv[16];
    std::memcpy(iv, chain, 16);
    // One cipher object encrypts all forty texts, so from the second on a match with the reference
    // needs the chain of the text before. Sizes go up to the next whole block: 15 gives 16, 16
    // gives 32 and 40 gives 48.
    for (size_t length = 1; length <= 40; ++length) {
        const std::string text(length, static_cast<char>('A' + length));
        std::string out;
        EXPECT_EQ(cipher.Encrypt(text.data(), text.size(), out, CRijndael::CBC), (length / 16 + 1) * 16);
        EXPECT_EQ(out, Reference(text, iv)) << length;

        std::string back;
        ASSERT_TRUE(decipher.Decrypt(out.data(), out.size(), back, CRijndael::CBC));
        EXPECT_EQ(back, text);
    }
}

TEST_F(CRijndaelModesTest, PadsShortTextsAndWholeBlocks)
{
    std::string out;
    // ECB has no chain, so DecryptBlock alone can open the block and show the padding that Decrypt
    // would take off.
    ASSERT_EQ(cipher.Encrypt("hello", 5, out, CRijndael::ECB), 16u);
    uint8_t block[16];
    cipher.DecryptBlock(reinterpret_cast<const uint8_t*>(out.data()), block);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 5), "hello");
    for (int i = 5; i < 16; ++i)
        EXPECT_EQ(block[i], 11);

    const std::string sixteen = "0123456789abcdef";
    ASSERT_EQ(cipher.Encrypt(sixteen.data(), 16, out, CRijndael::ECB), 32u);
    // The second block is padding alone; without it a text ending in a byte such as 1 could not be
    // told from a padded one.
    cipher.DecryptBlock(reinterpret_cast<const uint8_t*>(out.data()) + 16, block);
    for (uint8_t b : block)
        EXPECT_EQ(b, 16);
}

TEST_F(CRijndaelModesTest, DecryptionKeepsEveryByteOfTheText)
{
    // Control characters and zero bytes are part of the text, not padding.
    const std::string texts[] = {
        "{\"a\":\t1,\n\"b\":2}",
        std::string("\x01\x02\x10\x00\x0b", 5),
        std::string(16, '\x10'),
        std::string(31, '\x01'),
    };
    // In the last text, 31 bytes of 1 get one more 1 as padding. Decryption has to take off
    // exactly one byte of the 32, not the whole run.
    for (int mode : { int(CRijndael::ECB), int(CRijndael::CBC) }) {
        for (const auto& text : texts) {
            std::string sealed;
            // Filled beforehand to show that Decrypt replaces the content and does not append to
            // it.
            std::string opened = "stale";
            ASSERT_NE(cipher.Encrypt(text.data(), text.size(), sealed, mode), CRijndael::kFailed);
            ASSERT_TRUE(decipher.Decrypt(sealed.data(), sealed.size(), opened, mode));
            EXPECT_EQ(opened, text) << "mode " << mode;
        }
    }
}

TEST_F(CRijndaelModesTest, CfbMatchesAesCfb128WithoutPadding)
{
    std::string data(48, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 13);
    std::string out;
    // CFB adds no padding, so three blocks in give three blocks out.
    ASSERT_EQ(cipher.Encrypt(data.data(), data.size(), out, CRijndael::CFB), 48u);

    std::string expected(48, '\0');
    uint8_t iv[16];
    std::memcpy(iv, chain, 16);
    size_t offset = 0;
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    // CFB runs the block cipher forwards in both directions, so the encryption key is the right
    // one here.
    mbedtls_aes_setkey_enc(&aes, key, 128);
    mbedtls_aes_crypt_cfb128(&aes, MBEDTLS_AES_ENCRYPT, 48, &offset, iv, reinterpret_cast<const uint8_t*>(data.data()),
                             reinterpret_cast<uint8_t*>(expected.data()));
    mbedtls_aes_free(&aes);
    EXPECT_EQ(out, expected);

    std::string back;
    ASSERT_TRUE(decipher.Decrypt(out.data(), out.size(), back, CRijndael::CFB));
    EXPECT_EQ(back, data);
}

TEST_F(CRijndaelModesTest, RejectsUnusableInputWithoutTouchingTheOutput)
{
    const std::string fifteen(15, 'x');
    // The same string goes through the refused calls; each must leave it as it is.
    std::string out = "untouched";
    EXPECT_EQ(cipher.Encrypt("", 0, out, CRijndael::CBC), CRijndael::kFailed);
    // Without padding to fill it up, a text for CFB has to be whole blocks, just as sealed data
    // has to be for decryption.
    EXPECT_EQ(cipher.Encrypt(fifteen.data(), 15, out, CRijndael::CFB), CRijndael::kFailed);
    EXPECT_FALSE(decipher.Decrypt(fifteen.data(), 15, out, CRijndael::CBC));
    EXPECT_FALSE(decipher.Decrypt(fifteen.data(), 0, out, CRijndael::CBC));
    EXPECT_EQ(out, "untouched");

    // A damaged last block leaves padding that does not check out.
    std::string sealed;
    cipher.Encrypt("some reply", 10, sealed, CRijndael::ECB);
    // One changed bit scrambles the whole decrypted block, including its six padding bytes of 6.
    // Key and text are fixed, so the outcome is the same in each run.
    sealed[sealed.size() - 1] ^= 0x40;
    EXPECT_FALSE(decipher.Decrypt(sealed.data(), sealed.size(), out, CRijndael::ECB));
    EXPECT_EQ(out, "untouched");

    CRijndael keyless;
    EXPECT_EQ(keyless.Encrypt("abc", 3, out, CRijndael::CBC), CRijndael::kFailed);
    // A key of 20 bytes and a block of 8 are both refused, and a refused MakeKey leaves the object
    // as unusable as before.
    EXPECT_FALSE(keyless.MakeKey(key, chain, 20, 16));
    EXPECT_FALSE(keyless.MakeKey(key, chain, 16, 8));
    EXPECT_EQ(keyless.Encrypt("abc", 3, out, CRijndael::CBC), CRijndael::kFailed);
}

} // namespace
