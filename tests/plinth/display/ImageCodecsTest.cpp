// PNG, JPEG and WebP reading and writing: round trips, every PNG colour type, the EXIF
// orientation, decoded pixels checked against ImageMagick's decoder of the same file, and
// corrupt, truncated and oversized files failing cleanly.

#include "Plinth/base/Base64.h"
#include "Plinth/display/ImageCodecs.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/MagickDecoder.h"
#include "tests/support/NoisePixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEX_ALLOCATIONS_SEEN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEX_ALLOCATIONS_SEEN 1
#endif
#ifdef QUORVEX_ALLOCATIONS_SEEN
// The sanitizer runtime's allocation hooks and leak check (not every compiler ships their header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));
extern "C" int __lsan_do_recoverable_leak_check();
#endif

#include <atomic>
#include <functional>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <span>

namespace {

// A picture of a few flat colours with a transparent corner, top row first.
std::vector<std::uint8_t> Pattern(int width, int height, int channels)
{
    static const std::uint8_t colours[6][3] = {
        { 232, 74, 74 }, { 35, 178, 107 }, { 240, 180, 41 }, { 45, 91, 215 }, { 230, 232, 238 }, { 16, 18, 24 },
    };
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
            const auto& c = colours[(x / 5 + y / 4) % 6];
            std::memcpy(p, c, 3);
            if (channels == 4)
                p[3] = (x < 6 && y < 4) ? 0 : 255;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> Flip(const std::vector<std::uint8_t>& pixels, int width, int height, int channels)
{
    std::vector<std::uint8_t> out(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + (height - 1 - y) * row, pixels.data() + y * row, row);
    return out;
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1000;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return 1000;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

#define REQUIRE_MAGICK() \
    if (!magick::Available()) \
        GTEST_SKIP() << "ImageMagick (package imagemagick) is not installed"

constexpr int W = 37;
constexpr int H = 23;

#ifdef QUORVEX_ALLOCATIONS_SEEN
std::atomic<bool> watching { false };
std::atomic<std::size_t> largestAllocation { 0 };
void SeeAllocation(const volatile void*, std::size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) { }
}
void SeeFree(const volatile void*) { }
#endif

// The largest single allocation made while the call ran (0 where the sanitizer's hooks are not
// built in).
std::size_t LargestAllocationDuring(const std::function<void()>& call)
{
#ifdef QUORVEX_ALLOCATIONS_SEEN
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(SeeAllocation, SeeFree) != 0;
    EXPECT_TRUE(installed);
    largestAllocation = 0;
    watching = true;
    call();
    watching = false;
    return largestAllocation;
#else
    call();
    return 0;
#endif
}

// The bytes with a big-endian 32-bit value written at the offset.
void PutBig32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

} // namespace

TEST(ImageCodecs, PngRoundTripInBothRowOrders)
{
    TempFolder folder;
    for (int channels : { 3, 4 }) {
        const auto pixels = Pattern(W, H, channels);
        const std::string path = folder / ("round" + std::to_string(channels) + ".png");
        ASSERT_TRUE(WritePng(path, W, H, channels, W * channels, pixels.data(), false));
        ImageInfo info;
        std::vector<std::uint8_t> top, bottom;
        ASSERT_TRUE(ReadPng(path, info, false, &top, false));
        EXPECT_EQ(info.width, W);
        EXPECT_EQ(info.height, H);
        EXPECT_EQ(info.channels, channels);
        EXPECT_EQ(top, pixels);
        ASSERT_TRUE(ReadPng(path, info, false, &bottom, true));
        EXPECT_EQ(bottom, Flip(pixels, W, H, channels));
        // Written from bottom-first rows, it reads back the same picture.
        ASSERT_TRUE(WritePng(path, W, H, channels, W * channels, bottom.data(), true));
        ASSERT_TRUE(ReadPng(path, info, false, &top, false));
        EXPECT_EQ(top, pixels);
    }
}

TEST(ImageCodecs, PngWriterRefusesOtherChannelCountsWithoutTouchingTheFile)
{
    TempFolder folder;
    const auto pixels = Pattern(4, 4, 4);
    const std::string path = folder / "two.png";
    EXPECT_FALSE(WritePng(path, 4, 4, 2, 8, pixels.data(), false));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A failed save leaves an existing file as it was.
    const std::string existing = folder.Write("keep.png", "old contents");
    EXPECT_FALSE(WritePng(existing, 0, 4, 3, 0, pixels.data(), false));
    EXPECT_FALSE(WritePng(folder / "missing-folder/x.png", 4, 4, 4, 16, pixels.data(), false));
    EXPECT_EQ(TempFolder::Read(existing), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1); // no leftovers
}

TEST(ImageCodecs, EveryPngColourTypeReadsAsImageMagickDecodesIt)
{
    REQUIRE_MAGICK();
    TempFolder folder;
    const auto rgba = Pattern(W, H, 4);
    const std::string source = folder.Write("source.pam", magick::Pam(W, H, 4, rgba));
    const std::string opaque = folder.Write("opaque.pam", magick::Pam(W, H, 3, Pattern(W, H, 3)));
    struct Case {
        const char* name;
        std::string arguments;
        int channels;
        int tolerance { 0 }; // libpng strips 16-bit samples to their high byte; ImageMagick rounds
    } cases[] = {
        { "16-bit grey with alpha", "'" + source + "' -colorspace Gray -depth 16 -define png:color-type=4 -define png:bit-depth=16 ", 4, 1 },
        { "palette with transparency", "'" + source + "' PNG8:", 4 },
        { "palette without transparency", "'" + opaque + "' PNG8:", 3 },
        { "interlaced RGBA", "'" + source + "' -interlace PNG PNG32:", 4 },
        { "1-bit grey", "'" + opaque + "' -monochrome -define png:bit-depth=1 -define png:color-type=0 ", 3 },
        { "16-bit RGB", "'" + opaque + "' -depth 16 PNG48:", 3, 1 },
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = folder / ("case" + std::to_string(i++) + ".png");
        ASSERT_TRUE(magick::Convert(c.arguments + "'" + path + "'")) << c.name;
        ImageInfo info;
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(ReadPng(path, info, false, &pixels, false)) << c.name;
        EXPECT_EQ(info.channels, c.channels) << c.name;
        EXPECT_EQ(info.width, W);
        EXPECT_LE(MaxDifference(pixels, magick::Pixels(path, c.channels == 4 ? "rgba" : "rgb")), c.tolerance) << c.name;
    }
}

TEST(ImageCodecs, JpegRoundTripMatchesImageMagick)
{
    REQUIRE_MAGICK();
    TempFolder folder;
    const auto pixels = Pattern(W, H, 4);
    const std::string path = folder / "quote.jpg";
    ASSERT_TRUE(WriteJpeg(path, W, H, 4, W * 4, pixels.data(), 90, false)); // alpha is dropped
    ImageInfo info;
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(ReadJpeg(path, info, false, &decoded, false));
    EXPECT_EQ(info.channels, 3);
    EXPECT_EQ(info.orientation, 0);
    EXPECT_EQ(MaxDifference(decoded, magick::Pixels(path, "rgb")), 0);
    // Lossy, but close to what was written.
    const auto rgb = Pattern(W, H, 3);
    EXPECT_LT(MeanDifference(decoded, rgb), 30); // stripes of strong colour every few pixels

    // A JPEG that ImageMagick wrote decodes as ImageMagick decodes it.
    const std::string theirs = folder / "theirs.jpg";
    ASSERT_TRUE(magick::Convert("'" + folder.Write("s.pam", magick::Pam(W, H, 3, rgb)) + "' -quality 85 '" + theirs + "'"));
    ASSERT_TRUE(ReadJpeg(theirs, info, false, &decoded, true));
    EXPECT_EQ(MaxDifference(Flip(decoded, W, H, 3), magick::Pixels(theirs, "rgb")), 0);
}

namespace {

// An APP1 "Exif" segment's data with one directory entry: tag, type, count, value.
std::vector<std::uint8_t> ExifData(bool bigEndian, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint16_t value)
{
    std::vector<std::uint8_t> d = { 'E', 'x', 'i', 'f', 0, 0 };
    auto put16 = [&](std::uint16_t v) {
        if (bigEndian) { d.push_back(v >> 8); d.push_back(v & 0xFF); } else { d.push_back(v & 0xFF); d.push_back(v >> 8); }
    };
    auto put32 = [&](std::uint32_t v) {
        if (bigEndian) { put16(v >> 16); put16(v & 0xFFFF); } else { put16(v & 0xFFFF); put16(v >> 16); }
    };
    if (bigEndian)
        d.insert(d.end(), { 'M', 'M', 0, 0x2A });
    else
        d.insert(d.end(), { 'I', 'I', 0x2A, 0 });
    put32(8);
    put16(1);
    put16(tag);
    put16(type);
    put32(count);
    put16(value);
    put16(0);
    put32(0);
    return d;
}

} // namespace

TEST(ImageCodecs, ExifOrientation)
{
    EXPECT_EQ(ReadJpegOrientation(ExifData(true, 0x0112, 3, 1, 6).data(), 32), 6);
    const auto little = ExifData(false, 0x0112, 3, 1, 8);
    EXPECT_EQ(ReadJpegOrientation(little.data(), little.size()), 8);
    const auto nine = ExifData(true, 0x0112, 3, 1, 9);
    EXPECT_EQ(ReadJpegOrientation(nine.data(), nine.size()), 0);
    const auto wrongType = ExifData(true, 0x0112, 4, 1, 6);
    EXPECT_EQ(ReadJpegOrientation(wrongType.data(), wrongType.size()), 0);
    const auto otherTag = ExifData(true, 0x0110, 3, 1, 6);
    EXPECT_EQ(ReadJpegOrientation(otherTag.data(), otherTag.size()), 0);
    auto shortData = ExifData(true, 0x0112, 3, 1, 6);
    EXPECT_EQ(ReadJpegOrientation(shortData.data(), 20), 0);
    // A directory offset that points outside the data.
    auto far = ExifData(true, 0x0112, 3, 1, 6);
    far[13] = 0xF0;
    EXPECT_EQ(ReadJpegOrientation(far.data(), far.size()), 0);

    // Spliced into a real JPEG right after its start marker, the reader finds it.
    std::vector<std::uint8_t> jpeg;
    const auto pixels = Pattern(8, 8, 3);
    ASSERT_TRUE(EncodeJpeg(8, 8, 3, 24, pixels.data(), 90, false, jpeg));
    const auto exif = ExifData(true, 0x0112, 3, 1, 6);
    std::vector<std::uint8_t> segment = { 0xFF, 0xE1, std::uint8_t((exif.size() + 2) >> 8), std::uint8_t((exif.size() + 2) & 0xFF) };
    segment.insert(segment.end(), exif.begin(), exif.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    ImageInfo info;
    ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), info, nullptr, true));
    EXPECT_EQ(info.orientation, 6);
}

TEST(ImageCodecs, WebpLosslessAtQuality100AndLossyBelow)
{
    REQUIRE_MAGICK();
    TempFolder folder;
    const auto pixels = Pattern(W, H, 4);
    const std::string lossless = folder / "exact.webp";
    ASSERT_TRUE(WriteWebp(lossless, W, H, 4, W * 4, pixels.data(), 100, false));
    ImageInfo info;
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(ReadWebp(lossless, info, false, &decoded, false));
    EXPECT_EQ(info.channels, 4);
    EXPECT_EQ(decoded, pixels); // exact, colours under transparent pixels included
    EXPECT_EQ(TempFolder::Read(lossless).substr(12, 4), "VP8L");

    const std::string lossy = folder / "lossy.webp";
    const auto rgb = Pattern(W, H, 3);
    ASSERT_TRUE(WriteWebp(lossy, W, H, 3, W * 3, rgb.data(), 90, true));
    EXPECT_EQ(TempFolder::Read(lossy).substr(12, 4), "VP8 ");
    ASSERT_TRUE(ReadWebp(lossy, info, false, &decoded, false));
    EXPECT_EQ(info.channels, 3);
    EXPECT_LT(MeanDifference(decoded, Flip(rgb, W, H, 3)), 30);
    EXPECT_LE(MaxDifference(decoded, magick::Pixels(lossy, "rgb")), 2);
}

TEST(ImageCodecs, SizeOnlyReadsAndWrongFormatsFail)
{
    TempFolder folder;
    const auto pixels = Pattern(W, H, 3);
    const std::string png = folder / "a.png";
    ASSERT_TRUE(WritePng(png, W, H, 3, W * 3, pixels.data(), false));
    ImageInfo info;
    std::vector<std::uint8_t> untouched = { 1, 2, 3 };
    ASSERT_TRUE(ReadPng(png, info, true, &untouched, false));
    EXPECT_EQ(info.width, W);
    EXPECT_EQ(untouched, (std::vector<std::uint8_t> { 1, 2, 3 }));
    EXPECT_FALSE(ReadJpeg(png, info, false, &untouched, false));
    EXPECT_FALSE(ReadWebp(png, info, false, &untouched, false));
    EXPECT_FALSE(ReadPng(folder / "missing.png", info, false, &untouched, false));
    EXPECT_EQ(untouched, (std::vector<std::uint8_t> { 1, 2, 3 }));
}

TEST(ImageCodecs, CorruptAndTruncatedFilesFailCleanly)
{
    const auto pixels = Pattern(W, H, 4);
    std::vector<std::uint8_t> png, jpeg, webp, lossyWebp;
    ASSERT_TRUE(EncodePng(W, H, 4, W * 4, pixels.data(), false, png));
    ASSERT_TRUE(EncodeJpeg(W, H, 4, W * 4, pixels.data(), 80, false, jpeg));
    ASSERT_TRUE(EncodeWebp(W, H, 4, W * 4, pixels.data(), 100, false, webp));
    ASSERT_TRUE(EncodeWebp(W, H, 4, W * 4, pixels.data(), 70, false, lossyWebp));
    using Decoder = bool (*)(const std::uint8_t*, std::size_t, ImageInfo&, std::vector<std::uint8_t>*, bool);
    const std::pair<const std::vector<std::uint8_t>*, Decoder> formats[] = {
        { &png, DecodePng }, { &jpeg, DecodeJpeg }, { &webp, DecodeWebp }, { &lossyWebp, DecodeWebp },
    };
    std::srand(7);
    for (const auto& [bytes, decode] : formats) {
        // Truncated anywhere: false, and no pixels handed out.
        for (std::size_t length = 0; length < bytes->size(); length += 1 + length / 8) {
            ImageInfo info;
            std::vector<std::uint8_t> out;
            const bool ok = decode(bytes->data(), length, info, &out, true);
            if (ok) // a JPEG may end early and still decode; then the picture is whole
                EXPECT_EQ(out.size(), static_cast<std::size_t>(info.rowBytes) * info.height);
            else
                EXPECT_TRUE(out.empty());
        }
        // Damaged bytes: whatever comes back is consistent.
        for (int round = 0; round < 200; ++round) {
            std::vector<std::uint8_t> damaged = *bytes;
            for (int k = 0; k < 4; ++k)
                damaged[std::rand() % damaged.size()] ^= static_cast<std::uint8_t>(1 + std::rand() % 255);
            ImageInfo info;
            std::vector<std::uint8_t> out;
            if (decode(damaged.data(), damaged.size(), info, &out, false)) {
                EXPECT_TRUE(ImageSizeAcceptable(info.width, info.height, info.channels));
                EXPECT_EQ(out.size(), static_cast<std::size_t>(info.rowBytes) * info.height);
            }
        }
    }
}

TEST(ImageCodecs, HostileSizesAreRefusedBeforeAllocating)
{
    EXPECT_TRUE(ImageSizeAcceptable(16384, 4096, 4));
    EXPECT_FALSE(ImageSizeAcceptable(16385, 1, 3));
    EXPECT_FALSE(ImageSizeAcceptable(16384, 16384, 4)); // 1 GiB
    EXPECT_FALSE(ImageSizeAcceptable(0, 10, 3));
    EXPECT_FALSE(ImageSizeAcceptable(-5, 10, 3));

    // A PNG whose header claims 60000 x 60000 pixels.
    const auto pixels = Pattern(4, 4, 3);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(4, 4, 3, 12, pixels.data(), false, png));
    const std::uint8_t size[8] = { 0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60 };
    std::memcpy(png.data() + 16, size, 8);
    const std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, png.data() + 12, 17));
    const std::uint8_t crcBytes[4] = { std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8), std::uint8_t(crc) };
    std::memcpy(png.data() + 29, crcBytes, 4);
    ImageInfo info;
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(DecodePng(png.data(), png.size(), info, &out, false));
    EXPECT_FALSE(DecodePng(png.data(), png.size(), info, nullptr, false));

    // A JPEG whose frame header claims 65000 x 65000.
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(4, 4, 3, 12, pixels.data(), 90, false, jpeg));
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 7] = 0xFD;
            jpeg[i + 6] = jpeg[i + 8] = 0xE8;
            break;
        }
    }
    EXPECT_FALSE(DecodeJpeg(jpeg.data(), jpeg.size(), info, &out, false));
    EXPECT_TRUE(out.empty());
}

namespace {

// A PNG chunk: its length, type, data and the CRC over type and data; `declared` replaces the true length.
std::vector<std::uint8_t> PngChunk(const char* type, const std::string& data, std::uint32_t declared = 0)
{
    std::vector<std::uint8_t> chunk(8 + data.size() + 4);
    PutBig32(chunk, 0, declared ? declared : static_cast<std::uint32_t>(data.size()));
    std::memcpy(chunk.data() + 4, type, 4);
    if (!data.empty())
        std::memcpy(chunk.data() + 8, data.data(), data.size());
    PutBig32(chunk, chunk.size() - 4, static_cast<std::uint32_t>(::crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4))));
    return chunk;
}

// The PNG with the chunk put in at the offset.
std::vector<std::uint8_t> WithChunk(const std::vector<std::uint8_t>& png, std::size_t at, const std::vector<std::uint8_t>& chunk)
{
    std::vector<std::uint8_t> bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    bytes.insert(bytes.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return bytes;
}

} // namespace

TEST(ImageCodecs, ChunksDeclaringMoreThanTheFileHoldsClaimNoMemoryForIt)
{
    const auto pixels = Pattern(4, 3, 4);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(4, 3, 4, 16, pixels.data(), false, png));
    const std::size_t afterHeader = 33;
    const std::size_t beforeEnd = png.size() - 12;
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        ImageDecoder decode;
        bool picture { false }; // whether the picture still reads
    };
    // As the fuzzer found it: a 4 x 3 picture whose text chunk after gAMA says 0x7606EB25 bytes.
    const std::string found = Base64DecodeToString("iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAYAAAC09K7GAAAABGdBTUEAFQHFPopaMnYG6yV0RVh0ZGF0"
                                                   "ZTpjcmVhdGUAMjAyNi0xMi0xMlQyMTo0NjoxNCswMDowMKc/bTkAAAAASUVORK5CYII=");
    std::vector<Case> cases { { "as found", { found.begin(), found.end() }, DecodePng } };
    // Every chunk whose data libpng would keep, before the pixels and after them.
    for (const char* type : { "tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "pCAL", "sCAL", "vpAg" }) {
        const auto chunk = PngChunk(type, std::string("date:create\0", 12) + "2026-12-12T21:46:14+00:00", 0x7606EB25);
        cases.push_back({ std::string(type) + " before the pixels", WithChunk(png, afterHeader, chunk), DecodePng });
        // Nothing after the last row is read: the picture is whole before the chunk.
        cases.push_back({ std::string(type) + " after the pixels", WithChunk(png, beforeEnd, chunk), DecodePng, true });
    }
    // A JPEG segment that says more than the file holds.
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(4, 3, 4, 16, pixels.data(), 90, false, jpeg));
    std::vector<std::uint8_t> cutSegment(jpeg.begin(), jpeg.begin() + 2);
    cutSegment.insert(cutSegment.end(), { 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0 });
    cases.push_back({ "JPEG segment", cutSegment, DecodeJpeg });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool sizeOnly : { true, false }) {
            ImageInfo info;
            std::vector<std::uint8_t> out;
            bool decoded = true;
            const std::size_t largest = LargestAllocationDuring(
                [&] { decoded = c.decode(c.bytes.data(), c.bytes.size(), info, sizeOnly ? nullptr : &out, true); });
            EXPECT_EQ(decoded && !sizeOnly, c.picture && !sizeOnly);
            EXPECT_LT(largest, std::size_t(1) << 20);
        }
    }

    // Text and a colour profile that are there whole do not stop the picture.
    std::vector<std::uint8_t> annotated = WithChunk(png, afterHeader, PngChunk("tEXt", std::string("Title\0", 6) + "2330"));
    const std::string profile = std::string("sRGB\0\0", 6) + std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    annotated = WithChunk(annotated, afterHeader, PngChunk("iCCP", profile));
    ImageInfo info;
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(DecodePng(annotated.data(), annotated.size(), info, &out, false));
    EXPECT_EQ(out, pixels);
}

TEST(ImageCodecs, DeclaredSizesTheDataCannotFillAreRefusedBeforeTheyAreAllocated)
{
    const auto pixels = Pattern(4, 4, 4);
    // A PNG of 16384 x 4000 RGB pixels (196 MB) in 70 bytes: inflating its data cannot give them.
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(4, 4, 3, 12, Pattern(4, 4, 3).data(), false, png));
    PutBig32(png, 16, 16384);
    PutBig32(png, 20, 4000);
    PutBig32(png, 29, static_cast<std::uint32_t>(::crc32(0, png.data() + 12, 17)));
    // A JPEG frame of 16000 x 4000 over the data of 4 x 4 pixels.
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(4, 4, 4, 16, pixels.data(), 90, false, jpeg));
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 4000 >> 8;
            jpeg[i + 6] = 4000 & 0xFF;
            jpeg[i + 7] = 16000 >> 8;
            jpeg[i + 8] = 16000 & 0xFF;
            break;
        }
    }
    // A lossless WebP whose header says 16384 x 3100 with alpha (203 MB).
    std::vector<std::uint8_t> webp;
    ASSERT_TRUE(EncodeWebp(4, 4, 4, 16, pixels.data(), 100, false, webp));
    ASSERT_GT(webp.size(), 25u);
    ASSERT_EQ(std::string(webp.begin() + 12, webp.begin() + 16), "VP8L");
    const std::uint32_t header = (16384u - 1) | (3100u - 1) << 14 | 1u << 28;
    for (int i = 0; i < 4; ++i)
        webp[21 + i] = static_cast<std::uint8_t>(header >> (8 * i));

    using Decoder = bool (*)(const std::uint8_t*, std::size_t, ImageInfo&, std::vector<std::uint8_t>*, bool);
    const std::tuple<const char*, const std::vector<std::uint8_t>*, Decoder> hostile[] = {
        { "PNG", &png, DecodePng }, { "JPEG", &jpeg, DecodeJpeg }, { "WebP", &webp, DecodeWebp },
    };
    for (const auto& [name, bytes, decode] : hostile) {
        ImageInfo info;
        EXPECT_FALSE(decode(bytes->data(), bytes->size(), info, nullptr, false)) << name << ": not even its size";
        std::vector<std::uint8_t> out;
        bool decoded = true;
        const std::size_t largest
            = LargestAllocationDuring([&] { decoded = decode(bytes->data(), bytes->size(), info, &out, true); });
        EXPECT_FALSE(decoded) << name;
        EXPECT_TRUE(out.empty()) << name;
        EXPECT_LT(largest, std::size_t(4) << 20) << name;
    }

    // Flat pictures past the free size whose data does fill them still read.
    const int w = 3000;
    const int h = 2000;
    const std::vector<std::uint8_t> flat(static_cast<std::size_t>(w) * h * 3, 90);
    std::vector<std::uint8_t> flatPng, flatJpeg;
    ASSERT_TRUE(EncodePng(w, h, 3, w * 3, flat.data(), false, flatPng));
    ASSERT_TRUE(EncodeJpeg(w, h, 3, w * 3, flat.data(), 90, false, flatJpeg));
    for (const auto& [bytes, decode] : { std::pair { &flatPng, &DecodePng }, std::pair { &flatJpeg, &DecodeJpeg } }) {
        ImageInfo info;
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(decode(bytes->data(), bytes->size(), info, &out, false)) << bytes->size() << " bytes";
        EXPECT_EQ(info.width, w);
        EXPECT_EQ(out.size(), flat.size());
    }
}

namespace {

// The filtered rows of an RGBA picture as libpng inflates them (filter byte 0 before each row),
// pass by pass for an Adam7-interlaced picture.
std::vector<std::uint8_t> RawRows(const std::vector<std::uint8_t>& pixels, int width, int height, bool interlaced)
{
    struct Pass {
        int x, y, dx, dy;
    };
    static const Pass kAdam7[] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 }, { 0, 2, 2, 4 },
        { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    static const Pass kWhole[] = { { 0, 0, 1, 1 } };
    std::vector<std::uint8_t> raw;
    for (const Pass& pass : interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        if (pass.x >= width)
            continue;
        for (int y = pass.y; y < height; y += pass.dy) {
            raw.push_back(0);
            for (int x = pass.x; x < width; x += pass.dx) {
                const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                raw.insert(raw.end(), p, p + 4);
            }
        }
    }
    return raw;
}

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes)
{
    uLongf size = ::compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(::compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// How many bytes the first `count` compressed bytes of a zlib stream inflate to.
std::size_t InflatedFrom(const std::vector<std::uint8_t>& stream, std::size_t count)
{
    z_stream z {};
    EXPECT_EQ(::inflateInit(&z), Z_OK);
    std::vector<std::uint8_t> out(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(count);
    std::size_t total = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        result = ::inflate(&z, Z_NO_FLUSH);
        total += out.size() - z.avail_out;
        if (z.avail_out != 0)
            break;
    }
    ::inflateEnd(&z);
    return total;
}

} // namespace

namespace {

// An RGBA PNG of the zlib stream, in IDAT chunks of at most chunkSize bytes; spoilFrom: the offset in
// the stream from which on every chunk gets a wrong CRC.
std::vector<std::uint8_t> PngOfStream(int width, int height, bool interlaced, const std::vector<std::uint8_t>& stream,
    std::size_t chunkSize, std::size_t spoilFrom = SIZE_MAX)
{
    std::vector<std::uint8_t> fields(13);
    PutBig32(fields, 0, static_cast<std::uint32_t>(width));
    PutBig32(fields, 4, static_cast<std::uint32_t>(height));
    fields[8] = 8;
    fields[9] = 6; // RGBA
    fields[12] = interlaced ? 1 : 0;
    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    const auto append = [&png](const std::vector<std::uint8_t>& chunk) { png.insert(png.end(), chunk.begin(), chunk.end()); };
    append(PngChunk("IHDR", std::string(fields.begin(), fields.end())));
    for (std::size_t at = 0; at < stream.size(); at += chunkSize) {
        const std::string data(stream.begin() + static_cast<std::ptrdiff_t>(at),
            stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunkSize, stream.size())));
        auto chunk = PngChunk("IDAT", data);
        if (at >= spoilFrom)
            chunk.back() ^= 0xFF;
        append(chunk);
    }
    append(PngChunk("IEND", ""));
    return png;
}

} // namespace

TEST(ImageCodecs, PngReaderReadsEveryRowOfEverySizeAndPassLayout)
{
    // Whether a pass of an interlaced picture has rows depends on its size: every row of each
    // comes out, with data running on after the last of them.
    for (const bool interlaced : { false, true }) {
        for (int width = 1; width <= 9; ++width) {
            for (int height = 1; height <= 9; ++height) {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + (interlaced ? " interlaced" : ""));
                const auto pixels = Pattern(width, height, 4);
                std::vector<std::uint8_t> raw = RawRows(pixels, width, height, interlaced);
                raw.resize(raw.size() + 4096);
                const std::vector<std::uint8_t> png = PngOfStream(width, height, interlaced, Deflated(raw), 16);
                ImageInfo info;
                std::vector<std::uint8_t> out;
                ASSERT_TRUE(DecodePng(png.data(), png.size(), info, &out, false));
                EXPECT_EQ(out, pixels);
            }
        }
    }
}

TEST(ImageCodecs, PngReaderReadsNothingPastTheLastRow)
{
    // A 4 x 3 picture whose compressed data runs on into a megabyte of zeros after its rows, in
    // IDAT chunks of 64 bytes. Every chunk after the one where the rows end is then spoiled (a
    // wrong CRC): libpng fails on such a chunk as soon as it reads it, so the spoiled file loads
    // only when nothing past the rows is read.
    const int width = 4;
    const int height = 3;
    const auto pixels = Pattern(width, height, 4);
    for (const bool interlaced : { false, true }) {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        std::vector<std::uint8_t> raw = RawRows(pixels, width, height, interlaced);
        const std::size_t rowBytes = raw.size();
        raw.resize(rowBytes + (std::size_t(1) << 20));
        const std::vector<std::uint8_t> stream = Deflated(raw);
        constexpr std::size_t kChunk = 64;
        ASSERT_GT(stream.size(), 4 * kChunk);
        std::size_t rowsEnd = kChunk;
        while (InflatedFrom(stream, rowsEnd) < rowBytes)
            rowsEnd += kChunk;
        ASSERT_LT(rowsEnd + kChunk, stream.size());

        const std::vector<std::uint8_t> honest = PngOfStream(width, height, interlaced, stream, kChunk);
        const std::vector<std::uint8_t> spoiled = PngOfStream(width, height, interlaced, stream, kChunk, rowsEnd);
        for (const auto& [name, file] : { std::pair { "honest", &honest }, std::pair { "spoiled past the rows", &spoiled } }) {
            ImageInfo info;
            std::vector<std::uint8_t> out;
            ASSERT_TRUE(DecodePng(file->data(), file->size(), info, &out, false)) << name;
            EXPECT_EQ(info.width, width);
            EXPECT_EQ(info.height, height);
            EXPECT_EQ(out, pixels) << name;
        }
    }
}

namespace {

// A progressive JPEG of the picture as libjpeg writes one (ten scans for colour).
std::vector<std::uint8_t> ProgressiveJpeg(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(memory, memory + size);
    std::free(memory);
    return out;
}

// Where each scan (its SOS marker and the entropy-coded data after it) starts and ends.
std::vector<std::pair<std::size_t, std::size_t>> Scans(const std::vector<std::uint8_t>& jpeg)
{
    std::vector<std::pair<std::size_t, std::size_t>> scans;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xD9)
            break;
        std::size_t next = at + 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        if (marker == 0xDA) {
            // The data runs to the next marker that is neither a stuffed zero nor a restart.
            while (next + 1 < jpeg.size()
                && !(jpeg[next] == 0xFF && jpeg[next + 1] != 0 && (jpeg[next + 1] < 0xD0 || jpeg[next + 1] > 0xD7)))
                ++next;
            scans.emplace_back(at, next);
        }
        at = next;
    }
    return scans;
}

} // namespace

TEST(ImageCodecs, JpegWhoseScansVisitItsBlocksMoreThanARealPictureIsRefused)
{
    // A progressive 64 x 64 JPEG with its last scan repeated until the file holds so many scans. Its
    // luminance has 64 blocks and each chroma 16 (sampled 2 x 2): 96 in all. libjpeg's ten scans
    // visit 512 of them (the luminance six times, each chroma four), and each repeat of the last scan,
    // the luminance's AC refinement, visits its 64 again.
    const int side = 64;
    const auto pixels = Pattern(side, side, 3);
    const std::vector<std::uint8_t> progressive = ProgressiveJpeg(pixels, side, side);
    const auto scans = Scans(progressive);
    ASSERT_EQ(scans.size(), 10u);
    const auto [lastStart, lastEnd] = scans.back();
    const auto withScans = [&](int total) {
        std::vector<std::uint8_t> file(progressive.begin(), progressive.begin() + static_cast<std::ptrdiff_t>(lastEnd));
        for (int i = static_cast<int>(scans.size()); i < total; ++i)
            file.insert(file.end(), progressive.begin() + static_cast<std::ptrdiff_t>(lastStart),
                progressive.begin() + static_cast<std::ptrdiff_t>(lastEnd));
        file.insert(file.end(), progressive.begin() + static_cast<std::ptrdiff_t>(lastEnd), progressive.end());
        EXPECT_EQ(Scans(file).size(), static_cast<std::size_t>(total));
        return file;
    };
    const int mostScans = 10 + (kMaxJpegBlockPasses * 96 - 512) / 64;
    ASSERT_GT(mostScans, 10);
    ASSERT_LT(mostScans, kMaxJpegScans);
    const struct {
        int scans;
        bool read;
    } cases[] = { { 10, true }, { mostScans, true }, { mostScans + 1, false }, { kMaxJpegScans, false },
        { kMaxJpegScans + 1, false }, { 1000, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scans);
        const std::vector<std::uint8_t> file = withScans(c.scans);
        ImageInfo info;
        std::vector<std::uint8_t> out;
        EXPECT_EQ(DecodeJpeg(file.data(), file.size(), info, &out, false), c.read);
        EXPECT_EQ(out.size(), c.read ? pixels.size() : 0u);
    }
}

TEST(ImageCodecs, ARefusedAllocationFailsTheCodecAndFreesWhatItMadeOnce)
{
    // Each allocation of each call refused in turn, as a machine out of memory refuses it, until a
    // call makes none to refuse. The JPEG writer's output outgrows its first buffer several times
    // over, so its growth is refused too; under the address sanitizer a block freed twice ends the
    // test and one left behind fails the leak check below.
    constexpr int w = 128, h = 128;
    const auto noise = Noise(w, h, 3);
    std::vector<std::uint8_t> png, jpeg, webp;
    ASSERT_TRUE(EncodePng(w, h, 3, w * 3, noise.data(), false, png));
    ASSERT_TRUE(EncodeJpeg(w, h, 3, w * 3, noise.data(), 95, false, jpeg));
    ASSERT_TRUE(EncodeWebp(w, h, 3, w * 3, noise.data(), 90, false, webp));
    ASSERT_GT(jpeg.size(), std::size_t(16384));
    const auto decoding = [](ImageDecoder decode, const std::vector<std::uint8_t>& file) {
        return [decode, &file] {
            ImageInfo info;
            std::vector<std::uint8_t> pixels;
            return decode(file.data(), file.size(), info, &pixels, true) && !pixels.empty();
        };
    };
    const auto encoding = [&](auto encode) {
        return [&noise, encode] {
            std::vector<std::uint8_t> out;
            return encode(noise.data(), out) && !out.empty();
        };
    };
    const struct Case {
        const char* name;
        std::function<bool()> run;
    } cases[] = {
        { "JPEG write", encoding([](const std::uint8_t* p, std::vector<std::uint8_t>& out) { return EncodeJpeg(w, h, 3, w * 3, p, 95, true, out); }) },
        { "PNG write", encoding([](const std::uint8_t* p, std::vector<std::uint8_t>& out) { return EncodePng(w, h, 3, w * 3, p, true, out); }) },
        { "WebP write", encoding([](const std::uint8_t* p, std::vector<std::uint8_t>& out) { return EncodeWebp(w, h, 3, w * 3, p, 90, true, out); }) },
        { "JPEG read", decoding(DecodeJpeg, jpeg) },
        { "PNG read", decoding(DecodePng, png) },
        { "WebP read", decoding(DecodeWebp, webp) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The libraries make do without some blocks (libjpeg asks again for less): a refusal fails
        // the call or leaves it whole.
        long failedCalls = 0;
        for (long n = 1; n < 100000; ++n) {
            bool ok = false;
            bool failed = false;
            {
                FailingAllocation failing(n);
                try {
                    ok = c.run();
                } catch (const std::bad_alloc&) {
                    ok = false; // C++'s own allocation, outside the libraries (builds without the sanitizer)
                }
                failed = failing.Failed();
            }
            if (!failed) {
                EXPECT_TRUE(ok) << "with every allocation granted";
                break;
            }
            failedCalls += ok ? 0 : 1;
        }
        EXPECT_GT(failedCalls, 0) << "no refused allocation failed the call";
    }
#ifdef QUORVEX_ALLOCATIONS_SEEN
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a refused allocation left memory behind";
#endif
}
