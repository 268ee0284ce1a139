/*
 * Runs the panel that sets the retail ratio and the earnings ratio against the index close, with a
 * list of chip figures and four flow charts beside them. Update() runs countdowns that send
 * requests to the hub, and OnEvent() takes the replies. Three requests form a chain: the day bars'
 * reply starts the chips request, the chips' reply builds m_rows and starts the earnings request,
 * and those earnings are then added to the same rows. The flows have countdowns of their own. The
 * axes, the cursor and the value labels all depend on m_rows, so it must be built before earnings
 * are applied.
 */
#include "screens/rankings/ToplegalChipsUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kMarketSymbol = "Y9999";
constexpr const char* kNoPer = "- -";
// The flow charts' symbols, in the order of ToplegalChipsUI::Flow.
constexpr const char* kFlowSymbols[ToplegalChipsUI::kFlowCount] = { "Y9999", "X9999", "Z9999", "GB999" };
// The chart of each history list the hub names (0 "Y9999", 1 "GB999", 2 "X9999", 3 "Z9999").
constexpr ToplegalChipsUI::Flow kFlowOfList[4] = { ToplegalChipsUI::ForeignFlow, ToplegalChipsUI::BankFlow,
    ToplegalChipsUI::CreditFlow, ToplegalChipsUI::SelfFlow };
// The flow requests are timed 0.05 seconds apart, so they needn't all go out at the same moment.
// The same offsets are added to the pause after a refusal.
constexpr float kFlowDelays[ToplegalChipsUI::kFlowCount] = { 0.5f, 0.55f, 0.6f, 0.65f };
// The bars, the chips and the earnings are all asked for this many days. They are matched day by
// day, so a shorter span for one of them would leave days out.
constexpr int kDayCount = 60;
constexpr int kFlowCount = 7;
constexpr int kIntegerText = 10;

void SetTextColour(VC_Label* label, const ColorF& colour)
{
    if (!label)
        return;
    // The whole style is read, changed and set again, so that the size and the other font settings
    // stay as they were.
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

void SetText(VC_Label* label, std::string text, const ColorF& colour)
{
    if (!label)
        return;
    label->SetCaption(std::move(text));
    SetTextColour(label, colour);
}

} // namespace

// The limits themselves belong to the middle band: 17 and 13 both give kFallColour, 17.1 gives
// kRiseColour and 12.9 gives kPerLowColour.
ColorF ToplegalChipsUI::PerColour(float per)
{
    if (per > 17)
        return kRiseColour;
    if (per < 13)
        return kPerLowColour;
    return kFallColour;
}

ToplegalChipsUI::ToplegalChipsUI()
    : m_painter(&DefaultChartPainter())
{
}

ToplegalChipsUI::~ToplegalChipsUI() = default;

// The anchor is set before the message box is created, because the box is made from the same
// context.
void ToplegalChipsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void ToplegalChipsUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    m_chipsListBox = BindControlAs<VC_Listbox>(*this, "ChipsListBox");
    InstallHandlers(m_chipsListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& cell) { DrawChipsCell(*m_chipsListBox, item, cell); };
    });
    m_retailPanel = BindControl(*this, "RetailPanel");
    m_perPanel = BindControl(*this, "PerPanel");
    for (VC_Control* chart : { m_retailPanel, m_perPanel }) {
        // One loop serves both charts. Mouse moves and double clicks go to shared methods, and
        // this flag, copied into the handler, decides which chart gets painted.
        const bool retail = chart == m_retailPanel;
        InstallHandlers(chart, [this, retail](ControlHandlers& h) {
            h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartMouseMove(x, y); };
            h.OnDoubleClick = [this](VC_Control*, int, int x, int y) { OnChartDoubleClick(x, y); };
            h.OnPaint = [this, retail](VC_Control* sender) {
                if (retail)
                    PaintRetailPanel(*sender);
                else
                    PaintPerPanel(*sender);
            };
        });
    }
    m_numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    m_rateLabel = BindControlAs<VC_Label>(*this, "RateLabel");
    m_dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    m_markLabel = BindControlAs<VC_Label>(*this, "MarkLabel");
    m_txfUpdateLabel = BindControlAs<VC_Label>(*this, "TXFUpdateLabel");
    m_lastRetailLabel = BindControlAs<VC_Label>(*this, "LastRetailLabel");
    m_latestPerLabel = BindControlAs<VC_Label>(*this, "LatestPERLabel");
    m_retailLongLabel = BindControlAs<VC_Label>(*this, "RetailLongLabel");
    m_retailShortLabel = BindControlAs<VC_Label>(*this, "RetailShortLabel");
    m_xPanel = BindControl(*this, "XPanel");
    m_xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    static constexpr const char* kFlowPanels[kFlowCount] = { "ForeignPanel", "CreditPanel", "SelfPanel", "BankPanel" };
    for (int flow = 0; flow < kFlowCount; ++flow) {
        VC_Control* panel = BindControl(*this, kFlowPanels[flow]);
        m_flows[static_cast<std::size_t>(flow)].panel = panel;
        InstallHandlers(panel, [this, flow](ControlHandlers& h) {
            // The flow number is captured by value, as the handler runs long after the loop
            // variable is gone. The chart is looked up in m_flows at each paint.
            h.OnPaint = [this, flow](VC_Control* sender) { PaintFlowPanel(*sender, m_flows[static_cast<std::size_t>(flow)]); };
        });
    }
    m_numLabel2 = BindControlAs<VC_Label>(*this, "NumLabel2");
    m_dateLabel2 = BindControlAs<VC_Label>(*this, "DateLabel2");
    for (int i = 0; i < 6; ++i)
        m_nameLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, StringPrintf("NameLabel%d", i));
    for (int i = 0; i < 2; ++i)
        m_sepPanels[static_cast<std::size_t>(i)] = BindControl(*this, StringPrintf("SepPanel%d", i));
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    for (int i = 0; i < 4; ++i)
        m_buPanels[static_cast<std::size_t>(i)] = BindControl(*this, StringPrintf("BuPanel%d", i));
    // These controls are hidden as soon as they are bound. The casts give the braced list one
    // element type, without which the loop couldn't deduce it.
    for (VC_Control* stamp : { static_cast<VC_Control*>(m_numLabel), static_cast<VC_Control*>(m_rateLabel),
             static_cast<VC_Control*>(m_dateLabel), static_cast<VC_Control*>(m_markLabel), m_xPanel,
             static_cast<VC_Control*>(m_xLabel), static_cast<VC_Control*>(m_numLabel2),
             static_cast<VC_Control*>(m_dateLabel2) })
        ShowControl(stamp, false);
}

// Starts only the day bars and the flows. The chips and earnings countdowns are set to 0 here, and
// each gets its 0.1 seconds when the reply before it has come.
void ToplegalChipsUI::RestartRequests(float klineDelay)
{
    m_klineCountdown = klineDelay;
    m_netProfileCountdown = 0;
    m_txfChipsCountdown = 0;
    for (int flow = 0; flow < kFlowCount; ++flow)
        m_flowCountdowns[static_cast<std::size_t>(flow)] = kFlowDelays[flow];
}

void ToplegalChipsUI::OnShow(bool shown)
{
    // The market's lists it reads stay while it shows, whatever stock a page frame opens meanwhile.
    if (!shown) {
        m_marketHold.Reset();
        return;
    }
    // The hold on the market's lists is taken before the requests restart, so that it is in place
    // when their replies arrive.
    m_marketHold.Set(CurrentHub(), kMarketSymbol);
    // The cursor starts off at each show. The rows aren't cleared here: those of the last show
    // stay until BuildChipsRows() replaces them.
    m_cursorOn = false;
    m_cursorRow = -1;
    RestartRequests(0.01f);
}

void ToplegalChipsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // While the panel is hidden its countdowns stand still, so no request goes out. OnShow() sets
    // them anew.
    if (!IsVisible())
        return;
    // Kept open past 15:00, the panel would show the day before's chips as the newest.
    if (m_freshness.Due(seconds))
        RestartRequests(0.01f);
    RunCountdowns(seconds);
}

// Moves each countdown on and sends its request when it runs out. Without a hub it returns first,
// so the countdowns wait and no request is lost.
void ToplegalChipsUI::RunCountdowns(float seconds)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string tag;
    if (RunsOut(m_klineCountdown, seconds)) {
        // Only the reply for this symbol is kept: older replies for other symbols are dropped.
        AwaitReplyFor(hub->marketKLineLists[0], kMarketSymbol);
        hub->RequestMarketDayKLine(kMarketSymbol, kDayCount, false, false, tag);
    }
    if (RunsOut(m_txfChipsCountdown, seconds))
        hub->RequestTxfChips(kDayCount, false, tag);
    if (RunsOut(m_netProfileCountdown, seconds))
        hub->RequestNetProfileData(kMarketSymbol, kDayCount, false, tag);
    for (int flow = 0; flow < kFlowCount; ++flow) {
        if (RunsOut(m_flowCountdowns[static_cast<std::size_t>(flow)], seconds))
            hub->RequestMarketCorporateHistory(kFlowSymbols[flow], kFlowCount, false, tag);
    }
}

// The chained replies are marked as handled and return at once, so the base class doesn't see
// them. The flow, token and daily reset events break out of the switch and go on to it.
void ToplegalChipsUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden panel ignores events altogether, the base class's part included. What it misses is
    // asked for again at the next show.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = CurrentHub();
    // On a 401 no countdown is set. The requests start over as a whole once EventAuthTokenReady
    // reports a new token without an error.
    const auto resetToken = [hub] {
        if (hub)
            hub->RenewRefusedToken(false, {});
    };
    switch (message.id) {
    case EventMarketKLineReady:
        handled = true;
        if (error == 0) {
            m_refusedRetry.Answered();
            // The next link of the chain: chips are asked for only now, because BuildChipsRows()
            // pairs them with the bars that have just arrived.
            m_txfChipsCountdown = 0.1f;
        } else if (error == 401) {
            resetToken();
        } else {
            // The chips and the earnings ratio wait for the day bars: they are asked again, as
            // the chips and the ratio are after a failure of theirs. Only the first refusal of a
            // run is told (a box came with every ask again).
            if (m_refusedRetry.Fresh())
                ShowErrorCode(error);
            m_klineCountdown = m_refusedRetry.Refused();
        }
        return;
    case EventTxfChipsReady:
        handled = true;
        if (error == 0) {
            m_refusedRetry.Answered();
            BuildChipsRows();
            // The earnings come last, since ApplyNetProfile() writes into the rows built in the
            // line before and does nothing while there are none.
            m_netProfileCountdown = 0.1f;
        } else if (error == 401) {
            resetToken();
        } else {
            m_txfChipsCountdown = m_refusedRetry.Refused();
        }
        return;
    case EventNetProfileDataReady:
        handled = true;
        if (error == 0) {
            m_refusedRetry.Answered();
            ApplyNetProfile();
        } else if (error == 401) {
            resetToken();
        } else {
            if (m_refusedRetry.Fresh())
                ShowErrorCode(error);
            m_netProfileCountdown = m_refusedRetry.Refused();
        }
        return;
    case EventMarketCorporateHistoryReady:
        if (error == 0) {
            m_flowRetry.Answered();
            BuildFlowSeries(static_cast<int>(message.param2));
        } else if (error == 401) {
            resetToken();
        } else {
            // The four flows again after the pace's pause, a little apart as at the show.
            const float pause = m_flowRetry.Refused();
            // One refusal sets all four flows again. With a pause of 4 seconds they are due after
            // 4.5, 4.55, 4.6 and 4.65 seconds.
            for (int flow = 0; flow < kFlowCount; ++flow)
                m_flowCountdowns[static_cast<std::size_t>(flow)] = pause + kFlowDelays[flow];
        }
        break;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (error == 0)
            RestartRequests(0.22f);
        break;
    case EventDailyReset:
        RestartRequests(0.01f);
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

// First writes the newest chips into the list box, then joins bars and chips by date into m_rows.
// The list box part needs no bars, so it is updated even when the chart part stops early.
void ToplegalChipsUI::BuildChipsRows()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    if (RefPtr<GameCenter::TXFChipsData> newest = hub->txfChipsList.At(0); newest && m_chipsListBox) {
        const std::size_t oldCount = m_chipsListBox->GetItems().size();
        const int values[6] = { newest->column5, newest->column6, newest->column7, newest->column8, newest->column9,
            newest->column10 };
        std::vector<std::string> items;
        // The items alternate between label and value, so each step takes one pair and j / 2 is
        // its row. The labels are kept, only the values are written, and the number of pairs stays
        // as it was.
        for (std::size_t j = 0; j < oldCount; j += 2) {
            items.push_back(ListRowText(m_chipsListBox, static_cast<int>(j)));
            const std::size_t k = j / 2;
            if (k >= 6) {
                items.emplace_back();
                continue;
            }
            std::string text = GetString(kIntegerText, values[k]);
            // The second, fourth and sixth values get a plus sign when they are above 0, so 350
            // has "+" put before its text. Zero and negative values are left as GetString()
            // returns them.
            if (k % 2 == 1 && values[k] > 0)
                text = "+" + text;
            items.push_back(std::move(text));
        }
        m_chipsListBox->SetItems(std::move(items));
    }

    // The cursor stands on its day, wherever the new rows put it.
    const std::string cursorDay = m_cursorOn && m_cursorRow >= 0 && m_cursorRow < static_cast<int>(m_rows.size())
        ? m_rows[static_cast<std::size_t>(m_cursorRow)].date
        : std::string();
    // Cleared only after the cursor's day has been read from the old rows. From here on, missing
    // bars or bars of another index leave the chart empty instead of showing outdated days.
    m_rows.clear();
    LockedRecordList<GameCenter::MarketChartData>& bars = hub->marketKLineLists[0];
    // The index list is shared with screens of other indices: their rows are not the market's.
    const int barCount = KeyIs(bars, kMarketSymbol) ? bars.Count() : 0;
    if (barCount == 0)
        return;
    // The smallest starts very high and the largest very low, so the first row kept replaces both.
    float minClose = 9999999, maxClose = -9999999;
    float minRatio = 99999, maxRatio = -99999;
    int previousMonth = 0;
    for (int i = 0; i < barCount; ++i) {
        RefPtr<GameCenter::MarketChartData> bar = bars.At(static_cast<std::size_t>(i));
        if (!bar)
            continue;
        // A day needs both a bar and chips to become a row. A day with only one of them is left
        // out entirely, so it takes no slot in the chart.
        RefPtr<GameCenter::TXFChipsData> chips = hub->txfChipsList.FindByKey(bar->date);
        if (!chips)
            continue;
        ChipsRow row;
        row.date = chips->date;
        const int month = MonthOf(row.date);
        // Labels the first kept day of each new month. For 7/30, 7/31 and 8/3 only the last gets a
        // label. The very first row gets none, as no month stands before it.
        if (month != previousMonth && previousMonth > 0)
            row.monthLabel = MonthDayOf(row.date);
        previousMonth = month;
        row.close = bar->close;
        row.retailRatio = chips->column13;
        row.retailLong = chips->column15;
        row.retailShort = chips->column16;
        minClose = std::min(minClose, row.close);
        maxClose = std::max(maxClose, row.close);
        minRatio = std::min(minRatio, row.retailRatio);
        maxRatio = std::max(maxRatio, row.retailRatio);
        m_rows.push_back(std::move(row));
    }
    if (m_rows.empty())
        return;
    // The ratio's axis must come first: the index axis is built with its number of steps, so that
    // the two scales on the same chart divide its height alike.
    m_retailAxis = RetailRatioAxis(minRatio, maxRatio);
    m_indexAxis = IndexCloseAxis(minClose, maxClose, m_retailAxis.steps);
    PlaceAllLabels();
    if (m_cursorOn) {
        const auto day = std::find_if(m_rows.begin(), m_rows.end(), [&](const ChipsRow& row) { return row.date == cursorDay; });
        if (day != m_rows.end()) {
            m_cursorRow = static_cast<int>(day - m_rows.begin());
            // The width per day depends on the number of rows, which may have changed: 600 pixels
            // for 60 days give 10 each, for 50 days 12. It is set before the cursor is shown
            // again.
            m_slotWidth = m_retailPanel ? static_cast<float>(m_retailPanel->GetWidth()) / static_cast<float>(m_rows.size()) : 0;
            ShowCursorRow();
        } else {
            // Its day is gone from the chart: the newest shows.
            m_cursorOn = false;
            m_cursorRow = -1;
        }
    }
    ShowLatestRow();
    // The last row counts as the newest day, here and in ShowLatestRow(), because the rows keep
    // the order of the bars.
    m_freshness.Filled(m_rows.back().date);
    std::printf("rankings: %zu chips days\n", m_rows.size());
    std::fflush(stdout);
}

// Adds the earnings ratio to the rows that are there and rebuilds the lower chart's axes. It adds
// and removes no rows, so the cursor's row number stays valid.
void ToplegalChipsUI::ApplyNetProfile()
{
    GameCenter* hub = CurrentHub();
    // Stock screens fill the same list with a stock's earnings.
    if (!hub || m_rows.empty() || !KeyIs(hub->netProfileList, kMarketSymbol))
        return;
    float minPer = 99999, maxPer = -99999;
    float minClose = 9999999, maxClose = -9999999;
    bool anyPer = false;
    for (ChipsRow& row : m_rows) {
        // Reset first, so a row that had a ratio from an earlier reply doesn't keep it when the
        // new data has none for its day.
        row.per = 0;
        row.hasPer = false;
        // Earnings of 0 or less give the day no ratio: neither a 0.00 nor a point on 0.
        if (RefPtr<GameCenter::NetProfileData> profile = hub->netProfileList.FindByKey(row.date); profile && profile->column4 > 0) {
            // The ratio is column3 divided by column4: 18000 and 1200 give 15. The test above also
            // keeps the division away from zero.
            row.per = static_cast<float>(profile->column3 / profile->column4);
            row.hasPer = true;
            minPer = std::min(minPer, row.per);
            maxPer = std::max(maxPer, row.per);
            anyPer = true;
        }
        minClose = std::min(minClose, row.close);
        maxClose = std::max(maxClose, row.close);
    }
    // With no ratio at all the limits still hold their starting values of 99999 and -99999. Both
    // are set to 0 so that the axis isn't built from those.
    if (!anyPer)
        minPer = maxPer = 0;
    m_perAxis = PerAxis(minPer, maxPer);
    // The closes are the same as in the upper chart, but this axis takes its steps from the
    // earnings ratio and can therefore be divided differently.
    m_perIndexAxis = IndexCloseAxis(minClose, maxClose, m_perAxis.steps);
    PlaceAllLabels();
    ShowLatestRow();
}

void ToplegalChipsUI::BuildFlowSeries(int list)
{
    // The number comes from an event parameter and is used as an index into a table of four, so it
    // is checked first.
    if (list < 0 || list >= 4)
        return;
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const Flow flow = kFlowOfList[list];
    FlowChart& chart = m_flows[static_cast<std::size_t>(flow)];
    chart.series.clear();
    LockedRecordList<GameCenter::MarketCorporateData>& history = hub->marketCorporateHistoryLists[static_cast<std::size_t>(flow)];
    double minValue = 99999999, maxValue = -99999999;
    // Copied back to front, so the series runs in the opposite order to the hub's list. Records
    // that come back null are left out.
    for (int i = history.Count() - 1; i >= 0; --i) {
        RefPtr<GameCenter::MarketCorporateData> record = history.At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        FlowEntry entry { DateTail(record->text2), record->value3 / 100 };
        minValue = std::min(minValue, entry.value);
        maxValue = std::max(maxValue, entry.value);
        chart.series.push_back(std::move(entry));
    }
    // With no records the limits are still the starting values, so the former scale is kept
    // instead of being worked out from them.
    if (!chart.series.empty())
        chart.scale = FlowScale(minValue, maxValue);
}

// Called after each change of the rows' data. If the cursor stands on the last row the first test
// fails, but the last row is shown all the same.
void ToplegalChipsUI::ShowLatestRow()
{
    // The cursor's day stays shown, with what came for it since (its earnings ratio).
    if (m_cursorOn && m_cursorRow >= 0 && m_cursorRow < static_cast<int>(m_rows.size()) - 1) {
        ShowRowValues(m_rows[static_cast<std::size_t>(m_cursorRow)]);
        return;
    }
    if (!m_rows.empty())
        ShowRowValues(m_rows.back());
}

void ToplegalChipsUI::ShowRowValues(const ChipsRow& row)
{
    const float ratio = row.retailRatio;
    // A ratio that shows as 0.00% has no sign and no colour.
    const int sign = ShownSign(ratio, 2);
    SetText(m_lastRetailLabel, SignedPercentText(ratio, 2), sign > 0 ? kRiseColour : sign < 0 ? kFallColour : kEvenColour);
    if (m_retailLongLabel)
        m_retailLongLabel->SetCaption(GetString(kIntegerText, row.retailLong));
    if (m_retailShortLabel)
        m_retailShortLabel->SetCaption(GetString(kIntegerText, row.retailShort));
    if (m_txfUpdateLabel)
        m_txfUpdateLabel->SetCaption(DateTail(row.date) + m_txfUpdateLabel->GetHint());
    // Stands after the captions are set because it replaces them. Only a ratio of exactly 0 gives
    // dashes: 0.004 keeps its figures.
    if (ratio == 0) {
        for (VC_Label* label : { m_retailShortLabel, m_retailLongLabel, m_lastRetailLabel }) {
            if (label)
                label->SetCaption("-");
        }
    }
    // A day without the market's earnings has no ratio to show.
    SetText(m_latestPerLabel, row.hasPer ? StringPrintf("%.02f", row.per) : std::string(kNoPer), PerColour(row.per));
}

// Label places depend on both the axes and the chart heights, so this runs after new data and
// after a resize. A missing panel counts as height 0.
void ToplegalChipsUI::PlaceAllLabels()
{
    const int retailHeight = m_retailPanel ? m_retailPanel->GetHeight() : 0;
    const int perHeight = m_perPanel ? m_perPanel->GetHeight() : 0;
    PlaceAxisLabels(m_retailAxis.labels, retailHeight);
    PlaceAxisLabels(m_indexAxis.labels, retailHeight);
    PlaceAxisLabels(m_perAxis.labels, perHeight);
    PlaceAxisLabels(m_perIndexAxis.labels, perHeight);
}

// Lays everything out from the layout first, then divides the height itself: two charts between
// the separators, and four flow charts between the bars.
void ToplegalChipsUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    FitBackgroundToArea(*this, m_bgPanel, width, height);
    KeepAnchorAtOrigin(*this);
    if (!m_bgPanel)
        return;
    if (m_seperatePanel)
        m_seperatePanel->SetHeight(m_bgPanel->GetHeight());
    // The label and value columns share the list's width at every window size.
    if (m_chipsListBox) {
        // With no columns the loop doesn't run, so there is no division by zero. The division
        // drops the rest: a width of 301 over 2 columns gives 150 each.
        const int columns = m_chipsListBox->ColumnCount();
        for (int c = 0; c < columns; ++c)
            m_chipsListBox->SetColumnWidth(c, m_chipsListBox->GetWidth() / columns);
    }
    VC_Control* sep0 = m_sepPanels[0];
    VC_Control* sep1 = m_sepPanels[1];
    VC_Label* name0 = m_nameLabels[0];
    VC_Label* name1 = m_nameLabels[1];
    if (sep0 && sep1 && name0 && name1 && m_retailPanel && m_perPanel && m_dateLabel) {
        const int gap = name0->GetTop() - (sep0->GetTop() + sep0->GetHeight());
        // Half of what lies below the first separator's top once both separators are taken off.
        // With a background from 0 to 640 and a separator at 20 that is 10 high, it is (640 - 20 -
        // 20) / 2 = 300.
        const int half = (m_bgPanel->GetHeight() - 2 * sep0->GetHeight() + m_bgPanel->GetTop() - sep0->GetTop()) / 2;
        // Each half must also hold its title, the gap above it and a line for the date. With 24, 6
        // and 20 for these, 300 leaves 250 for the chart.
        const int chartHeight = half - m_dateLabel->GetHeight() - name0->GetHeight() - gap;
        m_retailPanel->SetHeight(chartHeight);
        m_perPanel->SetHeight(chartHeight);
        // In the same example the second separator goes to 20 + 10 + 300 = 330, and the half below
        // it runs from 340 to 640, the bottom of the background.
        sep1->SetTop(sep0->GetTop() + sep0->GetHeight() + half);
        name1->SetTop(sep1->GetTop() + sep1->GetHeight() + gap);
        if (m_latestPerLabel)
            m_latestPerLabel->SetTop(name1->GetTop());
        // Uses the title's new top, so it has to come after the title has been moved.
        m_perPanel->SetTop(name1->GetTop() + name1->GetHeight());
    }
    VC_Control* bu0 = m_buPanels[0];
    if (bu0 && m_dateLabel2 && m_nameLabels[2]) {
        const int top = m_bgPanel->GetTop();
        const int bar = bu0->GetHeight();
        // Three bars divide the height into four equal parts. 640 with bars of 8 gives (640 - 24)
        // / 4 = 154, which puts the bars at 154, 316 and 478 below the top.
        const int q = (m_bgPanel->GetHeight() - 3 * bar) / 4;
        for (int i = 0; i < 3; ++i) {
            if (m_buPanels[static_cast<std::size_t>(i)])
                m_buPanels[static_cast<std::size_t>(i)]->SetTop(top + (i + 1) * q + i * bar);
        }
        const int flowHeight = q - m_dateLabel2->GetHeight() - m_nameLabels[2]->GetHeight();
        for (int flow = 0; flow < kFlowCount; ++flow) {
            VC_Control* panel = m_flows[static_cast<std::size_t>(flow)].panel;
            // The first two name labels are the titles of the upper and lower chart, so the flows'
            // titles start at index 2.
            VC_Label* title = m_nameLabels[static_cast<std::size_t>(flow + 2)];
            if (!panel || !title)
                continue;
            // Each flow after the first hangs below the bar that precedes it. The first has no bar
            // above it, and its title stays where the layout put it.
            if (flow > 0 && m_buPanels[static_cast<std::size_t>(flow - 1)]) {
                const VC_Control* above = m_buPanels[static_cast<std::size_t>(flow - 1)];
                title->SetTop(above->GetTop() + above->GetHeight());
            }
            panel->SetHeight(flowHeight);
            panel->SetTop(title->GetTop() + title->GetHeight());
        }
    }
    // The chart heights have just changed, so the axis labels are placed again. Otherwise they
    // would stand at the heights of the old size.
    PlaceAllLabels();
}
