/*
 * Checks SHA-256 against published examples, in lower-case hex, and against mbedTLS for the
 * lengths 0 to 200. The comparison feeds one hasher in pieces and finishes it again and again
 * without a reset, so each round relies on Final having left it ready for the next.
 */
#include "Plinth/base/Sha256.h"

#include <gtest/gtest.h>
#include <mbedtls/sha256.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Sha256Test, MatchesTheFips180Examples)
{
    const std::pair<std::string, std::string> cases[] = {
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
          "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
          "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1" },
        { std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    // The cut keeps a failure message short for the text of a million letters.
    for (const auto& [text, hex] : cases)
        EXPECT_EQ(Sha256Hex(text), hex) << text.substr(0, 20);
}

TEST(Sha256Test, AgreesWithMbedTlsInPiecesAndWhenReused)
{
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 73 + 5);

    Sha256 hasher; // reused: Final starts it afresh
    for (size_t length = 0; length <= 200; ++length) {
        uint8_t expected[32];
        // The last argument, 0, asks mbedTLS for SHA-256 rather than SHA-224.
        ASSERT_EQ(mbedtls_sha256_ret(data.data(), length, expected, 0), 0);

        // The pieces run 1, 8, 57, 35, 27 and so on; the third already crosses a block border, as
        // 1 + 8 + 57 = 66.
        for (size_t at = 0, step = 1; at < length; at += step, step = step * 7 % 73 + 1)
            hasher.Update(data.data() + at, std::min(step, length - at));
        uint8_t digest[32];
        hasher.Final(digest);
        EXPECT_EQ(0, std::memcmp(digest, expected, 32)) << length;
    }
}

} // namespace
