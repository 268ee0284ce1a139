/*
 * Loads, edits, saves and uploads pictures whose pixels are packed rows of three or four bytes per
 * pixel, bottom row first. LoadFromFile resolves a name and decodes it at once; GetTexture
 * rebuilds a missing texture from pixels read ahead, kept pixels or the file, in that order.
 * m_decodedAhead marks pixels that exist just for the next upload, so the editing methods clear it
 * and thereby turn them into kept pixels. m_decodeFailed and the file's stamp keep an unreadable
 * file from being read again at each request. Methods call each other with m_lock already held,
 * which works because the lock is re-entrant.
 */
#include "Plinth/display/Bitmap.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/ImageFiles.h"
#include "Plinth/display/ResampleImage.h"
#include "Plinth/display/ShapeDisplay.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Indexed by the blend index: 0 opaque, 1 alpha, 2 additive.
const int kBlendTable[3] = { ShapeTexture::BlendOpaque, ShapeTexture::BlendAlpha, ShapeTexture::BlendAdditive };

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A colon anywhere counts, so a name with a drive letter is taken as complete even without a
// slash.
bool IsAbsolute(const std::string& name)
{
    return !name.empty() && (name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos);
}

bool SameText(const std::string& a, const std::string& b) { return a.size() == b.size() && Lower(a) == Lower(b); }

std::unique_ptr<ShapeTexture> NewTexture()
{
    return CurrentDisplay ? CurrentDisplay->CreateTexture() : nullptr;
}

} // namespace

// Maps the text from the last dot on to a type code, 0 when unknown. "A.PNG" gives 4, while
// "a.png.bak" gives 0 because just ".bak" is looked at.
int GetImageFileType(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return 0;
    const std::string extension = Lower(name.substr(dot));
    const std::pair<const char*, int> types[] = {
        { ".jpg", 5 }, { ".jpeg", 5 }, { ".png", 4 }, { ".bmp", 1 }, { ".tga", 2 }, { ".gif", 3 }, { ".webp", 6 },
    };
    for (const auto& [text, type] : types) {
        if (extension.find(text) != std::string::npos)
            return type;
    }
    return 0;
}

Bitmap::Bitmap() = default;

Bitmap::~Bitmap()
{
    if (m_cache)
        m_cache->ForgetDecodeAhead(this);
    Clear();
    if (m_cache) {
        m_pinned = false;
        m_cache->Remove(this);
    }
}

// Enters the name's folder and asks where that is: "img/a.png" asked for in "/data/" becomes
// "/data/img/" plus "a.png". If the folder cannot be entered, the whole name is appended to the
// current folder instead. Push and pop put the caller's folder back on both ways.
std::string Bitmap::ResolvePath(const std::string& name)
{
    if (IsAbsolute(name))
        return name;
    std::string folder, file;
    SplitPath(name, folder, file);
    PushCurrentFolder();
    std::string path;
    if (folder.empty() || GetFileSystem()->SetCurrentFolder(folder.c_str()) == 0)
        path = GetCurrentFolder() + file;
    else
        path = GetCurrentFolder() + name;
    PopCurrentFolder();
    return path;
}

bool Bitmap::LoadFromFile(const std::string& name, int mode)
{
    if (name.empty())
        return false;
    std::string folder, file;
    SplitPath(name, folder, file);
    bool same;
    {
        CS_AutoLock lock(m_lock);
        // The name is compared with the resolved path, ignoring case, so a repeated full path
        // counts as the same picture and keeps its present texture until the decode replaces it.
        same = SameText(name, m_path) && SameText(file, m_name);
    }
    // Resolved before the bitmap's lock is taken: the folder stack has a lock of its own.
    const std::string resolved = same ? std::string() : ResolvePath(name);
    std::string path;
    {
        CS_AutoLock lock(m_lock);
        // Loading names the picture's source anew, which may read now where it failed before.
        m_decodeFailed = false;
        if (!same) {
            m_name = file;
            m_texture.reset();
            m_pixels.clear();
            m_pixels.shrink_to_fit();
            m_path = resolved;
        }
        path = m_path;
    }
    const int type = GetImageFileType(file);
    // An unknown extension fails only here, after the new name and path have been recorded.
    if (type == 0)
        return false;
    return Decode(path, type, mode);
}

// Decodes twice: first without a pixel buffer for size and channels, then, unless only the size is
// wanted, for the pixels. A file that fails the first pass leaves the bitmap's fields untouched,
// which lets ReadFile try another format.
bool Bitmap::ReadCodedFile(const std::string& path, bool sizeOnly, int type)
{
    std::vector<std::uint8_t> data;
    if (!ReadFileToMemory(path, data))
        return false;
    ImageInfo info;
    const ImageDecoder decode = type == 4 ? DecodePng : type == 5 ? DecodeJpeg : DecodeWebp;
    if (!decode(data.data(), data.size(), info, nullptr, true))
        return false;
    m_type = type;
    m_format = info.channels == 4 ? FormatRGBA : FormatRGB;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    // Orientations 5 to 8 lie on their side, so a 4000x3000 JPEG with orientation 6 reports
    // 3000x4000. A size-only load never turns any pixels and needs the swap here.
    const bool turned = type == 5 && info.orientation >= 5 && info.orientation <= 8;
    m_width = turned ? info.height : info.width;
    m_height = turned ? info.width : info.height;
    if (sizeOnly)
        return true;
    std::vector<std::uint8_t> pixels;
    if (!decode(data.data(), data.size(), info, &pixels, true))
        return false;
    m_pixels = std::move(pixels);
    // Back to the stored size, because Flip and Rotate90 work on the pixels as they lie in memory;
    // Rotate90 then swaps the two itself.
    m_width = info.width;
    m_height = info.height;
    // Undoes the JPEG orientation. Orientations 5 and 7 need a quarter turn followed by a
    // left-right mirror, in that order.
    switch (type == 5 ? info.orientation : 0) {
    case 2: Flip(1); break;
    case 3: Flip(3); break;
    case 4: Flip(2); break;
    case 5: Rotate90(1); Flip(1); break;
    case 6: Rotate90(1); break;
    case 7: Rotate90(3); Flip(1); break;
    case 8: Rotate90(3); break;
    default: break;
    }
    return true;
}

bool Bitmap::LoadPng(const std::string& path, bool sizeOnly) { return ReadCodedFile(path, sizeOnly, 4); }
bool Bitmap::LoadJpeg(const std::string& path, bool sizeOnly) { return ReadCodedFile(path, sizeOnly, 5); }
bool Bitmap::LoadWebp(const std::string& path, bool sizeOnly) { return ReadCodedFile(path, sizeOnly, 6); }

// Reads BMP, TGA and GIF through parsers that share one signature. Size, format and pixels are set
// only after the parser succeeds, and its message goes to m_lastError when it fails.
bool Bitmap::ReadOwnFormat(const std::string& path, bool sizeOnly, int type)
{
    std::vector<std::uint8_t> data;
    if (!ReadFileToMemory(path, data)) {
        if (type == 1)
            m_lastError = "File not found.";
        else if (type == 2)
            m_lastError = "file not found.";
        return false;
    }
    DecodedPicture picture;
    std::string error;
    const auto parse = type == 1 ? ParseBmp : type == 2 ? ParseTga : ParseGif;
    if (!parse(data.data(), data.size(), sizeOnly, picture, error)) {
        m_lastError = error;
        return false;
    }
    // Reports success but leaves size, format and pixels as they were; Decode judges failure by
    // missing pixels, not by this result.
    if (type == 3 && picture.width == 0)
        return true; // a GIF without an image reads as nothing
    m_width = picture.width;
    m_height = picture.height;
    m_format = picture.rgba ? FormatRGBA : FormatRGB;
    if (!sizeOnly) {
        m_pixels = std::move(picture.pixels);
    }
    return true;
}

bool Bitmap::LoadBmp(const std::string& path, bool sizeOnly) { return ReadOwnFormat(path, sizeOnly, 1); }
bool Bitmap::LoadTga(const std::string& path, bool sizeOnly) { return ReadOwnFormat(path, sizeOnly, 2); }
bool Bitmap::LoadGif(const std::string& path, bool sizeOnly) { return ReadOwnFormat(path, sizeOnly, 3); }

bool Bitmap::ReadFile(const std::string& path, int type, bool sizeOnly)
{
    bool ok = false;
    switch (type) {
    case 1: ok = LoadBmp(path, sizeOnly); break;
    case 2: ok = LoadTga(path, sizeOnly); break;
    case 3: ok = LoadGif(path, sizeOnly); break;
    // A file may hold the other format than its name says.
    case 4: ok = LoadPng(path, sizeOnly) || LoadJpeg(path, sizeOnly); break;
    case 5: ok = LoadJpeg(path, sizeOnly) || LoadPng(path, sizeOnly); break;
    case 6: ok = LoadWebp(path, sizeOnly); break;
    default: break;
    }
    // For types 4 and 5 ReadCodedFile has already stored the format that was really found, so a
    // JPEG named ".png" keeps type 5.
    if (ok && type != 4 && type != 5)
        m_type = type;
    return ok;
}

// Reads the file and, except for a size-only load, uploads a new texture. Pixels survive only with
// LoadKeepPixels. The lock is held throughout, file reading included.
bool Bitmap::Decode(const std::string& path, int type, int mode)
{
    CS_AutoLock lock(m_lock);
    if (path.empty())
        return false;
    std::unique_ptr<ShapeTexture> texture = NewTexture();
    m_decodedAhead = false;
    // Stamped before it is read: a file written again during the read reads once more afterwards.
    const FileStamp stamp = mode == LoadSizeOnly ? FileStamp() : GetFileSystem()->GetFileStamp(path.c_str());
    const bool ok = ReadFile(path, type, mode == LoadSizeOnly);
    if (mode != LoadSizeOnly) {
        // A size-only load skips this, so it neither sets nor clears the failure mark.
        m_decodeFailed = m_pixels.empty();
        m_failedStamp = m_decodeFailed ? stamp : FileStamp();
        if (!m_decodeFailed) {
            if (texture)
                texture->Upload(m_pixels.data(), m_width, m_height, m_format == FormatRGBA);
            m_texture = std::move(texture);
        }
    }
    if (mode != LoadKeepPixels) {
        m_pixels.clear();
        m_pixels.shrink_to_fit();
    }
    // Comes after the texture is replaced, so the new one gets the mode: alpha for four channels,
    // opaque for three.
    SetBlendMode(m_format == FormatRGBA ? 1 : 0);
    return ok;
}

// The use time is stamped even when the texture exists. The result is null when no texture could
// be made, so callers must test it.
ShapeTexture* Bitmap::GetTexture()
{
    m_lastUse = TimeGetTime();
    if (!m_texture)
        CreateTexture();
    return m_texture.get();
}

// Keeps the pixels and applies the blend index already chosen, unlike UploadDecodedAhead, which
// picks one from the format. The old texture is replaced only once the new upload has succeeded.
bool Bitmap::UploadPixels()
{
    std::unique_ptr<ShapeTexture> texture = NewTexture();
    if (!texture || !texture->Upload(m_pixels.data(), m_width, m_height, m_format == FormatRGBA))
        return false;
    m_texture = std::move(texture);
    SetBlendMode(m_blendIndex);
    return true;
}

bool Bitmap::CreateTexture()
{
    CS_AutoLock lock(m_lock);
    // Tested again under the lock: of two threads that both found no texture, the second finds the
    // one the first has made.
    if (m_texture)
        return true;
    m_lastUse = TimeGetTime();
    // A picture that could not be read is not read again at every frame, only once its file has
    // been written again.
    if (m_decodeFailed && GetFileSystem()->GetFileStamp(m_path.c_str()) == m_failedStamp)
        return false;
    // Must come before the test for kept pixels, since both kinds live in m_pixels; these are
    // freed after the upload, kept ones stay.
    if (m_decodedAhead && !m_pixels.empty())
        return UploadDecodedAhead();
    if (!m_pixels.empty())
        return UploadPixels();
    // The pixels are kept through the decode so that they still exist when DropDecodedPixels runs
    // the cache's callback.
    if (!Decode(m_path, GetImageFileType(m_path), LoadKeepPixels))
        return false;
    DropDecodedPixels();
    return true;
}

// Checks under the lock, reads without it so that drawing is not held up, then locks again to hand
// the pixels over. No texture is made here; CreateTexture does that later.
bool Bitmap::DecodeAhead()
{
    std::string path;
    {
        CS_AutoLock lock(m_lock);
        if (m_texture || !m_pixels.empty() || m_path.empty() || m_decodeFailed)
            return false;
        path = m_path;
    }
    // Read into a bitmap of its own, so that this one's size and format never change under a
    // thread that draws it meanwhile.
    Bitmap read;
    if (!read.ReadFile(path, GetImageFileType(path), false) || read.m_pixels.empty())
        return false;
    CS_AutoLock lock(m_lock);
    // Everything is checked again, as the bitmap may have been loaded, edited or given another
    // path during the read. The size and format must equal those already known, so a bitmap still
    // at 0x0 takes nothing, and a file that grew from 64x64 to 128x128 is left for CreateTexture
    // to read.
    if (m_texture || !m_pixels.empty() || m_path != path || read.m_width != m_width || read.m_height != m_height
        || read.m_format != m_format)
        return false;
    m_pixels = std::move(read.m_pixels);
    m_decodedAhead = true;
    m_lastUse = TimeGetTime();
    return true;
}

bool Bitmap::IsDecodedAhead()
{
    CS_AutoLock lock(m_lock);
    return m_decodedAhead && !m_pixels.empty();
}

void Bitmap::DropDecodedAhead()
{
    CS_AutoLock lock(m_lock);
    // Without the mark the pixels are kept ones and must stay.
    if (!m_decodedAhead)
        return;
    m_decodedAhead = false;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

// The end of a decode whose reading was done ahead: the texture from the pixels, which then go.
bool Bitmap::UploadDecodedAhead()
{
    m_decodedAhead = false;
    std::unique_ptr<ShapeTexture> texture = NewTexture();
    if (texture)
        texture->Upload(m_pixels.data(), m_width, m_height, m_format == FormatRGBA);
    m_texture = std::move(texture);
    SetBlendMode(m_format == FormatRGBA ? 1 : 0);
    DropDecodedPixels();
    return true;
}

// A decode's end: the cache hears of the new texture and the pixels it came from go.
void Bitmap::DropDecodedPixels()
{
    // The callback runs while both the new texture and its pixels are present.
    if (m_cache) {
        if (ImageCacheCallback callback = m_cache->GetCallback())
            callback(0, this);
    }
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

// Pixels, size and path stay, so the next GetTexture can rebuild. Clearing the failure mark allows
// one more read even if the file has not changed.
void Bitmap::ReleaseTexture()
{
    CS_AutoLock lock(m_lock);
    m_texture.reset();
    m_decodeFailed = false;
}

// The name and path are kept, so a later GetTexture can read the file again.
void Bitmap::Clear()
{
    CS_AutoLock lock(m_lock);
    m_decodedAhead = false;
    m_decodeFailed = false;
    m_texture.reset();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = m_type = 0;
    m_format = FormatRGBA;
    m_blendIndex = 0;
}

// Takes tightly packed rows in either order and stores them bottom row first. The old pixels and
// texture go before the arguments are checked, so a refused call leaves neither. It also fails
// without a display, as it needs a texture.
bool Bitmap::SetPixels(const std::uint8_t* pixels, int width, int height, int format, bool topRowFirst)
{
    CS_AutoLock lock(m_lock);
    m_decodedAhead = false;
    m_decodeFailed = false;
    m_pixels.clear();
    m_texture.reset();
    const int b = format == FormatRGBA ? 4 : 3;
    // Checked before the sizes are multiplied and memory is allocated.
    if (!pixels || !ImageSizeAcceptable(width, height, b))
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * b;
    std::vector<std::uint8_t> copy(row * height);
    for (int i = 0; i < height; ++i) {
        // With three rows given top first, memory row 0 takes source row 2, the bottom of the
        // picture.
        const int source = topRowFirst ? height - 1 - i : i;
        std::memcpy(copy.data() + row * i, pixels + row * source, row);
    }
    std::unique_ptr<ShapeTexture> texture = NewTexture();
    if (!texture || !texture->Upload(copy.data(), width, height, format == FormatRGBA))
        return false;
    // Nothing is stored until the upload has succeeded, so pixels, texture and size change
    // together.
    m_pixels = std::move(copy);
    m_texture = std::move(texture);
    m_width = width;
    m_height = height;
    m_format = format == FormatRGBA ? FormatRGBA : FormatRGB;
    SetBlendMode(m_format == FormatRGBA ? 1 : 0);
    return true;
}

// Changes the pixels in memory and leaves the texture alone. Alpha is dropped on the way to RGB
// and set to 255 on the way to RGBA. Pixels already in the wanted format count as success.
bool Bitmap::ConvertFormat(int format)
{
    CS_AutoLock lock(m_lock);
    m_decodedAhead = false;
    if (m_pixels.empty())
        return false;
    const int target = format == FormatRGBA ? FormatRGBA : FormatRGB;
    if (target != m_format) {
        const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
        const int from = BytesPerPixel();
        const int to = target == FormatRGBA ? 4 : 3;
        std::vector<std::uint8_t> converted(count * to);
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(converted.data() + i * to, m_pixels.data() + i * from, 3);
            if (to == 4)
                converted[i * 4 + 3] = 255;
        }
        m_pixels = std::move(converted);
        m_format = target;
    }
    return m_format == format;
}

bool Bitmap::Crop(int x, int y, int width, int height, bool keepPixels)
{
    // Pixels worked on are kept pixels from here on, not ones read ahead for the texture.
    m_decodedAhead = false;
    // Edits need pixels, so a bitmap that holds just a texture reads its file again.
    if (m_pixels.empty())
        Decode(m_path, GetImageFileType(m_path), LoadKeepPixels);
    if (m_pixels.empty())
        return false;
    // Sums are made in 64 bits so that a huge width cannot overflow before it is clamped. In a
    // picture 100 wide, x 90 with width 20 gives left 90 and right 100, so 10 columns remain.
    const auto clampTo = [](std::int64_t v, std::int64_t hi) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, hi)); };
    const int left = clampTo(x, m_width);
    const int top = clampTo(y, m_height);
    const int right = clampTo(static_cast<std::int64_t>(left) + width, m_width);
    const int bottom = clampTo(static_cast<std::int64_t>(top) + height, m_height);
    const int w = right - left;
    const int h = bottom - top;
    if (w < 1 || h < 1)
        return false;
    const int b = BytesPerPixel();
    std::vector<std::uint8_t> cropped(static_cast<std::size_t>(w) * h * b);
    for (int row = 0; row < h; ++row) {
        // Picture row top + row sits at memory row height - 1 - (top + row).
        const std::uint8_t* source = m_pixels.data()
            + (static_cast<std::size_t>(m_height - 1 - (top + row)) * m_width + left) * b;
        // Both sides count rows from the bottom: with height 10, top 2 and 3 rows kept, the first
        // picture row is copied from memory row 7 to memory row 2.
        std::memcpy(cropped.data() + static_cast<std::size_t>(h - 1 - row) * w * b, source, static_cast<std::size_t>(w) * b);
    }
    m_pixels = std::move(cropped);
    m_width = w;
    m_height = h;
    // Dropped first, so a failed upload does not leave the uncropped texture in place.
    m_texture.reset();
    UploadPixels();
    SetBlendMode(m_blendIndex);
    if (!keepPixels) {
        m_pixels.clear();
        m_pixels.shrink_to_fit();
    }
    return true;
}

bool Bitmap::Resize(int width, int height, bool rebuild)
{
    m_decodedAhead = false;
    // Without rebuild just the recorded size changes and the pixels go; the texture stays as it
    // is.
    if (!rebuild) {
        m_width = width;
        m_height = height;
        m_pixels.clear();
        m_pixels.shrink_to_fit();
        return true;
    }
    CS_AutoLock lock(m_lock);
    // False here means there was nothing to do, not that something failed.
    if (width == m_width && height == m_height)
        return false;
    // Decode also sets the width and height back to the file's own, which is the source size that
    // ResampleImage needs below.
    if (m_pixels.empty())
        Decode(m_path, GetImageFileType(m_path), LoadKeepPixels);
    if (m_pixels.empty() || !ImageSizeAcceptable(width, height, BytesPerPixel()))
        return false;
    std::vector<std::uint8_t> resized(static_cast<std::size_t>(width) * height * BytesPerPixel());
    ResampleImage(m_width, m_height, BytesPerPixel(), m_pixels.data(), width, height, resized.data());
    m_pixels = std::move(resized);
    m_width = width;
    m_height = height;
    m_texture.reset();
    const bool uploaded = UploadPixels();
    SetBlendMode(m_blendIndex);
    return uploaded;
}

// Mode 1 mirrors left to right, 2 top to bottom, and 3 does both, which is a half turn. Only the
// pixels change; an existing texture is not updated.
bool Bitmap::Flip(int mode)
{
    m_decodedAhead = false;
    if (m_pixels.empty())
        return false;
    const int b = BytesPerPixel();
    const std::size_t row = static_cast<std::size_t>(m_width) * b;
    if (mode == 1 || mode == 3) {
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t* line = m_pixels.data() + row * y;
            // Swaps whole pixels from the outside in: in a row of five, 0 with 4 and 1 with 3,
            // while the middle one stays.
            for (int l = 0, r = m_width - 1; l < r; ++l, --r)
                std::swap_ranges(line + l * b, line + l * b + b, line + r * b);
        }
    }
    if (mode == 2 || mode == 3) {
        for (int t = 0, u = m_height - 1; t < u; ++t, --u)
            std::swap_ranges(m_pixels.data() + row * t, m_pixels.data() + row * t + row, m_pixels.data() + row * u);
    }
    return true;
}

// Mode 1 turns clockwise, 3 counter-clockwise and 2 by a half turn; any other mode changes nothing
// and still succeeds. Like Flip, it leaves the texture alone.
bool Bitmap::Rotate90(int mode)
{
    m_decodedAhead = false;
    if (m_pixels.empty())
        return false;
    if (mode == 2)
        return Flip(3);
    if (mode != 1 && mode != 3)
        return true;
    const int b = BytesPerPixel();
    const int W = m_width, H = m_height;
    std::vector<std::uint8_t> turned(m_pixels.size());
    // In picture coordinates (top-left origin): clockwise, new (x, y) is old (y, H - 1 - x);
    // counter-clockwise, new (x, y) is old (W - 1 - y, x). Memory rows run bottom first.
    const int newW = H, newH = W;
    for (int y = 0; y < newH; ++y) {
        std::uint8_t* target = turned.data() + static_cast<std::size_t>(newH - 1 - y) * newW * b;
        for (int x = 0; x < newW; ++x) {
            // Clockwise on a 3x2 picture, new (0, 0) comes from old (0, 1): the bottom left corner
            // becomes the top left one, copied from memory row 0 to memory row 2.
            const int ox = mode == 1 ? y : W - 1 - y;
            const int oy = mode == 1 ? H - 1 - x : x;
            const std::uint8_t* source = m_pixels.data() + (static_cast<std::size_t>(H - 1 - oy) * W + ox) * b;
            std::memcpy(target + static_cast<std::size_t>(x) * b, source, b);
        }
    }
    m_pixels = std::move(turned);
    m_width = newW;
    m_height = newH;
    return true;
}

// Needs pixels in memory and does not read the file to get them. The extension picks the encoder;
// TGA and GIF have none here and give false.
bool Bitmap::SaveToFile(const std::string& name)
{
    if (m_pixels.empty())
        return false;
    std::string folder, file;
    SplitPath(name, folder, file);
    const std::string recorded = IsAbsolute(name) ? name : GetCurrentFolder() + file;
    const int type = GetImageFileType(file);
    const int channels = BytesPerPixel();
    const int rowBytes = m_width * channels;
    bool ok = false;
    switch (type) {
    case 1: ok = SaveBmp(name); break;
    case 4: ok = WritePng(name, m_width, m_height, channels, rowBytes, m_pixels.data(), true); break;
    case 5: ok = WriteJpeg(name, m_width, m_height, channels, rowBytes, m_pixels.data(), 90, true); break;
    case 6: ok = WriteWebp(name, m_width, m_height, channels, rowBytes, m_pixels.data(), 90, true); break;
    default: break;
    }
    if (!ok)
        return false;
    // Reached only after a successful write: the bitmap now stands for the saved file, and later
    // rebuilds read from it.
    m_name = file;
    m_path = recorded;
    m_type = type;
    return true;
}

bool Bitmap::SaveBmp(const std::string& path)
{
    if (m_pixels.empty())
        return false;
    std::vector<std::uint8_t> encoded;
    // The file is not touched when encoding fails, since the second call is then skipped.
    if (!EncodeBmp(m_width, m_height, BytesPerPixel(), m_pixels.data(), encoded) || !ReplaceFileContents(path, encoded)) {
        m_lastError = "save bmp " + path + " failed.";
        return false;
    }
    return true;
}

void Bitmap::SetBlendMode(int index)
{
    // Stored even without a texture, so that UploadPixels can apply it later. An index outside 0
    // to 2 is remembered but leaves the texture's mode unchanged.
    m_blendIndex = index;
    if (m_texture && index >= 0 && index < 3)
        m_texture->SetBlendMode(kBlendTable[index]);
}
