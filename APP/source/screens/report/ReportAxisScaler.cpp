/*
 * Fills the ranges and tick labels of the report's charts from the rows in view.
 * ScaleCurrentPageAxes clears the ranges and calls the page's chart methods; each fetches its
 * rows, names by bit mask which values feed which axis, and hands them to ScaleAxis or ScaleThird,
 * which gather the extremes and pass them to the axis rule. Some methods also refill a list box or
 * write key figures. Contents, axes and windows are held by reference, so they must outlive the
 * scaler, and the windows must be current before a call.
 */
#include "screens/report/ReportAxisScaler.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/report/ReportPages.h"
#include "screens/report/ReportTexts.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kAmountUnitText = 36;
constexpr int kNumberText = 9;
constexpr int kEstimatedYearText = 303;
// The loss and cash charts start their extremes from a narrower span.
constexpr float kNarrowStart = 100000000.0f;

// The mask bit for values[k]: V(0) | V(3) is 9 and picks values[0] and values[3].
constexpr unsigned V(int k)
{
    return 1u << k;
}

constexpr ReportAxisRule kPlain {};
constexpr ReportAxisRule kPercent { ReportAxisFormat::Percent };
constexpr ReportAxisRule kAmount { ReportAxisFormat::Amount };

void SetText(VC_Label* label, std::string text)
{
    if (label)
        label->SetCaption(std::move(text));
}

void SetTextColour(VC_Label* label, const ColorF& colour)
{
    if (!label)
        return;
    // The style is read, changed in its colour alone and set back whole, so the label's other font
    // settings stay.
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

} // namespace

ReportAxisScaler::ReportAxisScaler(ReportContents& contents, ReportAxes& axes,
    const std::array<ReportChartWindow, 2>& windows, const std::array<int, 2>& panelHeights,
    const ReportFigureLabels& labels)
    : m_contents(contents)
    , m_axes(axes)
    , m_windows(windows)
    , m_panelHeights(panelHeights)
    , m_labels(labels)
{
}

// Only stores the two settings; they show in the labels at the next ScaleEpsAxis, so call this
// before scaling.
void ReportAxisScaler::SetEdition(ReportEdition edition, std::string newestRevenueMonth)
{
    m_edition = edition;
    m_newestRevenueMonth = std::move(newestRevenueMonth);
}

void ReportAxisScaler::ScaleCurrentPageAxes(int page)
{
    // A page outside 0 to 8 leaves all ranges at 0 to 0.
    m_axes.ClearRanges();
    switch (page) {
    case 0:
        ScaleIncomeAxes();
        ScaleEpsAxis();
        break;
    case 1:
        ScaleDividendAxes();
        break;
    case 2:
        ScaleLossAxis();
        ScaleProfitAxes();
        break;
    case 3:
        ScaleExpendAxes();
        ScaleContractAxes();
        break;
    case 4:
        ScaleStockAxes();
        ScaleManageAxes();
        break;
    case 5:
        ScaleFinanceAxes();
        ScaleCashAxis();
        break;
    case 6:
        ScaleDebtsAxis();
        ScaleNetvalueAxis();
        break;
    case 7:
        ScalePerAxes();
        ScalePbrAxes();
        break;
    case 8:
        ScaleRewardAxes();
        break;
    default:
        break;
    }
}

ReportExtremes ReportAxisScaler::Extremes(int side, const ReportRows& rows, const AxisValues& axis, float start) const
{
    // The span starts inverted, so the first value inside it sets both ends. When no value is
    // taken it stays inverted and Spans() is false, which the axis rule treats as nothing to
    // scale.
    ReportExtremes extremes { -start, start };
    const ReportChartWindow& window = m_windows[static_cast<std::size_t>(side)];
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < window.visibleCount; ++i) {
        // The drawer skips a slot by the same test on its centre, so a row that gets no shape does
        // not stretch the axis.
        if ((static_cast<float>(i) + 0.5f) * window.slotWidth < 0)
            continue;
        const int r = window.RowOf(count, i);
        if (r < 0)
            continue;
        const ReportPeriod& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t k = 0; k < 8; ++k) {
            if (!(axis.values & V(static_cast<int>(k))))
                continue;
            const double value = row.values[k];
            // A value without its figure (flagged missing, or the sentinel) is not drawn: it
            // stretches no axis either.
            if (row.missing[k] || !IsReportValue(value))
                continue;
            // Missing and sentinel values are gone by now, so Present and BelowSentinel let
            // through the same values as All. Only Positive drops more: a 0 or a negative value.
            const bool taken = axis.take == Take::All || (axis.take == Take::Positive && value > 0)
                || (axis.take == Take::Present && !row.missing[k])
                || (axis.take == Take::BelowSentinel && IsReportValue(value));
            if (taken)
                extremes.Take(value);
        }
    }
    return extremes;
}

// The range is picked by axis and then by side, the label list by side * 2 + axis, so the right
// second axis is list 3. Pass only FirstAxis or SecondAxis here: the third range has no label
// list, and its index would reach another axis's list or run past the array.
void ReportAxisScaler::ScaleAxis(int side, const ReportRows& rows, const AxisValues& axis, int which, float start)
{
    const auto s = static_cast<std::size_t>(side);
    ReportAxisRange& range = m_axes.ranges[static_cast<std::size_t>(which)];
    ApplyAxisRule(Extremes(side, rows, axis, start), axis.rule, m_panelHeights[s], range.maxValue[s], range.minValue[s],
        m_axes.Labels(side, which));
}

// Only the mask and the take of the axis count here; its rule is not read, as there are no labels
// to format.
void ReportAxisScaler::ScaleThird(int side, const ReportRows& rows, const AxisValues& axis)
{
    const auto s = static_cast<std::size_t>(side);
    ReportAxisRange& range = m_axes.ranges[ThirdRange];
    ApplyRange(Extremes(side, rows, axis, 1000000000.0f), range.maxValue[s], range.minValue[s]);
}

// The cells are one flat run, row after row: with 6 values each row adds 7 cells, its label first.
// The number of values must match the columns the list box expects.
void ReportAxisScaler::RefillList(int list, const ReportRows& rows, int values)
{
    auto& cells = m_contents.Cells(list);
    cells.clear();
    for (const ReportPeriod& row : rows) {
        cells.push_back("n" + row.label);
        for (std::size_t k = 0; k < static_cast<std::size_t>(values); ++k)
            cells.push_back(FlaggedCell(row.values[k], row.missing[k]));
    }
}

void ReportAxisScaler::ScaleIncomeAxes()
{
    const ReportRows& rows = m_contents.Rows(IncomeRows);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(3), Take::All, kPercent }, FirstAxis);
    ScaleAxis(0, rows, { V(0), Take::All, { ReportAxisFormat::Amount, true } }, SecondAxis);
    ScaleThird(0, rows, { V(5) });
    // The key figures come from row 0 whatever the window shows, so scrolling the chart does not
    // change them.
    const ReportPeriod& newest = rows[0];
    SetText(m_labels.data0[3], StringPrintf("%.02f", ShownValue(newest.values[0], 2)) + GetString(kAmountUnitText));
    SetText(m_labels.data0[4], StringPrintf("%.02f%%", ShownValue(newest.values[3], 2)));
    // The colour follows the figure as it shows: a change that reads 0.00% is white.
    const int change = ShownSign(newest.values[3], 2);
    SetTextColour(m_labels.data0[4], change > 0 ? ColorF { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 }
            : change < 0                        ? ColorF { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 }
                                                : ColorF { 1, 1, 1, 1 });
}

void ReportAxisScaler::ScaleEpsAxis()
{
    const ReportRows& rows = m_contents.Rows(EpsRows);
    if (rows.empty())
        return;
    ScaleAxis(1, rows, { V(0) | V(3), Take::All, kPlain }, FirstAxis);
    if (m_edition == ReportEdition::Kn) {
        // Without a full month key both estimate labels keep the text they had.
        if (m_newestRevenueMonth.size() >= 6) {
            const int key = std::atoi(m_newestRevenueMonth.c_str());
            // 202402 ends in 02, below 3, so the year is 2023; 202403 gives 2024.
            const int year = key % 100 < 3 ? key / 100 - 1 : key / 100;
            SetText(m_labels.title1[0], GetString(kEstimatedYearText, year));
            SetText(m_labels.data1[0], rows[0].values[7] != 0 ? GetString(kNumberText, rows[0].values[7]) : "-");
        }
    } else {
        SetText(m_labels.data1[0], StringPrintf("%.02f", ShownValue(rows[0].values[1], 2)));
    }
    // Written in both editions; a zero reads "-" instead of a number.
    SetText(m_labels.data1[1], rows[0].values[6] != 0 ? GetString(kNumberText, rows[0].values[6]) : "-");
}

void ReportAxisScaler::ScaleDividendAxes()
{
    const ReportRows& rows = m_contents.Rows(DividendChartRows);
    if (rows.empty())
        return;
    // Value 2 is the total bar the drawer puts up when both boxes are on. Without it in the mask
    // that bar could rise past the top of the axis.
    ScaleAxis(0, rows, { V(0) | V(1) | V(2), Take::All, kPlain }, FirstAxis);
    ScaleAxis(0, rows, { V(5), Take::Positive, kPlain }, SecondAxis);
}

void ReportAxisScaler::ScaleLossAxis()
{
    const ReportRows& rows = m_contents.Rows(LossRows);
    // Refilled before the empty check, so that a chart without rows also empties its list. The
    // other charts with a list keep the same order.
    RefillList(LossList, rows, 6);
    if (rows.empty())
        return;
    // With a maximum of -30 and a step of 20 the loss rule puts the top at -20, where the ordinary
    // rule would give 0.
    ScaleAxis(0, rows, { V(2) | V(3), Take::All, { ReportAxisFormat::Amount, false, true } }, FirstAxis, kNarrowStart);
}

void ReportAxisScaler::ScaleCashAxis()
{
    const ReportRows& rows = m_contents.Rows(CashRows);
    RefillList(CashList, rows, 4);
    if (rows.empty())
        return;
    ScaleAxis(1, rows, { V(0) | V(1) | V(2) | V(3), Take::All, kAmount }, FirstAxis, kNarrowStart);
}

void ReportAxisScaler::ScaleProfitAxes()
{
    const ReportRows& rows = m_contents.Rows(ProfitRows);
    RefillList(ProfitList, rows, 6);
    if (rows.empty())
        return;
    // Value 5 is drawn as a bar from the zero line, so its axis has to take in zero.
    ScaleAxis(1, rows, { V(5), Take::All, { ReportAxisFormat::Plain, true } }, FirstAxis);
    ScaleAxis(1, rows, { V(0) | V(1) | V(2) | V(3) | V(4), Take::All, kPercent }, SecondAxis);
}

void ReportAxisScaler::ScaleFinanceAxes()
{
    const ReportRows& rows = m_contents.Rows(FinanceRows);
    RefillList(FinanceList, rows, 3);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(0) | V(1), Take::Present, kPercent }, FirstAxis);
    ScaleAxis(0, rows, { V(2), Take::Present, kPlain }, SecondAxis);
}

void ReportAxisScaler::ScaleContractAxes()
{
    const ReportRows& rows = m_contents.Rows(ContractRows);
    // Looks at all loaded rows, not just those in the window: a single positive amount anywhere is
    // enough to scale the chart. No rows at all also ends here.
    bool anyAmount = false;
    for (const ReportPeriod& row : rows)
        anyAmount = anyAmount || row.values[0] > 0;
    if (!anyAmount)
        return;
    // The amounts in view may all be equal although others differ; the flat fallback then still
    // labels the axis 0 and 1.
    ScaleAxis(1, rows, { V(0), Take::All, { ReportAxisFormat::Amount, true, false, true } }, FirstAxis);
    ScaleAxis(1, rows, { V(1) | V(2) | V(3), Take::BelowSentinel, { ReportAxisFormat::Percent, false, false, true } },
        SecondAxis);
}

void ReportAxisScaler::ScaleDebtsAxis()
{
    const ReportRows& rows = m_contents.Rows(DebtsRows);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(0) | V(1) | V(2), Take::All, kPercent }, FirstAxis);
}

void ReportAxisScaler::ScaleManageAxes()
{
    const ReportRows& rows = m_contents.Rows(ManageRows);
    if (rows.empty())
        return;
    ScaleAxis(1, rows, { V(3), Take::All, kPlain }, FirstAxis);
    ScaleAxis(1, rows, { V(1) | V(2), Take::All, kPercent }, SecondAxis);
    // The bar of value 0 is drawn against this unlabelled range, apart from the two labelled axes
    // that carry the lines.
    ScaleThird(1, rows, { V(0) | V(4) });
}

void ReportAxisScaler::ScaleExpendAxes()
{
    const ReportRows& rows = m_contents.Rows(ExpendRows);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(0), Take::All, kPlain }, FirstAxis);
    ScaleAxis(0, rows, { V(1) | V(2), Take::BelowSentinel, kPercent }, SecondAxis);
}

void ReportAxisScaler::ScaleNetvalueAxis()
{
    const ReportRows& rows = m_contents.Rows(NetvalueRows);
    if (rows.empty())
        return;
    ScaleAxis(1, rows, { V(0) | V(1), Take::BelowSentinel, kPlain }, FirstAxis);
}

void ReportAxisScaler::ScalePerAxes()
{
    const ReportRows& rows = m_contents.Rows(PerRows);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(0), Take::Present, kPlain }, FirstAxis);
    // Values 1 to 4 are the close, open, high and low of the drawer's candles. All four are in the
    // mask, so that body and wick fit the axis.
    ScaleAxis(0, rows, { V(1) | V(2) | V(3) | V(4), Take::All, kPlain }, SecondAxis);
}

void ReportAxisScaler::ScalePbrAxes()
{
    const ReportRows& rows = m_contents.Rows(PbrRows);
    if (rows.empty())
        return;
    ScaleAxis(1, rows, { V(0), Take::Present, kPlain }, FirstAxis);
    ScaleAxis(1, rows, { V(1) | V(2) | V(3) | V(4), Take::All, kPlain }, SecondAxis);
}

void ReportAxisScaler::ScaleStockAxes()
{
    const ReportRows& rows = m_contents.Rows(StockRows);
    if (rows.empty())
        return;
    // The two half bars of a period stand side by side and share this axis, so their heights can
    // be compared.
    ScaleAxis(0, rows, { V(0) | V(3), Take::All, kAmount }, FirstAxis);
    ScaleAxis(0, rows, { V(2) | V(5), Take::All, kPlain }, SecondAxis);
}

void ReportAxisScaler::ScaleRewardAxes()
{
    const ReportRows& rows = m_contents.Rows(RewardRows);
    RefillList(RewardList, rows, 3);
    if (rows.empty())
        return;
    ScaleAxis(0, rows, { V(2), Take::All, kPlain }, FirstAxis);
    ScaleAxis(0, rows, { V(0) | V(1), Take::All, kPlain }, SecondAxis);
}
