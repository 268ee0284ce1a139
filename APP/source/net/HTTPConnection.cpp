/*
 * Keeps the list of requests in flight and settles how each one ends. A request enters through
 * Send, a setter stores its reply, and Complete runs the callback before taking it off the list.
 * Cancel, AbandonAll and a running transfer compete through ClaimCompletion, so only the first to
 * claim may finish a request. One lock guards the list; methods that hold it call IndexOfRequest,
 * which locks again, so the lock must let its own thread re-enter.
 */
#include "net/HTTPConnection.h"

#include "net/HTTPRequest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

HTTPConnection::HTTPConnection() = default;

HTTPConnection::~HTTPConnection()
{
    ReleaseAll();
}

bool HTTPConnection::Send(HTTPRequest* request)
{
    if (!request)
        return false;
    CS_AutoLock lock(m_lock);
    if (IndexOfRequest(request) != -1)
        return false;
    request->status = HTTPRequest::Sending;
    request->RearmCompletion();
    RewriteUrl(request->url);
    m_active.emplace_back(request);
    return true;
}

bool HTTPConnection::Cancel(HTTPRequest* request)
{
    if (IndexOfRequest(request) == -1)
        return false;
    // The transfer may be finishing on the worker right now; whichever side claims the request
    // first completes it, so the callback runs once.
    if (request->status == HTTPRequest::Sending && request->ClaimCompletion())
        Complete(request, HTTPRequest::Cancelled, 0);
    // True means only that the request was queued: if another party claimed it first, it does not
    // end as cancelled.
    return true;
}

void HTTPConnection::AbandonAll()
{
    CS_AutoLock lock(m_lock);
    for (const RefPtr<HTTPRequest>& request : m_active) {
        if (request)
            request->ClaimCompletion();
    }
}

void HTTPConnection::ReleaseAll()
{
    // Swapped out under the lock but released outside it, so a destructor set off by the last
    // reference does not run with the lock held.
    std::vector<RefPtr<HTTPRequest>> dropped;
    {
        CS_AutoLock lock(m_lock);
        dropped.swap(m_active);
    }
    // A transfer still running stops at its next callback and completes nothing. Then the creators'
    // references go, and the queue's own as the list goes.
    for (RefPtr<HTTPRequest>& request : dropped) {
        request->ClaimCompletion();
        request->Release();
    }
}

void HTTPConnection::SetTextResponse(HTTPRequest* request, const char* text)
{
    request->ClearResponse();
    request->responseKind = HTTPRequest::TextResponse;
    // The text must be NUL-terminated and must not point into the request's own response, which
    // was just cleared. "abc" gives a responseLength of 3 and four stored bytes.
    const size_t length = std::strlen(text);
    request->responseLength = static_cast<int32_t>(length);
    request->response.assign(text, text + length + 1);
}

void HTTPConnection::SetImageResponse(HTTPRequest* request, const uint8_t* pixels, int width, int height, int pixelType)
{
    request->ClearResponse();
    request->responseKind = HTTPRequest::ImageResponse;
    request->imageWidth = width;
    request->imageHeight = height;
    request->pixelType = pixelType;
    const int bytesPerPixel = pixelType == 1 ? 3 : pixelType == 2 ? 4 : 0;
    // Widened to 64 bits before multiplying, so the product does not overflow int. 100 by 50 of
    // type 1 gives 15000 bytes; a type other than 1 or 2 gives 0 and stores no pixels.
    const int64_t length = width > 0 && height > 0 ? int64_t(width) * height * bytesPerPixel : 0;
    request->responseLength = static_cast<int32_t>(length);
    if (length >= 1 && pixels)
        request->response.assign(pixels, pixels + length);
}

void HTTPConnection::SetBinaryResponse(HTTPRequest* request, const void* data, int64_t length)
{
    request->ClearResponse();
    request->responseKind = HTTPRequest::BinaryResponse;
    if (length > 0 && data) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        request->response.assign(bytes, bytes + length);
        request->responseLength = static_cast<int32_t>(length);
    }
}

void HTTPConnection::Complete(HTTPRequest* request, int status, int code)
{
    // The outcome is stored first because the callback reads it. The request leaves the queue only
    // after the callback, so sending the same request again from there is refused.
    request->status = status;
    request->code = code;
    if (request->callback)
        request->callback(request);
    if (!request->spoolFile.empty())
        std::remove(request->spoolFile.c_str());

    RefPtr<HTTPRequest> listed;
    {
        CS_AutoLock lock(m_lock);
        const int index = IndexOfRequest(request);
        // ReleaseAll may have emptied the list by now and dropped the creator's reference with it;
        // a second Release here would be one too many.
        if (index == -1)
            return;
        listed = std::move(m_active[index]);
        m_active.erase(m_active.begin() + index);
    }
    // The creator's reference; the queue's goes with `listed`.
    request->Release();
}

void HTTPConnection::ReportDownloadProgress(HTTPRequest* request, int64_t soFar, int64_t total)
{
    if (request->downloadProgress)
        request->downloadProgress(request, soFar, total);
}

void HTTPConnection::ReportUploadProgress(HTTPRequest* request, int64_t soFar, int64_t total)
{
    if (request->uploadProgress)
        request->uploadProgress(request, soFar, total);
}

int HTTPConnection::IndexOfRequest(const HTTPRequest* request)
{
    CS_AutoLock lock(m_lock);
    auto found = std::find_if(m_active.begin(), m_active.end(), [&](const RefPtr<HTTPRequest>& r) { return r.Get() == request; });
    return found == m_active.end() ? -1 : static_cast<int>(found - m_active.begin());
}

int HTTPConnection::ActiveCount()
{
    CS_AutoLock lock(m_lock);
    return static_cast<int>(m_active.size());
}

void HTTPConnection::AddRewriteRule(const std::string& find, const std::string& replacement)
{
    for (RewriteRule& rule : m_rules) {
        // A find text already present keeps its place in the order, which matters because
        // RewriteUrl stops at the first rule that matches.
        if (rule.find == find) {
            rule.replacement = replacement;
            return;
        }
    }
    m_rules.push_back({ find, replacement });
}

bool HTTPConnection::RewriteUrl(std::string& url) const
{
    for (const RewriteRule& rule : m_rules) {
        const size_t at = url.find(rule.find);
        if (at != std::string::npos) {
            url.replace(at, rule.find.size(), rule.replacement);
            return true;
        }
    }
    return false;
}

bool HTTPConnection::Withdraw(HTTPRequest* request)
{
    // Declared before the lock, so it is destroyed after the lock is released; until then it keeps
    // the request alive for the status write below.
    RefPtr<HTTPRequest> listed;
    CS_AutoLock lock(m_lock);
    const int index = IndexOfRequest(request);
    if (index == -1)
        return false;
    listed = std::move(m_active[index]);
    m_active.erase(m_active.begin() + index);
    request->status = HTTPRequest::New;
    return true;
}
