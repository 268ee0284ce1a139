/*
 * Writes and reads the byte layout of WebSocket frames without keeping state between calls.
 * AppendFrame adds header, key and payload to a buffer and masks its own copy through ApplyMask.
 * ReadHeader works on the start of the received bytes and reports whether more are needed, and
 * headerSize then tells where the payload begins.
 */
#include "net/WsFrameCodec.h"

#include <cstring>

void WsFrameCodec::AppendFrame(std::vector<std::uint8_t>& out, std::uint8_t opcode, bool fin,
    const std::uint8_t* payload, std::size_t size, const std::uint8_t* maskKey)
{
    // The longest header takes 14 bytes: 2 fixed, 8 of extended length and 4 of mask key.
    std::uint8_t header[14];
    std::size_t n = 0;
    header[n++] = static_cast<std::uint8_t>((fin ? 0x80 : 0x00) | (opcode & 0x0F));
    std::uint8_t maskBit = maskKey ? 0x80 : 0x00;
    // The shortest length form that fits is used, high byte first: 300 is written as 126, 0x01,
    // 0x2C.
    if (size <= 125) {
        header[n++] = static_cast<std::uint8_t>(maskBit | size);
    } else if (size <= 0xFFFF) {
        header[n++] = maskBit | 126;
        header[n++] = static_cast<std::uint8_t>(size >> 8);
        header[n++] = static_cast<std::uint8_t>(size);
    } else {
        header[n++] = maskBit | 127;
        std::uint64_t length = size;
        for (int shift = 56; shift >= 0; shift -= 8)
            header[n++] = static_cast<std::uint8_t>(length >> shift);
    }
    if (maskKey) {
        std::memcpy(header + n, maskKey, 4);
        n += 4;
    }
    // The payload must not lie inside out, because the resize may move the buffer and leave the
    // payload pointer dangling.
    std::size_t start = out.size();
    out.resize(start + n + size);
    std::memcpy(out.data() + start, header, n);
    // An empty payload may come with a null pointer, which must not reach memcpy.
    if (size) {
        std::memcpy(out.data() + start + n, payload, size);
        if (maskKey)
            ApplyMask(out.data() + start + n, size, maskKey);
    }
}

WsHeaderResult WsFrameCodec::ReadHeader(const std::uint8_t* data, std::size_t size, WsFrameHeader& header)
{
    if (size < 2)
        return WsHeaderResult::NeedMore;
    header.fin = (data[0] & 0x80) != 0;
    header.opcode = data[0] & 0x0F;
    header.masked = (data[1] & 0x80) != 0;
    std::uint8_t length = data[1] & 0x7F;
    // A masked frame with length code 126 needs 2 + 2 + 4 = 8 bytes. The checks that follow need
    // just the first two, so a bad frame is rejected without waiting for the rest.
    std::size_t need = 2 + (length == 126 ? 2 : length == 127 ? 8 : 0) + (header.masked ? 4 : 0);

    // No extension is negotiated, so the reserved bits must be clear.
    if (data[0] & 0x70)
        return WsHeaderResult::Invalid;
    bool known = header.opcode <= WsBinary || (header.opcode >= WsClose && header.opcode <= WsPong);
    if (!known)
        return WsHeaderResult::Invalid;
    // Length codes 126 and 127 also exceed 125, so a control frame with an extended length is
    // refused here.
    if (IsControl(header.opcode) && (!header.fin || length > 125))
        return WsHeaderResult::Invalid;
    if (size < need)
        return WsHeaderResult::NeedMore;

    std::size_t n = 2;
    if (length == 126) {
        header.payloadLength = (std::uint64_t(data[2]) << 8) | data[3];
        n += 2;
    } else if (length == 127) {
        header.payloadLength = 0;
        for (int i = 0; i < 8; ++i)
            header.payloadLength = (header.payloadLength << 8) | data[2 + i];
        n += 8;
        // The protocol requires the top bit of a 64-bit length to be zero.
        if (header.payloadLength >> 63)
            return WsHeaderResult::Invalid;
    } else {
        header.payloadLength = length;
    }
    if (header.masked) {
        std::memcpy(header.maskKey, data + n, 4);
        n += 4;
    }
    header.headerSize = n;
    return WsHeaderResult::Complete;
}

void WsFrameCodec::ApplyMask(std::uint8_t* payload, std::size_t size, const std::uint8_t key[4], std::size_t offset)
{
    // The offset lets a payload be masked in pieces. With offset 6, bytes 0 and 1 use key bytes 2
    // and 3, and byte 2 is back at key byte 0, where the wide loop can begin.
    std::size_t i = 0;
    // Word at a time once aligned to the key; the tail and a leading remainder go byte by byte.
    for (; i < size && (i + offset) % 4 != 0; ++i)
        payload[i] ^= key[(i + offset) % 4];
    std::uint32_t word;
    // Copying key and payload through memcpy keeps the byte order the same on both sides of the
    // XOR, so the result does not depend on the machine, and payload + i needs no alignment.
    std::memcpy(&word, key, 4);
    std::uint64_t wide = (std::uint64_t(word) << 32) | word;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, payload + i, 8);
        chunk ^= wide;
        std::memcpy(payload + i, &chunk, 8);
    }
    for (; i < size; ++i)
        payload[i] ^= key[(i + offset) % 4];
}

const char* WsFrameCodec::OpcodeName(std::uint8_t opcode)
{
    switch (opcode) {
    case WsContinuation: return "continuation";
    case WsText: return "text_frame";
    case WsBinary: return "binary_frame";
    case WsClose: return "close";
    case WsPing: return "ping";
    case WsPong: return "pong";
    default: return "unknown";
    }
}
