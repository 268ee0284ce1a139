#pragma once
// The HTTP/1.1 upgrade of a WebSocket client, apart from the transport: the request text and the
// check of the server's answer, including its Sec-WebSocket-Accept proof of the key we sent.

#include <cstddef>
#include <string>
#include <string_view>

class WsHandshake {
public:
    // key: the Base64 text of 16 random bytes, different on every connection.
    static std::string BuildRequest(const std::string& host, int port, const std::string& path,
        const std::string& origin, const std::string& key);

    static std::string EncodeKey(const unsigned char (&bytes)[16]);
    // Base64 of the SHA-1 of the key followed by the protocol's fixed GUID.
    static std::string AcceptFor(std::string_view key);

    // Where the answer's header block ends (just past the empty line), or 0 while it is incomplete.
    static std::size_t FindHeaderEnd(std::string_view received);

    enum class Result { Accepted, BadStatusLine, BadStatus, NotUpgraded, BadAccept };
    // Checks a complete header block; statusLine receives its first line for the error message.
    static Result CheckResponse(std::string_view headerBlock, std::string_view key, std::string& statusLine);
};
