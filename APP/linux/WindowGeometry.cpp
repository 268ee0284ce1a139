#include "linux/WindowGeometry.h"

namespace {

constexpr double kMaxAspect = 1.9;
constexpr double kUltraWideAspect = 2.35;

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
