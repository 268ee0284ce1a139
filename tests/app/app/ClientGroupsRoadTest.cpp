// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page's edit button opens the group editor;
// a group is made, stocks are added to it through the editor's search, it is dragged to the top,
// renamed through the name dialog and another group is deleted; OK saves the groups once. The main
// frame's search finds a stock whose history row adds it to the group through the add-stock dialog.
// Started and logged in again, the member's groups come back as they were left. Every step is kept
// with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using clienttest::XdoTool;

class ClientGroupsRoad : public clienttest::ClientRoad {
protected:
    // Logs the demo member in; the page opens the first group's first stock.
    void LogIn(const SimulatorProcess& sim, const std::string& firstStock)
    {
        LogInDemo(sim);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor("ViewPageframeUI: opened " + firstStock, 60)) << client->Text();
    }
    void OpenEditor() { ClickPage(532, kPageTop + 24); }
    // The dialogs lie in the main frame's content area: the design's y of the dialog on screen
    // maps from where its board's title bar (at the design's boardTop) is found in a picture, the
    // first row in the bar's colour across the dialog's width.
    void FindDialogOrigin(const SavedPicture& picture, int boardTop)
    {
        dialogTop = 0;
        for (int y = 1; y < picture.info.height; ++y) {
            if (TitleColour(picture.At(X(700), y)) && TitleColour(picture.At(X(1200), y))) {
                dialogTop = y - boardTop * width / 1920 - 1;
                return;
            }
        }
    }
    static bool TitleColour(Rgb p) { return p[0] == 34 && p[1] == 38 && p[2] == 50; }
    // A picture of the window once it shows a dialog's title bar (elsewhere than the dialog at
    // the given origin, which a dialog opened from it leaves in place), kept under the name.
    SavedPicture ShotOfDialog(const std::string& name, int boardTop, int besides = 0)
    {
        return ShotWhen(name, [&](const SavedPicture& p) {
            FindDialogOrigin(p, boardTop);
            return dialogTop > 0 && dialogTop != besides;
        });
    }
    // Whether the picture shows the title bar of the dialog placed last, whose board's top is
    // the design's boardTop.
    bool TitleBarAt(const SavedPicture& picture, int boardTop) const
    {
        return TitleColour(picture.At(X(700), DY(boardTop) + 1)) && TitleColour(picture.At(X(1200), DY(boardTop) + 1));
    }
    int DY(int designY) const { return dialogTop + designY * width / 1920; }
    void Tap(int designX, int designY) { ClickAt(X(designX), DY(designY)); }

    // The middle of a group row of the editor (rows of 43 from 296).
    static int GroupRowY(int row) { return 296 + row * 43 + 21; }
    void Drag(int fromX, int fromY, int toX, int toY) { DragAt(X(fromX), DY(fromY), X(toX), DY(toY)); }

    static constexpr int kPageTop = 140;
    int dialogTop { 0 };
};

TEST_F(ClientGroupsRoad, AGroupMadeFilledReorderedAndRenamedInTheEditorIsKeptByTheService)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    LogIn(sim, "2330");

    // The editor lists the member's three groups, the page's group selected.
    OpenEditor();
    ShotOfDialog("client_group_editor_opened", 152);
    ASSERT_GT(dialogTop, 0) << client->Text();

    // A new group "AI2", selected, gets 2303 and then 2317 (each added at the front).
    Tap(684, 260);
    Type("AI2");
    Keys({ "Return" });
    Tap(700, GroupRowY(3));
    Tap(1100, 260);
    Type("2303");
    Keys({ "Return" });
    Tap(1100, 260);
    Type("2317");
    Keys({ "Return" });
    Shot("client_group_editor_filled");

    // Dragged by its handle above the first group, renamed by a double click, "存股" deleted.
    Drag(562, GroupRowY(3), 562, 300);
    Shot("client_group_editor_reordered");
    DoubleClickAt(X(700), DY(GroupRowY(0)));
    Keys({ "BackSpace", "BackSpace", "BackSpace" });
    Type("AI3");
    const int editorTop = dialogTop;
    FindDialogOrigin(Shot("client_group_name_dialog"), 352);
    Tap(1040, 630);
    dialogTop = editorTop;
    Tap(912, GroupRowY(3));
    const SavedPicture edited = Shot("client_group_editor");
    const auto light = [](Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(Count(edited, X(544), DY(296), X(936), DY(296 + 3 * 43), light), 100) << "three named groups";

    // OK saves once.
    Tap(1120, 830);
    ASSERT_TRUE(WaitFor("GroupEditUI: groups saved with code 0")) << client->Text();
    // The editor closes on the answer, and the page shows its stock again down to the tick list.
    ShotWhen("client_group_editor_saved", [&](const SavedPicture& p) { return !TitleBarAt(p, 152) && CountTab(p, 956, 300, 1351, 740, Bright) > 200; });

    // The main frame's search: 2382 picked, then added to the group from its history row.
    ClickPage(1616, 72);
    Type("2382");
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2382")) << client->Text();
    // The search button opens its dialog again only a while after the pick closed it; nothing
    // the client prints or shows tells when.
    Pause(800);
    ClickPage(1616, 72);
    ShotOfDialog("client_search_history", 272);
    ASSERT_GT(dialogTop, 0) << client->Text();
    Tap(1228, 444);
    ShotOfDialog("client_add_stock", 272, dialogTop);
    ASSERT_GT(dialogTop, 0) << client->Text();
    Tap(700, 336 + 21); // the first group, "AI3"
    Tap(976, 710);
    ASSERT_TRUE(WaitFor("AddStockUI: groups saved with code 0")) << client->Text();
    Keys({ "Escape" });
    Finish();

    // Started again: the service kept the groups as left.
    // The renamed group first, its stocks in the order left: 2382 added last came first.
    LogIn(sim, "2382");
    ASSERT_TRUE(WaitFor(" with 2382,2317,2303\n", 30)) << client->Text();
    OpenEditor();
    ShotOfDialog("client_group_editor_after_login", 152);
    Keys({ "Escape" });
    Finish();
}

} // namespace
