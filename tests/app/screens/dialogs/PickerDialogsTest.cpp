// The pickers the chart, stock and screening pages use: the parameter picker and its profile round
// trip, the row picker's caption rule, the date-range picker's days, months and range, and the
// option list's answer.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/OptionListUI.h"
#include "screens/dialogs/ParameterPickUI.h"
#include "screens/dialogs/RowPickUI.h"
#include "screens/dialogs/TimePickUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"

#include <cstdio>

namespace {

// Shared by all the pickers here; the date and option fixtures below build on it.
class Pickers : public DialogFixture {
protected:
    // The profile as the file the dialog saved holds it (it becomes the current one).
    const UserProfile& Reloaded()
    {
        // The old profile goes before the new one is built, so two never exist at once for the
        // same folder. Values not saved to the file are lost, and a reference from an earlier call
        // is no longer valid.
        profile.reset();
        profile = std::make_unique<UserProfile>(UserFolder());
        EXPECT_TRUE(profile->Load(UserFolder() + "user_profile.xml"));
        return *profile;
    }
};

// ---------------------------------------------------------------------------------------------
// Parameter picker

TEST_F(Pickers, ParameterPickerShowsTheProfileAndSavesTheChoiceOnOk)
{
    // Set in memory without a save: the picker has to read the current profile object. The five
    // values differ enough that a mixed-up field would show.
    profile->EstimateGold = 1;
    profile->SpreadRate = 6;
    profile->ExcludeDayTradingForbidden = 1;
    profile->AttackUp = 0;
    profile->AttackDown = 4;
    auto* picker = OpenUnderOwner<ParameterPickUI>();
    EXPECT_EQ(picker->PickedEstimate(), 1);
    EXPECT_EQ(picker->PickedRate(), 6);
    EXPECT_TRUE(picker->IsBanTicked());
    EXPECT_EQ(picker->PickedUp(), 0);
    EXPECT_EQ(picker->PickedDown(), 4);
    // The ticked look comes from the style label of a ticked box.
    EXPECT_EQ(picker->GetEstimateBox(1)->GetFont().textColor, ControlOf<VC_Label>(*picker, "BtnLabel1")->GetFont().textColor);
    // Box 0 is not ticked, so its colour comes from the other style label.
    EXPECT_EQ(picker->GetEstimateBox(0)->GetFont().textColor, ControlOf<VC_Label>(*picker, "BtnLabel0")->GetFont().textColor);
    Save("parameter_picker");

    // Every choice is moved away from its starting value: estimate 1 to 2, rate 6 to 0, the ban
    // from 1 to 0, up 0 to 3, down 4 to 1. A field that OK failed to store would keep its old
    // number.
    Click(picker->GetEstimateBox(2));
    Click(picker->GetEstimateBox(2)); // a ticked box stays ticked
    Click(picker->GetRateBox(0));
    Click(picker->GetBanBox());
    Click(picker->GetUpButton(3));
    Click(picker->GetDownButton(1));
    EXPECT_EQ(picker->PickedEstimate(), 2);
    Click(ControlOf(*picker, "OkButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    // Read back from the file, so the checks cover what was written and not just what the picker
    // holds.
    const UserProfile& saved = Reloaded();
    EXPECT_EQ(saved.EstimateGold, 2);
    EXPECT_EQ(saved.SpreadRate, 0);
    EXPECT_EQ(saved.ExcludeDayTradingForbidden, 0);
    EXPECT_EQ(saved.AttackUp, 3);
    EXPECT_EQ(saved.AttackDown, 1);
}

TEST_F(Pickers, ParameterPickerResetThenOkStoresNothingChosenAndCancelKeepsTheProfile)
{
    profile->EstimateGold = 2;
    profile->SpreadRate = 3;
    profile->ExcludeDayTradingForbidden = 1;
    profile->AttackUp = 2;
    profile->AttackDown = 2;
    // The checks after Cancel and Reset reload the file, so the starting values have to be in it.
    ASSERT_TRUE(profile->Save());
    auto* picker = OpenUnderOwner<ParameterPickUI>();

    // Cancel after changes: the profile stays, and the next showing starts from it again.
    Click(picker->GetRateBox(5));
    Click(ControlOf(*picker, "CancelButton"));
    // The reload also replaces the profile object, so the next showing reads its values from the
    // file's copy.
    EXPECT_EQ(Reloaded().SpreadRate, 3);
    picker->DoModal(true);
    Frames(2);
    EXPECT_EQ(picker->PickedRate(), 3);

    Click(ControlOf(*picker, "ResetButton"));
    EXPECT_EQ(picker->PickedEstimate(), -1);
    EXPECT_FALSE(picker->IsBanTicked());
    // This reload swaps the profile while the picker is open, so the picker must not keep a
    // pointer to the old object across it.
    EXPECT_EQ(Reloaded().AttackUp, 2) << "reset alone changes nothing stored";
    Click(ControlOf(*picker, "OkButton"));
    const UserProfile& saved = Reloaded();
    EXPECT_EQ(saved.EstimateGold, -1);
    EXPECT_EQ(saved.SpreadRate, -1);
    // The ban is a plain yes or no, so a reset stores 0 for it, where the four choices store -1
    // for nothing chosen.
    EXPECT_EQ(saved.ExcludeDayTradingForbidden, 0);
    EXPECT_EQ(saved.AttackUp, -1);
    EXPECT_EQ(saved.AttackDown, -1);
    // Two entries for two closings: Reset leaves the dialog open and reports nothing.
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel, UI::ResultOk }));
}

TEST_F(Pickers, ParameterPickerOpensEmptyForAnEmptyProfileAndKeepsEscapeAndArrows)
{
    // The other fields keep what a new profile starts with, which the picker also shows as nothing
    // chosen.
    profile->EstimateGold = 7; // out of range: nothing ticked
    auto* picker = OpenUnderOwner<ParameterPickUI>();
    EXPECT_EQ(picker->PickedEstimate(), -1);
    EXPECT_EQ(picker->PickedRate(), -1);
    EXPECT_EQ(picker->PickedUp(), -1);
    EXPECT_EQ(picker->PickedDown(), -1);
    for (int key : { 38, 40 })
        EXPECT_TRUE(context->SendUiMessage(EventKeyDown, key, 0)) << key;
    // The answer is true although nothing closes: the picker takes Escape for itself, so it does
    // not go on to the page below either.
    EXPECT_TRUE(context->SendUiMessage(EventGoBack, 0, 0));
    EXPECT_TRUE(picker->IsVisible()) << "Escape does not close it";
    EXPECT_TRUE(owner->results.empty());
}

// ---------------------------------------------------------------------------------------------
// Row picker

TEST_F(Pickers, RowPickerTicksTheBoxWhoseCaptionStartsWithTheStoredNumber)
{
    auto* picker = LoadUnderOwner<RowPickUI>();
    // The layout's captions: "2 檔", "3 檔", "4 檔", "6 檔".
    struct Case {
        int stored;
        int box;
        int picked;
    } cases[] = { { 2, 0, 2 }, { 4, 2, 4 }, { 6, 3, 6 }, { 12, 0, 2 }, { 5, 0, 2 }, { -1, 0, 2 }, { 0, 0, 2 } };
    // 2, 4 and 6 find their own caption. 12, 5, -1 and 0 match none, and the first box is ticked
    // instead, which makes the pick 2.
    for (const Case& c : cases) {
        profile->ShowBrowseNum = c.stored;
        picker->DoModal(true);
        Frames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(picker->GetBox(i)->IsChecked(), i == c.box) << c.stored << " box " << i;
        EXPECT_EQ(picker->GetPickedRow(), c.picked) << c.stored;
        // Closed again, so that the next pass opens the dialog afresh and reads the new stored
        // number.
        Click(ControlOf(*picker, "CancelButton"));
    }

    // Two captions with the same digit are both ticked; the pick is that digit.
    picker->GetBox(3)->SetCaption("4 檔（大）");
    // With box 3 renamed, boxes 2 and 3 both begin with 4 and both match.
    profile->ShowBrowseNum = 4;
    picker->DoModal(true);
    Frames(1);
    EXPECT_TRUE(picker->GetBox(2)->IsChecked());
    EXPECT_TRUE(picker->GetBox(3)->IsChecked());
    EXPECT_EQ(picker->GetPickedRow(), 4);

    // A click ticks that box alone; Cancel answers 2 and OK 1.
    Click(picker->GetBox(1));
    // The second click on the same box must not clear it, so one box always stays ticked here.
    Click(picker->GetBox(1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picker->GetBox(i)->IsChecked(), i == 1) << i;
    // The pick is read from the caption of the ticked box, "3 檔", and is not the box's index 1.
    EXPECT_EQ(picker->GetPickedRow(), 3);
    Save("row_picker");
    Click(ControlOf(*picker, "OkButton"));
    EXPECT_EQ(owner->results.back(), UI::ResultOk);

    // Escape closes it as Cancel and Enter as OK, with the count ticked; the arrows stay with it.
    for (const int key : { 0, 13 }) {
        picker->DoModal(true);
        Frames(1);
        Click(picker->GetBox(1));
        EXPECT_TRUE(context->SendUiMessage(EventKeyDown, 40, 0));
        if (key)
            Key(key);
        else {
            Post(EventGoBack);
            Frames(1);
        }
        EXPECT_FALSE(picker->IsVisible()) << key;
        EXPECT_EQ(owner->results.back(), key ? UI::ResultOk : UI::ResultCancel) << key;
    }
    EXPECT_EQ(picker->GetPickedRow(), 3) << "Enter took the tick";

    // A box whose caption starts with no digit stands for no number.
    picker->GetBox(0)->SetCaption("");
    // Ticked directly, to reach the caption rule without a click. With no leading digit the pick
    // is -1, which no row count uses.
    picker->TickOnly(picker->GetBox(0));
    EXPECT_EQ(picker->GetPickedRow(), -1);
}

// ---------------------------------------------------------------------------------------------
// Date-range picker

// A bar of a day: its date key and its display date as the chart screens fill them.
KBarRecord Bar(int year, int month, int day)
{
    KBarRecord bar;
    char key[16];
    // 2025, 2, 4 gives "20250204". Month and day are padded with zeros so that keys of equal
    // length sort as text in the order of their dates; the eight characters and the end mark fit
    // in the 16 bytes.
    std::snprintf(key, sizeof key, "%04d%02d%02d", year, month, day);
    bar.date = key;
    // The picker takes its month from this text, not from the key, as the test with broken texts
    // shows.
    bar.dateLabel2 = GetString(107, year, month, day);
    return bar;
}

// Holds one date-range picker under an owner and a clock that stands still, so that today's month
// is known to the tests.
class DatePicker : public Pickers {
protected:
    void SetUp() override
    {
        Pickers::SetUp();
        // 2025-03-12 10:30 Taiwan time.
        TaiwanClock::Freeze(1741746600);
        picker = LoadUnderOwner<TimePickUI>();
    }
    void TearDown() override
    {
        // The clock is shared by the whole process and would stay frozen for the tests that
        // follow.
        TaiwanClock::UseSystemClock();
        Pickers::TearDown();
    }
    void Show(const std::vector<KBarRecord>& bars)
    {
        // The dates come before the showing, because the showing opens both calendars on the month
        // of the last bar.
        picker->SetDates(bars);
        picker->DoModal(true);
        Frames(2);
    }
    // A press in the middle of a day's cell of the calendar.
    bool Pick(int calendar, int day)
    {
        const VC_Control* panel = picker->GetPanel(calendar);
        for (const TimePickCell& cell : picker->GetCells(calendar)) {
            if (cell.day != day)
                continue;
            // Cells are placed relative to their panel, the pointer relative to the window. A
            // panel at 100 with a cell at 60 and width 30 is pressed at 100 + 60 + 15 = 175.
            const int x = panel->GetLeft() + cell.x + cell.width / 2;
            const int y = panel->GetTop() + cell.y + cell.height / 2;
            // The pointer is moved there first, so the press and the release find it over the
            // cell.
            context->OnMouseMove(0, x, y);
            context->OnMouseDown(0, x, y);
            context->OnMouseUp(0, x, y);
            Frames(1);
            // True means that the month shown has this day, not that the day was accepted: a
            // disabled cell is pressed as well.
            return true;
        }
        // The month shown has no such day, such as the 30th in February.
        return false;
    }
    // The days that can be picked in the month the calendar shows, in the order of its cells.
    std::vector<int> EnabledDays(int calendar)
    {
        std::vector<int> days;
        for (const TimePickCell& cell : picker->GetCells(calendar)) {
            if (cell.enabled)
                days.push_back(cell.day);
        }
        return days;
    }
    std::string Caption(const char* name) { return ControlOf<VC_Label>(*picker, name)->GetCaption(); }

    TimePickUI* picker { nullptr };
};

TEST_F(DatePicker, OnlyDaysWithBarsArePickedAndTheLastBarNamesTheMonth)
{
    // The last bar is of February, so both calendars open there, and the bar of 27 January enables
    // nothing in them.
    Show({ Bar(2025, 1, 27), Bar(2025, 2, 3), Bar(2025, 2, 4), Bar(2025, 2, 14) });
    for (int c : { TimePickUI::StartCalendar, TimePickUI::EndCalendar }) {
        EXPECT_EQ(picker->GetYear(c), 2025);
        EXPECT_EQ(picker->GetMonth(c), 2);
        EXPECT_EQ(EnabledDays(c), (std::vector<int> { 3, 4, 14 }));
        // February 2025 has 28 days. Each has a cell, with or without a bar, and the empty places
        // before the 1st have none.
        EXPECT_EQ(picker->GetCells(c).size(), 28u);
    }
    EXPECT_EQ(Caption("StartLabel"), GetString(102, 2025, 2));
    // Until a day is picked the label shows its own hint.
    EXPECT_EQ(Caption("CurrStartLabel"), ControlOf(*picker, "CurrStartLabel")->GetHint());
    Save("date_picker");

    // A disabled day does nothing; an enabled one is shown and kept as its key.
    Pick(TimePickUI::StartCalendar, 5);
    // The 5th has a cell but no bar, so the press leaves the start empty.
    EXPECT_EQ(picker->GetStartDate(), "");
    Pick(TimePickUI::StartCalendar, 4);
    EXPECT_EQ(picker->GetStartDate(), "20250204");
    EXPECT_EQ(Caption("CurrStartLabel"), GetString(107, 2025, 2, 4));

    // OK waits for both days.
    Click(ControlOf(*picker, "OkButton"));
    EXPECT_TRUE(picker->IsVisible());
    EXPECT_TRUE(owner->results.empty());
}

TEST_F(DatePicker, MonthsWrapAcrossTheYearAndAStartAfterTheEndIsSwapped)
{
    // The bars lie on both sides of New Year, so stepping back a month has to change the year too
    // and still find a day to pick.
    Show({ Bar(2024, 12, 30), Bar(2025, 1, 2), Bar(2025, 1, 3) });
    // The start calendar back to December; the end calendar on in January, then round the year.
    Click(ControlOf(*picker, "MinusButton0"));
    EXPECT_EQ(picker->GetYear(TimePickUI::StartCalendar), 2024);
    EXPECT_EQ(picker->GetMonth(TimePickUI::StartCalendar), 12);
    EXPECT_EQ(EnabledDays(TimePickUI::StartCalendar), (std::vector<int> { 30 }));
    EXPECT_EQ(picker->GetMonth(TimePickUI::EndCalendar), 1) << "each calendar moves alone";
    // Twelve steps on from January 2025 end in January 2026; twelve steps back then return to the
    // month that has bars.
    for (int i = 0; i < 12; ++i)
        Click(ControlOf(*picker, "PlusButton1"));
    EXPECT_EQ(picker->GetYear(TimePickUI::EndCalendar), 2026);
    EXPECT_EQ(picker->GetMonth(TimePickUI::EndCalendar), 1);
    for (int i = 0; i < 12; ++i)
        Click(ControlOf(*picker, "MinusButton1"));

    // The start picked after the end: OK hands them back in order, the labels as picked.
    Pick(TimePickUI::EndCalendar, 2);
    // The start calendar still shows December 2024, so it needs one step on before 3 January can
    // be picked.
    Click(ControlOf(*picker, "PlusButton0"));
    Pick(TimePickUI::StartCalendar, 3);
    Click(ControlOf(*picker, "OkButton"));
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));
    // Picked were the 3rd as start and the 2nd as end; OK swapped the two keys.
    EXPECT_EQ(picker->GetStartDate(), "20250102");
    EXPECT_EQ(picker->GetEndDate(), "20250103");
    // The swap touches the keys and not the label, which still shows the 3rd as it was picked.
    EXPECT_EQ(Caption("CurrStartLabel"), GetString(107, 2025, 1, 3));

    // The same day in both calendars is a range of one day.
    Show({ Bar(2025, 1, 2), Bar(2025, 1, 3) });
    EXPECT_EQ(picker->GetStartDate(), "") << "a new pick starts empty";
    Pick(TimePickUI::StartCalendar, 3);
    Pick(TimePickUI::EndCalendar, 3);
    // Equal keys are in order already, so OK accepts them and hands the same day back twice.
    Click(ControlOf(*picker, "OkButton"));
    EXPECT_EQ(picker->GetStartDate(), "20250103");
    EXPECT_EQ(picker->GetEndDate(), "20250103");
}

TEST_F(DatePicker, EnterAndEscapeCloseAsCancelWhateverWasPicked)
{
    Show({ Bar(2025, 3, 10), Bar(2025, 3, 11) });
    Pick(TimePickUI::StartCalendar, 10);
    Pick(TimePickUI::EndCalendar, 11);
    for (int key : { 38, 40 })
        EXPECT_TRUE(context->SendUiMessage(EventKeyDown, key, 0)) << key;
    // Both days are picked, so OK would have been possible here, and Enter still answers Cancel,
    // unlike in the row picker.
    Key(13);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
    EXPECT_FALSE(picker->IsVisible());
    picker->DoModal(true);
    Frames(1);
    Post(EventGoBack);
    Frames(1);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel, UI::ResultCancel }));
}

TEST_F(DatePicker, AMonthStartingOnSaturdayTakesSixRows)
{
    // March 2025 begins on a Saturday.
    Show({ Bar(2025, 3, 31) });
    // A single bar on the last day is enough to open March; the cells are laid out for the whole
    // month.
    const std::vector<TimePickCell>& cells = picker->GetCells(TimePickUI::StartCalendar);
    ASSERT_EQ(cells.size(), 31u);
    const int width = cells[0].width;
    const int height = cells[0].height;
    // Weeks start on Sunday, so Saturday is column 6 and the 1st stands at the end of the first
    // row. The 2nd opens the next row at x 0.
    EXPECT_EQ(cells[0].x, 6 * width);
    EXPECT_EQ(cells[0].y, 0);
    EXPECT_EQ(cells[1].x, 0);
    EXPECT_EQ(cells[1].y, height);
    // The 31st has index 6 + 30 = 36 in the grid, and 36 / 7 = 5 is the sixth row counted from 0.
    EXPECT_EQ(cells[30].y, 5 * height) << "the 31st in the sixth row";
    EXPECT_EQ(cells[30].text, GetString(16, 31));
}

TEST_F(DatePicker, NoBarsOrAShortDateTextStayOnTodaysMonth)
{
    struct Case {
        const char* name;
        std::vector<KBarRecord> bars;
    };
    KBarRecord shortText = Bar(2024, 6, 3);
    // The key stays 20240603 in both altered bars and only the text changes. This one ends before
    // a full month and day.
    shortText.dateLabel2 = "2024/6";
    KBarRecord noMonth = Bar(2024, 6, 3);
    // Long enough, but the place of the month holds no digits.
    noMonth.dateLabel2 = "2024/xx/03";
    const Case cases[] = { { "no bars", {} }, { "short text", { shortText } }, { "no month", { noMonth } } };
    for (const Case& c : cases) {
        Show(c.bars);
        // March 2025 is the month of the frozen clock, not that of the bar, June 2024.
        EXPECT_EQ(picker->GetYear(TimePickUI::StartCalendar), 2025) << c.name;
        EXPECT_EQ(picker->GetMonth(TimePickUI::EndCalendar), 3) << c.name;
        // The bars are of another month and so enable no day in the one shown.
        EXPECT_TRUE(EnabledDays(TimePickUI::StartCalendar).empty()) << c.name;
        Click(ControlOf(*picker, "OkButton"));
        EXPECT_TRUE(picker->IsVisible()) << c.name << ": nothing to pick, nothing to confirm";
        Click(ControlOf(*picker, "CancelButton"));
    }
}

// ---------------------------------------------------------------------------------------------
// Option list

class OptionList : public Pickers {
protected:
    // Fills the list with count options whose values follow their index, v0, v1 and so on, so that
    // a test can tell from the value which one was chosen.
    void Fill(OptionListUI& list, int count)
    {
        // Emptied first, so that the options do not add to those of an earlier call.
        list.ClearItems();
        list.SetTitle("排序方式");
        for (int i = 0; i < count; ++i)
            list.AddItem("選項 " + std::to_string(i), "v" + std::to_string(i), false);
    }
    // A press and release on the row, with the pointer moved by dy in between.
    void Tap(OptionListUI& list, int row, int dy)
    {
        const VC_Control* item = ControlOf(list, "ItemPanel");
        const int x = item->GetLeft() + item->GetWidth() / 2;
        // The panel's place is the origin and the row's y is added to it. With the panel at 200,
        // height 60 and a row at 120, the press lands at 200 + 120 + 30 = 350.
        const int y = item->GetTop() + list.GetItem(row).y + item->GetHeight() / 2;
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        for (int step = 1; step <= 4; ++step) {
            // Four steps with a frame each, as a hand would move: -120 goes through -30, -60, -90
            // and -120. Multiplying before dividing keeps small distances from vanishing. With dy
            // 0 the pointer stays put and the press is a tap.
            context->OnMouseMove(0, x, y + dy * step / 4);
            Frames(1);
        }
        // Released where the last step ended, so the release adds no movement of its own.
        context->OnMouseUp(0, x, y + dy);
        Frames(1);
    }
};

TEST_F(OptionList, OkWithoutATapAnswersTheFirstOptionAndATapChoosesAnother)
{
    auto* list = LoadUnderOwner<OptionListUI>();
    Fill(*list, 3);
    list->DoModal(true);
    Frames(2);
    EXPECT_EQ(list->GetTitle(), "排序方式");
    Click(ControlOf(*list, "OkButton"));
    // The pointer is read on the next line, so a list without a current option must stop the test
    // here.
    ASSERT_NE(list->GetCurrentItem(), nullptr);
    EXPECT_EQ(list->GetCurrentItem()->value, "v0");
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultOk }));

    list->DoModal(true);
    Frames(2);
    Tap(*list, 2, 0);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_TRUE(list->GetItem(2).selected);
    // Choosing one option clears the mark of the one before it.
    EXPECT_FALSE(list->GetItem(0).selected);
    Save("option_list");
    Click(ControlOf(*list, "OkButton"));
    EXPECT_EQ(list->GetCurrentItem()->value, "v2");
}

TEST_F(OptionList, ADragScrollsAndChoosesNothingAndEscapeCancels)
{
    auto* list = LoadUnderOwner<OptionListUI>();
    Fill(*list, 20);
    list->DoModal(true);
    Frames(2);
    Tap(*list, 3, -120);
    // Index 0 is the option that stood chosen from the start. Neither the row pressed nor the row
    // under the release takes its place.
    EXPECT_EQ(list->GetCurrentIndex(), 0) << "a drag is not a tap";
    EXPECT_TRUE(list->GetItem(0).selected);
    Post(EventGoBack);
    Frames(1);
    EXPECT_EQ(owner->results, (std::vector<int> { UI::ResultCancel }));
}

TEST_F(OptionList, WithoutOptionsOkAnswersNothing)
{
    auto* list = LoadUnderOwner<OptionListUI>();
    Fill(*list, 2);
    // ClearItems answers how many options it removed, here the two just added.
    EXPECT_EQ(list->ClearItems(), 2);
    list->DoModal(true);
    Frames(2);
    EXPECT_EQ(list->GetCurrentItem(), nullptr);
    // OK is called directly. With no current option it neither closes the dialog nor reports a
    // result, so the owner never gets an OK without a choice behind it.
    list->OnOk();
    EXPECT_TRUE(list->IsVisible());
    EXPECT_TRUE(owner->results.empty());
}

} // namespace
