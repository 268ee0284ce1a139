/*
 * Opens a TCP connection and moves bytes over a descriptor that is non-blocking from its creation.
 * Blocking mode is imitated: Retry repeats a transfer and waits in poll between attempts. One
 * absolute deadline, set in Connect, covers connecting and all later blocking waits, and is not
 * renewed by successful transfers.
 */
#include "net/TCPSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Never negative, because poll would take a negative time-out as waiting without end; 0 makes
    // it look once and return.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int socket, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        pollfd entry { socket, events, 0 };
        int ready = ::poll(&entry, 1, RemainingMs(deadline));
        // An error or hang-up on the socket also counts as ready; the call that follows finds out
        // which it is.
        if (ready > 0)
            return true;
        // After a signal the wait goes on with only the time still left.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

TCPSocket::TCPSocket(int timeoutMs, int answerTimeoutMs)
    : m_timeoutMs(timeoutMs)
    , m_answerTimeoutMs(answerTimeoutMs)
{
}

TCPSocket::~TCPSocket()
{
    Close();
}

bool TCPSocket::Connect(const std::string& host, int port)
{
    if (m_connected)
        return true;
    // Taken before the name lookup, so a slow lookup uses up connecting time, although the lookup
    // itself is not cut short.
    m_deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);

    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    std::string service = std::to_string(port);
    if (int error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses); error != 0) {
        std::printf("getaddrinfo: %s\n", ::gai_strerror(error));
        return false;
    }
    // Stops at the first address that connects. They share the deadline: with 5000 ms and a first
    // address refused after 1000, about 4000 remain for the others.
    for (addrinfo* address = addresses; address && m_socket < 0; address = address->ai_next) {
        int candidate = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (candidate < 0)
            continue;
        bool ok = ::connect(candidate, address->ai_addr, address->ai_addrlen) == 0;
        if (!ok && errno == EINPROGRESS && WaitFor(candidate, POLLOUT, m_deadline)) {
            // A failed connect makes the socket writable too, so only SO_ERROR tells success from
            // failure.
            int error = 0;
            socklen_t length = sizeof error;
            ok = ::getsockopt(candidate, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (ok)
            m_socket = candidate;
        else
            ::close(candidate);
    }
    ::freeaddrinfo(addresses);
    if (m_socket < 0)
        return false;

    // Stream frames are small and latency matters more than packet count.
    int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_connected = true;
    m_blocking = true;
    reached = true;
    if (m_answerTimeoutMs > 0)
        m_deadline = std::min(m_deadline, Clock::now() + std::chrono::milliseconds(m_answerTimeoutMs));
    return true;
}

void TCPSocket::Close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    // Forgetting the descriptor makes a second Close harmless and lets Connect start again, as its
    // loop runs only while this is negative.
    m_socket = -1;
    m_connected = false;
}

void TCPSocket::SetNonBlocking()
{
    // Only the flag changes: from now on Retry reports IoWouldBlock instead of waiting.
    m_blocking = false;
}

bool TCPSocket::WaitUntilReady(bool forWrite) const
{
    return m_socket >= 0 && WaitFor(m_socket, forWrite ? POLLOUT : POLLIN, m_deadline);
}

// Gives the byte count, which may be less than asked, or a negative code. A time-out in blocking
// mode is an IoError like any other failure.
template<typename Transfer> long TCPSocket::Retry(bool forWrite, Transfer transfer)
{
    if (m_socket < 0)
        return IoError;
    for (;;) {
        ssize_t done = transfer();
        if (done >= 0)
            return static_cast<long>(done);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return IoError;
        if (!m_blocking)
            return IoWouldBlock;
        if (!WaitUntilReady(forWrite))
            return IoError;
    }
}

long TCPSocket::Write(const std::uint8_t* data, std::size_t count)
{
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE and by
    // default end the process.
    return Retry(true, [&] { return ::send(m_socket, data, count, MSG_NOSIGNAL); });
}

long TCPSocket::Read(std::uint8_t* buffer, std::size_t count)
{
    // A result of 0 for a non-empty buffer means that the peer has closed its side.
    return Retry(false, [&] { return ::recv(m_socket, buffer, count, 0); });
}
