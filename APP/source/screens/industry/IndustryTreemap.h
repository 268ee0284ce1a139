#pragma once
// The industry page's treemap: which sectors get a rectangle, where, and in which shade. Rising
// sectors fill the left half of the panel from the strongest, falling ones the right half from the
// weakest; a sector takes part only while its share of the running sum of magnitudes is at least
// 4 %, so the small ones keep only their list row. A rectangle's colour is packed into its tag as
// red + 256 x green + 65536 x blue.
#include "Plinth/base/TreemapLayout.h"
#include "screens/industry/IndustryTile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace industry_treemap {

// The weights of the rising sectors (from the first tile) or of the falling ones (from the last).
// The magnitude is |value / 10000| for the amount (sort 0) and |value| otherwise.
std::vector<TreemapItem> Weights(const std::vector<std::unique_ptr<IndustryTile>>& tiles, int sortIndex, bool rising);

// The shade of rectangle i of n: from (181, 18, 36) toward (64, 0, 0) for rising sectors, from
// (10, 169, 10) toward (0, 64, 0) for falling ones.
uint32_t Colour(int i, int n, bool rising);
inline int Red(uint32_t packed) { return static_cast<int>(packed & 0xff); }
inline int Green(uint32_t packed) { return static_cast<int>((packed >> 8) & 0xff); }
inline int Blue(uint32_t packed) { return static_cast<int>((packed >> 16) & 0xff); }

// The weights laid out over (0, 0) to (width, height), scaled to the area, each rectangle's tag
// holding its shade. Empty without weights or area.
std::vector<TreemapRect> LayoutHalf(const std::vector<TreemapItem>& weights, int width, int height, bool rising);

// The index of the first rectangle that strictly contains (x, y) once shifted right by dx, each
// edge cut to an integer; -1 for none.
int HitRect(const std::vector<TreemapRect>& rects, int dx, int x, int y);

} // namespace industry_treemap
