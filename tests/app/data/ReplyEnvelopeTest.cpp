// The seven reply envelopes: transport outcome x body x envelope to the error code, the tree the
// handler gets, the busy notice and the forced log-out.
#include "data/DataHubEvents.h"
#include "data/DataTransCipher.h"
#include "data/GameCenter.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "shell/InternetState.h"
#include "tests/app/data/UiMessageRecorder.h"

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SwitchableInternet : public InternetState {
public:
    bool IsOnline() override { return online; }
    bool IsWifi() override { return online; }
    bool online { true };
};

enum Envelope { Data, WithStatus, Plain, DataTrans, NoAes, Result, StringTrans };
const char* const kEnvelopeNames[] = { "ParseDataReply", "ParseDataReplyWithStatus", "ParseDataReplyPlain",
    "ParseDataTransReply", "ParseDataTransNoAesReply", "ParseResultReply", "ParseStringTransReply" };

class Envelopes : public testing::Test {
protected:
    Envelopes() { m_hub.SetInternetState(&m_internet); }

    // A completed request of window 7 with the given outcome and body.
    RefPtr<HTTPRequest> Completed(int status, int code, const std::string& body, const std::string& txid = "NRV_O_06")
    {
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("https://127.0.0.1/", 0));
        request->SetParam("txid", txid);
        request->windowId = 7;
        if (!body.empty() || status == HTTPRequest::Succeeded)
            m_connection.SetTextResponse(request.Get(), body.c_str());
        request->status = status;
        request->code = code;
        return request;
    }

    bool Run(Envelope envelope, HTTPRequest* request, TreeNode& tree, int& error)
    {
        switch (envelope) {
        case Data:
            return m_hub.ParseDataReply(request, tree, error);
        case WithStatus:
            return m_hub.ParseDataReplyWithStatus(request, tree, error);
        case Plain:
            return m_hub.ParseDataReplyPlain(request, tree, error);
        case DataTrans:
            return m_hub.ParseDataTransReply(request, tree, error);
        case NoAes:
            return m_hub.ParseDataTransNoAesReply(request, tree, error);
        case Result:
            return m_hub.ParseResultReply(request, tree, error);
        case StringTrans:
            return m_hub.ParseStringTransReply(request, tree, error);
        }
        return false;
    }

    // The member service's reply body: the reply JSON encrypted for the transaction code.
    static std::string Sealed(const std::string& json, const std::string& txid = "NRV_O_06")
    {
        return "{\"response_data\":\"" + EncryptDataTrans(txid, json, 16) + "\"}";
    }

    UiMessageRecorder m_messages;
    SwitchableInternet m_internet;
    HTTPConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

TEST_F(Envelopes, FailedTransfersGiveTheEnvelopesCode)
{
    struct Case {
        int status;
        int code;
        bool online;
        std::vector<int> errors; // per envelope, in enum order
    };
    const int transFailed = 9038;
    const Case cases[] = {
        { HTTPRequest::Failed, 503, true, { 9050, 9046, transFailed, transFailed, transFailed, transFailed, transFailed } },
        { HTTPRequest::Failed, 404, true, { 404, 404, 404, 404, 404, 404, 404 } },
        { HTTPRequest::Failed, 401, true, { 401, 401, 401, 401, 401, 401, 401 } },
        { HTTPRequest::Failed, 400, true, { 400, 400, 400, 400, 400, 400, 400 } },
        { HTTPRequest::Failed, 500, true, { 500, 500, 500, 500, 500, 500, 500 } },
        { HTTPRequest::Failed, 501, true, { 9050, 9046, transFailed, transFailed, transFailed, transFailed, transFailed } },
        { HTTPRequest::Failed, 302, true, { 9050, 9046, transFailed, transFailed, transFailed, transFailed, transFailed } },
        { HTTPRequest::Failed, 0, true, { 9050, 9046, transFailed, transFailed, transFailed, transFailed, transFailed } },
        { HTTPRequest::Cancelled, 0, true, { 9050, 9046, transFailed, transFailed, transFailed, transFailed, transFailed } },
        { HTTPRequest::Failed, 404, false, { 9039, 9039, 9039, 9039, 9039, 9039, 9039 } },
        { HTTPRequest::Failed, 503, false, { 9039, 9039, 9039, 9039, 9039, 9039, 9039 } },
    };
    for (const Case& c : cases) {
        m_internet.online = c.online;
        for (int e = Data; e <= StringTrans; ++e) {
            SCOPED_TRACE(testing::Message() << kEnvelopeNames[e] << " status " << c.status << " code " << c.code
                                            << (c.online ? "" : " offline"));
            RefPtr<HTTPRequest> request = Completed(c.status, c.code, "{\"data\":[]}");
            TreeNode tree;
            int error = -2;
            EXPECT_FALSE(Run(static_cast<Envelope>(e), request.Get(), tree, error));
            EXPECT_EQ(error, c.errors[static_cast<size_t>(e)]);
            EXPECT_TRUE(tree.children.empty());
            // The busy notice ends first, whatever the outcome, and nothing else is posted.
            EXPECT_EQ(m_messages.Take(),
                (std::vector<RecordedUiMessage> { { EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request.Get()), 7, {} } }));
        }
    }
}

TEST_F(Envelopes, DataRepliesWrapArraysAndReportUnreadableBodies)
{
    struct Case {
        const char* body;
        Envelope envelope;
        int error;
        const char* member; // the array member of the tree, with its element count
        size_t children;
    };
    const Case cases[] = {
        { "", Data, 0, "data", 0 },
        { "[1,2]", Data, 0, "data", 2 },
        { "[\"a\",\"b\",\"c\"]", WithStatus, 0, "data", 3 },
        { "{\"Data\":[[\"2330\",\"x\"]]}", Data, 0, "Data", 1 },
        { "", Plain, 0, "data", 0 },
        { "not json", Data, 9049, nullptr, 0 },
        { "not json", WithStatus, 9045, nullptr, 0 },
        { "not json", Plain, 9037, nullptr, 0 },
        { "{\"data\":[", Data, 9049, nullptr, 0 },
        { "", StringTrans, 0, "Data", 0 },
        { "[{\"a\":\"1\"}]", StringTrans, 0, "Data", 1 },
        { "<html>", StringTrans, 9037, nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kEnvelopeNames[c.envelope] << " body " << c.body);
        RefPtr<HTTPRequest> request = Completed(HTTPRequest::Succeeded, 200, c.body);
        TreeNode tree;
        int error = -2;
        EXPECT_EQ(Run(c.envelope, request.Get(), tree, error), c.error == 0);
        EXPECT_EQ(error, c.error);
        if (c.member) {
            // An array member is one namesake child per element; an empty one leaves none.
            size_t count = 0;
            for (const TreeNode& child : tree.children)
                count += child.name == c.member ? 1 : 0;
            EXPECT_EQ(count, c.children);
            EXPECT_EQ(tree.children.size(), c.children);
        }
        EXPECT_EQ(m_messages.Take().size(), 1u);
    }
}

TEST_F(Envelopes, MemberServiceResultsAndTheForcedLogOut)
{
    struct Case {
        std::string body;
        Envelope envelope;
        bool ok;
        int error;
        std::string message; // lastReplyMessage afterwards
        bool kickOut;
    };
    const std::string noAes912 = R"({"response_data":"{\"result\":\"912\",\"message\":\"M\"}"})";
    const Case cases[] = {
        { Sealed(R"({"result":"0","message":"OK","memberToken":"t"})"), DataTrans, true, 0, "OK", false },
        { Sealed(R"({"result":"943","message":"登入逾時"})"), DataTrans, false, 943, "登入逾時", true },
        { Sealed(R"({"result":"912","message":"elsewhere"})"), DataTrans, false, 912, "elsewhere", true },
        { Sealed(R"({"result":"910","message":"wrong"})"), DataTrans, false, 910, "wrong", false },
        { Sealed(R"({"memberToken":"t"})"), DataTrans, false, -1, "", false },
        { Sealed(R"({"result":"0"})", "NRV_O_01"), DataTrans, false, 9037, "before", false },
        { "{\"response_data\":\"" + EncryptDataTrans("NRV_O_06", "{}", 16).substr(2) + "\"}", DataTrans, false, 9037, "before", false },
        { R"({"result":"0"})", DataTrans, false, 9037, "before", false },
        { "garbage", DataTrans, false, 9037, "before", false },
        { Sealed("not json"), DataTrans, false, 9037, "before", false },
        { R"({"response_data":"{\"result\":\"911\",\"message\":\"exists\"}"})", NoAes, false, 1911, "exists", false },
        { noAes912, NoAes, false, 912, "M", false },
        { R"("{\"response_data\":\"{\\\"result\\\":\\\"0\\\"}\"}")", NoAes, true, 0, "", false },
        { R"("{\"result\":\"943\",\"message\":\"R\"}")", Result, false, 943, "R", true },
        { R"("{\"result\":\"0\",\"message\":\"fine\"}")", Result, true, 0, "fine", false },
        { R"({"result":"943","message":"S"})", StringTrans, false, 943, "S", true },
        { R"({"result":"7"})", StringTrans, false, 7, "before", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kEnvelopeNames[c.envelope] << " body " << c.body);
        m_hub.lastReplyMessage.Set("before");
        RefPtr<HTTPRequest> request = Completed(HTTPRequest::Succeeded, 200, c.body);
        TreeNode tree;
        int error = -2;
        EXPECT_EQ(Run(c.envelope, request.Get(), tree, error), c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(m_hub.lastReplyMessage.Get(), c.message);
        std::vector<RecordedUiMessage> expected { { EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request.Get()), 7, {} } };
        if (c.kickOut)
            expected.push_back({ EventKickOut, 0, 0, -1, c.message });
        EXPECT_EQ(m_messages.Take(), expected);
    }

    // The decoded reply is the handler's tree.
    RefPtr<HTTPRequest> request = Completed(HTTPRequest::Succeeded, 200, Sealed(R"({"result":"0","memberId":"42"})"));
    TreeNode tree;
    int error = -2;
    ASSERT_TRUE(m_hub.ParseDataTransReply(request.Get(), tree, error));
    ASSERT_NE(tree.FindChild("memberId"), nullptr);
    EXPECT_EQ(tree.FindChild("memberId")->value, "42");
}

} // namespace
