// The texts of the intraday chart tab that follow the cursor: the HTML information line above the
// chart, the cross-hair's time and price labels and place, and the title documents of the lower
// panels.
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "screens/charts/DetailRowCells.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <cmath>

namespace {

// These numbers are handed to GetString, which returns the text or template stored under each; a
// changed number picks another text, so they must stay in step with that table.
constexpr int kPriceLabel = 9;
constexpr int kAmountTitle = 60;
constexpr int kFlowTitleMark = 67;
constexpr int kRateTitle = 68;
constexpr int kRateFormat = 70;
constexpr int kFirstLine = 124;

const char kUp[] = "#e13b3b";
const char kDown[] = "#31a931";
const char kEven[] = "#ffffff";

// Both comparisons are strict, so a value equal to its reference takes the even colour, and so
// does a NaN, which is neither above nor below anything.
const char* ColourWord(double value, double reference)
{
    return value > reference ? kUp : value < reference ? kDown : kEven;
}

const char* SideWord(int side)
{
    return side > 0 ? kUp : side < 0 ? kDown : kEven;
}

// Only the opening tag is returned: the caller appends the figure and must close it with </font>.
// The sign alone picks the colour, so -2.5 opens in the down colour and 0 in the even one.
std::string FontTag(double value)
{
    return std::string("<font color=\"") + ColourWord(value, 0) + "\">";
}

} // namespace

std::array<int32_t, AnalyseRealtimeChartUI::kCellCount> AnalyseRealtimeChartUI::CellValues(std::size_t index) const
{
    return DetailRowCellValues(detailRows, index);
}

// One viewer typesets many documents: the target is swapped in, laid out from the text, and the
// viewer's own document put back at the end. Without that last step the viewer would go on
// pointing at a band's title. DrawBand borrows the same viewer in the same way to stamp the
// finished title.
void AnalyseRealtimeChartUI::TypesetTitle(HtmlDocument* document, const std::string& text)
{
    VC_HTMLViewer* viewer = c.largeNameLabel;
    if (!viewer || !document)
        return;
    HtmlDocument* saved = viewer->GetDocument();
    viewer->SetDocument(document, true);
    viewer->documentText.assign(1, text);
    viewer->ApplyDocument(false, 0);
    viewer->SetDocument(saved, true);
}

void AnalyseRealtimeChartUI::FillTitleDocuments(std::size_t index)
{
    if (index >= detailRows.size())
        return;
    const DetailRow& row = detailRows[index];
    const std::array<int32_t, kCellCount> cells = CellValues(index);
    // DrawBand stamps no title until this is set, so documents that were never typeset stay off
    // the panels.
    titlesReady = true;
    for (std::size_t k = 0; k < kCellCount; ++k)
        TypesetTitle(cellDocuments[k].get(), DetailRowCellCaption(k, cells[k], false));
    std::string amount;
    FormatAmountWithUnit(row.flowAmountSum, amount, 2, false);
    TypesetTitle(netFundsDocuments[0].get(),
        "<b>" + GetString(kFlowTitleMark) + GetString(kAmountTitle) + FontTag(row.flowAmountSum) + amount + "</font></b>");
    // The rate is printed without its sign and the colour alone tells the direction: -3.5 reads
    // 3.5 in the down colour.
    TypesetTitle(netFundsDocuments[1].get(), "<b>" + GetString(kFlowTitleMark) + GetString(kRateTitle) + FontTag(row.flowRate)
            + GetString(kRateFormat, std::fabs(static_cast<double>(row.flowRate))) + "</font></b>");
}

const EmaPoint* AnalyseRealtimeChartUI::EmaAt(const std::vector<EmaPoint>& line, int32_t seconds)
{
    // The scan stops at the first later point, so the line must be in ascending time. With points
    // at 300, 600 and 900 seconds, 720 gives the one at 600, and 200 gives null. The result points
    // into the vector and lasts only until that is changed.
    const EmaPoint* at = nullptr;
    for (const EmaPoint& each : line) {
        if (each.seconds > static_cast<float>(seconds))
            break;
        at = &each;
    }
    return at;
}

void AnalyseRealtimeChartUI::AppendInfoLevels(const MinutePoint& p, std::vector<std::string>& lines) const
{
    if (IsDown(c.cdpButton)) {
        const std::pair<const char*, float> levels[] = { { "<font color=\"#FF0019\">AH:&#xA0;%.02f ", cdpAH },
            { "<font color=\"#FF8E2B\">NH:&#xA0;%.02f ", cdpNH }, { "<font color=\"#F8C91C\">CDP:&#xA0;%.02f ", cdpCDP },
            { "<font color=\"#00FF00\">NL:&#xA0;%.02f ", cdpNL }, { "<font color=\"#007C00\">AL:&#xA0;%.02f ", cdpAL } };
        // A level of 0 means there is none, which is how TakePreviousDayCdp leaves all five when
        // it finds no previous day.
        for (const auto& [format, level] : levels) {
            if (level > 0)
                lines.push_back(FormatTemplate(format, { static_cast<double>(level) }));
        }
        lines.emplace_back("<br>");
    }
    // The EMA value at the minute: the line's last point at or before it.
    const auto emaItem = [&](const std::vector<EmaPoint>& line, const char* format) {
        if (const EmaPoint* at = EmaAt(line, p.seconds))
            lines.push_back(FormatTemplate(format, { static_cast<double>(at->value) }));
    };
    if (IsChecked(c.todayCheckBoxes[3]))
        emaItem(ema5Points, "<font color=\"#FF8E2B\">5EMA:&#xA0;%.02f ");
    if (IsChecked(c.todayCheckBoxes[4]))
        emaItem(ema30Points, "<font color=\"#FF8E2B\">30EMA:&#xA0;%.02f ");
}

void AnalyseRealtimeChartUI::BuildInfoLine()
{
    if (minutePoints.empty())
        return;
    const MinutePoint* point = nullptr;
    // A negative cursor means no minute is picked, and the live point is shown if there is one.
    // Otherwise the index is clamped into the list, so an index left over from a longer list reads
    // the last minute.
    if (cursorMinute < 0 && livePoint.seconds >= 0)
        point = &livePoint;
    else
        point = &minutePoints[static_cast<std::size_t>(std::clamp<int32_t>(cursorMinute, 0, static_cast<int32_t>(minutePoints.size()) - 1))];
    const MinutePoint& p = *point;

    if (const VC_Control* panel = ShownPricePanel(); panel && c.realTimePanel) {
        const ChartBox box = PriceChartBox(*panel);
        const float scale = static_cast<float>(c.realTimePanel->GetWidth()) / static_cast<float>(config.daySeconds);
        // Seconds become pixels by the panel's width over the day's length. On a 540-pixel panel
        // with a day of 16200 seconds, a minute at 3600 lies 120 pixels right of chartLeft.
        cursorPixelX = static_cast<int32_t>((static_cast<float>(p.seconds) + 0.005f) * scale + chartLeft);
        cursorPixelY = static_cast<int32_t>(ValueOffset(p.close, valueHigh, valueLow, box.height));
    }
    // "YYYY/MM/DD hh:mm": the hour and minute.
    const std::string time = p.timeText.size() > 11 ? p.timeText.substr(11, 5) : std::string();
    if (c.xLabel)
        c.xLabel->SetCaption(time);
    if (c.yLabel)
        c.yLabel->SetCaption(GetString(kPriceLabel, static_cast<double>(p.close)));

    // Without a reference price there is no change to tell, as the quote header says ("--").
    const std::optional<ShownChange> shown = ChangeFromReference(p.close, referencePrice);
    // A missing reference counts as side 0, so the price and the volume turn white beside the
    // no-change text.
    const char* colour = SideWord(shown ? shown->sign : 0);
    const std::string priceItem = StringPrintf("<font color=\"%s\">%.02f %s%s</font> ", colour, static_cast<double>(p.close),
        shown ? shown->text.c_str() : kNoChangeText, shown ? shown->Arrow().c_str() : "");
    const std::string volumeItem = StringPrintf("<font color=\"%s\">%s</font>", colour, VolumeText(p.volume).c_str());
    // The average is coloured by its own side of the reference, so it can differ from the price
    // beside it.
    const std::string averageItem = StringPrintf("<font color=\"%s\">%.02f</font>",
        SideWord(SideOfReference(p.averagePrice, referencePrice)), static_cast<double>(p.averagePrice));

    if (c.description) {
        // This is a reference to the viewer's own text, rebuilt in place; the new lines take
        // effect with ApplyDocument, which therefore comes last.
        std::vector<std::string>& lines = c.description->documentText;
        lines.clear();
        lines.emplace_back("<b>");
        lines.push_back(GetString(kFirstLine, time, priceItem, averageItem, volumeItem));
        lines.emplace_back("<br>");
        AppendInfoLevels(p, lines);
        c.description->ApplyDocument(false, 0);
    }

    // The lower panels have their own row index, checked here because the rows can be replaced
    // apart from the minutes. When it is out of range, the old titles and line position stay.
    if (!detailRows.empty() && cursorDetailRow >= 0 && cursorDetailRow < static_cast<int32_t>(detailRows.size())) {
        const DetailRow& row = detailRows[static_cast<std::size_t>(cursorDetailRow)];
        const float scale = c.realTimePanel ? static_cast<float>(c.realTimePanel->GetWidth()) / static_cast<float>(config.daySeconds) : 0;
        cursorDetailX = static_cast<int32_t>((static_cast<float>(row.seconds) + 0.005f) * scale + chartLeft);
        FillTitleDocuments(static_cast<std::size_t>(cursorDetailRow));
    }
}
