// The new-to-group page: finding the stock by its code box, ticking groups under the limits, the
// new-group row, and the one save of the changed groups.
#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/DataHubEvents.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/NewToGroupUI.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

namespace {

class NewToGroup : public GroupDialogsFixture {
protected:
    // With a stock the page opens for that one stock, which has to be set before the page is
    // shown. Without one the code box is there to find it.
    NewToGroupUI* Open(const std::string& stock = {})
    {
        page = LoadUnderOwner<NewToGroupUI>();
        if (!stock.empty())
            page->SetStock(stock);
        page->DoModal(true);
        Frames(2);
        return page;
    }
    // One text per row: "=" marks a group already holding the stock, "+" one ticked now. "A=" is
    // thus held and "B+" is to be added. The row for a new group comes last.
    std::vector<std::string> Ticks() const
    {
        std::vector<std::string> ticks;
        for (const auto& item : page->GetItems())
            ticks.push_back(item->text + (item->holds ? "=" : "") + (item->ticked ? "+" : ""));
        return ticks;
    }
    // A tap right of the check box's left edge (a tick), or left of it (the new row's name).
    void Tap(std::size_t index, bool onCheck = true)
    {
        // The check box's own position supplies the x, while the row is chosen by index alone.
        VC_Control* box = ControlOf(*page, "CheckBox");
        page->TapItem(index, onCheck ? box->GetLeft() + 2 : box->GetLeft() - 100);
        Frames(1);
    }

    NewToGroupUI* page { nullptr };
};

TEST_F(NewToGroup, TheCodeBoxFindsListedStocksInAnyCaseAndOneHitIsPickedAtOnce)
{
    Open();
    // The groups stand in the hub's order here, B before A, unlike the pool editor, which sorts
    // them.
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "B", "A", "C", "＋ 建立新群組" }));
    Click(ControlOf(*page, "CodeEdit"));
    Type("23");
    // With nine hits nothing is chosen; only a single hit is picked without a further step.
    EXPECT_EQ(page->GetResults().size(), 9u);
    EXPECT_TRUE(page->GetChosenCode().empty());
    Click(ControlOf(*page, "CodeEdit"));
    Type("7332"); // listed as 3: not found
    EXPECT_TRUE(page->GetResults().empty());
    Click(ControlOf(*page, "CodeEdit"));
    // The code 00881 contains none of this text, so the hit must come from the stock's name.
    Type("灣5g"); // letters of any case
    EXPECT_EQ(page->GetChosenCode(), "00881") << "a single hit is picked";
    Click(ControlOf(*page, "CodeEdit"));
    Type("2330");
    EXPECT_EQ(page->GetChosenCode(), "2330");
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "B", "A=", "C=", "＋ 建立新群組" }));
    Save("new_to_group");
}

TEST_F(NewToGroup, TicksKeepTheLimitsAndConfirmSavesTheTickedGroupsOnce)
{
    Open("2330");
    EXPECT_TRUE(page->IsOpenedForOneStock());
    // Opened for one stock, the page offers neither Cancel nor another code; the stock is fixed
    // until the page closes.
    EXPECT_FALSE(ControlOf(*page, "CancelButton")->IsVisible());
    EXPECT_FALSE(ControlOf(*page, "CodeEdit")->IsEnabled());
    // The tap is answered with a message and leaves the row unticked, as "A=" in the later check
    // shows.
    Tap(1); // "A" holds 2330
    EXPECT_EQ(ShownBy(*page).text, GetString(89));
    CloseBox();
    Tap(0);
    // The new row named through the dialog, then ticked.
    Tap(3, false);
    Frames(2);
    auto* dialog = Find<EditGroupUI>();
    ASSERT_NE(dialog, nullptr);
    ControlOf<VC_Edit>(*dialog, "CodeEdit")->SetText("新組");
    Click(ControlOf(*dialog, "OkButton"));
    Frames(2);
    // Naming the new group does not tick it. It keeps index 3, and this second tap, now on the
    // check box, does.
    Tap(3);
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "B+", "A=", "C=", "新組+" }));
    page->Confirm();
    const std::string sent = SentArray();
    // The text is cut where the new group begins, so the three old groups are compared exactly.
    // Groups without a tick are sent too: B gets 2330 after 2317 as sort 2, while A and C go out
    // as they were, C with its unknown 0000x. Were the new group missing, the whole text would be
    // compared and fail.
    EXPECT_EQ(sent.substr(0, sent.find(R"(,{ "name":"新組")")),
        R"([{ "name":"B", "stockList":[{ "stock_no":"2317", "sort":"1" },{ "stock_no":"2330", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"A", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2370", "sort":"2" }], "sort":"2"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" },{ "stock_no":"0000x", "sort":"3" }], "sort":"3"} )");
    EXPECT_NE(sent.find(R"({ "name":"新組", "stockList":[{ "stock_no":"2330", "sort":"1" }], "sort":"4"} ])"), std::string::npos) << sent;

    Post(EventStockGroupsSaved, 0);
    Frames(2);
    // The tag tells the success notice from other messages; closing this one also closes the page.
    EXPECT_EQ(ShownBy(*page).tag, "add_command_ok");
    EXPECT_EQ(ShownBy(*page).text, GetString(252));
    CloseBox();
    EXPECT_FALSE(page->IsVisible()) << "closing the notice leaves the page";
}

TEST_F(NewToGroup, AFullGroupIsNotTickedAndAddAndContinueNeedsAStockAndATick)
{
    std::vector<std::string> stocks = ListedStocks(51);
    // A copy, since pop_back would leave a reference to the last element dangling. Of the 51
    // stocks, 50 fill the group and the last stays outside it.
    const std::string other = stocks.back();
    stocks.pop_back();
    LoadGroups(1, stocks);
    Open();
    Tap(0);
    EXPECT_EQ(ShownBy(*page).text, GetString(84, 50));
    CloseBox();
    // Neither a stock nor a tick is there yet, and the message is the one about the stock: that
    // check comes first.
    page->AddAndContinue();
    EXPECT_EQ(ShownBy(*page).text, GetString(82));
    CloseBox();
    Click(ControlOf(*page, "CodeEdit"));
    Type(other);
    // With a stock chosen, the missing tick is the only reason left for a refusal, hence the other
    // message below.
    ASSERT_EQ(page->GetChosenCode(), other);
    page->AddAndContinue();
    EXPECT_EQ(ShownBy(*page).text, GetString(83));
    CloseBox();
    // Nothing changed: confirming leaves without a save.
    page->Confirm();
    Frames(2);
    EXPECT_EQ(SentArray(), "<0 saves>");
    EXPECT_FALSE(page->IsVisible());
}

} // namespace
