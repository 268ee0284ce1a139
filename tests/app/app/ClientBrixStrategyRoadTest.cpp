// The client program on a virtual display against the simulator, driven by real X input through
// edition 1's Brixwold strategy page: a live group whose stocks the chat stream brings, the
// selection category whose groups ask the Brixwold service, and a flag category that hides the
// strip and lists the stock table's flagged stocks. The page is walked at 1920x1024, 1280x720 and
// 2560x1440, each picture once the list's rows show their amounts and minute lines; every stage is
// kept with the frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kPageTop = 96 + 44;
// The category button's middle and the list that drops under it, one row 44 high.
constexpr int kCategoryX = 8 + 110;
constexpr int kCategoryY = kPageTop + 24;
constexpr int kCategoryRowY = kPageTop + 48 + 22;
// The list's rows under its 40-high header: below the strip, or below the category button alone
// when a flag category hides the strip.
constexpr int kRowsTop = kPageTop + 96 + 40;
constexpr int kFlaggedRowsTop = kPageTop + 48 + 40;

class ClientBrixStrategyRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // The number that ends the text just before the tail in what was last awaited.
    int LastNumberBefore(const std::string& tail) const
    {
        const std::string text = client->Text().substr(0, seenUpTo);
        const size_t at = text.rfind(tail);
        size_t start = at;
        while (start != std::string::npos && start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        return at == std::string::npos || start == at ? -1 : std::stoi(text.substr(start, at - start));
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    void PickCategory(int row)
    {
        ClickPage(kCategoryX, kCategoryY);
        ClickPage(kCategoryX, kCategoryRowY + row * 44);
    }
    // Whether the client has drawn the window at its new size: the design's bottom right corner
    // is painted, not left black from the size before.
    bool LaidOut(const SavedPicture& p) const
    {
        return Count(p, X(1820), TopY(900), X(1900), TopY(980), [](Rgb c) { return c[0] + c[1] + c[2] > 24; }) > 0;
    }
    // The list's rows in sight from the top down, as many as wanted, show their amounts and minute
    // lines: the list's light text then, else nothing.
    int RowsText(const SavedPicture& p, int top, int rows) const
    {
        const int wanted = std::min(rows, RowsInSight(top));
        return RowsDrawn(p, 0, top, wanted) >= wanted ? ListText(p) : 0;
    }
    // Light (text) pixels of the list column under the strip.
    int ListText(const SavedPicture& p) const
    {
        return Count(p, X(0), TopY(kPageTop + 140), X(560), TopY(kPageTop + 400), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
};

TEST_F(ClientBrixStrategyRoad, ALiveGroupTheSelectionAndAFlagCategoryAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    // Edition 1 from the top bar's product list.
    ClickPage(324, 24);
    ClickPage(324, 50 + 44 + 22);
    ASSERT_TRUE(Await("main frame: product 1 started", 90)) << client->Text();

    // The first live group: the stocks its destination's messages carry.
    ClickMenu(5);
    ASSERT_TRUE(Await("brix strategy: page shown in category 0 mode 0")) << client->Text();
    // The subscription may be made before its first message: the list fills when that comes.
    int rows = 0;
    for (const auto until = std::chrono::steady_clock::now() + kAnswerWait; rows <= 0 && std::chrono::steady_clock::now() < until;) {
        ASSERT_TRUE(Await(" rows of the stream")) << client->Text();
        rows = LastNumberBefore(" rows of the stream");
    }
    EXPECT_GT(rows, 0) << client->Text();
    // A signal row follows each stock's: the first stock's row is awaited.
    const auto live = [this](const SavedPicture& p) { return RowsText(p, kRowsTop, 1); };
    ShotWhen("client_brix_strategy_live", [&](const SavedPicture& p) { return live(p) > 200; });
    WalkSizes("client_brix_strategy_live", [&](const SavedPicture& p) { return LaidOut(p) ? live(p) : 0; }, 200);

    // The selection category: its first group asks the Brixwold service.
    PickCategory(1);
    ASSERT_TRUE(Await("brix strategy: asked for group 6504")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    const int selected = LastNumberBefore(" stocks listed");
    EXPECT_GT(selected, 0);
    ShotWhen("client_brix_strategy_selection", [&](const SavedPicture& p) { return RowsText(p, kRowsTop, selected) > 200; });

    // A flag category: no strip, the flagged stocks.
    PickCategory(2);
    ASSERT_TRUE(Await(" flagged stocks of category 2")) << client->Text();
    const int flagged = LastNumberBefore(" flagged stocks of category 2");
    const auto flaggedList = [&](const SavedPicture& p) { return RowsText(p, kFlaggedRowsTop, flagged); };
    ShotWhen("client_brix_strategy_flagged", [&](const SavedPicture& p) { return flaggedList(p) > 200; });
    WalkSizes("client_brix_strategy_flagged", [&](const SavedPicture& p) { return LaidOut(p) ? flaggedList(p) : 0; }, 200);
    Finish();
}

} // namespace
