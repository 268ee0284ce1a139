#pragma once
// The window layer's own messages, carried as one registered SDL event type. They stand in for the
// messages a window posts to itself: the 100 ms form timer, the quit message, a posted close, the
// system's suspend and resume, and the developer's screenshot request.
#include <cstdint>

enum class FormEvent : int32_t {
    Timer = 1,
    Quit,
    Close,
    Suspend,
    Resume,
    Screenshot,
};

// The registered event type (registered on first use).
uint32_t FormEventType();

// Queues the event for a window (0: for every form); safe from any thread.
bool PushFormEvent(FormEvent event, uint32_t windowId);
