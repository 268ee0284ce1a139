/*
 * Builds the client's upgrade request and judges the server's answer to it. The caller encodes 16
 * bytes as the key, sends the request, collects bytes until FindHeaderEnd returns more than 0, and
 * passes that block to CheckResponse. Nothing is stored here, so the caller must keep the key
 * until the answer is checked.
 */
#include "net/WsHandshake.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/Sha1.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

// Fixed by RFC 6455 and the same for both ends; with any other text, no conforming server's proof
// would match.
constexpr std::string_view AcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts for
               // bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "Connection" holds a comma-separated list of tokens, one of which must be "upgrade".
bool HasToken(std::string_view list, std::string_view token)
{
    // For "keep-alive, Upgrade" the first token fails, and the second matches once its leading
    // blank is trimmed.
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        if (EqualsNoCase(Trim(list.substr(0, comma)), token))
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

std::string WsHandshake::BuildRequest(const std::string& host, int port, const std::string& path,
    const std::string& origin, const std::string& key)
{
    std::string request = "GET /" + path + " HTTP/1.1\r\n";
    // Only port 80 is left out of the Host line; 443 is written like every other port.
    request += port == 80 ? "Host: " + host + "\r\n" : "Host: " + host + ":" + std::to_string(port) + "\r\n";
    request += "Upgrade: websocket\r\n";
    request += "Connection: Upgrade\r\n";
    if (!origin.empty())
        request += "Origin: " + origin + "\r\n";
    request += "Sec-WebSocket-Key: " + key + "\r\n";
    request += "Sec-WebSocket-Version: 13\r\n";
    request += "\r\n";
    return request;
}

std::string WsHandshake::EncodeKey(const unsigned char (&bytes)[16])
{
    // The parameter is a reference to an array, so sizeof gives 16 and not the size of a pointer;
    // the key text is 24 characters long.
    return Base64EncodeToString(bytes, sizeof bytes);
}

std::string WsHandshake::AcceptFor(std::string_view key)
{
    Sha1 hasher;
    hasher.Update(key.data(), key.size());
    // The key goes in as its Base64 text, not as the 16 bytes behind it, and the order of the two
    // updates matters.
    hasher.Update(AcceptGuid.data(), AcceptGuid.size());
    hasher.Final();
    std::uint8_t digest[20];
    hasher.CopyDigest(digest);
    return Base64EncodeToString(digest, sizeof digest);
}

std::size_t WsHandshake::FindHeaderEnd(std::string_view received)
{
    std::size_t end = received.find("\r\n\r\n");
    // A found end is at least 4, so 0 can stand for an incomplete block.
    return end == std::string_view::npos ? 0 : end + 4;
}

WsHandshake::Result WsHandshake::CheckResponse(std::string_view headerBlock, std::string_view key, std::string& statusLine)
{
    std::size_t lineEnd = headerBlock.find("\r\n");
    statusLine.assign(headerBlock.substr(0, lineEnd));
    int status = 0;
    char rest = 0;
    // "HTTP/1.1 101" followed by a space and the reason, or nothing.
    int fields = std::sscanf(statusLine.c_str(), "HTTP/1.1 %3d%c", &status, &rest);
    // "HTTP/1.1 101" has 12 characters, so a shorter line fails. A fourth digit, as in "1010",
    // lands in rest and fails too, while a line ending right after the status gives one field and
    // passes.
    if (fields < 1 || statusLine.size() < 12 || (fields == 2 && rest != ' '))
        return Result::BadStatusLine;
    if (status != 101)
        return Result::BadStatus;

    bool upgrade = false;
    bool connection = false;
    bool accepted = false;
    std::string expected = AcceptFor(key);
    std::string_view remaining = headerBlock.substr(lineEnd == std::string_view::npos ? headerBlock.size() : lineEnd + 2);
    while (!remaining.empty()) {
        std::size_t end = remaining.find("\r\n");
        std::string_view line = remaining.substr(0, end);
        remaining.remove_prefix(end == std::string_view::npos ? remaining.size() : end + 2);
        std::size_t colon = line.find(':');
        // This also skips the empty line that closes the block.
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));
        // Header names and the first two values are compared without regard to case, but the
        // accept value must match exactly, since case matters in Base64. When a header is
        // repeated, the last one decides.
        if (EqualsNoCase(name, "Upgrade"))
            upgrade = EqualsNoCase(value, "websocket");
        else if (EqualsNoCase(name, "Connection"))
            connection = HasToken(value, "upgrade");
        else if (EqualsNoCase(name, "Sec-WebSocket-Accept"))
            accepted = value == expected;
    }
    // A missing upgrade is reported ahead of a wrong proof, so BadAccept means that the other two
    // headers were in order.
    if (!upgrade || !connection)
        return Result::NotUpgraded;
    return accepted ? Result::Accepted : Result::BadAccept;
}
