#pragma once
// The WebSocket connection behind WsClient::WebSocket: framing and the upgrade over any BaseSocket.
// Output is queued in a send buffer and written by the next poll; a write that would block keeps
// its bytes for the poll after. Received bytes wait in a receive buffer until Dispatch decodes them.

#include "net/BaseSocket.h"
#include "net/RandomSource.h"
#include "net/WsClient.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class RealWebSocket : public WsClient::WebSocket {
public:
    RealWebSocket(std::unique_ptr<BaseSocket> transport, const WsClient::UrlParts& parts, std::string url,
        std::string origin, bool useMask, const WsClient::Options& options);
    ~RealWebSocket() override;

    RealWebSocket(const RealWebSocket&) = delete;
    RealWebSocket& operator=(const RealWebSocket&) = delete;

    bool Connect() override;
    void Poll(int timeout, const WsClient::ErrorCallback& onError) override;
    void SendText(std::string_view text) override;
    void SendBareText(std::string_view text) override;
    void SendPing() override;
    void Close() override;
    int GetReadyState() const override { return readyState; }
    void Dispatch(const WsClient::MessageCallback& onMessage, void* user) override;
    // Why the last Connect failed.
    WsClient::ConnectFailure GetConnectFailure() const { return m_failure; }

    // Close status codes sent when we end the connection for a fault of the peer.
    enum : std::uint16_t { CloseProtocolError = 1002, CloseTooBig = 1009 };

private:
    bool Handshake();
    bool WriteAll(const std::string& text);
    void SendFrame(std::uint8_t opcode, std::string_view payload, bool terminate);
    void CloseWith(std::uint16_t status);
    void ProtocolError(std::uint16_t status, const char* reason);
    void Receive(const WsClient::ErrorCallback& onError);
    void Flush(const WsClient::ErrorCallback& onError);
    void Fail(int code, std::string text, bool ended, const WsClient::ErrorCallback& onError);
    // A read or write that returned 0 (the peer ended) or an error.
    void FailTransfer(bool sending, long result, const WsClient::ErrorCallback& onError);
    void NextMaskKey(std::uint8_t key[4]);
    void DebugLine(const char* format, const std::string& text) const;

    std::vector<std::uint8_t> receiveBuffer;
    std::vector<std::uint8_t> m_readStep;
    std::size_t m_receiveStart { 0 };   // bytes at the front already dispatched
    std::vector<std::uint8_t> sendBuffer;
    std::size_t m_sendStart { 0 };      // bytes at the front already written
    std::string messageBuffer;          // the fragmented message being assembled
    bool m_inMessage { false };
    int readyState { WsClient::Connecting };
    bool useMask { true };
    std::unique_ptr<BaseSocket> m_transport;
    WsClient::Options m_options;
    RandomSource m_random;
    std::uint8_t m_maskPool[256] {};
    std::size_t m_maskUsed { sizeof m_maskPool };
    std::chrono::steady_clock::time_point m_closeDeadline {};
    WsClient::ConnectFailure m_failure { WsClient::ConnectFailure::None };
};
