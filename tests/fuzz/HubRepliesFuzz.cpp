// The data hub's replies on any text. The first line names an entry of the request table
// (HubReplyRequests.h: every reply handler of the hub), then optionally "sealed" (the rest wrapped as
// its service wraps a reply: encrypted for the member service's transaction code, a JSON string for
// the plain data-transfer services) and an HTTP status; the rest is the reply body. A first line that
// names no entry picks one by its text. The hub, signed in to every service, sends the entry's
// request on a recording connection, which answers it with the body: the reply envelope, the member
// service's decryption, the handler and its record readers read it, over a small stock table, an
// empty stream table and futures pool and a profile in a folder of its own. The events the handler
// posts then go where the main frame takes them (a reference list into the preset tables, the
// refreshed tables into the folder), and another reply envelope reads the same answer. Nothing read
// breaks them.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/HubReplyRequests.h"
#include "tests/fuzz/ScratchFolder.h"
#include "tests/fuzz/ShippedMedia.h"

#include "data/BrokerPreset.h"
#include "data/DailyReferenceLists.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/StockPreset.h"
#include "net/TukStompClient.h"
#include "shell/JsonText.h"
#include "shell/PresetDB.h"
#include "shell/Settings.h"
#include "shell/UiMessagePost.h"
#include "shell/UserProfile.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/RecordingConnection.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The reply handlers GameCenter.h declares, one quoted name a line (made by the build).
constexpr std::string_view kDeclaredHandlers[] = {
#include "HubReplyHandlers.inc"
};

constexpr int kWindow = 6;

// The events the handler posted: id and first argument.
std::vector<std::pair<int, intptr_t>> g_events;

void RecordEvent(int id, intptr_t a, intptr_t, int, bool)
{
    g_events.emplace_back(id, a);
}

std::string_view HandlerOf(std::string_view entryName)
{
    return entryName.substr(0, entryName.find('/'));
}

// The member signed in, and a token of every service.
void SignIn(GameCenter& hub)
{
    hub.memberInfo.Update([](MemberInfo& member) {
        member.account = "demo";
        member.memberId = "M1";
        member.memberToken = "member-token";
    });
    hub.loginState.Set(3);
    hub.SelectProduct(2);
    for (HubValue<std::string>* token : { &hub.marketDataToken, &hub.tradeStateToken, &hub.ostrelToken, &hub.tavToken,
             &hub.cbLogicToken, &hub.lecturerLogicToken })
        token->Set("bearer-token");
}

template <typename Preset>
void AddPreset(PresetDB& table, std::function<void(Preset&)> fill)
{
    auto record = RefPtr<Preset>::Adopt(new Preset);
    fill(*record);
    table.Add(record);
}

// A few stocks, an ETF, a stock future and a broker branch, as the handlers look them up.
void ResetTables()
{
    ClearPresetTables();
    for (PresetDB* table : { &GetStockTable(), &GetEtfTable(), &GetFutureTable(), &GetBrokerTable() })
        table->ReleaseRetired();
    for (const char* number : { "2330", "2317", "0050" }) {
        AddPreset<StockPreset>(GetStockTable(), [number](StockPreset& stock) {
            stock.StockNo = number;
            stock.Name = number;
            stock.Class = "1";
        });
    }
    AddPreset<EtfPreset>(GetEtfTable(), [](EtfPreset& etf) {
        etf.StockNo = "0050";
        etf.Name = "0050";
    });
    AddPreset<FuturePreset>(GetFutureTable(), [](FuturePreset& future) {
        future.Code = "CDF";
        future.StockNo = "2330";
    });
    AddPreset<BrokerPreset>(GetBrokerTable(), [](BrokerPreset& broker) {
        broker.CodeNo = "9200";
        broker.Name = "9200";
    });
    SubscriptionHub::Instance().Clear();
    DravelFutureStomp::ResetPool();
    g_events.clear();
}

// Every declared handler in the table and only those, and every entry sending its request: a
// table that misses a handler fails here.
void CheckTable()
{
    const std::set<std::string_view> declared(std::begin(kDeclaredHandlers), std::end(kDeclaredHandlers));
    std::set<std::string_view> covered;
    bool sound = !declared.empty();
    for (const fuzz::HubRequest& entry : fuzz::kHubRequests) {
        const std::string_view handler = HandlerOf(entry.name);
        if (!declared.contains(handler)) {
            std::fprintf(stderr, "hub replies: %.*s names no reply handler of GameCenter.h\n",
                static_cast<int>(entry.name.size()), entry.name.data());
            sound = false;
        }
        covered.insert(handler);
        ResetTables();
        RecordingConnection connection;
        GameCenter hub { nullptr, &connection };
        SignIn(hub);
        if (!entry.send(hub) || connection.sent.empty()) {
            std::fprintf(stderr, "hub replies: the request of %.*s was not sent\n", static_cast<int>(entry.name.size()),
                entry.name.data());
            sound = false;
        }
    }
    for (std::string_view handler : declared) {
        if (!covered.contains(handler)) {
            std::fprintf(stderr, "hub replies: no request in HubReplyRequests.h for %.*s\n",
                static_cast<int>(handler.size()), handler.data());
            sound = false;
        }
    }
    if (!sound)
        std::abort();
}

// Every service at an address, the shipped strings, the futures pool, the events recorded, and the
// table checked.
void Prepare()
{
    static const bool prepared = [] {
        fuzz::LoadShippedMedia();
        Settings& settings = Settings::Instance();
        for (const char* service : { "tuk", "tav", "kestrin", "brixwold", "ostrel", "lumetra", "cb", "lecturer",
                 "member", "trade", "files", "graph" }) {
            settings.Set(std::string("service.") + service + ".base",
                std::string("https://127.0.0.1:47443/") + service + "/");
        }
        settings.Set("service.palvick.data_trans_url", "https://127.0.0.1:47443/palvick/dataTrans.do");
        settings.Set("service.palvick.admin_url", "https://127.0.0.1:47443/palvick/admin.do");
        SetCurrentUiWindowId(kWindow);
        // The futures pool takes forwarded replies; none of its clients ever connects.
        TukStompClient::SetServices({ [] { return true; }, [] { }, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        SetUiMessageSink(RecordEvent);
        CheckTable();
        return true;
    }();
    (void)prepared;
}

const fuzz::HubRequest& EntryNamed(std::string_view name)
{
    for (const fuzz::HubRequest& entry : fuzz::kHubRequests) {
        if (entry.name == name)
            return entry;
    }
    return fuzz::kHubRequests[std::hash<std::string_view>()(name) % std::size(fuzz::kHubRequests)];
}

// The body as the request's service wraps it.
std::string Sealed(const HTTPRequest& request, const std::string& body)
{
    if (request.url.ends_with("dataTransNoAes.do"))
        return "{\"response_data\":" + JsonQuoted(body) + "}";
    std::string code;
    if (request.FindParam("txid", code) && !request.url.ends_with("stringTransNoAes.do"))
        return RecordingConnection::Sealed(body, code);
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Prepare();
    std::string_view text = fuzz::Text(data, size);
    const std::size_t lineEnd = text.find('\n');
    std::string_view header = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);

    const std::string_view name = header.substr(0, header.find(' '));
    bool sealed = false;
    int status = 200;
    for (std::string_view rest = header.substr(std::min(header.size(), name.size() + 1)); !rest.empty();) {
        const std::string_view word = rest.substr(0, rest.find(' '));
        rest.remove_prefix(std::min(rest.size(), word.size() + 1));
        if (word == "sealed")
            sealed = true;
        else
            std::from_chars(word.data(), word.data() + word.size(), status);
    }

    static fuzz::ScratchFolder scratch;
    ResetTables();
    UserProfile profile(scratch.Path());
    RecordingConnection connection;
    GameCenter hub { nullptr, &connection };
    SignIn(hub);
    if (!EntryNamed(name).send(hub) || connection.sent.empty())
        return 0;
    RefPtr<HTTPRequest> request = connection.Next();
    const std::string body(text);
    g_events.clear();
    connection.Answer(*request, sealed ? Sealed(*request, body) : body, status);
    DravelFutureStomp::TickPool(0);
    for (const auto& [event, error] : std::vector(g_events))
        DailyReferenceLists::OnHubEvent(hub, event, static_cast<int>(error), fuzz::kHubTag);
    // One more envelope reads the answer (each reserves a large tree: one an input keeps it fast).
    constexpr bool (GameCenter::*kEnvelopes[])(HTTPRequest*, TreeNode&, int&) = { &GameCenter::ParseStringTransReply,
        &GameCenter::ParseDataTransReply, &GameCenter::ParseResultReply, &GameCenter::ParseDataReplyWithStatus,
        &GameCenter::ParseDataReply, &GameCenter::ParseDataReplyPlain, &GameCenter::ParseDataTransNoAesReply };
    TreeNode tree;
    int error = 0;
    (hub.*kEnvelopes[size % std::size(kEnvelopes)])(request.Get(), tree, error);
    return 0;
}
