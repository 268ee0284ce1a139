// The stock comparison page inside the main frame on the headless host: the first comparison of
// the profile's history, the request of the chosen codes, the table of a reply (its values, its
// drag limits, the history it writes), the export request, and the chooser's search, limit, drag
// and delete.
#include "tests/app/data/ReplyRows.h"
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/DataHubEvents.h"
#include "data/GeneRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "net/HTTPRequest.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketlists/CompareItems.h"
#include "screens/marketlists/CompareUI.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"

namespace {

// Each test gets its own main frame; page stays null until Open() has run, and Codes()
// dereferences it unchecked, so a test asserts Open() first.
class ComparePage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Settings is a process-wide instance, so the address set here outlives the fixture unless
        // TearDown empties it again.
        Settings::Instance().Set("service.kestrin.base", "https://kestrin.test/kestrinApi/");
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        // Read after the clock is frozen, so the token's time belongs to the same fixed 10:00 that
        // the page will see.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        // Opening the frame may send requests of its own; dropping them leaves Sent() with what
        // the page asks for.
        connection.sent.clear();
    }
    void TearDown() override
    {
        Release();
        Settings::Instance().Set("service.kestrin.base", "");
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // Goes through the frame, as a user's switch would, so the same call both opens the page and
    // returns to it after another page was shown. Returns null if no CompareUI is found after two
    // frames.
    CompareUI* Open()
    {
        frame->OpenPageByClassName("CompareUI", true, {});
        Frames(2);
        page = Find<CompareUI>();
        if (page)
            page->SetPainter(painter);
        return page;
    }
    // The "stockNo" of every request of the code sent since the last call.
    std::vector<std::string> Sent(const std::string& txid)
    {
        std::vector<std::string> stocks;
        // Matching requests are erased as they are read, which is what makes a second call report
        // only newer ones. Requests of other codes stay queued for their own check.
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            std::string code;
            (*it)->FindParam("txid", code);
            if (code != txid) {
                ++it;
                continue;
            }
            // The arguments lie flat in groups of three, with the name at i and the value at i +
            // 1. With six entries i takes 0 and 3; an incomplete group at the end is skipped.
            for (std::size_t i = 0; i + 2 < (*it)->args.size(); i += 3) {
                if ((*it)->args[i] == "stockNo")
                    stocks.push_back((*it)->args[i + 1]);
            }
            it = connection.sent.erase(it);
        }
        return stocks;
    }
    // Adds the record to the hub's list without posting an event, so the page learns of it only
    // when the test posts EventKestrinCompareReady.
    void Record(const std::string& code, float peg, float capex)
    {
        auto* record = new GameCenter::GeneCompareData;
        record->stockNo = code;
        record->stockName = "股" + code;
        record->PEG = peg;
        record->capital_expenditures = capex;
        // Every record gets a negative EPS, so "-1.50" in the table can come only from a line that
        // is neither the PEG nor the expenditure.
        record->EPS = -1.5f;
        hub().geneCompareList.PushBack(record);
    }
    std::vector<std::string> Codes() { return page->ChosenCodes(); }

    MainFrameUI* frame { nullptr };
    CompareUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(ComparePage, TheFirstFrameComparesTheHistoryAndConfirmNeedsTwoStocks)
{
    profile->CompareHistory = { "2330", "9999", "2317" };
    ASSERT_TRUE(Open());
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "2317" })) << "a code the table lacks is dropped";
    Frames(2);
    EXPECT_EQ(Sent("VX_O_91"), (std::vector<std::string> { "2330,2317" }));
    Frames(3);
    // The check before already took the first request out of the queue, so anything found here
    // would be a second automatic one.
    EXPECT_TRUE(Sent("VX_O_91").empty()) << "once in the page's life";

    // An explicit request is not held back by the once-only rule and sends the same two codes
    // again.
    page->SendCompareRequest();
    EXPECT_EQ(Sent("VX_O_91"), (std::vector<std::string> { "2330,2317" }));
    profile->CompareHistory = { "2330" };
    // Leaving the page and opening it again makes it take its chosen stocks from the shortened
    // history.
    frame->OpenPageByClassName("ViewPageframeUI", true, {});
    Frames(1);
    Open();
    page->SendCompareRequest();
    EXPECT_TRUE(Sent("VX_O_91").empty()) << "one stock compares nothing";

    // The export has no minimum of two: the single stock of the history goes out, under a code of
    // its own.
    page->SendExportRequest();
    EXPECT_EQ(Sent("VX_O_93"), (std::vector<std::string> { "2330" })) << "the history, not the edits";
}

TEST_F(ComparePage, AReplyFillsTheTableAndBecomesTheHistory)
{
    profile->CompareHistory = { "2330", "2317", "2303", "2382", "2244", "3079", "2002", "2370", "1562", "1221" };
    ASSERT_TRUE(Open());
    const std::vector<std::string> chosen = Codes();
    ASSERT_EQ(chosen.size(), 10u);
    // Only 2303 has a negative PEG and only 2330 an expenditure of 1234.5, so each special text
    // looked for below has one possible source.
    for (const std::string& code : chosen)
        Record(code, code == "2303" ? -0.8f : 1.25f, code == "2330" ? 1234.5f : 10.0f);

    // Hidden, the reply changes nothing.
    frame->OpenPageByClassName("ViewPageframeUI", true, {});
    Frames(1);
    // Shortened on purpose: had the hidden page handled the reply, the history would grow from two
    // codes to ten.
    profile->CompareHistory = { "2330", "2317" };
    Post(EventKestrinCompareReady, 0);
    Frames(1);
    EXPECT_TRUE(page->GetCompareRows().empty());
    EXPECT_EQ(profile->CompareHistory.size(), 2u);

    // Restored before opening, so that the page chooses all ten again. The records pushed earlier
    // are still in the hub for the second event.
    profile->CompareHistory = chosen;
    Open();
    Post(EventKestrinCompareReady, 0);
    Frames(1);
    ASSERT_EQ(page->GetCompareRows().size(), 10u);
    EXPECT_EQ(profile->CompareHistory, chosen);
    const VC_Control* title = ControlOf(*page, "TitleLabel");
    // One column of titles plus ten stocks, each as wide as the title label.
    EXPECT_EQ(page->GetContentWidth(), 11.0f * title->GetWidth());

    // Frames already run may have drawn the table; clearing first makes the stamp counts those of
    // one drawing.
    painter.Clear();
    page->DrawCompareTable();
    std::vector<std::string> values;
    for (const auto* stamp : painter.StampsOf(ControlOf(*page, "NumLabel")))
        values.push_back(stamp->caption);
    EXPECT_NE(std::find(values.begin(), values.end(), "-"), values.end()) << "a negative PEG";
    EXPECT_NE(std::find(values.begin(), values.end(), "-1234.50"), values.end()) << "the expenditure as an outflow";
    EXPECT_NE(std::find(values.begin(), values.end(), "-1.50"), values.end()) << "other negatives keep their sign";
    const auto titles = painter.StampsOf(title);
    // One title for each line of the sheet, numbered 0 to 20 as in the values of
    // compare_items::ValuesOf.
    ASSERT_EQ(titles.size(), 21u);
    EXPECT_EQ(titles[20]->caption, GetString(6821));

    // Dragging far left stops where the last column's right edge meets the panel's.
    VC_Control* table = ControlOf(*page, "ItemListPanel");
    // The drag asks for 6000 to the left, far beyond the content. The scroll offset is negative
    // leftwards: a panel of 800 with a content of 1100 would stop at -300.
    page->OnTablePressed(1000, 300);
    page->OnTableMoved(-5000, 300);
    page->OnTableReleased();
    EXPECT_EQ(page->GetScrollX(), static_cast<float>(table->GetWidth()) - page->GetContentWidth());
    page->OnTablePressed(100, 300);
    page->OnTableMoved(4000, 300);
    EXPECT_EQ(page->GetScrollX(), 0.0f);
    EXPECT_EQ(page->GetScrollY(), 0.0f) << "an axis that fits does not move";

    // An error leaves table and history.
    Post(EventKestrinCompareReady, 9050);
    Frames(1);
    EXPECT_EQ(page->GetCompareRows().size(), 10u);
}

TEST_F(ComparePage, TheChooserAddsFromItsSearchUpToTen)
{
    profile->CompareHistory = { "2330", "2317" };
    ASSERT_TRUE(Open());
    auto* edit = ControlOf<VC_Edit>(*page, "StockEdit");
    auto* list = ControlOf<VC_Listbox>(*page, "StockListBox");
    // Setting the text runs the search at once; no frame is needed before the rows are read.
    edit->SetText("23");
    ASSERT_GT(list->GetItems().size(), 1u);
    for (const std::string& row : list->GetItems())
        EXPECT_TRUE(row.starts_with("23")) << row;
    EXPECT_TRUE(list->IsVisible());
    page->OnStockEditKeyDown(13);
    // Copied between Enter and the next frame, while the list still has its rows. After that frame
    // the search is closed and the row could no longer be read here.
    const std::string first = list->GetItems().front();
    Frames(1);
    ASSERT_EQ(Codes().size(), 3u);
    EXPECT_EQ(page->GetChosenStocks().back()->label, first) << "Enter takes the first row";
    EXPECT_TRUE(edit->GetText().empty());
    EXPECT_FALSE(list->IsVisible());

    // The same stock again is listed twice.
    edit->SetText("2330");
    page->OnStockEditKeyDown(13);
    Frames(1);
    const std::vector<std::string> twice = Codes();
    // The expected count depends on the search: if its first row was 2330 itself, the code is
    // there from the history, from that row and from this entry, three times; otherwise twice.
    EXPECT_EQ(std::count(twice.begin(), twice.end(), "2330"), first.starts_with("2330 ") ? 3 : 2);

    // Goes from four stocks to ten by adding 2317 six times, which works only because duplicates
    // are accepted.
    while (Codes().size() < 10) {
        edit->SetText("2317");
        page->OnStockEditKeyDown(13);
        Frames(1);
    }
    edit->SetText("2382");
    page->OnStockEditKeyDown(13);
    Frames(20);
    EXPECT_EQ(Codes().size(), 10u);
    // The cast gives null both for no box and for a box of another type, and the assertion stops
    // before it is used.
    auto* box = dynamic_cast<CMessageBoxUI*>(page->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRequest().text, GetString(8231));
    EXPECT_FALSE(list->IsVisible());
}

TEST_F(ComparePage, ARowDraggedByItsHandleMovesAndItsMarkDeletesIt)
{
    profile->CompareHistory = { "2330", "2317", "2303", "2382", "2002" };
    ASSERT_TRUE(Open());
    // A fixed height of 40 puts the five rows at 0, 40, 80, 120 and 160. The list has to be loaded
    // again for its rows to take that height.
    ControlOf(*page, "StockLabel")->SetHeight(40);
    page->LoadChosenStocks();
    const VC_Control* panel = ControlOf(*page, "StockListPanel");
    const VC_Control* handle = ControlOf(*page, "MovePanel");
    const VC_Control* mark = ControlOf(*page, "DelPanel");
    // The mouse handlers take positions relative to the list panel, so the panel's left edge is
    // subtracted before aiming at the middle of the control.
    const int handleX = handle->GetLeft() - panel->GetLeft() + handle->GetWidth() / 2;
    const int markX = mark->GetLeft() - panel->GetLeft() + mark->GetWidth() / 2;
    // Halfway between mark and handle, a press that should neither start a drag nor hit the mark.
    const int textX = (markX + handleX) / 2;

    page->OnChosenListMouseDown(handleX, 60);
    page->OnChosenListMouseMove(handleX, 55);
    page->OnChosenListMouseUp(handleX, 55);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "2317", "2303", "2382", "2002" })) << "on its own band";

    // Y 60 lies in the second row (40 to 79), so 2317 is picked up. Y 135 lies in the fourth (120
    // to 159), so it ends at index 3 and the two rows between move up.
    page->OnChosenListMouseDown(handleX, 60);
    page->OnChosenListMouseMove(handleX, 135);
    painter.Clear();
    page->DrawChosenStocks();
    EXPECT_EQ(painter.StampsOf(ControlOf(*page, "BoardPanel")).size(), 1u) << "the floating row";
    page->OnChosenListMouseUp(handleX, 135);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "2303", "2382", "2317", "2002" }));
    // The dropped row snaps to its band, 3 * 40 = 120, and does not stay at the 135 where it was
    // released.
    EXPECT_EQ(page->GetChosenStocks()[3]->y, 120);

    // Pressed outside the handle: a release on another row does nothing, on the same row's mark deletes.
    page->OnChosenListMouseDown(textX, 20);
    page->OnChosenListMouseUp(markX, 60);
    EXPECT_EQ(Codes().size(), 5u);
    page->OnChosenListMouseDown(textX, 20);
    page->OnChosenListMouseUp(markX, 20);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2303", "2382", "2317", "2002" }));
    // The rows after a deleted one close up, so the new first row starts at 0 again.
    EXPECT_EQ(page->GetChosenStocks()[0]->y, 0);
}

TEST(CompareItems, ValuesTakeTheirLineAndTextTheirSign)
{
    GameCenter::GeneCompareData record;
    record.EPS = 3.5f;
    record.PEG = -0.2f;
    record.capital_expenditures = 1234.5f;
    record.inventory_turnover = 7;
    const auto values = compare_items::ValuesOf(record);
    EXPECT_EQ(values[0], 3.5f);
    EXPECT_EQ(values[17], -1234.5f);
    EXPECT_EQ(values[20], 7.0f);
    struct Case {
        int line;
        float value;
        const char* text;
    };
    for (const Case& c : { Case { 9, -0.2f, "-" }, Case { 9, 0.0f, "0.00" }, Case { 8, -0.2f, "-0.20" },
             Case { 17, -1234.5f, "-1234.50" }, Case { 0, 12.345f, "12.35" } })
        EXPECT_EQ(compare_items::ValueText(c.line, c.value), c.text) << c.line << " " << c.value;
}

// The money figures of a comparison sheet print every digit the sheet gave, to the cent.
TEST(CompareItems, MoneyFiguresKeepTheirLastDigits)
{
    // A float would lose these digits: near 374 million its steps are 32, so 374680812.35 would
    // print as 374680800.00. Reading, ValuesOf and ValueText must all keep a wider type for the
    // cents to survive.
    TreeNode sheet = KeyedRow(R"({"stockNo":"2330","net_profit_after_tax":"374680812.35","equity":"2851339415.27",
        "contract_liabilities":"123456789.01","capital_expenditures":"987654321.99","close_price":"1085.5"})");
    GameCenter::GeneCompareData record;
    record.ReadJson(sheet);
    const auto values = compare_items::ValuesOf(record);
    EXPECT_EQ(compare_items::ValueText(13, values[13]), "374680812.35");
    EXPECT_EQ(compare_items::ValueText(16, values[16]), "123456789.01");
    EXPECT_EQ(compare_items::ValueText(17, values[17]), "-987654321.99");
    EXPECT_EQ(compare_items::ValueText(18, values[18]), "2851339415.27");
    EXPECT_EQ(compare_items::ValueText(10, values[10]), "1085.50");
}

} // namespace
