#pragma once
// A picture: its logical size, pixel format, optionally its pixels, and the display texture made
// from them. A bitmap normally keeps only its texture and its file's path; the pixels are read
// again whenever the texture has to be made again (after the drawing surface was lost).
//
// Pixels are rows of 3 (RGB) or 4 (RGBA) bytes a pixel, red first, unpadded, bottom row first.
// Coordinates given to bitmap operations count from the top-left corner.

#include "Plinth/base/cslock.h"
#include "Plinth/base/FileStamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ImageCache;
class ShapeTexture;

// 0 none, 1 BMP, 2 TGA, 3 GIF, 4 PNG, 5 JPEG, 6 WebP, judged by the text after the last ".".
int GetImageFileType(const std::string& name);

class Bitmap {
public:
    enum : int { FormatRGB = 0, FormatRGBA = 1 };
    // Decode and make the texture, dropping the pixels; the size only; decode and keep the pixels.
    enum : int { LoadDecode = 0, LoadSizeOnly = 1, LoadKeepPixels = 2 };

    Bitmap();
    virtual ~Bitmap();

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    bool LoadFromFile(const std::string& name, int mode);
    bool Decode(const std::string& path, int type, int mode);
    bool LoadPng(const std::string& path, bool sizeOnly);
    bool LoadJpeg(const std::string& path, bool sizeOnly);
    bool LoadWebp(const std::string& path, bool sizeOnly);
    bool LoadBmp(const std::string& path, bool sizeOnly);
    bool LoadTga(const std::string& path, bool sizeOnly);
    bool LoadGif(const std::string& path, bool sizeOnly);

    // The texture, made first when there is none; null when the picture cannot be read. A picture
    // that could not be read is read again only once its file has been written again (another
    // stamp), its texture released or the bitmap given another file or pixels: never at every
    // frame. Notes the time (TimeGetTime) as the picture's last use.
    ShapeTexture* GetTexture();
    bool CreateTexture();
    // Lets the texture go; the next GetTexture makes it again from the pixels or the file, which is
    // read once more even where it could not be read before.
    void ReleaseTexture();
    // Reads and decodes the file's pixels ahead of the first drawing, on any thread, so that
    // making the texture then only uploads them (and lets them go, as a decode there would).
    // Nothing happens when the texture or pixels are there already or the picture has no file;
    // a texture made meanwhile wins and the pixels read ahead are thrown away.
    bool DecodeAhead();
    // Whether the pixels held are only the ones read ahead, waiting for the texture.
    bool IsDecodedAhead();
    // Lets pixels read ahead go, for a picture that was not drawn after all.
    void DropDecodedAhead();
    void Clear();

    bool SetPixels(const std::uint8_t* pixels, int width, int height, int format, bool topRowFirst);
    bool ConvertFormat(int format);
    bool Crop(int x, int y, int width, int height, bool keepPixels);
    bool Resize(int width, int height, bool rebuild);
    // 1 mirrors left to right, 2 top to bottom, 3 both.
    bool Flip(int mode);
    // 1 a quarter turn clockwise, 3 counter-clockwise, 2 a half turn.
    bool Rotate90(int mode);
    bool SaveToFile(const std::string& name);
    bool SaveBmp(const std::string& path);
    // 0 opaque, 1 alpha blending, 2 additive.
    void SetBlendMode(int index);

    // The path a name resolves to: the name itself when absolute, else the folder the name
    // leads to from the current folder, followed by the file name.
    static std::string ResolvePath(const std::string& name);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetType() const { return m_type; }
    int GetFormat() const { return m_format; }
    int GetBlendIndex() const { return m_blendIndex; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetLastError() const { return m_lastError; }
    bool HasPixels() const { return !m_pixels.empty(); }
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }
    ShapeTexture* PeekTexture() const { return m_texture.get(); }
    // When the texture was last asked for (TimeGetTime).
    std::uint32_t GetLastUse() const { return m_lastUse; }
    // Whether a released texture can be made again: from the kept pixels or the file.
    bool CanRemakeTexture() const { return !m_pixels.empty() || !m_path.empty(); }
    bool IsPinned() const { return m_pinned; }
    void SetPinned(bool pinned) { m_pinned = pinned; }
    ImageCache* GetCache() const { return m_cache; }
    void SetCache(ImageCache* cache) { m_cache = cache; }

private:
    int BytesPerPixel() const { return m_format == FormatRGBA ? 4 : 3; }
    bool UploadPixels();
    bool ReadCodedFile(const std::string& path, bool sizeOnly, int type);
    bool ReadOwnFormat(const std::string& path, bool sizeOnly, int type);
    bool ReadFile(const std::string& path, int type, bool sizeOnly);
    bool UploadDecodedAhead();
    void DropDecodedPixels();

    int m_width { 0 };
    int m_height { 0 };
    int m_type { 0 };
    int m_format { FormatRGBA };
    int m_blendIndex { 0 };
    std::unique_ptr<ShapeTexture> m_texture;
    std::string m_name;
    std::string m_path;
    std::string m_lastError;
    std::vector<std::uint8_t> m_pixels;
    CS_Lock m_lock;
    ImageCache* m_cache { nullptr };
    bool m_pinned { false };
    std::uint32_t m_lastUse { 0 };
    // The pixels are the file's, read ahead for the texture, and go once it is made.
    bool m_decodedAhead { false };
    // The file could not be decoded; it is not tried again while it keeps the stamp it had then,
    // until the texture is released or the bitmap is given another source.
    bool m_decodeFailed { false };
    FileStamp m_failedStamp;
};
