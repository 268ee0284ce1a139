// The lecturer's two bond pages on the headless host, inside the main frame of product 5: the quote
// body of the lecturer's document, the quote cycle in and out of the trading hours, the rows with
// their listing period and dates, the three-state sort, the search, the strategy filters' bounds and
// today's signals with their history view.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "data/ConvertibleBondRecords.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "net/HTTPRequest.h"
#include "screens/convertible/ConvertibleBondZPStgUI.h"
#include "screens/convertible/ConvertibleBondZPUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

namespace {

std::string BodyOf(const HTTPRequest& request)
{
    return std::string(request.body.begin(), request.body.end());
}

// Each test starts with the clock frozen at 10:00, the main frame open and no request recorded. A
// test then fills the hub's lists by hand, posts the event that would announce the data and runs
// frames so that the page can react. The lists have to be filled before the event is posted, since
// the page reads them when it handles the event.
class LecturerPages : public ScreenFixture {
protected:
    // The clock is frozen before the frame opens, because OpenFrame stamps the profile's token
    // time with the current Taiwan time. Freezing later would leave that stamp out of step with
    // the time the page sees.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        OpenFrame();
    }
    // Product 5's main frame on the host, logged in with the lecturer's token.
    void OpenFrame()
    {
        hub().SelectProduct(5);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        hub().lecturerLogicToken.Set("lecturer-token");
        hub().isTradingDay.Set(true);
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        // Opening the frame sends requests of its own. They are dropped here so that the counts in
        // the tests start at zero.
        connection.sent.clear();
    }
    void TearDown() override
    {
        // The screens go before the clock changes, so none of them sees time jump. The frozen
        // clock is static state and would carry over into the next test if it were not handed back
        // here.
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // Goes through the menu button as a user would, then gives the new page two frames to come up.
    // The result is null when the current page is not of the type asked for, which is why callers
    // check it with ASSERT_NE.
    template <typename Page>
    Page* Open(int menu)
    {
        frame->SelectMenuButton(frame->GetMenuButton(menu));
        Frames(2);
        return dynamic_cast<Page*>(frame->GetCurrentPage());
    }
    // A bond of the lecturer's document; its stock must be in the stock table to give a row.
    GameCenter::ConvertibleBond_ZP& AddBond(const std::string& code, const std::string& stock, float conversionPrice = 50)
    {
        // The list and the caller see the same record: the reference returned is to the object
        // just pushed. A test may therefore still change its fields after this call, as long as it
        // does so before the page builds its rows.
        auto* record = new GameCenter::ConvertibleBond_ZP();
        record->key = code;
        record->text2 = "債" + code;
        record->text3 = stock;
        record->text4 = "股" + stock;
        // With the default of 50, a stock price of 60 gives a parity of 60 / 50 * 100 = 120, the
        // figure the first quote test expects.
        record->value9 = conversionPrice;
        record->text12 = "2020-01-02";
        record->date13 = "2029-01-02";
        hub().lecturerBondList.PushBack(record);
        return *record;
    }
    // One symbol's last match as the hub keeps a mode-0 reply element.
    void AddMatch(const std::string& symbol, double price, double bid = 0, double ask = 0)
    {
        TreeNode element;
        std::ostringstream json;
        // A bid or ask left at 0 falls back to the price, so AddMatch("2420", 60) writes 60 in all
        // three places. The match value is one comma-separated string, and the position of each
        // figure in it matters.
        json << R"({"symbol":")" << symbol << R"(","match":")" << price << R"(,3,40,100,20250312100000,)"
             << (bid > 0 ? bid : price) << "," << (ask > 0 ? ask : price) << R"(","bullBearRefPx":"110,90,100","tradingSession":"0"})";
        ASSERT_TRUE(JsonDocument(&element).ParseObject(json.str()));
        // The element is parsed from JSON but kept as XML text, so it needs a name of its own
        // before it is written out.
        element.name = "data";
        std::ostringstream xml;
        element.WriteXml(xml, 0);
        auto* match = new GameCenter::Match();
        match->symbol = symbol;
        match->matchText = xml.str();
        // This appends and does not replace an earlier match of the same symbol. A test that moves
        // on to new prices clears the list first.
        hub().matchLists[0].PushBack(match);
    }
    // The key is twelve digits of date and time followed directly by the bond code:
    // 20250312093024201 is 2025-03-12 09:30 for bond 24201.
    void AddSignal(const std::string& timeAndCode, bool matched)
    {
        auto* signal = new GameCenter::StrategyHistory();
        signal->key = timeAndCode;
        signal->current_match = matched;
        hub().signalHistoryList.PushBack(signal);
    }
    // Takes the requests out of the record, so each call returns what was sent since the call
    // before, and a call whose result is ignored simply empties it. A body counts if it names bond
    // 24201 or if its list opens with an empty symbol. A test that counts quotes must therefore
    // have 24201 among its bonds.
    std::vector<std::string> QuoteBodies()
    {
        std::vector<std::string> bodies;
        // The page's own: the main frame asks for quotes of its own.
        for (const auto& request : TakeSent("api/stock/match")) {
            const std::string body = BodyOf(*request);
            if (body.find("\"24201\"") != std::string::npos || body.find("[,") != std::string::npos)
                bodies.push_back(body);
        }
        return bodies;
    }
    // Gives the codes in the page's present row order, so comparing the result checks the sorting
    // too. With shownOnly, rows that exist but are filtered out of view are left out.
    template <typename Page>
    std::vector<std::string> Codes(const Page& page, bool shownOnly = false) const
    {
        std::vector<std::string> codes;
        for (const auto& row : page.GetRows()) {
            if (!shownOnly || row->shown)
                codes.push_back(row->code);
        }
        return codes;
    }

    // Set by OpenFrame, and set anew when a test opens a second frame at another window size, so
    // Open works on the latest one.
    MainFrameUI* frame { nullptr };
};

TEST(LecturerQuoteBody, BondsFirstThenEachStockOnceInFirstMetOrder)
{
    // A and C share the stock S1, which appears once, at the place where A first brought it in.
    // All bonds stand before the first stock.
    EXPECT_EQ(LecturerBondPage::QuoteBody({ { "A", "S1" }, { "B", "S2" }, { "C", "S1" } }),
        R"({"symbols":["A","B","C","S1","S2"]})");
}

TEST_F(LecturerPages, TheListQuotesItsBondsEveryTenSecondsInTradingHoursAndBuildsRowsFromTheFirstReply)
{
    AddBond("24201", "2420");
    AddBond("15451", "1545");
    auto* page = Open<ConvertibleBondZPUI>(23);
    ASSERT_NE(page, nullptr);
    Frames(10, 20);
    std::vector<std::string> bodies = QuoteBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies.front(), R"({"symbols":["24201","15451","2420","1545"]})");
    EXPECT_EQ(TakeSent("api/stock/best5").size(), 1u);
    // Five frames of one second stay inside the ten-second cycle. The six that follow bring the
    // total to eleven seconds, enough for one more request but not for two.
    Frames(5, 1000);
    EXPECT_EQ(QuoteBodies().size(), 0u);
    Frames(6, 1000);
    EXPECT_EQ(QuoteBodies().size(), 1u) << "again ten seconds later";

    // Both the bond and its stock need a match: the bond's gives the price, bid and ask, the
    // stock's gives the parity. They are in the hub before the event tells the page to read them.
    AddMatch("24201", 104.5, 104, 105);
    AddMatch("2420", 60);
    Post(EventMatchReady, 0);
    Frames(2);
    ASSERT_EQ(page->GetRows().size(), 2u);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "15451", "24201" })) << "codes ascending before any click";
    // Bond 24201 was added first but stands second, because the rows are ordered by code until a
    // title is pressed.
    const CBRow& row = *page->GetRows()[1];
    EXPECT_DOUBLE_EQ(row.bondPrice, 104.5);
    EXPECT_FLOAT_EQ(row.parity, 120.0f);
    EXPECT_DOUBLE_EQ(row.bondAsk, 105) << "the first reply keeps the bond's bid and ask";
}

TEST_F(LecturerPages, OutsideTradingHoursTheQuotesGoOnce)
{
    // Replaces the 10:00 of SetUp and comes before the page opens, so that the page never sees a
    // time inside the trading hours.
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    AddBond("24201", "2420");
    Open<ConvertibleBondZPUI>(23);
    Frames(10, 20);
    EXPECT_EQ(QuoteBodies().size(), 1u);
    // Thirty seconds would hold three rounds of the ten-second cycle, so a cycle still running
    // could not go unnoticed.
    Frames(30, 1000);
    EXPECT_EQ(QuoteBodies().size(), 0u);
}

// Outside trading hours the quotes go once: refused for want of a token, they leave the page without
// rows until the new token asks for them again; once the rows stand a token asks nothing.
TEST_F(LecturerPages, TheNewTokenAsksAgainForRefusedFirstQuotes)
{
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    AddBond("24201", "2420");
    auto* page = Open<ConvertibleBondZPUI>(23);
    ASSERT_NE(page, nullptr);
    Frames(10, 20);
    ASSERT_EQ(QuoteBodies().size(), 1u);
    // The event's number is the reply's status. A 401 means the token was refused, so the page
    // waits for a new token instead of trying again on a timer as it does after a 500. The thirty
    // quiet seconds that follow check this.
    Post(EventMatchReady, 401);
    Frames(30, 1000);
    EXPECT_EQ(QuoteBodies().size(), 0u);
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(QuoteBodies().size(), 1u) << "asked again with the new token";
    AddMatch("24201", 104.5, 104, 105);
    Post(EventMatchReady, 0);
    Frames(2);
    ASSERT_FALSE(page->GetRows().empty());
    // The same event as before, but now the rows stand, so it must not set off another request.
    Post(EventAuthTokenReady, 0);
    Frames(10, 20);
    EXPECT_EQ(QuoteBodies().size(), 0u);
}

// Kept over the daily reset, both pages ask the lecturer's document again; the new day's document
// names other bonds, and its first quote reply lists them, with the new day's values, as a page
// opened then does; the trader's sort stays.
TEST_F(LecturerPages, KeptOverTheDailyResetThePagesListTheNewDocumentsBonds)
{
    // The page type is an explicit template parameter of the lambda, which is why the calls below
    // are spelled with operator(). A failed ASSERT leaves the lambda but not the test, so the
    // second page is still tried.
    const auto keep = [this]<typename Page>(int menu, int sortColumn) {
        // The second run finds the bonds the first one left in the hub. They are removed so that
        // both pages start from the same two.
        hub().lecturerBondList.Clear();
        AddBond("24201", "2420").int24 = 100;
        AddBond("15451", "1545");
        auto* page = Open<Page>(menu);
        ASSERT_NE(page, nullptr);
        Frames(10, 20);
        AddMatch("24201", 104.5);
        Post(EventMatchReady, 0);
        Frames(2);
        ASSERT_EQ(page->GetRows().size(), 2u);
        page->SetSortColumn(sortColumn);
        const int sortState = page->GetSortState();
        // The result is ignored on purpose: the call discards the quotes sent so far, so that the
        // count after the reset covers the new document alone.
        QuoteBodies();

        hub().lecturerBondList.Clear();
        Post(EventDailyReset, 0);
        Frames(2);
        EXPECT_EQ(TakeSent("api/logic/overall").size(), 1u) << "the document asked again";
        // Bond 24201 is in both documents with different values, 100 and then 80, so a row carried
        // over from the day before would show. 15451 is in the old document alone and must vanish,
        // 11281 in the new one alone and must appear.
        AddBond("24201", "2420").int24 = 80;
        AddBond("11281", "1128");
        Post(EventLecturerOverallReady, 0);
        Frames(10, 20);
        const std::vector<std::string> bodies = QuoteBodies();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies.front(), R"({"symbols":["24201","11281","2420","1128"]})");
        hub().matchLists[0].Clear();
        AddMatch("24201", 101.5);
        AddMatch("11281", 99);
        Post(EventMatchReady, 0);
        Frames(2);
        // The page keeps the trader's sort, so the row order depends on the column chosen above.
        // Sorting the codes here makes the comparison one of content and not of order.
        std::vector<std::string> codes = Codes(*page);
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<std::string> { "11281", "24201" })) << "none of the day before's bonds";
        for (const auto& row : page->GetRows()) {
            if (row->code == "24201") {
                EXPECT_EQ(row->zpInt10047, 80) << "the new day's value";
                EXPECT_DOUBLE_EQ(row->bondPrice, 101.5);
            }
        }
        EXPECT_EQ(std::make_pair(page->GetSortColumn(), page->GetSortState()), std::make_pair(sortColumn, sortState))
            << "the trader's sort kept";
    };
    keep.operator()<ConvertibleBondZPUI>(23, 4);
    keep.operator()<ConvertibleBondZPStgUI>(24, 5);
}

// Outside the quote hours nothing polls: a refused document, refused first quotes or refused
// signals of today are asked again at the pace of every refusal (1 s, then 2 s), not left empty.
TEST_F(LecturerPages, RefusedDocumentQuotesAndSignalsAreAskedAgainAtThePace)
{
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    auto* page = Open<ConvertibleBondZPUI>(23);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TakeSent("api/logic/overall").size(), 1u);
    Post(EventLecturerOverallReady, 500);
    // Six frames of 200 ms make 1.2 s, just past the first pause of one second.
    Frames(6, 200);
    EXPECT_EQ(TakeSent("api/logic/overall").size(), 1u) << "a second later";
    Post(EventLecturerOverallReady, 500);
    // After the second refusal the pause is two seconds. These 1.2 s fall short of it, and the
    // next six frames bring the total to 2.4 s, when the request goes out.
    Frames(6, 200);
    EXPECT_TRUE(TakeSent("api/logic/overall").empty()) << "the pause doubles";
    Frames(6, 200);
    EXPECT_EQ(TakeSent("api/logic/overall").size(), 1u);

    AddBond("24201", "2420");
    // The document arrives this time, which lets the first quotes go out. Their refusal below is
    // again followed by a new request within 1.2 s, so they start from the one-second pause and
    // not from where the document's had got to.
    Post(EventLecturerOverallReady, 0);
    Frames(10, 20);
    ASSERT_EQ(QuoteBodies().size(), 1u);
    Post(EventMatchReady, 500);
    Frames(6, 200);
    EXPECT_EQ(QuoteBodies().size(), 1u) << "the first quotes asked again";
    AddMatch("24201", 104.5);
    Post(EventMatchReady, 0);
    Frames(2);
    EXPECT_EQ(page->GetRows().size(), 1u);

    auto* strategies = Open<ConvertibleBondZPStgUI>(24);
    ASSERT_NE(strategies, nullptr);
    // Choosing strategy 2 is what asks for today's signals. The handler is called directly with
    // the button it would get from a click.
    strategies->OnFuncButton(ControlOf(*strategies, "FuncButton2"));
    Frames(2);
    ASSERT_EQ(TakeSent("api/logic/today/A101").size(), 1u);
    Post(EventLecturerTodayReady, 500);
    Frames(6, 200);
    EXPECT_EQ(TakeSent("api/logic/today/A101").size(), 1u) << "today's signals asked again";
}

TEST_F(LecturerPages, AnEmptyDocumentAsksNoQuotesAndSaysSoAtOnce)
{
    auto* page = Open<ConvertibleBondZPUI>(23);
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_EQ(TakeSent("api/logic/overall").size(), 1u);
    Post(EventLecturerOverallReady, 0);
    Frames(10, 20);
    EXPECT_TRUE(QuoteBodies().empty()) << "no body of no bonds";
    EXPECT_TRUE(ControlOf(*page, "NoDataLabel")->IsVisible());
}

TEST_F(LecturerPages, RowsKeepTheirListingPeriodDatesAndSkipWhatTheyCannotShow)
{
    // Listed two months before 2025-03-12: inside its first three months.
    GameCenter::ConvertibleBond_ZP& recent = AddBond("24201", "2420");
    recent.text12 = "2025-01-12";
    recent.value18 = 95;
    recent.date13 = "2025-12-31";
    // Two bonds that must not give a row: the first has no code, and the second belongs to stock
    // 0000, which is not in the stock table.
    AddBond("", "1545");
    AddBond("99991", "0000");
    GameCenter::ConvertibleBond_ZP& extended = AddBond("15451", "1545");
    // AddBond sets the maturity to 2029-01-02. Reading 2026-12-31 below therefore shows both that
    // this date takes precedence and that its eight digits were given dashes.
    extended.date36 = "20261231";
    auto* page = Open<ConvertibleBondZPUI>(23);
    Frames(10, 20);
    // No match was added, yet the rows must appear: a successful reply is enough to build them,
    // with or without prices.
    Post(EventMatchReady, 0);
    Frames(2);
    ASSERT_EQ(Codes(*page), (std::vector<std::string> { "15451", "24201" })) << "no row without a code or a listed stock";
    const CBRow& old = *page->GetRows()[0];
    const CBRow& fresh = *page->GetRows()[1];
    EXPECT_TRUE(fresh.periodActive);
    EXPECT_TRUE(fresh.listed);
    EXPECT_FLOAT_EQ(fresh.zpFloat10041, 0.0f) << "no value inside the first three months";
    // The year moves to the second line, so 2025-12-31 is shown as 12-31 above 2025.
    EXPECT_EQ(FormatDateTwoLines(fresh.expiryDate), "12-31\n2025");
    EXPECT_FALSE(old.periodActive);
    EXPECT_EQ(old.expiryDate, "2026-12-31") << "the extended maturity, dashed";
}

TEST_F(LecturerPages, TitlesCycleFirstOtherAndBuildOrderAndMissingValuesStandApart)
{
    AddBond("30001", "2420");
    AddBond("10001", "1545");
    AddBond("20001", "1128");
    auto* page = Open<ConvertibleBondZPUI>(23);
    Frames(10, 20);
    Post(EventMatchReady, 0);
    Frames(2);
    ASSERT_EQ(page->GetRows().size(), 3u);
    auto& rows = page->GetRows();
    // Spreads: one row without any; premiums likewise.
    for (const auto& row : rows) {
        row->spread = row->code == "10001" ? kNoCBValue : (row->code == "20001" ? 0.01f : 0.02f);
        row->premium = row->code == "30001" ? kNoCBValue : (row->code == "20001" ? 0.1f : 0.2f);
    }
    // The first press on a title sorts descending, the second ascending and the third restores the
    // order of the document. A row without a spread stays last in both directions, so it cannot be
    // sorted as an ordinary number.
    page->SetSortColumn(6);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "30001", "20001", "10001" })) << "no spread last";
    page->SetSortColumn(6);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "20001", "30001", "10001" }));
    page->SetSortColumn(6);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "30001", "10001", "20001" })) << "the build order";
    EXPECT_EQ(page->GetSortState(), 2);
    // Another column starts over at descending. Unlike the spread, a missing premium takes part in
    // the sort as a very large number, which puts 30001 above the 0.2 of 10001.
    page->SetSortColumn(8);
    EXPECT_EQ(Codes(*page).front(), "30001") << "no premium sorts as 9999, first";
    const int before = page->GetSortColumn();
    VC_Label* title9 = ControlOf<VC_Label>(*page, "TitleLabel9");
    // Presses the middle of the title through the list's own handler, since the column has to be
    // found from the position.
    page->OnListPressed(title9->GetLeft() + title9->GetWidth() / 2, title9->GetTop() + title9->GetHeight() / 2);
    EXPECT_EQ(page->GetSortColumn(), before) << "column 9 does not sort";
}

// A title that fills its column, sorted: the arrow stands at the column's right end and the title's
// text left of it, at the design size and in the smallest window.
TEST_F(LecturerPages, ASortedTitleStandsClearOfItsArrow)
{
    using Rgba = std::array<std::uint8_t, 4>;
    // The two tests tell the colours apart by blue: title text needs more than 100 and the arrow
    // less than 100, so no pixel can count as both.
    const auto title = [](Rgba c) { return c[0] > 120 && c[1] > 110 && c[2] > 100 && c[0] - c[2] < 50; };
    const auto arrow = [](Rgba c) { return c[0] > 180 && c[1] > 120 && c[2] < 100; };
    for (const auto& [width, height] : { std::pair { 1920, 1024 }, std::pair { 1280, 720 } }) {
        // SetUp has already opened the frame at 1920 x 1024. The smaller window needs a host and a
        // frame of its own.
        if (width != 1920) {
            Host(width, height);
            OpenFrame();
        }
        AddBond("24201", "2420");
        auto* page = Open<ConvertibleBondZPUI>(23);
        ASSERT_NE(page, nullptr);
        Frames(2);
        AddMatch("24201", 104.5);
        AddMatch("2420", 60);
        Post(EventMatchReady, 0);
        Frames(2);
        for (int column : { 5, 7, 13, 17 }) {
            SCOPED_TRACE(std::to_string(width) + " column " + std::to_string(column));
            const auto* label = ControlOf(*page, "TitleLabel" + std::to_string(column));
            ASSERT_NE(label, nullptr);
            page->OnListPressed(label->GetLeft() + label->GetWidth() / 2, label->GetTop() + label->GetHeight() / 2);
            Frames(10, 20);
            ASSERT_EQ(page->GetSortColumn(), column);
            // Within this loop the name stands for the picture read back from the screen and hides
            // the fixture's main frame.
            const testsupport::RgbaImage frame = gl->ReadFrame();
            const auto* button = ControlOf(*page, "ArrawButton");
            ASSERT_NE(button, nullptr);
            int arrowPixels = 0;
            int titlePixels = 0;
            // Only the arrow button's rectangle is counted, as title text elsewhere in the column
            // is expected.
            for (int y = button->GetTop(); y < button->GetTop() + button->GetHeight(); ++y) {
                for (int x = button->GetLeft(); x < button->GetLeft() + button->GetWidth(); ++x) {
                    arrowPixels += arrow(frame.At(x, y)) ? 1 : 0;
                    titlePixels += title(frame.At(x, y)) ? 1 : 0;
                }
            }
            // This check gives the next one its meaning: without an arrow on screen, finding no
            // title pixels there would prove nothing.
            EXPECT_GT(arrowPixels, 5) << "the arrow where the page put it";
            EXPECT_EQ(titlePixels, 0) << "the title's text under the arrow";
        }
    }
}

TEST_F(LecturerPages, SearchByCodePrefixOrNamePart)
{
    AddBond("12001", "2420");
    AddBond("31201", "1545");
    AddBond("1", "1128");
    auto* page = Open<ConvertibleBondZPUI>(23);
    ASSERT_NE(page, nullptr);
    auto* edit = ControlOf<VC_Edit>(*page, "SearchEdit");
    auto* list = ControlOf<VC_Listbox>(*page, "SearchListBox");
    // 12001 begins with 12. 31201 holds the same digits further in and must not be offered, and
    // the code 1 is shorter than the text typed.
    edit->SetText("12");
    page->UpdateSearchList();
    EXPECT_EQ(list->GetItems(), (std::vector<std::string> { "12001 債12001" }));
    // No code begins with this character, so the hit can only come from the name.
    edit->SetText("債3");
    page->UpdateSearchList();
    EXPECT_EQ(list->GetItems(), (std::vector<std::string> { "31201 債31201" }));
    edit->SetText("");
    page->UpdateSearchList();
    EXPECT_EQ(list->GetItems().size(), 1u) << "an empty text leaves the suggestions";
}

TEST_F(LecturerPages, TheExportButtonReadsAMissingCaptionAsEmpty)
{
    auto* page = Open<ConvertibleBondZPUI>(23);
    auto* button = ControlOf<VC_Button>(*page, "ExportButton");
    ASSERT_NE(button, nullptr);
    // The hint is set but the caption is left empty. Pressed, the button shows the empty caption
    // and the cells turn black; released, it shows the hint's text and the cells turn white again.
    button->SetHint("黑底");
    // ToggleCellColours is called without a click, so the button's state has to be set by hand
    // before each call.
    button->SetDown(true);
    page->ToggleCellColours(button);
    EXPECT_EQ(button->GetCaption(), "");
    EXPECT_FLOAT_EQ(page->GetCellColour().r, 0.0f);
    button->SetDown(false);
    page->ToggleCellColours(button);
    EXPECT_EQ(button->GetCaption(), "黑底");
    EXPECT_FLOAT_EQ(page->GetCellColour().r, 1.0f);
}

TEST_F(LecturerPages, TheStrategyFiltersBounds)
{
    auto* page = Open<ConvertibleBondZPStgUI>(24);
    ASSERT_NE(page, nullptr);
    // Returns a new row each time, so that a change made for one case cannot reach the next. As it
    // stands the row passes strategy 0, and a failing case there is due to its one change.
    const auto base = [] {
        CBRow row;
        row.bondAsk = 120;
        row.stockChangePercent = 1;
        row.zpInt10040 = 40;
        row.parity = 90;
        row.spread = 0.01f;
        return row;
    };
    // For strategy 0 both parity ends belong to the range: 70 and 110 pass and 110.5 does not,
    // while an ask of 130 is already too high. Strategy 6 wants zpFloat10070 < zpFloat10069 <
    // zpFloat10068 strictly, so 1, 2, 3 passes while 2, 2, 3 and 1, 3, 3 fail.
    const struct {
        const char* what;
        int strategy;
        void (*change)(CBRow&);
        bool passes;
    } cases[] = {
        { "a row inside every bound", 0, [](CBRow&) { }, true },
        { "bond ask 130", 0, [](CBRow& r) { r.bondAsk = 130; }, false },
        { "parity 70", 0, [](CBRow& r) { r.parity = 70; }, true },
        { "parity 110", 0, [](CBRow& r) { r.parity = 110; }, true },
        { "parity 110.5", 0, [](CBRow& r) { r.parity = 110.5f; }, false },
        { "no spread", 0, [](CBRow& r) { r.spread = kNoCBValue; }, false },
        { "premium below -0.8 %", 1, [](CBRow& r) { r.bondPrice = 100; r.premiumSortKey = -0.01f; }, true },
        { "no bond price", 1, [](CBRow& r) { r.premiumSortKey = -0.01f; }, false },
        { "both flags", 3, [](CBRow& r) { r.zpFlag10066 = r.zpFlag10067 = true; }, true },
        { "one flag", 3, [](CBRow& r) { r.zpFlag10066 = true; }, false },
        { "parity 120 with a future", 4, [](CBRow& r) { r.parity = 120; r.futureDestination = "MUF"; }, true },
        { "parity 140 with a future", 4, [](CBRow& r) { r.parity = 140; r.futureDestination = "MUF"; }, true },
        { "parity 130 without a future", 4, [](CBRow& r) { r.parity = 130; }, false },
        { "values in order", 6, [](CBRow& r) { r.zpFloat10070 = 1; r.zpFloat10069 = 2; r.zpFloat10068 = 3; }, true },
        { "lower bound met", 6, [](CBRow& r) { r.zpFloat10070 = 2; r.zpFloat10069 = 2; r.zpFloat10068 = 3; }, false },
        { "upper bound met", 6, [](CBRow& r) { r.zpFloat10070 = 1; r.zpFloat10069 = 3; r.zpFloat10068 = 3; }, false },
    };
    for (const auto& c : cases) {
        CBRow row = base();
        c.change(row);
        EXPECT_EQ(page->Passes(c.strategy, row), c.passes) << c.what;
    }
    // Strategy 5 looks the row's stock up in the hub's list instead of judging the row's own
    // figures, so it stands apart from the table. The row is the same in both checks except for
    // its stock.
    auto* buyback = new GameCenter::TreasurySharesData();
    buyback->symbol = "2420";
    hub().treasurySharesList.PushBack(buyback);
    CBRow row = base();
    row.stockId = "2420";
    EXPECT_TRUE(page->Passes(5, row));
    row.stockId = "1545";
    EXPECT_FALSE(page->Passes(5, row));
}

TEST_F(LecturerPages, EachStrategyStartsWithItsOwnSort)
{
    AddBond("24201", "2420");
    auto* page = Open<ConvertibleBondZPStgUI>(24);
    ASSERT_NE(page, nullptr);
    // Sort column and sort state, indexed by strategy. A new strategy needs its entry here,
    // because the loop runs to kStrategyCount. Strategy 1 is the one that starts in state 1, and
    // strategy 2 has no sorted column, as its rows follow the time of the signals.
    const std::pair<int, int> defaults[] = { { 2, 0 }, { 6, 1 }, { -1, 0 }, { 7, 0 }, { 9, 0 }, { 7, 0 }, { 9, 0 } };
    for (int s = 0; s < ConvertibleBondZPStgUI::kStrategyCount; ++s) {
        page->OnFuncButton(ControlOf(*page, "FuncButton" + std::to_string(s)));
        EXPECT_EQ(page->GetStrategy(), s);
        EXPECT_EQ(std::make_pair(page->GetSortColumn(), page->GetSortState()), defaults[s]) << s;
        EXPECT_EQ(ControlOf(*page, "HistoryButton")->IsVisible(), s == 2) << s;
    }
}

TEST_F(LecturerPages, TodaysSignalsNewestFirstAndUnmatchedOnlyInTheHistory)
{
    AddBond("24201", "2420");
    AddBond("15451", "1545");
    AddBond("11281", "1128");
    // Five signals give three rows. The fourth key ends after ten digits and holds no code, and
    // the fifth names bond 99999, which is not in the document. The two of 10:15 are ordered by
    // code, and the one of 09:30 comes last.
    AddSignal("20250312093024201", true);
    AddSignal("20250312101515451", false);
    AddSignal("20250312101511281", true);
    AddSignal("2025031210", true);
    AddSignal("20250312110099999", true);
    auto* page = Open<ConvertibleBondZPStgUI>(24);
    ASSERT_NE(page, nullptr);
    page->OnFuncButton(ControlOf(*page, "FuncButton2"));
    Frames(2);
    EXPECT_EQ(TakeSent("api/logic/today/A101").size(), 1u) << "today's signals asked at once";
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "11281", "15451", "24201" })) << "newest first, then by code";
    // The unmatched signal of 15451 has a row all the same; it is merely not shown. The history
    // view below can thus bring it out without another request.
    EXPECT_EQ(Codes(*page, true), (std::vector<std::string> { "11281", "24201" })) << "matched only";
    auto* history = ControlOf<VC_Button>(*page, "HistoryButton");
    history->SetDown(true);
    page->OnHistoryButtonClicked();
    EXPECT_EQ(Codes(*page, true).size(), 3u) << "every signal in the history";

    // The stock tab shows the signalled bonds' stocks.
    page->SelectTypeTab(ControlOf(*page, "TypeButton1"));
    Frames(2);
    EXPECT_EQ(page->GetTypeTab(), 1);
    ViewStockUI* list = Find<ViewStockUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(ControlOf(*page, "ItemListPanel")->IsVisible());
    for (const char* name : { "SearchEdit", "FuncButton0", "HistoryButton" })
        EXPECT_FALSE(ControlOf(*page, name)->IsVisible()) << name << ": the analysis tabs' strip is the history view's";

    // Another reply while strategy 0 is chosen leaves its rows.
    page->OnFuncButton(ControlOf(*page, "FuncButton0"));
    const auto rows = Codes(*page);
    Post(EventLecturerTodayReady, 0);
    Frames(2);
    EXPECT_EQ(Codes(*page), rows);
    EXPECT_EQ(page->GetTypeTab(), 0) << "leaving strategy 2 returns to the list";
}

// Today's signals asked before the service's token came, or refused for an old one, are asked again
// when the token comes, once.
TEST_F(LecturerPages, TodaysSignalsWithoutATokenAreAskedWhenItComes)
{
    // Takes away the token SetUp gave, before the page can use it.
    hub().lecturerLogicToken.Set("");
    auto* page = Open<ConvertibleBondZPStgUI>(24);
    ASSERT_NE(page, nullptr);
    page->OnFuncButton(ControlOf(*page, "FuncButton2"));
    Frames(2);
    // The path is cut before the strategy's code, so a request for any strategy's signals would be
    // caught.
    EXPECT_TRUE(TakeSent("api/logic/today/").empty());
    hub().lecturerLogicToken.Set("lecturer-token");
    Post(EventLecturerTokenReady, 0);
    Frames(2);
    EXPECT_EQ(TakeSent("api/logic/today/A101").size(), 1u);

    Post(EventLecturerTodayReady, 401);
    Frames(1);
    EXPECT_TRUE(TakeSent("api/logic/today/").empty()) << "nothing before the new token";
    Post(EventLecturerTokenReady, 0);
    Frames(2);
    EXPECT_EQ(TakeSent("api/logic/today/A101").size(), 1u);
    // The request of the token before is still unanswered and was not refused, so a further token
    // has nothing to ask for.
    Post(EventLecturerTokenReady, 0);
    Frames(2);
    EXPECT_TRUE(TakeSent("api/logic/today/").empty()) << "once";
}

// The stock analysis of the bond strategies leaves the band at the page's top to the stock's title
// line and its analysis tabs, whatever the strategy: no strategy button stands over them, at the
// smallest and the largest window.
TEST_F(LecturerPages, TheStockAnalysisLeavesTheStocksTitleLineClearOfTheStrategyButtons)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        Host(width, height);
        OpenFrame();
        AddBond("24201", "2420");
        auto* page = Open<ConvertibleBondZPStgUI>(24);
        ASSERT_NE(page, nullptr);
        // Strategy 2 is tried as well because it has the history button and its own stock list,
        // which could place the controls differently.
        for (const int strategy : { 0, 2 }) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " strategy " + std::to_string(strategy));
            // Goes back to the list first: the strategy buttons are hidden while the stock tab is
            // open, and the second round starts from there.
            Click(ControlOf(*page, "TypeButton0"));
            Click(ControlOf(*page, "FuncButton" + std::to_string(strategy)));
            ASSERT_EQ(page->GetStrategy(), strategy);
            Click(ControlOf(*page, "TypeButton1"));
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            // Stays 0 if the stock list is not among the recorded screens. The ASSERT below then
            // stops the test before any button is measured against a wrong edge.
            int listRight = 0;
            for (const screencheck::Screen& screen : record.screens) {
                if (screen.className == "ViewStockUI")
                    listRight = screen.box.right;
            }
            ASSERT_GT(listRight, 0) << "the stock list beside the analysis";
            for (const screencheck::Control& control : record.controls) {
                // The rfind with position 0 asks whether the name begins with FuncButton. A button
                // that ends at or before the list's right edge cannot reach into the analysis
                // beside it.
                if (record.ClassOf(control.screen) == "ConvertibleBondZPStgUI" && control.name.rfind("FuncButton", 0) == 0) {
                    EXPECT_LE(control.box.right, listRight) << control.name << " " << screencheck::BoxText(control.box);
                }
            }
            EXPECT_EQ(screentest::FindingsOf(record, "ConvertibleBondZPStgUI"), "");
            // Back on the strategy list the buttons are there to choose from.
            Click(ControlOf(*page, "TypeButton0"));
            EXPECT_TRUE(ControlOf(*page, "FuncButton1")->IsVisible());
        }
    }
}

} // namespace
