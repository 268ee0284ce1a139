#include "Plinth/ui/VC_Animation.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/LayoutObject.h"

#include <map>

namespace {

int IntMember(TreeNode* node, const char* name)
{
    int value = 0;
    if (node) {
        if (TreeNode* member = node->FindChild(name))
            ExtractInt(member->value, value);
    }
    return value;
}

} // namespace

void VC_Animation::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_FrameAnimation::ReadProperties(object, prefix);
    std::string name;
    if (object.ReadFileName(prefix + "JsonFile", name)) {
        // Layouts give names relative to their folder already; a full path is made relative.
        m_jsonFile = IsDocumentName(name) || name.empty() ? name : MakeRelativePath(name);
        LoadAtlas(object, prefix);
    }
    if (m_startPosition < 0)
        m_startPosition = 0;
    if (m_frameCount < 0)
        m_frameCount = 0;
    if (m_step <= 0)
        m_step = 1;
    const int frames = static_cast<int>(m_frames.size());
    if (m_startPosition > frames)
        m_startPosition = frames;
    if (static_cast<long long>(m_frameCount - 1) * m_step > frames - m_startPosition)
        m_frameCount = (frames - m_startPosition) / m_step;
}

void VC_Animation::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_FrameAnimation::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "JsonFile", m_jsonFile, PropertyRecord::TypeFileName });
}

void VC_Animation::LoadAtlas(LayoutObject& object, const std::string& prefix)
{
    if (m_jsonFile == m_loadedJsonFile)
        return;
    m_frames.clear();
    if (object.FindProperty(prefix + "JsonFile") < 0)
        return;
    m_loadedJsonFile = m_jsonFile;
    if (m_jsonFile.empty()) {
        m_glyph.bitmap = nullptr;
        return;
    }
    ReadAtlas();
}

bool VC_Animation::ReadAtlas()
{
    // Names come from layouts and atlas files: only ones inside the archive or the layout's folder.
    if (!IsDocumentName(m_jsonFile))
        return false;
    TreeNode document;
    JsonDocument json(&document);
    if (!json.LoadFile(m_jsonFile.c_str()))
        return false;
    TreeNode* meta = document.FindChild("meta");
    if (!meta)
        return false;
    std::string image;
    if (TreeNode* node = meta->FindChild("image"))
        image = node->value;
    // The atlas picture lies beside its atlas file.
    std::string folder, fileName;
    SplitPath(m_jsonFile, folder, fileName);
    if (!folder.empty() && IsDocumentName(image))
        image = folder + "/" + image;
    m_glyph.bitmap = LoadLayoutPicture(image);
    TreeNode* size = meta->FindChild("size");
    int atlasWidth = IntMember(size, "w");
    int atlasHeight = IntMember(size, "h");
    // Without a usable size the frames' rectangles cannot become fractions of the atlas.
    if (atlasWidth <= 0 || atlasHeight <= 0)
        return false;
    std::map<std::string, AtlasFrame> ordered;
    for (TreeNode* node = document.FindChild("frames"); node; node = document.FindNext()) {
        AtlasFrame frame;
        if (TreeNode* name = node->FindChild("filename"))
            frame.name = name->value;
        if (ordered.count(frame.name))
            continue;
        TreeNode* rect = node->FindChild("frame");
        frame.u = static_cast<float>(IntMember(rect, "x")) / static_cast<float>(atlasWidth);
        frame.v = static_cast<float>(IntMember(rect, "y")) / static_cast<float>(atlasHeight);
        frame.width = static_cast<float>(IntMember(rect, "w")) / static_cast<float>(atlasWidth);
        frame.height = static_cast<float>(IntMember(rect, "h")) / static_cast<float>(atlasHeight);
        TreeNode* offset = node->FindChild("spriteSourceSize");
        frame.offsetX = IntMember(offset, "x");
        frame.offsetY = IntMember(offset, "y");
        ordered.emplace(frame.name, frame);
    }
    for (auto& [name, frame] : ordered)
        m_frames.push_back(frame);
    return true;
}

ImageProperty VC_Animation::FrameImage(int frame, int& offsetX, int& offsetY) const
{
    ImageProperty image = m_glyph;
    offsetX = 0;
    offsetY = 0;
    if (frame >= 0 && frame < static_cast<int>(m_frames.size())) {
        const AtlasFrame& f = m_frames[static_cast<std::size_t>(frame)];
        image.u = f.u;
        image.v = f.v;
        image.width = f.width;
        image.height = f.height;
        offsetX = f.offsetX;
        offsetY = f.offsetY;
    }
    return image;
}

void VC_Animation::DrawFrame(int frame)
{
    int x = 0, y = 0;
    const ImageProperty image = FrameImage(frame, x, y);
    m_canvas.MoveTo(x, y);
    m_canvas.Draw(&image, false);
}
