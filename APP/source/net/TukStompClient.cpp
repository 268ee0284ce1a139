#include "net/TukStompClient.h"

#include "net/ConnectTask.h"
#include "net/StompFrame.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

StompServices g_services;

} // namespace

// Shared by a client and its connect tasks. A task publishes its socket only when its attempt is
// still the client's current one; otherwise (a Disconnect came meanwhile, or the client is gone)
// the task closes the socket itself, so no connection is ever left without an owner.
struct TukStompClient::Handover {
    std::mutex lock;
    unsigned attempt { 0 };
    bool finished { false };
    std::unique_ptr<WsClient::WebSocket> socket;
};

TukStompClient::TukStompClient()
    : m_frameCallback([](std::string_view message, TukStompClient& client) { client.HandleFrame(message); })
    , m_errorCallback([this](const WsError& error) { PrintError(error); })
    , m_handover(std::make_shared<Handover>())
{
}

TukStompClient::~TukStompClient()
{
    std::unique_ptr<WsClient::WebSocket> stale;
    {
        std::lock_guard lock(m_handover->lock);
        ++m_handover->attempt;
        stale = std::move(m_handover->socket);
    }
    if (m_socket && m_socket->GetReadyState() != WsClient::Closed)
        m_socket->Close();
}

void TukStompClient::SetServices(StompServices services)
{
    g_services = std::move(services);
}

bool TukStompClient::IsOnline()
{
    return !g_services.isOnline || g_services.isOnline();
}

std::unique_ptr<WsClient::WebSocket> TukStompClient::OpenSocket(const std::string& url, const std::string& name)
{
    auto socket = WsClient::FromUrlMasked(url, {});
    if (socket) {
        socket->logName = name;
        socket->debugLog = false;
    }
    return socket;
}

int TukStompClient::Connect()
{
    if (!IsOnline()) {
        if (g_services.notifyOffline)
            g_services.notifyOffline();
        else
            BroadcastUiTextMessage(EventShowMessage, GetString(9039), 0, -1);
        return Idle;
    }
    AdoptOpenedSocket();
    if (m_state == Idle && m_retryWait <= 0) {
        unsigned attempt;
        {
            std::lock_guard lock(m_handover->lock);
            attempt = ++m_handover->attempt;
            m_handover->finished = false;
        }
        m_state = Connecting;
        // The task carries what it needs, so it never reaches into the client from the worker.
        std::shared_ptr<Handover> handover = m_handover;
        auto work = [handover, attempt, url = GetUrl(), name = GetName()] {
            auto socket = OpenSocket(url, name);
            std::unique_ptr<WsClient::WebSocket> stale;
            std::lock_guard lock(handover->lock);
            if (handover->attempt == attempt) {
                handover->socket = std::move(socket);
                handover->finished = true;
            } else {
                stale = std::move(socket);
            }
        };
        bool queued = g_services.queueConnect ? g_services.queueConnect(std::move(work))
                                              : ConnectTask::Queue(GetGlobalTaskScheduler(), std::move(work));
        if (!queued) {
            std::printf("%s: the connect task could not be queued\n", GetName().c_str());
            m_state = Idle;
            ScheduleRetry();
        }
    } else if (m_state == SocketOpen) {
        SendConnect();
    }
    return m_state;
}

void TukStompClient::AdoptOpenedSocket()
{
    if (m_state != Connecting)
        return;
    std::unique_ptr<WsClient::WebSocket> socket;
    {
        std::lock_guard lock(m_handover->lock);
        if (!m_handover->finished)
            return;
        m_handover->finished = false;
        socket = std::move(m_handover->socket);
    }
    if (socket) {
        m_socket = std::move(socket);
        m_state = SocketOpen;
    } else {
        m_state = Idle;
        ScheduleRetry();
    }
}

void TukStompClient::ScheduleRetry()
{
    m_retryWait = m_retryDelay;
    m_retryDelay = std::min(m_retryDelay * 2, LongestRetryDelay);
}

void TukStompClient::Tick(float elapsedSeconds)
{
    if (m_retryWait > 0)
        m_retryWait -= elapsedSeconds;
    AdoptOpenedSocket();
    if (!m_socket || m_socket->GetReadyState() == WsClient::Closed)
        return;

    if (m_pingCountdown > 0) {
        m_pingCountdown -= elapsedSeconds;
        if (m_pingCountdown <= 0) {
            m_socket->SendPing();
            m_pongWait = std::max(static_cast<float>(m_pingInterval), MinimumPongWait);
        }
    } else if (m_pongWait > 0) {
        // A server that answers no ping has stopped answering: end the connection so it is made anew.
        m_pongWait -= elapsedSeconds;
        if (m_pongWait <= 0) {
            std::printf("%s: no pong from the server, closing\n", GetName().c_str());
            m_socket->Close();
        }
    }
    if (m_state == ConnectSent && m_answerWait > 0) {
        m_answerWait -= elapsedSeconds;
        if (m_answerWait <= 0) {
            std::printf("%s: no CONNECTED from the server, closing\n", GetName().c_str());
            m_socket->Close();
        }
    }

    // A callback may disconnect this client; the socket then stays alive until its call returns.
    m_inSocketCall = true;
    m_socket->Poll(0, m_errorCallback);
    if (m_socket) {
        m_socket->Dispatch([this](std::string_view message, void*) {
            if (m_frameCallback)
                m_frameCallback(message, *this);
        }, this);
    }
    m_inSocketCall = false;
    m_retiredSocket.reset();

    if (m_sendTimer > 0)
        m_sendTimer -= elapsedSeconds;
    if (m_socket && m_socket->GetReadyState() == WsClient::Closed) {
        m_state = Idle;
        Disconnect();
        ScheduleRetry();
    }
}

void TukStompClient::DropSocket()
{
    if (m_inSocketCall)
        m_retiredSocket = std::move(m_socket);
    else
        m_socket.reset();
}

void TukStompClient::Disconnect()
{
    m_subscriptions.clear();
    std::unique_ptr<WsClient::WebSocket> stale;
    {
        // A connect still running belongs to no one now: its socket will be closed by its task.
        std::lock_guard lock(m_handover->lock);
        ++m_handover->attempt;
        m_handover->finished = false;
        stale = std::move(m_handover->socket);
    }
    if (m_socket && m_socket->GetReadyState() != WsClient::Closed) {
        m_socket->Close();
        // One try at sending the close frame; the poll never waits.
        if (!m_inSocketCall)
            m_socket->Poll(0, {});
    }
    DropSocket();
    m_state = Idle;
}

void TukStompClient::OnMessage(const std::string&, const std::string&, const std::string&)
{
}

bool TukStompClient::Subscribe(const std::string&, std::string&)
{
    return false;
}

void TukStompClient::OnConnected(int pingInterval, int secondValue)
{
    m_pingInterval = pingInterval;
    m_secondValue = secondValue;
    m_state = Connected;
    m_answerWait = 0;
    m_retryWait = 0;
    m_retryDelay = FirstRetryDelay;
    RestartPingCountdown();
}

void TukStompClient::ResetHeartbeat()
{
    m_pingInterval = 0;
    m_secondValue = 0;
    m_pingCountdown = 0;
    m_pongWait = 0;
}

void TukStompClient::RestartPingCountdown()
{
    if (m_pingInterval > 0)
        m_pingCountdown = static_cast<float>(m_pingInterval);
}

bool TukStompClient::HasOpenSocket() const
{
    return m_socket && m_socket->GetReadyState() != WsClient::Closed;
}

bool TukStompClient::SendFrame(const StompFrame& frame)
{
    if (!HasOpenSocket())
        return false;
    m_socket->SendText(frame.Serialize());
    return true;
}

void TukStompClient::SendConnectFrame(const std::string& token)
{
    if (m_state != SocketOpen)
        return;
    if (!m_socket) {
        m_state = Idle;
        return;
    }
    m_state = ConnectSent;
    m_answerWait = AnswerTimeout;
    StompFrame frame("CONNECT", { "accept-version", "1.1,1.0" });
    if (!token.empty())
        frame.AddHeader("Bearer", token);
    SendFrame(frame);
}

void TukStompClient::SendSubscribe(const std::string& id, const std::string& destination)
{
    SendFrame(StompFrame("SUBSCRIBE", { "id", id, "destination", destination }));
    m_sendTimer = SubscribeSpacing;
}

void TukStompClient::Unsubscribe(const std::string& destination)
{
    auto found = m_subscriptions.find(destination);
    if (found == m_subscriptions.end() || found->second.empty())
        return;
    SendFrame(StompFrame("UNSUBSCRIBE", { "id", found->second }));
}

std::string TukStompClient::IdOf(const std::string& key) const
{
    const auto found = m_subscriptions.find(key);
    return found == m_subscriptions.end() ? std::string() : found->second;
}

void TukStompClient::DropKey(const std::string& key)
{
    Unsubscribe(key);
    m_subscriptions.erase(key);
}

bool TukStompClient::HandleSessionFrame(const StompFrame& frame)
{
    if (frame.command == "CONNECTED") {
        long numbers[2] { 0, 0 };
        for (std::size_t i = 0; i + 1 < frame.headers.size(); i += 2) {
            if (frame.headers[i] != "heart-beat")
                continue;
            numbers[0] = numbers[1] = 0;
            std::string_view value = frame.headers[i + 1];
            int count = 0;
            while (!value.empty() && count < 2) {
                std::size_t comma = value.find(',');
                std::string piece(value.substr(0, comma));
                value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
                if (piece.empty())
                    continue;
                numbers[count++] = std::clamp(std::strtol(piece.c_str(), nullptr, 10), -2000000000L, 2000000000L);
            }
        }
        OnConnected(static_cast<int>(numbers[0] / 2000), static_cast<int>(numbers[1] / 2000));
        return true;
    }
    if (frame.command == "PONG") {
        m_pongWait = 0;
        RestartPingCountdown();
        return true;
    }
    return false;
}

void TukStompClient::HandleFrame(std::string_view message)
{
    StompFrame frame;
    frame.Parse(message);
    if (HandleSessionFrame(frame) || frame.command != "MESSAGE")
        return;
    OnMessage(std::string(frame.GetHeader("subscription")), std::string(frame.GetHeader("destination")), frame.body);
}

void TukStompClient::PrintError(const WsError& error) const
{
    std::printf("%s Error %d(%s)\n", GetName().c_str(), error.code, error.text.c_str());
}
