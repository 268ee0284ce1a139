/*
 * Checks two pairs of Base64 functions against fixed texts and by round trips.
 * Base64EncodeToString and Base64DecodeToString work in the standard alphabet, where decoding ends
 * at the first foreign character. Base64Encode writes the URL-safe alphabet without pad
 * characters, and Base64Decode takes either alphabet and passes over line breaks.
 */
#include "Plinth/base/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
    std::string bytes;
    std::string standard;
    std::string urlSafe;
};

TEST(Base64Test, EncodesRfc4648VectorsInBothAlphabets)
{
    // The bytes FB FF split into the six-bit values 62, 63 and 60. Only 62 and 63 differ between
    // the alphabets, hence "+/8=" and "-_8". The zero bytes need an explicit length, or the string
    // would be empty.
    const EncodeCase cases[] = {
        { "", "", "" },
        { "f", "Zg==", "Zg" },
        { "fo", "Zm8=", "Zm8" },
        { "foo", "Zm9v", "Zm9v" },
        { "foob", "Zm9vYg==", "Zm9vYg" },
        { "fooba", "Zm9vYmE=", "Zm9vYmE" },
        { "foobar", "Zm9vYmFy", "Zm9vYmFy" },
        { "\xFB\xFF", "+/8=", "-_8" },
        { std::string("\0\0\0", 3), "AAAA", "AAAA" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(Base64EncodeToString(c.bytes.data(), c.bytes.size()), c.standard);
        EXPECT_EQ(Base64Encode(c.bytes.data(), c.bytes.size()), c.urlSafe);
        EXPECT_EQ(Base64DecodeToString(c.standard), c.bytes);
        EXPECT_EQ(Base64Decode(c.standard), c.bytes);
        EXPECT_EQ(Base64Decode(c.urlSafe), c.bytes);
    }
}

TEST(Base64Test, EveryByteValueSurvivesBothAlphabets)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Seven lengths in a row cover each remainder modulo 3, thus each form of the last group; 256
    // takes in all byte values.
    for (size_t length = 250; length <= 256; ++length) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64DecodeToString(Base64EncodeToString(part.data(), part.size())), part);
        EXPECT_EQ(Base64Decode(Base64Encode(part.data(), part.size())), part);
    }
}

TEST(Base64Test, StandardDecodingStopsAtTheFirstForeignCharacter)
{
    const std::pair<std::string, std::string> cases[] = {
        { "YWJj=garbage", "abc" },
        { "YW Jj", "a" },       // the blank ends the input after "YW"
        { "Y", "" },            // a lone character carries no whole byte
        { "YWJjZA", "abcd" },   // a short final group without pad characters
        { "YWJj\nZGVm", "abc" },
        { "-_8", "" },          // URL-safe characters are foreign to the standard alphabet
        { "\xC3\xA9YWJj", "" },
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64DecodeToString(text), bytes);
    }
}

TEST(Base64Test, LenientDecodingTakesLinesAndEitherAlphabet)
{
    EXPECT_EQ(Base64Decode("YW\r\nJj"), "abc");
    // The same text gives nothing in the strict decoder above.
    EXPECT_EQ(Base64Decode("-_8"), "\xFB\xFF");
    EXPECT_EQ(Base64Decode("+/8="), "\xFB\xFF");
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmE"), "fooba");
}

} // namespace
