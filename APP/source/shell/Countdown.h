#pragma once
// The one-shot timers of the screens and the data hub: a countdown in seconds that the frame's time
// runs down. A running countdown (above 0) is true in the frame it runs out; an idle one (0 or less)
// stays false until it is set again.
inline bool RunsOut(float& countdown, float seconds)
{
    if (countdown <= 0)
        return false;
    countdown -= seconds;
    return countdown <= 0;
}

// Sets a countdown to run out within the seconds given: an idle one starts, a running one that is
// due sooner keeps its time.
inline void ArmNoLaterThan(float& countdown, float seconds)
{
    countdown = countdown > 0 && countdown < seconds ? countdown : seconds;
}
