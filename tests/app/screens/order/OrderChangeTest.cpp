// The change-order dialog's model: its three choices, lots and prices stepped as whole numbers, the
// OK rule, and the ticket OK sends.
#include "screens/order/OrderChange.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OrderChangeModel : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("9\t%.2f\t%.2f\t%.2f\n16\t%d\t%d\t%d\n147\tMarket\t市價\t市价\n"); }

    static OrderRow Row(int lots, int filled, int64_t price, const char* kind = "L")
    {
        OrderRow row;
        row.oid = "O1";
        row.symbol = "2330";
        row.name = "台積電";
        row.ex = "tse";
        row.ot = kind;
        row.tif = "R";
        row.lots = lots;
        row.filledLots = filled;
        row.price = price;
        row.canCancel = filled == 0;
        row.refPrice = 5000;
        row.bullPrice = 5500;
        row.bearPrice = 4500;
        return row;
    }

    OrderChange m_change;
};

TEST_F(OrderChangeModel, LotsTakenOffStopAtTheLotsLeft)
{
    struct Case {
        int lots;
        int filled;
        std::vector<int> afterEachUp;
    };
    const Case cases[] = {
        { 3, 0, { 1, 2, 2 } },       // all lots but one: taking all is the cancel
        { 5, 2, { 1, 2, 3, 3 } },    // every unfilled lot of a partly filled order
        { 1, 0, { 0 } },
    };
    for (const Case& c : cases) {
        m_change.SetOrder(Row(c.lots, c.filled, 5000));
        EXPECT_FALSE(m_change.OkEnabled());
        for (const int expected : c.afterEachUp) {
            m_change.StepUp();
            EXPECT_EQ(m_change.NewLots(), expected) << c.lots << " lots, " << c.filled << " filled";
        }
    }
    m_change.SetOrder(Row(3, 0, 5000));
    m_change.StepUp();
    EXPECT_EQ(m_change.LotsText(), "1,000");
    EXPECT_EQ(m_change.LeftItem(), "2,000");
    m_change.StepUp();
    m_change.StepUp();
    EXPECT_EQ(m_change.LotsText(), "2,000");
    EXPECT_EQ(m_change.LeftItem(), "1,000");
    EXPECT_TRUE(m_change.OkEnabled());
    EXPECT_EQ(m_change.OkResult(), 1);
    const OrderTicket ticket = m_change.Ticket();
    EXPECT_EQ(ticket.fn, "R");
    EXPECT_EQ(ticket.price, 0); // no price: lots taken off
    EXPECT_EQ(ticket.lots, 2);
    EXPECT_EQ(ticket.oid, "O1");
    m_change.StepDown();
    m_change.StepDown();
    m_change.StepDown();
    EXPECT_EQ(m_change.NewLots(), 0);
    EXPECT_FALSE(m_change.OkEnabled());
    EXPECT_EQ(m_change.OkResult(), 2);
}

TEST_F(OrderChangeModel, TheSharesLeftAreTheUnfilledOnes)
{
    // 499 lots of which 101 are filled: 398,000 shares are left to change or cancel, as the list's
    // unfilled column counts them.
    struct Case {
        int lots;
        int filled;
        int choice;
        int ups;
        const char* left;
    };
    const Case cases[] = {
        { 499, 101, OrderChange::ReduceLots, 0, "398,000" },
        { 499, 101, OrderChange::ReduceLots, 2, "396,000" },
        { 499, 101, OrderChange::ReduceLots, 500, "0" }, // every unfilled lot taken off
        { 499, 101, OrderChange::CancelOrder, 0, "398,000" },
        { 499, 101, OrderChange::ChangePrice, 0, "398,000" },
        { 3, 0, OrderChange::ReduceLots, 1, "2,000" },
        { 3, 0, OrderChange::CancelOrder, 0, "3,000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lots) + " lots, " + std::to_string(c.filled) + " filled, choice "
            + std::to_string(c.choice) + ", " + std::to_string(c.ups) + " up");
        m_change.SetOrder(Row(c.lots, c.filled, 5000));
        m_change.Choose(c.choice);
        for (int i = 0; i < c.ups; ++i)
            m_change.StepUp();
        EXPECT_EQ(m_change.LeftItem(), c.left);
    }
}

TEST_F(OrderChangeModel, PricesStepOnTheTicksOfThePriceTheyLeave)
{
    m_change.SetOrder(Row(2, 0, 5000));
    m_change.Choose(OrderChange::ChangePrice);
    EXPECT_EQ(m_change.PriceText(), "50.00");
    EXPECT_FALSE(m_change.OkEnabled());
    struct Step {
        bool up;
        const char* price;
        bool ok;
    };
    const Step steps[] = {
        { false, "49.95", true }, { false, "49.90", true }, { true, "49.95", true }, { true, "50.00", false },
        { true, "50.10", true },
    };
    for (const Step& step : steps) {
        step.up ? m_change.StepUp() : m_change.StepDown();
        EXPECT_EQ(m_change.PriceText(), step.price);
        EXPECT_EQ(m_change.PriceItem().value_or(""), step.price);
        EXPECT_EQ(m_change.OkEnabled(), step.ok) << step.price;
    }
    EXPECT_EQ(m_change.Ticket().price, 5010);
    EXPECT_EQ(m_change.Ticket().lots, 0);

    // The limit price, then a step from it on its own tick; a step beyond the limit cannot be sent.
    m_change.SetPrice(5500);
    EXPECT_EQ(m_change.PriceText(), "55.00");
    m_change.StepDown();
    EXPECT_EQ(m_change.PriceText(), "54.90");
    m_change.StepUp();
    m_change.StepUp();
    EXPECT_EQ(m_change.PriceText(), "55.10");
    EXPECT_EQ(m_change.OkResult(), 1);
    EXPECT_FALSE(m_change.OkEnabled());

    // A row whose quote has not come (its limits and reference 0): a price button leaves the price
    // as it is, not a price of 0.00 that a step up makes 0.01 and sendable.
    OrderRow quoteless = Row(2, 0, 5000);
    quoteless.refPrice = quoteless.bullPrice = quoteless.bearPrice = 0;
    m_change.SetOrder(quoteless);
    m_change.Choose(OrderChange::ChangePrice);
    for (const int64_t price : { quoteless.bullPrice, quoteless.bearPrice, quoteless.refPrice }) {
        m_change.SetPrice(price);
        EXPECT_EQ(m_change.PriceText(), "50.00");
        EXPECT_EQ(m_change.PriceItem().value_or(""), "50.00");
        EXPECT_FALSE(m_change.OkEnabled());
    }
    m_change.StepUp();
    EXPECT_EQ(m_change.PriceText(), "50.10");
    m_change.SetOrder(quoteless);
    m_change.Choose(OrderChange::ChangePrice);
    // Never down to nothing.
    m_change.SetPrice(1);
    m_change.StepDown();
    EXPECT_EQ(m_change.NewPrice(), 1);
}

TEST_F(OrderChangeModel, CancelTakesAllLotsAndAMarketOrderHasNoPriceToShow)
{
    m_change.SetOrder(Row(2, 0, 3550));
    EXPECT_EQ(m_change.Values("9203-1234567"),
        (std::vector<std::string> { "9203-1234567", "2330 台積電", "2,000", "35.50", "71,000" }));
    m_change.Choose(OrderChange::CancelOrder);
    EXPECT_TRUE(m_change.OkEnabled());
    EXPECT_EQ(m_change.LotsText(), "2,000");
    EXPECT_EQ(m_change.LeftItem(), "2,000");
    EXPECT_EQ(m_change.AmountItem(), "71,000");
    const OrderTicket cancel = m_change.Ticket();
    EXPECT_EQ(cancel.fn, "C");
    EXPECT_EQ(cancel.lots, 2);
    EXPECT_EQ(cancel.price, 3550);

    m_change.SetOrder(Row(2, 0, 58500, "M"));
    EXPECT_EQ(m_change.Values("A"), (std::vector<std::string> { "A", "2330 台積電", "2,000", "市價", "-" }));
    EXPECT_FALSE(m_change.PriceItem().has_value());
    m_change.Choose(OrderChange::CancelOrder);
    EXPECT_EQ(m_change.PriceItem().value_or(""), "市價");
    EXPECT_EQ(m_change.AmountItem(), "-");
    // A new choice starts from nothing changed.
    m_change.Choose(OrderChange::ReduceLots);
    EXPECT_EQ(m_change.NewLots(), 0);
    EXPECT_EQ(m_change.OkResult(), 2);
}

} // namespace
