// The group editor: what it loads, the name rule and the limits, adding stocks through its search,
// reordering and deleting, and that OK saves exactly the edited set once, committed only when the
// service accepts it.
#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/GroupEditUI.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

namespace {

class GroupEditor : public GroupDialogsFixture {
protected:
    GroupEditUI* Open()
    {
        editor = OpenUnderOwner<GroupEditUI>();
        return editor;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : editor->GetEntries())
            names.push_back(entry->name + (entry->deleted ? "(x)" : ""));
        return names;
    }
    std::vector<std::string> ShownCodes() const
    {
        std::vector<std::string> codes;
        for (const GroupEditStock* stock : editor->GetShownStocks()) {
            if (!stock->deleted)
                codes.push_back(stock->code);
        }
        return codes;
    }
    GroupEditEntry* Entry(const std::string& name) const
    {
        for (const auto& entry : editor->GetEntries()) {
            if (entry->name == name)
                return entry.get();
        }
        return nullptr;
    }
    void AddGroup(const std::string& name)
    {
        ControlOf<VC_Edit>(*editor, "NameEdit")->SetText(name);
        editor->OnAddGroup();
        Frames(1);
    }

    GroupEditUI* editor { nullptr };
};

TEST_F(GroupEditor, LoadsTheGroupsBySortAndLeavesOutUnknownStocks)
{
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(editor->GetSelected(), nullptr) << "no page frame chose a group";
    editor->ToggleSelection(Entry("C"));
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "7332" }));
    EXPECT_EQ(editor->GetShownStocks()[0]->text, "2330 泰光");
    editor->ToggleSelection(Entry("C"));
    EXPECT_EQ(editor->GetSelected(), nullptr);
    EXPECT_TRUE(editor->GetShownStocks().empty());
    Save("group_editor_loaded");
}

TEST_F(GroupEditor, NewGroupNamesFollowTheRule)
{
    Open();
    struct Case {
        const char* name;
        bool added;
    };
    const Case cases[] = { { "長線2", true }, { "Tech", true }, { "a b", false }, { "a-b", false }, { "a_b", false }, { "v.2", false } };
    for (const Case& c : cases) {
        const std::size_t before = editor->GetEntries().size();
        AddGroup(c.name);
        EXPECT_EQ(editor->GetEntries().size(), before + (c.added ? 1 : 0)) << c.name;
        if (!c.added) {
            EXPECT_EQ(ShownBy(*editor).text, GetString(257)) << c.name;
            EXPECT_EQ(ShownBy(*editor).tag, "err");
            CloseBox();
        }
    }
    AddGroup("");
    EXPECT_EQ(editor->GetEntries().size(), 5u) << "an empty name adds nothing";
    EXPECT_EQ(Names().back(), "Tech");
    EXPECT_NE(editor->GetEntries()[3]->id, editor->GetEntries()[4]->id) << "two groups made in one second";
}

TEST_F(GroupEditor, TwentyGroupsAreTheMostDeletedOnesCounted)
{
    LoadGroups(20);
    Open();
    editor->DeleteEntry(Entry("G3"));
    AddGroup("新群組");
    EXPECT_EQ(ShownBy(*editor).text, GetString(91, 20));
    EXPECT_EQ(editor->GetEntries().size(), 20u);
}

TEST_F(GroupEditor, SearchAddsTheFirstHitAtTheFrontOfTheSelectedGroup)
{
    Open();
    // Without a selected group the user is told so.
    TypeInto(*editor, "StockEdit", "2303");
    Key(13);
    EXPECT_EQ(ShownBy(*editor).text, GetString(83));
    CloseBox();

    editor->ToggleSelection(Entry("A"));
    TypeInto(*editor, "StockEdit", "23");
    auto* list = ControlOf<VC_Listbox>(*editor, "SearchListBox");
    EXPECT_TRUE(list->IsVisible());
    EXPECT_EQ(list->RowCount(), 9);
    Save("group_editor_search");
    Key(40); // the first hit, shown in the box
    Key(40);
    EXPECT_EQ(ControlOf<VC_Edit>(*editor, "StockEdit")->GetText(), "2317 光食精密");
    Key(13);
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2317", "2330", "2370" }));
    EXPECT_EQ(ControlOf<VC_Edit>(*editor, "StockEdit")->GetText(), "");

    // Enter takes the first hit when none is chosen; a stock the group holds is refused.
    TypeInto(*editor, "StockEdit", "2330");
    Key(13);
    EXPECT_EQ(ShownBy(*editor).text, GetString(89));
    EXPECT_EQ(ShownCodes().size(), 3u);
}

// A tap on the search box empties it and hides its hits: Enter then adds none of them.
TEST_F(GroupEditor, ATapOnTheSearchBoxDropsItsHitsSoEnterAddsNone)
{
    Open();
    editor->ToggleSelection(Entry("A"));
    const std::vector<std::string> before = ShownCodes();
    // The first hit, 2303, is no stock of the group.
    TypeInto(*editor, "StockEdit", "2303");
    ASSERT_GT(ControlOf<VC_Listbox>(*editor, "SearchListBox")->RowCount(), 0);
    Click(ControlOf(*editor, "StockEdit"));
    EXPECT_EQ(ControlOf<VC_Edit>(*editor, "StockEdit")->GetText(), "");
    EXPECT_FALSE(ControlOf<VC_Listbox>(*editor, "SearchListBox")->IsVisible());
    Key(13);
    EXPECT_EQ(ShownCodes(), before);
}

TEST_F(GroupEditor, AGroupTakesAtMostFiftyStocks)
{
    LoadGroups(1, ListedStocks(50));
    Open();
    editor->ToggleSelection(Entry("G1"));
    ASSERT_EQ(ShownCodes().size(), 50u);
    TypeInto(*editor, "StockEdit", "7332");
    Key(13);
    EXPECT_EQ(ShownBy(*editor).text, GetString(84, 50));
    EXPECT_EQ(ShownCodes().size(), 50u);
}

TEST_F(GroupEditor, OkWithoutAnEditClosesAsCancelAndSendsNothing)
{
    hub().stockGroupList.At(2)->stockList = { "2330", "7332" }; // every number known
    Open();
    editor->ToggleSelection(Entry("B"));
    Click(ControlOf(*editor, "OkButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");
}

TEST_F(GroupEditor, OkSavesTheEditedSetInShownOrderOnce)
{
    Open();
    // C to the top, B deleted, a stock of A deleted, a new group, A renamed through the dialog.
    editor->DropGroup(2, -5);
    EXPECT_EQ(Names(), (std::vector<std::string> { "C", "A", "B" }));
    editor->DeleteEntry(Entry("B"));
    editor->ToggleSelection(Entry("A"));
    editor->DeleteStock(editor->GetShownStocks()[0]);
    AddGroup("新");
    editor->Rename(Entry("A"));
    Frames(2);
    auto* rename = Find<EditGroupUI>();
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetName(), "A") << "the old name stands in the box";
    ControlOf<VC_Edit>(*rename, "CodeEdit")->SetText("A2");
    Click(ControlOf(*rename, "OkButton"));
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string> { "C", "A2", "新", "B(x)" }));

    profile->PoolDocument = "before";
    Click(ControlOf(*editor, "OkButton"));
    EXPECT_EQ(SentArray(),
        R"([{ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"A2", "stockList":[{ "stock_no":"2370", "sort":"1" }], "sort":"2"} ,)"
        R"({ "name":"新", "stockList":[], "sort":"3"} ])");
    Click(ControlOf(*editor, "OkButton"));
    EXPECT_EQ(SentArray(), "<0 saves>") << "one save at a time";

    // Refused: the profile keeps its document and the edits stay for another try.
    Post(EventStockGroupsSaved, 920);
    Frames(2);
    EXPECT_EQ(profile->PoolDocument, "before");
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_NE(ShownBy(*editor).text.find("920"), std::string::npos);
    CloseBox();

    Click(ControlOf(*editor, "OkButton"));
    EXPECT_NE(SentArray(), "<0 saves>");
    Post(EventStockGroupsSaved, 0);
    Frames(2);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    const std::string id = Entry("新")->id;
    EXPECT_EQ(profile->PoolDocument.rfind(R"({"pool":[{ "name":"C", "id":"g3", )", 0), 0u) << profile->PoolDocument;
    EXPECT_NE(profile->PoolDocument.find(R"({ "name":"新", "id":")" + id + R"(", "stockList":[])"), std::string::npos);
}

TEST_F(GroupEditor, DraggingByTheHandleReordersAndADropOutsideChangesNothing)
{
    Open();
    VC_Control* list = ControlOf(*editor, "GroupListPanel");
    VC_Control* handle = ControlOf(*editor, "GroupMovePanel");
    const int x = handle->GetLeft() + handle->GetWidth() / 2;
    const int y = handle->GetTop() + handle->GetHeight() / 2; // on the first row's handle
    const int rowHeight = editor->GetEntries()[0]->height;
    // Outside the list: nothing moves.
    context->OnMouseMove(0, x, y);
    context->OnMouseDown(0, x, y);
    context->OnMouseMove(0, x, list->GetTop() - 20);
    context->OnMouseUp(0, x, list->GetTop() - 20);
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string> { "A", "B", "C" }));
    // Below the last row: first becomes last, the sort values follow the new order.
    context->OnMouseDown(0, x, y);
    for (int step = 1; step <= 3; ++step) {
        context->OnMouseMove(0, x, y + step * rowHeight);
        Frames(1);
    }
    Save("group_editor_dragging");
    context->OnMouseUp(0, x, y + 3 * rowHeight);
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string> { "B", "C", "A" }));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(editor->GetEntries()[i]->sort, static_cast<int>(i) + 1);
}

TEST_F(GroupEditor, AStockTheTableLacksIsLeftOutOfTheNextSave)
{
    Open();
    editor->DropGroup(0, 1000);
    Click(ControlOf(*editor, "OkButton"));
    EXPECT_EQ(SentArray(),
        R"([{ "name":"B", "stockList":[{ "stock_no":"2317", "sort":"1" }], "sort":"1"} ,)"
        R"({ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"2"} ,)"
        R"({ "name":"A", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"2370", "sort":"2" }], "sort":"3"} ])");
}

TEST_F(GroupEditor, EnterOutsideTheInputsClosesWithoutSaving)
{
    Open();
    editor->DeleteEntry(Entry("A"));
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");
    EXPECT_FALSE(hub().stockGroupList.At(1)->deleted) << "editing leaves the hub's records alone";
}

} // namespace
