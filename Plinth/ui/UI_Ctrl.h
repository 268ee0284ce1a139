#pragma once
// A frame-driven controller that acts on one screen. It has no thread or timer: the screen that
// owns it calls Update once a frame with the frame's elapsed seconds.

class UI;

class UI_Ctrl {
public:
    explicit UI_Ctrl(UI* owner)
        : m_owner(owner)
    {
    }
    virtual ~UI_Ctrl() = default;

    UI_Ctrl(const UI_Ctrl&) = delete;
    UI_Ctrl& operator=(const UI_Ctrl&) = delete;

    virtual void Update(float seconds) = 0;

    UI* GetOwner() const { return m_owner; }

protected:
    UI* const m_owner;
};
