#pragma once
// An OpenGL ES 1.1 texture. The picture sits in the last rows of the GL texture (which may be
// padded to powers of two) and is addressed from the far end, so nothing outside it is sampled.
// A texture made with an atlas (the display's text strips) is a slot of one of the atlas's shared
// pages instead, its picture in the slot's last rows: the GL name and texture size are the page's,
// and GetOriginX and GetFlipBase place the slot in it.

#include "Plinth/display/ShapeTexture.h"
#include "Plinth/display/TextAtlas.h"

#include <cstdint>

class glesTexture : public ShapeTexture {
public:
    explicit glesTexture(ShapeDisplay* owner, TextAtlas* atlas = nullptr);
    ~glesTexture() override;

    bool Upload(const void* pixels, int width, int height, bool hasAlpha) override;
    void Release() override;
    bool SetAlphaTest(int value) override;

    unsigned GetName() const { return m_name; }
    int GetTextureWidth() const { return m_textureWidth; }
    int GetTextureHeight() const { return m_textureHeight; }
    // The first column of the picture's slot, and the row just past its slot, in texels of the GL
    // texture: 0 and the texture height for a texture of its own.
    int GetOriginX() const { return m_slot.x; }
    int GetFlipBase() const { return m_inAtlas ? m_slot.y + m_slot.height : m_textureHeight; }
    // Numbers the texture's contents: every upload gives a number no texture had before; 0 while it
    // holds none. A recorded frame names its textures by it, so new pixels make the frame differ.
    // A slot answers with its page's number, which every upload into the page renews.
    std::uint64_t GetContentId() const;
    // A display recorded a draw of this texture that it has not submitted yet: before the pixels
    // change or go, that recording is drawn (glesDisplay::SubmitRecording).
    void NoteRecordedUse(std::uint64_t recording) { m_recording = recording; }

private:
    // Whether a recorded draw of this texture waits to be submitted.
    bool DrawPending() const;
    void SubmitPendingUse();
    bool UploadToAtlas(const void* pixels, int width, int height);

    TextAtlas* m_atlas { nullptr };
    bool m_inAtlas { false };
    TextAtlas::Slot m_slot;
    unsigned m_name { 0 };
    std::uint64_t m_contentId { 0 };
    std::uint64_t m_recording { 0 };
    int m_textureWidth { 0 };
    int m_textureHeight { 0 };
};

// Clamped edges, nearest filtering and no mipmaps for the bound texture.
void SetDefaultTextureParameters();
// A contents number no texture had before.
std::uint64_t NewTextureContentId();

// Whether textures of any size can be made, and the largest side (0 or less: no limit); both are
// read from GL by every glesDisplay::Init and may be set by tests to force the padded path.
extern bool NpotTexturesSupported;
extern int MaxTextureSize;
