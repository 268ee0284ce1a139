#include "LayoutRescale.h"

#include "ShapeDisplay.h"

#include <algorithm>

Rect GetLetterboxRect(int width, int height, bool fullWidth)
{
    const int fitWidth = height * kDesignWidth / kDesignHeight;
    Rect r;
    if (!fullWidth && fitWidth <= width) {
        r.top = 0;
        r.bottom = height;
        r.left = fitWidth < width ? (width - fitWidth) / 2 : 0;
        r.right = width - r.left;
        return r;
    }
    r.left = 0;
    r.right = width;
    r.top = (height - width * kDesignHeight / kDesignWidth) / 2;
    r.bottom = height - r.top;
    return r;
}

Rect GetDesignViewport(int width, int height)
{
    const int fitWidth = height * kDesignWidth / kDesignHeight;
    const int fitHeight = width * kDesignHeight / kDesignWidth;
    Rect r { 0, 0, width, height };
    if (width < fitWidth) {
        r.left = (width - fitWidth) / 2;
        r.right = width - r.left;
    } else if (height < fitHeight) {
        r.top = (height - fitHeight) / 2;
        r.bottom = height - r.top;
    }
    return r;
}

Rect GetDesignViewport()
{
    int width = 0;
    int height = 0;
    if (CurrentDisplay)
        CurrentDisplay->GetScreenSize(width, height);
    return GetDesignViewport(width, height);
}

Rect CoverFit(const Rect& viewport, int width, int height)
{
    if (width <= 0 || height <= 0)
        return { viewport.left, viewport.top, viewport.left, viewport.top };
    const float scale = std::max(static_cast<float>(viewport.Width()) / static_cast<float>(width),
        static_cast<float>(viewport.Height()) / static_cast<float>(height));
    const int w = static_cast<int>(static_cast<float>(width) * scale + 0.5f);
    const int h = static_cast<int>(static_cast<float>(height) * scale + 0.5f);
    const int left = viewport.left + (viewport.Width() - w) / 2;
    const int top = viewport.top + (viewport.Height() - h) / 2;
    return { left, top, left + w, top + h };
}

int RoundAwayFromZero(float value)
{
    return static_cast<int>(value > 0.0f ? value + 0.5f : value - 0.5f);
}
