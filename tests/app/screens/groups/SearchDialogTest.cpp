// The stock search dialog: the hits of what is typed, Enter and the arrows, the history of the last
// ten picks in the profile, and the add mark of a history row.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "data/StockSearch.h"
#include "screens/groups/SearchUI.h"
#include "screens/groups/AddStockUI.h"
#include "shell/UserProfile.h"

#include <algorithm>

namespace {

class SearchDialog : public DialogFixture {
protected:
    SearchUI* Open()
    {
        if (!search)
            search = LoadUnderOwner<SearchUI>();
        search->DoModal(true);
        Frames(2);
        return search;
    }
    void TypeSearch(const std::string& text)
    {
        Click(ControlOf(*search, "StockEdit"));
        Type(text);
    }
    VC_Listbox* Hits() { return ControlOf<VC_Listbox>(*search, "SearchListBox"); }
    std::string BoxText() { return ControlOf<VC_Edit>(*search, "StockEdit")->GetText(); }
    std::vector<std::string> HistoryCodes() const
    {
        std::vector<std::string> codes;
        for (const SearchListItem& item : search->GetHistory())
            codes.push_back(item.code);
        return codes;
    }
    // A press and release at the middle of a history row, at x from the list's left.
    void TapHistory(int row, int x)
    {
        VC_Control* list = ControlOf(*search, "StockListPanel");
        const SearchListItem& item = search->GetHistory()[static_cast<std::size_t>(row)];
        const int px = list->GetLeft() + x;
        const int py = list->GetTop() + item.y + item.height / 2;
        context->OnMouseMove(0, px, py);
        context->OnMouseDown(0, px, py);
        context->OnMouseUp(0, px, py);
        Frames(2);
    }

    SearchUI* search { nullptr };
};

TEST_F(SearchDialog, EnterPicksTheFirstHitAndRemembersIt)
{
    Open();
    EXPECT_FALSE(Hits()->IsVisible());
    TypeSearch("23");
    EXPECT_TRUE(Hits()->IsVisible());
    EXPECT_EQ(Hits()->RowCount(), 9);
    Save("search_hits");
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    EXPECT_EQ(search->GetPicked(), "2330");
    EXPECT_EQ(profile->SearchHistory, (std::vector<std::string> { "2330" }));
}

TEST_F(SearchDialog, ArrowsWrapAndPutTheHitInTheBox)
{
    Open();
    TypeSearch("23");
    Key(38);
    EXPECT_EQ(Hits()->GetRowIndex(), 8) << "up from no selection: the last row";
    EXPECT_EQ(BoxText(), "2331 泰精生技");
    Key(40);
    EXPECT_EQ(Hits()->GetRowIndex(), 0) << "down past the last: the first";
    Key(40);
    EXPECT_EQ(BoxText(), "2317 光食精密");
    EXPECT_EQ(Hits()->RowCount(), 9) << "browsing does not search again";
    Key(13);
    EXPECT_EQ(search->GetPicked(), "2317");
}

TEST_F(SearchDialog, AnEmptiedBoxKeepsTheHitsAndATapOnItClearsThem)
{
    Open();
    TypeSearch("2330");
    Key(8); // backspace to empty
    Key(8);
    Key(8);
    Key(8);
    EXPECT_EQ(BoxText(), "");
    EXPECT_TRUE(Hits()->IsVisible()) << "the hits of \"2\" stay";
    EXPECT_EQ(Hits()->RowCount(), static_cast<int>(SearchStockRows("2").size()));
    Click(ControlOf(*search, "StockEdit"));
    EXPECT_FALSE(Hits()->IsVisible());
    // Enter with nothing found cancels.
    TypeSearch("99999");
    EXPECT_EQ(Hits()->RowCount(), 0);
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
}

// A tap on the box empties it and hides its hits: Enter then picks none of them (no stock opened,
// none remembered) and the arrows browse none.
TEST_F(SearchDialog, ATapOnTheBoxDropsItsHitsSoEnterPicksNone)
{
    Open();
    TypeSearch("23");
    ASSERT_EQ(Hits()->RowCount(), 9);
    Click(ControlOf(*search, "StockEdit"));
    EXPECT_EQ(BoxText(), "");
    EXPECT_FALSE(Hits()->IsVisible());
    Key(40);
    EXPECT_EQ(BoxText(), "") << "no hidden hit is browsed into the box";
    Key(13);
    EXPECT_EQ(search->GetPicked(), "");
    EXPECT_TRUE(profile->SearchHistory.empty());
    EXPECT_NE(owner->results, (std::vector<int> { UI::ResultOk }));
}

TEST_F(SearchDialog, TheHistoryHoldsTheLastTenPicksNewestFirst)
{
    profile->SearchHistory = { "0000x", "2303", "2330", "2317", "7505", "2382", "2370", "2337", "2312", "2396", "2331", "6319" };
    Open();
    // The newest ten, less the unlisted 7505.
    EXPECT_EQ(HistoryCodes(), (std::vector<std::string> { "6319", "2331", "2396", "2312", "2337", "2370", "2382", "2317", "2330" }));
    Save("search_history");

    // Picking 2382 again moves it to the front, once, and the list is cut to ten.
    TypeSearch("2382");
    Key(13);
    ASSERT_EQ(profile->SearchHistory.size(), 10u);
    EXPECT_EQ(profile->SearchHistory.back(), "2382");
    EXPECT_EQ(std::count(profile->SearchHistory.begin(), profile->SearchHistory.end(), "2382"), 1);
    EXPECT_EQ(profile->SearchHistory.front(), "2330");

    UserProfile reloaded(UserFolder());
    ASSERT_TRUE(reloaded.Load(UserFolder() + "user_profile.xml"));
    EXPECT_EQ(reloaded.SearchHistory, profile->SearchHistory) << "the profile was saved";
}

TEST_F(SearchDialog, AHistoryRowPicksAgainAndItsAddMarkOpensTheAddDialog)
{
    profile->SearchHistory = { "2303", "2330" };
    Open();
    VC_Control* add = ControlOf(*search, "AddPanel");
    VC_Control* list = ControlOf(*search, "StockListPanel");
    TapHistory(1, add->GetLeft() - list->GetLeft() + add->GetWidth() / 2);
    auto* addStock = Find<AddStockUI>();
    ASSERT_NE(addStock, nullptr);
    EXPECT_TRUE(addStock->IsVisible());
    EXPECT_EQ(addStock->GetStock(), "2303");
    EXPECT_TRUE(search->IsVisible()) << "the search stays beneath";
    Post(EventGoBack);
    Frames(20);

    TapHistory(0, 20);
    EXPECT_EQ(search->GetPicked(), "2330");
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    EXPECT_EQ(profile->SearchHistory, (std::vector<std::string> { "2303", "2330" })) << "a history pick changes no history";
}

} // namespace
