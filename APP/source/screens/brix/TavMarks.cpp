/*
 * Works out the star and gold strip as a list of rectangles with source frames, and keeps cowbear
 * dates by kind. Empty places come before the filled ones in the list, so drawing it in order lays
 * the filled pictures over them.
 */
#include "screens/brix/TavMarks.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPlaces = 5;
constexpr float kPositiveFrame = 0.0f;
constexpr float kNegativeFrame = 0.333334f;
constexpr float kEmptyFrame = 0.666667f;
constexpr float kFrameWidth = 0.333334f;
constexpr float kHalfFrame = 0.166667f;

} // namespace

std::vector<TavStripPicture> LayoutTavStateStrip(int stars, int gold, int starWidth, int goldWidth)
{
    std::vector<TavStripPicture> pictures;
    for (int k = 0; k < kPlaces; ++k)
        pictures.push_back({ false, k * starWidth, starWidth, kEmptyFrame, kFrameWidth });
    // More than five stars would run into the gold places: five is the strip's most.
    const int starCount = std::min(std::abs(stars), kPlaces);
    // At 0 the negative frame is chosen but no star is added.
    const float starFrame = stars > 0 ? kPositiveFrame : kNegativeFrame;
    for (int k = 0; k < starCount; ++k)
        pictures.push_back({ false, k * starWidth, starWidth, starFrame, kFrameWidth });
    const int goldLeft = kPlaces * starWidth;
    for (int k = 0; k < kPlaces; ++k)
        pictures.push_back({ true, goldLeft + k * goldWidth, goldWidth, kEmptyFrame, kFrameWidth });
    // Ten halves fill the strip. A gold of 7 gives three whole pictures and, in the fourth place,
    // the left half of one at half width.
    const int halves = std::min(std::abs(gold), 2 * kPlaces);
    const float goldFrame = gold > 0 ? kPositiveFrame : kNegativeFrame;
    for (int k = 0; k < halves / 2; ++k)
        pictures.push_back({ true, goldLeft + k * goldWidth, goldWidth, goldFrame, kFrameWidth });
    if (halves % 2 == 1)
        pictures.push_back({ true, goldLeft + (halves / 2) * goldWidth, goldWidth / 2, goldFrame, kHalfFrame });
    return pictures;
}

int CowbearMarkSize(float barWidth)
{
    return static_cast<int>(barWidth * 5.0f * 0.25f);
}

void CowbearDates::Add(const std::string& key)
{
    // A kind digit without a date is dropped too.
    if (key.size() < 2)
        return;
    if (key[0] == '1')
        kind1.insert(key.substr(1));
    else if (key[0] == '2')
        kind2.insert(key.substr(1));
}

void CowbearDates::Clear()
{
    kind1.clear();
    kind2.clear();
}
