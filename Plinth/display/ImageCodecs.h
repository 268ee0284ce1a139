#pragma once
// PNG, JPEG and WebP reading and writing over libpng, libjpeg and libwebp, through the engine's
// file system. Pixel buffers are rows of width x channels bytes (red first, no padding), bottom
// row first when bottomFirst is set. Readers hand out a buffer only when the whole picture was
// decoded. Writers encode into memory and then replace the file in one step (ReplaceFileContents),
// so a failed save leaves the old file as it was.

#include "Plinth/base/FileReplacement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Hostile sizes are refused before anything is allocated for them.
constexpr int kMaxImageDimension = 16384;
constexpr std::size_t kMaxImageBytes = std::size_t(256) << 20;
constexpr std::size_t kMaxImageFileBytes = std::size_t(128) << 20;
// A JPEG of more scans is refused, and so is one whose scans visit its blocks more often than
// kMaxJpegBlockPasses times on average: each scan is a pass over every block of the components it
// holds, and a real progressive file makes about ten scans of six passes (libjpeg's own: the DC
// twice, the luminance's AC four times, each chroma's AC twice).
constexpr int kMaxJpegScans = 100;
constexpr int kMaxJpegBlockPasses = 10;
bool ImageSizeAcceptable(std::int64_t width, std::int64_t height, int channels);
// A declared size the file's data cannot fill is refused before the picture is allocated. Where a
// format can describe any number of pixels in a few bytes (a flat lossless WebP, a GIF's background
// around its frame), pictures up to kFreeImagePixels need no backing; larger ones need a byte of data
// for every kPixelsPerDataByte pixels.
constexpr std::int64_t kFreeImagePixels = std::int64_t(1) << 22;
constexpr std::int64_t kPixelsPerDataByte = 1024;
bool ImagePixelsBackedByData(std::int64_t pixels, std::size_t dataBytes);

struct ImageInfo {
    int width { 0 };
    int height { 0 };
    int channels { 0 }; // 3 RGB or 4 RGBA as read
    int rowBytes { 0 };
    int orientation { 0 }; // EXIF orientation of a JPEG, 0 when none
};

// Decoding and encoding in memory; pixels may be null for the size only.
bool DecodePng(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool DecodeWebp(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool EncodePng(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, bool bottomFirst,
    std::vector<std::uint8_t>& out);
bool EncodeJpeg(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, int quality,
    bool bottomFirst, std::vector<std::uint8_t>& out);
bool EncodeWebp(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, int quality,
    bool bottomFirst, std::vector<std::uint8_t>& out);

// The orientation (1-8) in the data of a JPEG APP1 segment that begins "Exif\0\0"; 0 when there
// is none or the directory does not fit.
int ReadJpegOrientation(const std::uint8_t* app1, std::size_t size);

// Files through the global file system.
using ImageDecoder = bool (*)(const std::uint8_t*, std::size_t, ImageInfo&, std::vector<std::uint8_t>*, bool);
bool DecodeImageFile(const std::string& path, ImageDecoder decode, ImageInfo& info, bool sizeOnly,
    std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool ReadFileToMemory(const std::string& path, std::vector<std::uint8_t>& data);

bool ReadPng(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool ReadJpeg(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool ReadWebp(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst);
bool WritePng(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    bool bottomFirst);
bool WriteJpeg(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    int quality, bool bottomFirst);
bool WriteWebp(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    int quality, bool bottomFirst);
