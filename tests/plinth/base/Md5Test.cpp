/*
 * Compares the MD5 code with the digests published in RFC 1321 and with mbedTLS, then the hash of
 * a file with that of the same bytes in memory. A context goes through Md5Init, any number of
 * Md5Update calls and Md5Final, and its digest is read after that.
 */
#include "Plinth/base/Md5.h"

#include <gtest/gtest.h>
#include <mbedtls/md5.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(Md5Test, MatchesTheRfc1321Suite)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [text, hex] : cases)
        EXPECT_EQ(Md5Hex(text.data(), text.size()), hex) << text;
}

TEST(Md5Test, AgreesWithMbedTlsAcrossBlockBoundariesAndPieces)
{
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 131 + 7);

    // Covers the block ends at 64, 128 and 192 and the padding edge: 55 bytes fit one block with
    // the padding and the length, 56 need a second.
    for (size_t length = 0; length <= 200; ++length) {
        uint8_t expected[16];
        ASSERT_EQ(mbedtls_md5_ret(data.data(), length, expected), 0);

        // Whole, then in uneven pieces that straddle the 64-byte blocks.
        Md5Context whole;
        Md5Init(whole);
        Md5Update(whole, data.data(), length);
        Md5Final(whole);
        EXPECT_EQ(0, std::memcmp(whole.digest, expected, 16)) << length;

        Md5Context pieces;
        Md5Init(pieces);
        // Steps go 1, 4, 13, 40, 54, so pieces start at 0, 1, 5, 18 and 58, and the last of these
        // crosses 64. The + 1 keeps a step from being zero, which would never end.
        for (size_t at = 0, step = 1; at < length; at += step, step = step * 3 % 67 + 1)
            Md5Update(pieces, data.data() + at, std::min(step, length - at));
        Md5Final(pieces);
        EXPECT_EQ(0, std::memcmp(pieces.digest, expected, 16)) << length;
    }
}

TEST(Md5Test, HashesAFileOrReportsItMissing)
{
    const auto path = std::filesystem::temp_directory_path() / ("md5test-" + std::to_string(::getpid()));
    std::string contents(5000, 'q');
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(contents.data(), 1, contents.size(), file);
        // Closing flushes the buffered bytes, which have to be in the file before it is hashed.
        std::fclose(file);
    }
    std::string hex = "untouched";
    EXPECT_TRUE(Md5FileHex(path.string(), hex));
    EXPECT_EQ(hex, Md5Hex(contents.data(), contents.size()));
    std::filesystem::remove(path);

    // Set again so that a failed call can be seen to leave the output alone.
    hex = "untouched";
    EXPECT_FALSE(Md5FileHex(path.string(), hex));
    EXPECT_EQ(hex, "untouched");
}

} // namespace
