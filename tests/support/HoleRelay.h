#pragma once
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A TCP relay in front of a loopback port that can black-hole the path. In the hole nothing passes
// either way: the connections through it go silent towards the client (the server's side is
// closed, as a server gives up on a peer gone quiet), and connections made meanwhile are taken but
// never answered. Once healed, new connections pass again; those made in the hole stay dead.
class HoleRelay {
public:
    // In front of the port of a loopback URL ("wss://127.0.0.1:port/path"); Url() is the same URL
    // through the relay.
    explicit HoleRelay(const std::string& url) : HoleRelay(std::stoi(url.substr(PortAt(url))))
    {
        m_url = url.substr(0, PortAt(url)) + std::to_string(port) + url.substr(url.find('/', PortAt(url)));
    }
    explicit HoleRelay(int targetPort) : m_targetPort(targetPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~HoleRelay()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const Path& path : m_paths) {
            ::close(path.client);
            if (path.server >= 0)
                ::close(path.server);
        }
        if (m_listener >= 0)
            ::close(m_listener);
    }
    HoleRelay(const HoleRelay&) = delete;
    HoleRelay& operator=(const HoleRelay&) = delete;

    const std::string& Url() const { return m_url; }
    void SetHole(bool hole) { m_hole = hole; }
    // The hole heals right after it has taken that many connections, the last of them just begun.
    void HealAfter(int connections) { m_healAfter = connections; }
    // Connections taken while the path was a hole.
    int Swallowed() const { return m_swallowed; }
    bool Healed() const { return m_healed; }
    std::chrono::steady_clock::time_point HealedAt() const { return m_healedAt; }

    int port { 0 };

private:
    // Where the port of a URL's authority begins.
    static std::size_t PortAt(const std::string& url) { return url.rfind(':', url.find('/', url.find("//") + 2)) + 1; }

    struct Path {
        int client { -1 };
        int server { -1 }; // -1: dead, whatever comes is dropped
    };
    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }
    static bool Pass(int from, int to)
    {
        char buffer[16384];
        const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        for (ssize_t done = 0; done < got && to >= 0;) {
            const ssize_t sent = ::send(to, buffer + done, static_cast<size_t>(got - done), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += sent;
        }
        return true;
    }
    void Run()
    {
        while (!m_stop) {
            if (m_hole) {
                for (Path& path : m_paths) {
                    if (path.server >= 0)
                        ::close(path.server);
                    path.server = -1;
                }
            }
            std::vector<pollfd> entries { { m_listener, POLLIN, 0 } };
            for (const Path& path : m_paths) {
                entries.push_back({ path.client, POLLIN, 0 });
                entries.push_back({ path.server, POLLIN, 0 }); // a negative descriptor is left out
            }
            if (::poll(entries.data(), entries.size(), 20) <= 0)
                continue;
            const std::size_t polled = m_paths.size();
            if (entries[0].revents & POLLIN) {
                Path path { ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC), -1 };
                if (path.client >= 0) {
                    if (m_hole) {
                        if (++m_swallowed == m_healAfter) {
                            m_healedAt = std::chrono::steady_clock::now();
                            m_hole = false;
                            m_healed = true;
                        }
                    } else {
                        path.server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                        const sockaddr_in target = Loopback(m_targetPort);
                        if (::connect(path.server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
                            ::close(path.server);
                            path.server = -1;
                        }
                    }
                    m_paths.push_back(path);
                }
            }
            for (std::size_t i = 0; i < polled; ++i) {
                Path& path = m_paths[i];
                const short fromClient = entries[1 + 2 * i].revents;
                const short fromServer = entries[2 + 2 * i].revents;
                bool open = true;
                if (fromClient & (POLLIN | POLLHUP | POLLERR))
                    open = Pass(path.client, path.server);
                if (open && path.server >= 0 && (fromServer & (POLLIN | POLLHUP | POLLERR)))
                    open = Pass(path.server, path.client);
                if (!open) {
                    ::close(path.client);
                    if (path.server >= 0)
                        ::close(path.server);
                    path = {};
                }
            }
            std::erase_if(m_paths, [](const Path& path) { return path.client < 0; });
        }
    }

    int m_targetPort;
    std::string m_url;
    int m_listener { -1 };
    std::vector<Path> m_paths;
    std::atomic<bool> m_hole { false };
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_swallowed { 0 };
    std::atomic<int> m_healAfter { 0 };
    std::atomic<bool> m_healed { false };
    std::chrono::steady_clock::time_point m_healedAt; // written before m_healed
    std::thread m_thread;
};
