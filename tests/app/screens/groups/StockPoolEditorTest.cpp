// The stock pool editor: groups as rows that expand to stock chips, the add chip's search, deleting
// groups and chips, reordering, and one save of the edited set.
#include "tests/app/screens/groups/GroupDialogsFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Edit.h"
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/SearchUI.h"
#include "screens/groups/StockEditUI.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

namespace {

class StockPoolEditor : public GroupDialogsFixture {
protected:
    StockEditUI* Open()
    {
        editor = OpenUnderOwner<StockEditUI>();
        return editor;
    }
    // Deleted rows stay in the editor's list and are shown with "(x)", so both their mark and
    // their place can be checked.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& row : editor->GetRows())
            names.push_back(row->name + (row->deleted ? "(x)" : ""));
        return names;
    }
    // Gives the first row of that name, or null if there is none. The editor owns the row; callers
    // use the pointer at once, so a wrong name fails hard.
    StockEditRow* Row(const std::string& name) const
    {
        for (const auto& row : editor->GetRows()) {
            if (row->name == name)
                return row.get();
        }
        return nullptr;
    }
    // A click on a template control as it stands at the row, relative to the list.
    void ClickOn(const StockEditRow& row, const std::string& control, int dx = 0)
    {
        VC_Control* list = ControlOf(*editor, "GroupListPanel");
        VC_Control* part = ControlOf(*editor, control);
        // The template control exists once, so its screen position is turned into list coordinates
        // and moved down by the row's y. With the list's top at 100, a control at 110 that is 20
        // high and a row at y 60, the click lands at 110 - 100 + 10 + 60 = 80. dx moves it
        // sideways from the control's middle.
        const int x = part->GetLeft() - list->GetLeft() + part->GetWidth() / 2 + dx;
        const int y = part->GetTop() - list->GetTop() + part->GetHeight() / 2 + row.y;
        editor->ClickAt(x, y);
        Frames(1);
    }
    // A click on a chip of an expanded row.
    void ClickChip(const StockEditRow& row, std::size_t index)
    {
        VC_Control* list = ControlOf(*editor, "GroupListPanel");
        const StockEditItem& chip = *row.entries[index];
        // A chip's x counts from StockBasePanel and its y from GroupLinePanel within the row,
        // hence two different origins. The row has to be expanded first, and index must be below
        // entries.size().
        const int x = ControlOf(*editor, "StockBasePanel")->GetLeft() - list->GetLeft() + chip.x + chip.width / 2;
        const int y = ControlOf(*editor, "GroupLinePanel")->GetTop() - list->GetTop() + row.y + chip.y + chip.height / 2;
        editor->ClickAt(x, y);
        Frames(2);
    }
    void Expand(const StockEditRow& row)
    {
        VC_Control* list = ControlOf(*editor, "GroupListPanel");
        VC_Control* name = ControlOf(*editor, "GroupNameLabel");
        VC_Control* detail = ControlOf(*editor, "DetailButton");
        // The expand mark follows the name, so its place depends on the width of the row's name.
        // With a button 20 wide, a name 50 wide and the label 30 right of the list, x is 20 + 50 +
        // 30 + 10 = 110.
        const int x = detail->GetWidth() + row.nameWidth + name->GetLeft() - list->GetLeft() + detail->GetWidth() / 2;
        const int y = ControlOf(*editor, "GroupDelPanel")->GetTop() - list->GetTop() + row.y + 10;
        editor->ClickAt(x, y);
        Frames(1);
    }

    StockEditUI* editor { nullptr };
};

TEST_F(StockPoolEditor, RowsComeBySortWithTheirKnownStocksAsChips)
{
    Open();
    // The hub holds B, A, C; the editor orders its rows by their sort value.
    EXPECT_EQ(Names(), (std::vector<std::string> { "A", "B", "C" }));
    StockEditRow& c = *Row("C");
    EXPECT_EQ(c.LiveCodes(), (std::vector<std::string> { "2330", "7332" })) << "the unknown number is no chip";
    EXPECT_TRUE(c.entries.back()->IsAddChip());
    // Copied before expanding, because c refers to the live row and its height changes with the
    // click.
    const int collapsed = c.height;
    Expand(c);
    EXPECT_TRUE(c.expanded);
    EXPECT_GT(c.height, collapsed);
    Save("stock_pool_editor");
}

TEST_F(StockPoolEditor, OkWithoutAnEditSendsNothingAndCancelKeepsTheHubsGroups)
{
    // C loses its unknown number first, so the hub's lists match the chips the editor shows and OK
    // finds no difference.
    hub().stockGroupList.At(2)->stockList = { "2330", "7332" };
    Open();
    Click(ControlOf(*editor, "OkButton"));
    // OK on an unchanged set ends as a cancel, so the owner does not take it for a saved edit.
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_EQ(SentArray(), "<0 saves>");

    editor->DoModal(true);
    Frames(2);
    ClickOn(*Row("A"), "GroupDelPanel");
    EXPECT_EQ(Names().back(), "A(x)");
    Click(ControlOf(*editor, "CancelButton"));
    // Index 1 is A in the hub's order. The deletion was marked on the editor's row only; the hub's
    // group is not touched by it.
    EXPECT_FALSE(hub().stockGroupList.At(1)->deleted) << "a cancelled deletion leaves the group alone";
    EXPECT_EQ(SentArray(), "<0 saves>");
}

TEST_F(StockPoolEditor, ChipsAreDeletedAndAddedThroughTheSearchAndOneSaveWritesTheSet)
{
    Open();
    StockEditRow& a = *Row("A");
    Expand(a);
    ClickChip(a, 0); // 2330 goes
    EXPECT_EQ(a.LiveCodes(), (std::vector<std::string> { "2370" }));
    // The add chip is the last entry, so its index is worked out from the size at this moment.
    ClickChip(a, a.entries.size() - 1); // the add chip
    auto* search = Find<SearchUI>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->IsVisible());
    // The add chip stays pressed while its search is open and is released once the pick has come
    // back.
    EXPECT_TRUE(a.entries.back()->pressed);
    Click(ControlOf(*search, "StockEdit"));
    Type("2303");
    // Enter takes the first hit, and the chosen stock is appended after the chips that are left.
    Key(13);
    Frames(2);
    EXPECT_EQ(a.LiveCodes(), (std::vector<std::string> { "2370", "2303" }));
    EXPECT_FALSE(a.entries.back()->pressed);

    // B deleted, C moved to the top, a new group made.
    ClickOn(*Row("B"), "GroupDelPanel");
    // With B deleted the rows are A, C, B(x), so index 1 is C. A y of -5 lies above the first row
    // and puts C on top. The new group then goes in after the live rows but before the deleted
    // one.
    editor->DropRow(1, -5);
    ControlOf<VC_Edit>(*editor, "NameEdit")->SetText("新群");
    editor->OnAddGroup();
    EXPECT_EQ(Names(), (std::vector<std::string> { "C", "A", "新群", "B(x)" })) << "deleted rows stay last";
    Click(ControlOf(*editor, "OkButton"));
    // The sort numbers are given afresh from 1 in row order. The deleted B is left out, C goes
    // without its unknown number, and an empty group is sent with an empty list.
    EXPECT_EQ(SentArray(),
        R"([{ "name":"C", "stockList":[{ "stock_no":"2330", "sort":"1" },{ "stock_no":"7332", "sort":"2" }], "sort":"1"} ,)"
        R"({ "name":"A", "stockList":[{ "stock_no":"2370", "sort":"1" },{ "stock_no":"2303", "sort":"2" }], "sort":"2"} ,)"
        R"({ "name":"新群", "stockList":[], "sort":"3"} ])");
    Post(EventStockGroupsSaved, 0);
    Frames(2);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    EXPECT_NE(profile->PoolDocument.find(R"({ "name":"新群", "id":")" + Row("新群")->id + "\""), std::string::npos);
    // Needed beside the check above, since an empty id in both the row and the document would
    // match there as well.
    EXPECT_FALSE(Row("新群")->id.empty()) << "a new group has an id of its own";
}

TEST_F(StockPoolEditor, NamesAndTheGroupLimitHold)
{
    LoadGroups(20);
    // Marked before opening, as the editor builds its rows from the hub's groups. The deleted
    // group still counts: 19 + 1 reaches the limit of 20, and G21 is refused.
    hub().stockGroupList.At(0)->deleted = true;
    Open();
    ControlOf<VC_Edit>(*editor, "NameEdit")->SetText("G21");
    editor->OnAddGroup();
    EXPECT_EQ(ShownBy(*editor).text, GetString(91, 20)) << "19 live rows and a deleted one";

    // A tap on a name opens the name dialog with it; the dialog keeps the name rule.
    CloseBox();
    // ClickOn aims at the label's middle; taking off half the width and adding 4 puts the click 4
    // pixels from its left edge, where even a name as short as "G2" has text.
    ClickOn(*Row("G2"), "GroupNameLabel", -ControlOf(*editor, "GroupNameLabel")->GetWidth() / 2 + 4);
    Frames(2);
    auto* dialog = Find<EditGroupUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetName(), "G2");
    ControlOf<VC_Edit>(*dialog, "CodeEdit")->SetText("a_b");
    Click(ControlOf(*dialog, "OkButton"));
    // The refused name leaves the dialog open with the message on it, so the next try goes on in
    // the same dialog.
    EXPECT_EQ(ShownBy(*dialog).text, GetString(257));
    CloseBox();
    ControlOf<VC_Edit>(*dialog, "CodeEdit")->SetText("第二組");
    Click(ControlOf(*dialog, "OkButton"));
    Frames(2);
    // Rows are found by name, so finding this one shows that the new name reached the editor's
    // row.
    EXPECT_NE(Row("第二組"), nullptr);
}

} // namespace
