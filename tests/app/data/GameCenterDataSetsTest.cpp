// The data-set frame on the stock day K-line: the refusals, the request, and how a reply refills the
// hub's list (bars in reverse reply order, under the symbol) or leaves it alone when it fails.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "shell/Settings.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 9;

class DayKLine : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("3202\t/topic/dayK\t/topic/dayK\t/topic/dayK\n3203\t/topic/weekK\t/topic/weekK\t/topic/weekK\n"
                  "3204\t/topic/monthK\t/topic/monthK\t/topic/monthK\n3205\t/topic/corp\t/topic/corp\t/topic/corp");
        Settings::Instance().Set("service.tuk.base", "https://tuk.test/tuk2-api/");
        SetCurrentUiWindowId(kWindow);
        m_hub.marketDataToken.Set("tk");
    }
    void TearDown() override
    {
        SetCurrentUiWindowId(-1);
        Settings::Instance().Set("service.tuk.base", "");
        SubscriptionHub::Instance().Clear();
        StringTableFixture::TearDown();
    }

    // A day row of 53 columns with the date in column 0.
    static std::string Row(const std::string& date)
    {
        std::string row = "[\"" + date + "\"";
        for (int i = 1; i < 53; ++i)
            row += ",\"" + std::to_string(i) + "\"";
        return row + "]";
    }

    std::vector<std::string> Dates()
    {
        std::vector<std::string> dates;
        CS_AutoLock guard(m_hub.dayKLineList.lock);
        for (const auto& bar : m_hub.dayKLineList.records)
            dates.push_back(bar->date);
        return dates;
    }

    // Sends a store-mode request for the symbol and answers it.
    void Load(const std::string& symbol, const std::string& body, int httpStatus = 200)
    {
        ASSERT_TRUE(m_hub.RequestDayKLine(symbol, 999, true, false, "AnalyseKUI"));
        ASSERT_TRUE(m_connection.AnswerNext(body, httpStatus));
    }

    UiMessageRecorder m_messages;
    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

TEST_F(DayKLine, NothingIsSentWithoutATokenOrASymbol)
{
    EXPECT_FALSE(m_hub.RequestDayKLine("", 999, true, false, "AnalyseKUI"));
    m_hub.marketDataToken.Set({});
    EXPECT_FALSE(m_hub.RequestDayKLine("2330", 999, true, false, "AnalyseKUI"));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(DayKLine, TheRequestCarriesTheTokenAndItsArguments)
{
    ASSERT_TRUE(m_hub.RequestDayKLine("2330", 999, true, false, "AnalyseKUI"));
    RefPtr<HTTPRequest> request = m_connection.Next();
    EXPECT_EQ(request->url, "https://tuk.test/tuk2-api/api/data/BU1-10001a/2330/999");
    EXPECT_EQ(request->isGet, 1);
    EXPECT_EQ(request->headers, "Authorization:Bearer tk");
    EXPECT_EQ(request->tag, "AnalyseKUI");
    EXPECT_EQ(request->args, (std::vector<std::string> { "2330", "0" }));
    EXPECT_EQ(m_messages.Take(),
        (std::vector<RecordedUiMessage> { { EventBusyIndicator, 1, reinterpret_cast<intptr_t>(request.Get()), kWindow, "" } }));
    ASSERT_TRUE(m_hub.RequestDayKLine("2330", 60, false, true, {}));
    EXPECT_EQ(m_connection.Next()->args, (std::vector<std::string> { "2330", "1" }));
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(DayKLine, ARepliedListHoldsTheBarsInReverseUnderItsSymbol)
{
    Load("2330", "{\"Data\":[" + Row("20250310") + "," + Row("20250311") + "," + Row("20250312") + "]}");
    EXPECT_EQ(Dates(), (std::vector<std::string> { "20250312", "20250311", "20250310" }));
    EXPECT_EQ(m_hub.dayKLineList.key, "2330");
    EXPECT_FLOAT_EQ(m_hub.dayKLineList.At(0)->close, 6);
    const std::vector<RecordedUiMessage> messages = m_messages.Take();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].id, EventBusyIndicator);
    EXPECT_EQ(messages[1].a, 0);
    EXPECT_EQ(messages[2], (RecordedUiMessage { EventKLineReady, 0, 1, kWindow, "" }));

    // A failed reply leaves the bars and the symbol.
    Load("2317", "gone", 404);
    EXPECT_EQ(Dates().size(), 3u);
    EXPECT_EQ(m_hub.dayKLineList.key, "2330");
    EXPECT_EQ(m_messages.Take().back(), (RecordedUiMessage { EventKLineReady, 404, 1, kWindow, "" }));

    // Replies without rows empty the list and name the symbol.
    for (const char* body : { R"({"result":"0"})", "[]", "", R"({"data":[["x"]]})" }) {
        Load("2454", body);
        EXPECT_TRUE(Dates().empty()) << body;
        EXPECT_EQ(m_hub.dayKLineList.key, "2454") << body;
        EXPECT_EQ(m_messages.Take().back(), (RecordedUiMessage { EventKLineReady, 0, 1, kWindow, "" })) << body;
        Load("2330", "{\"Data\":[" + Row("20250310") + "]}");
    }
    // A short row still becomes a bar, at its defaults.
    Load("2330", R"({"Data":[["20250312","1"]]})");
    ASSERT_EQ(Dates(), (std::vector<std::string> { "" }));
}

TEST_F(DayKLine, ForwardedBarsGoToTheSubscriptionHubAndLeaveTheListAlone)
{
    Load("2330", "{\"Data\":[" + Row("20250311") + "]}");
    m_messages.Take();
    ASSERT_TRUE(m_hub.RequestDayKLine("2317", 2, false, true, "DashboardUnit"));
    m_connection.AnswerNext("{\"Data\":[" + Row("20250311") + "," + Row("20250312") + "]}");
    EXPECT_EQ(Dates(), (std::vector<std::string> { "20250311" }));
    EXPECT_EQ(m_hub.dayKLineList.key, "2330");
    const std::string forwarded = SubscriptionHub::Instance().GetOrCreateStock("2317").dayKText;
    EXPECT_EQ(forwarded.find("{\"kbars\":[{\"date\":\"20250312\",\"open\":\"3\""), 0u) << forwarded;
    EXPECT_LT(forwarded.find("20250312"), forwarded.find("20250311"));
    // The hub's own message for the symbol, then the data event, both to the window that asked.
    const std::vector<RecordedUiMessage> messages = m_messages.Take();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].id, EventDayKTextReady);
    EXPECT_EQ(messages[1].windowId, kWindow);
    EXPECT_EQ(messages[2], (RecordedUiMessage { EventKLineReady, 0, 1, kWindow, "" }));
}

// Every screen of every window that shows the stock reads its record's bars: a forwarded reply
// without a row (of each forwarding set) leaves the bars held and tells only that the reply came.
TEST_F(DayKLine, AForwardedReplyWithoutRowsLeavesTheBarsTheStocksRecordHolds)
{
    struct Case {
        const char* name;
        std::function<bool()> ask;
        std::function<std::string()> held;
    };
    DravelStock& stock = SubscriptionHub::Instance().GetOrCreateStock("2317");
    const Case cases[] = {
        { "day", [&] { return m_hub.RequestDayKLine("2317", 2, false, true, {}); }, [&] { return stock.dayKText; } },
        { "week", [&] { return m_hub.RequestWeekKLine("2317", 2, false, true, {}); }, [&] { return stock.weekKText; } },
        { "month", [&] { return m_hub.RequestMonthKLine("2317", 2, false, true, {}); }, [&] { return stock.monthKText; } },
        { "corporate", [&] { return m_hub.RequestCorporateData("2317", 2, true, false, {}); },
            [&] { return stock.corporateText; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.ask());
        m_connection.AnswerNext("{\"Data\":[" + Row("20250312") + "]}");
        const std::string held = c.held();
        ASSERT_NE(held.find("{\"kbars\":"), std::string::npos) << held;
        m_messages.Take();
        ASSERT_TRUE(c.ask());
        m_connection.AnswerNext(R"({"Data":[]})");
        EXPECT_EQ(c.held(), held);
        const std::vector<RecordedUiMessage> messages = m_messages.Take();
        ASSERT_FALSE(messages.empty());
        for (const RecordedUiMessage& message : messages) {
            for (const int text : { EventDayKTextReady, EventWeekKTextReady, EventMonthKTextReady, EventCorporateTextReady })
                EXPECT_NE(message.id, text) << "no new text of the stock's";
        }
        EXPECT_EQ(messages.back().a, 0) << "answered, without rows";
    }
}

} // namespace
