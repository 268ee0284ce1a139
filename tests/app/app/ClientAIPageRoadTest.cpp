// The client program on a virtual display against the simulator, driven by real X input through
// edition 1's AI robot page: the long side's stocks tagged with their sources, then the short
// side's; 2330 opened from the list by the arrow keys and its KAMA tab with the minutes' candles,
// KAMA bands, gauges, book and ticks. Each stage is walked at 1920x1024, 1280x720 and 2560x1440.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

constexpr int kPageTop = 140;
// The side buttons and the KAMA tab's button, below the page's top.
constexpr int kLongButtonX = 176;
constexpr int kShortButtonX = 260;
constexpr int kSideButtonY = 24;
constexpr int kKamaTabX = 1092;
// The analysis tab's area on this page: right of the sources and the stock list.
constexpr int kTabLeft = 775;
constexpr int kTabTop = kPageTop + 140;

class ClientAIPageRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    bool LaidOut(const SavedPicture& p) const
    {
        return Count(p, X(1820), TopY(900), X(1900), TopY(980), [](Rgb c) { return c[0] + c[1] + c[2] > 24; }) > 0;
    }
    // Light pixels of the sources' column and the stock list's.
    int ListText(const SavedPicture& p) const
    {
        return Count(p, X(0), TopY(kPageTop + 48), X(774), TopY(kPageTop + 500), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    // Red and green pixels of the KAMA tab (candles, bands, ring, book).
    int TabColour(const SavedPicture& p) const
    {
        return Count(p, X(kTabLeft), TopY(kTabTop), X(1920), TopY(1024), [](Rgb c) { return Red(c) || Green(c); });
    }
    // The stock the page opened last.
    std::string LastOpened() const
    {
        const std::string text = client->Text();
        const std::regex line("AIPageframeUI: opened (\\S+)");
        std::string last;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            last = (*it)[1];
        return last;
    }
    // The symbols the last composition of the side listed, in the list's order.
    std::vector<std::string> Composed(const std::string& side) const
    {
        std::smatch match;
        const std::string text = client->Text();
        std::vector<std::string> symbols;
        std::string last;
        const std::regex line("ai: " + side + " side composed, \\d+ rows:([ 0-9A-Z]*)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            last = (*it)[1];
        std::istringstream in(last);
        for (std::string symbol; in >> symbol;)
            symbols.push_back(symbol);
        return symbols;
    }
};

TEST_F(ClientAIPageRoad, TheLongAndShortSidesThen2330AndItsKamaTabAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    PickProduct(1);
    ASSERT_TRUE(Await("main frame: product 1 started", 90)) << client->Text();

    // Menu page 9 is the eighth button of edition 1's menu.
    ClickPage(16 + 7 * 120 + 60, 72);
    ASSERT_TRUE(Await("ai: long side composed", 90)) << client->Text();
    EXPECT_FALSE(Composed("long").empty()) << client->Text();
    ShotWhen("client_ai_long", [this](const SavedPicture& p) { return ListText(p) > 400; });
    WalkSizes("client_ai_long", [this](const SavedPicture& p) { return LaidOut(p) ? ListText(p) : 0; }, 400);

    ClickPage(kShortButtonX, kPageTop + kSideButtonY);
    ASSERT_TRUE(Await("ai: short side composed", 90)) << client->Text();
    ShotWhen("client_ai_short", [this](const SavedPicture& p) { return ListText(p) > 400; });
    WalkSizes("client_ai_short", [this](const SavedPicture& p) { return LaidOut(p) ? ListText(p) : 0; }, 400);

    // 2330 is on the side it moves to (the watch-list robot names it); the arrow keys walk the
    // list down to it.
    std::vector<std::string> rows = Composed("short");
    if (std::find(rows.begin(), rows.end(), "2330") == rows.end()) {
        ClickPage(kLongButtonX, kPageTop + kSideButtonY);
        ASSERT_TRUE(Await("ai: long side composed", 90)) << client->Text();
        rows = Composed("long");
    }
    const auto target = std::find(rows.begin(), rows.end(), "2330");
    ASSERT_NE(target, rows.end()) << client->Text();
    // The composition opened a row (the first, or the stock open before when it is listed); the
    // minute's chain may compose the list again on the way, so each step starts from the stock
    // opened last.
    Pause(1500);
    for (int step = 0; step < 3 * static_cast<int>(rows.size()) && LastOpened() != "2330"; ++step) {
        const auto current = std::find(rows.begin(), rows.end(), LastOpened());
        ASSERT_NE(current, rows.end()) << client->Text();
        Pause(700);
        Keys({ current < target ? "Down" : "Up" });
        Pause(300);
    }
    ASSERT_EQ(LastOpened(), "2330") << client->Text();

    ClickAndWait([&] { ClickPage(kKamaTabX, kPageTop + kTabButtonY); }, "AnalyseBrixKamaUI: 2330 with");
    ASSERT_TRUE(Await("AnalyseBrixKamaUI: 2330 kama for", 60)) << client->Text();
    ShotWhen("client_ai_kama", [this](const SavedPicture& p) { return TabColour(p) > 3000; });
    WalkSizes("client_ai_kama", [this](const SavedPicture& p) { return LaidOut(p) ? TabColour(p) : 0; }, 1000);
    Finish();
}

} // namespace
