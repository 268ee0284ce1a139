#pragma once
// The C picture libraries report an error by a long jump back to where setjmp was called. After
// that jump C leaves every automatic object of the calling function that changed after setjmp
// indeterminate: an optimising compiler keeps such an object in registers and hands back its value
// as it was at setjmp (an empty vector, a counter never counted down). So setjmp stands alone in
// this function, whose frame changes nothing after it, and the work runs in a step that keeps what
// it builds in a state the caller owns, where the library's callbacks reach it too. A step holds no
// object with a destructor of its own: the jump leaves its frame without unwinding it.

#include <csetjmp>

// Runs step(state) with `jump` as the library's way back; false when the library jumped back.
template <typename State>
[[gnu::noinline]] bool RunUnderLongJump(std::jmp_buf& jump, State& state, void (*step)(State&))
{
    if (setjmp(jump))
        return false;
    step(state);
    return true;
}
