// The sibling services of the plain data-transfer frame (Brixwold, Kestrin, Lumetra): what every
// request puts into its body, and what the replies leave in the hub and announce.
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "shell/AppNotification.h"
#include "shell/Settings.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/StrategyTestSupport.h"
#include "tests/app/data/UiMessageRecorder.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/Gzip.h"
#include "Plinth/base/JsonDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 6;

// (name, value, flag) of one body parameter.
struct Param {
    std::string name;
    std::string value;
    std::string flag;
    bool operator==(const Param&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Param& p)
{
    return out << p.name << "=" << p.value << "/" << p.flag;
}

class DataTransferServices : public testing::Test {
protected:
    void SetUp() override
    {
        Settings& settings = Settings::Instance();
        settings.Set("service.brixwold.base", "https://brixwold.test/BrixwoldApi/");
        settings.Set("service.kestrin.base", "https://kestrin.test/kestrinApi/");
        settings.Set("service.lumetra.base", "https://lumetra.test/LumetraApi/");
        SetCurrentUiWindowId(kWindow);
        m_hub.memberInfo.Update([](MemberInfo& member) {
            member.memberId = "77";
            member.memberToken = "mt";
        });
    }
    void TearDown() override
    {
        SetCurrentUiWindowId(-1);
        Settings& settings = Settings::Instance();
        for (const char* key : { "service.brixwold.base", "service.kestrin.base", "service.lumetra.base" })
            settings.Set(key, "");
    }

    static std::vector<Param> Params(const HTTPRequest& request)
    {
        std::vector<Param> params;
        for (size_t i = 0; i + 2 < request.args.size(); i += 3)
            params.push_back({ request.args[i], request.args[i + 1], request.args[i + 2] });
        return params;
    }

    // A reply of "dataTransNoAes.do": the payload as the JSON text of "response_data".
    static std::string DataTrans(const std::string& payload)
    {
        return "{\"response_data\":\"" + JsonEscape(payload) + "\"}";
    }

    // Sends, answers the request with the body and returns the messages other than busy notices.
    std::vector<RecordedUiMessage> Exchange(const std::function<bool()>& send, const std::string& body,
        int httpStatus = 200)
    {
        EXPECT_TRUE(send());
        EXPECT_TRUE(m_connection.AnswerNext(body, httpStatus));
        return DataEvents(m_messages.Take());
    }

    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

// The device parameters in the order of these services: the push token (none here), the device's id,
// its type.
std::vector<Param> WithDevice(std::vector<Param> params)
{
    std::string deviceId;
    if (AppNotification* notification = GetAppNotification())
        notification->GetDeviceId(deviceId);
    const std::vector<Param> device { { "deviceToken", "", "1" }, { "deviceUUID", deviceId, "1" },
        { "deviceType", "W", "1" } };
    params.insert(params.begin(), device.begin(), device.end());
    return params;
}

TEST_F(DataTransferServices, EveryRequestSendsItsCodeAndParametersInTheirOrder)
{
    const Param token { "memberToken", "mt", "1" };
    const Param uid { "memberUid", "77", "1" };
    const Param id { "memberId", "77", "0" };
    const Param stock { "stockNo", "2330", "1" };
    struct Case {
        const char* name;
        std::function<bool(GameCenter&)> send;
        const char* url;
        const char* txid;
        std::vector<Param> params;
        bool busy;
    };
    const char* brixwold = "https://brixwold.test/BrixwoldApi/dataTransNoAes.do";
    const char* kestrin = "https://kestrin.test/kestrinApi/dataTransNoAes.do";
    const char* kestrinString = "https://kestrin.test/kestrinApi/stringTransNoAes.do";
    const char* lumetra = "https://lumetra.test/LumetraApi/dataTransNoAes.do";
    const std::string tactics = R"([{"uid":"1","name":"a","tactics":"[1]"}])";
    const Case cases[] = {
        { "strategy stocks", [](GameCenter& h) { return h.RequestBrixwoldStrategyStocks(true, "T", 3); }, brixwold,
            "BW_O_118", { token }, true },
        { "stocks of a code", [](GameCenter& h) { return h.RequestBrixwoldStocks("BW_O_7", false, "T", 0); }, brixwold,
            "BW_O_7", { token }, false },
        { "pool", [](GameCenter& h) { return h.RequestBrixwoldStocksAsPool("BW_O_140", true, "T", 0); }, brixwold,
            "BW_O_140", { token }, true },
        { "compare 129", [](GameCenter& h) { return h.RequestBrixwoldCompare129("2330", true, "T"); }, brixwold,
            "BW_O_129", { token, stock }, true },
        { "compare 130", [](GameCenter& h) { return h.RequestBrixwoldCompare130("2330", true, "T"); }, brixwold,
            "BW_O_130", { token, stock }, true },
        { "volume averages", [](GameCenter& h) { return h.RequestBrixwoldVolumeAvg("2330", true, "T"); }, brixwold,
            "BW_O_126", { token, stock }, true },
        { "treasure 120", [](GameCenter& h) { return h.RequestBrixwoldTreasure120(true, "T"); }, brixwold, "BW_O_120",
            { token }, true },
        { "treasure 121", [](GameCenter& h) { return h.RequestBrixwoldTreasure121(true, "T"); }, brixwold, "BW_O_121",
            { token }, true },
        { "treasure 122", [](GameCenter& h) { return h.RequestBrixwoldTreasure122("2330", true, "T"); }, brixwold,
            "BW_O_122", { token, { "stockNo", "2330", "0" } }, true },
        { "energy surge", [](GameCenter& h) { return h.RequestBrixwoldEnergySurge("2330", true, "T"); }, brixwold,
            "BW_O_98", { token, stock }, true },
        { "energy surge of all, always busy", [](GameCenter& h) { return h.RequestBrixwoldEnergySurgeAll(false, "T"); },
            brixwold, "BW_O_99", { token }, true },
        { "tactics", [](GameCenter& h) { return h.RequestBrixwoldTactics(true, 0); }, brixwold, "BW_O_137", { uid },
            true },
        { "tactics saved", [&tactics](GameCenter& h) { return h.SaveBrixwoldTactics(tactics, true, 0); }, brixwold,
            "BW_O_138", { uid, { "strategy", tactics, "0" } }, true },
        { "gene stocks, always busy", [](GameCenter& h) { return h.RequestKestrinStocks("VX_O_7", false, "T"); },
            kestrin, "VX_O_7", { token }, true },
        { "gene 99", [](GameCenter& h) { return h.RequestKestrinGene99(false, "T"); }, kestrinString, "VX_O_99",
            { token }, false },
        { "gene 100", [](GameCenter& h) { return h.RequestKestrinGene100(true, "T"); }, kestrinString, "VX_O_100",
            { token }, true },
        { "tactic stocks", [](GameCenter& h) { return h.RequestKestrinTacticStocks("12", false, "T"); }, kestrin,
            "VX_O_63", { token, { "tacticsId", "12", "1" } }, true },
        { "gene 95", [](GameCenter& h) { return h.RequestKestrinGene95("2330", true, "T"); }, kestrin, "VX_O_95",
            { token, stock }, true },
        { "gene 86", [](GameCenter& h) { return h.RequestKestrinGene86("2330", true, "T"); }, kestrin, "VX_O_86",
            { token, stock }, true },
        { "stock numbers", [](GameCenter& h) { return h.RequestKestrinStockList89(true, "T"); }, kestrin, "VX_O_89",
            { token }, true },
        { "compare", [](GameCenter& h) { return h.RequestKestrinCompare("2330", true, "T"); }, kestrin, "VX_O_91",
            { token, stock }, true },
        { "address", [](GameCenter& h) { return h.RequestKestrinUrl93("2330", true, "T"); }, kestrin, "VX_O_93",
            { token, stock }, true },
        { "history, stock first", [](GameCenter& h) { return h.RequestKestrinStockHistory("2330", true, "T"); },
            kestrin, "VX_O_104", { stock, token }, true },
        { "history of a type", [](GameCenter& h) { return h.RequestKestrinHistory78(3, "2330", true, "T"); }, kestrin,
            "VX_O_78", { { "type", "3", "1" }, stock, token }, true },
        { "surprise index", [](GameCenter& h) { return h.RequestKestrinSurpriseIndex(true, "T"); }, kestrinString,
            "VX_O_58", { token }, true },
        { "conditions, always busy", [](GameCenter& h) { return h.RequestKestrinFilterConditions(false, "T"); },
            kestrin, "VX_O_101", { token }, true },
        { "tactics of the member", [](GameCenter& h) { return h.RequestKestrinTactics(false, "T"); }, kestrin,
            "VX_O_102", { token, id }, true },
        { "tactic saved",
            [](GameCenter& h) { return h.SaveKestrinTactic("5", "Mine", R"([{"id":"per"}])", false, "T"); }, kestrin,
            "VX_O_61",
            { token, id, { "tacticsId", "5", "1" }, { "tacticsName", "Mine", "1" },
                { "condition", R"([{"id":"per"}])", "0" } },
            true },
        { "tactic deleted", [](GameCenter& h) { return h.DeleteKestrinTactic("5", false, "T"); }, kestrin, "VX_O_62",
            { token, id, { "tacticsId", "5", "1" } }, true },
        { "industry stocks, no member", [](GameCenter& h) { return h.RequestLumetraStocks("LM_O_3", "T", true); },
            lumetra, "LM_O_3", {}, true },
        { "industry history", [](GameCenter& h) { return h.RequestLumetraStockHistory("2330", "T", false); }, lumetra,
            "LM_O_10", { stock }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.send(m_hub));
        RefPtr<HTTPRequest> request = m_connection.Next();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url, c.url);
        EXPECT_EQ(request->isGet, 0);
        EXPECT_TRUE(request->headers.empty());
        EXPECT_EQ(Params(*request), WithDevice(c.params));
        std::string name;
        std::string value;
        ASSERT_EQ(request->ParamCount(), 2);
        ASSERT_TRUE(request->GetParamAt(0, name, value));
        EXPECT_EQ(name + "=" + value, std::string("txid=") + c.txid);
        ASSERT_TRUE(request->GetParamAt(1, name, value));
        EXPECT_EQ(name, "data");
        EXPECT_FALSE(value.empty());
        const std::vector<RecordedUiMessage> messages = m_messages.Take();
        EXPECT_EQ(messages.size(), c.busy ? 1u : 0u);
    }
}

TEST_F(DataTransferServices, RefusedRequestsSendNothing)
{
    EXPECT_FALSE(m_hub.RequestBrixwoldCompare129("", true, "T"));
    EXPECT_FALSE(m_hub.RequestBrixwoldCompare130("", true, "T"));
    m_connection.accept = false;
    EXPECT_FALSE(m_hub.RequestBrixwoldTreasure120(true, "T"));
    // The busy notice of the refused request is withdrawn at once.
    const std::vector<RecordedUiMessage> busy = m_messages.Take();
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_EQ(busy[0].id, EventBusyIndicator);
    EXPECT_EQ(busy[0].a, 1);
    EXPECT_EQ(busy[1], (RecordedUiMessage { EventBusyIndicator, 0, busy[0].b, busy[0].windowId, "" }));
    // Without the service's address nothing can be sent.
    m_connection.accept = true;
    Settings::Instance().Set("service.lumetra.base", "");
    EXPECT_FALSE(m_hub.RequestLumetraStocks("LM_O_3", "T", true));
    EXPECT_TRUE(m_connection.sent.empty());
}

TEST_F(DataTransferServices, StockListsFollowTheLastReplyAndEchoTheCallerValue)
{
    ASSERT_TRUE(m_hub.RequestBrixwoldStrategyStocks(false, "T", 1));
    ASSERT_TRUE(m_hub.RequestBrixwoldStrategyStocks(false, "T", 2));
    RefPtr<HTTPRequest> first = m_connection.Next();
    m_connection.AnswerNext(DataTrans(R"({"result":0,"stocks":[{"stockNo":"2317","sort":"1"}]})"));
    m_connection.Answer(*first, DataTrans(R"({"result":0,"stocks":[{"stock_no":"2330"},{"symbol":"2303"}]})"));
    std::vector<RecordedUiMessage> events;
    for (const RecordedUiMessage& message : m_messages.Take()) {
        if (message.id == EventBrixwoldStocksReady)
            events.push_back(message);
    }
    EXPECT_EQ(events,
        (std::vector<RecordedUiMessage> { { EventBrixwoldStocksReady, 0, 2, kWindow, "" },
            { EventBrixwoldStocksReady, 0, 1, kWindow, "" } }));
    EXPECT_EQ(Keys(m_hub.strategyStockList), (std::vector<std::string> { "2330", "2303" }));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2303");

    // A payload without a result fails with -1 and changes nothing.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestBrixwoldStocks("BW_O_7", false, "T", 4); },
                  DataTrans(R"({"stocks":[{"stockNo":"9999"}]})")),
        (std::vector<RecordedUiMessage> { { EventBrixwoldStocksReady, -1, 4, kWindow, "" } }));
    EXPECT_EQ(Keys(m_hub.strategyStockList), (std::vector<std::string> { "2330", "2303" }));

    // Lumetra's list replaces the stocks but leaves the codes of the last list reply.
    Exchange([this] { return m_hub.RequestLumetraStocks("LM_O_3", "T", false); },
        DataTrans(R"({"result":0,"stocks":[{"stockNo":"1216"}]})"));
    EXPECT_EQ(Keys(m_hub.strategyStockList), (std::vector<std::string> { "1216" }));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2303");
}

TEST_F(DataTransferServices, PoolRepliesCarryTheirStocksAsJsonText)
{
    struct Case {
        const char* stocks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { R"([{"stockNo":"2330"},{"stockNo":"2317"}])", { "2330", "2317" } },
        { R"({"pool":[{"stockNo":"2303"}]})", { "2303" } }, { "", {} },
        { "[{\"stockNo\":\"2330\"", {} }, // not JSON: both cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stocks);
        m_hub.listSymbolText.Set("old");
        const std::string payload = std::string(R"({"result":0,"stocks":")") + JsonEscape(c.stocks) + "\"}";
        EXPECT_EQ(Exchange([this] { return m_hub.RequestBrixwoldStocksAsPool("BW_O_140", false, "T", 9); },
                      DataTrans(payload)),
            (std::vector<RecordedUiMessage> { { EventBrixwoldStocksReady, 0, 9, kWindow, "" } }));
        EXPECT_EQ(Keys(m_hub.strategyStockList), c.expected);
        std::string joined;
        for (const std::string& symbol : c.expected)
            joined += (joined.empty() ? "" : ",") + symbol;
        EXPECT_EQ(m_hub.listSymbolText.Get(), joined);
    }
}

TEST_F(DataTransferServices, ComparisonSeriesArePackedAndEndEmptyWhenUnreadable)
{
    const std::string json = R"({"stocks":[{"trading_date":"20250311","value4":"1.5"},{"trading_date":"20250312"}]})";
    std::vector<uint8_t> packed;
    ASSERT_TRUE(GzipDeflate(json.data(), json.size(), packed));
    const std::string data = Base64EncodeToString(packed.data(), packed.size());
    Exchange([this] { return m_hub.RequestBrixwoldCompare129("2330", false, "T"); },
        DataTrans(R"({"result":0,"data":")" + data + "\"}"));
    EXPECT_EQ(Keys(m_hub.compare129List), (std::vector<std::string> { "20250311", "20250312" }));
    EXPECT_FLOAT_EQ(m_hub.compare129List.At(0)->value4, 1.5f);

    for (const char* payload :
        { R"({"result":0})", R"({"result":0,"data":"not base64 !"})", R"({"result":0,"data":"aGVsbG8="})" }) {
        SCOPED_TRACE(payload);
        Exchange([this] { return m_hub.RequestBrixwoldCompare130("2330", false, "T"); },
            DataTrans(R"({"result":0,"data":")" + data + "\"}"));
        ASSERT_EQ(m_hub.compare130List.Count(), 2);
        EXPECT_EQ(Exchange([this] { return m_hub.RequestBrixwoldCompare130("2330", false, "T"); }, DataTrans(payload)),
            (std::vector<RecordedUiMessage> { { EventBrixwoldCompareReady, 0, 2, kWindow, "" } }));
        EXPECT_TRUE(Keys(m_hub.compare130List).empty());
        EXPECT_EQ(m_hub.compare129List.Count(), 2);
    }
}

TEST_F(DataTransferServices, VolumeAveragesKeepTheirNonEmptyPieces)
{
    Exchange([this] { return m_hub.RequestBrixwoldVolumeAvg("2330", false, "T"); },
        DataTrans(R"({"result":0,"volumeAvg":"120,,340,56,"})"));
    EXPECT_EQ(m_hub.volumeAverageSymbols.Get(), (std::vector<std::string> { "120", "340", "56" }));
    Exchange([this] { return m_hub.RequestBrixwoldVolumeAvg("2330", false, "T"); }, DataTrans(R"({"result":0})"));
    EXPECT_TRUE(m_hub.volumeAverageSymbols.Get().empty());
}

TEST_F(DataTransferServices, TreasurePoolsAndSurgesFillTheirOwnLists)
{
    const std::string rows
        = R"({"result":0,"stocks":[{"stockNo":"2330","close_price":"600","time":"1030"},{"stockNo":"2317"}]})";
    Exchange([this] { return m_hub.RequestBrixwoldTreasure121(false, "T"); }, DataTrans(rows));
    EXPECT_EQ(Keys(m_hub.treasureStockLists[1]), (std::vector<std::string> { "2330", "2317" }));
    EXPECT_FLOAT_EQ(m_hub.treasureStockLists[1].At(0)->close, 600);
    EXPECT_TRUE(m_hub.listSymbolText.Get().empty()); // only the first pool names its stocks
    Exchange([this] { return m_hub.RequestBrixwoldTreasure120(false, "T"); }, DataTrans(rows));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2317");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestBrixwoldEnergySurgeAll(false, "T"); },
                  DataTrans(R"({"result":0,"stocks":[{"stockNo":"2303","triggerPrice":"51.2"}]})")),
        (std::vector<RecordedUiMessage> { { EventBrixwoldEnergySurgeAllReady, 0, 0, kWindow, "" } }));
    EXPECT_FLOAT_EQ(m_hub.energySurgeAllList.At(0)->triggerPrice, 51.2f);
    EXPECT_EQ(m_hub.energySurgeList.Count(), 0);
}

TEST_F(DataTransferServices, TacticsAreLoadedAndASaveKeepsWhatWasSaved)
{
    Exchange([this] { return m_hub.RequestBrixwoldTactics(false, 0); },
        DataTrans(R"({"result":0,"strategy":"[{\"uid\":\"1\",\"name\":\"a\"},{\"uid\":\"2\",\"name\":\"b\"}]"})"));
    EXPECT_EQ(Keys(m_hub.tacticsList), (std::vector<std::string> { "1", "2" }));

    const std::string saved = R"([{"uid":"9","name":"mine","tactics":"[3]"}])";
    EXPECT_EQ(Exchange([&] { return m_hub.SaveBrixwoldTactics(saved, false, 0); }, DataTrans(R"({"result":0})")),
        (std::vector<RecordedUiMessage> { { EventBrixwoldTacticsSaved, 0, 0, -1, "" } }));
    EXPECT_EQ(Keys(m_hub.tacticsList), (std::vector<std::string> { "9" }));
    EXPECT_EQ(m_hub.tacticsList.At(0)->tactics, "[3]");

    // An empty save succeeds without touching the list; a failed one too.
    EXPECT_EQ(Exchange([&] { return m_hub.SaveBrixwoldTactics("", false, 0); }, DataTrans(R"({"result":0})")),
        (std::vector<RecordedUiMessage> { { EventBrixwoldTacticsSaved, 0, 0, -1, "" } }));
    EXPECT_EQ(Exchange([&] { return m_hub.SaveBrixwoldTactics("[]", false, 0); }, DataTrans(R"({"result":911})")),
        (std::vector<RecordedUiMessage> { { EventBrixwoldTacticsSaved, 1911, 0, -1, "" } }));
    EXPECT_EQ(Keys(m_hub.tacticsList), (std::vector<std::string> { "9" }));

    // A load without "strategy" leaves the list empty.
    Exchange([this] { return m_hub.RequestBrixwoldTactics(false, 0); }, DataTrans(R"({"result":0})"));
    EXPECT_EQ(m_hub.tacticsList.Count(), 0);
}

TEST_F(DataTransferServices, GeneMergesKeepOneRecordPerStock)
{
    Exchange([this] { return m_hub.RequestKestrinStocks("VX_O_7", false, "T"); },
        DataTrans(
            R"({"result":0,"stocks":[{"stockNo":"2330","PER":"12","RO":"5"},{"stockNo":""},{"RO":"1"},{"stockNo":"2317"}]})"));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2317");
    EXPECT_EQ(Exchange([this] { return m_hub.RequestKestrinGene99(false, "T"); },
                  R"({"stocks":[{"stockNo":"2330","PER":"20"}]})"),
        (std::vector<RecordedUiMessage> { { EventKestrinGene99Ready, 0, 0, kWindow, "" } }));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330");
    EXPECT_EQ(Keys(m_hub.geneStockList), (std::vector<std::string> { "2330", "2317" }));
    RefPtr<GameCenter::GeneStock> tsmc = m_hub.geneStockList.FindByKey("2330");
    EXPECT_FLOAT_EQ(tsmc->PER, 20);
    EXPECT_EQ(tsmc->RO, 5); // kept from the first reply

    // One stock's reply leaves the codes alone; the row of one stock is the whole payload.
    Exchange([this] { return m_hub.RequestKestrinGene95("2303", false, "T"); },
        DataTrans(R"({"result":0,"stocks":[{"stockNo":"2303","EPS":"3"}]})"));
    Exchange([this] { return m_hub.RequestKestrinGene86("1216", false, "T"); }, DataTrans(R"({"result":0,"PER":"9"})"));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330");
    EXPECT_EQ(Keys(m_hub.geneStockList), (std::vector<std::string> { "2330", "2317", "2303", "1216" }));
    EXPECT_FLOAT_EQ(m_hub.geneStockList.FindByKey("1216")->PER, 9);

    // A bare array from the string endpoint has no "stocks": no codes, no records.
    Exchange([this] { return m_hub.RequestKestrinGene100(false, "T"); }, R"([{"stockNo":"9999"}])");
    EXPECT_EQ(m_hub.listSymbolText.Get(), "");
    EXPECT_EQ(m_hub.geneStockList.Count(), 4);
}

TEST_F(DataTransferServices, AnEmptyStockIsAnsweredAtOnce)
{
    EXPECT_TRUE(m_hub.RequestKestrinGene95("", true, "T"));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_EQ(m_messages.Take(), (std::vector<RecordedUiMessage> { { EventKestrinGene95Ready, 0, 0, kWindow, "" } }));
}

TEST_F(DataTransferServices, HistoriesAndListsOfTheGeneService)
{
    const std::string rows
        = R"({"result":0,"stocks":[{"datetime":"202503121030","id":"2","type":"1"},{"datetime":"202503111000","type":"2"}]})";
    Exchange([this] { return m_hub.RequestKestrinHistory78(3, "2330", false, "T"); }, DataTrans(rows));
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList),
        (std::vector<std::string> { "2025031210302330", "2025031110002330" }));
    EXPECT_EQ(m_hub.symbolSignalHistoryList.At(1)->type, 3);
    // The screen names the next stock before it asks; the late history of the stock before is dropped.
    ASSERT_TRUE(m_hub.RequestKestrinStockHistory("2330", false, "T"));
    RefPtr<HTTPRequest> late = m_connection.Next();
    AwaitReplyFor(m_hub.symbolSignalHistoryList, std::string("2317"));
    Exchange([this] { return m_hub.RequestKestrinStockHistory("2317", false, "T"); }, DataTrans(rows));
    m_connection.Answer(*late, DataTrans(rows));
    EXPECT_TRUE(DataEvents(m_messages.Take()).empty());
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList),
        (std::vector<std::string> { "2025031210302317", "2025031110002317" }));
    EXPECT_EQ(m_hub.symbolSignalHistoryList.At(1)->type, 2);
    EXPECT_EQ(KeyOf(m_hub.symbolSignalHistoryList), "2317") << "the history names its stock";

    Exchange([this] { return m_hub.RequestKestrinStockList89(false, "T"); },
        DataTrans(R"({"result":0,"stocks":"[{\"no\":\"2330\",\"name\":\"x\"},\"plain\",{\"no\":\"2317\"}]"})"));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "2330,2317");

    Exchange([this] { return m_hub.RequestKestrinUrl93("2330", false, "T"); },
        DataTrans(R"({"result":0,"message":"ok","url":"https://report.test/2330"})"));
    EXPECT_EQ(m_hub.lastReplyMessage.Get(), "https://report.test/2330");

    EXPECT_EQ(Exchange([this] { return m_hub.RequestKestrinSurpriseIndex(false, "T"); },
                  R"([{"trading_date":"20250311","longESI":"40"},{"trading_date":"20250312"}])"),
        (std::vector<RecordedUiMessage> { { EventKestrinSurpriseIndexReady, 0, 0, kWindow, "" } }));
    EXPECT_EQ(Keys(m_hub.surpriseIndexList), (std::vector<std::string> { "20250311", "20250312" }));

    Exchange([this] { return m_hub.RequestKestrinFilterConditions(false, "T"); },
        DataTrans(R"({"result":0,"condition":[{"id":"per","show_data":"0"},{"id":"roe"}]})"));
    EXPECT_EQ(Keys(m_hub.geneFilterConditionList), (std::vector<std::string> { "per", "roe" }));
    EXPECT_FALSE(m_hub.geneFilterConditionList.At(0)->show_data);
    EXPECT_TRUE(m_hub.geneFilterConditionList.At(1)->show_data);

    Exchange([this] { return m_hub.RequestKestrinTactics(false, "T"); },
        DataTrans(R"({"result":0,"tactics":[{"id":"1","condition":[{"id":"per"},{"id":"roe"}]}]})"));
    ASSERT_EQ(m_hub.geneTacticsList.Count(), 1);
    EXPECT_EQ(m_hub.geneTacticsList.At(0)->conditions.Count(), 2);
    // Saving and deleting change nothing until the next load.
    EXPECT_EQ(Exchange([this] { return m_hub.DeleteKestrinTactic("1", false, "T"); }, DataTrans(R"({"result":0})")),
        (std::vector<RecordedUiMessage> { { EventKestrinTacticDeleted, 0, 0, kWindow, "" } }));
    EXPECT_EQ(m_hub.geneTacticsList.Count(), 1);
}

TEST_F(DataTransferServices, StringEndpointResultsLogTheUserOut)
{
    EXPECT_EQ(Exchange([this] { return m_hub.RequestKestrinGene99(false, "T"); },
                  R"({"result":"912","message":"logged in elsewhere"})"),
        (std::vector<RecordedUiMessage> { { EventKickOut, 0, 0, -1, "logged in elsewhere" },
            { EventKestrinGene99Ready, 912, 0, kWindow, "" } }));
    // The data endpoint passes the result on without a kick-out.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestKestrinStockList89(false, "T"); },
                  DataTrans(R"({"result":943,"message":"expired"})")),
        (std::vector<RecordedUiMessage> { { EventKestrinStockList89Ready, 943, 0, kWindow, "" } }));
}

TEST_F(DataTransferServices, EachIndustryHistoryReplyReplacesTheList)
{
    const std::string first = R"({"result":0,"stocks":[{"tradingDay":"20250311","stockNo":"2330","rebot_type":"2"},)"
                              R"({"tradingDay":"20250310","stockNo":"2330","rebot_type":"1"}]})";
    const std::string second = R"({"result":0,"stocks":[{"tradingDay":"20250312","stockNo":"2330"}]})";
    Exchange([this] { return m_hub.RequestLumetraStockHistory("2330", "T", false); }, DataTrans(first));
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList), (std::vector<std::string> { "202503112330", "202503102330" }));
    EXPECT_EQ(m_hub.symbolSignalHistoryList.At(0)->id, "2");
    EXPECT_EQ(KeyOf(m_hub.symbolSignalHistoryList), "2330") << "the history names its stock";
    // The same request answered again lists each signal once; another answer replaces them.
    Exchange([this] { return m_hub.RequestLumetraStockHistory("2330", "T", false); }, DataTrans(first));
    EXPECT_EQ(m_hub.symbolSignalHistoryList.Count(), 2);
    Exchange([this] { return m_hub.RequestLumetraStockHistory("2330", "T", false); }, DataTrans(second));
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList), (std::vector<std::string> { "202503122330" }));
    // A failed reply leaves them.
    EXPECT_EQ(Exchange([this] { return m_hub.RequestLumetraStockHistory("2330", "T", false); }, "", 503),
        (std::vector<RecordedUiMessage> { { EventLumetraHistoryReady, 9038, 0, kWindow, "" } }));
    EXPECT_EQ(m_hub.symbolSignalHistoryList.Count(), 1);
}

// The screen names the stock it asks for; the history of the stock shown before, answered after
// the shown one's, leaves the shown stock's signals in place.
TEST_F(DataTransferServices, AnIndustryHistoryOfTheStockBeforeAnsweredLateIsDropped)
{
    ASSERT_TRUE(m_hub.RequestLumetraStockHistory("2330", "T", false));
    RefPtr<HTTPRequest> before = m_connection.Next();
    m_hub.symbolSignalHistoryList.key = "2317";
    EXPECT_EQ(Exchange([this] { return m_hub.RequestLumetraStockHistory("2317", "T", false); },
                  DataTrans(R"({"result":0,"stocks":[{"tradingDay":"20250312","stockNo":"2317"}]})")),
        (std::vector<RecordedUiMessage> { { EventLumetraHistoryReady, 0, 0, kWindow, "" } }));
    m_connection.Answer(*before, DataTrans(R"({"result":0,"stocks":[{"tradingDay":"20250311","stockNo":"2330"}]})"));
    EXPECT_TRUE(DataEvents(m_messages.Take()).empty());
    EXPECT_EQ(Keys(m_hub.symbolSignalHistoryList), (std::vector<std::string> { "202503122317" }));
    EXPECT_EQ(KeyOf(m_hub.symbolSignalHistoryList), "2317");
}

} // namespace
