// The client program on a virtual display against the simulator in session, driven by real X
// input through the sibling services' strategy pages: product 0's Ostrel strategy and pool pages,
// product 4's Lumetra strategy and view pages (the view page with its last tab too), and product
// 6's Kestrin gene, star and tactic pages, on which a tactic is made in the filter editor, saved and
// listed. Each page is also walked at 1280x720 and 2560x1440, once the stock list's rows show their
// amounts and minute lines; every stage is kept with the frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kPageTop = 140;
// The top of the Ostrel pages' stock list header, below the strip.
constexpr int kOstrelList = 96;
// The middle of the view page's last analysis tab, 董監.
constexpr int kSupervisorTabX = 1884;

class ClientOlkStrategyRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    void ClickMenu(int position) { ClickPage(16 + position * 120 + 60, 72); }
    static bool Light(Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; }
    // Text of any colour on the dark boards (white, the cyan of a changed condition, the name's amber).
    static bool Lit(Rgb c) { return std::max({ c[0], c[1], c[2] }) > 150; }
    // Text on the page's left column between the two design heights (page coordinates).
    int ListText(const SavedPicture& p, int top, int bottom) const
    {
        return Count(p, X(0), TopY(kPageTop + top), X(560), TopY(kPageTop + bottom), Light);
    }
    // The number that the last awaited line ends with.
    int LastNumberBefore(const std::string& tail) const
    {
        const std::string text = client->Text().substr(0, seenUpTo);
        const size_t at = text.rfind(tail);
        size_t start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        return at == std::string::npos || start == at ? -1 : std::stoi(text.substr(start, at - start));
    }
    // A loaded Ostrel group whose rows are shown (not all lapsed and hidden by the row filter).
    void AwaitShownRows(const std::string& group)
    {
        ASSERT_TRUE(Await(" rows of group " + group + ", ")) << client->Text();
        ASSERT_TRUE(Await(" shown\n")) << client->Text();
        EXPECT_GT(LastNumberBefore(" shown\n"), 0) << client->Text();
    }
    // The stock list under its 40-high header at the page's height: the first rows in sight, as many as
    // wanted, show their amounts and minute lines, but for one of three or more: a stock of the
    // seeded lists may have no minutes today (2037 of the tactic page's).
    bool RowsIn(const SavedPicture& p, int listTop, int rows) const
    {
        const int rowsTop = kPageTop + listTop + 40;
        const int wanted = std::min(rows, RowsInSight(rowsTop));
        return RowsDrawn(p, 0, rowsTop, wanted) >= (wanted > 2 ? wanted - 1 : wanted);
    }
    // The page with its strip (or its header) and its stock list's rows (as many as wanted of those
    // in sight), kept and walked.
    void ShootPage(const std::string& name, int stripTop, int stripBottom, int listTop, int rows)
    {
        const auto shows = [=, this](const SavedPicture& p) {
            if (!RowsIn(p, listTop, rows))
                return 0;
            const int list = ListText(p, listTop, listTop + 200);
            return stripBottom > stripTop ? std::min(ListText(p, stripTop, stripBottom), list) : list;
        };
        ShotWhen(name, [&](const SavedPicture& p) { return shows(p) > 150; });
        WalkSizes(name, shows, 20);
    }
};

TEST_F(ClientOlkStrategyRoad, OstrelLumetraAndKestrinPagesWithATacticSavedFromTheEditor)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(Await("ViewPageframeUI: opened 2330")) << client->Text();
    checkEveryShot = true;

    // Product 0: the Ostrel strategy page, its first group's signalled stocks, then the short tab.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(0));
    ClickMenu(6);
    ASSERT_TRUE(Await("PowerPageframeUI: asked for group C01")) << client->Text();
    ASSERT_NO_FATAL_FAILURE(AwaitShownRows("C01"));
    // A signal row follows each stock's, as many as it has: the first stock's row is awaited.
    ShootPage("client_ostrel_strategy", 48, 96, kOstrelList, 1);
    ClickPage(204, kPageTop + 24);
    ASSERT_TRUE(Await("PowerPageframeUI: asked for group D01")) << client->Text();
    ASSERT_NO_FATAL_FAILURE(AwaitShownRows("D01"));
    ShotWhen("client_ostrel_strategy_short", [&](const SavedPicture& p) {
        return RowsIn(p, kOstrelList, 1) && std::min(ListText(p, 48, 96), ListText(p, kOstrelList, kOstrelList + 200)) > 150;
    });
    // The pool page: the day's signalled stocks that its strategy holds.
    ClickMenu(5);
    ASSERT_TRUE(Await("PoolPageframeUI: asked for group L01")) << client->Text();
    ASSERT_NO_FATAL_FAILURE(AwaitShownRows("L01"));
    ShootPage("client_ostrel_pool", 48, 96, kOstrelList, 1);

    // Product 4: the Lumetra strategy page and the view page.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(4));
    ClickMenu(5);
    ASSERT_TRUE(Await("PowerLMPageframeUI: asked for group LM_O_01")) << client->Text();
    ASSERT_TRUE(Await("PowerLMPageframeUI: ")) << client->Text();
    ASSERT_TRUE(Await(" stocks\n")) << client->Text();
    EXPECT_GT(LastNumberBefore(" stocks\n"), 0) << client->Text();
    ShootPage("client_lumetra_strategy", 48, 96, 96, LastNumberBefore(" stocks\n"));
    ClickMenu(7);
    ASSERT_TRUE(Await(" stocks of the media items")) << client->Text();
    EXPECT_GT(LastNumberBefore(" stocks of the media items"), 0) << client->Text();
    ShootPage("client_lumetra_view", 0, 0, 48, LastNumberBefore(" stocks of the media items"));
    // The strip's last tab, the directors' and supervisors', at the page's right edge: its pie and
    // company rows, at every size.
    ASSERT_NO_FATAL_FAILURE(OpenTab(kSupervisorTabX, "AnalyseSupervisorUI: "));
    const auto board = [&](const SavedPicture& p) { return CountTab(p, 452, 8, 1340, 700, Light); };
    ShotWhen("client_lumetra_view_supervisors", [&](const SavedPicture& p) { return board(p) > 1500; });
    WalkSizes("client_lumetra_view_supervisors", board, 1500);

    // Product 6: the gene page, the star page and the tactic page.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(6));
    ClickMenu(5);
    ASSERT_TRUE(Await("PowerKNPageframeUI: asked for group VX_O_64")) << client->Text();
    ASSERT_TRUE(Await("PowerKNPageframeUI: 8 stocks")) << client->Text();
    ShootPage("client_kestrin_gene", 0, 56, 56, 8);
    ClickMenu(7);
    ASSERT_TRUE(Await("PowerKNFivePageframeUI: asked for group 2star")) << client->Text();
    ASSERT_TRUE(Await("PowerKNFivePageframeUI: 8 stocks")) << client->Text();
    ShootPage("client_kestrin_star", 0, 56, 56, 8);
    ClickMenu(6);
    ASSERT_TRUE(Await("PowerKNFilterPageframeUI: 1 tactics")) << client->Text();
    ASSERT_TRUE(Await("PowerKNFilterPageframeUI: 8 stocks")) << client->Text();
    ShootPage("client_kestrin_tactics", 0, 56, 56, 8);

    // The editor: the saved tactic loaded; a new one named, two conditions of the first group
    // ticked, saved by OK; the page lists it.
    ClickPage(486, kPageTop + 28);
    ASSERT_TRUE(Await("FilterEditUI: 4 condition groups, 1 tactics")) << client->Text();
    const auto editor = [&](const SavedPicture& p) {
        return std::min(Count(p, X(976), Y(516), X(1392), Y(732), Lit), Count(p, X(504), Y(248), X(944), Y(432), Lit));
    };
    ShotWhen("client_kestrin_editor", [&](const SavedPicture& p) { return editor(p) > 150; });
    Click(1126, 764);
    Type("Mine");
    Click(1338, 764);
    Click(700, 270);
    Click(520, 314);
    Click(520, 358);
    ShotWhen("client_kestrin_editor_new", [&](const SavedPicture& p) { return editor(p) > 150; });
    WalkSizes("client_kestrin_editor_new", editor, 60);
    Click(1136, 838);
    ASSERT_TRUE(Await("FilterEditUI: tactic saved")) << client->Text();
    ASSERT_TRUE(Await("PowerKNFilterPageframeUI: 2 tactics")) << client->Text();
    ShotWhen("client_kestrin_tactic_saved", [&](const SavedPicture& p) { return ListText(p, 0, 56) > 150; });
    Finish();
}

} // namespace
