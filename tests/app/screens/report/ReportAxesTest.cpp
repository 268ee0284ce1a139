// The chart windows of the financial report tab (sizing and the wheel zoom) and its value axes: the
// axis rule's ranges and labels, and the operations that scale a page's charts from the rows in view.
#include "tests/app/screens/report/ReportFixture.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/report/ReportAxes.h"
#include "screens/report/ReportAxisScaler.h"
#include "screens/report/ReportChartWindow.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ReportChartWindowTest, FittingShowsUpToTenOfTheNewestPeriods)
{
    struct Case {
        int rows;
        int visible;
        int position;
    };
    for (const Case& c : { Case { 7, 7, 0 }, Case { 25, 10, 15 }, Case { 10, 10, 0 } }) {
        ReportChartWindow window;
        window.Fit(c.rows, 700);
        EXPECT_EQ(window.visibleCount, c.visible) << c.rows;
        EXPECT_EQ(window.position, c.position) << c.rows;
        EXPECT_EQ(window.maximum, c.position) << c.rows;
        EXPECT_FLOAT_EQ(window.slotWidth, 700.0f / static_cast<float>(c.visible)) << c.rows;
        // The newest row stands in the last slot.
        EXPECT_EQ(window.RowOf(c.rows, c.visible - 1), 0) << c.rows;
    }
    ReportChartWindow kept { 4, 25.0f, 1, 3 };
    kept.Fit(0, 700);
    EXPECT_EQ(kept.visibleCount, 4);
    EXPECT_EQ(kept.position, 1);
}

TEST(ReportChartWindowTest, TheWheelZoomsAroundTheNewestEdge)
{
    struct Case {
        int rows, visible, position;
        float delta;
        int visibleAfter, maximumAfter, positionAfter;
    };
    const Case cases[] = {
        { 12, 10, 2, 3, 7, 5, 5 },   // three fewer, the newest edge held
        { 4, 4, 0, -10, 4, 0, 0 },   // never more than the rows
        { 4, 4, 0, 10, 4, 0, 0 },    // nor fewer than five, unless the rows are fewer
        { 25, 10, 15, -5, 15, 10, 10 },
        { 25, 10, 5, 20, 5, 20, 10 }, // ten newer periods stay right of the window
        { 25, 10, 15, -1e10f, 25, 0, 0 },                              // a huge turn out: all of them
        { 25, 10, 15, 1e10f, 5, 20, 20 },                              // a huge turn in: five
        { 25, 10, 15, std::numeric_limits<float>::quiet_NaN(), 10, 15, 15 }, // no turn at all
        { 25, 10, 15, std::numeric_limits<float>::infinity(), 10, 15, 15 },
    };
    for (const Case& c : cases) {
        ReportChartWindow window { c.visible, 70.0f, c.position, c.rows - c.visible };
        window.Zoom(c.rows, 700, c.delta);
        EXPECT_EQ(window.visibleCount, c.visibleAfter) << c.rows << " " << c.delta;
        EXPECT_EQ(window.maximum, c.maximumAfter) << c.rows << " " << c.delta;
        EXPECT_EQ(window.position, c.positionAfter) << c.rows << " " << c.delta;
        EXPECT_FLOAT_EQ(window.slotWidth, 700.0f / static_cast<float>(c.visibleAfter));
    }
}

class ReportAxisRuleTest : public ShippedTablesFixture {
protected:
    struct Axis {
        float top { -1 };
        float bottom { -1 };
        std::vector<AxisLabel> labels;
    };
    static Axis Apply(float minimum, float maximum, const ReportAxisRule& rule, int height = 200)
    {
        ReportExtremes extremes;
        extremes.Take(minimum);
        extremes.Take(maximum);
        Axis axis;
        ApplyAxisRule(extremes, rule, height, axis.top, axis.bottom, axis.labels);
        return axis;
    }
    static std::vector<std::string> Texts(const Axis& axis)
    {
        std::vector<std::string> texts;
        for (const AxisLabel& label : axis.labels)
            texts.push_back(label.text);
        return texts;
    }
};

TEST_F(ReportAxisRuleTest, ExtremesWidenToWholeSteps)
{
    const std::string unit = GetString(36);
    // An amount axis that includes zero: 12.5 to 61 becomes 0 to 80 by 20.
    Axis income = Apply(12.5f, 61.0f, { ReportAxisFormat::Amount, true });
    EXPECT_EQ(income.top, 80);
    EXPECT_EQ(income.bottom, 0);
    EXPECT_EQ(Texts(income), (std::vector<std::string> { "0" + unit, "20" + unit, "40" + unit, "60" + unit, "80" + unit }));
    EXPECT_EQ(income.labels.front().position, 200);
    EXPECT_EQ(income.labels.back().position, 0);

    // A range across zero goes one step lower at the bottom.
    Axis change = Apply(-3.2f, 5.6f, { ReportAxisFormat::Percent });
    EXPECT_EQ(change.top, 6);
    EXPECT_EQ(change.bottom, -4);
    EXPECT_EQ(Texts(change), (std::vector<std::string> { "-4%", "-2%", "0%", "2%", "4%", "6%" }));
    EXPECT_EQ(change.labels[1].position, 160);

    // The loss chart's top: a maximum below zero is the top itself.
    Axis loss = Apply(-35, -12, { ReportAxisFormat::Amount, false, true });
    EXPECT_EQ(loss.top, -12);
    EXPECT_EQ(loss.bottom, -36);
    EXPECT_EQ(loss.labels.size(), 5u);
    EXPECT_EQ(loss.labels.front().text, "-36" + unit);

    // The grid steps around 10000.
    EXPECT_EQ(Apply(0, 10000, {}).labels[1].text, "4000");
    EXPECT_EQ(Apply(0, 9999, {}).labels[1].text, "2000");
}

TEST_F(ReportAxisRuleTest, EqualEndsGiveNoLabelsAndHugeRangesFewOfThem)
{
    Axis flat = Apply(5, 5, {});
    EXPECT_TRUE(flat.labels.empty());
    EXPECT_EQ(flat.top, 0);
    EXPECT_EQ(flat.bottom, 0);
    // The contract chart still numbers a flat axis.
    EXPECT_EQ(Texts(Apply(5, 5, { ReportAxisFormat::Percent, false, false, true })), (std::vector<std::string> { "0%", "1%" }));

    Axis huge = Apply(0, 1.5e9f, {});
    ASSERT_FALSE(huge.labels.empty());
    EXPECT_LE(huge.labels.size(), static_cast<std::size_t>(kMaxAxisLabels + 1));
    EXPECT_GE(huge.top, 1.5e9f);
    EXPECT_EQ(huge.labels.front().position, 200);
    EXPECT_EQ(huge.labels.back().position, 0);

    ReportExtremes none;
    float top = 1, bottom = 1;
    ApplyRange(none, top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
}

class ReportScalerTest : public ReportFixture {
protected:
    ReportPeriod Row(const std::string& label, std::initializer_list<double> values)
    {
        ReportPeriod row;
        row.label = label;
        std::size_t k = 0;
        for (double value : values)
            row.values[k++] = value;
        return row;
    }
    ReportAxisScaler Scaler()
    {
        labels.data0[3] = &data03;
        labels.data0[4] = &data04;
        labels.data1[0] = &data10;
        labels.data1[1] = &data11;
        return ReportAxisScaler(contents, axes, windows, { 200, 300 }, labels);
    }

    ReportAxes axes;
    std::array<ReportChartWindow, 2> windows;
    ReportFigureLabels labels;
    VC_Label data03, data04, data10, data11;
};

TEST_F(ReportScalerTest, TheIncomeChartScalesTheRowsInViewAndWritesItsFigures)
{
    // Newest first: the oldest row lies outside the window.
    contents.Rows(IncomeRows) = { Row("202402", { 61.0, 0, 0, 5.6, 0, 30 }), Row("202401", { 12.5, 0, 0, -3.2, 0, 10 }),
        Row("202312", { 900, 0, 0, 90, 0, 5 }) };
    windows[0] = { 2, 100.0f, 1, 1 };
    Scaler().ScaleCurrentPageAxes(0);
    EXPECT_EQ(axes.ranges[SecondAxis].maxValue[0], 80);
    EXPECT_EQ(axes.ranges[FirstAxis].maxValue[0], 6);
    EXPECT_EQ(axes.ranges[FirstAxis].minValue[0], -4);
    EXPECT_EQ(axes.ranges[ThirdRange].maxValue[0], 36); // 10 to 30 by steps of 6
    EXPECT_EQ(axes.Labels(0, SecondAxis).size(), 5u);
    EXPECT_EQ(data03.GetCaption(), "61.00" + GetString(36));
    EXPECT_EQ(data04.GetCaption(), "5.60%");
    EXPECT_FLOAT_EQ(data04.GetFont().textColor.r, 225 / 255.0f);

    // Scrolled back to the two older rows.
    windows[0].position = 0;
    Scaler().ScaleIncomeAxes();
    EXPECT_EQ(axes.ranges[SecondAxis].maxValue[0], 1000);
}

TEST_F(ReportScalerTest, ListsOfChartsWithPeriodButtonsFollowTheDisplayedRows)
{
    ReportPeriod quarter = Row("1Q24", { 1, 2, 3, 4, 5, 6 });
    quarter.missing[1] = 1;
    contents.Rows(LossRows) = { quarter };
    windows[0] = { 1, 100.0f, 0, 0 };
    Scaler().ScaleLossAxis();
    EXPECT_EQ(contents.Cells(LossList), (std::vector<std::string> { "n1Q24", "n1.00", "n-", "n3.00", "n4.00", "n5.00", "n6.00" }));
    // An empty set empties its list and leaves the axes alone.
    contents.Rows(LossRows).clear();
    axes.Labels(0, FirstAxis) = { { "kept", 3 } };
    Scaler().ScaleLossAxis();
    EXPECT_TRUE(contents.Cells(LossList).empty());
    EXPECT_EQ(axes.Labels(0, FirstAxis).size(), 1u);
}

TEST_F(ReportScalerTest, AContractChartWithoutAmountsChangesNothing)
{
    contents.Rows(ContractRows) = { Row("1Q24", { 0, 5, 5, 5 }), Row("4Q23", { 0, 5, 5, 5 }) };
    windows[1] = { 2, 100.0f, 0, 0 };
    axes.Labels(1, FirstAxis) = { { "kept", 3 } };
    Scaler().ScaleContractAxes();
    EXPECT_EQ(axes.Labels(1, FirstAxis)[0].text, "kept");
    // With an amount, equal percentages still get the labels 0% and 1%.
    contents.Rows(ContractRows)[0].values[0] = 2;
    Scaler().ScaleContractAxes();
    ASSERT_EQ(axes.Labels(1, SecondAxis).size(), 2u);
    EXPECT_EQ(axes.Labels(1, SecondAxis)[1].text, "1%");
    EXPECT_EQ(axes.Labels(1, SecondAxis)[0].position, 300);
}

TEST_F(ReportScalerTest, TheEpsFiguresShowADashForNoEstimate)
{
    contents.Rows(EpsRows) = { Row("4Q23", { 3.2, 12.346, 0, 3.0, 0, 0, 0 }) };
    windows[1] = { 1, 100.0f, 0, 0 };
    Scaler().ScaleEpsAxis();
    EXPECT_EQ(data10.GetCaption(), "12.35");
    EXPECT_EQ(data11.GetCaption(), "-");
    contents.Rows(EpsRows)[0].values[6] = 14.5;
    Scaler().ScaleEpsAxis();
    EXPECT_EQ(data11.GetCaption(), GetString(9, 14.5));
}


// A value without its figure is drawn nowhere, so it stretches no axis: a cash quarter with an empty
// column (0 as stored) keeps the axis on the figures there are.
TEST_F(ReportScalerTest, AValueWithoutItsFigureStretchesNoAxis)
{
    ReportPeriod newest = Row("1Q24", { 40, 45, 50, 0 });
    newest.missing[3] = 1;
    contents.Rows(CashRows) = { newest, Row("4Q23", { 42, 44, 48, 46 }) };
    windows[1] = { 2, 100.0f, 0, 0 };
    Scaler().ScaleCashAxis();
    EXPECT_GT(axes.ranges[FirstAxis].minValue[1], 0) << "not down to the 0 of the empty column";
    EXPECT_EQ(contents.Cells(CashList).at(4), "n-");
}

} // namespace
