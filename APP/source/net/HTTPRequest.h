#pragma once
// One REST request: what to send (URL, method, headers, parameters, files or a ready body, callbacks,
// values the caller keeps for its reply handler) and, once the transfer is over, its outcome and reply.
//
// The creator fills the fields and hands the request to HTTPConnection::Send; from then on only the
// transfer writes the outcome and the reply, and the completion callback reads them on the same thread.

#include "Plinth/base/RefCountable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One file to upload as a multipart part.
struct FilePart {
    std::string name;     // form field name
    std::string fileName; // last component of path
    std::string path;
    int32_t size { 0 };   // length when the part was added
};

class HTTPRequest : public RefCountable {
public:
    using Callback = std::function<void(HTTPRequest*)>;
    using ProgressCallback = std::function<void(HTTPRequest*, int64_t soFar, int64_t total)>;

    // Progress and outcome in `status`.
    enum Status : int32_t { New = 0, Sending = 1, Succeeded = 2, Failed = 3, Cancelled = 5 };
    // What `response` holds.
    enum ResponseKind : int32_t { NoResponse = 0, TextResponse = 1, ImageResponse = 2, BinaryResponse = 3 };

    HTTPRequest(std::string url, int isGet, bool rawResponse = false, bool multipart = false);
    ~HTTPRequest() override;

    // With append false a parameter of the same name (exact comparison) gets the new value.
    void SetParam(const std::string& name, const std::string& value, bool append = false);
    // Adds a file to upload; false (and nothing changes) when the file cannot be opened.
    bool AddFile(const std::string& name, const std::string& path, bool append = false, FilePart* added = nullptr);
    // A JSON or XML body goes as a POST, its line breaks removed.
    void SetJsonBody(const std::string& text);
    void SetXmlBody(const std::string& text);
    void AppendBody(const std::string& text);
    void AppendBodyBytes(const void* bytes, size_t length);

    // Build the body from the parameters and files on first use; after that it is final.
    const std::vector<uint8_t>& GetBody();
    const std::string& GetContentType();

    bool GetParamAt(int index, std::string& name, std::string& value) const;
    bool FindParam(const std::string& name, std::string& value) const;
    int ParamCount() const { return static_cast<int>(params.size() / 2); }
    bool GetImageSize(int& width, int& height) const;
    void ClearResponse();
    const std::string& GetUrl() const { return url; }

    void SetCallback(Callback function) { callback = std::move(function); }
    void SetDownloadProgressCallback(ProgressCallback function) { downloadProgress = std::move(function); }
    void SetUploadProgressCallback(ProgressCallback function) { uploadProgress = std::move(function); }

    // The reply as text (kind 1: without its terminating NUL; other kinds: the bytes as they are).
    std::string_view ResponseText() const;

    // Exactly one party completes a sent request: the transfer, or a cancel that came first. Send
    // rearms it.
    bool ClaimCompletion() { return !m_completionClaimed.exchange(true, std::memory_order_acq_rel); }
    bool IsCompletionClaimed() const { return m_completionClaimed.load(std::memory_order_acquire); }
    void RearmCompletion() { m_completionClaimed.store(false, std::memory_order_release); }

    // Fills `body` and `contentType` from the parameters, the files and the multipart flag.
    void BuildBody();

    // Caller's values, set directly before sending.
    std::string headers;   // extra header lines (CR LF between lines), sent after Content-Type
    std::string tag;
    std::vector<std::string> args;
    std::string requester;
    std::string cacheName;
    int32_t windowId { -1 };
    // The window whose reply this is when not the one current at sending (a request that a reply
    // handler sends on the worker for the window of its own request); -1 for the current one.
    int32_t replyWindowId { -1 };
    int32_t userValue { -1 };
    // A reply longer than this many bytes is cut off and the request fails; 0 takes any length.
    int64_t maxResponseBytes { 0 };
    // A request that must reach the service at most once (an order): it goes on a connection of its
    // own that is closed afterwards, and a redirect fails it instead of sending it again.
    bool sendOnce { false };
    // A request of the trading service (an order, a change or cancel, the account's readings): it
    // goes on the connection's trading lanes, which no other request uses, so that no market-data
    // or list request, however slow, holds it up.
    bool trading { false };
    // A trading request the trader confirmed (a new order, a change or a cancel): it goes on the
    // order lane, ahead of every reading of the account, and a reading handed over after it waits
    // until its transfer has ended.
    bool confirmed { false };
    // When given, turned true as the request's transfer starts (after what it waits for on its
    // lane): a sender that does not keep the request learns so.
    std::shared_ptr<std::atomic<bool>> transferStarted;
    RefPtr<RefCountable> owner;

    std::string url;
    std::vector<uint8_t> body;
    std::string contentType;
    int32_t isGet { 0 };

    // Outcome, written by the transfer.
    int32_t status { New };
    int32_t code { 0 };
    int32_t responseKind { NoResponse };
    std::vector<uint8_t> response; // text replies keep their terminating NUL
    int32_t responseLength { 0 };
    int32_t imageWidth { 0 };
    int32_t imageHeight { 0 };
    int32_t pixelType { 0 }; // 1: three bytes per pixel, 2: four

    Callback callback;
    ProgressCallback downloadProgress;
    ProgressCallback uploadProgress;

    bool rawResponse { false };
    bool multipart { false };
    bool bodyBuilt { false };
    std::vector<std::string> params; // name, value, name, value, ...
    std::vector<FilePart> fileParts;
    std::string spoolFile; // multipart body spooled to this file; deleted on completion

private:
    // The boundary and the lines built from it.
    struct MultipartLines {
        explicit MultipartLines(std::string boundary);
        std::string ParameterPart(const std::string& name, const std::string& value) const;
        std::string FileHeader(const FilePart& part) const;

        std::string boundary;
        std::string line;
        std::string closing;
    };
    // Writes the parameter parts built so far, the file parts and the closing line to a spool file;
    // false (and nothing changed) when the spool cannot be written whole.
    bool SpoolFileParts(const MultipartLines& lines);
    // The position of the first parameter of that name, -1 when absent.
    int IndexOfParam(const std::string& name) const;

    std::atomic<bool> m_completionClaimed { false };
};
