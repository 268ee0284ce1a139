#include "linux/WindowGeometry.h"

#include <algorithm>

namespace {

constexpr double kMaxAspect = 1.9;
constexpr double kUltraWideAspect = 2.35;
// One title bar's height, the step by which windows of no chosen position cascade.
constexpr int kCascadeStep = 32;

} // namespace

void MainClientSize(int workAreaHeight, int& width, int& height)
{
    height = workAreaHeight * 4 / 5;
    width = height * 16 / 9;
}

int LimitSizingWidth(int width, int height)
{
    if (height <= 0)
        return width;
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    if (ratio > kMaxAspect)
        return static_cast<int>(kMaxAspect * static_cast<double>(height));
    return width;
}

bool LimitMaximizedSize(int workWidth, int workHeight, int maximizedX, int maximizedY, int& width, int& height)
{
    if (workHeight <= 0)
        return false;
    const double ratio = static_cast<double>(workWidth) / static_cast<double>(workHeight);
    if (ratio >= kUltraWideAspect || ratio <= kMaxAspect)
        return false;
    width = static_cast<int>(kMaxAspect * static_cast<double>(workHeight) - static_cast<double>(2 * maximizedX));
    height = workHeight - 2 * maximizedY;
    return true;
}

int CascadedWindowLeft(int order, int areaLeft, int areaWidth, int windowWidth)
{
    const int room = std::max(0, areaWidth - windowWidth);
    return areaLeft + std::clamp(std::max(order, 0) * kCascadeStep, 0, room);
}

int DetachedWindowLeft(int order, HorizontalSpan area, HorizontalSpan main, int windowWidth)
{
    const int step = std::max(order - 1, 0) * kCascadeStep;
    const int roomRight = area.Right() - main.Right() - windowWidth;
    if (roomRight >= 0)
        return main.Right() + std::min(step, roomRight);
    const int roomLeft = main.left - area.left - windowWidth;
    if (roomLeft >= 0)
        return main.left - windowWidth - std::min(step, roomLeft);
    return CascadedWindowLeft(order, area.left, area.width, windowWidth);
}
