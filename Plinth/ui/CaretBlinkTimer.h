#pragma once
// The blink of a text caret: a repeating timer that flips the caret between shown and hidden.
// Starting or stopping it shows the caret, so the caret stays solid while keys are held.

#include "Plinth/base/IntervalTimer.h"

class CaretBlinkTimer : public IntervalTimer {
public:
    CaretBlinkTimer();

    void Start() override;
    void Stop() override;

    bool IsVisible() const { return m_visible != 0; }

protected:
    bool OnTimer() override;

private:
    unsigned char m_visible { 1 };
    unsigned char m_initialState { 1 };
    unsigned char m_alternateState { 0 };
};
