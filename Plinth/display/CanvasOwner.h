#pragma once
// What a canvas needs of the control that owns it: where the control is in absolute screen pixels
// and its size. The control base implements it.

class CanvasOwner {
public:
    virtual ~CanvasOwner() = default;
    virtual int GetLeft() const = 0;
    virtual int GetTop() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};
