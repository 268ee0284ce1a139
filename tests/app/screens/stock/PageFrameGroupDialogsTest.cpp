// The watch-list page opens the group dialogs: the group editor from its edit button, the add-stock
// dialog for the opened stock from its plus button, the batch-add dialog with the list's stocks from
// the add button of the list pages; a dialog's accepted save is the dialog's own.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "screens/groups/AddStockBatchUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/GroupEditUI.h"
#include "ui/ScreenEvents.h"

namespace {

using PageFrameGroupDialogs = PageFrameFixture;

TEST_F(PageFrameGroupDialogs, TheButtonsOpenTheirDialogs)
{
    OpenFrame();
    ASSERT_EQ(frame->GetCurrentSymbol(), "2330");

    Click(ControlOf(*frame, "EditButton"));
    Frames(2);
    auto* editor = Find<GroupEditUI>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(editor->GetEntries().size(), 3u);
    Save("group_editor_from_watch_list");
    Click(ControlOf(*editor, "CancelButton"));
    Frames(20);

    Click(ControlOf(*frame, "PlusButton"));
    Frames(2);
    auto* addStock = Find<AddStockUI>();
    ASSERT_NE(addStock, nullptr);
    EXPECT_TRUE(addStock->IsVisible());
    EXPECT_EQ(addStock->GetStock(), "2330");
    Click(ControlOf(*addStock, "CancelButton"));
    Frames(20);

    // The list pages show the add button; the watch-list page keeps it hidden.
    EXPECT_FALSE(ControlOf(*frame, "AddButton")->IsVisible());
    ControlOf(*frame, "AddButton")->Show();
    Click(ControlOf(*frame, "AddButton"));
    Frames(2);
    auto* batch = Find<AddStockBatchUI>();
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->IsVisible());
    std::vector<std::string> codes;
    for (const auto& row : batch->GetStockRows())
        codes.push_back(row->code);
    EXPECT_EQ(codes, (std::vector<std::string> { "2330", "2370" })) << "the list's rows, in order";
}

TEST_F(PageFrameGroupDialogs, ADialogsAcceptedSaveClosesItWithoutThePagesOwnNotice)
{
    OpenFrame();
    Click(ControlOf(*frame, "PlusButton"));
    Frames(2);
    auto* addStock = Find<AddStockUI>();
    ASSERT_NE(addStock, nullptr);
    addStock->ClickRow(0); // "B" takes 2330
    addStock->OnOk();
    Forget();
    Post(EventStockGroupsSaved, 0, 0);
    Frames(20);
    EXPECT_FALSE(addStock->IsVisible());
    EXPECT_NE(Shown().tag, "FINISH");
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventGroupsChanged }));
}

} // namespace
