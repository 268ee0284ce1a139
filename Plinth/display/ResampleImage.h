#pragma once
// Image resampling shared by texture uploads and bitmap resizing.

#include <cstdint>

// 0 for n <= 0, otherwise the smallest power of two not below n.
int NextPowerOfTwo(int n);

// Resamples every channel of a picture of bytesPerPixel bytes a pixel, rows in the source's order,
// into target (targetWidth x targetHeight x bytesPerPixel bytes): an exact 2 x 2 box filter when
// the source is twice the target, area averaging otherwise. A target below 1 x 1 produces nothing.
void ResampleImage(int sourceWidth, int sourceHeight, int bytesPerPixel, const std::uint8_t* source,
    int targetWidth, int targetHeight, std::uint8_t* target);
