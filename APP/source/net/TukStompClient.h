#pragma once
// The base of every streaming client: one STOMP connection over one WebSocket, opened on the first
// subscription by a connect task on the worker thread, announced with CONNECT and the bearer token,
// kept alive with STOMP heart-beats both ways and WebSocket pings, and polled once per frame.
// Everything but the socket opening runs on the frame thread.
//
// Heart-beats: CONNECT asks for the beats of the setting "stream.heartbeat_ms" ("send,receive" in
// milliseconds, 10000,10000 when unset; 0,0 asks for none and sends no header). Once CONNECTED
// answers, the client sends a bare end-of-line whenever it has sent nothing for the negotiated
// period, and a server that promised beats but sends nothing at all for one and a half of its periods
// is taken for dead: the connection is closed and made anew. A server that sends no beats is
// probed with WebSocket pings at half the period we asked to hear from it; a ping left unanswered
// closes the connection as well.
//
// Reconnecting: a dropped connection is tried again after a second. Attempts that cannot reach the
// peer (nothing listening, no route, a time-out, "down for now") are repeated every one to three
// seconds, so a returning broker is found within moments; a peer that answers and refuses is asked
// at growing intervals from one to thirty seconds. Any change (a kind of failure after another, the
// network coming back, a connection made) starts the waits from the beginning.

#include "net/WsClient.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class StompFrame;

// What the stream clients use of the rest of the program. The application start-up sets them;
// tests set their own.
struct StompServices {
    std::function<bool()> isOnline;        // null: online
    // The notice of every Connect made while offline; null: the text of string 9039 in
    // EventShowMessage to every window.
    std::function<void()> notifyOffline;
    // Runs the work once on the worker thread; false when it cannot be queued. Null: a ConnectTask
    // on the program's task scheduler.
    std::function<bool(std::function<void()> work)> queueConnect;
};

class TukStompClient {
public:
    enum State : int { Idle = 0, Connecting = 1, SocketOpen = 2, ConnectSent = 3, Connected = 4 };

    using FrameCallback = std::function<void(std::string_view message, TukStompClient& client)>;
    using ErrorCallback = std::function<void(const WsError& error)>;

    TukStompClient();
    virtual ~TukStompClient();

    // Clients live at one address from creation to shutdown: pools hold them by pointer.
    TukStompClient(const TukStompClient&) = delete;
    TukStompClient& operator=(const TukStompClient&) = delete;

    static void SetServices(StompServices services);
    // Whether the network is there (the services' question; online when none is asked).
    static bool IsOnline();

    virtual std::string GetName() const = 0;
    virtual std::string GetUrl() const = 0;
    // Sends CONNECT with the class's token (SendConnectFrame).
    virtual void SendConnect() = 0;
    // Closes and forgets the socket and the subscriptions; subclasses add their own clean-up.
    virtual void Disconnect();
    virtual void ResetSubscriptions() { }
    virtual void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body);
    virtual bool Subscribe(const std::string& key, std::string& id);
    // What a pool weighs: how many subscriptions the client carries, and whether it holds a key.
    virtual std::size_t CountSubscriptions() const { return m_subscriptions.size(); }
    virtual bool HoldsKey(const std::string& key) const { return IsSubscribed(key); }
    // The id the key is subscribed with on this client; empty when it does not hold the key.
    virtual std::string IdOf(const std::string& key) const;
    // The key's last holder has gone: UNSUBSCRIBE while the connection is open, and the key is
    // forgotten, which frees its place.
    virtual void DropKey(const std::string& key);
    // Whether a CONNECT now would carry what the server asks for (the class's token). Held keys
    // wait for it before they open a connection, so that a dropped token (the daily reset, a
    // logout) does not end in refused connections.
    virtual bool CanSignIn() const { return true; }

    // Opens the WebSocket; runs on the worker thread and touches no client. A failure's kind goes to
    // failure when given.
    static std::unique_ptr<WsClient::WebSocket> OpenSocket(const std::string& url, const std::string& name,
        WsClient::ConnectFailure* failure = nullptr);

    // The heart-beats CONNECT asks for, in milliseconds: what we send and what we want to receive.
    struct HeartBeat {
        long send { 0 };
        long receive { 0 };
        bool operator==(const HeartBeat&) const = default;
    };
    // From the setting "stream.heartbeat_ms"; the default when it is unset or unreadable.
    static HeartBeat RequestedHeartBeat();
    static constexpr HeartBeat DefaultHeartBeat { 10000, 10000 };

    // Drives the connection one step; returns the state (0 while offline).
    int Connect();
    void Tick(float elapsedSeconds);
    void OnConnected(int pingInterval, int secondValue);
    void ResetHeartbeat();
    void SendConnectFrame(const std::string& token);
    void RestartPingCountdown();
    void ClearDestinations() { m_subscriptions.clear(); }
    bool IsSubscribed(const std::string& key) const { return m_subscriptions.contains(key); }
    bool IsSendBusy() const { return m_sendTimer > 0; }
    void Unsubscribe(const std::string& destination);

    int GetState() const { return m_state; }
    int GetPingInterval() const { return m_pingInterval; }
    float GetPingCountdown() const { return m_pingCountdown; }
    // Seconds before a new connection may be tried after a failure or a drop.
    float GetRetryWait() const { return m_retryWait; }
    // The negotiated heart-beat periods of the connection, in seconds (0: none): how often we send
    // one, and how often the server promised one.
    float GetBeatSendPeriod() const { return m_beatSendPeriod; }
    float GetBeatReceivePeriod() const { return m_beatReceivePeriod; }

    // The longest wait for CONNECTED after CONNECT, and the shortest wait for a pong.
    static constexpr float AnswerTimeout = 10.0f;
    static constexpr float MinimumPongWait = 5.0f;
    static constexpr float FirstRetryDelay = 1.0f;
    // The longest wait between attempts at a peer that answers and refuses: short enough that the
    // streams are back within moments of the service's return (its next attempt and the connect
    // itself within 5 s), long enough that a refusing service is not pressed.
    static constexpr float LongestRetryDelay = 4.0f;
    // The longest wait between attempts while the peer cannot be reached at all.
    static constexpr float LongestUnreachableRetryDelay = 3.0f;
    // A server that promised heart-beats is dead after this many of its periods without a byte.
    static constexpr float SilenceAllowance = 1.5f;
    // The least time between two SUBSCRIBE frames of one client.
    static constexpr float SubscribeSpacing = 0.05f;

protected:
    // Sends one SUBSCRIBE and starts the spacing timer; the caller has checked Connect and IsSendBusy.
    void SendSubscribe(const std::string& id, const std::string& destination);
    bool SendFrame(const StompFrame& frame);
    // Ends the pause after a SUBSCRIBE at once.
    void ResetSendTimer() { m_sendTimer = 0; }
    bool HasOpenSocket() const;
    // CONNECTED and PONG, the frames every class handles alike; true when the frame was one of them.
    bool HandleSessionFrame(const StompFrame& frame);
    // The frame callback a new client has: the session frames, then MESSAGE to OnMessage.
    void HandleFrame(std::string_view message);
    void SetFrameCallback(FrameCallback callback) { m_frameCallback = std::move(callback); }
    void SetErrorCallback(ErrorCallback callback) { m_errorCallback = std::move(callback); }
    // The error print every class makes: its name, " Error %d(%s)".
    void PrintError(const WsError& error) const;

    std::map<std::string, std::string> m_subscriptions;   // key to subscription id

private:
    struct Handover;
    // What ended the last attempt or connection; a new kind starts the waits from the beginning.
    enum class Setback { None, Unreachable, Refused, Dropped };
    void AdoptOpenedSocket();
    void DropSocket();
    // attemptSeconds: how long the failed attempt took.
    void ScheduleRetry(Setback setback, float attemptSeconds = 0);
    void NegotiateHeartBeat(long serverSend, long serverReceive);
    void SendHeartBeatWhenDue();
    void CloseWhenServerSilent();

    FrameCallback m_frameCallback;
    ErrorCallback m_errorCallback;
    std::unique_ptr<WsClient::WebSocket> m_socket;
    std::unique_ptr<WsClient::WebSocket> m_retiredSocket;   // dropped while its own call was running
    std::shared_ptr<Handover> m_handover;
    int m_state { Idle };
    int m_pingInterval { 0 };
    int m_secondValue { 0 };
    float m_pingCountdown { 0 };
    float m_sendTimer { 0 };
    float m_pongWait { 0 };
    float m_answerWait { 0 };
    float m_retryWait { 0 };
    float m_retryDelay { FirstRetryDelay };
    Setback m_setback { Setback::None };
    bool m_offlineWhileWaiting { false };
    HeartBeat m_requestedBeat;       // what the last CONNECT asked for
    float m_beatSendPeriod { 0 };
    float m_beatReceivePeriod { 0 };
    float m_sinceSent { 0 };         // seconds since we last sent a frame or a beat
    float m_sinceReceived { 0 };     // seconds since anything last arrived
    bool m_inSocketCall { false };
};
