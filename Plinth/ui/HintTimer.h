#pragma once
// The Desktop's hint delay: a one-shot timer whose firing shows the hint; starting or stopping it
// hides the hint again.

#include "Plinth/base/IntervalTimer.h"

class HintTimer : public IntervalTimer {
public:
    HintTimer();

    void Start() override;
    void Stop() override;

    bool IsShowing() const { return m_show; }

protected:
    bool OnTimer() override;

private:
    bool m_show { false };
    bool m_showInitial { false };
    bool m_showWhenFired { true };
};
