// The Tav intraday chart's strategy signals: the day's rows of the stock's strategy history (the
// tab's own list, rebuilt whole from each reply of the page frame's chain), the pictures on the
// chart and their toggle buttons, and the list beside the tick list.
#include "screens/charts/AnalyseTavRealtimeChartUI.h"

#include "data/GameCenter.h"
#include "data/StockListRecords.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/induction/TriggerRows.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The product's strategy table: text 40200 holds the count, then name, code and direction.
constexpr int kTavStrategyTable = 40200;
// "YYYYMMDDhhmm" at least.
constexpr std::size_t kDateTimeLength = 12;
// A signal of 14:00 is a day's summary: it has no time of its own.
const char kSummaryTime[] = "1400";

} // namespace

void AnalyseTavRealtimeChartUI::BuildSignalList()
{
    signalRows.clear();
    strategyMarks.clear();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string pageDate = pageFrame->matchTime.substr(0, std::min<std::size_t>(10, pageFrame->matchTime.size()));
    GameCenter* hub = CurrentHub();
    if (hub && !symbol.empty()) {
        const std::vector<StrategyTitle> table = LoadStrategyTitles(kTavStrategyTable);
        auto& history = hub->symbolSignalHistoryList;
        bool ours = false;
        {
            CS_AutoLock guard(history.lock);
            ours = history.key == symbol;
        }
        // The count is read again for every record: a reply may change the list meanwhile.
        for (std::size_t i = 0; ours && i < static_cast<std::size_t>(history.Count()); ++i) {
            RefPtr<GameCenter::StrategyHistory> record = history.At(i);
            if (!record || record->key.size() < kDateTimeLength)
                continue;
            TriggerRecord row;
            if (!MakeTriggerRow(*record, table, row) || row.dateText != pageDate)
                continue;
            const auto titled = std::find_if(table.begin(), table.end(),
                [&](const StrategyTitle& title) { return title.strategyId == record->id; });
            // A strategy the table does not list keeps the record's own name in its row, in white
            // (its direction is not known), and its mark on the chart stays unnamed.
            int32_t direction = -1;
            if (titled != table.end())
                direction = titled->direction;
            else
                row.titleColor = StockInfo::kWhite;
            const std::string hhmm = record->key.substr(8, 4);
            if (hhmm == kSummaryTime)
                row.timeText.clear();
            const std::string& code = record->id;
            const bool marked = (code < "903" || code > "906") && (record->current_match || code.empty() || code[0] != '9');
            if (marked) {
                TavStrategyMark& mark = strategyMarks.emplace_back();
                mark.name = direction >= 0 ? row.title : std::string();
                mark.code = code;
                // A day's summary has no time: it stands before the chart and is not drawn there.
                const int hour = std::atoi(hhmm.substr(0, 2).c_str());
                const int minute = std::atoi(hhmm.substr(2, 2).c_str());
                mark.time = row.timeText.empty() ? -32400 : (hour * 60 + minute) * 60 - 32400;
                mark.price = record->price;
                mark.direction = direction;
                mark.visible = true;
                mark.kind = mark.name.size() >= 5 ? 2 : 1;
                if (code >= "907")
                    mark.kind = code == "907" || code == "909" ? 3 : 2;
            }
            signalRows.push_back(std::move(row));
        }
    }
    SortTriggerRows(signalRows);
    LayoutItemList();
    LayoutTriggerMarks();
    if (!signalRows.empty()) {
        std::printf("%s: %s signals of the day: %zu\n", GetClassName().c_str(), symbol.c_str(), signalRows.size());
        std::fflush(stdout);
    }
}

void AnalyseTavRealtimeChartUI::LayoutItemList()
{
    const int height = LayoutTriggerRows(signalRows, t.boardPanel ? t.boardPanel->GetHeight() : 0);
    if (t.scrollBar) {
        t.scrollBar->SetMin(0);
        t.scrollBar->SetMax(std::max(0, height - (t.itemListPanel ? t.itemListPanel->GetHeight() : 0)));
        t.scrollBar->SetPosition(0);
    }
    ShowControl(t.noneLabel, signalRows.empty() && t.itemListPanel && t.itemListPanel->IsVisible());
}

void AnalyseTavRealtimeChartUI::LayoutTriggerMarks()
{
    const int gap = t.triggerListPanel && c.bgPanel ? t.triggerListPanel->GetLeft() - c.bgPanel->GetLeft() : 0;
    int x = 0;
    for (TavStrategyMark& mark : strategyMarks) {
        const VC_Button* button = t.bullButtons[static_cast<std::size_t>(std::clamp(mark.kind, 0, 3))];
        mark.x = x;
        mark.width = button ? button->GetWidth() : 0;
        x += mark.width + gap;
    }
}

void AnalyseTavRealtimeChartUI::ToggleMarks(int x)
{
    for (TavStrategyMark& mark : strategyMarks) {
        if (mark.x < x && x < mark.x + mark.width)
            mark.visible = !mark.visible;
    }
}

void AnalyseTavRealtimeChartUI::DrawSignalRows(VC_Control* panel)
{
    if (!panel || !t.boardPanel)
        return;
    StampTriggerRows(Painter(), signalRows, t.row, t.scrollBar ? t.scrollBar->GetPosition() : 0, panel->GetHeight());
}

void AnalyseTavRealtimeChartUI::DrawMarkButtons(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    for (const TavStrategyMark& mark : strategyMarks) {
        const auto kind = static_cast<std::size_t>(std::clamp(mark.kind, 0, 3));
        VC_Button* button = mark.direction == 0 ? t.bullButtons[kind] : t.bearButtons[kind];
        if (!button)
            continue;
        const bool down = button->IsDown();
        button->SetDown(mark.visible);
        painter.Stamp(*button, panel->GetLeft() + mark.x, panel->GetTop(), &mark.name, nullptr);
        button->SetDown(down);
    }
}
