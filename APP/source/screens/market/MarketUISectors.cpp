// The market overview's sector panel: the main sectors of the long and short rankings, sorted by the
// chosen figure, the positive ones from the top of the left half in red, the negative ones from the
// top of the right half in green, one that shows as zero on neither; each bar scaled to the largest
// magnitude of its half and kept clear of the figures.
#include "screens/market/MarketUI.h"

#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/NumberFormat.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
// Pixels between the end of the longest bar and the widest figure.
constexpr int kFigureGap = 6;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// The figure as the panel shows it: the net flow as an amount in its column's unit, the
// percentages with their sign.
std::string ValueText(int value, float v, double unit)
{
    if (value == MarketSectorRow::NetFlow) {
        std::string text;
        FormatAmountInUnit(static_cast<double>(v), unit, text, 2, true);
        return text;
    }
    // A ratio that shows as zero is the bare zero, whatever sign it had.
    if (ShownSign(static_cast<double>(v), 2) == 0)
        return "0.00";
    return SignedPercentText(static_cast<double>(v), 2);
}

// The widest of the texts in the label's font (the width its canvas measures).
int WidestText(VC_Label& label, const std::vector<std::string>& texts)
{
    Canvas& canvas = label.GetCanvas();
    canvas.SetTextStyle(label.GetFont());
    int widest = 0;
    for (const std::string& text : texts) {
        int width = 0, height = 0;
        canvas.MeasureText(text, width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

void AppendRows(LockedRecordList<GameCenter::Industry>& list, bool fromLong, std::vector<MarketSectorRow>& rows)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        const RefPtr<GameCenter::Industry> record = list.At(i);
        // With few sectors trading, a sector can rank in both lists; it is shown once.
        if (!record || std::any_of(rows.begin(), rows.end(), [&](const MarketSectorRow& row) { return row.name == record->name; }))
            continue;
        MarketSectorRow& row = rows.emplace_back();
        row.name = record->name;
        row.values = { record->amount, record->value68, record->value152, record->value160 };
        row.fromLong = fromLong;
    }
}

// The figure as the panel sorts it: one that shows as zero counts as zero, whatever its sign.
float SortedFigure(const MarketSectorRow& row, std::size_t index)
{
    const float v = row.values[index];
    return ShownSign(static_cast<double>(v), 2) == 0 ? 0.0f : v;
}

} // namespace

void MarketUI::RebuildSectorRows()
{
    m_sectorRows.clear();
    if (GameCenter* hub = CurrentHub()) {
        // The rankings of the overview's own requests, not those another page asked for.
        GameCenter::SectorLists& lists = hub->SectorListsOf(GetClassName());
        AppendRows(lists.longRanking, true, m_sectorRows);
        AppendRows(lists.shortRanking, false, m_sectorRows);
    }
    const int value = SortedValue();
    if (value < 0)
        OnNetFlowClicked();
    else
        SortSectors(value);
    std::printf("market: %zu sectors ranked\n", m_sectorRows.size());
    std::fflush(stdout);
}

int MarketUI::SortedValue() const
{
    static const int kValues[] = { MarketSectorRow::NetFlow, MarketSectorRow::NetRatio, MarketSectorRow::Spread };
    for (int i = 0; i < 3; ++i) {
        if (m_sortButtons[static_cast<std::size_t>(i)] && m_sortButtons[static_cast<std::size_t>(i)]->IsDown())
            return kValues[i];
    }
    return -1;
}

void MarketUI::SortSectors(int value)
{
    if (m_sectorRows.empty())
        return;
    const auto index = static_cast<std::size_t>(value);
    // The largest first; among figures that show as zero the long ranking's before the short one's, so
    // that the inflow half (from the top) and the outflow half (from the bottom) each take theirs in a
    // run. Equal figures keep the rankings' order.
    std::stable_sort(m_sectorRows.begin(), m_sectorRows.end(), [index](const MarketSectorRow& a, const MarketSectorRow& b) {
        const float va = SortedFigure(a, index), vb = SortedFigure(b, index);
        return va != vb ? va > vb : a.fromLong && !b.fromLong;
    });
    m_sectorScaleFirst = std::fabs(m_sectorRows.front().values[index]);
    m_sectorScaleLast = std::fabs(m_sectorRows.back().values[index]);
}

bool MarketUI::ShownInHalf(const MarketSectorRow& row, int half, int value)
{
    // A rising figure on the inflow half, a falling one on the outflow half; one that shows as zero
    // (a sector without a flow yet, in the session's first minutes) flows neither in nor out and
    // stands on neither.
    const int sign = ShownSign(static_cast<double>(row.values[static_cast<std::size_t>(value)]), 2);
    return half == 0 ? sign > 0 : sign < 0;
}

void MarketUI::SelectSortButton(int value)
{
    // Button i sorts by NetFlow, NetRatio or Spread; the chosen one cannot be pressed again.
    static const int kValues[] = { MarketSectorRow::NetFlow, MarketSectorRow::NetRatio, MarketSectorRow::Spread };
    for (int i = 0; i < 3; ++i) {
        VC_Button* button = m_sortButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        const bool chosen = kValues[i] == value;
        button->SetDown(chosen);
        button->SetPickable(!chosen);
    }
    SortSectors(value);
}

void MarketUI::DrawSectorPanel(VC_Control& panel)
{
    if (IsOutsideMainFrameContent(*this, panel) || !m_sectorNameTemplate || !m_sectorValueTemplate)
        return;
    const int value = std::max(0, SortedValue());
    const auto index = static_cast<std::size_t>(value);
    const int rowHeight = m_sectorNameTemplate->GetHeight();
    if (rowHeight <= 0)
        return;
    const int slots = panel.GetHeight() / rowHeight;
    const int barHeight = rowHeight * 3 / 4;
    const int rows = static_cast<int>(m_sectorRows.size());
    // A bar runs from the value column's left up to a quarter of the panel, and stops short of the
    // widest figure shown, which stands right-aligned at the column's end: no bar covers a figure.
    // Each half is a column of amounts in the unit of its largest, no 萬 beside 億.
    const double units[2] = { AmountUnitFor(m_sectorScaleFirst), AmountUnitFor(m_sectorScaleLast) };
    std::vector<std::string> shown;
    for (int j = 0; j < slots && j < rows; ++j) {
        shown.push_back(ValueText(value, m_sectorRows[static_cast<std::size_t>(j)].values[index], units[0]));
        shown.push_back(ValueText(value, m_sectorRows[static_cast<std::size_t>(rows - 1 - j)].values[index], units[1]));
    }
    const int figureRoom = m_sectorValueTemplate->GetWidth() - WidestText(*m_sectorValueTemplate, shown) - kFigureGap;
    const int barLimit = std::max(0, std::min(panel.GetWidth() / 4, figureRoom));
    ChartPainter& painter = *m_painter;
    for (int half = 0; half < 2; ++half) {
        const int shift = half == 0 ? 0 : panel.GetWidth() / 2;
        const float scale = half == 0 ? m_sectorScaleFirst : m_sectorScaleLast;
        for (int j = 0; j < slots && j < rows; ++j) {
            const MarketSectorRow& row = m_sectorRows[static_cast<std::size_t>(half == 0 ? j : rows - 1 - j)];
            if (!ShownInHalf(row, half, value))
                continue;
            const float v = row.values[index];
            const int y = j * rowHeight;
            // A figure that shows as zero has no bar (and so no colour).
            if (ShownSign(static_cast<double>(v), 2) != 0) {
                const int length = scale > 0 ? static_cast<int>(static_cast<float>(barLimit) * std::fabs(v) / scale) : 0;
                painter.SetColor(half == 0 ? kRise : kFall);
                painter.FillRect(static_cast<float>(m_sectorValueTemplate->GetLeft() + shift),
                    static_cast<float>(panel.GetTop() + y + (rowHeight - barHeight) / 2), static_cast<float>(length),
                    static_cast<float>(barHeight));
            }
            painter.Stamp(*m_sectorNameTemplate, m_sectorNameTemplate->GetLeft() + shift, m_sectorNameTemplate->GetTop() + y,
                &row.name, nullptr);
            const std::string text = ValueText(value, v, units[half]);
            // The value keeps the template's colour: the longest bar runs under it.
            painter.Stamp(*m_sectorValueTemplate, m_sectorValueTemplate->GetLeft() + shift,
                m_sectorValueTemplate->GetTop() + y, &text, nullptr);
        }
    }
}

void MarketUI::OnSectorPanelDown(VC_Control& panel, int x, int y)
{
    const int rowHeight = m_sectorNameTemplate ? m_sectorNameTemplate->GetHeight() : 0;
    if (rowHeight <= 0)
        return;
    const int slots = panel.GetHeight() / rowHeight;
    const int rows = static_cast<int>(m_sectorRows.size());
    const int half = x < panel.GetWidth() / 2 ? 0 : 1;
    for (int j = 0; j < slots && j < rows; ++j) {
        if (!(j * rowHeight < y && y < (j + 1) * rowHeight))
            continue;
        const MarketSectorRow& row = m_sectorRows[static_cast<std::size_t>(half == 0 ? j : rows - 1 - j)];
        // A slot the half leaves empty opens nothing.
        if (!ShownInHalf(row, half, std::max(0, SortedValue())))
            return;
        if (MainFrameHost* frame = Frame())
            frame->OpenIndustryPage(row.name);
        return;
    }
}

void MarketUI::OnFullClicked()
{
    if (MainFrameHost* frame = Frame())
        frame->OpenPageByClassName("IndustryListUI", true, GetClassName());
}
