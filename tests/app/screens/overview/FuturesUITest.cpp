// The futures quote list inside the main frame on the headless host: the request of a show, the rows
// of its reply, the stream's updates with their colours and re-sort, the sort buttons, the
// resubscription after the daily reset, and the way back to the market page.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/FuturePreset.h"
#include "data/StockPreset.h"
#include "net/HTTPRequest.h"
#include "net/TukStompClient.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/overview/FuturesUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscribedFuture.h"
#include "stream/StreamEvents.h"

#include <algorithm>

namespace {

// Red stands for a rise and green for a fall, as is usual on the Taiwan market. The paint test
// compares textColor with these values by equality, so they must match the page's own colours
// exactly, not roughly.
const ColorF kRise { 0.8824f, 0.2314f, 0.2314f, 1.0f };
const ColorF kFall { 0.1922f, 0.6627f, 0.1922f, 1.0f };
const ColorF kEven { 1.0f, 1.0f, 1.0f, 1.0f };

// A reply element of the last-match request.
std::string Element(const std::string& code, double price, int total, double reference)
{
    char text[256];
    // In match the first field is the price, the third the total volume and the fourth the
    // reference; bullBearRefPx holds the upper limit, the lower limit and the reference.
    // Element("MUF", 1020, 500, 1000) yields limits of 1100.00 and 900.00. A reference of 0 makes
    // all three 0.00, which stands for a future without one. The code goes out with a "C5" suffix,
    // while rows are looked up by the bare three letters.
    std::snprintf(text, sizeof text,
        R"({"symbol":"%sC5","match":"%.2f,1,%d,%.2f,20250312100000,%.2f,%.2f","bullBearRefPx":"%.2f,%.2f,%.2f","spread":"1.5","spreadRatio":"0.75"})",
        code.c_str(), price, total, reference, price, price, reference * 1.1, reference * 0.9, reference);
    return text;
}

// Opens the main frame with a frozen clock, a logged-in hub and stream services that do no work,
// so that nothing but the test's own replies and messages drives the futures page.
class FuturesList : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        // The third service accepts a task and reports success without running it, so work handed
        // to it is dropped.
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelFutureStomp::CreatePool();
        // An ETF with a stock future of its own.
        if (auto* etf = dynamic_cast<StockPreset*>(GetStockTable().FindByKey("0050"))) {
            // This gives the list its ninth code, NYF. It has to be set before the page collects
            // its codes, and if 0050 were not in the table the tests that count nine rows would
            // fail.
            etf->CommodityCode = "NYF";
            etf->FutureName = "台灣50期貨";
        }
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        // Whatever the frame sent while opening is dropped here, so a later count of requests
        // covers the page under test alone.
        connection.sent.clear();
    }
    void TearDown() override
    {
        // The pool, the services and the clock are static and outlive the test. Each is put back
        // here, or the next test would start with a frozen clock or with services that swallow its
        // tasks.
        Release();
        DravelFutureStomp::DestroyPool();
        TukStompClient::SetServices({});
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The page shown, its request answered with the elements.
    void OpenWith(const std::vector<std::string>& elements)
    {
        frame->OpenPageByClassName("FuturesUI", true, {});
        Frames(2);
        page = Find<FuturesUI>();
        // An ASSERT in a helper ends the helper only, and the calling test goes on. If the page is
        // missing, the failure reported here comes first and explains what follows.
        ASSERT_NE(page, nullptr);
        page->SetPainter(painter);
        const auto sent = TakeSent("stockFuturesMatch");
        ASSERT_EQ(sent.size(), 1u);
        // The request's body is copied out as text so that a test can compare the exact list of
        // codes after the request has been answered.
        body.assign(sent[0]->body.begin(), sent[0]->body.end());
        // The reply is joined by hand, with a comma before each element but the first. No elements
        // give {"data":[]}, an accepted but empty reply.
        std::string reply = R"({"data":[)";
        for (std::size_t i = 0; i < elements.size(); ++i)
            reply += (i ? "," : "") + elements[i];
        connection.Answer(*sent[0], reply + "]}");
        Frames(1);
    }
    // Finds a row by the code in brackets at the end of its name, "(MUF)" for instance, and
    // returns null if there is none. The pointer leads into the page's own rows, so look the row
    // up again after a sort instead of keeping it.
    const FuturesQuoteRow* Row(const std::string& name) const
    {
        for (const FuturesQuoteRow& row : page->Rows()) {
            if (row.nameText.find("(" + name + ")") != std::string::npos)
                return &row;
        }
        return nullptr;
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> codes;
        // Takes the three bytes after the first bracket, which relies on three-letter codes. The
        // Chinese name before it does no harm, since in UTF-8 no byte of a longer character equals
        // an ASCII bracket.
        for (const FuturesQuoteRow& row : page->Rows())
            codes.push_back(row.nameText.substr(row.nameText.find('(') + 1, 3));
        return codes;
    }
    MainFrameUI* frame { nullptr };
    FuturesUI* page { nullptr };
    RecordingChartPainter painter;
    std::string body;
};

TEST_F(FuturesList, AShowAsksForEveryStockFutureAndTheReplyFillsTheRowsByVolume)
{
    OpenWith({ Element("MUF", 1020, 500, 1000), Element("GTF", 95, 1500, 100), Element("NYF", 150, 20, 0) });
    // The whole text is compared, so the order of the codes counts too. NYF is there only because
    // of the commodity code given to 0050 in SetUp.
    EXPECT_EQ(body, R"({"codes":["MUF","GTF","ANF","UZF","RZF","LCF","PBF","QLF","NYF"]})");
    ASSERT_EQ(page->Rows().size(), 9u) << "the ETF's future has a row, stocks without one have none";
    // Column 2 is the volume and direction 1 means descending: 1500 for GTF, then 500 for MUF,
    // then 20 for NYF, and 0 for the rows the reply left out.
    EXPECT_EQ(page->SortColumn(), 2);
    EXPECT_EQ(page->SortDirection(), 1);
    EXPECT_EQ(Order()[0], "GTF") << "largest volume first";
    EXPECT_EQ(Order()[1], "MUF");

    const FuturesQuoteRow* muf = Row("MUF");
    ASSERT_NE(muf, nullptr);
    EXPECT_EQ(muf->nameText, "泰光期貨(MUF)");
    EXPECT_EQ(muf->priceText, GetString(9, 1020.0));
    // 1020 less the reference of 1000 is +20.00, and 20 of 1000 is +2.00%. Both texts carry their
    // sign.
    EXPECT_EQ(muf->changeText, "+20.00");
    EXPECT_EQ(muf->changePctText, "+2.00%");
    EXPECT_EQ(muf->volumeText, "500" + GetString(50));
    EXPECT_EQ(muf->spreadText, "1.50");
    EXPECT_EQ(muf->spreadRatioText, "0.75%");
    EXPECT_EQ(Row("GTF")->changeText, "-5.00");
    EXPECT_TRUE(Row("NYF")->changeText.empty()) << "no reference price: no change";
    EXPECT_EQ(Row("NYF")->priceText, GetString(9, 150.0));
    // Rows come from the stock table, not from the reply, so a code without an answer still has
    // its row, with a price of 0.
    EXPECT_EQ(Row("ANF")->price, 0.0) << "not in the reply";

    // A second reply of the same load changes nothing.
    Post(EventStockFuturesMatchReady, 0);
    Frames(1);
    EXPECT_EQ(Order()[0], "GTF");
}

// A refused load renews the token, and the new token asks again: the page does not stay empty.
// Once the rows stand, a later token asks nothing.
TEST_F(FuturesList, TheNewTokenAsksAgainForARefusedLoad)
{
    // The page is opened by hand here because OpenWith would answer the request with success.
    frame->OpenPageByClassName("FuturesUI", true, {});
    Frames(2);
    page = Find<FuturesUI>();
    ASSERT_NE(page, nullptr);
    auto sent = TakeSent("stockFuturesMatch");
    ASSERT_EQ(sent.size(), 1u);
    connection.Answer(*sent[0], "", 401);
    Frames(2);
    EXPECT_TRUE(hub().authInFlight.Get()) << "the hub asks for a new token";
    EXPECT_TRUE(page->Rows().empty());
    // Setting the token alone is not the signal; the event posted next is what makes the page ask
    // again.
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    sent = TakeSent("stockFuturesMatch");
    ASSERT_EQ(sent.size(), 1u) << "asked again with the new token";
    connection.Answer(*sent[0], R"({"data":[)" + Element("MUF", 1020, 500, 1000) + "]}");
    Frames(2);
    EXPECT_FALSE(page->Rows().empty());
    // The same event as before, but now the rows are there, so no request may follow.
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_TRUE(TakeSent("stockFuturesMatch").empty());
}

TEST_F(FuturesList, TheStreamWritesTheChangeInHundredthsAndKeepsTheTextsWithoutAReference)
{
    struct Case {
        const char* bullBearRefPx;
        const char* match;
        const char* change;
        const char* percent;
    };
    const Case cases[] = {
        { "110,90,100", "101.5,1,900,100,20250312100500,101,102", "+1.50", "+1.50%" },
        { "110,90,100", "98.5,1,900,100,20250312100500,98,99", "-1.50", "-1.50%" },
        // Less than half a hundredth below the reference: no "-0.00" in green.
        { "110,90,100", "99.999,1,900,100,20250312100500,99,100", "0.00", "0.00%" },
        // A change whose percentage is too small to show: "0.00%", never "-0.00%".
        { "22000,18000,20000", "19999.5,1,900,20000,20250312100500,19999,20000", "-0.50", "0.00%" },
        { "0,0,0", "50,1,900,0,20250312100500,50,50", "before", "before" },
    };
    for (const Case& c : cases) {
        FuturesQuoteRow row;
        // The texts start with a marker so that a text left alone can be told from one that was
        // cleared. Without a reference the stream must leave the old text standing, whereas a
        // reply without one leaves it empty.
        row.changeText = row.changePctText = row.priceText = "before";
        SubscribedFuture record;
        record.bullBearRefPx = c.bullBearRefPx;
        record.match = c.match;
        record.spread = "-0.5";
        record.spreadRatio = "-0.25";
        // The row is fed directly, without page, pool or subscription. 101.5 against 100 is 150
        // hundredths, shown as +1.50, while 99.999 is a tenth of a hundredth short and counts as
        // 0.
        row.ApplyStream(record);
        EXPECT_EQ(row.changeText, c.change) << c.match;
        EXPECT_EQ(row.changePctText, c.percent) << c.match;
        // The volume is taken over even in the case with no reference, where both change texts
        // stay as they were.
        EXPECT_EQ(row.totalVolume, 900) << "the numbers follow the stream";
        EXPECT_FLOAT_EQ(row.spread, -0.5f);
    }
}

TEST_F(FuturesList, CellsTakeTheColourOfTheirSignAndUpdatesShareOneResort)
{
    // Against a reference of 100 these three make one rise, one fall and one unchanged price, one
    // for each colour.
    OpenWith({ Element("MUF", 101.5, 500, 100), Element("GTF", 98.5, 1500, 100), Element("ANF", 100, 10, 100) });
    struct Case {
        const char* code;
        const char* change;
        ColorF colour;
    };
    // The frame run by OpenWith may have painted already, so the recorder is emptied and the list
    // then painted exactly once.
    painter.Clear();
    page->PaintList(*ControlOf(*page, "ItemListPanel"));
    // One label serves as the stamp for a whole column, drawn once per row. Despite its name,
    // SpreadLabel carries the change, which is why the captions looked for are +1.50, -1.50 and
    // 0.00.
    const auto changes = painter.StampsOf(ControlOf(*page, "SpreadLabel"));
    for (const Case& c : { Case { "MUF", "+1.50", kRise }, Case { "GTF", "-1.50", kFall }, Case { "ANF", "0.00", kEven } }) {
        const auto stamp = std::find_if(changes.begin(), changes.end(), [&](const auto* s) { return s->caption == c.change; });
        ASSERT_NE(stamp, changes.end()) << c.code;
        EXPECT_EQ((*stamp)->textColor, c.colour) << c.code;
    }
    EXPECT_EQ(painter.StampsOf(ControlOf(*page, "PriceLabel")).size(), 3u) << "the futures without a price show their name only";
    EXPECT_EQ(painter.StampsOf(ControlOf(*page, "NameLabel")).size(), page->Rows().size());
    // The saved picture needs the real painter; the recorder is put back straight after.
    page->SetPainter(DefaultChartPainter());
    Frames(1);
    Save("futures_list");
    page->SetPainter(painter);

    Frames(1);
    Post(EventFutureMessageReady, 0, 0, Row("MUF")->subId);
    Frames(1);
    // The first update starts a countdown of at most half a second, and the re-sort waits for its
    // end.
    const float armed = page->ResortTimer();
    EXPECT_GT(armed, 0.0f);
    EXPECT_LE(armed, 0.5f);
    Frames(10);
    Post(EventFutureMessageReady, 0, 0, Row("MUF")->subId);
    Frames(1);
    // If each update restarted the countdown, a busy stream would hold the re-sort off for good.
    // The value must therefore be lower after the second message than after the first.
    EXPECT_LT(page->ResortTimer(), armed) << "a later update does not put the re-sort off";
    Frames(30);
    EXPECT_LE(page->ResortTimer(), 0.0f);
}

TEST_F(FuturesList, ThreeClicksOnAColumnSortDescendingAscendingThenKeepTheOrder)
{
    OpenWith({ Element("MUF", 1020, 500, 1000), Element("GTF", 95, 1500, 100), Element("ANF", 50, 10, 49) });
    VC_Button* price = ControlOf<VC_Button>(*page, "SortButton0");
    VC_Button* arrow = ControlOf<VC_Button>(*page, "ArrawButton0");
    Click(price);
    const std::vector<std::string> descending = Order();
    // Just the first three are compared, because the other rows have a price of 0 and follow in
    // descending order. Ascending puts those zeros in front, so there the last three are compared.
    EXPECT_EQ(std::vector<std::string>(descending.begin(), descending.begin() + 3), (std::vector<std::string> { "MUF", "GTF", "ANF" }));
    EXPECT_TRUE(arrow->IsVisible());
    // The arrow button doubles as the direction sign: down for descending, up for ascending,
    // hidden when the column does not sort.
    EXPECT_TRUE(arrow->IsDown());
    EXPECT_FALSE(ControlOf(*page, "ArrawButton2")->IsVisible());
    Click(price);
    const std::vector<std::string> ascending = Order();
    EXPECT_EQ(std::vector<std::string>(ascending.end() - 3, ascending.end()), (std::vector<std::string> { "ANF", "GTF", "MUF" }));
    EXPECT_FALSE(arrow->IsDown());
    Click(price);
    EXPECT_EQ(Order(), ascending) << "unsorted keeps the order it has";
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_EQ(page->SortDirection(), 0);
}

// A list kept open sorts as one opened afresh: rows of equal value stand in the stock table's order
// whatever order an earlier sort left them in (a stable sort kept the old sort's order for ties).
TEST_F(FuturesList, RowsOfEqualValueStandInTheTableOrderWhateverTheSortBefore)
{
    // Equal prices; the volume sort (the list's first) puts them in the reverse of the table's order.
    const std::vector<std::string> table = { "MUF", "GTF", "ANF" };
    OpenWith({ Element("MUF", 100, 10, 99), Element("GTF", 100, 20, 99), Element("ANF", 100, 30, 99) });
    // These two checks guard the premise. Were the table in another order, the last comparison
    // would say nothing about how ties are settled.
    ASSERT_LT(Row("MUF")->tableOrder, Row("GTF")->tableOrder);
    ASSERT_LT(Row("GTF")->tableOrder, Row("ANF")->tableOrder);
    const std::vector<std::string> byVolume = Order();
    ASSERT_EQ(std::vector<std::string>(byVolume.begin(), byVolume.begin() + 3), (std::vector<std::string> { "ANF", "GTF", "MUF" }));
    // All three prices are 100, so the price sort has nothing but tableOrder to go by. An order
    // kept from the volume sort would leave ANF in front.
    Click(ControlOf<VC_Button>(*page, "SortButton0"));
    const std::vector<std::string> byPrice = Order();
    EXPECT_EQ(std::vector<std::string>(byPrice.begin(), byPrice.begin() + 3), table)
        << "tied on price, the rows stand in the table's order";
}

TEST_F(FuturesList, AfterTheDailyResetEachFrameSubscribesOneRow)
{
    OpenWith({ Element("MUF", 1020, 500, 1000) });
    // Subscriptions go out one row a frame, so twelve frames are enough for the nine rows.
    Frames(12);
    for (const FuturesQuoteRow& row : page->Rows())
        ASSERT_FALSE(row.subId.empty()) << row.nameText;
    EXPECT_EQ(Row("MUF")->subId, "sub-" + GetString(11, GetFutureTable().FindByKey("MUF")->GetId()));
    Post(EventDailyReset);
    // The frame that handles the reset already subscribes the first row, hence the count of 1 when
    // the loop begins and of 3 in its last round.
    Frames(1);
    for (int frameNumber = 1; frameNumber <= 3; ++frameNumber) {
        const auto subscribed = std::count_if(page->Rows().begin(), page->Rows().end(), [](const FuturesQuoteRow& row) { return !row.subId.empty(); });
        EXPECT_EQ(subscribed, frameNumber) << "one row a frame";
        Frames(1);
    }
}

// A futures message costs the list one walk of the stream pool to find its destinations, however
// many rows the list holds, never one a row.
TEST_F(FuturesList, AMessageWalksTheStreamPoolOnceWhateverTheRows)
{
    OpenWith({ Element("MUF", 101.5, 500, 100), Element("GTF", 98.5, 1500, 100), Element("ANF", 100, 10, 100) });
    Frames(12);
    const auto subscribed = std::count_if(page->Rows().begin(), page->Rows().end(), [](const FuturesQuoteRow& row) { return !row.subId.empty(); });
    ASSERT_GE(subscribed, 3);
    // The look-up of the message's destinations at the first row it does not name, then the row's
    // record (found in at most two walks).
    const struct {
        const char* name;
        std::string id;
        // The limit for a row's own id is 1 walk for the destinations plus 2 for the record, so 3.
        // An id that names no row ends after the first walk.
        std::size_t walks;
    } cases[] = { { "a row's own id", Row("ANF")->subId, 3 }, { "an id of no row", "sub-of-another-screen", 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiMessage message;
        message.id = EventFutureMessageReady;
        message.text = c.id;
        bool handled = false;
        const std::size_t before = DravelFutureStomp::PoolWalks();
        // The message goes straight to the page instead of through Post, so that walks made by
        // other screens for the same event do not enter the count. PoolWalks is a running total,
        // hence the difference.
        static_cast<UI*>(page)->OnEvent(message, handled);
        EXPECT_LE(DravelFutureStomp::PoolWalks() - before, c.walks);
    }
}

TEST_F(FuturesList, EscapeAndTheBackButtonOpenTheMarketPage)
{
    OpenWith({});
    context->SendUiMessage(EventEscape, 0, 0);
    Frames(2);
    EXPECT_NE(Find<MarketPageframeUI>(), nullptr);
    EXPECT_TRUE(Find<MarketPageframeUI>()->IsVisible());
    // The page is hidden, not destroyed, so the pointer remains good and the same object is shown
    // again by the second opening.
    EXPECT_FALSE(page->IsVisible());

    frame->OpenPageByClassName("FuturesUI", true, {});
    Frames(2);
    Click(ControlOf(*page, "BackButton"));
    Frames(1);
    EXPECT_FALSE(page->IsVisible());
}

} // namespace
