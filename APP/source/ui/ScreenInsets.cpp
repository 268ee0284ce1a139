/*
 * Keeps the top and bottom margins in two file-level integers, 0 until set and read back as they
 * were passed.
 */
#include "ui/ScreenInsets.h"

namespace {

int g_insetTop = 0;
int g_insetBottom = 0;

} // namespace

void GetScreenInsets(int* top, int* bottom, int* left, int* right)
{
    if (top)
        *top = g_insetTop;
    if (bottom)
        *bottom = g_insetBottom;
    if (left)
        *left = 0;
    if (right)
        *right = 0;
}

void SetScreenInsets(int top, int bottom)
{
    g_insetTop = top;
    g_insetBottom = bottom;
}
