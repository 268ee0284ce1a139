// The reply envelopes: the transport's outcome and the body turned into a tree and an error code.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataTransCipher.h"
#include "net/HTTPRequest.h"
#include "shell/InternetState.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <sstream>

namespace {

// Error codes of the envelopes.
constexpr int kUnreadableDataTrans = 9037;
constexpr int kDataTransFailed = 9038;
constexpr int kOffline = 9039;
constexpr int kUnreadableWithStatus = 9045;
constexpr int kWithStatusFailed = 9046;
constexpr int kUnreadableData = 9049;
constexpr int kDataFailed = 9050;
constexpr int kNoAesAccountExists = 911;
constexpr int kNoAesAccountExistsError = 1911;
constexpr int kKickedOut = 912;
constexpr int kUnauthorised = 401;
constexpr int kTokenExpired = 943;

constexpr int kKeyLength = 16;

// Room the handlers' trees get up front: a data set has up to about a thousand rows.
constexpr size_t kReservedChildren = 2000;

// A reply that is a JSON array is read as the given member of an object, and an empty reply as an
// empty array there.
std::string WrapArray(std::string text, const char* member)
{
    if (text.empty())
        return std::string("{\"") + member + "\":[]}";
    if (text.front() == '[')
        return std::string("{\"") + member + "\":" + text + "}";
    return text;
}

bool ParseInto(TreeNode& tree, const std::string& text)
{
    tree.children.reserve(kReservedChildren);
    return JsonDocument(&tree).ParseObject(text);
}

// A reply that is one JSON string: its escapes decoded, its quotes dropped.
std::string UnquotedString(std::string_view text)
{
    const std::string unescaped = JsonUnescape(text);
    return unescaped.size() < 2 ? std::string() : unescaped.substr(1, unescaped.size() - 2);
}

// The envelope of a member-service reply: the decoded "response_data" into the handler's tree
// (and its text, when asked).
bool OpenResponseData(GameCenter& hub, HTTPRequest* request, const std::string& text, TreeNode& tree, bool aes,
    std::string* plainText = nullptr)
{
    TreeNode envelope;
    const TreeNode* data = nullptr;
    return ParseInto(envelope, text) && (data = envelope.FindChild("response_data"))
        && hub.DecryptResponseData(request, data->value, tree, aes, kKeyLength, plainText);
}

// The token of an ask's "Authorization:Bearer" header line; empty without one.
std::string BearerOf(const std::string& headers)
{
    static const std::string kBearer = "Authorization:Bearer ";
    const std::size_t at = headers.find(kBearer);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + kBearer.size();
    return headers.substr(from, headers.find_first_of("\r\n", from) - from);
}

} // namespace

std::string GameCenter::ReplyText(const HTTPRequest& request)
{
    std::wstring wide;
    Utf8ToWide(request.ResponseText(), wide);
    return WideToNarrow(wide);
}

std::string GameCenter::WrappedReplyText(const HTTPRequest& request)
{
    return WrapArray(ReplyText(request), "data");
}

bool GameCenter::FailedTransfer(HTTPRequest* request, int otherStatusError, int& error)
{
    BroadcastUiMessage(EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request), request->windowId);
    if (request->status == HTTPRequest::Succeeded)
        return false;
    if (m_internetState && !m_internetState->IsOnline())
        error = kOffline;
    else if (request->code >= 400 && request->code <= 500)
        error = request->code;
    else
        error = otherStatusError;
    if (error == kUnauthorised)
        NoteRefusedToken(*request);
    return true;
}

void GameCenter::NoteRefusedToken(const HTTPRequest& request)
{
    const std::string base = GetTukApiBaseUrl();
    if (base.empty() || request.url.rfind(base, 0) != 0)
        return;
    const std::string token = BearerOf(request.headers);
    // Under one lock with the held token's reading: a token coming meanwhile is not taken for it.
    CS_AutoLock guard(sharedLock);
    const std::string held = marketDataToken.Get();
    tokenRefusals.Update([&](TokenRefusals& refusals) { refusals.Refused(token, held); });
}

bool GameCenter::ReadResult(TreeNode& tree, int& error, bool kickOut)
{
    error = -1;
    ExtractInt(tree.GetOrAddChild("result")->value, error);
    const std::string message = tree.GetOrAddChild("message")->value;
    lastReplyMessage.Set(message);
    if (error == 0)
        return true;
    if (kickOut && (error == kKickedOut || error == kTokenExpired))
        BroadcastUiTextMessage(EventKickOut, message, 0, -1);
    return false;
}

bool GameCenter::ParseJsonReply(HTTPRequest* request, TreeNode& tree, int& error, const char* arrayMember,
    int unreadableError, int failedError)
{
    if (FailedTransfer(request, failedError, error))
        return false;
    if (!ParseInto(tree, WrapArray(ReplyText(*request), arrayMember))) {
        error = unreadableError;
        return false;
    }
    error = 0;
    return true;
}

bool GameCenter::ParseDataReply(HTTPRequest* request, TreeNode& tree, int& error)
{
    return ParseJsonReply(request, tree, error, "data", kUnreadableData, kDataFailed);
}

bool GameCenter::ParseDataReplyWithStatus(HTTPRequest* request, TreeNode& tree, int& error)
{
    return ParseJsonReply(request, tree, error, "data", kUnreadableWithStatus, kWithStatusFailed);
}

bool GameCenter::ParseDataReplyPlain(HTTPRequest* request, TreeNode& tree, int& error)
{
    return ParseJsonReply(request, tree, error, "data", kUnreadableDataTrans, kDataTransFailed);
}

bool GameCenter::ParseStringTransReply(HTTPRequest* request, TreeNode& tree, int& error)
{
    if (!ParseJsonReply(request, tree, error, "Data", kUnreadableDataTrans, kDataTransFailed))
        return false;
    if (const TreeNode* result = tree.FindChild("result"))
        ExtractInt(result->value, error);
    std::string message;
    if (const TreeNode* node = tree.FindChild("message")) {
        message = node->value;
        lastReplyMessage.Set(message);
    } else {
        message = lastReplyMessage.Get();
    }
    if (error == 0)
        return true;
    if (error == kKickedOut || error == kTokenExpired)
        BroadcastUiTextMessage(EventKickOut, message, 0, -1);
    return false;
}

bool GameCenter::ParseDataTransReply(HTTPRequest* request, TreeNode& tree, int& error)
{
    if (FailedTransfer(request, kDataTransFailed, error))
        return false;
    if (!OpenResponseData(*this, request, ReplyText(*request), tree, true)) {
        error = kUnreadableDataTrans;
        return false;
    }
    return ReadResult(tree, error, true);
}

bool GameCenter::HasTopLevelMember(std::string_view json, std::string_view key)
{
    int depth = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            const size_t start = i + 1;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            if (depth != 1 || i >= json.size())
                continue;
            const std::string_view name = json.substr(start, i - start);
            size_t next = i + 1;
            while (next < json.size() && (json[next] == ' ' || json[next] == '\t' || json[next] == '\r' || json[next] == '\n'))
                ++next;
            if (next < json.size() && json[next] == ':' && name == key)
                return true;
        }
    }
    return false;
}

bool GameCenter::ParseDataTransList(HTTPRequest* request, TreeNode& tree, int& error, const char* list)
{
    if (FailedTransfer(request, kDataTransFailed, error))
        return false;
    std::string plain;
    if (!OpenResponseData(*this, request, ReplyText(*request), tree, true, &plain)) {
        error = kUnreadableDataTrans;
        return false;
    }
    if (!ReadResult(tree, error, true))
        return false;
    if (tree.FindChild(list) || HasTopLevelMember(plain, list))
        return true;
    // A success without what it answers is no answer: what the hub holds stays as it was.
    error = kUnreadableDataTrans;
    return false;
}

bool GameCenter::ParseDataTransNoAesReply(HTTPRequest* request, TreeNode& tree, int& error)
{
    if (FailedTransfer(request, kDataTransFailed, error))
        return false;
    std::string text = ReplyText(*request);
    if (!text.empty() && text.front() == '"')
        text = UnquotedString(text);
    if (!OpenResponseData(*this, request, text, tree, false)) {
        error = kUnreadableDataTrans;
        return false;
    }
    if (ReadResult(tree, error, false))
        return true;
    if (error == kNoAesAccountExists)
        error = kNoAesAccountExistsError;
    return false;
}

bool GameCenter::ParseResultReply(HTTPRequest* request, TreeNode& tree, int& error)
{
    if (FailedTransfer(request, kDataTransFailed, error))
        return false;
    if (!ParseInto(tree, UnquotedString(ReplyText(*request)))) {
        error = kUnreadableDataTrans;
        return false;
    }
    return ReadResult(tree, error, true);
}

bool GameCenter::DecryptResponseData(HTTPRequest* request, std::string_view text, TreeNode& tree, bool aes,
    int keyLength, std::string* plainText)
{
    if (!aes) {
        if (plainText)
            plainText->assign(text);
        std::istringstream in { std::string(text) };
        return JsonDocument(&tree).ParseStream(in);
    }
    std::string code;
    if (!request || !request->FindParam("txid", code))
        return false;
    std::string plain;
    if (!DecryptDataTrans(code, text, plain, keyLength))
        return false;
    plain.resize(std::min(plain.size(), plain.find('\0')));
    std::wstring wide;
    Utf8ToWide(plain, wide);
    std::string narrow = WideToNarrow(wide);
    const bool read = ParseInto(tree, narrow);
    if (plainText)
        *plainText = std::move(narrow);
    return read;
}
