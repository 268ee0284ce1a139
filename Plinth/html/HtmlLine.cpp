/*
 * Fits items onto one line and works out their sizes. Add appends an item, merges it into a
 * preceding run of the same style and checks the total width, first by estimate and then by
 * measurement; on overflow it undoes the append and returns false, so that the caller can start
 * another line. Text sizes come from the current display's font, or from a formula on the font
 * size without one, and picture sizes from the loaded image or the item's source rectangle.
 */
#include "Plinth/html/HtmlLine.h"

#include "Plinth/base/LineBreak.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/display/ShapeTexture.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/html/HtmlText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Given and computed item sizes stay within this, so that sums over a document cannot overflow.
constexpr int kMaxExtent = 1 << 16;

int ClampExtent(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, kMaxExtent));
}

// Allows 0.7 of the height for each byte, not each character, so text of multi-byte characters is
// estimated wider. At scale 1 a size of 12 gives a height of 15 (15.96, cut), and ten bytes then
// take about 105 pixels.
void EstimateRun(HtmlItem& item)
{
    float scaleX = 1.0f, scaleY = 1.0f;
    if (CurrentDisplay)
        CurrentDisplay->GetTextScale(scaleX, scaleY);
    const float height = std::clamp(static_cast<float>(item.size) * scaleX * 1.33f, 0.0f, static_cast<float>(kMaxExtent));
    item.height = static_cast<int>(height);
    const float width = static_cast<float>(item.text.size()) * static_cast<float>(item.height) * 0.7f;
    item.width = static_cast<int>(std::min(width, static_cast<float>(kMaxExtent)));
}

void MeasureRun(HtmlItem& item, bool estimate)
{
    // The stored size is matched by length alone, so code that puts other text of the same length
    // into a run must reset measuredLength to -1.
    if (!estimate && item.measuredLength == static_cast<int>(item.text.size())) {
        item.width = item.measuredWidth;
        item.height = item.measuredHeight;
        return;
    }
    if (!estimate && CurrentDisplay) {
        int width = 0, height = 0;
        CurrentDisplay->SetFont(item.fontName, item.size, item.FontStyle());
        if (CurrentDisplay->MeasureText(item.text, width, height)) {
            item.width = ClampExtent(width);
            item.height = ClampExtent(height);
            item.measuredLength = static_cast<int>(item.text.size());
            item.measuredWidth = item.width;
            item.measuredHeight = item.height;
            return;
        }
    }
    // Without a display font the estimate is the best there is.
    EstimateRun(item);
}

} // namespace

HtmlLine::HtmlLine(int maximumWidth, int lineHeight)
    : width(maximumWidth), height(lineHeight), maximumWidth(maximumWidth)
{
}

bool HtmlLine::Add(HtmlItem& item)
{
    // Done before the closed test, because a refused picture is put on the next line without
    // another call of Add and needs its size by then.
    if (item.type == HtmlItem::TypeImage && item.width == 0)
        SizeImage(item);
    if (closed)
        return false;
    // The first item is taken whatever its width; an item wider than the line would otherwise find
    // no line to accept it.
    if (items.empty()) {
        items.push_back(item);
        Measure(true);
        return true;
    }
    // Merging only ever appends to the last run, so its old length and size are all it takes
    // to undo the merge.
    const std::size_t countBefore = items.size();
    const std::size_t keptLength = items.back().text.size();
    const int keptWidth = items.back().width;
    const int keptHeight = items.back().height;
    items.push_back(item);
    MergeRuns();
    // MergeRuns has just estimated the widths; the exact measurement is made only when that
    // estimate overflows.
    if (width <= maximumWidth)
        return true;
    Measure(false);
    if (width <= maximumWidth)
        return true;
    // Refused: the run that took the item's characters gives them back.
    if (items.size() <= countBefore) {
        // The count did not grow, so the item was merged into the last run and its characters are
        // cut off again; otherwise it is still an entry of its own and is simply removed.
        HtmlItem& run = items.back();
        run.text.resize(keptLength);
        run.width = keptWidth;
        run.height = keptHeight;
    } else {
        items.pop_back();
    }
    width = maximumWidth;
    return false;
}

void HtmlLine::Measure(bool estimate)
{
    long long sum = 0;
    for (HtmlItem& item : items) {
        // Pictures, fields, empty runs and runs of size 0 or less keep the width they came with,
        // and it still counts in the sum.
        if (item.IsText() && !item.text.empty() && item.size > 0)
            MeasureRun(item, estimate);
        sum += item.width;
        height = std::max(height, item.height);
    }
    width = static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

bool HtmlLine::MergeRuns()
{
    bool merged = false;
    // The index stays put after a join, so three equal runs in a row end up as one.
    for (std::size_t i = 0; i + 1 < items.size();) {
        HtmlItem& a = items[i];
        const HtmlItem& b = items[i + 1];
        if (!a.SameStyle(b)) {
            ++i;
            continue;
        }
        a.text += b.text;
        a.width = ClampExtent(static_cast<long long>(a.width) + b.width);
        a.height = std::max(a.height, b.height);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        merged = true;
    }
    Measure(true);
    return merged;
}

int HtmlLine::LastBreakPosition(const std::string& text, std::string_view next)
{
    static constexpr std::string_view kBreakBefore = "\t\r\n(-{[";
    int last = -1;
    for (std::size_t p = 0; p < text.size();) {
        // A length of 0 is taken as one byte, so the scan moves forward on any input.
        std::size_t length = CharLengthAt(text, p);
        if (length == 0)
            length = 1;
        // The scan goes on to the end and the last permitted place wins: in "a b c" the spaces
        // offer 2 and 4, and 4 is returned if MayBreakAt allows it.
        if ((length > 1 || text[p] == ' ') && MayBreakAt(text, p + length, next))
            last = static_cast<int>(p + length);
        else if (p > 0 && kBreakBefore.find(text[p]) != std::string_view::npos && MayBreakAt(text, p, next))
            last = static_cast<int>(p);
        p += length;
    }
    return last;
}

void HtmlLine::SizeImage(HtmlItem& item)
{
    int left = 0, top = 0, w = 0, h = 0;
    const bool hasRect = !item.fontName.empty();
    if (hasRect)
        ParseSourceRect(item.fontName, left, top, w, h);

    Bitmap* bitmap = nullptr;
    if (CurrentImageCache && IsPictureNameAllowed(item.text))
        bitmap = CurrentImageCache->GetImage(item.text);
    ShapeTexture* texture = bitmap ? bitmap->GetTexture() : nullptr;
    // A texture without a size counts as not loaded, which also keeps the divisions below from
    // dividing by zero.
    if (texture && texture->GetImageWidth() > 0 && texture->GetImageHeight() > 0) {
        item.image = bitmap;
        if (!hasRect) {
            item.width = ClampExtent(bitmap->GetWidth());
            item.height = ClampExtent(bitmap->GetHeight());
            return;
        }
        const int textureWidth = texture->GetImageWidth();
        const int textureHeight = texture->GetImageHeight();
        // The rectangle is in texture pixels and is scaled to the bitmap's size: a bitmap 100 wide
        // on a texture of 200 with w = 50 gives a width of 25 and a sourceWidth of 0.25. A side
        // below 1 means the full side.
        item.width = ClampExtent(w >= 1 ? static_cast<long long>(bitmap->GetWidth()) * w / textureWidth : bitmap->GetWidth());
        item.height = ClampExtent(h >= 1 ? static_cast<long long>(bitmap->GetHeight()) * h / textureHeight : bitmap->GetHeight());
        item.sourceLeft = static_cast<float>(left) / static_cast<float>(textureWidth);
        item.sourceTop = static_cast<float>(top) / static_cast<float>(textureHeight);
        item.sourceWidth = w >= 1 ? static_cast<float>(w) / static_cast<float>(textureWidth) : 1.0f;
        item.sourceHeight = h >= 1 ? static_cast<float>(h) / static_cast<float>(textureHeight) : 1.0f;
        return;
    }
    // Not loaded: a given rectangle still reserves its place, and nothing is drawn there.
    if (item.text.empty() || !hasRect)
        return;
    item.width = ClampExtent(w);
    item.height = ClampExtent(h);
    item.sourceLeft = w > 0 ? static_cast<float>(left) / static_cast<float>(w) : 0.0f;
    item.sourceTop = h > 0 ? static_cast<float>(top) / static_cast<float>(h) : 0.0f;
    item.sourceWidth = 1.0f;
    item.sourceHeight = 1.0f;
}
