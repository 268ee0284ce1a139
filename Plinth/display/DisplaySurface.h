#pragma once
// What a display needs of the window it draws into: the size of its client area. The window
// layer implements it over its native window; tests implement it over the headless host.

class DisplaySurface {
public:
    virtual ~DisplaySurface() = default;
    virtual void GetClientSize(int& width, int& height) const = 0;
};
