#pragma once
// A sprite animation whose frames come from a texture-atlas file in JSON ("JsonFile"): the file
// names the atlas picture and, for every frame, its rectangle in the atlas and where it is drawn.
// Frames play in the order of their names.

#include "Plinth/ui/VC_FrameAnimation.h"

#include <vector>

struct AtlasFrame {
    std::string name;
    // Fractions of the atlas.
    float u { 0.0f };
    float v { 0.0f };
    float width { 0.0f };
    float height { 0.0f };
    // Where the frame is drawn inside the control, in pixels.
    int offsetX { 0 };
    int offsetY { 0 };
};

class VC_Animation : public VC_FrameAnimation {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;

    // Reads the atlas named by the object's "JsonFile" unless it is the one already held.
    void LoadAtlas(LayoutObject& object, const std::string& prefix);
    // The glyph cut to the frame, with the frame's draw offset; the whole glyph at (0, 0) for a
    // frame the atlas does not have.
    ImageProperty FrameImage(int frame, int& offsetX, int& offsetY) const;

    const std::string& GetJsonFile() const { return m_jsonFile; }
    const std::vector<AtlasFrame>& GetFrames() const { return m_frames; }

protected:
    void DrawFrame(int frame) override;

private:
    bool ReadAtlas();

    std::string m_jsonFile;
    std::string m_loadedJsonFile;
    std::vector<AtlasFrame> m_frames;
};
