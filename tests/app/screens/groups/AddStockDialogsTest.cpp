// Putting one stock into groups (the add-stock dialog), many stocks into many groups (the batch-add
// dialog) and naming a group (the group name dialog).
#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/groups/AddStockBatchUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/EditGroupUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

namespace {

using AddStockDialogs = GroupDialogsFixture;

// ---------------------------------------------------------------------------------------------
// Add stock


class AddStock : public GroupDialogsFixture {
protected:
    AddStockUI* Open(const std::string& stock)
    {
        dialog = LoadUnderOwner<AddStockUI>();
        EXPECT_NE(dialog->SetStock(stock), nullptr);
        dialog->DoModal(true);
        Frames(2);
        return dialog;
    }
    std::vector<std::string> Ticks() const
    {
        std::vector<std::string> ticks;
        for (const auto& row : dialog->GetRows())
            ticks.push_back(row->name + (row->ticked ? "+" : "") + (row->full ? "!" : ""));
        return ticks;
    }
    AddStockUI* dialog { nullptr };
};

TEST_F(AddStock, TheGroupsHoldingTheStockStartTickedAndOkWithoutAChangeSendsNothing)
{
    Open("2330");
    EXPECT_EQ(ControlOf<VC_Label>(*dialog, "TitleLabel")->GetCaption(), GetString(90, "2330(泰光)"));
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "B", "A+", "C+" })) << "the hub's order";
    Save("add_stock");
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");
}

TEST_F(AddStock, TickingAddsTheStockFirstAndAGroupHoldingItKeepsIt)
{
    hub().stockGroupList.At(2)->stockList = { "2330", "7332", "2330" };
    Open("2330");
    // The dialog puts the stock in: a click on a group holding it says so and leaves it ticked.
    dialog->ClickRow(2);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(89));
    EXPECT_EQ(ShownBy(*dialog).tag, "err_msg");
    CloseBox();
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "B", "A+", "C+" }));
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel })) << "nothing to save";
    EXPECT_EQ(SentArray(), "<0 saves>");

    Open("2330");
    dialog->ClickRow(0); // B takes it
    dialog->ClickRow(2);
    CloseBox();
    Click(ControlOf(*dialog, "OkButton"));
    EXPECT_EQ(SentArray(),
        R"([{ "name":"B", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2317", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"A", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2370", "sort":"2" }], "sort":"2"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" },{ "stock_no":"2330", "sort":"3" }], "sort":"3"} ])");
    Post(EventStockGroupsSaved, 0);
    Frames(2);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel, UI::ResultOk }));
    EXPECT_NE(profile->PoolDocument.find(R"("id":"g2")"), std::string::npos);
}

TEST_F(AddStock, GroupsSharingAnIdAreToldApartByTheirRecords)
{
    hub().LoadStockGroupsFromPoolJson(R"({"pool":[{"name":"X","id":"","stockList":[],"sort":"1"},)"
                                      R"({"name":"Y","id":"","stockList":[],"sort":"2"}]})");
    Open("2303");
    dialog->ClickRow(1);
    Click(ControlOf(*dialog, "OkButton"));
    EXPECT_EQ(SentArray(), R"([{ "name":"X", "stockList":[], "sort":"1"} ,)"
                           R"({ "name":"Y", "stockList":[{ "stock_no":"2303", "sort":"1" }], "sort":"2"} ])");
}

TEST_F(AddStock, AFullGroupCannotTakeTheStock)
{
    std::vector<std::string> fifty = ListedStocks(51);
    const std::string outsider = fifty.back();
    fifty.pop_back();
    LoadGroups(2, fifty);
    Open(outsider);
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "G1!", "G2!" }));
    EXPECT_EQ(dialog->RowAt(ControlOf(*dialog, "ItemListPanel")->GetLeft() + 5, ControlOf(*dialog, "ItemListPanel")->GetTop() + 5), -1);

    // A group of fifty that holds the stock is no full row: it shows ticked and keeps the stock.
    Click(ControlOf(*dialog, "CancelButton"));
    dialog->SetStock(fifty.front());
    dialog->DoModal(true);
    Frames(2);
    EXPECT_EQ(Ticks(), (std::vector<std::string> { "G1+", "G2+" }));
    dialog->ClickRow(0);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(89));
    EXPECT_EQ(Ticks().front(), "G1+");
}

TEST_F(AddStock, AnUnknownStockKeepsThePreviousOne)
{
    Open("2330");
    EXPECT_EQ(dialog->SetStock("0000x"), nullptr);
    EXPECT_EQ(dialog->GetStock(), "2330");
}

// ---------------------------------------------------------------------------------------------
// Batch add

class BatchAdd : public GroupDialogsFixture {
protected:
    AddStockBatchUI* Open(const std::vector<std::string>& stocks)
    {
        dialog = LoadUnderOwner<AddStockBatchUI>();
        dialog->SetStocks(stocks);
        dialog->DoModal(true);
        Frames(2);
        return dialog;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& row : dialog->GetGroupRows())
            rows.push_back(row->name + (row->ticked ? "+" : "") + (row->full ? "!" : "") + (row->deleted ? "(x)" : ""));
        return rows;
    }
    BatchGroupRow* Row(const std::string& name) const
    {
        for (const auto& row : dialog->GetGroupRows()) {
            if (row->name == name)
                return row.get();
        }
        return nullptr;
    }
    void AddGroup(const std::string& name)
    {
        ControlOf<VC_Edit>(*dialog, "NameEdit")->SetText(name);
        dialog->OnAddGroupClick();
    }
    AddStockBatchUI* dialog { nullptr };
};

TEST_F(BatchAdd, ListsKnownStocksAndTicksGroupsThatGetTheMissingOnes)
{
    Open({ "2303", "0000x", "2330", "2382" });
    EXPECT_EQ(dialog->ListedCount(), 3);
    EXPECT_EQ(ControlOf<VC_Label>(*dialog, "TotalLabel")->GetCaption(), "待加入個股 3 檔");
    EXPECT_EQ(Rows(), (std::vector<std::string> { "A", "B", "C" }));
    dialog->ToggleTick(Row("A"));
    AddGroup("新1");
    EXPECT_EQ(Rows().back(), "新1+") << "a new group starts ticked";
    Save("batch_add");
    Key(13);
    // A keeps its place for 2330; C (unticked) loses its unknown number; the new group gets all three.
    EXPECT_EQ(SentArray(),
        R"([{ "name":"A", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2370", "sort":"2" },)"
        R"({ "stock_no":"2303", "sort":"3" },{ "stock_no":"2382", "sort":"4" }], "sort":"1"} ,)"
        R"({ "name":"B", "stockList":[{ "stock_no":"2317", "sort":"1" }], "sort":"2"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"3"} ,)"
        R"({ "name":"新1", "stockList":[{ "stock_no":"2303", "sort":"1" },{ "stock_no":"2330", "sort":"2" },)"
        R"({ "stock_no":"2382", "sort":"3" }], "sort":"4"} ])");
    Post(EventStockGroupsSaved, 0);
    Frames(2);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
}

TEST_F(BatchAdd, AGroupThatCannotTakeTheListIsFullUntilTheListShrinks)
{
    std::vector<std::string> held = ListedStocks(46);
    LoadGroups(1, held);
    // Five listed stocks of which two are held already: 46 + 5 is still too many.
    Open({ held[0], held[1], "7332", "7696", "6319" });
    EXPECT_EQ(Rows(), (std::vector<std::string> { "G1!" }));
    dialog->ToggleTick(Row("G1"));
    EXPECT_EQ(Rows(), (std::vector<std::string> { "G1!" })) << "a full row cannot be ticked";
    dialog->RemoveStock(dialog->GetStockRows()[4].get());
    EXPECT_EQ(Rows(), (std::vector<std::string> { "G1" })) << "46 + 4: no longer full, still unticked";
    EXPECT_EQ(ControlOf<VC_Label>(*dialog, "TotalLabel")->GetCaption(), "待加入個股 4 檔");
}

TEST_F(BatchAdd, OkRightAfterOpeningSendsNothingUnlessAGroupWasDeleted)
{
    Open({ "2303" });
    Click(ControlOf(*dialog, "OkButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");

    hub().stockGroupList.At(0)->deleted = true; // "B"
    dialog->DoModal(true);
    Frames(2);
    Click(ControlOf(*dialog, "OkButton"));
    EXPECT_EQ(SentArray(),
        R"([{ "name":"A", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2370", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"2"} ])");
}

TEST_F(BatchAdd, GroupsAndStocksReorderAndTheLimitsHold)
{
    Open({ "2303", "2382" });
    dialog->DropGroup(0, 1000);
    EXPECT_EQ(Rows(), (std::vector<std::string> { "B", "C", "A" }));
    dialog->DropStock(1, 0);
    EXPECT_EQ(dialog->GetStockRows()[0]->code, "2382");
    AddGroup("a_b");
    EXPECT_EQ(ShownBy(*dialog).text, GetString(257));
    CloseBox();
    for (int i = 0; i < 17; ++i)
        AddGroup("N" + std::to_string(i));
    EXPECT_EQ(dialog->GetGroupRows().size(), 20u);
    AddGroup("N20");
    EXPECT_EQ(ShownBy(*dialog).text, GetString(91, 20));
    EXPECT_EQ(dialog->GetGroupRows().size(), 20u);
}

TEST_F(BatchAdd, AClickOnTheTickTicksAGroupAndTheCrossTakesAStockOff)
{
    Open({ "2303", "2382" });
    // The row templates stand on the first rows.
    Click(ControlOf(*dialog, "DetailButton"));
    EXPECT_EQ(Rows(), (std::vector<std::string> { "A+", "B", "C" }));
    Click(ControlOf(*dialog, "DetailButton"));
    EXPECT_EQ(Rows(), (std::vector<std::string> { "A", "B", "C" }));
    Click(ControlOf(*dialog, "StockDelPanel"));
    EXPECT_EQ(dialog->ListedCount(), 1);
    EXPECT_EQ(dialog->GetStockRows()[0]->deleted, true) << "the first stock's cross";
}

TEST_F(BatchAdd, EscapeCancelsAndTheHubStaysUntouched)
{
    Open({ "2303" });
    dialog->ToggleTick(Row("B"));
    Post(EventGoBack);
    Frames(2);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");
}

// ---------------------------------------------------------------------------------------------
// Group name

TEST_F(AddStockDialogs, TheNameDialogAcceptsOnlyNamesOfTheRule)
{
    auto* dialog = LoadUnderOwner<EditGroupUI>();
    dialog->SetDefaultName("舊名");
    dialog->DoModal(true);
    Frames(2);
    EXPECT_EQ(dialog->GetName(), "舊名");
    Save("group_name");
    struct Case {
        const char* name;
        int text; // 0: accepted
        const char* tag;
    };
    const Case cases[] = { { "", 251, "error" }, { "a b", 257, "err" }, { "x.y", 257, "err" }, { "中文Ab1", 0, "" } };
    for (const Case& c : cases) {
        ControlOf<VC_Edit>(*dialog, "CodeEdit")->SetText(c.name);
        Click(ControlOf(*dialog, "OkButton"));
        if (c.text) {
            EXPECT_EQ(ShownBy(*dialog).text, GetString(c.text)) << c.name;
            EXPECT_EQ(ShownBy(*dialog).tag, c.tag) << c.name;
            CloseBox();
        }
    }
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));

    // Shown again without a default the box is empty; Enter confirms a name typed, checked as OK
    // checks it, and with the box empty closes as Cancel.
    dialog->DoModal(true);
    Frames(2);
    EXPECT_EQ(dialog->GetName(), "");
    TypeInto(*dialog, "CodeEdit", "新");
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk, UI::ResultOk }));
    EXPECT_EQ(dialog->GetName(), "新");
    dialog->DoModal(true);
    Frames(2);
    TypeInto(*dialog, "CodeEdit", "a b");
    Key(13);
    EXPECT_EQ(ShownBy(*dialog).text, GetString(257));
    CloseBox();
    EXPECT_TRUE(dialog->IsVisible());
    ControlOf<VC_Edit>(*dialog, "CodeEdit")->SetText("");
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk, UI::ResultOk, UI::ResultCancel }));
}

} // namespace
