/*
 * Serves one HTTP reply in tiny pieces, so that a test can see how a client copes with data that
 * arrives slowly and split anywhere. The constructor opens the listening socket and starts a
 * thread, which accepts one connection, reads the request and sends the reply; the destructor
 * wakes that thread, joins it and only then closes the listener.
 */
#pragma once
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A one-shot HTTP server on a loopback port that answers the first request it reads whole with its
// reply written a byte at a time, each byte a packet of its own.
class TricklingServer {
public:
    explicit TricklingServer(std::string reply)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The address carries port 0, so the system picks a free port and getsockname tells which.
        // If a step fails, port stays 0 and no thread starts.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        m_thread = std::thread([this, reply = std::move(reply)] { Serve(reply); });
    }
    ~TricklingServer()
    {
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR); // an accept still waiting returns
        // The join comes before close because Serve uses m_listener; closing first could let the
        // descriptor number be reused under it.
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    TricklingServer(const TricklingServer&) = delete;
    TricklingServer& operator=(const TricklingServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int port { 0 };

private:
    void Serve(const std::string& reply)
    {
        const int peer = ::accept(m_listener, nullptr, nullptr);
        if (peer < 0)
            return;
        // Without TCP_NODELAY the kernel may gather several small writes into one packet.
        const int on = 1;
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string request;
        char buffer[1024];
        // The blank line that ends the headers may be split between two reads, so the search
        // covers everything received so far. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        for (char byte : reply) {
            // MSG_NOSIGNAL turns a client that hung up into a failed send instead of a SIGPIPE
            // that would end the test process.
            if (::send(peer, &byte, 1, MSG_NOSIGNAL) != 1)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::close(peer);
    }

    int m_listener { -1 };
    std::thread m_thread;
};
