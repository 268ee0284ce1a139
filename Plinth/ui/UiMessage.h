#pragma once
// A UI message: a number the application defines, two pointer-sized arguments and an optional
// target screen that is offered the message first. A text carried by a message belongs to it, so
// nothing the sender frees or resets after posting can leave the receiver with a dangling text.

#include <cstdint>
#include <string>

class UI;

struct UiMessage {
    int id { 0 };
    std::intptr_t param1 { 0 };
    std::intptr_t param2 { 0 };
    // Null for a broadcast.
    UI* target { nullptr };
    std::string text;
    // What a reply carries of its own answer (a list reply's stock codes), so that its receiver never
    // reads it from a place the next reply writes.
    std::string body {};
};
