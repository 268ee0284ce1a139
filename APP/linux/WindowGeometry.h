#pragma once
// Window sizes: the main window's size from the work area, and the limits on the width.

// Client size of the main window: four fifths of the work-area height, 16:9 (integer divisions).
void MainClientSize(int workAreaHeight, int& width, int& height);

// The widest client a window of that height may be dragged to: 1.9 times the height.
int LimitSizingWidth(int width, int height);

// Maximised size on a work area a little wider than the 1.9 ratio (between 1.9 and 2.35): the
// width is cut to 1.9 times the height. maximizedX and maximizedY are where the window manager puts
// a maximised frame (0 or negative). False, and nothing changed, on narrower or much wider areas.
bool LimitMaximizedSize(int workWidth, int workHeight, int maximizedX, int maximizedY, int& width, int& height);

// Left edge of a window placed where the window system puts a window of no chosen position: the
// n-th such window stands n cascade steps right of the work area's left edge, and the whole window
// stays inside the work area (at its left edge when it is wider than the area).
int CascadedWindowLeft(int order, int areaLeft, int areaWidth, int windowWidth);

// A span of the work area or of a window along the x axis.
struct HorizontalSpan {
    int left;
    int width;
    int Right() const { return left + width; }
};

// Left edge of the n-th detached window (n from 1) beside the main window: right of it when the
// window fits between the main window and the work area's right edge, else left of it when it
// fits there, the later ones cascading inside that room; where neither side has room it cascades
// over the main window as a window of no chosen position does (CascadedWindowLeft).
int DetachedWindowLeft(int order, HorizontalSpan area, HorizontalSpan main, int windowWidth);
