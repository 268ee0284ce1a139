/*
 * Runs a TLS client connection with mbedTLS on top of a TCPSocket. Connect loads the trusted
 * certificates, opens the TCP connection and completes the handshake, and only then do Read and
 * Write work. mbedTLS moves its bytes through the two callbacks, which never wait; Retry does the
 * waiting for handshake, reads and writes alike, under the TCP socket's deadline and blocking
 * flag. ToIoResult turns the library's codes into those of BaseSocket.
 */
#include "net/TLSSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The folder is read only when this bundle is not readable.
constexpr const char* SystemCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr const char* SystemCaFolder = "/etc/ssl/certs";

// Sends on the raw handle rather than through TCPSocket::Write, which could wait by itself and
// would answer with codes mbedTLS does not know.
int SendCallback(void* context, const unsigned char* data, std::size_t count)
{
    int socket = static_cast<TCPSocket*>(context)->GetHandle();
    for (;;) {
        ssize_t sent = ::send(socket, data, count, MSG_NOSIGNAL);
        if (sent >= 0)
            return static_cast<int>(sent);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? MBEDTLS_ERR_SSL_WANT_WRITE : MBEDTLS_ERR_NET_SEND_FAILED;
    }
}

int ReceiveCallback(void* context, unsigned char* buffer, std::size_t count)
{
    int socket = static_cast<TCPSocket*>(context)->GetHandle();
    for (;;) {
        ssize_t received = ::recv(socket, buffer, count, 0);
        // 0 is passed on as it is: mbedTLS takes it as the end of the stream.
        if (received >= 0)
            return static_cast<int>(received);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? MBEDTLS_ERR_SSL_WANT_READ : MBEDTLS_ERR_NET_RECV_FAILED;
    }
}

// Counts and 0 pass through unchanged. A time-out from Retry falls under IoError.
long ToIoResult(long result)
{
    if (result >= 0)
        return result;
    bool wouldBlock = result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE;
    return wouldBlock ? BaseSocket::IoWouldBlock : BaseSocket::IoError;
}

// An address literal is matched against the certificate's IP address entries, which mbedTLS 2.28
// does not read itself; a DNS entry spelling the address is accepted as well.
struct AddressName {
    std::string text;
    unsigned char bytes[16] {};
    // Length of the binary address: 4 for IPv4, 16 for IPv6, 0 when the host is a name.
    std::size_t size { 0 };
};

// False means that the host is a name, not that something failed. The address must be fresh, since
// size is not reset here.
bool ReadAddress(const std::string& host, AddressName& address)
{
    address.text = host;
    if (::inet_pton(AF_INET, host.c_str(), address.bytes) == 1)
        address.size = 4;
    else if (::inet_pton(AF_INET6, host.c_str(), address.bytes) == 1)
        address.size = 16;
    return address.size != 0;
}

// mbedTLS calls this for each certificate of the chain; only depth 0, the server's own, has to
// carry the address. It can add the mismatch flag but clears none, so an expired or untrusted
// certificate is still refused even when the address matches.
int VerifyAddress(void* context, mbedtls_x509_crt* certificate, int depth, std::uint32_t* flags)
{
    if (depth != 0)
        return 0;
    const auto* address = static_cast<const AddressName*>(context);
    // In a certificate's list of alternative names, number 2 is a DNS name and number 7 an IP
    // address.
    constexpr int DnsNameTag = MBEDTLS_ASN1_CONTEXT_SPECIFIC | 2;
    constexpr int IpAddressTag = MBEDTLS_ASN1_CONTEXT_SPECIFIC | 7;
    for (const mbedtls_x509_sequence* name = &certificate->subject_alt_names; name; name = name->next) {
        const mbedtls_x509_buf& entry = name->buf;
        // The length is compared first, so memcmp stays inside both buffers and an IPv4 address
        // cannot match the first 4 bytes of an IPv6 one.
        if (entry.tag == IpAddressTag && entry.len == address->size && std::memcmp(entry.p, address->bytes, entry.len) == 0)
            return 0;
        if (entry.tag == DnsNameTag && entry.len == address->text.size() && std::memcmp(entry.p, address->text.data(), entry.len) == 0)
            return 0;
    }
    *flags |= MBEDTLS_X509_BADCERT_CN_MISMATCH;
    // The mismatch travels in the flags; a non-zero return would instead stop the verification as
    // a fatal error.
    return 0;
}

std::string ErrorText(int code)
{
    char text[160];
    mbedtls_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// These belong together because mbedTLS keeps pointers between them: ssl refers to config, and
// config to trust and address. They have to stay in place for as long as the connection is used.
struct TLSSocket::Contexts {
    mbedtls_ssl_context ssl;
    mbedtls_ssl_config config;
    mbedtls_x509_crt trust;
    AddressName address;

    Contexts()
    {
        // The init calls make the free calls in the destructor valid even if Connect never ran.
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_config_init(&config);
        mbedtls_x509_crt_init(&trust);
    }
    ~Contexts()
    {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&trust);
    }
};

TLSSocket::TLSSocket(int timeoutMs, std::string caFile, int answerTimeoutMs)
    : m_caFile(std::move(caFile))
    , m_tcp(timeoutMs, answerTimeoutMs)
    , m_contexts(std::make_unique<Contexts>())
{
}

TLSSocket::~TLSSocket()
{
    Close();
}

// The extra CA file adds to the system store and does not replace it. A missing system store is no
// failure by itself, but a named CA file that cannot be read is.
bool TLSSocket::LoadTrust()
{
    mbedtls_x509_crt* trust = &m_contexts->trust;
    // Parse errors of single entries in the system store leave the others usable.
    if (::access(SystemCaBundle, R_OK) == 0)
        mbedtls_x509_crt_parse_file(trust, SystemCaBundle);
    else
        mbedtls_x509_crt_parse_path(trust, SystemCaFolder);
    if (!m_caFile.empty()) {
        int result = mbedtls_x509_crt_parse_file(trust, m_caFile.c_str());
        // A positive result counts the certificates that could not be parsed while others were,
        // and is accepted.
        if (result < 0) {
            std::printf("TLS: cannot read the CA file %s: %s\n", m_caFile.c_str(), ErrorText(result).c_str());
            return false;
        }
    }
    // The version stays 0 until a certificate has been parsed, so an empty store gives false.
    return trust->version != 0;
}

bool TLSSocket::Connect(const std::string& host, int port)
{
    if (m_connected)
        return true;
    // Checked before any connection is opened, so a missing seed or trust store causes no traffic.
    if (!m_random.IsSeeded() || !LoadTrust())
        return false;
    if (!m_tcp.Connect(host, port))
        return false;
    reached = true;

    mbedtls_ssl_config* config = &m_contexts->config;
    mbedtls_ssl_context* ssl = &m_contexts->ssl;
    bool byAddress = ReadAddress(host, m_contexts->address);
    int result = mbedtls_ssl_config_defaults(config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT);
    if (result == 0) {
        // With REQUIRED the handshake itself fails on a certificate that does not verify, so no
        // later check is needed before m_connected is set.
        mbedtls_ssl_conf_authmode(config, MBEDTLS_SSL_VERIFY_REQUIRED);
        mbedtls_ssl_conf_ca_chain(config, &m_contexts->trust, nullptr);
        mbedtls_ssl_conf_rng(config, RandomSource::Generate, m_random.Context());
        // Major 3, minor 3 is the wire number of TLS 1.2; older versions are refused.
        mbedtls_ssl_conf_min_version(config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
        if (byAddress)
            mbedtls_ssl_conf_verify(config, VerifyAddress, &m_contexts->address);
        // Comes after the settings above, as the session is set up from config.
        result = mbedtls_ssl_setup(ssl, config);
    }
    // A name goes into the hello and must be carried by the certificate; an address is checked by
    // VerifyAddress and, as TLS asks, not sent as a server name.
    if (result == 0 && !byAddress)
        result = mbedtls_ssl_set_hostname(ssl, host.c_str());
    if (result == 0) {
        mbedtls_ssl_set_bio(ssl, &m_tcp, SendCallback, ReceiveCallback, nullptr);
        // The TCP socket is still blocking after its Connect, so Retry returns only on success,
        // failure or the deadline.
        result = static_cast<int>(Retry([ssl] { return mbedtls_ssl_handshake(ssl); }));
    }
    if (result != 0) {
        // The flags say why the certificate was refused, such as an expired date or a wrong name;
        // the result code alone says only that it was. That text goes to errorText, while other
        // failures are only printed.
        std::uint32_t flags = mbedtls_ssl_get_verify_result(ssl);
        if (result == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED && flags != 0) {
            char info[512];
            mbedtls_x509_crt_verify_info(info, sizeof info, "  ! ", flags);
            errorText = info;
            std::printf("TLS: the certificate of %s is not accepted:\n%s", host.c_str(), info);
        } else {
            std::printf("TLS: handshake with %s:%d failed: %s\n", host.c_str(), port, ErrorText(result).c_str());
        }
        // A peer that took the connection but never answered the hello is away, not refusing.
        if (result == MBEDTLS_ERR_SSL_TIMEOUT)
            reached = false;
        m_tcp.Close();
        return false;
    }
    m_connected = true;
    return true;
}

// The call is repeated with the same arguments until it no longer asks for the socket.
template<typename Call> long TLSSocket::Retry(Call call)
{
    for (;;) {
        int result = call();
        if (result != MBEDTLS_ERR_SSL_WANT_READ && result != MBEDTLS_ERR_SSL_WANT_WRITE)
            return result;
        // In non-blocking mode the want code goes back to the caller, which Write needs to see
        // that a record is pending.
        if (!m_tcp.IsBlocking())
            return result;
        // The direction comes from the result, not from the operation: a TLS read may first have
        // to send something, and a write may have to receive.
        if (!m_tcp.WaitUntilReady(result == MBEDTLS_ERR_SSL_WANT_WRITE))
            return MBEDTLS_ERR_SSL_TIMEOUT;
    }
}

void TLSSocket::Close()
{
    // Best effort: the socket is non-blocking by now, so a peer that reads nothing costs nothing.
    if (m_connected)
        mbedtls_ssl_close_notify(&m_contexts->ssl);
    // Cleared so that later reads and writes give IoError and a second Close sends no further
    // notice.
    m_connected = false;
    m_tcp.Close();
}

void TLSSocket::SetNonBlocking()
{
    m_tcp.SetNonBlocking();
}

// May take less than count, and the caller sends the rest in another call. After IoWouldBlock the
// next call must start with the same bytes, because they are already in the pending record.
long TLSSocket::Write(const std::uint8_t* data, std::size_t count)
{
    if (!m_connected)
        return IoError;
    mbedtls_ssl_context* ssl = &m_contexts->ssl;
    // A write that would block has been taken into a record all the same; the next call finishes
    // that record and answers with the length it is given, so it is given the blocked length: a
    // longer one would count the bytes queued behind the record as sent.
    if (m_blockedWrite > 0)
        count = std::min(count, m_blockedWrite);
    long result = Retry([&] { return mbedtls_ssl_write(ssl, data, count); });
    const bool blocked = result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE;
    // If 100 bytes block and the caller comes back with 150, only 100 are offered; once they are
    // sent the answer is 100, this returns to 0, and the other 50 go with the next call.
    m_blockedWrite = blocked ? count : 0;
    return ToIoResult(result);
}

long TLSSocket::Read(std::uint8_t* buffer, std::size_t count)
{
    if (!m_connected)
        return IoError;
    mbedtls_ssl_context* ssl = &m_contexts->ssl;
    long result = Retry([&] { return mbedtls_ssl_read(ssl, buffer, count); });
    // An orderly TLS close is negative in mbedTLS and would become IoError below; 0 makes it look
    // like the end of a plain TCP stream.
    if (result == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY)
        return 0;
    return ToIoResult(result);
}
