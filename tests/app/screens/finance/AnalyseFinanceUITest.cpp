// The financial statements tab beside a stock page frame: its request chain, the statement and
// period pickers, the chart series with their grid, the table's cells and its drag scrolling.
#include "tests/app/screens/chips/ChipsTabFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/finance/AnalyseFinanceUI.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "shell/ShellEvents.h"

#include <string>

namespace {

class AnalyseFinanceUITest : public ChipsTabFixture {
protected:
    // Quarters newest first from 2024Q3, column c of quarter q worth c x 100000 x (q + 1).
    void HoldPerformance(int quarters, const std::string& key = "2330")
    {
        auto& list = hub().performanceList;
        list.Clear();
        int period = 202403;
        for (int q = 0; q < quarters; ++q) {
            auto* record = new GameCenter::PerformanceData();
            record->column0 = std::to_string(period);
            for (std::size_t c = 1; c < GameCenter::PerformanceData::kColumns; ++c) {
                record->column[c] = static_cast<double>(c) * 100000.0 * (q + 1);
                record->columnEmpty[c] = false;
            }
            list.PushBack(record);
            period = period % 100 == 1 ? (period / 100 - 1) * 100 + 4 : period - 1;
        }
        SetKey(list, key);
    }
    void HoldBasic(const std::string& key = "2330")
    {
        auto& list = hub().basicDataList;
        list.Clear();
        auto* record = new GameCenter::BasicData();
        record->column0 = "2024";
        list.PushBack(record);
        SetKey(list, key);
    }
    const FinanceItem* Item(int code) const
    {
        for (const FinanceItem& item : tab->items) {
            if (item.code == code)
                return &item;
        }
        return nullptr;
    }
    ChipsTabProbe<AnalyseFinanceUI>* tab { nullptr };
};

TEST_F(AnalyseFinanceUITest, ThePerformanceThenTheBasicDataAreAskedForAndTheLinesBuilt)
{
    tab = OpenTab<AnalyseFinanceUI>();
    Frames(30);
    auto sent = Sent(true);
    EXPECT_TRUE(Holds(sent, "BU25-15026a/2330/999"));
    EXPECT_FALSE(Holds(sent, "BU25-14681a"));
    HoldPerformance(24);
    tab->Event(EventPerformanceReady, 0);
    Frames(10);
    sent = Sent(true);
    EXPECT_TRUE(Holds(sent, "BU25-14681a/2330/1"));
    EXPECT_FALSE(Holds(sent, "BU25-15026a"));
    HoldBasic();
    tab->Event(EventBasicDataReady, 0);
    ASSERT_NE(Item(0), nullptr) << "the statements come from the shipped string table";
    EXPECT_EQ(Item(0)->quarterPeriods.size(), 24u);
    EXPECT_EQ(Item(0)->quarterValues[0].value, 1);
    // The balance sheet's chart: twenty of its 24 quarters in view, five series.
    EXPECT_EQ(tab->chartRows.size(), 24u);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(tab->SeriesBox(k)->IsVisible()) << k;
    EXPECT_GT(tab->grid.top, tab->grid.bottom);
    EXPECT_FALSE(tab->grid.labels.empty());

    // An error other than 401 opens the error box and stops there.
    tab->Event(EventBasicDataReady, 500);
    Frames(3);
    EXPECT_FALSE(Holds(Sent(true), "BU25-15026a"));
}

// A step refused (other than for the token) is told once and asked for again at the refusals' pace,
// 1 s then 2 s, so that the tab does not stand without its statements until another stock is opened.
TEST_F(AnalyseFinanceUITest, ARefusedStepIsToldOnceAndAskedForAgainAtThePace)
{
    tab = OpenTab<AnalyseFinanceUI>();
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    const auto asks = [&](const std::string& path) {
        int count = 0;
        for (const std::string& url : Sent(true))
            count += url.find(path) != std::string::npos ? 1 : 0;
        return count;
    };
    struct Step {
        const char* name;
        int reply;
        std::string path;
    };
    const Step steps[] = {
        { "performance", EventPerformanceReady, "BU25-15026a/2330" },
        { "basic data", EventBasicDataReady, "BU25-14681a/2330" },
    };
    Frames(30);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(asks(step.path), 1);
        box->SetVisible(false);
        tab->Event(step.reply, 500);
        EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
        box->SetVisible(false);
        Frames(70);
        EXPECT_EQ(asks(step.path), 1) << "asked again after a second";
        tab->Event(step.reply, 500);
        EXPECT_FALSE(box->IsVisible()) << "the next refusal of the run is not told again";
        Frames(70);
        EXPECT_EQ(asks(step.path), 0) << "the second pause is longer";
        Frames(70);
        ASSERT_EQ(asks(step.path), 1);
        if (step.reply == EventPerformanceReady) {
            HoldPerformance(8);
            tab->Event(EventPerformanceReady, 0);
            Frames(10);
        }
    }
    HoldBasic();
    tab->Event(EventBasicDataReady, 0);
    ASSERT_NE(Item(0), nullptr);
    EXPECT_EQ(Item(0)->quarterValues.size(), 8u) << "the good reply's statements are built";
}

TEST_F(AnalyseFinanceUITest, HeldListsAreUsedAndANewTokenStartsTheChainAgain)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(8);
    HoldBasic();
    Frames(30);
    EXPECT_FALSE(Holds(Sent(true), "BU25-15026a"));
    ASSERT_NE(Item(0), nullptr);
    EXPECT_EQ(Item(0)->quarterValues.size(), 8u);
    hub().performanceList.Clear();
    tab->Event(EventAuthTokenReady, 0);
    Frames(10);
    EXPECT_TRUE(Holds(Sent(true), "BU25-15026a/2330/999"));
}

TEST_F(AnalyseFinanceUITest, TheBalanceSheetOffersQuartersAndYearsOnly)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(12);
    HoldBasic();
    Frames(30);
    EXPECT_EQ(tab->TypeList()->GetItems(), (std::vector<std::string> { "單季", "年度" }));
    tab->TypeList()->SetRowIndex(1);
    tab->SelectPeriodType(1);
    EXPECT_EQ(tab->periodType, 2);
    // Years of complete trailing values: 2023 and 2022 of the twelve quarters.
    ASSERT_EQ(tab->chartRows.size(), 2u);
    EXPECT_EQ(tab->chartRows.back().label, "2023");

    tab->FuncList()->SetRowIndex(1);
    tab->SelectStatement(1);
    EXPECT_EQ(tab->TypeList()->GetItems(), (std::vector<std::string> { "單季", "近四季", "年度" }));
    EXPECT_EQ(tab->periodType, 0);
    tab->SelectPeriodType(1);
    EXPECT_EQ(tab->periodType, 1);
    tab->FuncList()->SetRowIndex(3);
    tab->SelectStatement(3);
    EXPECT_FALSE(tab->ChartPanel()->IsVisible());
    EXPECT_TRUE(tab->ListPanel(1)->IsVisible());
}

TEST_F(AnalyseFinanceUITest, TheChartDrawsBarsForTheIncomeStatementAndLinesElsewhere)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(24);
    HoldBasic();
    Frames(30);
    painter.Clear();
    tab->DrawChartPanel(tab->ChartPanel());
    EXPECT_TRUE(painter.vertices.empty());
    ASSERT_EQ(painter.strips.size(), 5u);
    EXPECT_EQ(painter.strips[0].points.size(), 20u) << "the newest twenty quarters";
    const float slot = static_cast<float>(tab->ChartPanel()->GetWidth()) / 20;
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].x, static_cast<float>(tab->ChartPanel()->GetLeft()) + 0.5f * slot);

    tab->FuncList()->SetRowIndex(1);
    tab->SelectStatement(1);
    painter.Clear();
    tab->DrawChartPanel(tab->ChartPanel());
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 20u * 5 * 6) << "two triangles a bar, five series";
    EXPECT_TRUE(painter.strips.empty());
}

// The income statement's bars stand inside the chart: on its bottom edge when every figure is above
// a grid that starts over zero, on the zero line when figures lie on both sides of it.
TEST_F(AnalyseFinanceUITest, TheIncomeStatementsBarsStayInsideTheChart)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(24);
    HoldBasic();
    Frames(30);
    tab->FuncList()->SetRowIndex(1);
    tab->SelectStatement(1);
    VC_Control* panel = tab->ChartPanel();
    ASSERT_NE(panel, nullptr);
    const float top = static_cast<float>(panel->GetTop());
    const float bottom = top + static_cast<float>(panel->GetHeight());
    const auto barsInside = [&](const char* what) {
        painter.Clear();
        tab->DrawChartPanel(panel);
        ASSERT_EQ(painter.vertices.size(), 1u) << what;
        for (const ColorVertex& vertex : painter.vertices[0].vertices) {
            EXPECT_GE(vertex.y, top - 0.5f) << what;
            EXPECT_LE(vertex.y, bottom + 0.5f) << what;
        }
    };
    // Figures far over zero: the grid starts well above it.
    for (FinanceChartRow& row : tab->chartRows) {
        for (double& v : row.value)
            v = v == 0 ? 0 : v + 50000000.0;
    }
    tab->ScaleGrid();
    ASSERT_GT(tab->grid.bottom, 0.0) << "every figure is far over zero, the grid starts over it";
    barsInside("figures over zero");

    // One series' figures turned negative: the grid takes zero in, the bars stand on its line.
    for (FinanceChartRow& row : tab->chartRows)
        row.value[0] = -row.value[0];
    tab->ScaleGrid();
    ASSERT_LT(tab->grid.bottom, 0.0);
    barsInside("figures on both sides of zero");
}

TEST_F(AnalyseFinanceUITest, TableCellsAndDragScrolling)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(24);
    HoldBasic();
    Frames(30);
    painter.Clear();
    // Scrolled down to the working capital line.
    tab->scrollY = -400;
    tab->DrawListPanel(tab->ListPanel(0));
    // Working capital (code 12) is column 1 less column 4: negative, in green with grouped digits.
    const std::string negative = "-3.00";
    bool green = false;
    for (const auto& stamp : painter.stamps) {
        if (stamp.caption == negative)
            green = stamp.coloured && stamp.textColor.g > stamp.textColor.r;
    }
    EXPECT_TRUE(green);
    // The header: the newest quarter first.
    bool header = false;
    for (const auto& stamp : painter.stamps)
        header = header || stamp.caption == "2024Q3";
    EXPECT_TRUE(header);

    tab->scrollY = 0;
    VC_Control* list = tab->ListPanel(0);
    ASSERT_GT(tab->contentWidth, static_cast<float>(list->GetWidth()));
    tab->OnListMouseDown(list, 0, 500, 10);
    tab->OnListMouseMove(list, 100, 10);
    EXPECT_FLOAT_EQ(tab->scrollX, -400);
    tab->OnListMouseMove(list, -5000, 10);
    EXPECT_FLOAT_EQ(tab->scrollX, static_cast<float>(list->GetWidth()) - tab->contentWidth) << "no room right of the content";
    // Dragged to its end, the oldest period's column ends at the list's right edge, whole.
    painter.Clear();
    tab->DrawListPanel(list);
    int valuesRight = 0;
    for (const auto& stamp : painter.stamps) {
        if (stamp.captioned && stamp.caption.find('Q') != std::string::npos)
            valuesRight = std::max(valuesRight, stamp.left + stamp.control->GetWidth());
    }
    EXPECT_EQ(valuesRight, list->GetLeft() + list->GetWidth());
    tab->OnListMouseMove(list, 5000, 10);
    EXPECT_FLOAT_EQ(tab->scrollX, 0) << "none left of it";
    tab->OnListMouseUp(list, 0, 5000, 10);
    tab->OnListMouseMove(list, 100, 10);
    EXPECT_FLOAT_EQ(tab->scrollX, 0);
}

TEST_F(AnalyseFinanceUITest, TheTableShowsOnlyWholePeriodColumns)
{
    tab = OpenTab<AnalyseFinanceUI>();
    HoldPerformance(24);
    HoldBasic();
    Frames(30);
    VC_Control* list = tab->ListPanel(0);
    const VC_Control* header = FindLayoutControl(*tab, "TitleLabel1");
    const VC_Control* cell = FindLayoutControl(*tab, "NumLabel");
    ASSERT_TRUE(list && header && cell);
    const int valuesLeft = header->GetLeft();
    const int right = list->GetLeft() + list->GetWidth();
    const int width = cell->GetWidth();
    const int room = (right - valuesLeft) / width;
    ASSERT_GT(room, 2);
    ASSERT_LT(room, 20) << "the fixture's table is narrower than its twenty periods";
    const float end = static_cast<float>(list->GetWidth()) - tab->contentWidth;
    // At rest, dragged by part of a column, by some columns and a part, and to the end.
    const struct {
        float scroll;
        int least;
    } cases[] = { { 0, room }, { -37, room - 1 }, { static_cast<float>(-3 * width - 50), room - 1 }, { end, room } };
    for (const auto& c : cases) {
        tab->scrollX = c.scroll;
        painter.Clear();
        tab->DrawListPanel(list);
        int headers = 0;
        for (const auto* stamp : painter.StampsOf(header)) {
            ++headers;
            EXPECT_GE(stamp->left, valuesLeft) << c.scroll << ": " << stamp->caption;
            EXPECT_LE(stamp->left + header->GetWidth(), right) << c.scroll << ": " << stamp->caption;
        }
        for (const auto* stamp : painter.StampsOf(cell)) {
            EXPECT_GE(stamp->left, valuesLeft) << c.scroll << ": " << stamp->caption;
            EXPECT_LE(stamp->left + width, right) << c.scroll << ": " << stamp->caption;
        }
        EXPECT_GE(headers, c.least) << c.scroll << ": the columns that fit are all shown";
    }
}

// The table stretches down to the window's bottom edge at every size: its lines are drawn whole or
// not at all, so no figure stands cut through by that edge (2560x1440 cut the last line's figures
// in half), at rest and dragged by part of a line; dragged to its end, the last line is whole.
TEST_F(AnalyseFinanceUITest, TheTableShowsOnlyWholeLinesAtEveryWindowSize)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1024 }, std::pair { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        Host(width, height);
        PrepareHub();
        tab = OpenTab<AnalyseFinanceUI>();
        HoldPerformance(24);
        HoldBasic();
        Frames(30);
        tab->SetPainter(nullptr);
        ShowInFrame(*tab);
        Frames(2);
        VC_Control* list = tab->ListPanel(0);
        ASSERT_NE(list, nullptr);
        const int rowHeight = ControlHeight(FindLayoutControl(*tab, "NameLabel"));
        ASSERT_GT(rowHeight, 0);
        ASSERT_GT(tab->contentHeight, static_cast<float>(list->GetHeight())) << "more lines than the table holds";
        const float end = static_cast<float>(list->GetHeight()) - tab->contentHeight;
        for (const float scroll : { 0.0f, -static_cast<float>(rowHeight) / 3, end }) {
            tab->scrollY = scroll;
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            if (scroll == 0)
                Save("finance_table_" + size);
            EXPECT_EQ(screentest::FindingsOf(record, tab->GetClassName()), "") << scroll;
            int lines = 0;
            int lowest = 0;
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (!drawing.isText || record.ClassOf(drawing.screen) != tab->GetClassName()
                    || (drawing.owner != "NameLabel" && drawing.owner != "NumLabel"))
                    continue;
                const Rect shown = screencheck::Intersection(drawing.box, drawing.clip);
                EXPECT_EQ(shown.top, drawing.box.top) << scroll << ": \"" << drawing.text << "\" " << screencheck::BoxText(drawing.box)
                                                      << " shown " << screencheck::BoxText(shown);
                EXPECT_EQ(shown.bottom, drawing.box.bottom) << scroll << ": \"" << drawing.text << "\" "
                                                            << screencheck::BoxText(drawing.box) << " shown " << screencheck::BoxText(shown);
                lines += drawing.owner == "NameLabel" ? 1 : 0;
                lowest = std::max(lowest, drawing.ownerBox.bottom);
            }
            EXPECT_GE(lines, list->GetHeight() / rowHeight - 3) << scroll << ": the lines that fit are all shown";
            if (scroll == end) {
                EXPECT_GE(lowest, list->GetTop() + list->GetHeight() - 1) << "the last line stands on the table's bottom edge";
            }
        }
        tab = nullptr;
    }
}

} // namespace
