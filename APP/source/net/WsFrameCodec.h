#pragma once
// RFC 6455 framing, apart from any transport: encodes one frame into bytes and reads frame headers
// out of received bytes. The WebSocket client moves the bytes; this only knows their layout.

#include <cstddef>
#include <cstdint>
#include <vector>

enum WsOpcode : std::uint8_t {
    WsContinuation = 0,
    WsText = 1,
    WsBinary = 2,
    WsClose = 8,
    WsPing = 9,
    WsPong = 10,
};

// The header of one received frame; the payload follows it at headerSize.
struct WsFrameHeader {
    bool fin { false };
    std::uint8_t opcode { 0 };
    bool masked { false };
    std::uint8_t maskKey[4] { 0, 0, 0, 0 };
    std::uint64_t payloadLength { 0 };
    std::size_t headerSize { 0 };
};

enum class WsHeaderResult {
    NeedMore,  // the buffered bytes end inside the header
    Complete,  // the header is read; the payload may still be incomplete
    Invalid,   // reserved bits, an unknown opcode, or a control frame that breaks the rules
};

class WsFrameCodec {
public:
    // Appends one frame. A null mask key sends the payload unmasked.
    static void AppendFrame(std::vector<std::uint8_t>& out, std::uint8_t opcode, bool fin,
        const std::uint8_t* payload, std::size_t size, const std::uint8_t* maskKey);

    static WsHeaderResult ReadHeader(const std::uint8_t* data, std::size_t size, WsFrameHeader& header);

    // XOR with the key, byte i with key byte (i + offset) mod 4; masking and unmasking alike.
    static void ApplyMask(std::uint8_t* payload, std::size_t size, const std::uint8_t key[4], std::size_t offset = 0);

    static bool IsControl(std::uint8_t opcode) { return opcode >= WsClose; }
    static const char* OpcodeName(std::uint8_t opcode);
};
