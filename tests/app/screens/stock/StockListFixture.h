#pragma once
// The stock list as a page frame hosts it, on the headless host: the shipped archive, tables and
// texts, a window whose data hub keeps the requests it sends, and a small page frame that owns the
// list, opens what the list picks and tells the list which symbol it opened (as the stock page
// frames do). The list's stream pools are the test's: a subscription gets "sub-" and the key (a
// topic gets "sub-" and a number), carried or freshly sent as the test says, and every take and
// release is recorded (or, for a test against the simulator, the program's own pools answer).
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/VC_Button.h"
#include "data/StockPreset.h"
#include "net/HTTPRequest.h"
#include "shell/PresetDB.h"
#include "screens/stock/StockListOwner.h"
#include "screens/stock/ViewStockUI.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingStockList : public ViewStockUI {
public:
    using ViewStockUI::ViewStockUI;

    // What the pools answer: a key already carried (true), or a subscription just sent.
    bool carried { false };
    // No client can take a subscription now.
    bool refuse { false };
    // The program's own stream pools answer instead.
    bool live { false };
    std::vector<std::string> taken;
    std::vector<std::string> released;
    // The topic ids handed out, by topic.
    std::map<std::string, int> topicNumbers;

    // Public for the tests: the paint handler of the list area and the pointer handlers.
    using ViewStockUI::DrawRowDetail;
    using ViewStockUI::DrawVisibleRows;
    using ViewStockUI::OnHeaderButton;
    using ViewStockUI::OnTouchDown;
    using ViewStockUI::OnTouchMove;
    using ViewStockUI::OnTouchUp;

protected:
    bool SubscribeKey(StreamKind kind, const std::string& key, std::string& id) override
    {
        if (live) {
            const bool held = ViewStockUI::SubscribeKey(kind, key, id);
            if (!id.empty())
                taken.push_back(key);
            return held;
        }
        if (refuse)
            return false;
        taken.push_back(key);
        if (kind == StreamKind::Quote) {
            id = "sub-" + key;
        } else {
            auto [found, added] = topicNumbers.emplace(key, m_nextTopic);
            if (added)
                ++m_nextTopic;
            id = "sub-" + std::to_string(found->second);
        }
        return carried;
    }
    void ReleaseKey(StreamKind kind, const std::string& key) override
    {
        released.push_back(key);
        if (live)
            ViewStockUI::ReleaseKey(kind, key);
    }

private:
    int m_nextTopic { 1 };
};

// The page frame of the tests: owns the list and keeps what it was asked to open.
class TestPageFrame : public StockListOwner {
public:
    void OpenSymbol(const std::string& symbol, const std::string& bondCode) override
    {
        opened.emplace_back(symbol, bondCode);
        // As the page frames do: the list learns which of its rows is the opened stock.
        if (list)
            list->SelectRowBySymbol(symbol);
    }
    std::string LastOpened() const { return opened.empty() ? std::string("<none>") : opened.back().first; }

    RecordingStockList* list { nullptr };
    std::vector<std::pair<std::string, std::string>> opened;
};

class StockListFixture : public ScreenFixture {
protected:
    // The list at its design size (one design pixel a pixel), 560 by 904 at the window's origin.
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 904;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        OpenList();
    }
    void OpenList()
    {
        list = new RecordingStockList(&page);
        page.list = list;
        ASSERT_TRUE(list->Open(true));
        list->SetSize(kWidth, kHeight);
        list->MoveTo(0, 0);
        Frames(1);
    }

    // Shipped stocks that are listed, in table order.
    static std::vector<std::string> ListedSymbols(size_t count);
    // Rows of the list by their symbols, in list order.
    std::vector<std::string> RowSymbols() const
    {
        std::vector<std::string> symbols;
        list->CollectSymbols(symbols);
        return symbols;
    }
    MyStockInfo& Row(const std::string& symbol)
    {
        MyStockInfo* row = list->FindRow(symbol);
        EXPECT_NE(row, nullptr) << symbol;
        static MyStockInfo none;
        return row ? *row : none;
    }
    // A quote of the row's own stream: the hub's record of the symbol holds the match text (a stock
    // of reference 100 on the listed exchange, in the regular session), the row is on its
    // subscription and the stream tells of it; one frame takes it.
    void StreamQuote(const std::string& symbol, const std::string& match)
    {
        {
            SubscriptionHub& hub = SubscriptionHub::Instance();
            DravelStock& record = hub.GetOrCreateStock(symbol);
            CS_AutoLock lock(hub.Lock());
            record.bullBearRefPx = "110,90,100";
            record.match = match;
            record.dayHighLow = "109,100";
            record.exchange = "TSE";
            record.tradingSession = 0;
        }
        Row(symbol).streamSymbol = "sub-" + symbol;
        Post(EventStockStreamReady, 0, 0, "sub-" + symbol);
        Frames(1);
    }
    static std::string BodyOf(HTTPRequest& request)
    {
        const std::vector<uint8_t>& body = request.GetBody();
        return std::string(body.begin(), body.end());
    }

    TestPageFrame page;
    RecordingStockList* list { nullptr };
};

inline std::vector<std::string> StockListFixture::ListedSymbols(size_t count)
{
    std::vector<std::string> symbols;
    PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirst(); record && symbols.size() < count; record = table.FindNext()) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (stock && stock->IsListed >= 1 && stock->IsListed <= 2)
            symbols.push_back(stock->StockNo);
    }
    return symbols;
}
