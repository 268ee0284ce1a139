#pragma once
// A message from a screen to itself and to the screens it owns (its child screens, and theirs in
// turn), never to the other screens of its window: what a stock page frame tells its tabs of its
// own stock (ScreenEvents.h, 20 to 26 and 281), and what the quote browser tells itself, is not
// another page's news. Delivered at once, the sender first, until a screen takes it. Main thread
// only.
#include <cstdint>

class UI;

// True when a screen took it.
bool SendToOwnScreens(UI& sender, int id, std::intptr_t param1, std::intptr_t param2);
