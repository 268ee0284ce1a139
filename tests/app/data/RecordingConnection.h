#pragma once
// A connection that keeps the requests the data hub sends instead of transferring them. A test looks at
// what was sent and answers a request with an outcome and a body, which runs its reply handler on the
// test's own thread.
#include "data/DataTransCipher.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include "Plinth/base/RefCountable.h"

#include <deque>
#include <string>
#include <vector>

class RecordingConnection : public HTTPConnection {
public:
    bool Send(HTTPRequest* request) override
    {
        if (!accept)
            return false;
        // The hub hands over one reference for the transfer.
        sent.push_back(RefPtr<HTTPRequest>::Adopt(request));
        tagsSent.push_back(request->tag);
        return true;
    }

    // The oldest request not yet taken, or null.
    RefPtr<HTTPRequest> Next()
    {
        if (sent.empty())
            return {};
        RefPtr<HTTPRequest> request = sent.front();
        sent.pop_front();
        return request;
    }

    // Completes the request with status 200 and the body (or with a failure) and runs its handler.
    void Answer(HTTPRequest& request, const std::string& body, int httpStatus = 200)
    {
        SetTextResponse(&request, body.c_str());
        request.status = httpStatus == 200 ? HTTPRequest::Succeeded : HTTPRequest::Failed;
        request.code = httpStatus;
        if (request.callback)
            request.callback(&request);
    }

    // The oldest request answered; false when nothing was sent.
    bool AnswerNext(const std::string& body, int httpStatus = 200)
    {
        RefPtr<HTTPRequest> request = Next();
        if (!request)
            return false;
        Answer(*request, body, httpStatus);
        return true;
    }

    // A member-service reply: the JSON sealed for the transaction code, as the service answers.
    static std::string Sealed(const std::string& json, const std::string& txid)
    {
        return "{\"response_data\":\"" + EncryptDataTrans(txid, json, 16) + "\"}";
    }

    // The value of a parameter of the member service's body (name, value, flag triples); empty when
    // the request does not carry it.
    static std::string Arg(const HTTPRequest& request, const std::string& name)
    {
        for (size_t i = 0; i + 2 < request.args.size(); i += 3) {
            if (request.args[i] == name)
                return request.args[i + 1];
        }
        return {};
    }

    std::deque<RefPtr<HTTPRequest>> sent;
    // The tag of every request sent, oldest first; kept when the requests are taken.
    std::vector<std::string> tagsSent;
    bool accept { true };
};
