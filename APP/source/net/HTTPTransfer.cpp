#include "net/HTTPTransfer.h"

#include "net/CurlLibrary.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/ImageReply.h"
#include "net/UrlEncode.h"
#include "shell/ServiceUrl.h"
#include "shell/Settings.h"
#include "shell/TextRoutines.h"
#include "shell/UrlPolicy.h"

#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr size_t Chunk = 1024;
constexpr const char* Agent = "Mozilla/4.0 (Compatible; MSIE 6.0;)";

// The scheme comes from the URL's prefix alone, and a host (up to the first "/") must follow it.
bool HasSchemeAndHost(const std::string& url)
{
    size_t hostStart = 0;
    if (url.starts_with("http://"))
        hostStart = 7;
    else if (url.starts_with("https://"))
        hostStart = 8;
    else
        return false;
    const size_t slash = url.find('/', hostStart);
    return slash != std::string::npos && slash > hostStart;
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One easy handle per thread: reset before each transfer, it keeps its DNS, connection and TLS
// session caches between requests.
class EasyHandle {
public:
    ~EasyHandle()
    {
        if (m_handle)
            Curl().easy_cleanup(m_handle);
    }
    CURL* Fresh()
    {
        if (m_handle)
            Curl().easy_reset(m_handle);
        else
            m_handle = Curl().easy_init();
        return m_handle;
    }

private:
    CURL* m_handle { nullptr };
};

thread_local EasyHandle t_easy;

// The URL as curl reads it, used for the transfer only when curl reads the scheme, host and port
// the address policy judged (ServiceUrl.h): a URL the two would read apart is not sent at all.
class UrlHandle {
public:
    UrlHandle(const std::string& text, const ServiceUrl& url)
        : m_handle(Curl().url())
    {
        if (!m_handle || Curl().url_set(m_handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK
            || !Is(CURLUPART_SCHEME, url.scheme) || !Is(CURLUPART_HOST, url.HostForUrl())
            || !Is(CURLUPART_PORT, url.port ? std::to_string(url.port) : std::string())) {
            if (m_handle)
                Curl().url_cleanup(m_handle);
            m_handle = nullptr;
        }
    }
    ~UrlHandle()
    {
        if (m_handle)
            Curl().url_cleanup(m_handle);
    }
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;

    CURLU* Get() const { return m_handle; }

private:
    // Whether curl reads the part as expected (case aside); an empty expectation means no part.
    bool Is(CURLUPart part, const std::string& expected) const
    {
        char* value = nullptr;
        const CURLUcode code = Curl().url_get(m_handle, part, &value, 0);
        const std::string got = code == CURLUE_OK && value ? value : "";
        Curl().free(value);
        return got.size() == expected.size()
            && std::equal(got.begin(), got.end(), expected.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    }

    CURLU* m_handle { nullptr };
};

// Keeps the easy handle from pointing at a URL handle that is gone once the hop is over.
class UrlOption {
public:
    UrlOption(CURL* curl, CURLU* url)
        : m_curl(curl)
    {
        Curl().easy_setopt(m_curl, CURLOPT_CURLU, url);
    }
    ~UrlOption() { Curl().easy_setopt(m_curl, CURLOPT_CURLU, nullptr); }
    UrlOption(const UrlOption&) = delete;
    UrlOption& operator=(const UrlOption&) = delete;

private:
    CURL* m_curl;
};

// The folder of hashed system CA certificates that stays trusted when a CA file is added.
const std::string& SystemCaFolder()
{
    static const std::string folder = [] {
        const curl_version_info_data* info = Curl().version_info(CURLVERSION_NOW);
        if (info && info->capath && *info->capath)
            return std::string(info->capath);
        return std::string("/etc/ssl/certs");
    }();
    return folder;
}

struct HeaderList {
    ~HeaderList() { Curl().slist_free_all(list); }
    void Add(const std::string& line) { list = Curl().slist_append(list, line.c_str()); }
    curl_slist* list { nullptr };
};

} // namespace

struct HTTPTransfer::Hop {
    CURL* handle { nullptr };
    long status { 0 };
    int64_t contentLength { -1 };
    int64_t received { 0 };
    FileHandle spool { nullptr };
    int64_t spoolSize { 0 };
    int64_t uploaded { 0 };
    std::string contentType;
    std::string location;
};

HTTPTransferOptions HTTPTransferOptionsFromSettings()
{
    HTTPTransferOptions options;
    const Settings& settings = Settings::Instance();
    options.caFile = settings.Get("tls.ca_file");
    options.connectTimeoutMs = settings.GetNumber("http.connect_timeout_ms", options.connectTimeoutMs, 100, 300000);
    options.lowSpeedBytes = settings.GetNumber("http.low_speed_bytes", options.lowSpeedBytes, 1, 1 << 20);
    options.lowSpeedSeconds = settings.GetNumber("http.low_speed_seconds", options.lowSpeedSeconds, 1, 3600);
    return options;
}

HTTPTransfer::HTTPTransfer(HTTPConnection& connection, HTTPRequest& request, HTTPTransferOptions options,
    std::function<bool()> claim)
    : m_connection(connection)
    , m_request(request)
    , m_options(std::move(options))
    , m_claim(std::move(claim))
{
}

HTTPTransfer::~HTTPTransfer() = default;

void HTTPTransfer::Run()
{
    // A request cancelled while it waited is not sent at all.
    if (m_request.IsCompletionClaimed())
        return;

    std::string url = m_request.url;
    m_request.GetContentType(); // builds the body, which may turn the request into a POST
    const bool get = m_request.isGet != 0 && m_request.fileParts.empty() && !m_request.multipart;
    if (get && !m_request.body.empty()) {
        url += url.find('?') == std::string::npos ? '?' : '&';
        url.append(m_request.body.begin(), m_request.body.end());
    }

    long status = 0;
    bool post = !get;
    if (!LoadCurlLibrary()) {
        m_error = "the transfer library cannot be loaded";
    } else if (!HasSchemeAndHost(url)) {
        m_error = "not an http or https URL with a host";
    } else if (!IsUrlAllowed(url)) {
        m_error = "plain http is only for this machine";
    } else {
        for (int hops = 0;; ++hops) {
            Hop hop;
            if (!Perform(url, post, hop)) {
                status = 0;
                break;
            }
            status = hop.status;
            if (!IsRedirect(status) || hop.location.empty())
                break;
            if (m_request.sendOnce) {
                m_error = "a request sent once follows no redirect";
                break;
            }
            if (hops >= m_options.maxRedirects) {
                m_error = "too many redirects";
                break;
            }
            if (!IsUrlAllowed(hop.location) || !HasSchemeAndHost(hop.location)) {
                m_error = "redirect to a refused address";
                break;
            }
            // As browsers do: 303, and 301 or 302 after a POST, continue with a GET.
            if (status == 303 || ((status == 301 || status == 302) && post))
                post = false;
            url = hop.location;
            m_reply.clear();
        }
    }

    if (!(m_claim ? m_claim() : m_request.ClaimCompletion()))
        return; // cancelled meanwhile: the cancel completed it
    // From here on the reply is stored and the request completed through the connection, whatever
    // a cancel or a shutdown does meanwhile.
    if (status == 200) {
        StoreReply(m_contentType);
        m_connection.Complete(&m_request, HTTPRequest::Succeeded, 200);
        return;
    }
    if (status != 0) {
        char line[64];
        std::snprintf(line, sizeof line, "\nStatus Code %ld\n", status);
        Log("URL: " + UrlForLog(m_request.url) + line + "(" + std::to_string(m_reply.size()) + " bytes of reply)\n");
    }
    Log("HTTPRequest fail! URL: " + UrlForLog(m_request.url) + (m_error.empty() ? "" : " (" + m_error + ")") + "\n");
    m_connection.Complete(&m_request, HTTPRequest::Failed, static_cast<int>(status));
}

bool HTTPTransfer::Perform(const std::string& url, bool post, Hop& hop)
{
    ServiceUrl parsed;
    if (!ParseServiceUrl(url, parsed)) {
        m_error = "not a URL";
        return false;
    }
    const UrlHandle address(url, parsed);
    if (!address.Get()) {
        m_error = "the address reads two ways";
        return false;
    }
    CURL* curl = t_easy.Fresh();
    if (!curl) {
        m_error = "no transfer handle";
        return false;
    }
    const UrlOption addressOption(curl, address.Get());
    hop.handle = curl;
    m_hop = &hop;
    m_reply.clear();

    HeaderList headers;
    headers.Add("Content-Type: " + m_request.GetContentType());
    // Header lines of the caller, one per line; a bare CR or LF cannot start a header of its own.
    std::string_view extra = m_request.headers;
    while (!extra.empty()) {
        const size_t end = extra.find_first_of("\r\n");
        const std::string_view line = extra.substr(0, end);
        if (!line.empty())
            headers.Add(std::string(line));
        if (end == std::string_view::npos)
            break;
        extra.remove_prefix(end + 1);
    }
    headers.Add("Expect:");

    char errorText[CURL_ERROR_SIZE] = "";
    Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    Curl().easy_setopt(curl, CURLOPT_USERAGENT, Agent);
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    Curl().easy_setopt(curl, CURLOPT_PROXY, ""); // direct, whatever the environment says
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (m_request.sendOnce) {
        // Never on a kept connection, which the server may have closed meanwhile: curl would send
        // the request again on a new one.
        Curl().easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        Curl().easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_options.lowSpeedBytes);
    Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_options.lowSpeedSeconds);
    Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty()) {
        Curl().easy_setopt(curl, CURLOPT_CAINFO, m_options.caFile.c_str());
        Curl().easy_setopt(curl, CURLOPT_CAPATH, SystemCaFolder().c_str());
    }
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HTTPTransfer::OnWrite);
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HTTPTransfer::OnProgress);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    IFileSystem& fs = *GetFileSystem();
    if (post) {
        Curl().easy_setopt(curl, CURLOPT_POST, 1L);
        if (!m_request.spoolFile.empty() && (hop.spool = fs.Open(m_request.spoolFile.c_str(), "rb"))) {
            fs.Seek(hop.spool, 0, 2);
            hop.spoolSize = std::max<int64_t>(fs.Tell(hop.spool), 0);
            fs.Seek(hop.spool, 0, 0);
            Curl().easy_setopt(curl, CURLOPT_READFUNCTION, &HTTPTransfer::OnRead);
            Curl().easy_setopt(curl, CURLOPT_READDATA, this);
            Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(hop.spoolSize));
        } else {
            // The body in memory; none when the spool that holds it could not be opened.
            const std::vector<uint8_t>& body = m_request.body;
            const bool none = !m_request.spoolFile.empty() || body.empty();
            Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(none ? 0 : body.size()));
            Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, none ? "" : reinterpret_cast<const char*>(body.data()));
        }
    } else {
        Curl().easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = Curl().easy_perform(curl);
    if (hop.spool)
        fs.Close(hop.spool);
    m_hop = nullptr;
    if (result != CURLE_OK) {
        if (m_error.empty()) // the write callback names why it stopped the transfer
            m_error = *errorText ? errorText : Curl().easy_strerror(result);
        return false;
    }
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &hop.status);
    const char* type = nullptr;
    if (Curl().easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        m_contentType = type;
    else
        m_contentType.clear();
    const char* location = nullptr;
    if (Curl().easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        hop.location = location;
    return hop.status != 0;
}

void HTTPTransfer::StoreReply(const std::string& contentType)
{
    if (m_request.rawResponse || (!StartsWithNoCase(contentType, "text") && !StartsWithNoCase(contentType, "image"))) {
        if (!m_reply.empty())
            m_connection.SetBinaryResponse(&m_request, m_reply.data(), static_cast<int64_t>(m_reply.size()));
        return;
    }
    if (StartsWithNoCase(contentType, "text")) {
        m_reply.push_back(0);
        m_connection.SetTextResponse(&m_request, reinterpret_cast<const char*>(m_reply.data()));
        return;
    }
    ImageReply image;
    if (DecodeImageReply(contentType, m_reply, image))
        m_connection.SetImageResponse(&m_request, image.pixels.data(), image.width, image.height, image.pixelType);
}

void HTTPTransfer::Log(const std::string& text) const
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

size_t HTTPTransfer::OnWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<HTTPTransfer*>(self);
    // A request a cancel or a shutdown completed stops here, before it reports to its connection.
    if (transfer->m_request.IsCompletionClaimed())
        return 0;
    Hop& hop = *transfer->m_hop;
    const size_t total = size * count;
    if (hop.contentLength < 0) {
        curl_off_t length = -1;
        Curl().easy_getinfo(hop.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        hop.contentLength = std::max<curl_off_t>(length, 0);
        Curl().easy_getinfo(hop.handle, CURLINFO_RESPONSE_CODE, &hop.status);
    }
    // A redirect's own body is not the reply and reports no progress.
    const bool report = !IsRedirect(hop.status);
    const int64_t limit = transfer->m_request.maxResponseBytes;
    if (report && limit > 0 && (hop.contentLength > limit || static_cast<int64_t>(transfer->m_reply.size() + total) > limit)) {
        // Anything but the whole count stops the transfer with an error.
        transfer->m_error = "the reply is larger than " + std::to_string(limit) + " bytes";
        return 0;
    }
    for (size_t done = 0; done < total;) {
        const size_t piece = std::min(Chunk, total - done);
        transfer->m_reply.insert(transfer->m_reply.end(), data + done, data + done + piece);
        done += piece;
        hop.received += static_cast<int64_t>(piece);
        if (report)
            transfer->m_connection.ReportDownloadProgress(&transfer->m_request, hop.received, hop.contentLength);
    }
    return total;
}

size_t HTTPTransfer::OnRead(char* buffer, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<HTTPTransfer*>(self);
    if (transfer->m_request.IsCompletionClaimed())
        return CURL_READFUNC_ABORT;
    Hop& hop = *transfer->m_hop;
    const size_t wanted = std::min(size * count, Chunk);
    const size_t read = GetFileSystem()->Read(buffer, 1, wanted, hop.spool);
    if (read == 0 && hop.uploaded < hop.spoolSize)
        return CURL_READFUNC_ABORT; // the spool shrank: never send a short body as if whole
    hop.uploaded += static_cast<int64_t>(read);
    if (read > 0)
        transfer->m_connection.ReportUploadProgress(&transfer->m_request, hop.uploaded, hop.spoolSize);
    return read;
}

int HTTPTransfer::OnProgress(void* self, int64_t, int64_t, int64_t, int64_t)
{
    // Non-zero stops a transfer whose request a cancel has completed.
    return static_cast<HTTPTransfer*>(self)->m_request.IsCompletionClaimed() ? 1 : 0;
}
