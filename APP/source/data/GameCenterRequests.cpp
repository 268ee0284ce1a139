// Building the data hub's requests and handing them to the connection.
#include "data/GameCenter.h"

#include "data/DataTransCipher.h"
#include "data/ReplyWindowScope.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "shell/AppNotification.h"
#include "shell/Configuration.h"
#include "shell/JsonText.h"
#include "shell/UiMessagePost.h"

#include "data/DataHubEvents.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/Md5.h"
#include "Plinth/base/TextEncoding.h"

#include <cctype>

namespace {

constexpr int kKeyLength = 16;
constexpr int kMaxJsonDepth = 256;

// A parameter text in UTF-8, read in the program's code page.
std::string ToUtf8(std::string_view text)
{
    std::string utf8;
    WideToUtf8(NarrowToWide(text), utf8);
    return utf8;
}

// The strict JSON grammar, to tell a parameter that is a JSON array from text that only starts
// like one.
class JsonSyntax {
public:
    explicit JsonSyntax(std::string_view text) : m_text(text) { }

    bool IsArray()
    {
        SkipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != '[' || !Value(0))
            return false;
        SkipBlanks();
        return m_pos == m_text.size();
    }

private:
    bool Value(int depth)
    {
        SkipBlanks();
        if (m_pos >= m_text.size() || depth > kMaxJsonDepth)
            return false;
        switch (m_text[m_pos]) {
        case '{':
            return Members(depth);
        case '[':
            return Elements(depth);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    bool Members(int depth)
    {
        ++m_pos;
        SkipBlanks();
        if (Take('}'))
            return true;
        do {
            SkipBlanks();
            if (!String())
                return false;
            SkipBlanks();
            if (!Take(':') || !Value(depth + 1))
                return false;
            SkipBlanks();
        } while (Take(','));
        return Take('}');
    }

    bool Elements(int depth)
    {
        ++m_pos;
        SkipBlanks();
        if (Take(']'))
            return true;
        do {
            if (!Value(depth + 1))
                return false;
            SkipBlanks();
        } while (Take(','));
        return Take(']');
    }

    bool String()
    {
        if (!Take('"'))
            return false;
        while (m_pos < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_pos++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (m_pos >= m_text.size())
                return false;
            const char escape = m_text[m_pos++];
            if (escape == 'u') {
                for (int i = 0; i < 4; ++i) {
                    if (m_pos >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_pos++])))
                        return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    bool Number()
    {
        Take('-');
        if (Take('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (!Digits())
                return false;
        }
        return true;
    }

    bool Digits()
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        return m_pos > start;
    }

    bool Word(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    bool Take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    std::string_view m_text;
    size_t m_pos { 0 };
};

} // namespace

void GameCenter::AddParam(HTTPRequest& request, std::string_view name, std::string_view value, bool checksum)
{
    request.args.push_back(ToUtf8(name));
    request.args.push_back(ToUtf8(value));
    request.args.push_back(checksum ? "1" : "0");
}

void GameCenter::AddIntParam(HTTPRequest& request, std::string_view name, int value, bool checksum)
{
    AddParam(request, name, std::to_string(value), checksum);
}

void GameCenter::AddMemberIdParam(HTTPRequest& request, bool checksum)
{
    AddParam(request, "memberId", memberInfo.Get().memberId, checksum);
}

void GameCenter::AddMemberTokenParam(HTTPRequest& request, bool checksum)
{
    AddParam(request, "memberToken", memberInfo.Get().memberToken, checksum);
}

void GameCenter::AddMemberUidParam(HTTPRequest& request, bool checksum)
{
    AddParam(request, "memberUid", memberInfo.Get().memberId, checksum);
}

void GameCenter::AddDeviceParams(HTTPRequest& request, bool typeFirst)
{
    // No push-notification service exists on this platform, so the device token stays empty.
    const std::string deviceToken;
    std::string deviceId;
    if (AppNotification* notification = GetAppNotification())
        notification->GetDeviceId(deviceId);
    if (typeFirst)
        AddParam(request, "deviceType", "W", true);
    AddParam(request, "deviceToken", deviceToken, true);
    AddParam(request, "deviceUUID", deviceId, true);
    if (!typeFirst)
        AddParam(request, "deviceType", "W", true);
}

void GameCenter::AddRawRequestParam(HTTPRequest& request, std::string_view name, std::string_view value)
{
    request.SetParam(ToUtf8(name), ToUtf8(value), false);
}

void GameCenter::SetDataTransBody(HTTPRequest& request, std::string_view code, const std::vector<std::string>& params,
    bool stringValues)
{
    std::string body;
    BuildDataTransBody(code, params, body, kKeyLength, stringValues);
    AddRawRequestParam(request, "txid", code);
    AddRawRequestParam(request, "data", body);
}

bool GameCenter::BuildDataTransBody(std::string_view code, const std::vector<std::string>& params, std::string& out,
    int keyLength, bool stringValues)
{
    std::string json = "{";
    std::string checksumSource;
    for (size_t i = 0; i + 2 < params.size(); i += 3) {
        const std::string& name = params[i];
        const std::string& value = params[i + 1];
        json += '"';
        json += JsonStringText(name);
        json += "\":";
        // The sibling services take arrays as they are; anything else is a string.
        if (!stringValues && !value.empty() && value.front() == '[' && JsonSyntax(value).IsArray()) {
            json += value;
        } else {
            json += '"';
            json += JsonStringText(value);
            json += '"';
        }
        json += ',';
        if (params[i + 2] == "1")
            checksumSource += value;
    }
    checksumSource += DeriveDataTransKeys(code, keyLength).checksumSuffix;
    json += "\"checksum\":\"";
    json += JsonStringText(Md5Hex(checksumSource.data(), checksumSource.size()));
    json += "\"}";
    out = EncryptDataTrans(code, json, keyLength);
    return !out.empty();
}

void GameCenter::BuildServiceUrl(std::string& out, std::string_view name, std::string_view folder)
{
    out = GetManagementApiBaseUrl();
    out += folder;
    out += name;
    out += ".do";
}

bool GameCenter::LoadCachedReplyFile(const std::string&, const std::string&, const std::function<void(TreeNode&)>&,
    const std::string&)
{
    return false;
}

bool GameCenter::Send(const RefPtr<HTTPRequest>& request, bool showBusy)
{
    if (!request || !connection)
        return false;
    // The reply keeps this window's context, and with it this hub, alive until it has run.
    request->owner.Assign(owner);
    // The reply handler reads the window id on the worker, which may run as soon as the connection
    // has the request: the id goes in first.
    // A request sent by a reply handler goes to the window of that reply.
    const int replying = ReplyWindowScope::Current();
    const int windowId = request->replyWindowId >= 0 ? request->replyWindowId
        : replying >= 0                              ? replying
                                                     : CurrentUiWindowId();
    const int previousWindowId = request->windowId;
    request->windowId = windowId;
    // The connection takes over one reference of its own for the transfer.
    if (!request->TryAddRef())
        return false;
    // The indicator hears of the request before its answer can come: a connection may answer it
    // before Send returns, and an "off" for a request not yet known would be ignored.
    const auto id = reinterpret_cast<intptr_t>(request.Get());
    if (showBusy)
        BroadcastUiMessage(EventBusyIndicator, 1, id, windowId);
    if (!connection->Send(request.Get())) {
        request->Release();
        request->windowId = previousWindowId;
        if (showBusy)
            BroadcastUiMessage(EventBusyIndicator, 0, id, windowId);
        return false;
    }
    return true;
}
