#pragma once
// One REST transfer over libcurl's easy interface, performed synchronously on the calling thread (the
// task scheduler's worker): the request line and headers, a GET with its query or a POST from memory
// or from a spooled file, the reply read in 1024-byte chunks with progress, and a reply with status 200
// stored as text, image or binary. The request is then completed through its connection, unless a
// cancel completed it first.
//
// Certificates and host names are verified against the system CA store plus the settings' CA file;
// plain http goes only to loopback hosts, also after a redirect.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HTTPConnection;
class HTTPRequest;

struct HTTPTransferOptions {
    std::string caFile;            // trusted besides the system store
    long connectTimeoutMs { 10000 };
    long lowSpeedBytes { 1 };      // a transfer slower than this many bytes a second ...
    long lowSpeedSeconds { 30 };   // ... for this long is given up
    int maxRedirects { 10 };
};

// "tls.ca_file", "http.connect_timeout_ms", "http.low_speed_bytes", "http.low_speed_seconds".
HTTPTransferOptions HTTPTransferOptionsFromSettings();

class HTTPTransfer {
public:
    // claim: how the transfer claims its request's completion once the reply is in (the request's
    // own claim when empty); false when a cancel or a shutdown claimed it first.
    HTTPTransfer(HTTPConnection& connection, HTTPRequest& request, HTTPTransferOptions options,
        std::function<bool()> claim = {});
    ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    void Run();

private:
    struct Hop;

    // Sends the request to url once; false when no reply came (the reason is in m_error).
    bool Perform(const std::string& url, bool post, Hop& hop);
    void StoreReply(const std::string& contentType);
    void Log(const std::string& text) const;

    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
    static int OnProgress(void* self, int64_t downloadTotal, int64_t downloaded, int64_t uploadTotal, int64_t uploaded);

    HTTPConnection& m_connection;
    HTTPRequest& m_request;
    HTTPTransferOptions m_options;
    std::function<bool()> m_claim;
    Hop* m_hop { nullptr };
    std::vector<uint8_t> m_reply;
    std::string m_contentType;
    std::string m_error;
};
