/*
 * Picks the sectors that get a treemap rectangle, lays them out and shades them, and finds the
 * rectangle under a point. Weights feeds LayoutHalf, which overwrites each rectangle's value with
 * its packed shade, and HitRect works on the rectangles LayoutHalf returned. No state is kept
 * between calls.
 */
#include "screens/industry/IndustryTreemap.h"

#include <cmath>

namespace industry_treemap {

namespace {

// The share below which a sector gets no rectangle, as the single-precision 0.04 it is compared as.
constexpr double kLeastShare = static_cast<double>(0.04f);

} // namespace

std::vector<TreemapItem> Weights(const std::vector<std::unique_ptr<IndustryTile>>& tiles, int sortIndex, bool rising)
{
    std::vector<TreemapItem> items;
    float sum = 0;
    const std::size_t n = tiles.size();
    for (std::size_t k = 0; k < n; ++k) {
        const IndustryTile& tile = *tiles[rising ? k : n - 1 - k];
        const double weight = sortIndex == 0 ? std::fabs(static_cast<double>(tile.value / 10000.0f))
                                             : std::fabs(static_cast<double>(tile.value));
        // Each magnitude joins the sum before its own share is taken, and stays in it even when
        // the sector is dropped. Magnitudes 5, 3 and 0.2 give shares 1, 3/8 and 0.2/8.2, about
        // 0.024, so the third is left out.
        sum += static_cast<float>(weight);
        if (sum <= 0 || !std::isfinite(weight))
            continue;
        const bool share = weight / static_cast<double>(sum) >= kLeastShare;
        if (share && (rising ? tile.value > 0 : tile.value < 0))
            items.push_back({ weight, 0 });
    }
    return items;
}

uint32_t Colour(int i, int n, bool rising)
{
    const float f = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    const float k = static_cast<float>(i);
    int red, green, blue;
    if (rising) {
        // The casts drop fractions: i = 1 of n = 4 gives (151, 13, 27). As i stops at n - 1, the
        // far end of the shade is not reached.
        red = static_cast<int>(f * -117.0f * k + 181.0f);
        green = static_cast<int>(f * -18.0f * k + 18.0f);
        blue = static_cast<int>(f * -36.0f * k + 36.0f);
    } else {
        red = static_cast<int>(f * -10.0f * k + 10.0f);
        green = static_cast<int>(f * -105.0f * k + 169.0f);
        blue = red;
    }
    return static_cast<uint32_t>(red) + 256u * static_cast<uint32_t>(green) + 65536u * static_cast<uint32_t>(blue);
}

std::vector<TreemapRect> LayoutHalf(const std::vector<TreemapItem>& weights, int width, int height, bool rising)
{
    if (weights.empty())
        return {};
    TreemapLayout layout;
    std::vector<TreemapRect> rects = layout.Layout(0, 0, width, height, weights, true);
    const int n = static_cast<int>(weights.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        rects[i].value = static_cast<double>(Colour(static_cast<int>(i), n, rising));
    return rects;
}

int HitRect(const std::vector<TreemapRect>& rects, int dx, int x, int y)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TreemapRect& r = rects[i];
        // Corner and size are cut separately: x0 = 10.6 and x1 = 20.4 with dx = 0 give left 10 and
        // width 9, so x from 11 to 18 hits.
        const int left = static_cast<int>(r.x0) + dx;
        const int top = static_cast<int>(r.y0);
        const int width = static_cast<int>(r.x1 - r.x0);
        const int height = static_cast<int>(r.y1 - r.y0);
        if (left < x && x < left + width && top < y && y < top + height)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace industry_treemap
