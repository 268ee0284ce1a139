// The order form without its screen: what the number fields take, what an order must be before its
// dialog shows it and before it is sent, the dialogs' values with exact amounts, and the one request
// a confirmed ticket becomes.
#include "data/DataHubEvents.h"
#include "screens/order/NumericInput.h"
#include "screens/order/OrderChecks.h"
#include "screens/order/OrderDialogValues.h"
#include "screens/order/OrderQuote.h"
#include "screens/order/OrderTicket.h"
#include "shell/Settings.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/UiMessageRecorder.h"
#include "tests/support/StringTableFixture.h"

#include "data/GameCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OrderInput, NumberFieldsKeepOnlyWhatTheyTake)
{
    struct Case {
        const char* typed; // each character typed in turn
        int inputType;
        const char* kept;
    };
    const Case cases[] = {
        { "12a", NumericPrice, "12" }, { "35.5", NumericPrice, "35.5" }, { "35.505", NumericPrice, "35.50" },
        { "1..2", NumericPrice, "1.2" }, { "-3", NumericPrice, "3" }, { "12a", NumericCount, "12" },
        { "７", NumericCount, "" }, { "a.b", 0, "a.b" },
    };
    for (const Case& c : cases) {
        std::string field;
        // Typing as the edit does: a character at a time, the field going back when it fails.
        const std::string typed = c.typed;
        for (size_t i = 0; i < typed.size();) {
            size_t length = 1;
            while (i + length < typed.size() && (static_cast<unsigned char>(typed[i + length]) & 0xC0) == 0x80)
                ++length;
            const std::string before = field;
            field += typed.substr(i, length);
            if (!AcceptsNumericText(field, c.inputType))
                field = before;
            i += length;
        }
        EXPECT_EQ(field, c.kept) << c.typed << " in type " << c.inputType;
    }
    // A paste is judged whole.
    EXPECT_TRUE(AcceptsNumericText("512.5", NumericPrice));
    EXPECT_FALSE(AcceptsNumericText("5 12", NumericCount));
    // Each refusal has its own reason, which the form tells.
    struct Refusal {
        const char* text;
        int inputType;
        NumericRefusal why;
    };
    const Refusal refusals[] = {
        { "700.001", NumericPrice, NumericRefusal::TooManyDecimals }, { "700.00", NumericPrice, NumericRefusal::None },
        { "700.0a", NumericPrice, NumericRefusal::NotANumber }, { "12345.5", NumericPrice, NumericRefusal::None },
        { "7.5", NumericCount, NumericRefusal::NotANumber }, { "1.", NumericCount, NumericRefusal::NotANumber },
        { "499", NumericCount, NumericRefusal::None }, { "1000", NumericCount, NumericRefusal::TooManyDigits },
        { "0499", NumericCount, NumericRefusal::TooManyDigits },
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(CheckNumericText(r.text, r.inputType), r.why) << r.text << " in type " << r.inputType;
}

class OrderForm : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("9\t%.2f\t%.2f\t%.2f\n16\t%d\t%d\t%d\n147\tMarket\t市價\t市价\n");
        m_quote.symbol = "2330";
        m_quote.reference = 58000;
        m_quote.limitUp = 63800;
        m_quote.limitDown = 52200;
        m_quote.last = 58500;
        m_ticket.symbol = "2330";
        m_ticket.exchange = "tse";
    }

    int Read(const std::string& price, const std::string& lots)
    {
        return ReadOrderForm(price, lots, "市價", m_quote, m_ticket);
    }

    OrderQuote m_quote;
    OrderTicket m_ticket;
};

TEST_F(OrderForm, AnOrderIsCheckedBeforeItsDialogAndAgainBeforeSending)
{
    struct Case {
        const char* price;
        const char* lots;
        int problem;
    };
    const Case cases[] = {
        { "", "1", OrderNeedsPrice }, { "585", "", OrderNeedsLots }, { "585", "0", OrderNeedsPositiveLots },
        { "585.5", "1", OrderPriceOffTick }, { "638", "1", 0 }, { "639", "1", OrderPriceBeyondLimits },
        { "521", "1", OrderPriceBeyondLimits }, { "522", "2", 0 }, { "585.50", "3", OrderPriceOffTick },
        { "12a", "1", OrderPriceOffTick }, { "市價", "2", 0 },
        // The service takes 1 to 499 lots an order.
        { "585", "499", 0 }, { "585", "500", OrderTooManyLots }, { "585", "999", OrderTooManyLots },
        { "市價", "500", OrderTooManyLots }, { "585", "99999999999", OrderTooManyLots },
    };
    for (const Case& c : cases) {
        m_ticket.price = -1;
        EXPECT_EQ(Read(c.price, c.lots), c.problem) << c.price << " x " << c.lots;
        if (c.problem != 0) {
            EXPECT_EQ(m_ticket.price, -1) << "a refused form changes no ticket";
        }
    }
    // A typed price is a limit order; the market caption a market order at the last price.
    ASSERT_EQ(Read("585", "3"), 0);
    EXPECT_EQ(m_ticket.kind, "L");
    EXPECT_EQ(m_ticket.price, 58500);
    EXPECT_EQ(m_ticket.lots, 3);
    ASSERT_EQ(Read("市價", "2"), 0);
    EXPECT_EQ(m_ticket.kind, "M");
    EXPECT_EQ(m_ticket.price, 58500);

    // The quote of another stock passes nothing, not even a market order.
    m_ticket.symbol = "2317";
    EXPECT_EQ(Read("585", "1"), OrderNeedsQuote);
    EXPECT_EQ(Read("市價", "1"), OrderNeedsQuote);
    OrderTicket kindless = m_ticket;
    kindless.kind.clear();
    EXPECT_EQ(CheckOrderTicket(kindless, m_quote), OrderNeedsKind);
    // Nothing traded yet: a market order has no price.
    m_ticket.symbol = "2330";
    m_quote.last = 0;
    EXPECT_EQ(Read("市價", "1"), OrderNeedsQuote);
}

TEST_F(OrderForm, EachInstrumentIsPricedOnItsOwnGrid)
{
    // 0050 (an ETF) about 160: the screen's own limit, reference and bid prices on the 0.05 grid.
    OrderQuote etfQuote;
    etfQuote.symbol = "0050";
    etfQuote.reference = 16240;
    etfQuote.limitUp = 17865;
    etfQuote.limitDown = 14620;
    etfQuote.last = 16025;
    OrderQuote stockQuote = etfQuote;
    stockQuote.symbol = "2330";
    stockQuote.limitUp = 17850;
    stockQuote.limitDown = 14650;
    struct Case {
        const char* symbol;
        TickTable ticks;
        int64_t price;
        int problem;
    };
    const Case cases[] = {
        { "0050", TickTable::Etf, 17865, 0 }, { "0050", TickTable::Etf, 14620, 0 }, { "0050", TickTable::Etf, 16240, 0 },
        { "0050", TickTable::Etf, 16025, 0 }, { "0050", TickTable::Etf, 16021, OrderPriceOffTick },
        { "0050", TickTable::Etf, 17870, OrderPriceBeyondLimits },
        { "2330", TickTable::Stock, 16025, OrderPriceOffTick }, { "2330", TickTable::Stock, 16050, 0 },
        { "2330", TickTable::Stock, 17865, OrderPriceOffTick },
    };
    for (const Case& c : cases) {
        OrderTicket ticket;
        ticket.kind = "L";
        ticket.symbol = c.symbol;
        ticket.ticks = c.ticks;
        ticket.price = c.price;
        ticket.lots = 1;
        EXPECT_EQ(CheckOrderTicket(ticket, c.ticks == TickTable::Etf ? etfQuote : stockQuote), c.problem)
            << c.symbol << " at " << c.price;
        // A change of price keeps to the same grid.
        ticket.fn = "R";
        EXPECT_EQ(CheckOrderTicket(ticket, {}), c.problem == OrderPriceOffTick ? OrderPriceOffTick : 0)
            << "a change of " << c.symbol << " to " << c.price;
    }
}

TEST_F(OrderForm, DialogValuesCarryExactAmounts)
{
    using Values = std::vector<std::string>;
    EXPECT_EQ(OrderDialogValues("9203-1234567", "2330 台積電", 3, "L", 51250),
        (Values { "9203-1234567", "2330 台積電", "3,000", "512.50", "1,537,500" }));
    // Grouped by three as the order list writes them. 10.15 x 7 lots: 71,050 exactly.
    EXPECT_EQ(OrderDialogValues("A", "S", 7, "L", 1015), (Values { "A", "S", "7,000", "10.15", "71,050" }));
    EXPECT_EQ(OrderDialogValues("A", "S", 2, "M", 58500), (Values { "A", "S", "2,000", "市價", "-" }));
    EXPECT_EQ(OrderDialogValues("A", "S", 2, "", 58500), (Values { "A", "S", "2,000" }));
    // 499 lots at 5,000.00 is past a 32-bit count.
    EXPECT_EQ(OrderAmount(499, 500000), 2495000000LL);
    EXPECT_EQ(CountText(OrderAmount(499, 500000)), "2,495,000,000");
}

TEST_F(OrderForm, AConfirmedTicketIsSentOnceAsItStands)
{
    Settings::Instance().Set("service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do");
    UiMessageRecorder messages;
    RecordingConnection connection;
    GameCenter hub { nullptr, &connection };
    OrderTicket sell;
    sell.side = OrderSide::Sell;
    sell.kind = "L";
    sell.symbol = "2317";
    sell.exchange = "tse";
    sell.price = 3550;
    sell.lots = 2;
    ASSERT_TRUE(SendOrderTicket(hub, sell));
    ASSERT_EQ(connection.sent.size(), 1u);
    const HTTPRequest& request = *connection.sent.front();
    EXPECT_EQ(RecordingConnection::Arg(request, "px"), "35.50");
    EXPECT_EQ(RecordingConnection::Arg(request, "qty"), "2");
    EXPECT_EQ(RecordingConnection::Arg(request, "bs"), "S");
    EXPECT_EQ(RecordingConnection::Arg(request, "fn"), "N");
    EXPECT_EQ(RecordingConnection::Arg(request, "tif"), "R");
    EXPECT_EQ(RecordingConnection::Arg(request, "oid"), "");
    EXPECT_TRUE(request.sendOnce);
    Settings::Instance().Set("service.palvick.data_trans_url", "");
}

} // namespace
