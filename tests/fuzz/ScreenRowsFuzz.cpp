// The row readers the screens split by hand, on any text, its lines taken as the rows each reads:
// index and future tick rows of the big-K lists, index minute items of the mini charts, quote and
// trade times, the funds-flow rows, the average-volume rows, the robot signal list, the industry
// list's value cells, the tick list's cell markers, the diagnosis titles, and the text as the
// update list the release notes are written from. Nothing read breaks them, and the notes are
// whole entries between their two closing lines.
#include "tests/fuzz/FuzzInput.h"

#include "screens/ai/AISignalSources.h"
#include "screens/bigk/BigKLiveRows.h"
#include "screens/bigk/BigKQuoteMerge.h"
#include "screens/brix/BrixChartOverlays.h"
#include "screens/dialogs/UpdateLogUI.h"
#include "screens/dashboard/UnitBars.h"
#include "screens/industry/IndustryListCells.h"
#include "screens/kestrin/DiagnosisItem.h"
#include "screens/market/MiniChartSeries.h"
#include "shell/PeriodRows.h"
#include "ui/TickListCells.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMostLines = 64;
// The string-table text of the mini charts' hour captions.
constexpr int kHourLabelText = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::Text(data, size));
    const std::vector<std::string> lines = fuzz::Lines(text, kMostLines);

    BarSeries live;
    BuildIndexLiveBars(lines, live);
    IndexTickItems(live);

    std::vector<FutureTick> ticks;
    std::vector<FutureKBar> bars;
    for (const std::string& line : lines) {
        ticks.push_back(FutureTick::FromMatchText(line));
        TreeNode node;
        if (JsonDocument(&node).ParseObject(line))
            bars.push_back(FutureKBar::FromJson(node));
    }
    FutureTickItems(ticks, 0);
    FutureTickItems(ticks, ticks.size() / 2);
    BuildFutureLiveBars(bars, live);

    std::vector<MiniChartPoint> points;
    ParseIndexMinuteItems(lines, points, kHourLabelText);
    ParseFutureKBarRows(bars, points);

    for (const std::string& line : lines) {
        QuoteStamp stamp;
        if (ReadQuoteStamp(line, stamp) && stamp.date.size() != 10)
            std::abort();
        IsSameTradingWeek(line, text);
        unitbars::LiveTrade trade;
        unitbars::ReadTradeTime(line, trade);
        int32_t seconds = 0;
        SecondsFromOpening(line, true, seconds);
        SecondsFromOpening(line, false, seconds);
        industry_list::ReadBar(text, line);
        bool highlight = false;
        ColorF colour;
        std::string shown;
        ParseTickCell(line, highlight, colour, shown);
        DiagnosisItem item;
        ReadDiagnosisTitle(line, item);
        DiagnosisRuleNumber(line);
        DiagnosisRuleLabel(line);
    }
    unitbars::ReadNetFlow(text);
    ParseVolumeAverages(lines);
    aisources::ReadRobotStocks(text);

    for (int edition : { 0, 2 }) {
        const std::vector<std::string> notes = UpdateLogUI::BuildLogLines(text, edition);
        if (notes.size() < 2 || notes.size() % 2 != 0 || notes.front() != "</b>" || notes.back() != "</b>")
            std::abort();
    }
    return 0;
}
