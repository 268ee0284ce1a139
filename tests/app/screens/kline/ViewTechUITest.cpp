// The technical-chart screen headless: the indicator set restored per period from the profile
// (a new profile, a stored text, the minute periods sharing one), add, delete, the switch list
// with its picks, the set written to the profile file soon after a change, the stacked sub-panels
// on a recording painter, the detached window's chart share and the detached window of kind 10,
// and the stock's title line readable on its ground on every page that shows it.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/kline/ViewIndependentTechUI.h"
#include "screens/kline/ViewTechUI.h"
#include "ui/StockInfo.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Drives the technical-chart page without a window: OpenTech builds a page for stock 2330, and the
// tests call its handlers directly with the page's own buttons, as a click would. Results are read
// back from three places: the page's panel and check-box state, the in-memory profile records, and
// the profile file on disk. A stored record is one digit per check box in strip order, a dash,
// then one letter per panel slot, where a is an empty slot, b is kind 1, c is kind 2 and so on.
// Records are read when a page opens or a period is selected, so a test sets them before that
// step. The layout and drawing tests use a painter that records calls, or the frame record, in
// place of pixels.
class TechScreen : public KLineFixture {
protected:
    // Clears the pointer before the base class tears down, so that it never outlasts the page it
    // points at.
    void TearDown() override
    {
        tech = nullptr;
        KLineFixture::TearDown();
    }
    // Opens any page type derived from ViewTechUI, so the detached window gets the same start as
    // the page. The stock is set before the page is shown, and one frame runs before the caller
    // looks at it. Open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    template <typename Screen = ViewTechUI>
    Screen* OpenTech(int period = ViewDetailUI::Day)
    {
        auto* page = new Screen();
        EXPECT_TRUE(page->Open(false));
        page->OpenStock("2330", period);
        page->SetVisible(true);
        Frames(1);
        tech = page;
        return page;
    }
    // Switches through the period's button, as a user does, then runs a frame so that the new set
    // is in place when the caller reads it.
    void Select(int period)
    {
        tech->SelectPeriod(tech->PeriodButton(period));
        Frames(1);
    }
    std::vector<int> Panels() const { return { tech->panelTypes.begin(), tech->panelTypes.end() }; }
    // Reads the boxes in strip order, so position i matches digit i of the stored text.
    std::vector<bool> Checked() const
    {
        std::vector<bool> checked;
        for (const CheckStripEntry& entry : tech->checkStrip)
            checked.push_back(entry.box->IsChecked());
        return checked;
    }
    // Takes the row accessor as a member pointer, so one loop counts the visible switch or delete
    // buttons over all kRows rows, including rows without a panel.
    int VisibleRows(VC_Button* (ViewTechUI::*row)(int) const) const
    {
        int count = 0;
        for (int i = 0; i < ViewTechUI::kRows; ++i)
            count += (tech->*row)(i)->IsVisible() ? 1 : 0;
        return count;
    }
    // Reads the file from disk on each call, so it shows what was really written and not what the
    // profile holds in memory. A file that cannot be opened gives an empty string.
    std::string ProfileFile() const
    {
        std::ifstream file(profile->GetProfilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The page opened last, kept under its base type even when it is the detached window.
    ViewTechUI* tech { nullptr };
};

TEST_F(TechScreen, ANewProfileShowsThePeriodsDefaultSets)
{
    OpenTech();
    ASSERT_EQ(tech->checkStrip.size(), 15u);
    // Only the fifth box is ticked, which is the day text 000010000000000.
    std::vector<bool> boll2Only(15, false);
    boll2Only[4] = true;
    EXPECT_EQ(Checked(), boll2Only);
    EXPECT_EQ(tech->checkStrip[4].box, tech->CheckBox(ViewDetailUI::Boll2Check));
    // Five panels take every slot, which is why the add button is hidden below while each panel
    // has a delete button.
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_FALSE(tech->AddButton()->IsVisible());
    EXPECT_EQ(VisibleRows(&ViewTechUI::DeleteButton), 5);
    EXPECT_EQ(tech->SwitchButton(1)->GetCaption(), "MACD");
    EXPECT_EQ(tech->SwitchList()->GetItems().size(), 14u);

    Select(ViewDetailUI::Min5);
    EXPECT_EQ(tech->checkStrip.size(), 8u);
    // The minute periods have their own shorter strip and kinds: the fifth panel is kind 11 where
    // the day set has kind 5.
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3, 4, 11 }));
    EXPECT_EQ(tech->SwitchList()->GetItems().size(), 5u);
    // The list is resized to its rows, so a period with fewer kinds leaves no blank space under
    // the last one.
    EXPECT_EQ(tech->SwitchList()->GetHeight(), 5 * tech->SwitchList()->GetItemHeight());
}

TEST_F(TechScreen, AStoredSetWithEmptySlotsGivesFewerPanels)
{
    // Letters b, c, d give kinds 1, 2, 3, and the two a slots give no panel. The first and last
    // digits tick the first and last boxes, replacing the default tick on the fifth.
    profile->DayRecord = "100000000000001-bcdaa";
    OpenTech();
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE(tech->AddButton()->IsVisible());
    EXPECT_EQ(VisibleRows(&ViewTechUI::SwitchButton), 3);
    EXPECT_TRUE(tech->CheckBox(ViewDetailUI::ShortCheck)->IsChecked()) << "the strip's first box";
    EXPECT_TRUE(tech->CheckBox(ViewDetailUI::VolumeCheck)->IsChecked());
    EXPECT_FALSE(tech->CheckBox(ViewDetailUI::Boll2Check)->IsChecked());

    // No valid letter at all: one panel of KDJ, without a delete button.
    profile->WeekRecord = "00001000-azzzz";
    Select(ViewDetailUI::Week);
    EXPECT_EQ(Panels(), (std::vector<int> { 1 }));
    EXPECT_EQ(VisibleRows(&ViewTechUI::DeleteButton), 0);
}

TEST_F(TechScreen, AddTakesTheFirstKindNotShownAndEveryChangeIsStored)
{
    // The field stored is the record before the add; text is the same record expected after it.
    struct Case {
        int period;
        const char* stored;
        std::vector<int> after;
        std::string text;
    };
    // In the week case kinds 1 to 4 are shown, so 5 is added and the last letter becomes f. A
    // minute period does not offer 5, so the next free kind there is 11, letter l. The day case
    // holds 8, 5, 6, 7, so the lowest kind missing is 1, appended last and not sorted in; its
    // record comes in with six letters and is written back with five. The last case is already
    // full, so the add changes nothing.
    const Case cases[] = {
        { ViewDetailUI::Week, "00001000-bcdea", { 1, 2, 3, 4, 5 }, "00001000-bcdef" },
        { ViewDetailUI::Min15, "00001000-bcdea", { 1, 2, 3, 4, 11 }, "00001000-bcdel" },
        { ViewDetailUI::Day, "000010000000000-ifghaa", { 8, 5, 6, 7, 1 }, "000010000000000-ifghb" },
        { ViewDetailUI::Min1, "00001000-bcdel", { 1, 2, 3, 4, 11 }, "00001000-bcdel" },
    };
    OpenTech();
    for (const Case& c : cases) {
        // All three records get the text, so the period selected next reads it whichever record it
        // uses. Each case's period differs from the one before, which makes Select a real switch.
        profile->DayRecord = profile->WeekRecord = profile->MinRecord = c.stored;
        Select(c.period);
        tech->AddIndicatorPanel(tech->AddButton());
        EXPECT_EQ(Panels(), c.after) << c.stored;
        EXPECT_FALSE(tech->AddButton()->IsVisible()) << c.stored;
        EXPECT_EQ(c.period == ViewDetailUI::Day ? profile->DayRecord
                      : c.period == ViewDetailUI::Week ? profile->WeekRecord
                                                       : profile->MinRecord,
            c.text)
            << c.stored;
    }
    // Minute periods share one set.
    Select(ViewDetailUI::Min60);
    // The one-minute case left its record at bcdel, and the sixty-minute period shows that same
    // set.
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3, 4, 11 }));
}

TEST_F(TechScreen, DeletingDownToOnePanelHidesTheDeleteButtons)
{
    OpenTech(ViewDetailUI::Week);
    // Removing row 1 takes out kind 2 and moves the rows below it up, so the second switch button
    // now carries the caption of kind 3.
    tech->OnDeletePanelClicked(tech->DeleteButton(1));
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 3, 4, 5 }));
    EXPECT_TRUE(tech->AddButton()->IsVisible());
    EXPECT_EQ(tech->SwitchButton(1)->GetCaption(), "RSI");
    // Row 0 is deleted each time: 1, 3, 4, 5 becomes 3, 4, 5, then 4, 5, then 5.
    for (int i = 0; i < 3; ++i)
        tech->OnDeletePanelClicked(tech->DeleteButton(0));
    EXPECT_EQ(Panels(), (std::vector<int> { 5 }));
    EXPECT_EQ(VisibleRows(&ViewTechUI::DeleteButton), 0);
    // The handler is called directly although the button is hidden, so the limit has to hold in
    // the handler itself. A switch button passed as the sender deletes nothing either.
    tech->OnDeletePanelClicked(tech->DeleteButton(0));
    tech->OnDeletePanelClicked(tech->SwitchButton(0));
    EXPECT_EQ(Panels(), (std::vector<int> { 5 })) << "the last panel stays";
    // The one panel left, kind 5, moves to the first slot as f, and the freed slots are filled
    // with a. The check-box digits are unchanged.
    EXPECT_EQ(profile->WeekRecord, "00001000-faaaa");
}

TEST_F(TechScreen, TheSwitchListPicksTheRowsKindAndIgnoresPicksOutsideIt)
{
    OpenTech();
    VC_Button* lowest = tech->SwitchButton(4);
    VC_Listbox* list = tech->SwitchList();
    lowest->SetDown(true); // the click flips a selectable button before its handler runs
    tech->OnSwitchClicked(lowest);
    ASSERT_TRUE(list->IsVisible());
    EXPECT_TRUE(tech->ArrowButton(4)->IsDown());
    EXPECT_EQ(tech->switchRow, 4);
    EXPECT_EQ(list->GetTop(), lowest->GetTop() - list->GetHeight()) << "above the button when below would leave the page";

    // The day list has rows 0 to 13, so these are a missing selection, the first row past the end
    // and one far past it.
    for (int row : { -1, 14, 99 }) {
        list->SetRowIndex(row);
        tech->OnSwitchListPressed();
        EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3, 4, 5 })) << row;
    }
    // The last row, 13, stands for kind 14, stored as the letter o in the fifth slot.
    list->SetRowIndex(13);
    tech->OnSwitchListPressed();
    EXPECT_EQ(Panels(), (std::vector<int> { 1, 2, 3, 4, 14 }));
    EXPECT_EQ(lowest->GetCaption(), "週轉率");
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(lowest->IsDown());
    EXPECT_EQ(profile->DayRecord, "000010000000000-bcdeo");

    // The list left open on the lowest row closes when a delete takes that row away.
    lowest->SetDown(true);
    tech->OnSwitchClicked(lowest);
    tech->OnDeletePanelClicked(tech->DeleteButton(0));
    EXPECT_FALSE(list->IsVisible());
    // Row 4 no longer exists once four panels are left, so a pick arriving late must not write to
    // it or add a fifth panel.
    list->SetRowIndex(0);
    tech->OnSwitchListPressed();
    EXPECT_EQ(Panels(), (std::vector<int> { 2, 3, 4, 14 })) << "no pick past the last panel";

    // A pointer over the charts closes the list too.
    VC_Button* top = tech->SwitchButton(0);
    top->SetDown(true);
    tech->OnSwitchClicked(top);
    const int below = top->GetTop() + top->GetHeight();
    const VC_Control* page = ControlOf(*tech, "BgPanel");
    // Whether the list fits under the top button depends on the page's height, so the expected
    // side is worked out from the same rule: below if it ends inside the page, otherwise above.
    const bool fits = below + list->GetHeight() <= page->GetTop() + page->GetHeight();
    EXPECT_EQ(list->GetTop(), fits ? below : top->GetTop() - list->GetHeight());
    // The control passed is null: any pointer move over a chart closes the list and releases its
    // button, whichever chart it is.
    tech->OnChartPointerMove(nullptr, 10, 10);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(top->IsDown());
}

TEST_F(TechScreen, AChangedSetReachesTheProfileFileSoonAfter)
{
    OpenTech();
    VC_CheckBox* shortBox = tech->CheckBox(ViewDetailUI::ShortCheck);
    // The box is ticked first because the handler takes the state it finds. The first digit then
    // turns to 1 next to the default fifth one.
    shortBox->SetChecked(true);
    tech->OnCheckBoxClick(shortBox);
    EXPECT_EQ(profile->DayRecord, "100010000000000-bcdef");
    // The record in memory changes at once, while the file is written later; the forty frames give
    // the pending save time to run.
    EXPECT_TRUE(tech->ProfileSavePending());
    Frames(40);
    EXPECT_FALSE(tech->ProfileSavePending());
    EXPECT_NE(ProfileFile().find("100010000000000-bcdef"), std::string::npos);
    // The period switch reads the set back, it does not write it.
    Select(ViewDetailUI::Week);
    // Were a period switch to count as a change, each one would cause a file write.
    EXPECT_FALSE(tech->ProfileSavePending());
    Select(ViewDetailUI::Day);
    EXPECT_TRUE(tech->CheckBox(ViewDetailUI::ShortCheck)->IsChecked());
}

TEST_F(TechScreen, FiveStackedPanelsShareTheLowerAreaUnderTheirCaptions)
{
    OpenTech();
    RecordingChartPainter painter;
    tech->SetPainter(&painter);
    // Thirty bars rising from 10 to 39, with chip and K and D values filled in, so the panels have
    // figures to scale and draw.
    BarSeries series(30);
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i].close = series[i].open = series[i].high = series[i].low = 10 + static_cast<float>(i);
        series[i].chips = { 0, 5, 5, 5, 5, 1, 0, 0 };
        series[i].kValue = series[i].dValue = 50;
    }
    tech->bars = series;
    tech->visibleBars = 30;
    // The scales are computed from the bars and the visible count, so both are set before this
    // call.
    tech->ComputeScales();
    // Set straight on the page, past the profile, to choose which five kinds are drawn.
    tech->panelTypes = { 8, 5, 6, 7, 12 };
    VC_Control* lower = ControlOf(*tech, "VolumePanel");
    const auto* viewer = ControlOf<VC_HTMLViewer>(*tech, "SubDescriptionViewer1");
    // One viewer draws all five captions by taking each kind's document in turn. Its own document
    // is remembered here to check that it is put back afterwards.
    HtmlDocument* own = viewer->GetDocument();
    tech->PaintSubCharts(lower);
    // Kept as a float, since the height need not divide by five. With a height of 203 a slot is
    // 40.6, so the fourth panel starts at 121.8; with a separator of 4 its caption is stamped at
    // 125 below the area's top.
    const float slot = static_cast<float>(lower->GetHeight()) / 5;
    const int separator = ControlOf(*tech, "SeperatePanel")->GetHeight();
    const int caption = tech->SwitchButton(0)->GetHeight();
    const auto captions = painter.StampsOf(viewer);
    ASSERT_EQ(captions.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const float offset = static_cast<float>(i) * slot;
        EXPECT_EQ(captions[static_cast<std::size_t>(i)]->top,
            static_cast<int>(static_cast<float>(lower->GetTop()) + offset + static_cast<float>(separator)));
        // Each frame's top grid line lies below the gap and the caption bar.
        const float frameTop = static_cast<float>(lower->GetTop()) + std::trunc(static_cast<float>(separator + caption) + offset);
        bool found = false;
        for (const auto& line : painter.lines)
            found = found || (line.y1 == frameTop && line.y2 == frameTop && line.x1 == lower->GetLeft());
        EXPECT_TRUE(found) << "panel " << i;
    }
    EXPECT_EQ(viewer->GetDocument(), own) << "the viewer gets its own document back";
    // The painter is a local variable and the page outlives it, so the page must let go of it
    // before the test returns.
    tech->SetPainter(nullptr);
}

TEST_F(TechScreen, OnlyThePriceChartReadsThePriceProfile)
{
    OpenTech();
    // The scale runs from 26 at the top to 24 at the bottom, with a single profile level at 24.3.
    tech->priceTop = 26;
    tech->priceBottom = 24;
    tech->priceProfile = { { 24.3f, 1500, 5, false } };
    VC_Control* chart = ControlOf(*tech, "ChartPanel");
    // The level lies (26 - 24.3) / 2, or 85 percent, of the way down; one pixel is taken off to
    // point just above it. On a chart 400 high that is row 339.
    const int y = static_cast<int>((26 - 24.3f) * static_cast<float>(chart->GetHeight()) / 2) - 1;
    const auto* viewer = ControlOf(*tech, "PriceViewer");
    // The same y over the lower area must show nothing, although a level exists at that height on
    // the price chart.
    tech->OnChartPointerMove(ControlOf(*tech, "VolumePanel"), 0, y);
    EXPECT_FALSE(viewer->IsVisible());
    tech->OnChartPointerMove(chart, 0, y);
    EXPECT_TRUE(viewer->IsVisible());
    // Below the price caption when the pointer is in the lower half.
    EXPECT_EQ(viewer->GetTop(), chart->GetTop() + ControlOf(*tech, "SubDescriptionViewer0")->GetHeight());
}

TEST_F(TechScreen, CaptionsFillEveryKindsDocument)
{
    OpenTech();
    BarSeries series(3);
    // Closes are 10, 11 and 12, so the last bar gains 1.00 on 11, which is 9.09 percent.
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i].close = series[i].open = 10 + static_cast<float>(i);
        series[i].chips = { 0, 0, 100, 0, 0, 0, 0, 0 };
        series[i].volume = 1000;
    }
    tech->bars = series;
    auto* viewer = ControlOf<VC_HTMLViewer>(*tech, "SubDescriptionViewer1");
    HtmlDocument* own = viewer->GetDocument();
    // The argument is the index of the bar described, here the newest of the three.
    tech->BuildCaptions(2);
    EXPECT_EQ(viewer->GetDocument(), own) << "the viewer gets its own document back";
    const auto* price = ControlOf<VC_HTMLViewer>(*tech, "SubDescriptionViewer0");
    ASSERT_EQ(price->documentText.size(), 3u);
    EXPECT_NE(price->documentText[1].find("+1.00(+9.09%)"), std::string::npos) << price->documentText[1];
    // Runs from 0, so the number that means an empty slot in a stored set needs a document too.
    for (int kind = 0; kind < ViewTechUI::kKindCount; ++kind)
        ASSERT_NE(tech->IndicatorDoc(kind), nullptr);
}

TEST_F(TechScreen, TheDetachedWindowGivesTheChartMoreRoomWithFewerPanels)
{
    // One stored panel, kind 1, so that the two adds below can step through the chart shares.
    profile->DayRecord = "000010000000000-baaaa";
    auto* window = OpenTech<ViewIndependentTechUI>();
    const auto chartHeight = [&] { return ControlOf(*window, "ChartPanel")->GetHeight(); };
    // The height the chart and the panels share: from the chart's top to the filter panel, less
    // two separators, the time axis and the check strip. It is measured again on each call, since
    // the layout moves with every add.
    const auto free = [&] {
        const auto* chart = ControlOf(*window, "ChartPanel");
        return ControlOf(*window, "FilterPanel")->GetTop() - 2 * ControlOf(*window, "SeperatePanel")->GetHeight()
            - ControlOf(*window, "XPanel")->GetHeight() - chart->GetTop() - ControlOf(*window, "CheckPanel")->GetHeight();
    };
    // The chart's share falls by a tenth with each panel added: of 600 free pixels it gets 420
    // with one panel, 360 with two and 300 with three.
    EXPECT_EQ(chartHeight(), free() * 7 / 10);
    window->AddIndicatorPanel(nullptr);
    EXPECT_EQ(chartHeight(), free() * 6 / 10);
    window->AddIndicatorPanel(nullptr);
    EXPECT_EQ(chartHeight(), free() * 5 / 10);

    // A stock opened on the shown window switches at once: the day chain starts without a show.
    window->ChainCountdown(ViewDetailUI::DayKStep) = 0;
    window->OpenStock("2317", ViewDetailUI::Week);
    EXPECT_EQ(window->Quote()->symbol, "2317");
    // A countdown above zero means that the week step has been started by OpenStock alone, with no
    // call to SetVisible in between.
    EXPECT_GT(window->ChainCountdown(ViewDetailUI::WeekKStep), 0);
    EXPECT_TRUE(window->PeriodButton(ViewDetailUI::Week)->IsDown());
}

TEST_F(TechScreen, KindTenOpensTheWindowOnDayBarsAndRoutesTheNextStock)
{
    // Kind 10 gets two handlers: one opens the window for a stock, the other passes a new stock to
    // a window already open.
    RegisterDetachedPage(10, { [](const std::string& name, const std::vector<std::string>&) {
                                  ViewIndependentTechUI::OpenInWindow(name);
                              },
                                 "ViewIndependentTechUI",
                                 [](CustomUI& screen, const std::string& name, const std::vector<std::string>&) {
                                     ViewIndependentTechUI::Route(screen, name);
                                 } });
    context->OpenDetachedScreen(10, "2330", {});
    Frames(1);
    auto* window = Find<ViewIndependentTechUI>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->Quote()->symbol, "2330");
    EXPECT_EQ(window->periodIndex, ViewDetailUI::Day);
    EXPECT_TRUE(window->PeriodButton(ViewDetailUI::Day)->IsDown());
    // Moved off day bars first, so that the check after routing proves the return to Day and does
    // not pass because nothing changed.
    window->SelectPeriod(window->PeriodButton(ViewDetailUI::Month));
    context->RouteToDetachedWindow(10, "2317", {});
    EXPECT_EQ(window->Quote()->symbol, "2317");
    EXPECT_EQ(window->periodIndex, ViewDetailUI::Day);
    EXPECT_TRUE(window->PeriodButton(ViewDetailUI::Day)->IsDown());
    // The registration outlives the test, so an empty entry replaces it and later tests do not
    // inherit these handlers.
    RegisterDetachedPage(10, {});
}

// The title line (the stock's name and code, its board, its price) is a link of the page: drawn in
// the look's colours, never in the engine's default link colour, dark purple on the dark ground,
// on the detail page, the technical page and its detached window at the smallest and largest size.
TEST_F(TechScreen, TheStocksTitleLineReadsOnItsGroundOnEveryPageThatShowsIt)
{
    // Keeps only the findings that begin with the word faint, so other findings on the page do not
    // fail this test. An empty result means none of the text was too weak on its ground.
    const auto faint = [](const screencheck::Record& record, const std::string& className) {
        std::string lines;
        std::istringstream found(screentest::FindingsOf(record, className));
        for (std::string line; std::getline(found, line);) {
            if (line.rfind("faint", 0) == 0)
                lines += line + "\n";
        }
        return lines;
    };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The pages are held as functions so that nothing opens until the screen of the right size
        // is hosted and the colours are set.
        struct Page {
            std::string className;
            std::function<CustomUI*()> open;
        } pages[] = {
            { "ViewDetailUI", [&] { return OpenPage(); } },
            { "ViewTechUI", [&] { return OpenTech<ViewTechUI>(); } },
            { "ViewIndependentTechUI", [&] { return OpenTech<ViewIndependentTechUI>(); } },
        };
        for (const Page& page : pages) {
            SCOPED_TRACE(page.className);
            Host(width, height);
            UseChartColours();
            CustomUI* shown = page.open();
            ASSERT_NE(shown, nullptr);
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            // Counts title texts that were drawn with a known ground. Without this count a page
            // that draws no title would pass, as it would have no faint finding either.
            int titled = 0;
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && drawing.owner == "DescriptionViewer" && drawing.text.find("2330") != std::string::npos
                    && record.ClassOf(drawing.screen) == page.className && drawing.hasGround)
                    ++titled;
            }
            EXPECT_GT(titled, 0) << "the title line is drawn on a ground the check reads";
            EXPECT_EQ(faint(record, page.className), "");
            // The next round hosts a new screen, so neither pointer may carry over to it.
            screen = nullptr;
            tech = nullptr;
        }
    }
}

// Half a year of day bars near 1085 on the detail and the technical pages, in the smallest, the usual
// and the largest window, with the short and long averages, the first Bollinger band and the SAR
// ticked, then every overlay: the price caption shows every item it holds (the SAR's figure last),
// none cut at its foot or past the chart's right edge, and the chart starts below it.
// An emerging-board stock's day rows count shares: the bar line gives its lots (thousands of shares)
// under 張, for the loaded days as for the live one, and its turnover on the same count.
TEST_F(TechScreen, TheBarLineGivesAnEmergingStocksSharesAsLots)
{
    OpenTech();
    // Quote gives read-only access; the cast lets the test turn the opened stock into an
    // emerging-board one in place.
    auto* quote = const_cast<StockInfo*>(tech->Quote());
    ASSERT_NE(quote, nullptr);
    quote->isEmerging = true;
    quote->shares = 1000000;
    auto& list = hub().dayKLineList;
    list.Clear();
    // Twenty-eight rows keep every date valid, as February 2025 has 28 days.
    for (int i = 0; i < 28; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "202502%02d", 1 + i);
        list.PushBack(Candle(date, 20, 21, 19, 20, 123456));
    }
    // The list is labelled with the shown stock's code before the rebuild that reads it.
    SetKey(list, "2330");
    tech->RebuildSeries();
    ASSERT_FALSE(tech->bars.empty());
    EXPECT_TRUE(tech->bars.front().volumeInShares);
    // 123456 shares of 1000000 issued, times 100, is 12.3456; the further division by 1000 gives
    // 0.0123456.
    EXPECT_FLOAT_EQ(tech->bars.front().turnoverRate, 123456.0f * 100.0f / 1000000.0f / 1000.0f);
    Frames(3);
    const auto* caption = ControlOf<VC_HTMLViewer>(*tech, "SubDescriptionViewer0");
    ASSERT_NE(caption, nullptr);
    std::string document;
    // The caption's text is held in pieces, so they are joined before searching and the test need
    // not know which piece holds the volume.
    for (const std::string& piece : caption->documentText)
        document += piece;
    // 123456 shares are 123.456 lots. The raw count must not appear anywhere in the caption.
    EXPECT_NE(document.find("123.456"), std::string::npos) << document;
    EXPECT_EQ(document.find("123456"), std::string::npos) << document;
}

// Runs twelve combinations: three sizes, two pages and two sets of ticks, each on a newly hosted
// screen. The check compares the laid-out items with the viewer's box, and that box with the
// chart's.
TEST_F(TechScreen, ThePriceCaptionShowsEveryTickedFigureAtEverySize)
{
    const std::pair<int, int> sizes[] = { { 1280, 720 }, { 1920, 1080 }, { 2560, 1440 } };
    const std::vector<ViewDetailUI::Check> four = { ViewDetailUI::ShortCheck, ViewDetailUI::LongCheck, ViewDetailUI::Boll1Check,
        ViewDetailUI::SarCheck };
    const std::vector<ViewDetailUI::Check> every = { ViewDetailUI::ShortCheck, ViewDetailUI::LongCheck, ViewDetailUI::EmaCheck,
        ViewDetailUI::Boll1Check, ViewDetailUI::Boll2Check, ViewDetailUI::KeltnerCheck, ViewDetailUI::SarCheck,
        ViewDetailUI::LongEmaCheck, ViewDetailUI::ShortEmaCheck };
    for (const auto& [width, height] : sizes) {
        for (const bool technical : { false, true }) {
            for (const auto* checks : { &four, &every }) {
                const std::string name = std::string(technical ? "tech" : "detail") + (checks == &four ? "_four_" : "_every_")
                    + std::to_string(width);
                SCOPED_TRACE(name);
                Host(width, height);
                UseChartColours();
                hub().marketDataToken.Set("token");
                hub().isTradingDay.Set(true);
                ViewDetailUI* page = technical ? static_cast<ViewDetailUI*>(OpenTech()) : OpenPage();
                auto& list = hub().dayKLineList;
                list.Clear();
                for (int i = 0; i < 130; ++i) {
                    char date[16];
                    // Twenty-two days a month keep every date valid and in rising order: row 0 is
                    // 20240101 and row 129 is 20240619.
                    std::snprintf(date, sizeof date, "2024%02d%02d", 1 + i / 22, 1 + i % 22);
                    // A wave of 60 around 1085 plus a small step of up to 6, so prices keep four
                    // digits before the point and the caption's figures stay wide.
                    const float close = 1085.0f + 60.0f * std::sin(static_cast<float>(i) / 8.0f) + static_cast<float>(i % 5) * 1.5f;
                    list.PushBack(Candle(date, close - 4.5f, close + 7.5f, close - 9.0f, close, 20000 + i));
                }
                SetKey(list, "2330");
                page->RebuildSeries();
                ASSERT_GT(page->bars.size(), 100u);
                for (const ViewDetailUI::Check check : *checks) {
                    ASSERT_NE(page->CheckBox(check), nullptr);
                    page->CheckBox(check)->SetChecked(true);
                }
                // One call after all the boxes are ticked applies the whole set; no single box is
                // named as the sender.
                page->OnCheckBoxClick(nullptr);
                Frames(3);
                Save("kline_caption_" + name);

                const auto* caption = ControlOf<VC_HTMLViewer>(*page, "SubDescriptionViewer0");
                const VC_Control* chart = ControlOf(*page, "ChartPanel");
                ASSERT_NE(caption, nullptr);
                std::string document;
                for (const std::string& piece : caption->documentText)
                    document += piece;
                // The caption must hold the SAR figure at all, or the fit checks below would pass
                // on a shorter text.
                ASSERT_NE(document.find("SAR"), std::string::npos) << document;
                ASSERT_FALSE(caption->items.empty());
                for (const HtmlItem* item : caption->items) {
                    // Item positions count from the viewer's own corner, so an item's foot plus
                    // the viewer's margin has to stay within the viewer's height.
                    EXPECT_LE(item->y + item->height + caption->GetClientMargin(), caption->GetHeight())
                        << "cut at the foot: " << item->text;
                    EXPECT_LE(item->x + item->width, caption->GetWidth()) << "cut at the right: " << item->text;
                }
                // Items are held inside the viewer above; holding the viewer inside the chart's
                // right edge completes the chain.
                EXPECT_LE(caption->GetLeft() + caption->GetWidth(), chart->GetLeft() + chart->GetWidth());
                EXPECT_LE(caption->GetTop() + caption->GetHeight(), chart->GetTop()) << "the caption stands over the chart";
                // A taller caption pushes the chart down, and it must not take all of the chart's
                // height.
                EXPECT_GT(chart->GetHeight(), 0);
                screen = nullptr;
                tech = nullptr;
            }
        }
    }
}

} // namespace
