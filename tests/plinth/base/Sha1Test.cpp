/*
 * Checks the SHA-1 hasher against published examples and against mbedTLS. Data goes in through
 * Update or UpdateFromFile, Final closes the hash, and after that the digest can be reported or
 * copied as often as needed. A used hasher needs Reset before it takes the next text.
 */
#include "Plinth/base/Sha1.h"

#include <gtest/gtest.h>
#include <mbedtls/sha1.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failure the
// text goes back as it is.
std::string Report(Sha1& hasher, int type)
{
    std::string text;
    EXPECT_TRUE(hasher.ReportHash(text, type));
    return text;
}

std::string HexOf(const std::string& text)
{
    Sha1 hasher;
    hasher.Update(text.data(), text.size());
    hasher.Final();
    return Report(hasher, Sha1::kReportHex);
}

TEST(Sha1Test, MatchesTheFips180Examples)
{
    EXPECT_EQ(HexOf("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(HexOf(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(HexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    EXPECT_EQ(HexOf(std::string(1000000, 'a')), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

TEST(Sha1Test, ReportsInEachFormat)
{
    Sha1 hasher;
    hasher.Update("abc", 3);
    hasher.Final();
    EXPECT_EQ(Report(hasher, Sha1::kReportHexSpaced),
              "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
    EXPECT_EQ(Report(hasher, Sha1::kReportDecimal),
              "169 153 62 54 71 6 129 106 186 62 37 113 120 80 194 108 156 208 216 157");
    EXPECT_EQ(Report(hasher, Sha1::kReportHex), "A9993E364706816ABA3E25717850C26C9CD0D89D");

    // 3 is none of the report types, and a refused report must leave the caller's text alone.
    std::string untouched = "x";
    EXPECT_FALSE(hasher.ReportHash(untouched, 3));
    EXPECT_EQ(untouched, "x");

    // 41 bytes hold exactly 40 hex digits and the NUL; the spaced form has 20 * 2 + 19 = 59
    // characters.
    char small[41];
    EXPECT_FALSE(hasher.ReportHash(small, sizeof small, Sha1::kReportHexSpaced)) << "59 characters need 60 bytes";
    EXPECT_TRUE(hasher.ReportHash(small, sizeof small, Sha1::kReportHex));
    EXPECT_STREQ(small, "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_FALSE(hasher.ReportHash(nullptr, 100, Sha1::kReportHex));

    uint8_t digest[20];
    EXPECT_TRUE(hasher.CopyDigest(digest));
    EXPECT_EQ(digest[0], 0xA9);
    EXPECT_EQ(digest[19], 0x9D);
    EXPECT_FALSE(hasher.CopyDigest(nullptr));
}

TEST(Sha1Test, AgreesWithMbedTlsInPiecesAndAfterReset)
{
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 37 + 11);

    Sha1 hasher;
    // These lengths cross the points where the padding changes: up to 55 bytes, the end mark and
    // the length still fit in the 64-byte block, from 56 on they need another one.
    for (size_t length = 0; length <= 200; ++length) {
        uint8_t expected[20];
        ASSERT_EQ(mbedtls_sha1_ret(data.data(), length, expected), 0);

        hasher.Reset();
        // The pieces run 1, 6, 31, 14, 71 and then 1 again, the last one cut to what is left, so
        // updates start at many places within a block and one size is larger than a block.
        for (size_t at = 0, step = 1; at < length; at += step, step = step * 5 % 71 + 1)
            hasher.Update(data.data() + at, std::min(step, length - at));
        hasher.Final();
        uint8_t digest[20];
        hasher.CopyDigest(digest);
        EXPECT_EQ(0, std::memcmp(digest, expected, 20)) << length;
    }
}

TEST(Sha1Test, HashesAFileLargerThanOneChunk)
{
    // The process id keeps test processes that run side by side off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("sha1test-" + std::to_string(::getpid()));
    std::string contents(600000, '\0');
    // A period of 251 does not line up with a buffer whose size is a power of two, so a chunk read
    // twice or skipped would change the hash.
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>(i % 251);
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
    }
    Sha1 hasher;
    EXPECT_TRUE(hasher.UpdateFromFile(path.c_str()));
    hasher.Final();
    EXPECT_EQ(Report(hasher, Sha1::kReportHex), HexOf(contents));
    std::filesystem::remove(path);

    // The file has just been removed, so this is the missing path.
    EXPECT_FALSE(hasher.UpdateFromFile(path.c_str()));
    EXPECT_FALSE(hasher.UpdateFromFile(nullptr));
}

} // namespace
