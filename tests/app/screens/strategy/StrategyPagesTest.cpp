// The product's strategy and pool pages on the headless host: the groups of each function with
// their marks and toggles, the strip's taps and drags and its whole tabs at every window size, the
// timed requests on the Taiwan clock, the symbols sent for matches and the fall back to quotes, the
// sentiment bar, and the manual behind the info button.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/dialogs/FakePlatform.h"
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/strategy/StripTaps.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/RecordingDisplay.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/strategy/PoolTavPageframeUI.h"
#include "screens/strategy/PowerTavPageframeUI.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "ui/GameContext.h"

#include <gtest/gtest.h>

namespace {

// Opens the page for product 2 and plays the service's part: a test fills a list or text in the
// hub, posts the matching ready event with PageTag(), runs a frame, and then looks at the requests
// sent, the countdown or the rows. Clicks and taps on the group strip drive the rest, through the
// helpers in striptest. Where the time of day decides the result, the Taiwan clock is frozen
// before the page opens. The classes derived from this one run the same page through tables of
// request windows and sentiment bodies.
class StrategyPages : public PageFrameFixture {
protected:
    template <typename Page>
    Page* OpenPage()
    {
        hub().productType = 2;
        Page* page = OpenFrame<Page>();
        // Ten frames are enough for the first timed request to go out: the pool test finds the
        // request for group 903 already sent when this returns. Tests that count later requests
        // therefore clear the log first.
        Frames(10);
        return page;
    }
    static std::vector<std::string> Codes(const ViewPageframeUI& page) { return striptest::Codes(page); }
    static StrategyGroupItem* Item(const ViewPageframeUI& page, std::size_t index) { return striptest::Item(page, index); }
    static void Tap(PowerTavPageframeUI& page, const StrategyGroupItem& item) { striptest::Tap(page.Strip(), item); }
    // The key is eight digits of date, four of time, then the symbol: "2025031209302330" is
    // 2025-03-12, 09:30, stock 2330. A key of the date alone carries no symbol.
    void AddHistory(const std::string& key)
    {
        auto* row = new GameCenter::StrategyHistory;
        row->key = key;
        hub().signalHistoryList.PushBack(row);
    }
};

TEST_F(StrategyPages, EachFunctionListsItsGroupsWithMarksAndToggles)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "901", "902", "907", "908", "909", "910" }));
    ASSERT_NE(page->GetCurrentGroup(), nullptr);
    EXPECT_EQ(page->GetCurrentGroup()->id, "901");
    auto* history = ControlOf<VC_Button>(*page, "HistoryButton");
    auto* tomorrow = ControlOf<VC_Button>(*page, "TomorrowButton");
    EXPECT_TRUE(history->IsVisible());
    EXPECT_TRUE(tomorrow->IsVisible());

    Click(ControlOf(*page, "FuncButton2"));
    EXPECT_EQ(page->GetFunctionIndex(), 2);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "203", "204", "205", "206" }));
    // Marks count from 1 while the groups count from 0, so 203 to 206 carry marks 1 to 4.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Item(*page, k)->mark, static_cast<int>(k) + 1);
    // A group with history and a mark offers history only.
    EXPECT_TRUE(history->IsVisible());
    EXPECT_FALSE(tomorrow->IsVisible());

    // Each marked group paints its own quarter of the mark picture.
    RecordingChartPainter painter;
    page->Strip().SetPainter(painter);
    page->Strip().Draw();
    auto* markPanel = ControlOf(*page, "GroupMarkPanel");
    EXPECT_EQ(painter.StampsOf(markPanel).size(), 4u);

    // A group without history hides both toggles.
    Click(ControlOf(*page, "FuncButton1"));
    // The group at index 3 is chosen directly, without a tap, so the check does not depend on
    // whether the strip shows it.
    page->SelectGroup(Item(*page, 3));
    EXPECT_FALSE(history->IsVisible());
    EXPECT_FALSE(tomorrow->IsVisible());
}

// A group the strip's right edge would cut is not shown until the strip is scrolled to it, and the
// scroll bar under the strip tells that it goes on; what is shown stands whole inside the strip
// (measured on the recording display, ten pixels a byte).
TEST_F(StrategyPages, AGroupTheStripsEdgeWouldCutWaitsUntilTheStripIsScrolledToIt)
{
    // Made before the page opens, so that the tabs are laid out with this display's text widths
    // and the sums below hold.
    RecordingDisplayScope scope;
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Codes(*page).size(), 6u);
    const VC_Control* panel = page->Strip().Panel();
    const VC_Control* button = ControlOf(*page, "GroupButton");
    ASSERT_GT(page->Strip().ScrollRange(), 0) << "six groups do not fit the strip";
    EXPECT_TRUE(ControlOf(*page, "ScrollBar")->IsVisible());
    RecordingChartPainter painter;
    page->Strip().SetPainter(painter);
    const int right = panel->GetLeft() + panel->GetWidth();
    // Draws the strip once and returns the captions of the tabs in it, checking each tab's edges
    // on the way. The painter is cleared first, or the stamps of the previous call would be
    // counted again.
    const auto shown = [&] {
        painter.Clear();
        page->Strip().Draw();
        std::vector<std::string> names;
        for (const auto* stamp : painter.StampsOf(button)) {
            // End marks are stamped from the same template button as the tabs but are not groups,
            // so they are left out of the names.
            if (striptest::IsEndMark(stamp->caption))
                continue;
            SCOPED_TRACE(stamp->caption);
            EXPECT_GE(stamp->left, panel->GetLeft());
            // A tab is as wide as its text plus the template's height: a caption of 12 bytes takes
            // 120 pixels and that height on top. The sum may touch the panel's right edge but not
            // pass it.
            EXPECT_LE(stamp->left + static_cast<int>(stamp->caption.size()) * 10 + button->GetHeight(), right);
            names.push_back(stamp->caption);
        }
        return names;
    };
    const std::vector<std::string> first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 6u);
    EXPECT_EQ(first.front(), Item(*page, 0)->displayName);
    // The group past the edge takes no tap where it would stand.
    const StrategyGroupItem& hidden = *Item(*page, first.size());
    Tap(*page, hidden);
    EXPECT_EQ(page->GetCurrentGroup()->id, "901");

    auto* bar = ControlOf<VC_Scrollbar>(*page, "ScrollBar");
    // ScrollRange is the largest offset, so this position is the far end of the strip.
    bar->SetPosition(page->Strip().ScrollRange());
    const std::vector<std::string> last = shown();
    EXPECT_EQ(last.back(), Item(*page, 5)->displayName) << "scrolled to its end the strip shows its last group whole";
}

// The quadrants' four groups stand whole beside the one toggle they have, and no tab of the band is
// cut, at the smallest and the largest window.
TEST_F(StrategyPages, TheGroupTabsStandWholeBesideTheTogglesAtTheSmallestAndLargestWindow)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Each size gets a new host and a page opened on it, so no layout is carried over from the
        // size before.
        Host(width, height);
        PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
        ASSERT_NE(page, nullptr);
        for (const int function : { 0, 2 }) {
            SCOPED_TRACE(function);
            Click(ControlOf(*page, "FuncButton" + std::to_string(function)));
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            EXPECT_EQ(striptest::BandFindings(record, "PowerTavPageframeUI"), "");
            const std::vector<std::string> tabs = striptest::ShownTabs(record, "PowerTavPageframeUI");
            // Function 2 must show all four names. How many tabs of function 0 fit depends on the
            // window, so for it only an empty band is an error.
            if (function == 2) {
                EXPECT_EQ(tabs, (std::vector<std::string> { "第一象限", "第二象限", "第三象限", "第四象限" }));
                const VC_Control* strip = page->Strip().Panel();
                EXPECT_LE(strip->GetLeft() + strip->GetWidth(), ControlOf(*page, "HistoryButton")->GetLeft());
            } else {
                EXPECT_FALSE(tabs.empty());
            }
        }
    }
}

TEST_F(StrategyPages, ATapOnAnotherGroupAsksForItSoonAndADragOrATapOnTheCurrentOneDoesNot)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    Frames(10);
    // The requests of the opening are dropped, so that those found below come from the taps alone.
    connection.sent.clear();

    Tap(*page, *Item(*page, 0));
    Frames(10);
    EXPECT_TRUE(TakeSent("historyToday").empty()) << "the current group is not asked for again";

    Tap(*page, *Item(*page, 2));
    EXPECT_EQ(page->GetCurrentGroup()->id, "907");
    EXPECT_TRUE(Item(*page, 2)->selected);
    EXPECT_FALSE(Item(*page, 0)->selected);
    // A tap does not send at once: it sets the countdown, and the request leaves when that runs
    // out within the next ten frames.
    EXPECT_GT(page->GetRequestCountdown(), 0.0f);
    Frames(10);
    EXPECT_EQ(TakeSent("joker/historyToday/907").size(), 1u);

    // A drag longer than the threshold that ends where it began selects nothing.
    GroupStrip& strip = page->Strip();
    const StrategyGroupItem& fourth = *Item(*page, 3);
    const int x = fourth.stripX + fourth.stripWidth / 2 - strip.ScrollPosition();
    strip.Down(x, 10);
    // Once the pointer has gone past the threshold the gesture stays a drag, even though the next
    // move brings it back to where it went down. Judging by the distance at release would make
    // this a tap on the fourth group.
    strip.Move(x + DragThresholdY + 30, 10);
    strip.Move(x, 10);
    strip.Up(x, 10);
    EXPECT_EQ(page->GetCurrentGroup()->id, "907");
}

TEST_F(StrategyPages, AnotherGroupAndAShowStartTheListUnfiltered)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);

    // Index 0 means no filter, so the test sets other values, 3 here and 2 before the hide, to
    // make a reset visible.
    list->SetFilterIndex(3);
    Tap(*page, *Item(*page, 0));
    EXPECT_EQ(list->GetFilterIndex(), 3) << "a tap on the current group keeps the filter";
    Tap(*page, *Item(*page, 2));
    EXPECT_EQ(list->GetFilterIndex(), 0);

    list->SetFilterIndex(2);
    // The group stays the same across this hide and show, so the reset that follows comes from the
    // show and not from a change of group.
    page->SetVisible(false);
    page->SetVisible(true);
    Frames(4);
    EXPECT_EQ(list->GetFilterIndex(), 0);
}

TEST_F(StrategyPages, TheStripScrollsOnlyWhenItsGroupsDoNotFit)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    const VC_Control* panel = page->Strip().Panel();
    int total = 0;
    for (const auto& item : page->GetGroupItems())
        total += item->stripWidth;
    // The range is what sticks out of the panel, never below zero: tabs of 700 pixels in a panel
    // of 600 scroll by 100, tabs of 500 do not scroll.
    EXPECT_EQ(page->Strip().ScrollRange(), std::max(0, total - panel->GetWidth()));
    // Each entry is as wide as its name and the template's height, and they stand edge to edge.
    const int margin = ControlOf(*page, "GroupButton")->GetHeight();
    int x = 0;
    for (const auto& item : page->GetGroupItems()) {
        EXPECT_EQ(item->stripX, x);
        EXPECT_GT(item->stripWidth, margin);
        x += item->stripWidth;
    }
    // A point exactly on the border between two entries hits neither.
    const StrategyGroupItem& second = *Item(*page, 1);
    // stripX counts from the start of the strip's content; adding the panel's left edge and taking
    // off the scroll position gives the coordinate HitTest expects.
    const int border = panel->GetLeft() + second.stripX - page->Strip().ScrollPosition();
    EXPECT_EQ(page->Strip().HitTest(border, panel->GetTop() + panel->GetHeight() / 2), nullptr);
    // The left border is not part of a tab, so the second one can first be hit one pixel further
    // right.
    EXPECT_EQ(page->Strip().HitTest(border + 1, panel->GetTop() + panel->GetHeight() / 2), &second);
}

// function is the number of the FuncButton and group the index within that function's groups.
// history is the state given to the history button, and rearmed the countdown in seconds expected
// once the first request has gone.
struct RearmCase {
    const char* name;
    int function;
    std::size_t group;
    int hour, minute, second;
    bool history;
    float rearmed; // 0: not asked for again
};

class StrategyRearm : public StrategyPages, public ::testing::WithParamInterface<RearmCase> { };

TEST_P(StrategyRearm, TheGroupIsAskedForAgainOnlyInsideItsWindow)
{
    const RearmCase& c = GetParam();
    // Frozen before the page opens, because the opening already sends a request and arms the next
    // one by the time of day.
    TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute, c.second));
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    Click(ControlOf(*page, "FuncButton" + std::to_string(c.function)));
    // Index 0 is already current after the click on the function, and a tap on the current group
    // asks for nothing, so only other groups are tapped.
    if (c.group > 0)
        Tap(*page, *Item(*page, c.group));
    ASSERT_EQ(page->GetCurrentGroup(), Item(*page, c.group));
    // The button's state is set without calling OnHistoryClick, so the frames below see history
    // mode without the click's own effects.
    ControlOf<VC_Button>(*page, "HistoryButton")->SetDown(c.history);
    Frames(10);
    // The ten frames use up a little of the new countdown, hence the tolerance of 0.2 seconds.
    // Outside the window nothing is armed, and the countdown stays at zero or below.
    if (c.rearmed > 0)
        EXPECT_NEAR(page->GetRequestCountdown(), c.rearmed, 0.2f) << c.name;
    else
        EXPECT_LE(page->GetRequestCountdown(), 0.0f) << c.name;
}

// The cases stand on both sides of each limit: 901 is asked for again at 09:59:30 but not at
// 10:00:00, a joker group at 13:30:00 but not at 13:31:00. The cow-bear group is armed before the
// open too, at 08:50.
INSTANTIATE_TEST_SUITE_P(Windows, StrategyRearm,
    ::testing::Values(RearmCase { "901 at 09:00", 0, 0, 9, 0, 0, false, 60 },
        RearmCase { "901 at 09:59", 0, 0, 9, 59, 30, false, 60 },
        RearmCase { "901 at 10:00", 0, 0, 10, 0, 0, false, 0 },
        RearmCase { "joker at 13:30", 0, 2, 13, 30, 0, false, 60 },
        RearmCase { "joker history at 11:00", 0, 2, 11, 0, 0, true, 60 },
        RearmCase { "joker at 13:31", 0, 2, 13, 31, 0, false, 0 },
        RearmCase { "cow-bear at 10:00", 1, 0, 10, 0, 0, false, 60 },
        RearmCase { "cow-bear at 08:50, counting towards the open", 1, 0, 8, 50, 0, false, 60 }),
    [](const auto& info) {
        std::string name = info.param.name;
        // A test name may hold only letters, digits and underscores, so "901 at 09:00" becomes
        // "901_at_09_00". The cast is needed because std::isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(StrategyPages, NoRearmOnADayWithoutTrading)
{
    // 09:30 lies inside the window of group 901, so only the trading-day flag can keep the
    // countdown from being armed.
    TaiwanClock::Freeze(TaiwanMoment(9, 30));
    hub().isTradingDay.Set(false);
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    Frames(10);
    EXPECT_LE(page->GetRequestCountdown(), 0.0f);
}

TEST_F(StrategyPages, ThePoolIsAskedForAgainThirtySecondsAfterEachHalfHour)
{
    // The argument is a count of seconds and the result runs to 30 seconds past the next half
    // hour: 600 gives 1800 - 600 + 30 = 1230, and 1801 gives 3600 - 1801 + 30 = 1829. Exactly on a
    // half hour, at 0 or 1800, the wait is only the 30 seconds.
    for (const auto& [since, delay] : { std::pair { 0L, 30.0f }, std::pair { 600L, 1230.0f }, std::pair { 1800L, 30.0f }, std::pair { 1801L, 1829.0f } })
        EXPECT_FLOAT_EQ(PoolTavPageframeUI::NextPoolDelay(since), delay) << since;

    TaiwanClock::Freeze(TaiwanMoment(9, 10));
    PoolTavPageframeUI* page = OpenPage<PoolTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "903", "904" }));
    EXPECT_EQ(TakeSent("strategyLongShortList/903/").size(), 1u);
    // 09:10 is 600 seconds past the hour, the second pair above; the tolerance covers the frames
    // run since the request left.
    EXPECT_NEAR(page->GetRequestCountdown(), 1230.0f, 0.5f) << "next at 09:30:30";
    Click(ControlOf(*page, "FuncButton1"));
    EXPECT_EQ(Codes(*page), (std::vector<std::string> { "905", "906" }));
}

TEST_F(StrategyPages, TheSymbolsGoOnceEachAndAnEmptyMatchFallsBackToQuotes)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    connection.sent.clear();
    // The list is emptied first, so that the body is built from the keys added here and nothing
    // else.
    hub().signalHistoryList.Clear();
    AddHistory("2025031209302330");
    AddHistory("2025031209312330");
    AddHistory("20250312");     // no symbol
    AddHistory("2025031209332317");
    AddHistory("202503120934233");
    // The symbol is whatever follows the twelfth digit, so the last key gives the three characters
    // 233. A repeated symbol is sent once, at the place where it first came.
    EXPECT_EQ(page->SymbolsBody(), R"({"symbols":["2330","2317","233"]})");

    Post(EventTavStrategyHistoryTodayReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("api/cowbear/match").size(), 1u);
    // The text is stored before the event is posted, because the event carries only a status and a
    // tag and the page reads the match from the hub.
    hub().cowbearMatchText.Set(R"({"data":[]})");
    Post(EventTavCowbearMatchReady, 0, 0, PageTag());
    Frames(1);
    const auto quotes = TakeSent("api/stock/quote");
    ASSERT_EQ(quotes.size(), 1u);
}

TEST_F(StrategyPages, AMatchAskedBeforeTheGroupWasChosenAgainIsNotApplied)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    hub().signalHistoryList.Clear();
    AddHistory("2025031209302330");
    Post(EventTavStrategyHistoryTodayReady, 0, 0, PageTag());
    Frames(1);
    ASSERT_EQ(TakeSent("api/cowbear/match").size(), 1u);
    // Kept because the tag belongs to the current selection: once the group is chosen again
    // PageTag() returns another one, and this old tag marks late answers.
    const std::string before = PageTag();
    // A step refused for the token: the new token re-enters the page, the group is chosen again
    // and its signals are gone.
    Post(EventTavJokerHistoryReady, 401, 0, before);
    Frames(1);
    // Posted without a tag, since a new token concerns the whole page and not one selection.
    Post(EventTavTokenReady, 0, 0);
    Frames(1);
    EXPECT_EQ(hub().signalHistoryList.Count(), 0);
    connection.sent.clear();
    // The match asked before arrives now: nothing is built from the emptied list, and its empty
    // match asks for no quotes of it.
    hub().cowbearMatchText.Set(R"({"data":[]})");
    Post(EventTavCowbearMatchReady, 0, 0, before);
    Frames(1);
    EXPECT_TRUE(TakeSent("api/stock/quote").empty());
    // The group's own chain goes on: its history, then its match.
    Frames(10);
    // The order matters: the history goes out first when the countdown ends, and the match is
    // asked for only after the history has come, as the next post shows.
    EXPECT_EQ(TakeSent("api/strategy/historyToday/901").size(), 1u);
    AddHistory("2025031209302330");
    Post(EventTavStrategyHistoryTodayReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("api/cowbear/match").size(), 1u);
    // cowbearMatchText still holds the empty match stored above. The same text was ignored under
    // the old tag; under the current one, with a symbol in the list, it leads to the quotes.
    Post(EventTavCowbearMatchReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_EQ(TakeSent("api/stock/quote").size(), 1u) << "the current selection's empty match falls back to quotes";
}

TEST_F(StrategyPages, AnEmptyHistoryFillsTheListWithoutAskingForMore)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    connection.sent.clear();
    hub().signalHistoryList.Clear();
    // With no signals there are no symbols to send, so the chain ends at its first step: neither
    // match nor quotes are asked for, and the list is left without rows.
    Post(EventTavStrategyHistoryTodayReady, 0, 0, PageTag());
    Frames(1);
    EXPECT_TRUE(TakeSent("api/cowbear/match").empty());
    EXPECT_TRUE(TakeSent("api/stock/quote").empty());
    EXPECT_TRUE(List()->GetRows().empty());
}

TEST_F(StrategyPages, TomorrowIsRefusedDuringTheSessionOfATradingDay)
{
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    auto* tomorrow = ControlOf<VC_Button>(*page, "TomorrowButton");
    // A real click flips a toggle before its handler runs, so the test presses the button first.
    // At 10:00 the handler has to lift it again.
    tomorrow->SetDown(true);
    page->OnTomorrowClick();
    EXPECT_FALSE(tomorrow->IsDown());

    // The page stays open while the clock moves on, so the time has to be read at the click and
    // not when the page was opened.
    TaiwanClock::Freeze(TaiwanMoment(13, 0));
    auto* history = ControlOf<VC_Button>(*page, "HistoryButton");
    // History is pressed beforehand, so that the handler can be seen to lift it when it accepts
    // tomorrow.
    history->SetDown(true);
    tomorrow->SetDown(true);
    page->OnTomorrowClick();
    EXPECT_TRUE(tomorrow->IsDown());
    EXPECT_FALSE(history->IsDown()) << "history mode off, today asked for again";
    EXPECT_GT(page->GetRequestCountdown(), 0.0f);
}

// down and up are percentages from 0 to 100. A null downLabel also selects the branch of the test
// that expects a plain bar, where restLabel and markerDown are not looked at.
struct SentimentCase {
    const char* body;
    float down;
    float up;
    const char* downLabel; // null: labels and marker hidden
    const char* restLabel;
    bool markerDown;
};

class SentimentBars : public StrategyPages, public ::testing::WithParamInterface<SentimentCase> { };

TEST_P(SentimentBars, TheBarLabelsAndMarkerFollowTheShares)
{
    const SentimentCase& c = GetParam();
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    SentimentBar& bar = page->Sentiment();
    RecordingChartPainter painter;
    bar.SetPainter(painter);
    bar.Apply(c.body);
    EXPECT_FLOAT_EQ(bar.DownShare(), c.down);
    EXPECT_FLOAT_EQ(bar.UpShare(), c.up);
    auto* panel = ControlOf(*page, "EmotionPanel");
    auto* marker = ControlOf<VC_Button>(*page, "EmotionButton");
    auto* down = ControlOf<VC_Label>(*page, "EmotionGLabel");
    auto* rest = ControlOf<VC_Label>(*page, "EmotionRLabel");
    bar.Draw();
    if (!c.downLabel) {
        EXPECT_FALSE(marker->IsVisible());
        EXPECT_FALSE(down->IsVisible());
        EXPECT_FALSE(rest->IsVisible());
        // Without a split the bar is one fill over the panel's whole width. The count is asserted
        // because the next lines index into the list.
        ASSERT_EQ(painter.fills.size(), 1u);
        EXPECT_NEAR(painter.fills[0].colour.r, 48 / 255.0f, 1e-3);
        EXPECT_FLOAT_EQ(painter.fills[0].width, static_cast<float>(panel->GetWidth()));
        return;
    }
    EXPECT_TRUE(marker->IsVisible());
    EXPECT_EQ(down->GetCaption(), c.downLabel);
    EXPECT_EQ(rest->GetCaption(), c.restLabel);
    EXPECT_EQ(marker->IsDown(), c.markerDown);
    EXPECT_EQ(marker->GetCaption(), GetString(c.markerDown ? 8207 : 8206));
    // The border between the shares: a panel at 100, 200 wide, with a down share of 40 has it at
    // 100 + 80 = 180.
    const float border = static_cast<float>(panel->GetLeft()) + static_cast<float>(panel->GetWidth()) * c.down / 100;
    const int w = marker->GetWidth();
    // The marker stands on the side of the larger share, half its width away from the border. With
    // a marker 20 wide and the border at 180 it starts at 190 for up; for down it starts at 150
    // and ends at 170. The halves are integer divisions, so the test has to round in the same way
    // as the bar.
    EXPECT_EQ(marker->GetLeft(), static_cast<int>(c.markerDown ? border - static_cast<float>(3 * w / 2) : border + static_cast<float>(w / 2)));
    // The down share is painted first, from green 169, and the up share second, from red 225; the
    // order of the fills is part of the check.
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_NEAR(painter.fills[0].width, panel->GetWidth() * c.down / 100, 1e-3);
    EXPECT_NEAR(painter.fills[0].colour.g, 169 / 255.0f, 1e-3);
    EXPECT_NEAR(painter.fills[1].colour.r, 225 / 255.0f, 1e-3);
}

// The content is JSON inside a JSON string, so it is parsed twice; figures may be numbers or
// strings, in either order. An equal split puts the marker on the down side. Two zeros, an empty
// object, an empty body and one cut off in the middle all give the plain bar.
INSTANTIATE_TEST_SUITE_P(Bodies, SentimentBars,
    ::testing::Values(SentimentCase { R"({"content":"{\"up_p\":60,\"down_p\":40}"})", 40, 60, "40.00%", "60.00%", false },
        SentimentCase { R"({"content":"{\"up_p\":\"50\",\"down_p\":\"50\"}"})", 50, 50, "50.00%", "50.00%", true },
        SentimentCase { R"({"content":"{\"up_p\":100,\"down_p\":0}"})", 0, 100, "0.00%", "100.00%", false },
        SentimentCase { R"( {"content" : "{\"down_p\": 62.5, \"up_p\": 37.5}"} )", 62.5f, 37.5f, "62.50%", "37.50%", true },
        SentimentCase { R"({"content":"{\"up_p\":0,\"down_p\":0}"})", 0, 0, nullptr, nullptr, false },
        SentimentCase { R"({"content":"{}"})", 0, 0, nullptr, nullptr, false },
        SentimentCase { "", 0, 0, nullptr, nullptr, false },
        SentimentCase { "{\"content\":\"{\\\"up_p\\\":6", 0, 0, nullptr, nullptr, false }));

// With no message of the day to show, the reset leaves the bar grey without labels: a split
// at 50 % would read as the market's figures.
TEST_F(StrategyPages, TheDailyResetWithNoMessageOfTheDayShowsNoSplit)
{
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    // A real split is applied first, so that the zeros after the reset show it was cleared and not
    // merely never set.
    page->Sentiment().Apply(R"({"content":"{\"up_p\":70,\"down_p\":30}"})");
    Post(EventDailyReset);
    Frames(1);
    EXPECT_FLOAT_EQ(page->Sentiment().DownShare(), 0);
    EXPECT_FLOAT_EQ(page->Sentiment().UpShare(), 0);
    EXPECT_FALSE(ControlOf<VC_Label>(*page, "EmotionGLabel")->IsVisible());
    EXPECT_FALSE(ControlOf<VC_Label>(*page, "EmotionRLabel")->IsVisible());
    EXPECT_GT(page->GetRequestCountdown(), 0.0f) << "the group is asked for again";
}

// The parameter dialog's backdrop dims all of the window under it, the page's stock column
// included, and nothing outside the dialog is drawn over it, at the smallest and largest window.
TEST_F(StrategyPages, TheParameterDialogsBackdropDimsTheWholeWindowUnderIt)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
        ASSERT_NE(page, nullptr);
        Click(ControlOf(*page, "SettingButton"));
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        // Without this check a dialog that failed to open would leave no dimming findings, and the
        // test would pass for the wrong reason.
        ASSERT_TRUE(record.Shows("ParameterPickUI"));
        std::string dimming;
        // Only findings of the "dim" rule count here. Their texts are joined, so that a failure
        // prints what was drawn over the backdrop.
        for (const screencheck::Finding& finding : screencheck::Checker().Check(record)) {
            if (finding.rule == "dim")
                dimming += finding.Text() + "\n";
        }
        EXPECT_EQ(dimming, "");
        // The width is part of the name, so the second size does not overwrite the first one's
        // picture.
        Save("powertav_parameters_" + std::to_string(width));
    }
}

// The page's info button opens its manual, a page of the configured file server, in the desktop's
// browser; a link that is no web address goes nowhere, and the window is told why rather than
// nothing happening.
std::vector<std::string> g_told;

TEST_F(StrategyPages, TheInfoButtonOpensTheManualOrSaysWhyNot)
{
    FakePlatform platform;
    PowerTavPageframeUI* page = OpenPage<PowerTavPageframeUI>();
    ASSERT_NE(page, nullptr);
    VC_Control* info = ControlOf(*page, "InfoButton");
    ASSERT_NE(info, nullptr);
    // The list is global and outlives the test, so a repeated run in the same process would
    // otherwise start with old messages.
    g_told.clear();
    // The sink sees each text message posted to the window; only those meant to be shown to the
    // user are kept.
    SetUiTextMessageSink([](int id, std::string text, intptr_t, int) {
        if (id == EventShowMessage)
            g_told.push_back(std::move(text));
    });
    // The manual is the configured file server's page, wherever the settings place the server.
    Settings& settings = Settings::Instance();
    // Settings is one instance shared by the whole process, so the old value is kept. It is put
    // back right after the click, ahead of the assertions, because a failed ASSERT leaves the test
    // at once.
    const std::string kept = settings.Get("service.files.base");
    settings.Set("service.files.base", "https://files.example.com/q/files/");
    Click(info);
    settings.Set("service.files.base", kept);
    ASSERT_EQ(platform.documents.size(), 1u);
    EXPECT_EQ(platform.documents.front(), "https://files.example.com/q/files/pages/powertav.html");
    EXPECT_TRUE(g_told.empty());

    // The button's hint holds the link it opens. A plain word there is no web address, so the
    // count of opened documents stays at one and the message is told instead.
    info->SetHint("說明");
    Click(info);
    EXPECT_EQ(platform.documents.size(), 1u);
    EXPECT_EQ(g_told, (std::vector<std::string> { GetString(1057) }));
    SetUiTextMessageSink(nullptr);
}

} // namespace
