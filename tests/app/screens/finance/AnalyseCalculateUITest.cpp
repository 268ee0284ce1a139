// The calculator tab beside a stock page frame: the candles, then the dividends, then the plan; the
// day and year pickers; an empty amount.
#include "tests/app/screens/chips/ChipsTabFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/finance/AnalyseCalculateUI.h"
#include "screens/finance/MonthlyPlan.h"
#include "shell/StringPreset.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class AnalyseCalculateUITest : public ChipsTabFixture {
protected:
    void HoldDividends(const std::string& key = "2330")
    {
        auto& list = hub().seasonDividendList;
        list.Clear();
        auto* record = new GameCenter::SeasonDividendData();
        record->column0 = "2024";
        record->textB[3] = "20241015";
        record->textC[3] = "20241105";
        record->valueA[3] = 2.5f;
        record->textB[2] = "20250601"; // after today (12 March 2025)
        record->textC[2] = "20250701";
        record->valueA[2] = 9;
        list.PushBack(record);
        SetKey(list, key);
    }
    ChipsTabProbe<AnalyseCalculateUI>* tab { nullptr };
};

TEST_F(AnalyseCalculateUITest, CandlesThenDividendsThenThePlan)
{
    tab = OpenTab<AnalyseCalculateUI>();
    Frames(10);
    EXPECT_TRUE(Holds(Sent(true), "BU1-10001a/2330/999"));
    FillDays(300);
    tab->Event(EventKLineReady, 0, 3);
    Frames(10);
    EXPECT_FALSE(Holds(Sent(true), "BU1-10011a")) << "month bars do not move the chain";
    tab->Event(EventKLineReady, 0, 1);
    Frames(10);
    EXPECT_TRUE(Holds(Sent(true), "BU1-10011a/2330/99"));
    HoldDividends();
    tab->Event(EventSeasonDividendsReady, 0);
    // "3000" on the 6th for "3年": the 300 days give 14 purchases.
    const auto& cells = tab->PurchaseList()->GetItems();
    ASSERT_EQ(cells.size(), 14u * 4);
    EXPECT_EQ(tab->currentPrice, 399);
    EXPECT_FALSE(tab->Panel("TotalCashDividPanel")->GetHint().empty());
    EXPECT_EQ(tab->Panel("TotalCashDividPanel")->GetHint()[0], '+');
    ASSERT_EQ(tab->YearTable()->GetItems().size(), 6u);
    ASSERT_FALSE(tab->Outline()->documentText.empty());
    EXPECT_NE(tab->Outline()->documentText[0].find("3000"), std::string::npos) << tab->Outline()->documentText[0] << "|" << tab->Outline()->GetHint();
}

// Another stock opened, the tab shown or hidden: the plan of the one before goes at once, so that
// neither slow nor refused candles leave its gains, purchases and rates standing under the new stock.
TEST_F(AnalyseCalculateUITest, AStockChangeShowsNoneOfThePlanBeforeWhileTheNewStocksDataAreAwaitedOrRefused)
{
    tab = OpenTab<AnalyseCalculateUI>();
    FillDays(300);
    HoldDividends();
    Frames(12);
    ASSERT_FALSE(tab->PurchaseList()->GetItems().empty());
    ASSERT_FALSE(tab->Panel("TotalPayPanel")->GetHint().empty());
    frame->OpenSymbol("2317", "");
    Frames(12);
    EXPECT_TRUE(Holds(Sent(true), "BU1-10001a/2317/999"));
    const auto nothingOfTheStockBefore = [&] {
        EXPECT_TRUE(tab->PurchaseList()->GetItems().empty());
        EXPECT_TRUE(tab->YearTable()->GetItems().empty());
        for (const char* name : { "TotalIndecPanel", "TotalCashDividPanel", "TotalPayPanel", "TotalInputPanel", "MarketValuePanel",
                 "TotalPayRatePanel", "CashYieldPanel", "RetryRatePanel" })
            EXPECT_TRUE(tab->Panel(name)->GetHint().empty()) << name;
        EXPECT_TRUE(tab->Outline()->documentText.empty());
    };
    nothingOfTheStockBefore();
    tab->Event(EventKLineReady, 500, 1);
    Frames(12);
    nothingOfTheStockBefore();
    EXPECT_EQ(tab->currentPrice, 0) << "the price of the stock before is not the new one's";

    // Another stock opened while the tab was hidden, which hears no stock change.
    FillDays(300, "2317");
    HoldDividends("2317");
    tab->Calculate(true);
    ASSERT_FALSE(tab->PurchaseList()->GetItems().empty());
    tab->SetVisible(false);
    frame->OpenSymbol("2330", "");
    Frames(2);
    tab->SetVisible(true);
    nothingOfTheStockBefore();
}

TEST_F(AnalyseCalculateUITest, HeldListsComputeAtOnceAndThePickersSetTheInputs)
{
    tab = OpenTab<AnalyseCalculateUI>();
    FillDays(300);
    HoldDividends();
    Frames(12);
    EXPECT_FALSE(Holds(Sent(true), "BU1-1001"));
    EXPECT_FALSE(tab->PurchaseList()->GetItems().empty());

    tab->ToggleDayPicker();
    EXPECT_TRUE(tab->DayList()->IsVisible());
    tab->ToggleYearPicker();
    EXPECT_FALSE(tab->DayList()->IsVisible()) << "one picker at a time";
    EXPECT_TRUE(tab->YearList()->IsVisible());
    tab->YearList()->SetRowIndex(0);
    tab->OnYearPick();
    EXPECT_EQ(tab->YearButton()->GetCaption(), "1年");
    EXPECT_FALSE(tab->YearList()->IsVisible());

    tab->ToggleDayPicker();
    // Past the 31 days of the grid nothing is picked and the picker stays.
    VC_Listbox* days = tab->DayList();
    Rect last;
    ASSERT_TRUE(days->CellRect(30, last));
    tab->OnDayPick(last.right + 2, last.top + 2);
    EXPECT_TRUE(days->IsVisible());
    EXPECT_EQ(tab->DayButton()->GetCaption(), "6日");
    tab->OnDayPick(last.left + 2, last.top + 2);
    EXPECT_EQ(tab->DayButton()->GetCaption(), "31日");
    EXPECT_FALSE(days->IsVisible());

    tab->OnCalcButton();
    EXPECT_EQ(tab->PurchaseList()->GetItems().size(), 12u * 4);

    // An empty amount asks for one and leaves the table as it was.
    tab->MoneyEdit()->SetText("");
    tab->OnCalcButton();
    EXPECT_EQ(tab->PurchaseList()->GetItems().size(), 12u * 4);
}

// An amount whose totals the panels could not write is refused with the limit named, and the last
// result stays: the table, the panels and the summary.
TEST_F(AnalyseCalculateUITest, AnAmountBeyondWhatThePanelsWriteIsRefused)
{
    tab = OpenTab<AnalyseCalculateUI>();
    FillDays(300);
    HoldDividends();
    Frames(12);
    const std::vector<std::string> cells = tab->PurchaseList()->GetItems();
    ASSERT_FALSE(cells.empty());
    const std::string input = tab->Panel("TotalInputPanel")->GetHint();
    const std::string summary = tab->Outline()->documentText.at(0);
    for (const char* amount : { "10000000000", "1e400", "99999999999999999999" }) {
        SCOPED_TRACE(amount);
        tab->MoneyEdit()->SetText(amount);
        tab->OnCalcButton();
        auto* box = dynamic_cast<CMessageBoxUI*>(tab->GetCreateContext().messageBox);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsVisible());
        EXPECT_EQ(box->GetRequest().text, GetString(8786, kMostPlanAmount));
        EXPECT_EQ(tab->PurchaseList()->GetItems(), cells);
        EXPECT_EQ(tab->Panel("TotalInputPanel")->GetHint(), input);
        EXPECT_EQ(tab->Outline()->documentText.at(0), summary);
        box->SetVisible(false);
    }
    // The largest it takes is computed.
    tab->MoneyEdit()->SetText("9999999999");
    tab->OnCalcButton();
    EXPECT_EQ(tab->PurchaseList()->GetItems().size(), cells.size());
    EXPECT_NE(tab->Panel("TotalInputPanel")->GetHint(), input);
}

// The largest amount the plan takes, typed digit by digit, shows whole in its field on the stock
// page at the smallest, a middle and the largest window (none of its first digits scrolled out of sight), and a further
// digit is not taken.
TEST_F(AnalyseCalculateUITest, TheLongestAmountShowsWholeInItsFieldAndNoMoreDigitsAreTaken)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1080 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        PrepareHub();
        tab = OpenTab<AnalyseCalculateUI>();
        ShowInFrame(*tab);
        Frames(2);
        VC_TextInput* edit = tab->MoneyEdit();
        ASSERT_NE(edit, nullptr);
        edit->SetText("");
        Click(edit);
        for (int i = 0; i < 11; ++i)
            Type("9");
        EXPECT_EQ(edit->GetText(), "9999999999");
        EXPECT_EQ(edit->GetCaret(), 10);
        EXPECT_EQ(edit->GetScrollOffset(), 0) << "the amount's front is cut";
        if (width == 1280)
            Save("calculator_longest_amount");
    }
}

// A refused amount is said when it is calculated; entering the page again, or a new stock, runs the
// plan with the inputs as they stand without saying the refusal again (nor asking for an amount).
TEST_F(AnalyseCalculateUITest, ARefusalIsSaidWhenCalculatedNotOnEnteringThePage)
{
    tab = OpenTab<AnalyseCalculateUI>();
    FillDays(300);
    HoldDividends();
    Frames(12);
    auto* box = dynamic_cast<CMessageBoxUI*>(tab->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> cells = tab->PurchaseList()->GetItems();
    ASSERT_FALSE(cells.empty());
    struct Case {
        const char* amount;
        int text;
    };
    for (const Case c : { Case { "10000000000", 8786 }, Case { "", 1074 }, Case { "0", 1074 } }) {
        SCOPED_TRACE(c.amount);
        tab->MoneyEdit()->SetText(c.amount);
        tab->OnCalcButton();
        ASSERT_TRUE(box->IsVisible());
        EXPECT_EQ(box->GetRequest().text, c.text == 8786 ? GetString(8786, kMostPlanAmount) : GetString(1074));
        box->SetVisible(false);
        for (int entry = 0; entry < 2; ++entry) {
            tab->SetVisible(false);
            tab->SetVisible(true);
            Frames(12);
            EXPECT_FALSE(box->IsVisible()) << "entering the page again";
        }
        tab->Event(EventStockOpened);
        tab->Event(EventSeasonDividendsReady);
        Frames(12);
        EXPECT_FALSE(box->IsVisible()) << "the data coming again";
        EXPECT_EQ(tab->PurchaseList()->GetItems(), cells) << "the last result stays";
    }
    // An amount it takes is computed again on entering.
    tab->MoneyEdit()->SetText("5000");
    tab->SetVisible(false);
    tab->SetVisible(true);
    Frames(12);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_NE(tab->PurchaseList()->GetItems(), cells);
}

// A step refused for want of a token is asked for again once the new token comes, instead of the
// plan staying empty; another token asks nothing more.
TEST_F(AnalyseCalculateUITest, TheNewTokenAsksAgainForARefusedStep)
{
    struct Case {
        int event;
        int sub;
        bool candlesHeld;
        const char* request;
    } const cases[] = {
        { EventKLineReady, 1, false, "BU1-10001a/2330/999" },
        { EventSeasonDividendsReady, 0, true, "BU1-10011a/2330/99" },
    };
    tab = OpenTab<AnalyseCalculateUI>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        if (c.candlesHeld)
            FillDays(300);
        Frames(10);
        Sent(true);
        tab->Event(c.event, 401, c.sub);
        Frames(10);
        EXPECT_FALSE(Holds(Sent(true), c.request));
        hub().marketDataToken.Set("token");
        tab->Event(EventAuthTokenReady, 0);
        Frames(10);
        EXPECT_TRUE(Holds(Sent(true), c.request)) << "asked again with the new token";
        tab->Event(EventAuthTokenReady, 0);
        Frames(10);
        EXPECT_FALSE(Holds(Sent(true), c.request)) << "once";
    }
}

// A refused candle or dividend reply is told once and asked for again at the refusals' pace, until
// the plan comes, rather than leaving the tab without one.
TEST_F(AnalyseCalculateUITest, ARefusedStepIsToldOnceAndAskedForAgainUntilThePlanComes)
{
    struct Step {
        int event;
        int sub;
        const char* request;
    } const steps[] = {
        { EventKLineReady, 1, "BU1-10001a/2330/999" },
        { EventSeasonDividendsReady, 0, "BU1-10011a/2330/99" },
    };
    tab = OpenTab<AnalyseCalculateUI>();
    auto* box = dynamic_cast<CMessageBoxUI*>(tab->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    const auto seconds = [&](float s) { Frames(static_cast<int>(s * 1000 / 16) + 1); };
    Frames(10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.request);
        ASSERT_TRUE(Holds(Sent(true), step.request));
        box->SetVisible(false);
        tab->Event(step.event, 500, step.sub);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        seconds(1.1f);
        ASSERT_TRUE(Holds(Sent(true), step.request)) << "asked again after a second";
        tab->Event(step.event, 500, step.sub);
        EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
        seconds(1.1f);
        EXPECT_FALSE(Holds(Sent(true), step.request)) << "the second pause is longer";
        seconds(1.0f);
        ASSERT_TRUE(Holds(Sent(true), step.request));
        if (step.event == EventKLineReady)
            FillDays(300);
        else
            HoldDividends();
        tab->Event(step.event, 0, step.sub);
        Frames(10);
    }
    EXPECT_FALSE(tab->PurchaseList()->GetItems().empty()) << "the plan";
}

// The texts a paint draws, with their boxes.
class TextBoxes : public DrawObserver {
public:
    TextBoxes() { SetDrawObserver(this); }
    ~TextBoxes() override { SetDrawObserver(nullptr); }
    TextBoxes(const TextBoxes&) = delete;
    TextBoxes& operator=(const TextBoxes&) = delete;
    void BeginPaint(const CanvasOwner&) override { }
    void BeginCell(const Rect&) override { }
    void EndPaint() override { }
    void Text(const std::string& text, const Rect& box, std::uint32_t) override { texts.emplace_back(text, box); }
    void EndText() override { }
    const Rect* Find(const std::string& text) const
    {
        for (const auto& [drawn, box] : texts) {
            if (drawn == text)
                return &box;
        }
        return nullptr;
    }
    std::vector<std::pair<std::string, Rect>> texts;
};

TEST_F(AnalyseCalculateUITest, TheYearTablesReturnsStandRightAlignedUnderTheirCentredPeriods)
{
    tab = OpenTab<AnalyseCalculateUI>();
    FillDays(300);
    HoldDividends();
    Frames(12);
    VC_Listbox* years = tab->YearTable();
    ASSERT_GE(years->GetItems().size(), 2u);
    const std::string period = years->GetItems()[0];
    const std::string rate = years->GetItems()[1];
    Rect periodCell, rateCell;
    ASSERT_TRUE(years->CellRect(0, periodCell));
    ASSERT_TRUE(years->CellRect(1, rateCell));
    TextBoxes drawn;
    years->Paint();
    const Rect* periodBox = drawn.Find(period);
    const Rect* rateBox = drawn.Find(rate);
    ASSERT_NE(periodBox, nullptr) << period;
    ASSERT_NE(rateBox, nullptr) << rate;
    // The cells' place on the window, from the period text centred in its cell.
    const int offset = (periodBox->left + periodBox->right) / 2 - (periodCell.left + periodCell.right) / 2;
    EXPECT_NEAR(rateBox->right, offset + rateCell.right - years->GetTextPadding(), 1) << "the return ends at its cell's padding";
    EXPECT_GT(rateBox->left, offset + (rateCell.left + rateCell.right) / 2 - (rateBox->right - rateBox->left) / 2 + 2)
        << "right of where a centred return would start";
}

} // namespace
