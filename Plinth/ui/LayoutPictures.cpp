/*
 * Reads a layout's XML without building any control, gathers the picture names found under its
 * glyph and box properties, and looks each one up with the layout's folder current, keeping the
 * bitmaps that are large enough.
 */
#include "Plinth/ui/LayoutPictures.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/FolderStack.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/PropertyRecord.h"

#include <algorithm>

namespace {

// The picture properties a control draws at rest.
bool ShownAtRest(const std::string& property)
{
    return property == "Glyph" || property == "Box";
}

// Walks the tree depth first. A Bitmap element counts only when its direct parent is a Glyph or
// Box, and names keep the order in which they were first met.
void CollectPictureNames(const TreeNode& node, std::vector<std::string>& names)
{
    for (const TreeNode& child : node.children) {
        if (child.name == "Bitmap") {
            if (ShownAtRest(node.name) && !child.value.empty()
                && std::find(names.begin(), names.end(), child.value) == names.end())
                names.push_back(child.value);
        } else {
            CollectPictureNames(child, names);
        }
    }
}

} // namespace

std::vector<Bitmap*> LayoutPictures(const std::string& layoutFile, long long leastPixels)
{
    std::vector<Bitmap*> pictures;
    TreeNode root;
    if (!CurrentImageCache || !root.LoadXml(layoutFile.c_str()))
        return pictures;
    std::vector<std::string> names;
    if (const TreeNode* objects = root.FindChild("Objects"))
        CollectPictureNames(*objects, names);
    // Picture names count from the layout's own folder, as when the layout loads.
    PushCurrentFolder();
    EnterFileFolder(layoutFile);
    for (const std::string& name : names) {
        Bitmap* bitmap = LoadLayoutPicture(name);
        // Widened before the multiplication, so the pixel count of a very large picture does not
        // overflow int.
        if (bitmap && static_cast<long long>(bitmap->GetWidth()) * bitmap->GetHeight() >= leastPixels)
            pictures.push_back(bitmap);
    }
    PopCurrentFolder();
    return pictures;
}
