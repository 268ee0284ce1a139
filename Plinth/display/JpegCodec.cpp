// JPEG through libjpeg: read as RGB with the EXIF orientation, written as baseline RGB. Library
// errors come back through a long jump on both paths, so no input ends the program.

#include "Plinth/display/ImageCodecs.h"

#include "Plinth/display/LongJumpGuard.h"

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr) { }

void InstallErrorManager(ErrorManager& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.output_message = Silent;
}

// libjpeg reports to the progress monitor before each row of blocks it reads. A progressive file
// may hold any number of scans, each a pass over every block of the components it holds, so a few
// bytes a scan could keep the decoder busy for minutes. Each scan's passes are counted as it starts,
// and one that would take the picture past kMaxJpegBlockPasses visits a block (or past
// kMaxJpegScans scans) is refused before its data is decoded: a file costs no more than a real
// picture of its size.
struct ScanBudget {
    jpeg_progress_mgr base {};
    int lastScan { 0 };
    std::uint64_t blockVisits { 0 };
    std::uint64_t allowedVisits { 0 };
};

std::uint64_t BlocksOf(const jpeg_component_info& component)
{
    return std::uint64_t(component.width_in_blocks) * component.height_in_blocks;
}

void LimitScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* budget = reinterpret_cast<ScanBudget*>(common->progress);
    if (info->input_scan_number == budget->lastScan)
        return;
    budget->lastScan = info->input_scan_number;
    if (info->input_scan_number > kMaxJpegScans)
        JumpBack(common);
    for (int i = 0; i < info->comps_in_scan; ++i)
        budget->blockVisits += BlocksOf(*info->cur_comp_info[i]);
    if (budget->blockVisits > budget->allowedVisits)
        JumpBack(common);
}

// The structures are destroyed whatever their creation reached: creating one allocates its memory
// manager first and may fail after that, and destroying frees whatever that manager holds (nothing
// when it was never made).
struct Decompressor {
    jpeg_decompress_struct info {};
    ScanBudget progress {};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// The encoded bytes gather in a vector the encoding owns. (libjpeg's own memory destination frees
// its buffer when it grows it but names the new one to its caller only at the end, so an error after
// a growth left the caller a freed buffer and nobody the grown one.)
struct VectorDestination {
    jpeg_destination_mgr base {};
    std::vector<std::uint8_t> bytes;
};

constexpr std::size_t kFirstOutputBytes = 16384;

// Grows the vector to `size` bytes and points libjpeg at what lies past `used`; a refused
// allocation is the library's out-of-memory error, reported after the exception is gone.
boolean GrowDestination(j_compress_ptr info, std::size_t size, std::size_t used)
{
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    bool grown = true;
    try {
        destination->bytes.resize(size);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        JumpBack(reinterpret_cast<j_common_ptr>(info));
    }
    destination->base.next_output_byte = destination->bytes.data() + used;
    destination->base.free_in_buffer = size - used;
    return TRUE;
}

void StartDestination(j_compress_ptr info)
{
    GrowDestination(info, kFirstOutputBytes, 0);
}

// Called when the whole vector is full.
boolean EmptyDestination(j_compress_ptr info)
{
    const std::size_t used = reinterpret_cast<VectorDestination*>(info->dest)->bytes.size();
    return GrowDestination(info, used * 2, used);
}

void EndDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    destination->bytes.resize(destination->bytes.size() - destination->base.free_in_buffer);
}

struct Compressor {
    jpeg_compress_struct info {};
    VectorDestination destination;
    ~Compressor() { jpeg_destroy_compress(&info); }
};

// Every 8 x 8 block of a component costs at least one bit of entropy-coded data (its DC symbol),
// so a frame of more blocks than the rest of the file has bits is refused before decoding.
bool DataCanFillBlocks(const jpeg_decompress_struct& info)
{
    std::uint64_t blocks = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        blocks = std::max(blocks, BlocksOf(component));
    }
    const std::size_t remaining = info.src ? info.src->bytes_in_buffer : 0;
    return blocks / 8 <= remaining;
}

std::uint32_t Get16(const std::uint8_t* p, bool little) { return little ? p[0] | p[1] << 8 : p[0] << 8 | p[1]; }

std::uint32_t Get32(const std::uint8_t* p, bool little)
{
    return little ? static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24
                  : static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1] << 16 | p[2] << 8 | p[3]);
}

} // namespace

int ReadJpegOrientation(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 32 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 0;
    // The TIFF header is looked for at offsets 1 to 15 (normally right after "Exif\0\0").
    std::size_t tiff = 0;
    bool little = false;
    for (std::size_t offset = 1; offset <= 15 && offset + 8 <= size; ++offset) {
        const std::uint8_t* p = data + offset;
        if (p[0] == 0x49 && p[1] == 0x49 && p[2] == 0x2A && p[3] == 0x00) {
            tiff = offset;
            little = true;
            break;
        }
        if (p[0] == 0x4D && p[1] == 0x4D && p[2] == 0x00 && p[3] == 0x2A) {
            tiff = offset;
            break;
        }
    }
    if (tiff == 0)
        return 0;
    const std::uint64_t directory = tiff + static_cast<std::uint64_t>(Get32(data + tiff + 4, little));
    if (directory + 2 > size)
        return 0;
    const std::uint32_t count = Get16(data + directory, little);
    if (directory + 2 + static_cast<std::uint64_t>(count) * 12 > size)
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + directory + 2 + i * 12;
        if (Get16(entry, little) != 0x0112)
            continue;
        if (Get16(entry + 2, little) != 3 || Get32(entry + 4, little) != 1)
            return 0;
        const std::uint32_t value = Get16(entry + 8, little);
        return value < 9 ? static_cast<int>(value) : 0;
    }
    return 0;
}

namespace {

// What a decode builds, kept where libjpeg's long jump leaves it as last written.
struct JpegDecoding {
    Decompressor d;
    ErrorManager errors;
    const std::uint8_t* data { nullptr };
    std::size_t size { 0 };
    bool bottomFirst { false };
    bool headerRead { false };
    bool started { false };
    std::vector<std::uint8_t> buffer;
    std::size_t rowBytes { 0 };
};

void ReadJpegHeader(JpegDecoding& j)
{
    jpeg_create_decompress(&j.d.info);
    j.d.progress.base.progress_monitor = LimitScans;
    j.d.info.progress = &j.d.progress.base;
    j.d.info.mem->max_memory_to_use = kMaxImageBytes;
    jpeg_mem_src(&j.d.info, j.data, static_cast<unsigned long>(j.size));
    jpeg_save_markers(&j.d.info, JPEG_APP0 + 1, 0xFFFF);
    j.headerRead = jpeg_read_header(&j.d.info, TRUE) == JPEG_HEADER_OK;
}

void StartJpegDecompress(JpegDecoding& j)
{
    j.d.info.out_color_space = JCS_RGB;
    j.started = jpeg_start_decompress(&j.d.info);
}

void ReadJpegRows(JpegDecoding& j)
{
    jpeg_decompress_struct& info = j.d.info;
    const std::size_t height = info.output_height;
    while (info.output_scanline < info.output_height) {
        const std::size_t n = info.output_scanline;
        JSAMPROW row = j.buffer.data() + j.rowBytes * (j.bottomFirst ? height - 1 - n : n);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return;
    }
    jpeg_finish_decompress(&info);
}

// What an encode builds.
struct JpegEncoding {
    Compressor c;
    ErrorManager errors;
    int width { 0 };
    int height { 0 };
    int channels { 0 };
    int rowBytes { 0 };
    int quality { 0 };
    bool bottomFirst { false };
    const std::uint8_t* pixels { nullptr };
    std::vector<std::uint8_t> row;
};

void WriteJpegImage(JpegEncoding& e)
{
    jpeg_compress_struct& info = e.c.info;
    jpeg_create_compress(&info);
    VectorDestination& destination = e.c.destination;
    destination.base.init_destination = StartDestination;
    destination.base.empty_output_buffer = EmptyDestination;
    destination.base.term_destination = EndDestination;
    info.dest = &destination.base;
    info.image_width = static_cast<JDIMENSION>(e.width);
    info.image_height = static_cast<JDIMENSION>(e.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, e.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int n = static_cast<int>(info.next_scanline);
        const std::uint8_t* source = e.pixels + static_cast<std::size_t>(e.bottomFirst ? e.height - 1 - n : n) * e.rowBytes;
        JSAMPROW line;
        if (e.channels == 3) {
            line = const_cast<JSAMPROW>(source);
        } else {
            for (int x = 0; x < e.width; ++x)
                std::memcpy(e.row.data() + x * 3, source + static_cast<std::size_t>(x) * e.channels, 3);
            line = e.row.data();
        }
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
}

} // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    if (!data || size < 4)
        return false;
    JpegDecoding j;
    InstallErrorManager(j.errors);
    j.d.info.err = &j.errors.base;
    j.data = data;
    j.size = size;
    j.bottomFirst = bottomFirst;
    if (!RunUnderLongJump(j.errors.jump, j, ReadJpegHeader) || !j.headerRead)
        return false;
    jpeg_decompress_struct& d = j.d.info;
    int orientation = 0;
    for (jpeg_saved_marker_ptr m = d.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            orientation = ReadJpegOrientation(m->data, m->data_length);
    }
    const int width = static_cast<int>(d.image_width);
    const int height = static_cast<int>(d.image_height);
    if (!ImageSizeAcceptable(d.image_width, d.image_height, 3) || !DataCanFillBlocks(d))
        return false;
    info.width = width;
    info.height = height;
    info.channels = 3;
    info.rowBytes = width * 3;
    info.orientation = orientation;
    if (!pixels)
        return true;

    std::uint64_t blocks = 0;
    for (int i = 0; i < d.num_components; ++i)
        blocks += BlocksOf(d.comp_info[i]);
    j.d.progress.allowedVisits = blocks * kMaxJpegBlockPasses;
    if (!RunUnderLongJump(j.errors.jump, j, StartJpegDecompress) || !j.started)
        return false;
    if (d.output_components != 3 || static_cast<int>(d.output_width) != width || static_cast<int>(d.output_height) != height)
        return false;
    j.rowBytes = static_cast<std::size_t>(width) * 3;
    j.buffer.resize(j.rowBytes * height);
    if (!RunUnderLongJump(j.errors.jump, j, ReadJpegRows) || d.output_scanline < d.output_height)
        return false;
    *pixels = std::move(j.buffer);
    return true;
}

bool EncodeJpeg(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, int quality,
    bool bottomFirst, std::vector<std::uint8_t>& out)
{
    if (!pixels || channels < 3 || !ImageSizeAcceptable(width, height, channels) || rowBytes < width * channels)
        return false;
    JpegEncoding e;
    InstallErrorManager(e.errors);
    e.c.info.err = &e.errors.base;
    e.width = width;
    e.height = height;
    e.channels = channels;
    e.rowBytes = rowBytes;
    e.quality = quality;
    e.bottomFirst = bottomFirst;
    e.pixels = pixels;
    e.row.resize(static_cast<std::size_t>(width) * 3);
    if (!RunUnderLongJump(e.errors.jump, e, WriteJpegImage))
        return false;
    out = std::move(e.c.destination.bytes);
    return true;
}

bool ReadJpeg(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    return DecodeImageFile(path, DecodeJpeg, info, sizeOnly, pixels, bottomFirst);
}

bool WriteJpeg(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    int quality, bool bottomFirst)
{
    std::vector<std::uint8_t> encoded;
    return EncodeJpeg(width, height, channels, rowBytes, pixels, quality, bottomFirst, encoded)
        && ReplaceFileContents(path, encoded);
}
