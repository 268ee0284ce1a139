#pragma once
// One STOMP 1.1 frame and its text form. The codec keeps no state and does no input or output: the
// WebSocket layer carries each frame as one text message and appends the terminating 0 byte itself.

#include <string>
#include <string_view>
#include <vector>

class StompFrame {
public:
    StompFrame() = default;
    StompFrame(std::string command, std::vector<std::string> headers, std::string body = {});

    // The command line, the header lines, the empty line and the body. Header names and values are
    // escaped as STOMP 1.1 asks ("\\", "\n", ":"), except in CONNECT frames, which the protocol
    // leaves unescaped.
    std::string Serialize() const;

    // Replaces this frame with the one read from a received message. Never fails: what cannot be
    // read is absent. Body lines are joined without their line ends and 0 bytes are dropped.
    void Parse(std::string_view text);

    // The value of the first header of that name; empty when there is none.
    std::string_view GetHeader(std::string_view name) const;
    void AddHeader(std::string name, std::string value);

    // Names and values alternate: entry 0 is the first name, entry 1 its value, and so on.
    std::string command;
    std::vector<std::string> headers;
    std::string body;
};
