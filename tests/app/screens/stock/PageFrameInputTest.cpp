// The watch-list page's direct input and its information line: typing into the search box and
// browsing its hits, the arrow keys on the stock list, Insert, the information line's links,
// limit panel and escaped texts, and the treasure page built on the same frame.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "data/DataHubEvents.h"
#include "data/GameCenterRecords.h"
#include "data/StockPreset.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/groups/AddStockUI.h"
#include "screens/stock/TreasurePageframeUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The tests drive a page made by the fixture with typed text, key codes and clicks, then read the
// outcome back from its named controls, its current symbol, the dialogs it opens or the requests
// it sent. Expected search hits are worked out from the stock table itself, so they follow the
// table when it changes. A page must be opened before the helpers here are used, since they look
// their controls up in it. The treasure tests further down have a fixture of their own, which
// counts requests by their code and drops them as it counts.
class PageFrameInput : public PageFrameFixture {
protected:
    VC_Edit* SearchBox() { return ControlOf<VC_Edit>(*frame, "AddEdit"); }
    VC_Listbox* Hits() { return ControlOf<VC_Listbox>(*frame, "SearchListBox"); }
    // Gives the rows a search should list, in the table's own order, each as number, one space,
    // name. The tests compare whole vectors, so order matters as well as content, and they cut a
    // row at its first space to get the stock's number back.
    std::vector<std::string> Listed(const std::function<bool(const StockPreset&)>& test)
    {
        std::vector<std::string> rows;
        PresetDB& table = GetStockTable();
        PresetDB::Cursor cursor;
        for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
            // The table hands out base records; one that is no StockPreset casts to null and is
            // skipped.
            const auto* stock = dynamic_cast<const StockPreset*>(record);
            if (stock && stock->IsListed >= 1 && stock->IsListed <= 3 && test(*stock))
                rows.push_back(stock->StockNo + " " + stock->Name);
        }
        return rows;
    }
    // Joins the viewer's lines into one string, so that a search for a piece of markup does not
    // depend on where the document was split.
    std::string InfoLine()
    {
        std::string text;
        for (const std::string& line : ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer")->documentText)
            text += line;
        return text;
    }
};

TEST_F(PageFrameInput, TypingSearchesByNumberPrefixOrNameAndOneHitOpensAtOnce)
{
    OpenFrame();
    Type("23");
    EXPECT_EQ(SearchBox()->GetText(), "23");
    ASSERT_TRUE(Hits()->IsVisible());
    // rfind with position 0 can match only at the start, so this is a prefix test: 2330 passes,
    // 1234 does not.
    const auto byNumber = Listed([](const StockPreset& s) { return s.StockNo.rfind("23", 0) == 0; });
    // With a single hit the box would open the stock instead of listing it, and the comparison
    // below would mean nothing.
    ASSERT_GT(byNumber.size(), 1u);
    EXPECT_EQ(Hits()->GetItems(), byNumber);

    SearchBox()->SetText("精密");
    const auto byName = Listed([](const StockPreset& s) { return s.Name.find("精密") != std::string::npos; });
    ASSERT_GT(byName.size(), 1u);
    EXPECT_EQ(Hits()->GetItems(), byName);

    SearchBox()->SetText("2317");
    EXPECT_EQ(frame->GetCurrentSymbol(), "2317");
    EXPECT_FALSE(Hits()->IsVisible());
    EXPECT_EQ(SearchBox()->GetText(), "");
}

TEST_F(PageFrameInput, TheArrowsBrowseTheHitsRoundAndEnterOpensTheOneShown)
{
    OpenFrame();
    Type("23");
    const std::vector<std::string> rows = Hits()->GetItems();
    // Three rows or more keep the first, the second and the last apart, so a wrong wrap cannot
    // land on the expected index by chance.
    ASSERT_GT(rows.size(), 2u);
    Key(38); // Up from none: the last
    EXPECT_EQ(Hits()->GetRowIndex(), static_cast<int>(rows.size()) - 1);
    EXPECT_EQ(SearchBox()->GetText(), rows.back());
    EXPECT_EQ(Hits()->GetItems(), rows) << "showing a hit is no new search";
    Key(40); // Down from the last: the first
    EXPECT_EQ(Hits()->GetRowIndex(), 0);
    Key(38); // Up from the first: the last
    EXPECT_EQ(Hits()->GetRowIndex(), static_cast<int>(rows.size()) - 1);
    // From the last row the first Down wraps to 0 and the second moves on to 1, a row that Enter
    // would not open by default.
    Key(40);
    Key(40);
    ASSERT_EQ(Hits()->GetRowIndex(), 1);
    EXPECT_EQ(frame->GetCurrentSymbol(), "2330") << "the arrows in the box leave the stock list alone";
    Key(13);
    EXPECT_EQ(frame->GetCurrentSymbol(), rows[1].substr(0, rows[1].find(' ')));
    EXPECT_FALSE(Hits()->IsVisible());

    // Enter without a hit chosen opens the first.
    Type("23");
    Key(13);
    EXPECT_EQ(frame->GetCurrentSymbol(), rows[0].substr(0, rows[0].find(' ')));
}

TEST_F(PageFrameInput, AStockNumberTypedKeyByKeyAndEnterOpenThatStock)
{
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    // A number whose first three digits already find it alone, and whose last digit alone finds
    // others: the box must not open it early and then search the last digit.
    const auto listed = Listed([](const StockPreset&) { return true; });
    std::string number;
    for (const std::string& row : listed) {
        const std::string candidate = row.substr(0, row.find(' '));
        // Builds a prefix test for whole rows. It serves for numbers because a row begins with its
        // number.
        const auto startsWith = [](const std::string& prefix) {
            return [prefix](const std::string& r) { return r.rfind(prefix, 0) == 0; };
        };
        // A candidate 1234 would pass if just one row began with 123 and several began with 4. The
        // stock already open is left out, since opening it again would show no change.
        if (candidate.size() == 4 && candidate != "2330" && std::count_if(listed.begin(), listed.end(), startsWith(candidate.substr(0, 3))) == 1
            && std::count_if(listed.begin(), listed.end(), startsWith(candidate.substr(3))) > 1) {
            number = candidate;
            break;
        }
    }
    ASSERT_FALSE(number.empty()) << "the stock table has such a number";
    // One character per call, as a user types, so the search runs on each partial number.
    for (std::size_t i = 0; i < 3; ++i)
        Type(number.substr(i, 1));
    EXPECT_EQ(frame->GetCurrentSymbol(), "2330") << "three digits of four open nothing";
    EXPECT_EQ(SearchBox()->GetText(), number.substr(0, 3));
    // The lone hit is listed but not opened: a single match opens by itself only when the number
    // is complete.
    ASSERT_EQ(Hits()->GetItems().size(), 1u);
    Type(number.substr(3));
    EXPECT_EQ(frame->GetCurrentSymbol(), number) << "the whole number opens at once";
    Key(13);
    EXPECT_EQ(frame->GetCurrentSymbol(), number) << "Enter after it opens nothing else";

    // Enter on a part of a number opens its first hit; on a whole name, that stock.
    for (const char* typed : { "233", "精密" }) {
        // Empties the box first, so the new text is not added to what the last round left in it.
        SearchBox()->SetText({});
        Type(typed);
        ASSERT_FALSE(Hits()->GetItems().empty()) << typed;
        // Taken before Enter, which opens the stock and closes the list.
        const std::string first = Hits()->GetItems().front();
        Key(13);
        EXPECT_EQ(frame->GetCurrentSymbol(), first.substr(0, first.find(' '))) << typed;
    }
    const std::string named = listed.back();
    SearchBox()->SetText({});
    // All that follows the first space is the name, so a name with spaces of its own stays whole.
    Type(named.substr(named.find(' ') + 1));
    Key(13);
    EXPECT_EQ(frame->GetCurrentSymbol(), named.substr(0, named.find(' ')));
}

TEST_F(PageFrameInput, ArrowsOutsideTheSearchBoxStepThroughTheStockList)
{
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");
    Frames(1, 600); // the list takes no step right after a load
    Key(40);
    EXPECT_EQ(frame->GetCurrentSymbol(), "2370");
    EXPECT_TRUE(frame->IsOpenedFromList());
}

// A button's hint, shown while the pointer rests on it, is written as large as the page's captions
// at the smallest and the largest window, in the screens' face.
TEST_F(PageFrameInput, AButtonsHintReadsAsLargeAsTheCaptions)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The window is set up anew for each size and the page opened in it afterwards, so its
        // layout is made for that size.
        Host(width, height);
        PrepareHub();
        OpenFrame();
        const VC_Control* plus = ControlOf(*frame, "PlusButton");
        ASSERT_NE(plus, nullptr);
        ASSERT_TRUE(plus->GetShowHint());
        // The middle of the button: its left edge plus half its width, its top plus half its
        // height.
        context->OnMouseMove(0, plus->GetLeft() + plus->GetWidth() / 2, plus->GetTop() + plus->GetHeight() / 2);
        Frames(40);
        // Records what one frame draws. The two pointers below point into this record, so it must
        // outlive them.
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        if (width == 1280)
            Save("page_frame_hint");
        const screencheck::Drawing* hint = nullptr;
        const screencheck::Drawing* caption = nullptr;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.text == plus->GetHint())
                hint = &drawing;
            // A tab's caption: 16 pixels at the design size, as every caption of the strip.
            if (drawing.isText && drawing.owner.rfind("PageButton", 0) == 0 && !caption)
                caption = &drawing;
        }
        ASSERT_NE(hint, nullptr) << "the hint is shown";
        ASSERT_NE(caption, nullptr);
        EXPECT_GE(hint->box.bottom - hint->box.top, caption->box.bottom - caption->box.top);
    }
}

TEST_F(PageFrameInput, InsertOpensTheAddDialogOnlyWithAStockOpen)
{
    // Without groups the page has no list to open a stock from, which leaves Insert with nothing
    // to add.
    hub().stockGroupList.Clear();
    OpenFrame();
    Key(45);
    EXPECT_EQ(Find<AddStockUI>(), nullptr);
    frame->OpenSymbol("2330", {});
    Key(45);
    Frames(2);
    auto* dialog = Find<AddStockUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetStock(), "2330");
}

TEST_F(PageFrameInput, TheInformationLineColoursThePriceAndEscapesTheStocksTexts)
{
    // 110 is the limit up for a reference of 100, so the price is written in white and the panel
    // shows.
    PutQuote("2330", Trade("110"));
    OpenFrame();
    VC_Control* limit = ControlOf(*frame, "LimitPanel");
    EXPECT_TRUE(limit->IsVisible()) << "at the limit up";
    EXPECT_NE(InfoLine().find("<font color=\"#ffffff\">110.00"), std::string::npos) << InfoLine();
    // No link on the plain page's name; the industry is one.
    EXPECT_EQ(InfoLine().find("href=\"1="), std::string::npos);
    EXPECT_NE(InfoLine().find("<a href=\"2=2402\">"), std::string::npos) << InfoLine();

    // A copy, so the changes below reach the information line without touching the page's own
    // record.
    MyStockInfo record = *frame->GetOpenedStock();
    record.name = "A&B <i>\"x\"";
    record.classification = "<b>";
    // 104 is 4 percent over the reference and short of the limit: the price takes the colour of a
    // rise and the panel goes.
    record.price = 104;
    record.changePercent = 4;
    frame->UpdateInfoLine(&record);
    EXPECT_NE(InfoLine().find("A&amp;B &lt;i&gt;&quot;x&quot;"), std::string::npos) << InfoLine();
    EXPECT_NE(InfoLine().find("&lt;b&gt;"), std::string::npos);
    EXPECT_NE(InfoLine().find("#e13b3b"), std::string::npos);
    EXPECT_FALSE(limit->IsVisible());

    // No trade yet: "- -", the limit panel left as it was.
    limit->Show();
    record.price = 0;
    frame->UpdateInfoLine(&record);
    EXPECT_NE(InfoLine().find("- -"), std::string::npos);
    EXPECT_TRUE(limit->IsVisible());
}

class TreasurePage : public PageFrameFixture {
protected:
    TreasurePageframeUI* OpenTreasure()
    {
        hub().productType = 1;
        auto* page = OpenFrame<TreasurePageframeUI>();
        return page;
    }
    // Counts the requests with this code and removes them, so a second call sees only what was
    // sent in between. Requests with other codes stay queued.
    std::size_t Sent(const std::string& code)
    {
        std::size_t count = 0;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            std::string txid;
            if ((*it)->FindParam("txid", txid) && txid == code) {
                ++count;
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return count;
    }
};

TEST_F(TreasurePage, TheFirstListIsAskedForAtOnceAndEachFunctionAsksForItsOwn)
{
    TreasurePageframeUI* page = OpenTreasure();
    Frames(1);
    auto* first = ControlOf<VC_Button>(*page, "FuncButton0");
    auto* second = ControlOf<VC_Button>(*page, "FuncButton1");
    EXPECT_TRUE(first->IsDown());
    EXPECT_FALSE(second->IsDown());
    EXPECT_EQ(Sent("BW_O_120"), 1u);
    EXPECT_EQ(page->GetListKind(), 1);
    EXPECT_TRUE(page->GetGroupItems().empty() || page->GetCurrentGroup() == nullptr) << "no watch-list groups here";

    Click(second);
    Frames(1);
    EXPECT_TRUE(second->IsDown());
    EXPECT_FALSE(first->IsDown());
    EXPECT_EQ(Sent("BW_O_121"), 1u);
    // The earlier count took out the first list's request, so zero here means the click did not
    // ask for it again.
    EXPECT_EQ(Sent("BW_O_120"), 0u);
    // On a trading day in session the list is asked for again in five minutes.
    EXPECT_NEAR(page->GetListCountdown(2), 300.0f, 0.1f);
}

TEST_F(TreasurePage, AListPickedBeforeTheOpenIsAskedForAgainThroughTheSessionAndTheNextDays)
{
    // Frozen before the page opens, so that the first pick itself falls before the session.
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    TreasurePageframeUI* page = OpenTreasure();
    Frames(1);
    ASSERT_EQ(Sent("BW_O_120"), 1u) << "on the pick";
    // 301 frames of one second run just past the five-minute poll, while the frozen clock stays at
    // 8:50. The countdown runs on frame time, the session test on the clock.
    Frames(301, 1000);
    EXPECT_EQ(Sent("BW_O_120"), 0u) << "the pre-open minutes ask nothing";
    EXPECT_GT(page->GetListCountdown(1), 0) << "the poll waits for the session";
    TaiwanClock::Freeze(TaiwanMoment(9, 5));
    Frames(301, 1000);
    EXPECT_EQ(Sent("BW_O_120"), 1u) << "five minutes into the session";
    TaiwanClock::Freeze(TaiwanMoment(13, 40));
    // Two poll intervals pass, so a poll that only came late would be caught too.
    Frames(602, 1000);
    EXPECT_EQ(Sent("BW_O_120"), 0u) << "after the session";
    // A spent countdown, unlike the positive one before the open: after the close it is not wound
    // up again.
    EXPECT_LE(page->GetListCountdown(1), 0);
    // Kept open into the next trading day, the list is asked for through its session.
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 8, 50));
    Frames(301, 1000);
    EXPECT_EQ(Sent("BW_O_120"), 0u) << "the next morning before the open";
    EXPECT_GT(page->GetListCountdown(1), 0) << "the poll waits for the next session";
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 9, 5));
    // 602 seconds hold two intervals of 300, hence the two requests.
    Frames(602, 1000);
    EXPECT_EQ(Sent("BW_O_120"), 2u) << "ten minutes into the next session";
}

TEST_F(TreasurePage, HistoryWithTheThirdListLoadedAsksForItNotAgainAndErrorsShowExceptTokens)
{
    TreasurePageframeUI* page = OpenTreasure();
    Frames(1);
    // Drops what opening the page sent, so the counts below belong to the click.
    connection.sent.clear();
    auto* third = new GameCenter::TreasureStock;
    third->symbol = "2330";
    third->time = "2025/03/12 09:30:00";
    // Index 2 is the third list. It must be filled before the click, because the click decides
    // whether to ask for it.
    hub().treasureStockLists[2].PushBack(third);
    auto* history = ControlOf<VC_Button>(*page, "HistoryButton");
    Click(history);
    ASSERT_TRUE(history->IsDown());
    EXPECT_EQ(page->GetListKind(), 7);
    EXPECT_EQ(Sent("BW_O_122"), 0u);
    EXPECT_FALSE(ControlOf(*page, "FuncButton0")->IsVisible());

    // The 401 goes first, while no message is up; after the 500 an empty tag could no longer prove
    // that it stayed silent.
    Post(EventBrixwoldTreasure121Ready, 401, 0, PageTag());
    Frames(2);
    EXPECT_EQ(Shown().tag, "");
    Post(EventBrixwoldTreasure121Ready, 500, 0, PageTag());
    Frames(2);
    EXPECT_NE(Shown().text.find("500"), std::string::npos) << Shown().text;
}

TEST_F(TreasurePage, TheStripShowsTheLayoutsTabsAndMovesOnlyItsHead)
{
    TreasurePageframeUI* page = OpenTreasure();
    VC_Button* tab0 = page->GetTabButton(0);
    VC_Button* tab1 = page->GetTabButton(1);
    VC_Button* bond = page->GetTabButton(ViewPageframeUI::kBondTabSlot);
    VC_Control* plus = ControlOf(*page, "PlusButton");
    page->OpenSymbol("2370", {});
    EXPECT_TRUE(bond->IsVisible());
    // The strip's head is laid out leftwards from tab 1, which stays put: first the bond button,
    // then tab 0, then the plus button.
    EXPECT_EQ(bond->GetLeft(), tab1->GetLeft() - bond->GetWidth());
    EXPECT_EQ(tab0->GetLeft(), bond->GetLeft() - tab0->GetWidth());
    // One width for the button itself and half a width of gap: a button 20 wide starts 30 to the
    // left of tab 0.
    EXPECT_EQ(plus->GetLeft(), tab0->GetLeft() - 3 * plus->GetWidth() / 2);
    page->OpenSymbol("2330", {});
    EXPECT_FALSE(bond->IsVisible());
    // With the bond button hidden, tab 0 closes up against tab 1 and leaves no hole.
    EXPECT_EQ(tab0->GetLeft(), tab1->GetLeft() - tab0->GetWidth());
    // Slots 0 to 13 stay visible while the bond button is hidden, so its slot must lie outside
    // that range.
    for (int i = 0; i <= 13; ++i)
        EXPECT_TRUE(page->GetTabButton(i)->IsVisible()) << i;
}

// Shown again, the page opens no stock until its list brings one; a list refused then leaves it
// so: the bond button of the stock before must not stay for a bond of no stock.
TEST_F(TreasurePage, WithNoStockOpenTheStripHasNoBondButton)
{
    TreasurePageframeUI* page = OpenTreasure();
    VC_Button* tab0 = page->GetTabButton(0);
    VC_Button* tab1 = page->GetTabButton(1);
    VC_Button* bond = page->GetTabButton(ViewPageframeUI::kBondTabSlot);
    page->OpenSymbol("2370", {});
    ASSERT_TRUE(bond->IsVisible());
    // Two ways to end up with no stock: opening an empty symbol, and hiding the page and showing
    // it again.
    for (const bool shownAgain : { false, true }) {
        // Brings the bond button back at the start of each round, so the second does not pass on
        // the state the first left.
        page->OpenSymbol("2370", {});
        if (shownAgain) {
            page->SetVisible(false);
            page->SetVisible(true);
        } else {
            page->OpenSymbol({}, {});
        }
        // The checks below speak only of a page without a stock, so the round stops here if one is
        // still open.
        ASSERT_EQ(page->GetOpenedStock(), nullptr) << shownAgain;
        EXPECT_FALSE(bond->IsVisible()) << shownAgain;
        EXPECT_EQ(tab0->GetLeft(), tab1->GetLeft() - tab0->GetWidth()) << shownAgain;
        for (int i = 0; i <= 13; ++i)
            EXPECT_TRUE(page->GetTabButton(i)->IsVisible()) << i;
    }
}

} // namespace
