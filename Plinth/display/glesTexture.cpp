/*
 * Holds a picture for the display, either in a slot of a shared atlas page or in a GL texture of
 * its own. Upload tries the atlas first for pictures with alpha that fit, and falls back to an own
 * texture when no slot can be had or filled. Draws are recorded and submitted later, so pixels a
 * pending recording still needs must not change: an own texture has that recording submitted
 * first, while a slot is retired and another taken. A successful upload changes the number
 * GetContentId gives, by which a changed frame is told from a repeated one.
 */
#include "Plinth/display/glesTexture.h"

#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ResampleImage.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

bool NpotTexturesSupported = false;
int MaxTextureSize = 0;

namespace {

std::uint64_t g_lastContentId = 0;

} // namespace

void SetDefaultTextureParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter reads mipmaps; without any, the texture would be incomplete
    // and draw as if untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
}

// Shares one counter with Upload, so neither repeats the other's numbers; the first is 1, which
// leaves 0 for no contents.
std::uint64_t NewTextureContentId()
{
    return ++g_lastContentId;
}

glesTexture::glesTexture(ShapeDisplay* owner, TextAtlas* atlas)
    : ShapeTexture(owner)
    , m_atlas(atlas)
{
}

std::uint64_t glesTexture::GetContentId() const
{
    return m_inAtlas ? m_atlas->PageGeneration(m_slot.page) : m_contentId;
}

bool glesTexture::UploadToAtlas(const void* pixels, int width, int height)
{
    const TextAtlas::Format format = TextAtlas::FormatOf(pixels, width, height);
    // The slot is overwritten only if the page format matches, the picture fits and no recorded
    // draw still needs the old pixels; otherwise Release frees or retires it.
    if (m_inAtlas && m_atlas->PageFormat(m_slot.page) == format && TextAtlas::Holds(m_slot, width, height) && !DrawPending()) {
        // The slot takes the new picture in place.
    } else {
        Release();
        if (!m_atlas->Allocate(width, height, format, m_slot))
            return false;
        m_inAtlas = true;
    }
    if (!m_atlas->Upload(m_slot, pixels, width, height)) {
        Release();
        return false;
    }
    m_name = m_atlas->PageName(m_slot.page);
    m_textureWidth = TextAtlas::kPageWidth;
    m_textureHeight = TextAtlas::kPageHeight;
    m_imageWidth = width;
    m_imageHeight = height;
    m_hasAlpha = true;
    return true;
}

glesTexture::~glesTexture()
{
    if (m_name || m_inAtlas)
        Release();
}

bool glesTexture::Upload(const void* pixels, int width, int height, bool hasAlpha)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // A slot of the atlas needs no early submission: a slot still drawn is kept and another taken.
    if (m_atlas && hasAlpha && TextAtlas::Fits(width, height, MaxTextureSize) && UploadToAtlas(pixels, width, height))
        return true;
    SubmitPendingUse();
    const GLenum format = hasAlpha ? GL_RGBA : GL_RGB;
    const int b = hasAlpha ? 4 : 3;
    // Takes away an error left by earlier calls, which the check at the end would mistake for a
    // failed upload.
    glGetError();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    // Rows are packed without gaps: 5 RGB pixels take 15 bytes, where GL's default alignment of 4
    // would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    if (m_name && !m_inAtlas && width <= m_textureWidth && height <= m_textureHeight && hasAlpha == m_hasAlpha) {
        glBindTexture(GL_TEXTURE_2D, m_name);
        // The picture stays in the last rows: 20 rows in a texture 32 high start at row 12.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_textureHeight - height, width, height, format, GL_UNSIGNED_BYTE, pixels);
        m_imageWidth = width;
        m_imageHeight = height;
    } else {
        Release();
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        SetDefaultTextureParameters();
        int tw = NpotTexturesSupported ? width : NextPowerOfTwo(width);
        int th = NpotTexturesSupported ? height : NextPowerOfTwo(height);
        if (MaxTextureSize > 0) {
            tw = std::min(tw, MaxTextureSize);
            th = std::min(th, MaxTextureSize);
        }
        const auto* source = static_cast<const std::uint8_t*>(pixels);
        if (tw == width && th == height) {
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, source);
            m_imageWidth = width;
            m_imageHeight = height;
        } else if (width > tw || height > th) {
            // Too large even for the biggest texture: the picture is stretched to fill it.
            std::vector<std::uint8_t> resampled(static_cast<std::size_t>(tw) * th * b);
            // One side over the limit stretches both: with power-of-two sizes and a limit of 256,
            // 300 by 20 becomes 256 by 32, which is then the image size too.
            ResampleImage(width, height, b, source, tw, th, resampled.data());
            glTexImage2D(GL_TEXTURE_2D, 0, format, tw, th, 0, format, GL_UNSIGNED_BYTE, resampled.data());
            m_imageWidth = tw;
            m_imageHeight = th;
        } else {
            std::vector<std::uint8_t> padded(static_cast<std::size_t>(tw) * th * b, 0);
            const std::size_t rowBytes = static_cast<std::size_t>(width) * b;
            for (int i = 0; i < height; ++i) {
                std::memcpy(padded.data() + static_cast<std::size_t>(th - height + i) * tw * b,
                    source + static_cast<std::size_t>(i) * rowBytes, rowBytes);
            }
            glTexImage2D(GL_TEXTURE_2D, 0, format, tw, th, 0, format, GL_UNSIGNED_BYTE, padded.data());
            m_imageWidth = width;
            m_imageHeight = height;
        }
        m_hasAlpha = hasAlpha;
        m_name = name;
        m_textureWidth = tw;
        m_textureHeight = th;
    }
    // The name is already stored, so Release deletes the texture; a failed upload leaves no
    // picture, not the former one.
    if (glGetError() != GL_NO_ERROR) {
        Release();
        return false;
    }
    m_contentId = ++g_lastContentId;
    return true;
}

bool glesTexture::DrawPending() const
{
    return m_recording != 0 && glesDisplay::IsRecordingPending(m_recording);
}

void glesTexture::SubmitPendingUse()
{
    if (m_recording) {
        glesDisplay::SubmitRecording(m_recording);
        m_recording = 0;
    }
}

void glesTexture::Release()
{
    m_contentId = 0;
    if (m_inAtlas) {
        // The page stays; only the slot is given back, once no pending draw shows it.
        if (DrawPending())
            m_atlas->Retire(m_slot);
        else
            m_atlas->Free(m_slot);
        m_recording = 0;
        m_inAtlas = false;
        m_slot = {};
    } else if (m_name) {
        // Recorded draws refer to this name, so they go out before it is deleted.
        SubmitPendingUse();
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
    m_name = 0;
    m_imageWidth = m_imageHeight = 0;
    m_textureWidth = m_textureHeight = 0;
}

bool glesTexture::SetAlphaTest(int value)
{
    m_alphaTest = value;
    return false;
}
