/*
 * Tests conversions between UTF-8, UTF-16, wide strings and the current code page, where a wide
 * unit holds a full code point. Utf8ToWide and Utf16ToWide are strict and return false at bad
 * input. NarrowToWide and WideToNarrow follow the global TextCodePage, stop at a NUL and put
 * U+FFFD in place of what they cannot convert. The last tests measure characters and byte order
 * marks without converting.
 */
#include "Plinth/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(TextEncoding, Utf8ToWideDecodesAndStopsAtTheFirstMalformedSequence)
{
    struct Case {
        std::string in;
        bool ok;
        std::wstring out;
    };
    // What was decoded before the bad sequence is kept: "ab" and a cut-off character give false
    // and L"ab". 80 is a continuation byte without a lead, and F8 leads nothing in UTF-8. A NUL is
    // an ordinary character here.
    const Case cases[] = {
        { "A", true, L"A" },
        { "\xC3\xA9", true, L"\u00E9" },
        { "\xE4\xB8\xAD", true, L"\u4E2D" },
        { "\xF0\x9F\x98\x80", true, std::wstring(1, wchar_t(0x1F600)) }, // full code point kept
        { "\x80", false, L"" },
        { "ab\xE4\xB8", false, L"ab" },
        { "a\xF8\x80\x80\x80", false, L"a" },
        { "a\0b"s, true, L"a\0b"s },
    };
    for (const auto& c : cases) {
        // The junk shows that the output is replaced even when the first byte already fails.
        std::wstring out = L"junk";
        EXPECT_EQ(Utf8ToWide(c.in, out), c.ok) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST(TextEncoding, WideToUtf8EncodesEveryUnit)
{
    struct Case {
        std::wstring in;
        std::string out;
    };
    // 7FF is the last value that fits in two bytes and 800 the first that needs three. A lone
    // surrogate is encoded like any other unit, and a NUL is left out, unlike in Utf8ToWide.
    const Case cases[] = {
        { std::wstring(1, wchar_t(0x7FF)), "\xDF\xBF" },
        { std::wstring(1, wchar_t(0x800)), "\xE0\xA0\x80" },
        { std::wstring(1, wchar_t(0xD83D)), "\xED\xA0\xBD" },
        { std::wstring(1, wchar_t(0x1F600)), "\xF0\x9F\x98\x80" },
        { L"a\0b"s, "ab" },
    };
    for (const auto& c : cases) {
        std::string out = "junk";
        WideToUtf8(c.in, out);
        EXPECT_EQ(out, c.out);
    }
}

TEST(TextEncoding, CharactersAboveTheBasicPlaneSurviveEveryRoundTrip)
{
    const std::string text = "x\xF0\x9F\x98\x80\xE4\xB8\xAD";
    std::wstring wide;
    ASSERT_TRUE(Utf8ToWide(text, wide));
    EXPECT_EQ(wide.size(), 3u);
    std::string back;
    WideToUtf8(wide, back);
    EXPECT_EQ(back, text);
    // This pair goes through TextCodePage and needs it to stand for UTF-8.
    EXPECT_EQ(WideToNarrow(NarrowToWide(text)), text);
}

TEST(TextEncoding, Utf16ToWidePairsSurrogatesAndRejectsALoneLowOne)
{
    struct Case {
        std::string bytes;
        bool ok;
        std::wstring out;
    };
    // The low byte comes first, so 3D D8 00 DE is the pair D83D DE00: 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    const Case cases[] = {
        { "\x3D\xD8\x00\xDE"s, true, std::wstring(1, wchar_t(0x1F600)) },
        { "\x00\xDC"s, false, L"" },
        { "\x41\x00"s, true, L"A" },
        { "\x41\x00\x3D\xD8"s, true, L"A\xD83D" }, // a high surrogate at the end stands alone
        { "\x41\x00\x42"s, true, L"A" },           // an odd byte is ignored
    };
    for (const auto& c : cases) {
        std::wstring out;
        EXPECT_EQ(Utf16ToWide(c.bytes.data(), c.bytes.size(), out), c.ok);
        EXPECT_EQ(out, c.out);
    }
}

TEST(TextEncoding, PlatformConversionsStopAtNulAndReplaceBadBytes)
{
    EXPECT_EQ(NarrowToWide(""), L"");
    EXPECT_EQ(NarrowToWide("ab\0cd"s), L"ab");
    EXPECT_EQ(NarrowToWide("a\xFF" "b"), L"a\xFFFD" L"b");
    // Both bytes of the cut-off character become one replacement, not two.
    EXPECT_EQ(NarrowToWide("\xE4\xB8"), L"\xFFFD");
    EXPECT_EQ(WideToNarrow(L"\u4E2D\0x"s), "\xE4\xB8\xAD");
    // WideToUtf8 encodes a lone surrogate; this conversion replaces it with U+FFFD.
    EXPECT_EQ(WideToNarrow(std::wstring(1, wchar_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(TextEncoding, OtherCodePagesConvertThroughThePlatform)
{
    // The code page is shared by the whole process and other tests expect UTF-8. The checks below
    // are EXPECTs, which do not leave the test, so the line that restores it is reached.
    const uint32_t saved = TextCodePage;
    TextCodePage = 950;
    EXPECT_EQ(NarrowToWide("\xA4\xA4"), L"\u4E2D");
    EXPECT_EQ(WideToNarrow(L"\u4E2D"), "\xA4\xA4");
    EXPECT_EQ(NextCharLength("\xA4\xA4z"), 2u);
    EXPECT_EQ(NextCharLength("z"), 1u);
    TextCodePage = saved;
}

TEST(TextEncoding, Utf8CharLengthJoinsModifiersAndJoinedSequences)
{
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string zwj = "\xE2\x80\x8D";
    struct Case {
        std::string text;
        size_t length;
    };
    // A variation selector joins the character before it (3 + 3 = 6), but not the letter a. A skin
    // tone adds its 4 bytes, and a joiner binds the next emoji: 4 + 3 + 4 = 11. Two surrogates
    // written as three bytes each count as one character of 6. 0 means that no whole character
    // stands there, so a loop that steps by the length must stop on it.
    const Case cases[] = {
        { "a\xEF\xB8\x8F", 1 },
        { "\xE4\xB8\xAD\xEF\xB8\x8F", 6 },
        { emoji + "\xF0\x9F\x8F\xBB", 8 },
        { emoji + zwj + emoji, 11 },
        { emoji + zwj + emoji + zwj + emoji + "x", 18 },
        { "\xED\xA0\xBD\xED\xB8\x80", 6 },
        { "\xED\xA0\xBD\xED", 3 }, // a pair cut off by the end is not stepped over
        { "\x80", 0 },
        { "\xC3", 0 },
        { "", 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CharLength(c.text.c_str()), c.length) << c.text;
        EXPECT_EQ(Utf8CharLength(std::string_view(c.text)), c.length) << c.text;
    }
    // A bounded text is never read past its end.
    const std::string joined = emoji + zwj + emoji;
    // The view ends after the joiner, so 4 + 3 = 7 bytes count and the second emoji is not looked
    // at.
    EXPECT_EQ(Utf8CharLength(std::string_view(joined).substr(0, 7)), 7u);
}

TEST(TextEncoding, MarksAndPositions)
{
    EXPECT_EQ(Utf8BomLength("\xEF\xBB\xBF"), 3u);
    EXPECT_EQ(Utf8BomLength("\xEF\xBB"), 0u);
    EXPECT_EQ(Utf16BomLength("\xFF\xFE"), 2u);
    // FE FF is the big-endian mark, which is not recognised.
    EXPECT_EQ(Utf16BomLength("\xFE\xFF"), 0u);
    const char* text = "a\xE4\xB8\xAD";
    EXPECT_EQ(CharLengthAt(text, 1), 3u);
    // The text has 4 bytes: 4 is its end and 9 lies beyond it.
    EXPECT_EQ(CharLengthAt(text, 4), 0u);
    EXPECT_EQ(CharLengthAt(text, 9), 0u);
}
