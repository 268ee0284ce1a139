#include "net/TukStompClient.h"

#include "net/ConnectTask.h"
#include "net/StompFrame.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

StompServices g_services;

// The longest heart-beat period that a setting or a server may name: a day.
constexpr long LongestBeatMs = 86400000;

} // namespace

// Shared by a client and its connect tasks. A task publishes its socket only when its attempt is
// still the client's current one; otherwise (a Disconnect came meanwhile, or the client is gone)
// the task closes the socket itself, so no connection is ever left without an owner.
struct TukStompClient::Handover {
    std::mutex lock;
    unsigned attempt { 0 };
    bool finished { false };
    std::unique_ptr<WsClient::WebSocket> socket;
    WsClient::ConnectFailure failure { WsClient::ConnectFailure::None };
    float seconds { 0 }; // how long the attempt took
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

std::unique_ptr<WsClient::WebSocket> TukStompClient::OpenSocket(const std::string& url, const std::string& name,
    WsClient::ConnectFailure* failure)
{
    auto socket = WsClient::FromUrlMasked(url, {}, failure);
    if (socket) {
        socket->logName = name;
        socket->debugLog = false;
    }
    return socket;
}

TukStompClient::HeartBeat TukStompClient::RequestedHeartBeat()
{
    const std::string text = Settings::Instance().Get("stream.heartbeat_ms");
    long send = 0;
    long receive = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), " %ld , %ld %c", &send, &receive, &rest) != 2 || send < 0 || receive < 0
        || send > LongestBeatMs || receive > LongestBeatMs)
        return DefaultHeartBeat;
    return { send, receive };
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
            WsClient::ConnectFailure failure = WsClient::ConnectFailure::Refused;
            const auto start = std::chrono::steady_clock::now();
            auto socket = OpenSocket(url, name, &failure);
            const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
            std::unique_ptr<WsClient::WebSocket> stale;
            std::lock_guard lock(handover->lock);
            if (handover->attempt == attempt) {
                handover->socket = std::move(socket);
                handover->failure = failure;
                handover->seconds = seconds;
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
            ScheduleRetry(Setback::Refused);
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
    WsClient::ConnectFailure failure;
    float seconds;
    {
        std::lock_guard lock(m_handover->lock);
        if (!m_handover->finished)
            return;
        m_handover->finished = false;
        socket = std::move(m_handover->socket);
        failure = m_handover->failure;
        seconds = m_handover->seconds;
    }
    if (socket) {
        m_socket = std::move(socket);
        m_state = SocketOpen;
    } else {
        m_state = Idle;
        ScheduleRetry(failure == WsClient::ConnectFailure::Unavailable ? Setback::Unreachable : Setback::Refused, seconds);
    }
}

void TukStompClient::ScheduleRetry(Setback setback, float attemptSeconds)
{
    if (setback != m_setback) {
        m_setback = setback;
        m_retryDelay = FirstRetryDelay;
    }
    // A peer away is tried every few seconds from one attempt's start to the next: an attempt that
    // waited for an answer has waited its share already.
    m_retryWait = setback == Setback::Unreachable ? std::max(0.0f, m_retryDelay - attemptSeconds) : m_retryDelay;
    const float longest = setback == Setback::Refused ? LongestRetryDelay : LongestUnreachableRetryDelay;
    m_retryDelay = std::min(m_retryDelay * 2, longest);
}

void TukStompClient::Tick(float elapsedSeconds)
{
    if (m_retryWait > 0) {
        // The network coming back ends the wait that its absence may have stretched.
        const bool online = IsOnline();
        if (online && m_offlineWhileWaiting) {
            m_retryWait = 0;
            m_retryDelay = FirstRetryDelay;
            m_setback = Setback::None;
        }
        m_offlineWhileWaiting = !online;
        m_retryWait -= elapsedSeconds;
    }
    AdoptOpenedSocket();
    if (!m_socket || m_socket->GetReadyState() == WsClient::Closed)
        return;
    m_sinceSent += elapsedSeconds;
    m_sinceReceived += elapsedSeconds;

    // The waits for a pong and for CONNECTED run out here but are judged after the frame's bytes are
    // read, so that an answer that came while the frame thread stalled is taken, not missed.
    bool pongOverdue = false;
    bool answerOverdue = false;
    if (m_pingCountdown > 0) {
        m_pingCountdown -= elapsedSeconds;
        if (m_pingCountdown <= 0) {
            m_socket->SendPing();
            m_pongWait = std::max(static_cast<float>(m_pingInterval), MinimumPongWait);
        }
    } else if (m_pongWait > 0) {
        m_pongWait -= elapsedSeconds;
        pongOverdue = m_pongWait <= 0;
    }
    if (m_state == ConnectSent && m_answerWait > 0) {
        m_answerWait -= elapsedSeconds;
        answerOverdue = m_answerWait <= 0;
    }

    SendHeartBeatWhenDue();

    // A callback may disconnect this client; the socket then stays alive until its call returns.
    m_inSocketCall = true;
    m_socket->Poll(0, m_errorCallback);
    if (m_socket) {
        m_socket->Dispatch([this](std::string_view message, void*) {
            // Whatever arrives, a heart-beat line or a pong included, shows the path is alive.
            m_sinceReceived = 0;
            if (m_frameCallback)
                m_frameCallback(message, *this);
        }, this);
    }
    m_inSocketCall = false;
    m_retiredSocket.reset();
    // A server that answers no ping has stopped answering: end the connection so it is made anew.
    // A pong read just now restarted the ping countdown.
    if (pongOverdue && m_pingCountdown <= 0 && HasOpenSocket()) {
        std::printf("%s: no pong from the server, closing\n", GetName().c_str());
        m_socket->Close();
    }
    if (answerOverdue && m_state == ConnectSent && HasOpenSocket()) {
        std::printf("%s: no CONNECTED from the server, closing\n", GetName().c_str());
        m_socket->Close();
    }
    CloseWhenServerSilent();

    if (m_sendTimer > 0)
        m_sendTimer -= elapsedSeconds;
    if (m_socket && m_socket->GetReadyState() == WsClient::Closed) {
        const bool wasConnected = m_state == Connected;
        m_state = Idle;
        Disconnect();
        // A connection that worked is tried again soon; one that ended before CONNECTED was refused.
        ScheduleRetry(wasConnected ? Setback::Dropped : Setback::Refused);
    }
}

void TukStompClient::SendHeartBeatWhenDue()
{
    if (m_state == Connected && m_beatSendPeriod > 0 && m_sinceSent >= m_beatSendPeriod && HasOpenSocket()) {
        m_socket->SendBareText("\n");
        m_sinceSent = 0;
    }
}

void TukStompClient::CloseWhenServerSilent()
{
    // Checked after the frame's bytes are read, so that a frame thread that stalled does not take
    // what waited in the socket for silence.
    if (m_state == Connected && m_beatReceivePeriod > 0 && m_sinceReceived > m_beatReceivePeriod * SilenceAllowance
        && m_socket && m_socket->GetReadyState() == WsClient::Open) {
        std::printf("%s: nothing from the server for %.1f s, closing\n", GetName().c_str(), m_sinceReceived);
        m_socket->Close();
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
    m_setback = Setback::None;
    m_sinceReceived = 0;
    RestartPingCountdown();
}

void TukStompClient::NegotiateHeartBeat(long serverSend, long serverReceive)
{
    // Each side beats at the slower of what it can send and what the other wants to receive.
    const HeartBeat asked = m_requestedBeat;
    m_beatSendPeriod = asked.send > 0 && serverReceive > 0 ? static_cast<float>(std::max(asked.send, serverReceive)) / 1000 : 0;
    m_beatReceivePeriod = asked.receive > 0 && serverSend > 0 ? static_cast<float>(std::max(asked.receive, serverSend)) / 1000 : 0;
    m_sinceSent = 0;
    m_sinceReceived = 0;
    // A server that will send no beats is asked with pings instead, so that a dead path shows.
    if (m_pingInterval <= 0 && m_beatReceivePeriod <= 0 && asked.receive > 0) {
        m_pingInterval = static_cast<int>(std::max(1L, asked.receive / 2000));
        RestartPingCountdown();
    }
}

void TukStompClient::ResetHeartbeat()
{
    m_pingInterval = 0;
    m_secondValue = 0;
    m_pingCountdown = 0;
    m_pongWait = 0;
    m_beatSendPeriod = 0;
    m_beatReceivePeriod = 0;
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
    m_sinceSent = 0;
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
    m_requestedBeat = RequestedHeartBeat();
    m_beatSendPeriod = 0;
    m_beatReceivePeriod = 0;
    StompFrame frame("CONNECT", { "accept-version", "1.1,1.0" });
    if (!token.empty())
        frame.AddHeader("Bearer", token);
    if (m_requestedBeat.send > 0 || m_requestedBeat.receive > 0)
        frame.AddHeader("heart-beat", std::to_string(m_requestedBeat.send) + "," + std::to_string(m_requestedBeat.receive));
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
        NegotiateHeartBeat(std::clamp(numbers[0], 0L, LongestBeatMs), std::clamp(numbers[1], 0L, LongestBeatMs));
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
