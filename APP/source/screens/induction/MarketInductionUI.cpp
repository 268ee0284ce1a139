/*
 * Feeds the inherited induction chart with an exchange index's day candles, institutional rows and
 * turning points, and keeps its newest bar in step with the index stream. A show empties and keys
 * the shared lists, then arms the first request stage; Update runs the stages in turn, and a reply
 * or a list already held starts the next. RebuildBars joins the lists by date into bars. The
 * stream runs beside this: TakeStream subscribes, and later messages that carry its id refresh the
 * live value and the last bar.
 */
#include "screens/induction/MarketInductionUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "screens/induction/InductionFields.h"
#include "screens/induction/InductionPanels.h"
#include "shell/ChartIndicators.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TradingTime.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTseDestinationText = 3003;
constexpr int kOtcDestinationText = 3006;
// The codes the market-data centre files the two indices' institutional rows under.
constexpr int kTseCorporateText = 3002;
constexpr int kOtcCorporateText = 3005;
constexpr int kShortDateText = 106;
constexpr int kSameDayText = 107;
constexpr int kCandleCount = 999;
constexpr float kNextStage = 0.001f;
constexpr float kHistoryDelay = 0.3f;

int Digits(const std::string& text, std::size_t from, std::size_t count)
{
    return std::atoi(text.substr(from, count).c_str());
}

// The institutional list is keyed by this code and not by the symbol, so the request, the key and
// the later ownership test must all go through here.
std::string CorporateCode(const std::string& symbol)
{
    if (symbol == "Y9999")
        return GetString(kTseCorporateText);
    if (symbol == "OTC99")
        return GetString(kOtcCorporateText);
    return symbol;
}

// A missing subscription and one without data both come back as null, so callers need a single
// test.
SubscribedExponent* IndexRecord(const std::string& destination)
{
    if (destination.empty())
        return nullptr;
    SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    return record && !record->IsEmpty() ? record : nullptr;
}

} // namespace

MarketInductionUI::MarketInductionUI(const std::string& code)
    : AnalyseInductionUI(nullptr)
{
    SetSymbol(code);
}

UI* MarketInductionUI::CreateInstance() const
{
    return new MarketInductionUI(symbol);
}

// The destination is cleared first, so a code other than the two indices ends with none.
// TakeStream then never subscribes and IndexRecord finds nothing.
void MarketInductionUI::SetSymbol(const std::string& code)
{
    symbol = code;
    streamDestination.clear();
    if (code == "Y9999")
        streamDestination = GetString(kTseDestinationText);
    else if (code == "OTC99")
        streamDestination = GetString(kOtcDestinationText);
}

void MarketInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!symbol.empty()) {
        RunMarketStages(seconds);
        // True only on the update that subscribes, so a record that is already there is shown at
        // once instead of waiting for the next message.
        if (TakeStream()) {
            RefreshLiveValue();
            UpdateLiveBar();
        }
    }
    ConsumePendingInfo();
}

// Each stage either finds its list held and starts the next one, or sends a request and leaves
// that to the reply. A list marked stale is requested again even when it holds rows.
void MarketInductionUI::RunMarketStages(float seconds)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string tag = GetClassName();
    if (RunsOut(stages.dayKLine, seconds)) {
        // The market lists are shared with the other index screens: a list another screen keyed
        // since the show is not this index's, and takes this screen's reply only once keyed again.
        auto& candles = hub->marketKLineLists[0];
        if (HeldFor(candles, symbol, 1) && !staleLists.dayKLine) {
            // The timer is given this update's own seconds so that the test further down can run
            // out in the same pass.
            stages.corporate = seconds;
        } else {
            // The list is keyed before the request goes out, so the reply finds the key it has to
            // match.
            AwaitReplyFor(candles, symbol);
            hub->RequestMarketDayKLine(symbol, kCandleCount, true, false, tag);
        }
    }
    if (RunsOut(stages.corporate, seconds)) {
        const std::string corporate = CorporateCode(symbol);
        if (HeldFor(hub->corporateLists[1], corporate, 1) && !staleLists.corporate) {
            stages.highLow = seconds;
        } else {
            AwaitReplyFor(hub->corporateLists[1], corporate);
            hub->RequestCorporateData(corporate, kCandleCount, false, true, tag);
        }
    }
    if (RunsOut(stages.highLow, seconds))
        RunOstrelHighLowStage(*hub);
}

// An empty id from the subscription counts as not taken, and the next update tries again.
bool MarketInductionUI::TakeStream()
{
    if (!subscriptionId.empty() || streamDestination.empty())
        return false;
    subscriptionId = Subscriptions().Index(streamDestination);
    return !subscriptionId.empty();
}

void MarketInductionUI::RefreshLiveValue()
{
    const SubscribedExponent* record = IndexRecord(streamDestination);
    double price = 0, change = 0, percent = 0, amount = 0;
    int integer = 0;
    std::string time;
    // When no quote can be read, the last value is kept and not reset to zero.
    if (record && record->GetQuote(price, change, percent, integer, amount, time))
        liveValue = price;
}

// Each list is cleared before it gets its key, and the braces release one list's lock before the
// next is taken, so no two are held together here.
void MarketInductionUI::ResetMarketLists()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Every show reloads: the lists are emptied and keyed for this screen's replies alone.
    hub->marketKLineLists[0].Clear();
    hub->corporateLists[1].Clear();
    hub->ostrelHighLowList.Clear();
    const std::string corporate = CorporateCode(symbol);
    {
        CS_AutoLock guard(hub->marketKLineLists[0].lock);
        hub->marketKLineLists[0].key = symbol;
    }
    {
        CS_AutoLock guard(hub->corporateLists[1].lock);
        hub->corporateLists[1].key = corporate;
    }
    CS_AutoLock guard(hub->ostrelHighLowList.lock);
    hub->ostrelHighLowList.key = symbol;
}

// Only the first stage is armed. A timer at 0 is idle, and the stage before it sets it going.
void MarketInductionUI::StartOver()
{
    ClearBars();
    stages.dayKLine = kNextStage;
    stages.corporate = 0;
    stages.highLow = 0;
    stages.history = kHistoryDelay;
}

void MarketInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    NoteShown(shown);
    if (!shown)
        return;
    crosshairOn = false;
    pendingInfoBar = -1;
    // The lists must be emptied before StartOver arms the first stage, which would otherwise find
    // the old candles held and skip the request.
    ResetMarketLists();
    StartOver();
    viewPinned = false;
    // The stream is taken again on the next update, which brings the newest bar up to date.
    subscriptionId.clear();
    triggerRows.clear();
    ClearTexts();
    ApplySwitchesFromProfile(0);
    // A remembered function outside the row of buttons is moved to the nearest one, so the index
    // stays valid.
    SelectFuncButton(funcButtons[static_cast<std::size_t>(std::clamp(lowerFunction, 0, static_cast<int>(funcButtons.size()) - 1))]);
    ApplyNoDataTexts();
}

void MarketInductionUI::OnStreamUpdate(const std::string& id)
{
    // The empty id is refused on its own, because it would equal subscriptionId whenever no stream
    // is held.
    if (id.empty() || id != subscriptionId)
        return;
    RefreshLiveValue();
    UpdateLiveBar();
    ShowLatestInfo();
}

void MarketInductionUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden page passes messages straight to CustomUI, so it neither answers replies nor moves
    // its stages. The reload on the next show makes up for that.
    if (!IsVisible()) {
        CustomUI::OnEvent(message, handled);
        return;
    }
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventIndexStreamReady:
        OnStreamUpdate(message.text);
        break;
    case EventIndexStreamError:
        // Dropping the id is what makes TakeStream subscribe again on the next update.
        subscriptionId.clear();
        break;
    case EventMarketKLineReady:
        // The week and month bars share the event; only the day's reply is this screen's.
        if (message.param2 != 1)
            break;
        handled = true;
        // The institutional timer is handed over as the stage that follows this reply.
        AnswerDayKLineReply(error, stages.corporate, false);
        return;
    case EventStockOpened:
        // A stock page's change of stock is no concern of a market's page.
        handled = true;
        return;
    // A renewed token restarts the chain from the day candles; a failed one leaves the timers
    // alone. The base class sees the event either way.
    case EventAuthTokenReady:
        if (error == 0)
            stages.dayKLine = kNextStage;
        break;
    default:
        break;
    }
    AnalyseInductionUI::OnEvent(message, handled);
}

// The base lays the page out first, and the strip is then placed over its result. The slots and
// the scroll range are built anew, so the strip returns to its start after a resize.
void MarketInductionUI::OnResize(int width, int height)
{
    AnalyseInductionUI::OnResize(width, height);
    // Without a full-chart button the switch strip stands on its own panel.
    for (VC_CheckBox* box : checkBoxes)
        CentreVertically(box, checkPanel);
    CentreVertically(leftButtons[0], checkPanel);
    CentreVertically(rightButtons[0], checkPanel);
    checkSlots.clear();
    int offset = 0;
    for (VC_CheckBox* box : checkBoxes) {
        if (!box)
            continue;
        box->Tick();
        checkSlots.push_back({ offset, box->GetTotalWidth(), box });
        // A quarter of the box's width is left as a gap: a box 80 wide puts the next one 100
        // further on.
        offset += box->GetTotalWidth() * 5 / 4;
    }
    if (checkScrollBar && checkPanel) {
        checkScrollBar->SetMin(0);
        // The bar scrolls just the part that does not fit: 400 of boxes on a panel of 300 gives
        // 100, and a strip that fits gives 0.
        checkScrollBar->SetMax(std::max(0, offset - checkPanel->GetWidth()));
        checkScrollBar->SetPosition(0);
    }
}

void MarketInductionUI::SplitChartArea()
{
    if (!chartPanel || !funcPanel || !seperatePanel)
        return;
    const int dateHeight = dateLabel ? dateLabel->GetHeight() : 0;
    const int strip = std::max(checkPanel ? checkPanel->GetHeight() : 0, dateHeight);
    // With the chart's top at 100, the function panel at 700, a date row of 20, a strip of 40 and
    // a separator of 10, each half is 265. The separator then goes to 425, which leaves 265
    // between it and the function panel.
    const int half = (funcPanel->GetTop() - dateHeight - strip - chartPanel->GetTop() - seperatePanel->GetHeight()) / 2;
    chartPanel->SetHeight(std::max(half, 1));
    if (volumePanel)
        volumePanel->SetHeight(std::max(half, 1));
    seperatePanel->SetTop(ControlBottom(chartPanel) + dateHeight + strip);
}

// The old bars go even when there is no hub, so the chart empties and does not keep another
// state's candles.
void MarketInductionUI::RebuildBars()
{
    GameCenter* hub = Hub();
    ClearBars();
    if (!hub)
        return;
    MonthBoundaries boundaries;
    auto& candles = hub->marketKLineLists[0];
    auto& corporate = hub->corporateLists[1];
    // Another index's institutional rows (a late reply another screen keyed) are not this index's.
    const bool ownCorporate = KeyIs(corporate, CorporateCode(symbol));
    // Candles keyed for another index give no bars at all, since the key is part of the loop's
    // condition.
    for (int i = 0; i < candles.Count() && candles.key == symbol; ++i) {
        RefPtr<GameCenter::MarketChartData> record = candles.At(static_cast<std::size_t>(i));
        // The date is cut at fixed places up to the eighth character, and substr throws when it
        // starts beyond the end of a shorter text.
        if (!record || record->date.size() < 8)
            continue;
        const int year = Digits(record->date, 0, 4);
        const int month = Digits(record->date, 4, 2);
        const int day = Digits(record->date, 6, 2);
        InductionBar bar;
        bar.date = record->date;
        bar.label = GetString(kShortDateText, month, day);
        // Next remembers the bar before, so it has to be called once for each bar kept, in date
        // order.
        bar.periodLabel = boundaries.Next(year, month, StringPrintf("%02d", month), StringPrintf("%04d", year));
        bar.dateLabel2 = GetString(kSameDayText, year, month, day);
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        // The index's volume is its trade value, in units of 100 million.
        bar.volumeCopy = static_cast<int32_t>(record->amount / 100.0);
        bar.volume = record->volume;
        // The record counts in millions: 345600 becomes 3456 in volumeCopy and 345600000000 here,
        // the same scales UpdateLiveBar writes.
        bar.amount = record->amount * 1000000.0;
        // A day without an institutional row still gets its candle, and its chips keep their
        // initial values.
        if (RefPtr<GameCenter::CorporateData> row = ownCorporate ? corporate.FindByKey(record->date) : nullptr) {
            bar.chips[induction::ForeignSlot] = static_cast<int32_t>(row->column8);
            bar.chips[induction::InvestmentSlot] = static_cast<int32_t>(row->column15);
            bar.chips[induction::SelfEmploySlot] = static_cast<int32_t>(row->column22);
        }
        bars.push_back(std::move(bar));
    }
    // The live figures go in before FinishRebuild, so what it derives from the bars includes the
    // newest one.
    UpdateLiveBar();
    FinishRebuild(ReadHighLowMarks(HighLowSource::Ostrel, symbol), liveValue);
}

bool MarketInductionUI::UpdateLiveBar()
{
    // Before nine the candles stand as loaded. The test for empty bars also guards the bars.back()
    // below.
    if (bars.empty() || !IsTaiwanTimeAtOrAfter(9, 0))
        return false;
    const SubscribedExponent* record = IndexRecord(streamDestination);
    if (!record)
        return false;
    double price = 0, change = 0, percent = 0, amount = 0;
    int integer = 0;
    std::string time;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The quote is read first because it fills the time text. All six parts must parse, as in
    // "20240308133000", or the bar keeps its figures.
    if (record->GetQuote(price, change, percent, integer, amount, time)
        && std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) == 6) {
        double open = 0, high = 0, low = 0, previousClose = 0;
        record->GetOpenHighLowPrevClose(open, high, low, previousClose);
        OpenLiveBar(year, month, day, static_cast<float>(open));
        // The reference is taken after OpenLiveBar, since a bar appended to the vector would leave
        // an earlier one dangling.
        InductionBar& last = bars.back();
        last.close = static_cast<float>(price);
        last.high = static_cast<float>(high);
        last.low = static_cast<float>(low);
        last.amount = amount;
        last.volumeCopy = static_cast<int32_t>(amount / 100000000.0);
    }
    FinishLiveBar();
    return true;
}

void MarketInductionUI::DrawVolumePanel(VC_Control* panel, int top, float height)
{
    // The caption over this panel names the index's trade value in hundred millions; the bars and
    // the axis show that value too, not the share volume.
    induction::DrawAmountPanel(PanelArea(panel, top, height));
}

// The same reader, induction::Foreign, supplies the bars here and the extremes behind
// ranges.foreign, so bars and scale agree.
void MarketInductionUI::DrawForeignPanel(VC_Control* panel, int top, float height)
{
    induction::HistogramStyle style;
    style.labels = induction::RangeLabels::HundredThousands;
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::Foreign, ranges.foreign, style);
}

void MarketInductionUI::DrawInvestmentPanel(VC_Control* panel, int top, float height)
{
    induction::HistogramStyle style;
    style.labels = induction::RangeLabels::HundredThousands;
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::Investment, ranges.investment, style);
}

// The dealers' range also covers their hedging figures, so these bars may stay well short of the
// panel's edges.
void MarketInductionUI::DrawDealerPanel(VC_Control* panel, int top, float height)
{
    induction::HistogramStyle style;
    style.labels = induction::RangeLabels::HundredThousands;
    style.keepClip = true;
    induction::DrawHistogramPanel(PanelArea(panel, top, height), induction::SelfEmploy, ranges.selfEmploy, style);
}
