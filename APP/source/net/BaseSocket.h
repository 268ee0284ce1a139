#pragma once
// The byte transport under a WebSocket: plain TCP or TLS. Until SetNonBlocking, reads and writes
// wait, but never past the deadline that Connect set, so a silent server cannot hold the connecting
// thread; afterwards they return IoWouldBlock at once.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

class BaseSocket {
public:
    static constexpr long IoWouldBlock = -1;
    static constexpr long IoError = -2;

    virtual ~BaseSocket() = default;

    virtual bool Connect(const std::string& host, int port) = 0;
    virtual void Close() = 0;
    virtual void SetNonBlocking() = 0;
    // Bytes written, IoWouldBlock, or IoError.
    virtual long Write(const std::uint8_t* data, std::size_t count) = 0;
    // Bytes read, 0 at the end of the stream, IoWouldBlock, or IoError.
    virtual long Read(std::uint8_t* buffer, std::size_t count) = 0;

    // The description of a failed certificate verification.
    std::string errorText;
    // Set once Connect has made the TCP connection and the peer answers: a later failure was the
    // peer's answer. A TLS handshake that times out clears it again.
    bool reached { false };

protected:
    using Clock = std::chrono::steady_clock;
};
