#pragma once
// TLS over a TCPSocket with mbedTLS. The server's certificate must chain to the system CA store or
// to the extra CA file of the settings, and must name the host that was asked for.

#include "net/RandomSource.h"
#include "net/TCPSocket.h"

#include <memory>

class TLSSocket : public BaseSocket {
public:
    // answerTimeoutMs: as TCPSocket's, for the handshake and what follows it.
    TLSSocket(int timeoutMs, std::string caFile, int answerTimeoutMs = 0);
    ~TLSSocket() override;

    TLSSocket(const TLSSocket&) = delete;
    TLSSocket& operator=(const TLSSocket&) = delete;

    bool Connect(const std::string& host, int port) override;
    void Close() override;
    void SetNonBlocking() override;
    long Write(const std::uint8_t* data, std::size_t count) override;
    long Read(std::uint8_t* buffer, std::size_t count) override;

private:
    bool LoadTrust();
    // Runs one TLS call again while it wants the socket and the deadline allows.
    template<typename Call> long Retry(Call call);

    struct Contexts;
    std::string m_caFile;
    TCPSocket m_tcp;
    RandomSource m_random;
    std::unique_ptr<Contexts> m_contexts;
    bool m_connected { false };
    // The length of the write that would block, which the next write finishes; 0 when none.
    std::size_t m_blockedWrite { 0 };
};
