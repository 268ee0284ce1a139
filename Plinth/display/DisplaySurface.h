#pragma once
// What a display needs of the window it draws into: the size of its client area and whether it
// keeps its pixels. The window layer implements it over its native window; tests implement it over
// the headless host.

class DisplaySurface {
public:
    virtual ~DisplaySurface() = default;
    virtual void GetClientSize(int& width, int& height) const = 0;
    // Whether the surface keeps its pixels from one frame to the next (a window whose back buffer
    // survives a swap), so that a display may draw only what changed.
    virtual bool KeepsContents() const { return false; }
};
