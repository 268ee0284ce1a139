// The engine's own BMP, TGA and GIF readers and its BMP writer: files that ImageMagick writes
// decode as ImageMagick decodes them, the format corners, and damaged files failing cleanly.

#include "Plinth/display/ImageFiles.h"
#include "tests/support/MagickDecoder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int W = 29;
constexpr int H = 13;

std::vector<std::uint8_t> Pattern(int width, int height, int channels)
{
    static const std::uint8_t colours[8][3] = {
        { 232, 74, 74 }, { 35, 178, 107 }, { 240, 180, 41 }, { 45, 91, 215 },
        { 230, 232, 238 }, { 16, 18, 24 }, { 0, 0, 0 }, { 255, 255, 255 },
    };
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
            std::memcpy(p, colours[(x / 3 + y / 2) % 8], 3);
            if (channels == 4)
                p[3] = static_cast<std::uint8_t>(x * 8);
        }
    }
    return pixels;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return { text.begin(), text.end() }; }

// Bottom-first rows turned top first, as ImageMagick hands them out.
std::vector<std::uint8_t> TopFirst(const DecodedPicture& picture)
{
    const int channels = picture.rgba ? 4 : 3;
    const std::size_t row = static_cast<std::size_t>(picture.width) * channels;
    std::vector<std::uint8_t> out(picture.pixels.size());
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(out.data() + y * row, picture.pixels.data() + (picture.height - 1 - y) * row, row);
    return out;
}

using Parser = bool (*)(const std::uint8_t*, std::size_t, bool, DecodedPicture&, std::string&);

DecodedPicture Parse(Parser parse, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr)
{
    DecodedPicture picture;
    std::string message;
    EXPECT_TRUE(parse(bytes.data(), bytes.size(), false, picture, message)) << message;
    if (error)
        *error = message;
    return picture;
}

#define REQUIRE_MAGICK() \
    if (!magick::Available()) \
        GTEST_SKIP() << "ImageMagick (package imagemagick) is not installed"

} // namespace

TEST(ImageFiles, FilesImageMagickWritesDecodeAsItDecodesThem)
{
    REQUIRE_MAGICK();
    TempFolder folder;
    const std::string rgb = folder.Write("rgb.pam", magick::Pam(W, H, 3, Pattern(W, H, 3)));
    const std::string rgba = folder.Write("rgba.pam", magick::Pam(W, H, 4, Pattern(W, H, 4)));
    struct Case {
        const char* name;
        std::string arguments;
        Parser parse;
        bool rgba;
    } cases[] = {
        { "24-bit BMP", "'" + rgb + "' BMP3:", ParseBmp, false },
        { "32-bit BMP with alpha (read opaque)", "'" + rgba + "' -define bmp3:alpha=true BMP3:", ParseBmp, true },
        { "8-bit palette BMP", "'" + rgb + "' -type Palette BMP3:", ParseBmp, false },
        { "4-bit palette BMP, odd width", "'" + rgb + "' -colors 8 -type Palette -depth 4 BMP3:", ParseBmp, false },
        { "1-bit BMP", "'" + rgb + "' -monochrome BMP3:", ParseBmp, false },
        { "GIF87a", "'" + rgb + "' GIF87:", ParseGif, false },
        { "interlaced GIF87a", "'" + rgb + "' -interlace GIF GIF87:", ParseGif, false },
    };
    int i = 0;
    for (const auto& c : cases) {
        const char* extension = c.parse == ParseBmp ? ".bmp" : ".gif";
        const std::string path = folder / ("case" + std::to_string(i++) + extension);
        ASSERT_TRUE(magick::Convert(c.arguments + "'" + path + "'")) << c.name;
        const auto bytes = Bytes(TempFolder::Read(path));
        DecodedPicture picture = Parse(c.parse, bytes);
        ASSERT_TRUE(picture.hasPixels) << c.name;
        EXPECT_EQ(picture.width, W) << c.name;
        EXPECT_EQ(picture.height, H) << c.name;
        EXPECT_EQ(picture.rgba, c.rgba) << c.name;
        auto expected = magick::Pixels(path, c.rgba ? "rgba" : "rgb");
        if (c.parse == ParseBmp && c.rgba) {
            for (std::size_t k = 3; k < expected.size(); k += 4)
                expected[k] = 255; // the fourth byte of a 32-bit BMP is not read
        }
        EXPECT_EQ(TopFirst(picture), expected) << c.name;

        // The size-only read agrees and holds no pixels.
        DecodedPicture size;
        std::string error;
        ASSERT_TRUE(c.parse(bytes.data(), bytes.size(), true, size, error));
        EXPECT_EQ(size.width, W);
        EXPECT_FALSE(size.hasPixels);
    }
}

TEST(ImageFiles, BmpWriterAndRowOrders)
{
    const auto top = Pattern(3, 2, 3);
    // Bottom-first pixels: the second picture row first.
    std::vector<std::uint8_t> bottom(top.begin() + 9, top.end());
    bottom.insert(bottom.end(), top.begin(), top.begin() + 9);
    std::vector<std::uint8_t> bmp;
    ASSERT_TRUE(EncodeBmp(3, 2, 3, bottom.data(), bmp));
    ASSERT_EQ(bmp.size(), 78u); // 12-byte rows
    EXPECT_EQ(bmp[2] | bmp[3] << 8, 78);
    EXPECT_EQ(bmp[10], 54);
    DecodedPicture read = Parse(ParseBmp, bmp);
    EXPECT_EQ(read.pixels, bottom);

    // The same picture stored top row first (negative height) reads the same.
    std::vector<std::uint8_t> topDown(bmp.begin(), bmp.begin() + 54);
    const std::int32_t negative = -2;
    std::memcpy(topDown.data() + 22, &negative, 4);
    topDown.insert(topDown.end(), bmp.begin() + 66, bmp.end());
    topDown.insert(topDown.end(), bmp.begin() + 54, bmp.begin() + 66);
    EXPECT_EQ(Parse(ParseBmp, topDown).pixels, bottom);

    // The pixel offset of the file header is honoured: a gap before the rows is skipped.
    std::vector<std::uint8_t> gap(bmp.begin(), bmp.begin() + 54);
    gap.insert(gap.end(), 10, 0xEE);
    gap.insert(gap.end(), bmp.begin() + 54, bmp.end());
    gap[10] = 64;
    EXPECT_EQ(Parse(ParseBmp, gap).pixels, bottom);

    // RGBA is written without its alpha.
    const auto rgba = Pattern(3, 2, 4);
    std::vector<std::uint8_t> fromRgba;
    ASSERT_TRUE(EncodeBmp(3, 2, 4, rgba.data(), fromRgba));
    EXPECT_EQ(fromRgba.size(), 78u);
}

// ImageMagick 6 writes TGA rows top first under a bottom-left origin, so TGA is checked against
// files made here.
TEST(ImageFiles, TgaRunLengthAndOriginsGiveTheSamePicture)
{
    // A 32-bit picture stored bottom row first, uncompressed and run-length coded.
    const auto top = Pattern(W, H, 4);
    std::vector<std::uint8_t> raw = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, W, 0, H, 0, 32, 8 };
    std::vector<std::uint8_t> rle = raw;
    rle[2] = 10;
    std::vector<std::uint8_t> expected; // bottom row first, red first
    for (int y = H - 1; y >= 0; --y) {
        for (int x = 0; x < W; ++x) {
            const std::uint8_t* p = top.data() + (static_cast<std::size_t>(y) * W + x) * 4;
            raw.insert(raw.end(), { p[2], p[1], p[0], p[3] });
            expected.insert(expected.end(), p, p + 4);
        }
        // Each row as one raw packet of W pixels (W < 128).
        rle.push_back(static_cast<std::uint8_t>(W - 1));
        rle.insert(rle.end(), raw.end() - W * 4, raw.end());
    }
    // A repeat packet that runs past the last pixel is cut there.
    rle.insert(rle.end(), { 0xFF, 9, 9, 9, 9 });
    const DecodedPicture plain = Parse(ParseTga, raw);
    EXPECT_TRUE(plain.rgba);
    EXPECT_EQ(plain.pixels, expected);
    EXPECT_EQ(Parse(ParseTga, rle).pixels, expected);

    // 2 x 2, 24 bits, blue-green-red in the file.
    const std::uint8_t rows[2][6] = { { 1, 2, 3, 4, 5, 6 }, { 7, 8, 9, 10, 11, 12 } };
    auto tga = [&](std::uint8_t descriptor, bool swapRows) {
        std::vector<std::uint8_t> file = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, descriptor };
        const auto& first = rows[swapRows ? 1 : 0];
        const auto& second = rows[swapRows ? 0 : 1];
        file.insert(file.end(), first, first + 6);
        file.insert(file.end(), second, second + 6);
        return file;
    };
    const DecodedPicture bottomOrigin = Parse(ParseTga, tga(0x00, false));
    const DecodedPicture topOrigin = Parse(ParseTga, tga(0x20, true));
    EXPECT_EQ(bottomOrigin.pixels, topOrigin.pixels);
    EXPECT_EQ(bottomOrigin.pixels, (std::vector<std::uint8_t> { 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10 }));
    // Right to left: each row mirrored.
    EXPECT_EQ(Parse(ParseTga, tga(0x10, false)).pixels, (std::vector<std::uint8_t> { 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7 }));
}

namespace {

// Where a GIF's frame lies on its logical screen, and the screen's background entry.
struct GifPlacement {
    int screenWidth { 4 };
    int screenHeight { 10 };
    int left { 0 };
    int top { 0 };
    int background { 0 };
};

// A 4 x 10 GIF whose image has one row colour per row index (via LZW with codes of clear + row);
// palette entry i is (10 i, i, 255 - i).
std::vector<std::uint8_t> TenRowGif(const char* signature, bool extensionFirst, bool interlaced, int codeSize = 4,
    GifPlacement at = {})
{
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    std::vector<std::uint8_t> g(signature, signature + 6);
    // Global palette of 16 entries.
    g.insert(g.end(), { u8(at.screenWidth), u8(at.screenWidth >> 8), u8(at.screenHeight), u8(at.screenHeight >> 8), 0x83,
                          u8(at.background), 0 });
    for (int i = 0; i < 16; ++i)
        g.insert(g.end(), { std::uint8_t(i * 10), std::uint8_t(i), std::uint8_t(255 - i) });
    if (extensionFirst)
        g.insert(g.end(), { '!', 0xF9, 4, 0, 0, 0, 0, 0 });
    g.insert(g.end(), { ',', u8(at.left), u8(at.left >> 8), u8(at.top), u8(at.top >> 8), 4, 0, 10, 0,
                          std::uint8_t(interlaced ? 0x40 : 0) });
    // Codes of 5 bits: clear, then each row's four indices as literal codes with clears between
    // them so the width never grows, then end.
    std::vector<int> codes;
    for (int row = 0; row < 10; ++row) {
        codes.push_back(16);
        for (int k = 0; k < 4; ++k)
            codes.push_back(row);
    }
    codes.push_back(17);
    std::vector<std::uint8_t> packed;
    std::uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<std::uint32_t>(code) << count;
        count += 5;
        while (count >= 8) {
            packed.push_back(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.push_back(bits & 0xFF);
    g.push_back(static_cast<std::uint8_t>(codeSize));
    g.push_back(static_cast<std::uint8_t>(packed.size()));
    g.insert(g.end(), packed.begin(), packed.end());
    g.insert(g.end(), { 0, ';' });
    return g;
}

// The palette index at picture row y (top first) of a decoded ten-row GIF.
int RowIndex(const DecodedPicture& p, int y)
{
    return p.pixels[static_cast<std::size_t>(p.height - 1 - y) * p.width * 3 + 1];
}

} // namespace

TEST(ImageFiles, GifVersionsInterlaceAndCodeSizes)
{
    const DecodedPicture plain = Parse(ParseGif, TenRowGif("GIF87a", false, false));
    ASSERT_TRUE(plain.hasPixels);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(RowIndex(plain, y), y);
    EXPECT_EQ(plain.pixels[static_cast<std::size_t>(9) * 12], 0); // row 0 is palette entry 0 = (0, 0, 255)
    EXPECT_EQ(plain.pixels[static_cast<std::size_t>(9) * 12 + 2], 255);

    // Decoded rows 0-9 of an interlaced image land at picture rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const DecodedPicture interlaced = Parse(ParseGif, TenRowGif("GIF87a", false, true));
    const int expected[10] = { 0, 5, 3, 6, 2, 7, 4, 8, 1, 9 }; // decoded row shown at each picture row
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(RowIndex(interlaced, y), expected[y]) << y;

    // GIF89a: the image is taken with or without an extension before it.
    EXPECT_EQ(Parse(ParseGif, TenRowGif("GIF89a", false, false)).pixels, plain.pixels);
    EXPECT_EQ(Parse(ParseGif, TenRowGif("GIF89a", true, false)).pixels, plain.pixels);
    std::string error;

    for (int codeSize : { 1, 12 }) {
        const auto bad = TenRowGif("GIF87a", false, false, codeSize);
        DecodedPicture p;
        EXPECT_FALSE(ParseGif(bad.data(), bad.size(), false, p, error));
        EXPECT_EQ(error, "GIF: LZW decode failed.");
    }
    const auto notGif = Bytes("GIF88a........................");
    DecodedPicture p;
    EXPECT_FALSE(ParseGif(notGif.data(), notGif.size(), false, p, error));
    EXPECT_EQ(error, "GIF: invalid header.");
}

TEST(ImageFiles, HeaderChecksGiveTheirMessages)
{
    std::vector<std::uint8_t> bmp;
    const auto pixels = Pattern(2, 2, 3);
    ASSERT_TRUE(EncodeBmp(2, 2, 3, pixels.data(), bmp));
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        auto copy = bmp;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
        return copy;
    };
    const struct {
        std::vector<std::uint8_t> file;
        Parser parse;
        const char* message;
    } cases[] = {
        { with(0, { 'B', 'N' }), ParseBmp, "Not a BMP format." },
        { with(14, { 41 }), ParseBmp, "Unsupport BMP info header." },
        { with(30, { 1 }), ParseBmp, "Compressed file format is not supported yet." },
        { with(28, { 16 }), ParseBmp, "Only support 32 or 24-bit bitmap." },
        { with(18, { 0x50, 0xC3, 0, 0 }), ParseBmp, "Image too large." }, // 50000 pixels wide
        { { 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0 }, ParseTga, "TGA: unsupported compression method." },
        { { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 16, 0 }, ParseTga, "only support 24-bit RGB or 32-bit RGBA TGA file." },
        { { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 24, 0 }, ParseTga, "Image too large." },
    };
    for (const auto& c : cases) {
        DecodedPicture p;
        std::string error;
        const auto& file = c.file;
        EXPECT_FALSE(c.parse(file.data(), file.size(), false, p, error)) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(p.pixels.empty());
    }
}

TEST(ImageFiles, DamagedFilesNeverCrashOrOverrun)
{
    std::vector<std::uint8_t> bmp24, bmp4, tga, rle, gif;
    const auto pixels = Pattern(W, H, 3);
    ASSERT_TRUE(EncodeBmp(W, H, 3, pixels.data(), bmp24));
    // A 4-bit BMP: 16-entry palette and 4-bit rows.
    bmp4 = bmp24;
    bmp4.resize(54);
    bmp4[28] = 4;
    bmp4.insert(bmp4.end(), 64, 0x40);
    bmp4.insert(bmp4.end(), static_cast<std::size_t>((4 * W + 31) / 32 * 4) * H, 0x5A);
    bmp4[10] = 54 + 64;
    tga = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, W, 0, H, 0, 24, 0 };
    tga.insert(tga.end(), pixels.begin(), pixels.end());
    rle = { 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, W, 0, H, 0, 32, 0x20 };
    for (int k = 0; k < W * H / 4; ++k)
        rle.insert(rle.end(), { 0x83, 1, 2, 3, 4 });
    gif = TenRowGif("GIF89a", true, true);
    const std::pair<const std::vector<std::uint8_t>*, Parser> files[] = {
        { &bmp24, ParseBmp }, { &bmp4, ParseBmp }, { &tga, ParseTga }, { &rle, ParseTga }, { &gif, ParseGif },
    };
    std::srand(11);
    for (const auto& [bytes, parse] : files) {
        auto check = [&](const std::vector<std::uint8_t>& data) {
            DecodedPicture p;
            std::string error;
            if (parse(data.data(), data.size(), false, p, error) && p.hasPixels) {
                const std::size_t expected = static_cast<std::size_t>(p.width) * p.height * (p.rgba ? 4 : 3);
                EXPECT_EQ(p.pixels.size(), expected);
            }
        };
        for (std::size_t length = 0; length <= bytes->size(); ++length)
            check(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + length));
        for (int round = 0; round < 300; ++round) {
            auto damaged = *bytes;
            for (int k = 0; k < 3; ++k)
                damaged[std::rand() % damaged.size()] = static_cast<std::uint8_t>(std::rand());
            check(damaged);
        }
    }
}

TEST(ImageFiles, GifPictureIsTheLogicalScreenWithTheFrameAtItsOffset)
{
    // The 4 x 10 frame at (3, 2) on a 9 x 14 screen whose background is palette entry 7.
    const auto gif = TenRowGif("GIF89a", true, false, 4, { 9, 14, 3, 2, 7 });
    DecodedPicture size;
    std::string error;
    ASSERT_TRUE(ParseGif(gif.data(), gif.size(), true, size, error));
    EXPECT_EQ(size.width, 9);
    EXPECT_EQ(size.height, 14);
    EXPECT_FALSE(size.hasPixels);

    const DecodedPicture picture = Parse(ParseGif, gif);
    ASSERT_EQ(picture.width, 9);
    ASSERT_EQ(picture.height, 14);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool inFrame = x >= 3 && x < 7 && y >= 2 && y < 12;
            const int index = inFrame ? y - 2 : 7;
            const std::uint8_t* p = picture.pixels.data() + (static_cast<std::size_t>(13 - y) * 9 + x) * 3;
            EXPECT_EQ(p[0], index * 10) << x << "," << y;
            EXPECT_EQ(p[1], index) << x << "," << y;
            EXPECT_EQ(p[2], 255 - index) << x << "," << y;
        }
    }

    // A screen smaller than the frame with its offset (writers that leave it 0 x 0) grows to hold it.
    const DecodedPicture grown = Parse(ParseGif, TenRowGif("GIF87a", false, false, 4, { 0, 0, 1, 1, 0 }));
    EXPECT_EQ(grown.width, 5);
    EXPECT_EQ(grown.height, 11);
    EXPECT_EQ(grown.pixels.size(), 5u * 11 * 3);
}

TEST(ImageFiles, AGifScreenOfBackgroundFarBeyondItsFrameIsRefusedBeforeAnythingIsAllocated)
{
    // The 4 x 10 frame on screens of growing size: a few megapixels of background are drawn, a
    // screen of 16000 x 5000 (240 MB of background from a file of 80 bytes) is not, even by size.
    struct Case {
        int width;
        int height;
        bool read;
    };
    for (const Case c : { Case { 2048, 2048, true }, Case { 2048, 2049, false }, Case { 16000, 5000, false } }) {
        const auto gif = TenRowGif("GIF89a", false, false, 4, { c.width, c.height, 0, 0, 0 });
        DecodedPicture size;
        DecodedPicture full;
        std::string error;
        EXPECT_EQ(ParseGif(gif.data(), gif.size(), true, size, error), c.read) << c.width << " x " << c.height;
        EXPECT_EQ(ParseGif(gif.data(), gif.size(), false, full, error), c.read) << c.width << " x " << c.height;
        if (!c.read) {
            EXPECT_TRUE(full.pixels.empty());
            EXPECT_EQ(error, "GIF: logical screen too large for its frame.");
        }
    }
}

TEST(ImageFiles, Os2BitmapsKeepThreeBytePaletteEntries)
{
    // A 3 x 2 picture of 4 bits a pixel with the 12-byte OS/2 1.x header: its palette entries are
    // blue, green, red without a fourth byte.
    std::vector<std::uint8_t> bmp = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 12 + 16 * 3, 0, 0, 0 };
    bmp.insert(bmp.end(), { 12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 4, 0 });
    for (int i = 0; i < 16; ++i)
        bmp.insert(bmp.end(), { std::uint8_t(i), std::uint8_t(100 + i), std::uint8_t(200 + i) });
    bmp.insert(bmp.end(), { 0x01, 0x20, 0, 0 }); // bottom row: entries 0, 1, 2
    bmp.insert(bmp.end(), { 0xF7, 0x30, 0, 0 }); // top row: entries 15, 7, 3
    const DecodedPicture picture = Parse(ParseBmp, bmp);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint8_t> { 200, 100, 0, 201, 101, 1, 202, 102, 2, //
                                  215, 115, 15, 207, 107, 7, 203, 103, 3 }));
}

TEST(ImageFiles, CutFilesFailAndAHeaderAloneClaimsNoPixels)
{
    const auto pattern = Pattern(W, H, 3);
    std::vector<std::uint8_t> bmp24, bmp4, tga, rle;
    ASSERT_TRUE(EncodeBmp(W, H, 3, pattern.data(), bmp24));
    bmp4 = bmp24;
    bmp4.resize(54);
    bmp4[28] = 4;
    bmp4[10] = 54 + 64;
    bmp4.insert(bmp4.end(), 64, 0x40);
    bmp4.insert(bmp4.end(), static_cast<std::size_t>((4 * W + 31) / 32 * 4) * H, 0x5A);
    tga = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, W, 0, H, 0, 24, 0 };
    tga.insert(tga.end(), pattern.begin(), pattern.end());
    rle = { 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, W, 0, H, 0, 32, 0x20 };
    for (int k = 0; k < (W * H + 3) / 4; ++k)
        rle.insert(rle.end(), { 0x83, 1, 2, 3, 4 });
    const auto gif = TenRowGif("GIF89a", true, true);
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& file;
        Parser parse;
        std::size_t firstCut; // the shortest prefix past the header checks
        std::size_t whole;    // the shortest prefix that reads (a BMP's last row needs no padding; the
                              // GIF's block terminator and trailer may be missing)
    } cases[] = {
        { "24-bit BMP", bmp24, ParseBmp, 54, bmp24.size() - 1 },
        { "4-bit BMP", bmp4, ParseBmp, 54, bmp4.size() - 1 },
        { "TGA", tga, ParseTga, 18, tga.size() },
        { "run-length TGA", rle, ParseTga, 18, rle.size() },
        { "GIF", gif, ParseGif, 13, gif.size() - 2 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(c.parse, c.file).hasPixels) << c.name;
        for (std::size_t length = c.firstCut; length < c.file.size(); ++length) {
            DecodedPicture p;
            std::string error;
            const bool read = c.parse(c.file.data(), length, false, p, error);
            EXPECT_EQ(read, length >= c.whole) << c.name << " cut to " << length;
            if (!read) {
                EXPECT_NE(error.find("truncated"), std::string::npos) << c.name << " cut to " << length << ": " << error;
            }
        }
    }

    // Headers that declare the largest accepted picture (256 MiB of pixels) over no data: refused
    // before the reader makes anything, also when only the size is asked for.
    std::vector<std::uint8_t> bigBmp(54, 0);
    bigBmp[0] = 'B', bigBmp[1] = 'M', bigBmp[10] = 54, bigBmp[14] = 40;
    bigBmp[19] = 0x20, bigBmp[23] = 0x20, bigBmp[26] = 1, bigBmp[28] = 32; // 8192 x 8192
    const std::vector<std::uint8_t> bigTga = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0x20, 32, 0 };
    std::vector<std::uint8_t> bigRle = bigTga;
    bigRle[2] = 10;
    const std::vector<std::uint8_t> bigGif = { 'G', 'I', 'F', '8', '9', 'a', 0, 0x10, 0, 0x10, 0, 0, 0,
        ',', 0, 0, 0, 0, 0, 0x10, 0, 0x10, 0, 2, 3, 0x84, 0x01, 0 };
    const std::pair<const std::vector<std::uint8_t>*, Parser> headersOnly[] = {
        { &bigBmp, ParseBmp }, { &bigTga, ParseTga }, { &bigRle, ParseTga }, { &bigGif, ParseGif },
    };
    for (const auto& [file, parse] : headersOnly) {
        for (bool sizeOnly : { true, false }) {
            DecodedPicture p;
            std::string error;
            EXPECT_FALSE(parse(file->data(), file->size(), sizeOnly, p, error)) << file->size();
            EXPECT_NE(error.find("truncated"), std::string::npos) << error;
            EXPECT_TRUE(p.pixels.empty());
        }
    }
}
