#pragma once
// A TCP connection over a POSIX socket, non-blocking underneath; blocking reads and writes wait with
// poll() up to the deadline set when connecting. With an answer time-out, that deadline comes that
// much after the connection is made, when sooner: a path that takes the connection and then never
// answers (a black hole) is left after the answer time-out rather than the whole connect time-out.

#include "net/BaseSocket.h"

class TCPSocket : public BaseSocket {
public:
    explicit TCPSocket(int timeoutMs, int answerTimeoutMs = 0);
    ~TCPSocket() override;

    TCPSocket(const TCPSocket&) = delete;
    TCPSocket& operator=(const TCPSocket&) = delete;

    bool Connect(const std::string& host, int port) override;
    void Close() override;
    void SetNonBlocking() override;
    long Write(const std::uint8_t* data, std::size_t count) override;
    long Read(std::uint8_t* buffer, std::size_t count) override;

    int GetHandle() const { return m_socket; }
    bool IsBlocking() const { return m_blocking; }
    // Waits until the socket can be read (or written) or the deadline passes; false on time-out.
    bool WaitUntilReady(bool forWrite) const;

private:
    // Runs one send or receive again after EINTR, and while blocking, after waiting for the socket.
    template<typename Transfer> long Retry(bool forWrite, Transfer transfer);

    int m_timeoutMs { 0 };
    int m_answerTimeoutMs { 0 };
    bool m_connected { false };
    bool m_blocking { true };
    int m_socket { -1 };
    Clock::time_point m_deadline {};
};
