// The chips tab's content: the broker lists and the power bar's sums, the institutional board, the
// branch list's side and choice, the bars with the branch's trades, the crosshair and the quote
// viewers.
#include "screens/chips/AnalyseChipsUI.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "shell/FormatTemplate.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "ui/ControlGeometry.h"
#include "ui/MarketColours.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Small but above zero, so the countdown runs out in the next update. Choosing a branch therefore
// only sets a countdown, and several choices within one frame leave a single request for the last
// of them.
constexpr float kNextFrame = 0.001f;
constexpr int kPriceLineText = 8168;
constexpr int kStateLineText = 8171;
constexpr int kBranchDayText = 8172;
constexpr int kEvenPriceText = 110;
constexpr int kRisePriceText = 111;
constexpr int kFallPriceText = 112;

void SetViewerLine(VC_Control* control, const std::string& line)
{
    auto* viewer = dynamic_cast<VC_HTMLViewer*>(control);
    if (!viewer)
        return;
    viewer->documentText.assign({ "<b>", line, "</b>" });
    viewer->ApplyDocument(false, 0);
}

void SetAmountLabel(VC_Control* control, double sum)
{
    auto* label = dynamic_cast<VC_Label*>(control);
    if (!label)
        return;
    // The amount is formatted without its sign and the colour shows the direction. ShownSign gets
    // the same 2 as the formatter, so the colour goes with the amount as it is displayed; change
    // both numbers together.
    std::string text;
    FormatAmountWithUnit(std::fabs(sum), text, 2, false);
    label->SetCaption(text);
    TextStyle font = label->GetFont();
    const int sign = ShownSign(sum, 2);
    font.textColor = sign > 0 ? kRiseColour : sign < 0 ? kFallColour : kEvenColour;
    label->SetFont(font);
}

} // namespace

// Empties what was built for a period but leaves the bars, the scales and the chosen branch alone.
// BuildBrokerLists calls it before its own checks, so when rows are missing the tab shows nothing
// instead of the previous period's figures.
void AnalyseChipsUI::ClearPeriodFigures()
{
    ranks = {};
    sums = {};
    arcs = {};
    boardBuilt = false;
    for (const char* name : { "UpdateLabel", "SelfLabel", "CreditLabel", "ForeignLabel" })
        SetCaption(name, "");
    for (const char* name : { "Top15BuyListBox", "Top15SellListBox", "PkBuyListBox", "PkSellListBox", "ChipsViewer" }) {
        if (VC_Listbox* list = List(name))
            list->SetItems({});
    }
}

void AnalyseChipsUI::BuildBrokerLists()
{
    ClearPeriodFigures();
    GameCenter* hub = Hub();
    if (!hub || !TablesAreForSymbol())
        return;
    // The rows are copied out inside Update and used after it, so no pointer into the hub's tables
    // is kept while the lists are built.
    BrokerBuySellTables::BuySellRows rows;
    const int days = periodDays;
    hub->brokerBuySellTables.Update([&rows, days](BrokerBuySellTables& tables) {
        if (const auto* held = tables.RowsOf(days))
            rows = *held;
    });
    if (rows.buy.empty() && rows.sell.empty())
        return;
    BuildInstitutionalSummary(periodDays);
    ranks = BuildBrokerRanks(rows.buy, rows.sell);
    if (auto* bar = dynamic_cast<VC_Scrollbar*>(Control("ScrollBar"))) {
        const int rowHeight = ControlHeight(Control("LinePanel")) + ControlHeight(Control("NameLabel"));
        const int panelHeight = ControlHeight(Control("BranchListPanel"));
        // The scroll range is the height of the rows that do not fit: 15 rows of 40 in a panel of
        // 400 give 200. It is never negative, and the position is clamped afterwards because a
        // shorter list may leave it past the new end.
        bar->SetMax(std::max(0, static_cast<int>(ranks.items.size()) * rowHeight - panelHeight));
        bar->SetPageSize(panelHeight / 10);
        bar->ClampPosition();
    }
    ChipsBrokerCells cells = BuildBrokerCells(ranks);
    if (VC_Listbox* list = List("Top15BuyListBox"))
        list->SetItems(std::move(cells.top15Buy));
    if (VC_Listbox* list = List("Top15SellListBox"))
        list->SetItems(std::move(cells.top15Sell));
    if (VC_Listbox* list = List("PkBuyListBox"))
        list->SetItems(std::move(cells.pkBuy));
    if (VC_Listbox* list = List("PkSellListBox"))
        list->SetItems(std::move(cells.pkSell));
    // Choosing the side again moves the choice to the first branch of the new ranks and starts its
    // request. It must come after ranks is filled, since SelectSide reads the first item. If the
    // buying button is not down, the selling side is taken.
    if (m_sideButtons[0] && m_sideButtons[0]->IsVisible())
        SelectSide(m_sideButtons[0]->IsDown() ? m_sideButtons[0] : m_sideButtons[1]);
    std::printf("%s: %zu broker ranks of period %d\n", GetClassName().c_str(), ranks.items.size(), periodDays);
    std::fflush(stdout);
}

void AnalyseChipsUI::BuildInstitutionalSummary(int days)
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // The board needs the day candles, the institutional rows and the indicator row all held for
    // this stock. If one is missing the method leaves everything as it was, and boardBuilt stays
    // false after ClearPeriodFigures.
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1) || !HeldFor(hub->corporateLists[0], symbol, 1)
        || !HeldFor(hub->indicatorList, symbol, 1))
        return;
    if (auto* label = dynamic_cast<VC_Label*>(Control("UpdateLabel"))) {
        RefPtr<GameCenter::CorporateData> newest = hub->corporateLists[0].At(0);
        // Drops the four year digits and puts a slash after the month, so 0315 is shown as 03/15.
        // The length checks keep substr from throwing on a short or empty date.
        const std::string date = newest && newest->date.size() > 4 ? newest->date.substr(4) : std::string();
        const std::string shown = date.size() >= 4 ? date.substr(0, 2) + "/" + date.substr(2, 2) : date;
        label->SetCaption(FormatTemplate(label->GetHint(), { shown }));
    }
    sums = SumInstitutional(hub->corporateLists[0], days);
    SetAmountLabel(Control("ForeignLabel"), sums.foreign);
    SetAmountLabel(Control("CreditLabel"), sums.trust);
    SetAmountLabel(Control("SelfLabel"), sums.dealer);
    arcs = BuildBoardArcs(sums);
    boardBuilt = true;
    if (VC_Listbox* viewer = List("ChipsViewer"))
        viewer->SetItems(BuildChipsStatistics(hub->indicatorList, days, sums));
}

// Puts one side button down and the other up, then chooses the first branch of that side and
// schedules its trades. A null or unknown button raises both and stops there. Any earlier branch
// choice is lost, so callers that want a certain branch must set the caption afterwards.
void AnalyseChipsUI::SelectSide(VC_Control* button)
{
    int side = -1;
    for (std::size_t k = 0; k < m_sideButtons.size(); ++k) {
        if (!m_sideButtons[k])
            continue;
        m_sideButtons[k]->SetDown(button && m_sideButtons[k] == button);
        if (button && m_sideButtons[k] == button)
            side = static_cast<int>(k);
    }
    if (side < 0)
        return;
    if (VC_Listbox* titles = List("BranchListBox")) {
        std::vector<std::string> headers = titles->GetHeaders();
        if (headers.size() >= 4) {
            headers[3] = button->GetHint();
            titles->SetHeaders(std::move(headers));
        }
    }
    if (ranks.items.empty())
        return;
    const ChipsBranchItem& first = ranks.items.front();
    // The caption holds the branch's id, and this label is where a choice is stored for the later
    // request.
    SetCaption("DetailNameLabel", side == 0 ? first.buyer.id : first.seller.id);
    branchCountdown = kNextFrame;
}

void AnalyseChipsUI::OnBrokerListMouseDown(VC_Listbox* list)
{
    if (!list || list->GetItems().empty())
        return;
    const int row = list->GetRowIndex();
    if (row < 0 || row >= static_cast<int>(ranks.items.size()))
        return;
    const bool buying = list == List("Top15BuyListBox") || list == List("PkBuyListBox");
    // The mode is switched before the side and the branch are set, so that whatever the switch
    // selects cannot replace the clicked broker. The buttons are then set directly, because
    // SelectSide would go to the first broker instead of this row.
    SelectMode(m_funcButtons[1]);
    const ChipsBranchItem& item = ranks.items[static_cast<std::size_t>(row)];
    for (VC_Button* side : m_sideButtons) {
        if (side)
            side->SetDown(false);
    }
    if (VC_Button* side = m_sideButtons[buying ? 0 : 1])
        side->SetDown(true);
    SetCaption("DetailNameLabel", buying ? item.buyer.id : item.seller.id);
    branchCountdown = kNextFrame;
}

void AnalyseChipsUI::OnBranchListMouseDown(int x, int y)
{
    VC_Control* panel = Control("BranchListPanel");
    if (!panel)
        return;
    const int rowHeight = ControlHeight(Control("NameLabel")) + ControlHeight(Control("LinePanel"));
    auto* bar = dynamic_cast<VC_Scrollbar*>(Control("ScrollBar"));
    // The rows are walked from the scroll position exactly as DrawBranchList lays them out, with x
    // and y counted from the panel's corner. At position 50 with rows of 40, a click at y 35 lies
    // in the third row, which covers 30 to 70.
    int top = -(bar ? bar->GetPosition() : 0);
    const bool buying = m_sideButtons[0] && m_sideButtons[0]->IsDown();
    const bool selling = !buying && m_sideButtons[1] && m_sideButtons[1]->IsDown();
    for (const ChipsBranchItem& item : ranks.items) {
        if (x > 0 && x < panel->GetWidth() && y > top && y < top + rowHeight) {
            if (buying)
                SetCaption("DetailNameLabel", item.buyer.id);
            else if (selling)
                SetCaption("DetailNameLabel", item.seller.id);
            branchCountdown = kNextFrame;
            return;
        }
        top += rowHeight;
    }
}

void AnalyseChipsUI::BuildBars()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    bars.clear();
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1))
        return;
    bars = BuildChipsBars(hub->dayKLineList, rangeStart, rangeEnd);
    if (bars.empty())
        return;
    // The window is the span of the bars, while rangeStart and rangeEnd are the chosen period
    // inside it. It has to be set before ApplyBranchDaily, whose lookup key contains both window
    // dates.
    windowStart = bars.front().date;
    windowEnd = bars.back().date;
    // The newest day is today's as the header shows it, not the reply's close.
    FoldLiveQuote(bars, TakeChipsLiveQuote(*this, symbol));
    ApplyBranchDaily();
    const int width = ControlWidth(Control("RightChartPanel"));
    // Kept as a float so the bars fill the panel exactly: 80 bars in 600 pixels are 7.5 each. The
    // empty case has returned above, so the divisor is at least 1.
    barStep = static_cast<float>(width) / static_cast<float>(bars.size());
    scales = ComputeChipsScales(bars);
    std::printf("%s: %s with %zu bars\n", GetClassName().c_str(), symbol.c_str(), bars.size());
    std::fflush(stdout);
}

void AnalyseChipsUI::ApplyBranchDaily()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || !HeldFor(hub->dayKLineList, symbol, 1))
        return;
    // A preset period is worked out again from the candles at each call. With periodDays at zero
    // the range is a custom one and stays as it was picked.
    if (periodDays > 0)
        PeriodRange(hub->dayKLineList, periodDays, rangeStart, rangeEnd);
    SetCaption("FromToLabel", RangeCaption(rangeStart, rangeEnd));
    // Only the trades of the branch, stock and window asked for: a late reply for the stock shown
    // before is not this stock's.
    const std::string key = BrokerBuySellTables::DailyKey(ChosenBranch(), symbol, windowStart, windowEnd);
    std::vector<BrokerTradeRow> daily = hub->brokerBuySellTables.Update([&key](BrokerBuySellTables& tables) {
        return tables.dailyKey == key ? tables.dailyRows : std::vector<BrokerTradeRow>();
    });
    // This runs even when no rows match the key, so the detail list is refilled in every case and
    // does not keep another branch's trades. The scales are then computed again, because the net
    // chart's maximum depends on the branch.
    std::vector<std::string> cells = ApplyBranchRows(bars, daily, rangeStart, rangeEnd);
    if (!daily.empty()) {
        std::printf("%s: branch %s with %zu days\n", GetClassName().c_str(), ChosenBranch().c_str(), daily.size());
        std::fflush(stdout);
    }
    if (VC_Listbox* list = List("DetailListBox"))
        list->SetItems(std::move(cells));
    if (!bars.empty())
        scales = ComputeChipsScales(bars);
    UpdateQuoteViewers(nullptr);
}

// A null bar means the newest one, which is what shows while the crosshair is off. The first line
// describes that single bar; the second adds up the branch's net over all bars in range and then
// gives the bar's own trades.
void AnalyseChipsUI::UpdateQuoteViewers(const ChipsBar* bar)
{
    if (bars.empty())
        return;
    if (!bar)
        bar = &bars.back();
    const int text = bar->close > bar->open ? kRisePriceText : bar->close < bar->open ? kFallPriceText : kEvenPriceText;
    const auto price = [text](float value) { return GetString(text, static_cast<double>(value)); };
    SetViewerLine(Control("PriceViewer"), GetString(kPriceLineText, bar->shortDate, price(bar->open), price(bar->high),
        price(bar->low), price(bar->close), bar->volume));
    int64_t sum = 0;
    for (const ChipsBar& day : bars) {
        if (day.inRange)
            sum += day.branchNet;
    }
    // The lots the line shows: a net of less than a lot is none, in white.
    const long long lots = sum / 1000;
    const char* colour = lots > 0 ? "#e13b3b" : lots < 0 ? "#31a931" : "#FFFFFF";
    const auto monthDay = [](const std::string& date) {
        return date.size() >= 8 ? date.substr(4, 2) + "/" + date.substr(6, 2) : date;
    };
    const std::string line = GetString(kStateLineText, monthDay(rangeStart), monthDay(rangeEnd), colour, lots)
        + GetString(kBranchDayText, bar->shortDate, bar->branchBuy / 1000, bar->branchSell / 1000);
    SetViewerLine(Control("StateViewer"), line);
}

// Maps a price to pixels below the panel's top. With a scale from 110 to 90 and a height of 200, a
// price of 95 gives 15 * 200 / 20 = 150. A scale without range returns 0 and so avoids dividing by
// zero.
float AnalyseChipsUI::PriceY(float price, float height) const
{
    const float range = scales.priceTop - scales.priceBottom;
    return range != 0 ? (scales.priceTop - price) * height / range : 0.0f;
}

void AnalyseChipsUI::OnChartDoubleClick(int x, int y)
{
    if (crosshairOn) {
        crosshairOn = false;
        // Drops a bar still waiting for the next update, which would otherwise replace the newest
        // bar's figures shown by the next line.
        pendingBar = -1;
        UpdateQuoteViewers(nullptr);
        return;
    }
    cursorX = x;
    cursorY = y;
    crosshairOn = true;
    HitTestBar();
}

void AnalyseChipsUI::OnChartMouseMove(int x, int y)
{
    if (!crosshairOn)
        return;
    cursorX = x;
    cursorY = y;
    HitTestBar();
}

// Works with x alone. The first test is strict on both sides, so a pointer exactly on a border
// falls through to a later bar's second test: with a step of 10, x = 10 fails for bars 0 and 1,
// and bar 2 then selects bar 1. A pointer left of the chart selects bar 0; one past the last bar
// leaves the selection as it was.
void AnalyseChipsUI::HitTestBar()
{
    const float half = barStep / 2;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const float centre = BarCentre(i);
        const float x = static_cast<float>(cursorX);
        if (x > centre - half && x < centre + half) {
            selectedBar = i;
            PlaceCrosshair();
            return;
        }
        if (x < centre - half) {
            selectedBar = std::max(i - 1, 0);
            PlaceCrosshair();
            return;
        }
    }
}

void AnalyseChipsUI::PlaceCrosshair()
{
    // BuildBars replaces the bars without touching selectedBar, so an index from a longer set may
    // no longer fit.
    if (selectedBar < 0 || selectedBar >= static_cast<int>(bars.size()))
        return;
    // Only notes the bar; the viewers are filled by the next update, so many mouse moves in one
    // frame cost one refresh. The crosshair goes to the bar's centre and the height of its close,
    // not to the pointer.
    pendingBar = selectedBar;
    crosshairX = static_cast<int>(BarCentre(selectedBar));
    crosshairY = static_cast<int>(PriceY(bars[static_cast<std::size_t>(selectedBar)].close,
        static_cast<float>(ControlHeight(Control("RightChartPanel")))));
}
