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
    void LogIn(const SimulatorProcess& sim)
    {
        Launch(sim);
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 90)) << client->Text();
        ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
        Pause(2500);
    }
    void OpenEditor()
    {
        ClickPage(532, kPageTop + 24);
        Pause(800);
    }
    // The middle of a group row of the editor (rows of 43 from 296).
    static int GroupRowY(int row) { return 296 + row * 43 + 21; }
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(fromX)), std::to_string(Y(fromY)) });
        Pause(150);
        XdoTool(displayName, { "mousedown", "1" });
        Pause(150);
        for (int step = 1; step <= 6; ++step) {
            const int y = fromY + (toY - fromY) * step / 6;
            XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(toX)), std::to_string(Y(y)) });
            Pause(80);
        }
        XdoTool(displayName, { "mouseup", "1" });
        Pause(400);
    }

    static constexpr int kPageTop = 140;
};

TEST_F(ClientGroupsRoad, AGroupMadeFilledReorderedAndRenamedInTheEditorIsKeptByTheService)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    LogIn(sim);

    // The editor lists the member's three groups, the page's group selected.
    OpenEditor();
    Shot("client_group_editor_opened");

    // A new group "AI2", selected, gets 2303 and then 2317 (each added at the front).
    Click(684, 260);
    Type("AI2");
    Keys({ "Return" });
    Click(700, GroupRowY(3));
    Click(1100, 260);
    Type("2303");
    Pause(300);
    Keys({ "Return" });
    Click(1100, 260);
    Type("2317");
    Pause(300);
    Keys({ "Return" });
    Shot("client_group_editor_filled");

    // Dragged by its handle above the first group, renamed by a double click, "存股" deleted.
    Drag(562, GroupRowY(3), 562, 300);
    Shot("client_group_editor_reordered");
    XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(700)), std::to_string(Y(GroupRowY(0))) });
    XdoTool(displayName, { "click", "--repeat", "2", "--delay", "80", "1" });
    Pause(800);
    Keys({ "ctrl+a", "BackSpace" });
    Keys({ "BackSpace", "BackSpace", "BackSpace" });
    Type("AI3");
    Shot("client_group_name_dialog");
    Click(1040, 630);
    Click(912, GroupRowY(3));
    const SavedPicture edited = Shot("client_group_editor");
    const auto light = [](Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(Count(edited, X(544), Y(296), X(936), Y(296 + 3 * 43), light), 100) << "three named groups";

    // OK saves once.
    Click(1120, 830);
    ASSERT_TRUE(WaitFor("GroupEditUI: groups saved with code 0")) << client->Text();
    Pause(1500);
    Shot("client_group_editor_saved");

    // The main frame's search: 2382 picked, then added to the group from its history row.
    ClickPage(1616, 72);
    Pause(600);
    Type("2382");
    Pause(300);
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2382")) << client->Text();
    Pause(800);
    ClickPage(1616, 72);
    Pause(800);
    Shot("client_search_history");
    Click(1228, 444);
    Pause(800);
    Shot("client_add_stock");
    Click(700, 336 + 21); // the first group, "AI3"
    Click(976, 710);
    ASSERT_TRUE(WaitFor("AddStockUI: groups saved with code 0")) << client->Text();
    Pause(600);
    Keys({ "Escape" });
    Pause(600);
    Finish();

    // Started again: the service kept the groups as left.
    LogIn(sim);
    ASSERT_TRUE(WaitFor(" with 2382,2317,2303\n", 30)) << client->Text();
    OpenEditor();
    Shot("client_group_editor_after_login");
    Keys({ "Escape" });
    Pause(400);
    Finish();
}

} // namespace
