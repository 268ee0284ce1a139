#pragma once
// The queue of REST requests in flight. Send queues a request (after the URL rewrite rules), the
// transfer stores the reply with the response setters, and Complete hands the outcome to the request's
// callback and takes it off the queue.
//
// References: a successful Send takes over the creator's construction reference and the queue holds
// one of its own; Complete and ReleaseAll drop both. A caller that keeps the request takes an extra
// reference before sending.

#include "Plinth/base/cslock.h"
#include "Plinth/base/RefCountable.h"

#include <cstdint>
#include <string>
#include <vector>

class HTTPRequest;

struct RewriteRule {
    std::string find;
    std::string replacement;
};

class HTTPConnection {
public:
    HTTPConnection();
    virtual ~HTTPConnection();
    HTTPConnection(const HTTPConnection&) = delete;
    HTTPConnection& operator=(const HTTPConnection&) = delete;

    // False (and nothing changes) when the request is already queued.
    virtual bool Send(HTTPRequest* request);
    // Completes a request that is still being sent with status 5; false when it is not queued.
    virtual bool Cancel(HTTPRequest* request);
    // Drops every queued request without calling its callback (shutdown); a transfer still running
    // stops at its next callback.
    virtual void ReleaseAll();
    virtual void SetTextResponse(HTTPRequest* request, const char* text);
    virtual void SetImageResponse(HTTPRequest* request, const uint8_t* pixels, int width, int height, int pixelType);
    virtual void SetBinaryResponse(HTTPRequest* request, const void* data, int64_t length);
    // Stores the outcome, calls the callback (without the queue lock), deletes the spool file and
    // takes the request off the queue.
    virtual void Complete(HTTPRequest* request, int status, int code);
    virtual void ReportDownloadProgress(HTTPRequest* request, int64_t soFar, int64_t total);
    virtual void ReportUploadProgress(HTTPRequest* request, int64_t soFar, int64_t total);

    // Position in the queue, -1 when absent.
    int IndexOfRequest(const HTTPRequest* request);
    int ActiveCount();
    // Rules are added before anything is sent; they take no lock.
    void AddRewriteRule(const std::string& find, const std::string& replacement);
    // Applies the first rule whose find text occurs, to its first occurrence.
    bool RewriteUrl(std::string& url) const;

protected:
    // Takes the request off the queue without completing it, for a sender that could not start the
    // transfer; the creator keeps its reference. False when it was not queued.
    bool Withdraw(HTTPRequest* request);
    // Claims the completion of every queued request without completing it: a transfer still running
    // stops at its next progress call and no callback runs (shutdown).
    void AbandonAll();

private:
    std::vector<RefPtr<HTTPRequest>> m_active;
    std::vector<RewriteRule> m_rules;
    CS_Lock m_lock;
};
