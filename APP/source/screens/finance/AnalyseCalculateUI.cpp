// The calculator tab: binding, the loading steps, the replies and the page frame's notices, the
// pickers, the plan's results in the controls, the value panels and the two tables' cells.
#include "screens/finance/AnalyseCalculateUI.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/InstrumentTicks.h"
#include "data/KLineRecords.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/FormatTemplate.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

namespace {

constexpr float kCalcStep = 0.1f;
constexpr const char* kCalcPanelNames[8] = { "TotalIndecPanel", "TotalCashDividPanel", "TotalPayPanel", "TotalInputPanel",
    "MarketValuePanel", "TotalPayRatePanel", "CashYieldPanel", "RetryRatePanel" };
constexpr ColorF kCalcWhite { 1, 1, 1, 1 };
constexpr ColorF kCalcGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr ColorF kCalcRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr ColorF kCalcRule { 0.3f, 0.3f, 0.3f, 1 };
constexpr std::size_t kCalcSummaryLimit = 1023;
constexpr int kAmountTooLargeText = 8786;

int CalcLeadingInt(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

std::string CalcCaption(const VC_Button* button)
{
    return button ? button->GetCaption() : std::string();
}

// The text cut to at most `limit` bytes without splitting a character.
std::string CalcCutText(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

} // namespace

AnalyseCalculateUI::AnalyseCalculateUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseCalculateUI::~AnalyseCalculateUI() = default;

GameCenter* AnalyseCalculateUI::Hub() const
{
    return CurrentHub();
}

ChartPainter& AnalyseCalculateUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

VC_Control* AnalyseCalculateUI::Panel(const std::string& name) const
{
    for (std::size_t i = 0; i < valuePanels.size(); ++i) {
        if (name == kCalcPanelNames[i])
            return valuePanels[i];
    }
    return nullptr;
}

void AnalyseCalculateUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    const char* help[3] = { "InfoButton", "InfoButton2", "InfoButton3" };
    for (std::size_t i = 0; i < 3; ++i) {
        infoButtons[i] = BindControlAs<VC_Button>(*this, help[i]);
        OnControlClick(infoButtons[i], [this](VC_Control* b) { OnHelpButton(b); });
    }
    dayButton = BindControlAs<VC_Button>(*this, "DayButton");
    OnControlClick(dayButton, [this](VC_Control*) { ToggleDayPicker(); });
    dayListBox = BindControlAs<VC_Listbox>(*this, "DayListBox");
    InstallHandlers(dayListBox, [this](ControlHandlers& h) { h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnDayPick(x, y); }; });
    ShowControl(dayListBox, false);
    moneyEdit = BindControlAs<VC_TextInput>(*this, "MoneyEdit");
    yearButton = BindControlAs<VC_Button>(*this, "YearButton");
    OnControlClick(yearButton, [this](VC_Control*) { ToggleYearPicker(); });
    yearListBox = BindControlAs<VC_Listbox>(*this, "YearListBox");
    InstallHandlers(yearListBox, [this](ControlHandlers& h) { h.OnMouseDown = [this](VC_Control*, int, int, int) { OnYearPick(); }; });
    ShowControl(yearListBox, false);
    calcButton = BindControlAs<VC_Button>(*this, "CalcButton");
    OnControlClick(calcButton, [this](VC_Control*) { OnCalcButton(); });
    for (std::size_t i = 0; i < valuePanels.size(); ++i) {
        valuePanels[i] = BindControl(*this, kCalcPanelNames[i]);
        InstallHandlers(valuePanels[i], [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawValuePanel(p); }; });
    }
    payRateTitleLabel = BindControlAs<VC_Label>(*this, "PayRateTitleLabel");
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    unitLabel = BindControlAs<VC_Label>(*this, "UnitLabel");
    ShowControl(numLabel, false);
    ShowControl(unitLabel, false);
    resultLabel0 = BindControlAs<VC_Label>(*this, "ResultLabel0");
    resultLabel1 = BindControlAs<VC_Label>(*this, "ResultLabel1");
    retryListBox = BindControlAs<VC_Listbox>(*this, "RetryListBox");
    InstallHandlers(retryListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawYearCell(cell, rect); };
    });
    excelListBox = BindControlAs<VC_Listbox>(*this, "ExcelListBox");
    InstallHandlers(excelListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int cell, const Rect& rect) { DrawPurchaseCell(cell, rect); };
    });
    scrollBar = BindControl(*this, "ScrollBar");
    if (auto* bar = dynamic_cast<VC_Scrollbar*>(scrollBar))
        GetScrollCtrl().Attach(bar, false);
    ShowControl(scrollBar, false);
    outlineViewer = BindControlAs<VC_HTMLViewer>(*this, "OutlineViewer");
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (excelListBox)
        AddWheelScroll(excelListBox, excelListBox);
}

void AnalyseCalculateUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // A hidden tab hears no stock change: a plan of another stock goes before this one's loads.
    if (resultsOf != pageFrame->GetCurrentSymbol())
        ClearResults();
    reload = true;
    dividendCountdown = 0;
    candleCountdown = 0;
    askRetry.Clear();
}

void AnalyseCalculateUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    GameCenter* hub = Hub();
    if (!hub || symbol.empty())
        return;
    if (reload) {
        reload = false;
        dividendCountdown = 0;
        candleCountdown = kCalcStep;
    }
    if (RunsOut(candleCountdown, seconds)) {
        if (HeldFor(hub->dayKLineList, symbol, 1))
            ArmWithin(dividendCountdown, seconds);
        else
            hub->RequestDayKLine(symbol, 999, true, false, "");
    }
    if (RunsOut(dividendCountdown, seconds)) {
        // Dividends of the stock shown before do not count: the list follows the stock by its key.
        if (HeldFor(hub->seasonDividendList, symbol, 1))
            Calculate();
        else
            hub->RequestSeasonDividends(symbol, 99, false, "");
    }
}

void AnalyseCalculateUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    switch (message.id) {
    case EventStockOpened:
        // The plan of the stock before is not the new stock's, while its candles or dividends are
        // on their way or refused.
        if (resultsOf != pageFrame->GetCurrentSymbol())
            ClearResults();
        reload = true;
        askRetry.Clear();
        break;
    case EventDailyReset:
        reload = true;
        break;
    case EventAuthTokenReady:
        for (const int refused : askRetry.TokenCame(message))
            (refused == EventKLineReady ? candleCountdown : dividendCountdown) = kCalcStep;
        break;
    case EventKLineReady:
        // Week and month bars (another tab's) move nothing; a refusal of the day bars the tab awaits
        // is asked for again.
        if (error != 0 || message.param2 == 1) {
            if (askRetry.Took(hub, EventKLineReady, error, candleCountdown))
                dividendCountdown = kCalcStep;
            else if (askRetry.Tell())
                ShowErrorCode(error);
        }
        handled = true;
        break;
    case EventSeasonDividendsReady:
        if (askRetry.Took(hub, EventSeasonDividendsReady, error, dividendCountdown))
            Calculate();
        else if (askRetry.Tell())
            ShowErrorCode(error);
        handled = true;
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseCalculateUI::ToggleDayPicker()
{
    ShowControl(yearListBox, false);
    ShowControl(dayListBox, !ControlShown(dayListBox));
}

void AnalyseCalculateUI::ToggleYearPicker()
{
    ShowControl(dayListBox, false);
    ShowControl(yearListBox, !ControlShown(yearListBox));
}

void AnalyseCalculateUI::OnDayPick(int x, int y)
{
    if (!dayListBox)
        return;
    const int cell = dayListBox->CellAt(x, y);
    if (cell < 0 || cell >= static_cast<int>(dayListBox->GetItems().size()))
        return;
    if (dayButton)
        dayButton->SetCaption(ListRowText(dayListBox, cell));
    ShowControl(dayListBox, false);
    ShowControl(yearListBox, false);
}

void AnalyseCalculateUI::OnYearPick()
{
    if (!yearListBox)
        return;
    const int row = yearListBox->GetRowIndex();
    if (row < 0 || row >= static_cast<int>(yearListBox->GetItems().size()))
        return;
    if (yearButton)
        yearButton->SetCaption(ListRowText(yearListBox, row));
    ShowControl(dayListBox, false);
    ShowControl(yearListBox, false);
}

void AnalyseCalculateUI::OnCalcButton()
{
    if (!moneyEdit || moneyEdit->GetText().empty()) {
        ShowMessageBox(GetString(1074), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    Calculate(true);
}

void AnalyseCalculateUI::OnHelpButton(VC_Control* button)
{
    if (!button)
        return;
    UIManager* manager = GetManager() ? GetManager() : UIManager::GetCurrent();
    if (!manager)
        return;
    UiMessage message;
    message.id = EventShowWarning;
    message.text = GetString(CalcLeadingInt(button->GetHint()));
    manager->DispatchMessage(message);
}

void AnalyseCalculateUI::Calculate(bool userAsked)
{
    const std::string money = moneyEdit ? moneyEdit->GetText() : std::string();
    const double amount = std::strtod(money.c_str(), nullptr);
    if (money.empty() || !(amount > 0)) {
        if (userAsked)
            ShowMessageBox(GetString(1074), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    // An amount whose totals the panels cannot write is refused, the last result staying shown.
    if (amount > kMostPlanAmount) {
        if (userAsked)
            ShowMessageBox(GetString(kAmountTooLargeText, kMostPlanAmount), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    const int day = CalcLeadingInt(CalcCaption(dayButton));
    const int years = std::clamp(CalcLeadingInt(CalcCaption(yearButton)), 1, 3);
    if (payRateTitleLabel)
        payRateTitleLabel->SetCaption(GetString(10, years) + payRateTitleLabel->GetHint());
    if (excelListBox)
        excelListBox->SetItems({});

    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    std::vector<PlanCandle> candles;
    std::deque<PlanDividend> dividends;
    if (hub && HeldFor(hub->dayKLineList, symbol, 1)) {
        for (int i = 0, n = hub->dayKLineList.Count(); i < n; ++i) {
            if (RefPtr<GameCenter::CandleChartData> candle = hub->dayKLineList.At(static_cast<std::size_t>(i)))
                candles.push_back({ CalcLeadingInt(candle->date), candle->close });
        }
    }
    if (hub && HeldFor(hub->seasonDividendList, symbol, 1)) {
        const int today = CalcLeadingInt(GetTaiwanDateString());
        for (int i = 0, n = hub->seasonDividendList.Count(); i < n; ++i) {
            RefPtr<GameCenter::SeasonDividendData> record = hub->seasonDividendList.At(static_cast<std::size_t>(i));
            if (!record)
                continue;
            for (int q = 3; q >= 0; --q) {
                const std::size_t s = static_cast<std::size_t>(q);
                AddPlanDividend(dividends, record->textB[s], record->textC[s], record->valueA[s], today);
            }
        }
    }
    const PlanResult result = RunMonthlyPlan(amount, day, years, candles, dividends, currentPrice, TickTableOf(symbol));
    currentPrice = result.currentPrice;
    resultsOf = symbol;
    if (excelListBox)
        excelListBox->SetItems(result.cells);
    if (outlineViewer) {
        const std::string summary = FormatTemplate(outlineViewer->GetHint(),
            { amount, day, PlanDurationText(result.shownRows), static_cast<double>(result.shownRows) * amount });
        outlineViewer->documentText.assign(1, CalcCutText(summary, kCalcSummaryLimit));
        outlineViewer->ApplyDocument(false, 0);
    }
    const PlanTexts texts = FormatPlanResult(result);
    const std::string* panelTexts[8] = { &texts.priceGain, &texts.dividends, &texts.totalReturn, &texts.totalInput, &texts.marketValue,
        &texts.returnRate, &texts.cashYield, &texts.annualRate };
    for (std::size_t i = 0; i < valuePanels.size(); ++i) {
        if (valuePanels[i])
            valuePanels[i]->SetHint(*panelTexts[i]);
    }
    if (resultLabel0)
        resultLabel0->SetCaption(texts.verdict);
    if (resultLabel1)
        resultLabel1->SetCaption(texts.annualVerdict);
    if (retryListBox)
        retryListBox->SetItems(texts.yearRows);
    std::printf("%s: %s with %d purchases and %zu dividends\n", GetClassName().c_str(), symbol.c_str(), result.shownRows, dividends.size());
    std::fflush(stdout);
}

void AnalyseCalculateUI::ClearResults()
{
    resultsOf.clear();
    currentPrice = 0;
    for (VC_Control* panel : valuePanels) {
        if (panel)
            panel->SetHint({});
    }
    for (VC_Label* label : { resultLabel0, resultLabel1 }) {
        if (label)
            label->SetCaption({});
    }
    for (VC_Listbox* list : { excelListBox, retryListBox }) {
        if (list)
            list->SetItems({});
    }
    if (outlineViewer) {
        outlineViewer->documentText.clear();
        outlineViewer->ApplyDocument(false, 0);
    }
}

void AnalyseCalculateUI::DrawValuePanel(VC_Control* panel)
{
    if (!panel || panel->GetHint().empty() || !numLabel || !unitLabel)
        return;
    const std::string& text = panel->GetHint();
    // The number up to two decimals, the unit word after it.
    const std::size_t point = text.find('.');
    const std::size_t cut = point == std::string::npos ? text.size() : std::min(text.size(), point + 3);
    numLabel->SetCaption(text.substr(0, cut));
    unitLabel->SetCaption(text.substr(cut));
    // The templates size themselves to their new captions when they tick.
    numLabel->SetAutoSize(true);
    unitLabel->SetAutoSize(true);
    numLabel->Tick();
    unitLabel->Tick();
    if (unitLabel->GetCaption().empty())
        unitLabel->SetWidth(1);
    const ColorF colour = text[0] == '-' ? kCalcGreen : text[0] == '+' ? kCalcRed : kCalcWhite;
    const int x = panel->GetLeft() + (panel->GetWidth() - numLabel->GetWidth() - unitLabel->GetWidth()) / 2;
    const int y = panel->GetTop() + (panel->GetHeight() - numLabel->GetHeight()) / 2;
    ChartPainter& painter = Painter();
    painter.Stamp(*numLabel, x, y, &numLabel->GetCaption(), &colour);
    // The smaller unit word stands on the figure's bottom line.
    painter.Stamp(*unitLabel, x + numLabel->GetWidth(), y + numLabel->GetHeight() - unitLabel->GetHeight(), &unitLabel->GetCaption(), nullptr);
}

void AnalyseCalculateUI::DrawPurchaseCell(int cell, const Rect& rect)
{
    if (!excelListBox)
        return;
    const auto& items = excelListBox->GetItems();
    if (cell < 0 || cell >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = excelListBox->GetCanvas();
    const int penX = canvas.penX, penY = canvas.penY;
    if (cell % 4 >= 2) {
        // Profit and return in the colour of the profit.
        const std::size_t profit = static_cast<std::size_t>(cell - cell % 4 + 2);
        const std::string& sign = profit < items.size() ? items[profit] : items[static_cast<std::size_t>(cell)];
        TextStyle font = excelListBox->GetFont();
        font.textColor = !sign.empty() && sign[0] == '-' ? kCalcGreen : sign == "0.00" ? kCalcWhite : kCalcRed;
        canvas.SetTextStyle(font);
    }
    canvas.TextOut(items[static_cast<std::size_t>(cell)]);
    canvas.penColor = kCalcRule;
    canvas.MoveTo(rect.left, rect.bottom - 1);
    canvas.LineTo(rect.right, rect.bottom - 1);
    canvas.SetTextStyle(excelListBox->GetFont());
    canvas.penX = penX;
    canvas.penY = penY;
}

void AnalyseCalculateUI::DrawYearCell(int cell, const Rect& rect)
{
    if (!retryListBox)
        return;
    const auto& items = retryListBox->GetItems();
    if (cell < 0 || cell >= static_cast<int>(items.size()))
        return;
    Canvas& canvas = retryListBox->GetCanvas();
    const std::string& text = items[static_cast<std::size_t>(cell)];
    if (cell % 2 == 1) {
        // The return is a figure: right-aligned within the cell's padding, as in the purchases.
        TextStyle font = retryListBox->GetFont();
        font.textColor = !text.empty() && text[0] == '-' && text.size() > 1 ? kCalcGreen : !text.empty() && text[0] == '+' ? kCalcRed : kCalcWhite;
        font.hAlign = TextStyle::AlignRight;
        font.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(font);
        canvas.MoveTo(rect.right - retryListBox->GetTextPadding(), (rect.top + rect.bottom) / 2);
    }
    canvas.TextOut(text);
    canvas.SetTextStyle(retryListBox->GetFont());
}

void AnalyseCalculateUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    StretchDownTo({ excelListBox }, ControlBottom(bgPanel));
}
