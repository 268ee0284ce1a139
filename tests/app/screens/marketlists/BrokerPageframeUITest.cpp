// The broker page inside the main frame on the headless host, over the shipped broker table: the
// category grid and its one geometry for drawing and hit testing, the choice of a branch by
// category, cell, in-page search and search dialog with the request it sends, the favourites
// toggle, and the top lists of the reply.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/BrokerPreset.h"
#include "data/BrokerTables.h"
#include "data/DataHubEvents.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "net/HTTPRequest.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketlists/BrokerBranches.h"
#include "screens/marketlists/BrokerPageframeUI.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "data/StockPreset.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

namespace {

class BrokerPage : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        hub().SelectProduct(0);
        hub().loginState.Set(3);
        hub().marketDataToken.Set("token");
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        Frames(2);
        frame->SelectMenuButton(frame->GetMenuButton(4));
        Frames(2);
        page = dynamic_cast<BrokerPageframeUI*>(frame->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        page->SetPainter(painter);
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The branch ids of the top-10 requests sent since the last call.
    std::vector<std::string> Requested()
    {
        std::vector<std::string> ids;
        for (const RefPtr<HTTPRequest>& request : TakeSent("api/broker/latestTop10?brokerId="))
            ids.push_back(request->url.substr(request->url.find('=') + 1));
        return ids;
    }
    VC_Button* Category(int i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        return ControlOf<VC_Button>(*page, name);
    }
    std::string Caption() { return page->GetBrokerId(); }
    // The middle of cell i, relative to the grid panel.
    std::pair<int, int> CellPoint(int i)
    {
        const VC_Control* cell = ControlOf(*page, "HLineButton");
        const VC_Control* panel = ControlOf(*page, "BrokerListPanel");
        const int scroll = ControlOf<VC_Scrollbar>(*page, "ScrollBar3")->GetPosition();
        return { cell->GetLeft() - panel->GetLeft() + (i % 3) * cell->GetWidth() + cell->GetWidth() / 2,
            cell->GetTop() - panel->GetTop() + (i / 3) * cell->GetHeight() - scroll + cell->GetHeight() / 2 };
    }
    CMessageBoxUI* Box() { return dynamic_cast<CMessageBoxUI*>(page->GetCreateContext().messageBox); }
    void CloseBox()
    {
        Post(EventConfirm);
        Frames(20);
    }
    std::vector<std::string>& Favourites() { return profile->FavoriteBrokers; }
    // The hub's lists as a reply for the branch leaves them.
    void Fill(const std::string& branch, std::vector<BrokerTopEntry> buy, std::vector<BrokerTopEntry> sell)
    {
        hub().brokerTopLists.Update([&](BrokerTopLists& lists) {
            lists.Clear();
            lists.pairs[0].buy = std::move(buy);
            lists.pairs[0].sell = std::move(sell);
            lists.latestBranch = branch;
        });
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> symbols;
        for (const auto& row : page->GetStockList()->GetRows())
            symbols.push_back(row->symbol);
        return symbols;
    }

    MainFrameUI* frame { nullptr };
    BrokerPageframeUI* page { nullptr };
    RecordingChartPainter painter;
};

TEST_F(BrokerPage, EachCategoryListsItsBranchesInTableOrderAndChoosesTheFirst)
{
    for (int category = 0; category < BrokerPageframeUI::kCategoryCount; ++category) {
        SCOPED_TRACE(category);
        Requested();
        page->SelectCategory(Category(category));
        const auto branches = broker_branches::BranchesOfCategory(category);
        ASSERT_FALSE(branches.empty()) << "every shipped category has a branch";
        ASSERT_EQ(page->GetEntries().size(), branches.size());
        for (std::size_t i = 0; i < branches.size(); ++i)
            EXPECT_EQ(page->GetEntries()[i].code, branches[i]->CodeNo);
        EXPECT_TRUE(page->GetEntries()[0].selected);
        EXPECT_EQ(page->GetCategory(), category);
        for (int other = 0; other < BrokerPageframeUI::kCategoryCount; ++other)
            EXPECT_EQ(Category(other)->IsDown(), other == category);
        const std::string first = branches[0]->CodeNo + " " + branches[0]->Name;
        EXPECT_EQ(Caption(), first);
        EXPECT_EQ(page->GetCurrentCode(), branches[0]->CodeNo);
        const auto sent = Requested();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].starts_with(branches[0]->CodeNo + "%20")) << sent[0] << ": the branch text, encoded";
    }
    // A foreign control leaves every category up and chooses nothing.
    page->SelectCategory(ControlOf(*page, "SearchButton"));
    for (int i = 0; i < BrokerPageframeUI::kCategoryCount; ++i)
        EXPECT_FALSE(Category(i)->IsDown());
    EXPECT_TRUE(Requested().empty());
}

TEST_F(BrokerPage, FourBranchesMakeTwoRowsDrawnAndHitWhereTheyStand)
{
    page->SelectCategory(Category(0));
    ASSERT_EQ(page->GetEntries().size(), 4u) << "the shipped table's first category";
    const VC_Control* cell = ControlOf(*page, "HLineButton");
    const VC_Control* panel = ControlOf(*page, "BrokerListPanel");
    const auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar3");
    EXPECT_EQ(bar->GetMax(), std::max(0, 2 * cell->GetHeight() - panel->GetHeight()));

    painter.Clear();
    page->DrawCells();
    const auto stamps = painter.StampsOf(cell);
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_EQ(stamps[3]->left, cell->GetLeft());
    EXPECT_EQ(stamps[3]->top, cell->GetTop() + cell->GetHeight()) << "the fourth cell opens the second row";
    EXPECT_EQ(stamps[2]->left, cell->GetLeft() + 2 * cell->GetWidth());
    EXPECT_EQ(stamps[1]->caption, page->GetEntries()[1].name);
    for (int i = 0; i < 4; ++i) {
        // The middle of each drawn cell hits that cell; its edges hit nothing.
        const int x = stamps[static_cast<std::size_t>(i)]->left - panel->GetLeft();
        const int y = stamps[static_cast<std::size_t>(i)]->top - panel->GetTop();
        EXPECT_EQ(page->HitCell(x + cell->GetWidth() / 2, y + cell->GetHeight() / 2), i);
        EXPECT_EQ(page->HitCell(x, y + cell->GetHeight() / 2), -1) << "a border belongs to no cell";
    }
}

TEST_F(BrokerPage, APressAndReleaseOnOneCellChoosesItAndClearsTheOldHighlight)
{
    page->SelectCategory(Category(2));
    ASSERT_GE(page->GetEntries().size(), 3u);
    Requested();
    const auto [x1, y1] = CellPoint(1);
    const auto [x2, y2] = CellPoint(2);
    page->OnGridPressed(x1, y1);
    page->OnGridReleased(x2, y2);
    EXPECT_TRUE(Requested().empty()) << "released over another cell";
    EXPECT_TRUE(page->GetEntries()[0].selected);

    page->OnGridPressed(x2, y2);
    page->OnGridReleased(x2, y2);
    const BrokerListEntry& chosen = page->GetEntries()[2];
    EXPECT_TRUE(chosen.selected);
    EXPECT_FALSE(page->GetEntries()[0].selected);
    EXPECT_EQ(Caption(), chosen.code + " " + chosen.name);
    EXPECT_EQ(Requested().size(), 1u);

    // A category click chooses its first branch again, even one of the same category.
    page->SelectCategory(Category(2));
    EXPECT_TRUE(page->GetEntries()[0].selected);
    EXPECT_EQ(page->GetCurrentCode(), page->GetEntries()[0].code);
}

TEST_F(BrokerPage, TheFavouritesToggleAddsOnceAndRemovesWithAMessageEachWay)
{
    auto* toggle = ControlOf<VC_Button>(*page, "FavoriteButton");
    ASSERT_NE(toggle, nullptr);
    const std::string code = page->GetCurrentCode();
    Favourites() = { "ZZZZ" };
    EXPECT_FALSE(page->IsFavouriteBroker("ZZZZ")) << "a code the table lacks is no favourite";

    toggle->SetDown(true);
    page->OnFavouriteReleased();
    EXPECT_EQ(Favourites(), (std::vector<std::string> { "ZZZZ", code }));
    EXPECT_TRUE(page->IsFavouriteBroker(code));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetRequest().text, GetString(5010));
    CloseBox();

    page->OnFavouriteReleased();
    EXPECT_EQ(Favourites().size(), 2u) << "already a favourite: nothing added";

    toggle->SetDown(false);
    page->OnFavouriteReleased();
    EXPECT_EQ(Favourites(), (std::vector<std::string> { "ZZZZ" }));
    EXPECT_EQ(Box()->GetRequest().text, GetString(5011));
    CloseBox();
    page->OnFavouriteReleased();
    EXPECT_EQ(Box()->GetRequest().text, GetString(5011)) << "said also when nothing was removed";

    // Choosing a favourite branch sets the toggle down.
    Favourites().push_back(page->GetEntries().back().code);
    const auto [x, y] = CellPoint(static_cast<int>(page->GetEntries().size()) - 1);
    page->OnGridPressed(x, y);
    page->OnGridReleased(x, y);
    EXPECT_TRUE(toggle->IsDown());
}

TEST_F(BrokerPage, TheInPageSearchListsByCodeOrNameAndTakesASingleHitAtOnce)
{
    auto* edit = ControlOf<VC_Edit>(*page, "SearchEdit");
    auto* list = ControlOf<VC_Listbox>(*page, "SearchListBox");
    ASSERT_TRUE(edit && list);
    std::vector<std::string> byNineOne;
    PresetDB::Cursor cursor;
    for (BasePreset* r = GetBrokerTable().FindFirstFrom(nullptr, 0, cursor); r; r = GetBrokerTable().FindNextFrom(cursor)) {
        const auto* b = dynamic_cast<const BrokerPreset*>(r);
        if (b && b->CodeNo.starts_with("91"))
            byNineOne.push_back(b->CodeNo + " " + b->Name);
    }
    ASSERT_GE(byNineOne.size(), 2u);
    edit->SetText("91");
    EXPECT_EQ(list->GetItems(), byNineOne) << "every category";
    EXPECT_TRUE(list->IsVisible());
    edit->SetText("91 ");
    EXPECT_TRUE(list->GetItems().empty());
    EXPECT_FALSE(list->IsVisible());

    // One hit: chosen at once, the text emptied, the grid's highlight kept.
    Requested();
    const std::string only = byNineOne.front();
    edit->SetText(only.substr(0, 4));
    EXPECT_EQ(Caption(), only);
    EXPECT_EQ(page->GetCurrentCode(), only.substr(0, 4));
    EXPECT_TRUE(edit->GetText().empty());
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(page->GetEntries()[0].selected);
    EXPECT_EQ(Requested().size(), 1u);

    // A pick from a longer list clears the highlight; no selection picks nothing.
    edit->SetText("91");
    list->SetRowIndex(-1);
    page->OnSearchPicked();
    EXPECT_EQ(Caption(), only);
    list->SetRowIndex(1);
    page->OnSearchPicked();
    EXPECT_EQ(Caption(), byNineOne[1]);
    EXPECT_FALSE(page->GetEntries()[0].selected);
    EXPECT_FALSE(list->IsVisible());
}

TEST_F(BrokerPage, TheReplyListsBuysThenSellsOnlyForTheBranchAskedAndOnlyWhileShown)
{
    const std::string asked = page->GetRequestedBranch();
    ASSERT_FALSE(asked.empty());
    const auto fill = [this](const std::string& branch, std::vector<BrokerTopEntry> buy, std::vector<BrokerTopEntry> sell) {
        Fill(branch, std::move(buy), std::move(sell));
    };
    const auto listed = [this] { return Listed(); };
    fill("9999 另一家", { { "2382", 5000 } }, {});
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(1);
    EXPECT_TRUE(listed().empty()) << "a late reply for another branch";

    fill(asked, { { "2330", 12000 }, { "2303", 3000 } }, { { "2317", -8000 } });
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(1);
    EXPECT_EQ(listed(), (std::vector<std::string> { "2330", "2303", "2317" }));

    fill(asked, { { "2382", 1000 } }, {});
    Post(EventBrokerLatestTop10Ready, 9050);
    Frames(1);
    EXPECT_EQ(listed().size(), 3u) << "an error keeps the rows";

    frame->SelectMenuButton(frame->GetMenuButton(1));
    Frames(1);
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(1);
    EXPECT_EQ(listed().size(), 3u) << "hidden: ignored";
}

// The lists rank the day's trading: asked in the session, they are asked again once its close has
// passed, so that a page kept open (or woken) after 13:30 shows the day's final ranking as a page
// opened then does; the stock the trader opened stays open while it is listed. A reply the page did
// not ask for (a page closed since asked it, at another moment of the day) is not taken.
TEST_F(BrokerPage, AfterTheCloseTheListsAreAskedAgainAndTheOpenStockStays)
{
    hub().isTradingDay.Set(true);
    Requested();
    page->SelectCategory(Category(0));
    const std::string asked = page->GetRequestedBranch();
    ASSERT_EQ(Requested().size(), 1u);
    const auto fill = [this, &asked](std::vector<BrokerTopEntry> buy, std::vector<BrokerTopEntry> sell) {
        Fill(asked, std::move(buy), std::move(sell));
    };
    const auto listed = [this] { return Listed(); };
    fill({ { "2330", 12000 }, { "2303", 3000 } }, { { "2317", -8000 } });
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    ASSERT_EQ(listed(), (std::vector<std::string> { "2330", "2303", "2317" }));
    page->OpenSymbol("2317", {});
    Frames(2);
    ASSERT_EQ(page->GetCurrentSymbol(), "2317");

    fill({ { "2454", 100 } }, {});
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    EXPECT_EQ(listed(), (std::vector<std::string> { "2330", "2303", "2317" })) << "a reply the page did not ask for";

    TaiwanClock::Freeze(TaiwanMoment(13, 31));
    Frames(2);
    ASSERT_EQ(Requested().size(), 1u) << "the day's final ranking";
    fill({ { "2303", 15000 }, { "2330", 900 } }, { { "2317", -9000 } });
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    EXPECT_EQ(listed(), (std::vector<std::string> { "2303", "2330", "2317" }));
    EXPECT_EQ(page->GetCurrentSymbol(), "2317") << "the trader's stock stays open";
    Frames(10);
    EXPECT_TRUE(Requested().empty()) << "once after the close";
}

// The lists rank the last session, which the daily reset may have made another (a page kept from a
// weekday into the weekend, where no session poll runs): the page asks again at the reset. The same
// ranking leaves the rows and the trader's stock; another one is shown as a branch chosen shows it.
TEST_F(BrokerPage, TheDailyResetAsksTheListsAgainAndShowsANewRankingAsABranchChosen)
{
    page->SelectCategory(Category(0));
    const std::string asked = page->GetRequestedBranch();
    Fill(asked, { { "2330", 12000 } }, { { "2317", -8000 } });
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    page->OpenSymbol("2317", {});
    Frames(2);
    Requested();

    Post(EventDailyReset, 0);
    Frames(2);
    EXPECT_EQ(Requested().size(), 1u) << "the last session's ranking asked again";
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2330", "2317" }));
    EXPECT_EQ(page->GetCurrentSymbol(), "2317") << "the same ranking: the trader's stock stays open";

    Post(EventDailyReset, 0);
    Frames(2);
    EXPECT_EQ(Requested().size(), 1u);
    Fill(asked, { { "2382", 3000 }, { "2303", 900 } }, {});
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "2382", "2303" }));
    EXPECT_EQ(page->GetCurrentSymbol(), "2382") << "a new day's ranking opens its first stock, as a branch chosen does";
}

// Another branch chosen lists none of the branch before's stocks under its name: its list loads until
// its own reply, says so when the reply is refused, and is asked for again at the refusal pace, or
// with the new token after a 401, also where no session poll would ask (a weekend).
TEST_F(BrokerPage, ABranchChosenShowsNoneOfTheBranchBeforesStocksWhileItsListIsAwaitedOrRefused)
{
    hub().isTradingDay.Set(false);
    page->SelectCategory(Category(0));
    ASSERT_GE(page->GetEntries().size(), 3u);
    Fill(page->GetRequestedBranch(), { { "2330", 12000 } }, { { "2317", -8000 } });
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    ASSERT_EQ(Listed(), (std::vector<std::string> { "2330", "2317" }));
    const auto choose = [this](int cell) {
        const auto [x, y] = CellPoint(cell);
        page->OnGridPressed(x, y);
        page->OnGridReleased(x, y);
        Frames(2);
        return page->GetRequestedBranch();
    };
    const auto noticeText = [this] { return ControlOf<VC_Label>(*page->GetStockList(), "NoDataLabel")->GetCaption(); };
    Requested();

    const std::string second = choose(1);
    ASSERT_NE(second, page->GetEntries().front().code + " " + page->GetEntries().front().name);
    ASSERT_EQ(Requested().size(), 1u);
    EXPECT_TRUE(Listed().empty()) << "awaited: none of the branch before's stocks";
    Post(EventBrokerLatestTop10Ready, 9050);
    Frames(2);
    EXPECT_TRUE(Listed().empty()) << "refused";
    EXPECT_EQ(noticeText(), GetString(1280)) << "the list says it could not be read";
    Frames(70, 20);
    EXPECT_EQ(Requested().size(), 1u) << "asked again at the pace";
    Fill(second, { { "2303", 500 } }, {});
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    EXPECT_EQ(Listed(), std::vector<std::string> { "2303" });
    Frames(200, 20);
    EXPECT_TRUE(Requested().empty()) << "answered: nothing more";

    const std::string third = choose(2);
    ASSERT_EQ(Requested().size(), 1u);
    Post(EventBrokerLatestTop10Ready, 401);
    Frames(70, 20);
    EXPECT_TRUE(Listed().empty());
    hub().marketDataToken.Set("token2");
    Post(EventAuthTokenReady, 0);
    Frames(2);
    EXPECT_EQ(Requested().size(), 1u) << "with the new token";
    EXPECT_EQ(page->GetRequestedBranch(), third);
}

TEST_F(BrokerPage, TheSearchDialogsChoiceIsShownAndCancellingChangesNothing)
{
    Requested();
    Click(ControlOf(*page, "SearchButton"));
    Frames(2);
    BrokerSearchUI* dialog = page->GetSearchDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    const std::string before = Caption();
    dialog->Cancel();
    Frames(2);
    EXPECT_EQ(Caption(), before);
    EXPECT_TRUE(Requested().empty());

    Click(ControlOf(*page, "SearchButton"));
    Frames(2);
    auto* edit = ControlOf<VC_Edit>(*dialog, "BrokerEdit");
    edit->SetText("9139");
    EXPECT_TRUE(dialog->GetChosenText().empty()) << "no search before a press in the field";
    Click(edit);
    edit->SetText("9139");
    ASSERT_FALSE(dialog->GetChosenText().empty());
    Favourites() = { "9139" };
    dialog->Confirm();
    Frames(2);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(Caption(), dialog->GetChosenText());
    EXPECT_EQ(page->GetCurrentCode(), "9139");
    EXPECT_TRUE(ControlOf<VC_Button>(*page, "FavoriteButton")->IsDown());
    EXPECT_TRUE(std::none_of(page->GetEntries().begin(), page->GetEntries().end(),
        [](const BrokerListEntry& e) { return e.selected; }));
    EXPECT_EQ(Requested().size(), 1u);
    EXPECT_EQ(profile->SearchBrokerHistory.back(), "9139");
}

// The minute's refresh that changes the ranking loads the list again: it stays where the trader
// scrolled it.
TEST_F(BrokerPage, ARefreshedRankingKeepsTheListWhereTheTraderScrolledIt)
{
    hub().isTradingDay.Set(true);
    page->SelectCategory(Category(0));
    const std::string asked = page->GetRequestedBranch();
    std::vector<BrokerTopEntry> buy;
    std::vector<BrokerTopEntry> sell;
    PresetDB::Cursor cursor;
    for (BasePreset* record = GetStockTable().FindFirstFrom(nullptr, 0, cursor); record && sell.size() < 12;
         record = GetStockTable().FindNextFrom(cursor)) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsListed < 1 || stock->IsListed > 2)
            continue;
        if (buy.size() < 12)
            buy.push_back({ stock->StockNo, 1000 });
        else
            sell.push_back({ stock->StockNo, -1000 });
    }
    Fill(asked, buy, sell);
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    ViewStockUI* list = page->GetStockList();
    ASSERT_EQ(list->GetRows().size(), 24u);
    const int place = list->GetRows()[15]->top;
    list->SetScrollOffset(place);
    Requested();
    Frames(61, 1000);
    ASSERT_EQ(Requested().size(), 1u) << "the minute's refresh";
    std::swap(buy[0], buy[1]);
    Fill(asked, buy, sell);
    Post(EventBrokerLatestTop10Ready, 0);
    Frames(2);
    ASSERT_EQ(list->GetRows().front()->symbol, buy[0].symbol) << "the new ranking";
    EXPECT_EQ(list->GetScrollOffset(), place) << "the refresh threw the list back";
}

// The dialog's marks change the favourites the page's toggle shows: the shown branch removed from
// them in the dialog leaves the toggle up after the dialog, also when it is cancelled.
TEST_F(BrokerPage, TheToggleShowsTheFavouritesTheSearchDialogLeft)
{
    Favourites() = { page->GetCurrentCode() };
    page->SelectCategory(Category(page->GetCategory()));
    ASSERT_TRUE(ControlOf<VC_Button>(*page, "FavoriteButton")->IsDown());
    Click(ControlOf(*page, "SearchButton"));
    Frames(2);
    BrokerSearchUI* dialog = page->GetSearchDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetRows().size(), 1u) << "the favourites tab";
    const VC_Control* panel = ControlOf(*dialog, "BrokerListPanel");
    const VC_Control* mark = ControlOf(*dialog, "AddButton");
    const int x = mark->GetLeft() - panel->GetLeft() + mark->GetWidth() / 2;
    const int y = dialog->GetRows().front().height / 2;
    dialog->OnListPressed(x, y);
    dialog->OnListReleased(x, y);
    Frames(2);
    CloseBox();
    ASSERT_TRUE(Favourites().empty()) << "removed in the dialog";
    dialog->Cancel();
    Frames(2);
    EXPECT_FALSE(ControlOf<VC_Button>(*page, "FavoriteButton")->IsDown());
}

} // namespace

namespace {

// Every show starts as the page frame's own does: no stock open until the chosen branch's list
// brings one, whatever the page showed before it was left.
TEST_F(BrokerPage, EveryShowStartsWithoutTheStockOpenedBefore)
{
    page->OpenSymbol("2330", "");
    Frames(1);
    ASSERT_EQ(page->GetCurrentSymbol(), "2330");
    Requested();
    frame->SelectMenuButton(frame->GetMenuButton(1));
    Frames(2);
    frame->SelectMenuButton(frame->GetMenuButton(4));
    Frames(2);
    ASSERT_EQ(frame->GetCurrentPage(), page);
    EXPECT_EQ(page->GetCurrentSymbol(), "");
    EXPECT_FALSE(Requested().empty()) << "the show asks for its branch again";
}

} // namespace
