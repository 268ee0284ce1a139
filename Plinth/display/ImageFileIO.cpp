// Whole-file reading for the picture readers.

#include "Plinth/display/ImageCodecs.h"

#include "Plinth/base/IFileSystem.h"

#include <cstdio>

// The byte limit can refuse what the side limit allows: 8192 x 8192 x 4 is exactly 256 MiB and
// passes, 16384 x 16384 x 4 does not.
bool ImageSizeAcceptable(std::int64_t width, std::int64_t height, int channels)
{
    if (width <= 0 || height <= 0 || channels <= 0 || width > kMaxImageDimension || height > kMaxImageDimension)
        return false;
    // Both factors are at most 2^14 and channels is small, so the product cannot overflow.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(channels)
        <= kMaxImageBytes;
}

// 2048 x 2048 pixels pass with any amount of data; 4096 x 4096 need 16777216 / 1024 = 16384 bytes.
bool ImagePixelsBackedByData(std::int64_t pixels, std::size_t dataBytes)
{
    if (pixels <= kFreeImagePixels)
        return true;
    return static_cast<std::uint64_t>(pixels) / kPixelsPerDataByte <= dataBytes;
}

// The caller's data is replaced only after the whole file was read; on failure it keeps its old
// contents.
bool ReadFileToMemory(const std::string& path, std::vector<std::uint8_t>& data)
{
    IFileSystem* fs = GetFileSystem();
    FileHandle file = fs->Open(path.c_str(), "rb");
    if (!file) {
        std::printf("cannot open input file '%s'\n", path.c_str());
        return false;
    }
    // A failed seek leaves -1, which the size test below refuses before a buffer is allocated.
    std::int64_t size = -1;
    if (fs->Seek(file, 0, 2) == 0)
        size = fs->Tell(file);
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxImageFileBytes) {
        fs->Close(file);
        std::printf("error getting size of '%s'\n", path.c_str());
        return false;
    }
    fs->Seek(file, 0, 0);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    // The file is asked for as one item, so a short read counts as a failure; an empty file
    // succeeds without a read.
    const bool complete = size == 0 || fs->Read(buffer.data(), buffer.size(), 1, file) == 1;
    fs->Close(file);
    if (!complete) {
        std::printf("Could not read %lld bytes of data from file %s\n", static_cast<long long>(size), path.c_str());
        return false;
    }
    data = std::move(buffer);
    return true;
}

bool DecodeImageFile(const std::string& path, ImageDecoder decode, ImageInfo& info, bool sizeOnly,
    std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    std::vector<std::uint8_t> data;
    if (!ReadFileToMemory(path, data))
        return false;
    // Even for the size alone the whole file has been read by now.
    return decode(data.data(), data.size(), info, sizeOnly ? nullptr : pixels, bottomFirst);
}
