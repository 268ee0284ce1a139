// JPEG through libjpeg: read as RGB with the EXIF orientation, written as baseline RGB. Library
// errors come back through a long jump on both paths, so no input ends the program.

#include "Plinth/display/ImageCodecs.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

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

// libjpeg reports to the progress monitor many times a scan while it reads a picture's data. A
// progressive file may hold any number of scans, each costing a pass over every block of the
// picture, so a few bytes a scan could keep the decoder busy for minutes: past kMaxJpegScans the
// picture is refused.
void LimitScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > kMaxJpegScans)
        JumpBack(common);
}

struct Decompressor {
    jpeg_decompress_struct info {};
    jpeg_progress_mgr progress {};
    bool created { false };
    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

struct Compressor {
    jpeg_compress_struct info {};
    bool created { false };
    unsigned char* memory { nullptr };
    unsigned long size { 0 };
    ~Compressor()
    {
        if (created)
            jpeg_destroy_compress(&info);
        std::free(memory);
    }
};

// Every 8 x 8 block of a component costs at least one bit of entropy-coded data (its DC symbol),
// so a frame of more blocks than the rest of the file has bits is refused before decoding.
bool DataCanFillBlocks(const jpeg_decompress_struct& info)
{
    std::uint64_t blocks = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        blocks = std::max<std::uint64_t>(blocks, std::uint64_t(component.width_in_blocks) * component.height_in_blocks);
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

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    if (!data || size < 4)
        return false;
    Decompressor d;
    ErrorManager errors;
    InstallErrorManager(errors);
    d.info.err = &errors.base;
    std::vector<std::uint8_t> buffer;
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.progress.progress_monitor = LimitScans;
    d.info.progress = &d.progress;
    d.info.mem->max_memory_to_use = kMaxImageBytes;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    int orientation = 0;
    for (jpeg_saved_marker_ptr m = d.info.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            orientation = ReadJpegOrientation(m->data, m->data_length);
    }
    const int width = static_cast<int>(d.info.image_width);
    const int height = static_cast<int>(d.info.image_height);
    if (!ImageSizeAcceptable(d.info.image_width, d.info.image_height, 3) || !DataCanFillBlocks(d.info))
        return false;
    info.width = width;
    info.height = height;
    info.channels = 3;
    info.rowBytes = width * 3;
    info.orientation = orientation;
    if (!pixels)
        return true;

    d.info.out_color_space = JCS_RGB;
    if (!jpeg_start_decompress(&d.info))
        return false;
    if (d.info.output_components != 3 || static_cast<int>(d.info.output_width) != width
        || static_cast<int>(d.info.output_height) != height)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    buffer.resize(rowBytes * height);
    while (d.info.output_scanline < d.info.output_height) {
        const int n = static_cast<int>(d.info.output_scanline);
        JSAMPROW row = buffer.data() + rowBytes * (bottomFirst ? height - 1 - n : n);
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&d.info);
    *pixels = std::move(buffer);
    return true;
}

bool EncodeJpeg(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, int quality,
    bool bottomFirst, std::vector<std::uint8_t>& out)
{
    if (!pixels || channels < 3 || !ImageSizeAcceptable(width, height, channels) || rowBytes < width * channels)
        return false;
    Compressor c;
    ErrorManager errors;
    InstallErrorManager(errors);
    c.info.err = &errors.base;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&c.info);
    c.created = true;
    jpeg_mem_dest(&c.info, &c.memory, &c.size);
    c.info.image_width = static_cast<JDIMENSION>(width);
    c.info.image_height = static_cast<JDIMENSION>(height);
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        const int n = static_cast<int>(c.info.next_scanline);
        const std::uint8_t* source = pixels + static_cast<std::size_t>(bottomFirst ? height - 1 - n : n) * rowBytes;
        JSAMPROW line;
        if (channels == 3) {
            line = const_cast<JSAMPROW>(source);
        } else {
            for (int x = 0; x < width; ++x)
                std::memcpy(row.data() + x * 3, source + static_cast<std::size_t>(x) * channels, 3);
            line = row.data();
        }
        jpeg_write_scanlines(&c.info, &line, 1);
    }
    jpeg_finish_compress(&c.info);
    out.assign(c.memory, c.memory + c.size);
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
