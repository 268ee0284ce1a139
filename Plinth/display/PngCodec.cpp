// PNG through libpng: every colour type read as 8-bit RGB or RGBA; RGB, RGBA and grey written.

#include "Plinth/display/ImageCodecs.h"

#include "Plinth/display/LongJumpGuard.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    // Rows of pixel data still to come; once none are, the picture is whole and nothing more is read.
    std::uint64_t rowsLeft;
};

// Once the last row has arrived libpng would go on inflating whatever compressed data follows it,
// to the end of the file: gigabytes of zeros in a few megabytes. The picture is whole by then, so
// any further read is refused and the decoder keeps what it has. What is inflated past the last row
// is at most the rest of libpng's current input block (PNG_IDAT_READ_SIZE bytes).
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->rowsLeft == 0)
        png_error(png, "Data past the last row");
    if (length > reader->size - reader->position)
        png_error(png, "Read Error");
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

// A refused allocation is libpng's write error, raised once the exception is gone: neither may
// leave through the other's way.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool written = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written)
        png_error(png, "Write Error");
}

void FlushNothing(png_structp) { }

// Called by libpng for every row of pixel data as it is decoded, before libpng looks for more data.
void CountRow(png_structp png, png_row_infop, png_bytep)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->rowsLeft > 0)
        --reader->rowsLeft;
}

// The rows of data the picture holds: every row once, or with interlacing the rows of each pass
// that has pixels.
std::uint64_t DataRows(png_uint_32 width, png_uint_32 height, bool interlaced)
{
    if (!interlaced)
        return height;
    std::uint64_t rows = 0;
    for (int pass = 0; pass < 7; ++pass) {
        if (PNG_PASS_COLS(width, pass) > 0)
            rows += PNG_PASS_ROWS(height, pass);
    }
    return rows;
}

// Deflate gives at most 258 bytes for two bits of its input.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Whether the compressed data that follows could hold the declared rows: their packed pixels alone
// (filter bytes and interlacing only add to them) need at least this many bytes inflated.
bool DataCanFillRows(std::uint64_t width, std::uint64_t height, int channels, int depth, std::size_t remaining)
{
    const std::uint64_t rowBits = width * static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(depth);
    const std::uint64_t needed = height * (rowBits / 8);
    return needed / kMaxInflateRatio <= remaining;
}

// libpng reads the data of these chunks into a block of the size the chunk declares before a byte
// of it arrives, so a few bytes of file could claim gigabytes. The reader uses none of them: they
// are skipped as unknown chunks, whose data is never kept.
constexpr png_byte kUnusedChunks[] = "iCCP\0sPLT\0tEXt\0zTXt\0iTXt\0pCAL\0sCAL\0eXIf";
constexpr int kUnusedChunkCount = 8;
// What is left for libpng to allocate is its working memory: two rows of the widest picture at
// 16 bits a channel and the inflate state, far below this. Any larger block is refused, no chunk
// may ask for more, and no more than a few chunks are kept, should any be.
constexpr png_alloc_size_t kPngWorkingBytes = 1u << 20;
constexpr png_uint_32 kPngKeptChunks = 32;

png_voidp AllocateBounded(png_structp, png_alloc_size_t size)
{
    return size <= kPngWorkingBytes ? std::malloc(size) : nullptr;
}

void FreeAllocated(png_structp, png_voidp block) { std::free(block); }

// Damaged files are expected input: libpng's messages are not shown, and its errors come back
// through the long jump.
void IgnoreWarning(png_structp, png_const_charp) { }
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

int ColourTypeFor(int channels)
{
    switch (channels) {
    case 1: return PNG_COLOR_TYPE_GRAY;
    case 3: return PNG_COLOR_TYPE_RGB;
    case 4: return PNG_COLOR_TYPE_RGB_ALPHA;
    default: return -1;
    }
}

struct ReadStruct {
    png_structp png { nullptr };
    png_infop info { nullptr };
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteStruct {
    png_structp png { nullptr };
    png_infop info { nullptr };
    ~WriteStruct() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// What a decode builds, kept where libpng's long jump leaves it as last written.
struct PngDecoding {
    ReadStruct s;
    MemoryReader reader {};
    png_uint_32 width { 0 };
    png_uint_32 height { 0 };
    int channels { 0 };
    int passes { 1 };
    std::size_t rowBytes { 0 };
    // Whether the compressed data could hold the declared rows at all.
    bool dataCanFill { false };
    std::vector<std::uint8_t> buffer;
    std::vector<png_bytep> rows;
};

void ReadPngHeader(PngDecoding& d)
{
    png_structp png = d.s.png;
    png_infop info = d.s.info;
    png_set_read_fn(png, &d.reader, ReadFromMemory);
    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    png_set_chunk_malloc_max(png, kPngWorkingBytes);
    png_set_chunk_cache_max(png, kPngKeptChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
    png_read_info(png, info);

    d.width = png_get_image_width(png, info);
    d.height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    d.dataCanFill = DataCanFillRows(d.width, d.height, png_get_channels(png, info), depth, d.reader.size - d.reader.position);
    if (!d.dataCanFill)
        return;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    d.passes = png_set_interlace_handling(png);
    png_set_read_user_transform_fn(png, CountRow);
    png_read_update_info(png, info);

    const int channels = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    d.channels = png_get_channels(png, info) == channels ? channels : 0;
    d.rowBytes = png_get_rowbytes(png, info);
}

void ReadPngRows(PngDecoding& d)
{
    d.reader.rowsLeft = DataRows(d.width, d.height, d.passes > 1);
    png_read_image(d.s.png, d.rows.data());
    // The chunks after the pixels are not needed and not read.
}

// What an encode builds.
struct PngEncoding {
    WriteStruct s;
    int width { 0 };
    int height { 0 };
    int channels { 0 };
    std::vector<std::uint8_t> encoded;
    std::vector<png_bytep> rows;
};

void WritePngImage(PngEncoding& e)
{
    png_structp png = e.s.png;
    png_set_write_fn(png, &e.encoded, WriteToMemory, FlushNothing);
    png_set_IHDR(png, e.s.info, e.width, e.height, 8, ColourTypeFor(e.channels), PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_8 significant {};
    significant.red = significant.green = significant.blue = significant.gray = 8;
    if (e.channels == 4)
        significant.alpha = 8;
    png_set_sBIT(png, e.s.info, &significant);
    png_write_info(png, e.s.info);
    png_write_image(png, e.rows.data());
    png_write_end(png, nullptr);
}

} // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    PngDecoding d;
    d.s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning, nullptr,
        AllocateBounded, FreeAllocated);
    if (!d.s.png)
        return false;
    d.s.info = png_create_info_struct(d.s.png);
    if (!d.s.info)
        return false;
    d.reader = { data, size, 0, std::numeric_limits<std::uint64_t>::max() };
    if (!RunUnderLongJump(png_jmpbuf(d.s.png), d, ReadPngHeader) || !d.dataCanFill)
        return false;
    if (d.channels == 0 || !ImageSizeAcceptable(d.width, d.height, d.channels)
        || d.rowBytes != static_cast<std::size_t>(d.width) * d.channels)
        return false;
    info.width = static_cast<int>(d.width);
    info.height = static_cast<int>(d.height);
    info.channels = d.channels;
    info.rowBytes = static_cast<int>(d.rowBytes);
    info.orientation = 0;
    if (!pixels)
        return true;

    d.buffer.resize(d.rowBytes * d.height);
    d.rows.resize(d.height);
    for (png_uint_32 i = 0; i < d.height; ++i)
        d.rows[i] = d.buffer.data() + d.rowBytes * (bottomFirst ? d.height - 1 - i : i);
    // Refusing to read past the last row ends the decoding through the long jump too, with every
    // row in place.
    if (!RunUnderLongJump(png_jmpbuf(d.s.png), d, ReadPngRows) && d.reader.rowsLeft != 0)
        return false;
    *pixels = std::move(d.buffer);
    return true;
}

bool EncodePng(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, bool bottomFirst,
    std::vector<std::uint8_t>& out)
{
    if (ColourTypeFor(channels) < 0 || !pixels || !ImageSizeAcceptable(width, height, channels) || rowBytes < width * channels)
        return false;
    PngEncoding e;
    e.s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    if (!e.s.png)
        return false;
    e.s.info = png_create_info_struct(e.s.png);
    if (!e.s.info)
        return false;
    e.width = width;
    e.height = height;
    e.channels = channels;
    e.rows.resize(static_cast<std::size_t>(height));
    for (int i = 0; i < height; ++i) {
        const int source = bottomFirst ? height - 1 - i : i;
        e.rows[i] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(source) * rowBytes);
    }
    if (!RunUnderLongJump(png_jmpbuf(e.s.png), e, WritePngImage))
        return false;
    out = std::move(e.encoded);
    return true;
}

bool ReadPng(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    return DecodeImageFile(path, DecodePng, info, sizeOnly, pixels, bottomFirst);
}

bool WritePng(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    bool bottomFirst)
{
    std::vector<std::uint8_t> encoded;
    return EncodePng(width, height, channels, rowBytes, pixels, bottomFirst, encoded) && ReplaceFileContents(path, encoded);
}
