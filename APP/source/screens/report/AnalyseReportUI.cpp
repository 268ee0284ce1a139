// The financial report tab's object: binding its layout, the request chain of the per-frame update,
// the replies and the page frame's notices, showing, the reset and the rows of every page.
#include "screens/report/AnalyseReportUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/report/ReportPages.h"
#include "screens/report/ReportRowBuilder.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <cstdio>

namespace {

// Text ids for the caption of noDataLabel: the first while a symbol is set, the second when there
// is no symbol or a build found data missing.
constexpr int kWaitingText = 87;
constexpr int kNoDataText = 88;
// Messages other tabs send among themselves.
constexpr int kOtherTabsFirst = 332;
// The range includes both ends, and OnEvent marks these messages handled without passing them to
// the base class.
constexpr int kOtherTabsLast = 334;

// Gives null when the layout lacks the name or the control is of another type, which is why the
// code below keeps testing for null. With hidden false the control keeps the visibility the layout
// gave it.
template <typename T>
T* BindHidden(UI& screen, const std::string& name, bool hidden)
{
    auto* control = dynamic_cast<T*>(BindControl(screen, name));
    if (control && hidden)
        control->Hide();
    return control;
}

// Builds the layout's numbered names: "FuncButton" and 3 give "FuncButton3".
std::string Numbered(const char* name, std::size_t k)
{
    return name + std::to_string(k);
}

} // namespace

// Keeps the frame's address, so the frame must outlive this tab.
AnalyseReportUI::AnalyseReportUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseReportUI::~AnalyseReportUI() = default;

GameCenter* AnalyseReportUI::Hub() const
{
    return CurrentHub();
}

ChartPainter& AnalyseReportUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Made on first use, so the overscroll is fixed by the client height at that moment: a height of
// 1000 gives 200. With no UI manager the height stays 0, and so does the overscroll.
UI_ScrollCtrl& AnalyseReportUI::GetStripScrollCtrl()
{
    if (!m_stripScroller) {
        m_stripScroller = std::make_unique<UI_ScrollCtrl>(this);
        int width = 0, height = 0;
        if (UIManager* manager = UIManager::GetCurrent())
            manager->GetClientSize(width, height);
        m_stripScroller->SetFriction(2.0f);
        m_stripScroller->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(height)));
    }
    return *m_stripScroller;
}

void AnalyseReportUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Must come before the wheel handlers below, which read the arrays it fills.
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    for (VC_Listbox* list : listBoxes) {
        if (list)
            AddWheelScroll(list, list);
    }
    // Panels numbered below ChartPanel1 are on the left and scroll with bar 0; the rest scroll
    // with bar 1. BindControls splits the paint handlers at the same point.
    for (int panel = 0; panel < kReportPanelCount; ++panel) {
        const int side = panel < ChartPanel1 ? 0 : 1;
        AddWheelHandler(chartPanels[static_cast<std::size_t>(panel)], scrollBars[static_cast<std::size_t>(side)]);
    }
}

// Looks up every control by its layout name and starts most of them hidden, so that nothing of a
// page shows before there are rows for it.
void AnalyseReportUI::BindControls()
{
    // fill lives only until this helper returns, so handlers kept for later must capture this, as
    // those below do, and not refer to fill.
    const auto handlers = [](VC_Control* control, auto fill) {
        InstallHandlers(control, [&](ControlHandlers& h) { fill(h); });
    };
    bgPanel = BindHidden<VC_Control>(*this, "BgPanel", false);
    leftBasePanel = BindHidden<VC_Control>(*this, "LeftBasePanel", false);
    rightBasePanel = BindHidden<VC_Control>(*this, "RightBasePanel", false);
    topPanel = BindHidden<VC_Control>(*this, "TopPanel", false);
    handlers(topPanel, [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* panel) { PaintTabStrip(panel); };
        h.OnMouseDown = [this](VC_Control*, int button, int x, int y) { OnTabStripMouseDown(button, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnTabStripMouseMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int button, int x, int y) { OnTabStripMouseUp(button, x, y); };
    });
    leftTitleLabel = BindHidden<VC_Label>(*this, "LeftTitleLabel", false);
    rightTitleLabel = BindHidden<VC_Label>(*this, "RightTitleLabel", false);
    differentPanel = BindHidden<VC_Control>(*this, "DifferentPanel", true);
    differentLabel = BindHidden<VC_Label>(*this, "DifferentLabel", true);
    for (std::size_t k = 0; k < seperatePanels.size(); ++k)
        seperatePanels[k] = BindHidden<VC_Control>(*this, Numbered("SeperatePanel", k), true);
    for (std::size_t k = 0; k < buttonPanels.size(); ++k)
        buttonPanels[k] = BindHidden<VC_Control>(*this, Numbered("ButtonPanel", k), true);
    // Cleared first so that binding again does not double the tabs. Missing buttons are left out,
    // so a position in tabStrip can differ from the index in funcButtons.
    tabStrip.clear();
    for (std::size_t k = 0; k < funcButtons.size(); ++k) {
        funcButtons[k] = BindHidden<VC_Button>(*this, Numbered("FuncButton", k), true);
        OnControlClick(funcButtons[k], [this](VC_Control* sender) { SelectPage(sender); });
        if (funcButtons[k])
            tabStrip.push_back({ 0, funcButtons[k]->GetWidth(), funcButtons[k] });
    }
    for (std::size_t k = 0; k < title0Labels.size(); ++k)
        title0Labels[k] = BindHidden<VC_Label>(*this, Numbered("Title0Label", k), true);
    for (std::size_t k = 0; k < data0Labels.size(); ++k)
        data0Labels[k] = BindHidden<VC_Label>(*this, Numbered("Data0Label", k), true);
    for (std::size_t k = 0; k < 2; ++k) {
        title1Labels[k] = BindHidden<VC_Label>(*this, Numbered("Title1Label", k), true);
        data1Labels[k] = BindHidden<VC_Label>(*this, Numbered("Data1Label", k), true);
        title2Labels[k] = BindHidden<VC_Label>(*this, Numbered("Title2Label", k), true);
        data2Labels[k] = BindHidden<VC_Label>(*this, Numbered("Data2Label", k), true);
    }
    // These labels are looked up just to be hidden; no pointer to them is kept.
    for (std::size_t k = 0; k < 3; ++k)
        BindHidden<VC_Control>(*this, Numbered("BtnLabel", k), true);
    for (int panel = 0; panel < kReportPanelCount; ++panel) {
        VC_Control* control = BindHidden<VC_Control>(*this, ReportPanelName(panel), true);
        chartPanels[static_cast<std::size_t>(panel)] = control;
        if (panel < ChartPanel1)
            handlers(control, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { PaintLeftChart(p); }; });
        else
            handlers(control, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { PaintRightChart(p); }; });
    }
    for (std::size_t k = 0; k < 2; ++k) {
        infoButtons[k] = BindHidden<VC_Button>(*this, Numbered("InfoButton", k), true);
        OnControlClick(infoButtons[k], [this](VC_Control* sender) { OnInfoButtonClick(sender); });
        valueCheckBoxes[k] = BindHidden<VC_CheckBox>(*this, Numbered("ValueCheckBox", k), true);
        scrollBars[k] = BindHidden<VC_Scrollbar>(*this, Numbered("ScrollBar", k), false);
        handlers(scrollBars[k], [this](ControlHandlers& h) { h.OnChange = [this](VC_Control* bar) { OnChartScroll(bar); }; });
        lTitleLabels[k] = BindHidden<VC_Label>(*this, Numbered("LTitleLabel", k), true);
        rTitleLabels[k] = BindHidden<VC_Label>(*this, Numbered("RTitleLabel", k), true);
    }
    // In seasonButtons and legends the first index is the side, 0 for left and 1 for right. The
    // left legends are the ones named BitCheckBox.
    for (std::size_t k = 0; k < 3; ++k) {
        seasonButtons[0][k] = BindHidden<VC_Button>(*this, Numbered("SeasonLButton", k), true);
        OnControlClick(seasonButtons[0][k], [this](VC_Control* sender) { OnSeasonLButtonClick(sender); });
        seasonButtons[1][k] = BindHidden<VC_Button>(*this, Numbered("SeasonRButton", k), true);
        OnControlClick(seasonButtons[1][k], [this](VC_Control* sender) { OnSeasonRButtonClick(sender); });
    }
    for (std::size_t k = 0; k < 5; ++k) {
        legends[0][k] = BindHidden<VC_CheckBox>(*this, Numbered("BitCheckBox", k), true);
        legends[1][k] = BindHidden<VC_CheckBox>(*this, Numbered("RCheckBox", k), true);
    }
    markLabel = BindHidden<VC_Label>(*this, "MarkLabel", true);
    lNumLabel = BindHidden<VC_Label>(*this, "LNumLabel", true);
    rNumLabel = BindHidden<VC_Label>(*this, "RNumLabel", true);
    dateLabel = BindHidden<VC_Label>(*this, "DateLabel", true);
    for (const char* name : { "XPanel", "XLabel", "YPanel", "YLabel" })
        BindHidden<VC_Control>(*this, name, true);
    noDataLabel = BindHidden<VC_Label>(*this, "NoDataLabel", true);
    // The list number ties three things together: the layout name, the slot in listBoxes and the
    // cells that FillListBoxes takes from contents. They must keep the same order.
    for (int list = 0; list < kReportListCount; ++list) {
        VC_Listbox* box = BindHidden<VC_Listbox>(*this, ReportListName(list), true);
        listBoxes[static_cast<std::size_t>(list)] = box;
        handlers(box, [this](ControlHandlers& h) {
            h.OnMouseMove = [this](VC_Control* c, int x, int y) { OnListMouseMove(c, x, y); };
            h.OnMouseDown = [this](VC_Control* c, int button, int x, int y) { OnListMouseDown(c, button, x, y); };
            h.OnMouseUp = [this](VC_Control* c, int button, int x, int y) { OnListMouseUp(c, button, x, y); };
            h.OnDrawItem = [this](VC_Control* c, int cell, const Rect& rect) { DrawListCell(c, cell, rect); };
            // The cell rectangle can be null, in which case nothing is drawn. The header text
            // passed in is not used.
            h.OnDrawHeader = [this](VC_Control* c, int column, const Rect* cell, const char*) {
                if (cell)
                    DrawListHeaderCell(c, column, *cell);
            };
        });
    }
    description = BindHidden<VC_Control>(*this, "Description", true);
    scrollBar2 = BindHidden<VC_Scrollbar>(*this, "ScrollBar2", true);
}

// Each show starts afresh on page 0 with a new request chain, whatever was loaded before. A reset
// still counting down is cancelled, since it would hold up the chain in Update and then empty the
// tab a second time. The status text comes last and replaces a no-data caption left by an earlier
// build.
void AnalyseReportUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    pageIndex = 0;
    hoverRow = hoverColumn = -1;
    resetCountdown = 0;
    chain.Restart();
    ResetContents();
    ShowStatusText();
}

// The reset goes first because it still works on the bound controls.
void AnalyseReportUI::OnClose()
{
    ResetContents();
    CustomUI::OnClose();
}

// Sets the caption alone; whether the label is visible is not decided here.
void AnalyseReportUI::ShowStatusText()
{
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(pageFrame->GetCurrentSymbol().empty() ? kNoDataText : kWaitingText));
}

// Empties the rows, cells, labels and lists so that nothing of the previous stock stays on screen.
// It does not touch the chain or the page index: a caller that wants the data again must restart
// the chain itself.
void AnalyseReportUI::ResetContents()
{
    for (ReportRows& rows : contents.rowSets)
        rows.clear();
    for (auto& cells : contents.cells)
        cells.clear();
    contents.dataMissing = false;
    // Keeps a late distributions reply from building pages out of emptied contents.
    m_rowsBuilt = false;
    leftPalette.clear();
    HideChartsAndFigures();
    HideEmptied(title1Labels);
    HideEmptied(title2Labels);
    for (VC_Button* button : infoButtons)
        ShowControl(button, false);
    for (std::size_t k = 0; k < 2; ++k) {
        ShowControl(lTitleLabels[k], false);
        ShowControl(rTitleLabels[k], false);
        for (VC_CheckBox* legend : legends[k])
            ShowControl(legend, false);
    }
    ShowControl(description, false);
    for (VC_Listbox* list : listBoxes) {
        if (!list)
            continue;
        list->SetItems({});
        list->Hide();
    }
}

void AnalyseReportUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetStripScrollCtrl().Update(seconds);
    // Zero means no reset is pending. While one is, the chain does not run, not even in the frame
    // that ends the wait: with 0.01 s left, a frame of 0.016 s sets the countdown to 0, resets and
    // returns, and the next frame starts asking.
    if (resetCountdown > 0) {
        resetCountdown -= seconds;
        if (resetCountdown <= 0) {
            resetCountdown = 0;
            ResetContents();
            chain.Restart();
        }
        return;
    }
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    GameCenter* hub = Hub();
    if (symbol.empty() || !hub)
        return;
    // The chain can finish inside Run, with no further reply to wait for, so the rows are built
    // from here as well as from OnChainReply.
    if (chain.Run(*hub, symbol, GetClassName(), seconds))
        BuildAndShowRows();
}

// The common end of the chain, reached from Update, from a chain reply and from late
// distributions. It may run several times for one stock.
void AnalyseReportUI::BuildAndShowRows()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // A list emptied under the chain is asked again before the pages are built.
    if (!ReportRequestChain::ListsKeptFor(*hub, pageFrame->GetCurrentSymbol())) {
        // Nothing is built now; the next Update runs the chain again, which leads back here.
        chain.Restart();
        return;
    }
    // Rows first, then the page, so that the page is selected over the new rows. pageIndex is
    // unchanged, so a rebuild keeps the page the user was on.
    RebuildAllRows();
    SelectPage(PageButton(pageIndex));
    std::printf("%s: %s with %zu months, %zu quarters and %zu dividend years\n", GetClassName().c_str(),
        pageFrame->GetCurrentSymbol().c_str(), contents.Rows(IncomeRows).size(), contents.Rows(LossQuarterRows).size(),
        contents.Rows(DividendYearRows).size());
    std::fflush(stdout);
}

void AnalyseReportUI::RebuildAllRows()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Cleared before the builder runs, because the flag is read right after it and must speak for
    // this build alone.
    contents.dataMissing = false;
    ReportRowBuilder(*hub, pageFrame->GetCurrentSymbol(), contents, Edition()).RebuildAllRows();
    if (contents.dataMissing && noDataLabel)
        noDataLabel->SetCaption(GetString(kNoDataText));
    // Set even when data was missing, so distributions that arrive later still cause a rebuild.
    m_rowsBuilt = true;
    FillListBoxes();
}

void AnalyseReportUI::FillListBoxes()
{
    for (int list = 0; list < kReportListCount; ++list) {
        if (VC_Listbox* box = listBoxes[static_cast<std::size_t>(list)])
            box->SetItems(contents.Cells(list));
    }
}

// Passes on the cells of these five lists alone, so their cells in contents must be refilled
// before the call.
void AnalyseReportUI::FillRefilledListBoxes()
{
    for (int list : { LossList, CashList, ProfitList, FinanceList, RewardList }) {
        if (VC_Listbox* box = listBoxes[static_cast<std::size_t>(list)])
            box->SetItems(contents.Cells(list));
    }
}

void AnalyseReportUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab waits for its next show, which starts the chain again.
    if (!IsVisible())
        return;
    // For these messages the first parameter is an error code, with 0 for success.
    const int error = static_cast<int>(message.param1);
    // Chain replies are tested before the switch and count as handled even when the chain ignores
    // them, so they do not reach the base class.
    if (ReportRequestChain::IsChainReply(message.id)) {
        handled = true;
        OnChainReply(message.id, error, static_cast<int>(message.param2));
        return;
    }
    switch (message.id) {
    case EventEtfDividendsReady:
        // The fund's distributions are not waited for; one that comes after the rows were built
        // adds its rows then. Refused, they are asked again.
        if (GameCenter* hub = Hub(); hub && chain.OnDistributionsReply(*hub, error) && m_rowsBuilt)
            BuildAndShowRows();
        break;
    // The chain hears of every token message, failed ones included, but starts again only after a
    // success.
    case EventAuthTokenReady:
        chain.TokenCame(message);
        if (error == 0)
            chain.Restart();
        break;
    // The old stock's contents go before the chain restarts, and the caption then follows the new
    // symbol. Like the cases around it, this one leaves handled alone, so the base class still
    // gets the message.
    case EventStockOpened:
        ResetContents();
        chain.Restart();
        ShowStatusText();
        break;
    // Only sets the countdown; Update does the reset and the restart, so the contents are not
    // emptied in the middle of the event.
    case EventDailyReset:
        resetCountdown = ReportRequestChain::kNextFrame;
        break;
    default:
        if (message.id >= kOtherTabsFirst && message.id <= kOtherTabsLast) {
            handled = true;
            return;
        }
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// The chain judges each reply against the current symbol and says what to do. An error is shown
// only when the chain asks for it, so a nonzero code alone does not bring up a message.
void AnalyseReportUI::OnChainReply(int event, int error, int subArgument)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    switch (chain.OnReply(*hub, pageFrame->GetCurrentSymbol(), event, error, subArgument)) {
    case ReportRequestChain::Reply::ShowError:
        ShowErrorCode(error);
        break;
    case ReportRequestChain::Reply::BuildRows:
        BuildAndShowRows();
        break;
    case ReportRequestChain::Reply::Waiting:
    case ReportRequestChain::Reply::Ignored:
        break;
    }
}

// Clears the charts and figures but leaves title1Labels and title2Labels as they are;
// ResetContents empties those two itself.
void AnalyseReportUI::HideChartsAndFigures()
{
    // Spans let arrays of different lengths go through one loop.
    for (std::span<VC_Control* const> panels : { std::span<VC_Control* const>(chartPanels),
             std::span<VC_Control* const>(buttonPanels), std::span<VC_Control* const>(seperatePanels) }) {
        for (VC_Control* panel : panels)
            ShowControl(panel, false);
    }
    HideEmptied(title0Labels);
    HideEmptied(data0Labels);
    HideEmptied(data1Labels);
    HideEmptied(data2Labels);
}

// The caption is emptied as well as hidden, so a label shown again later does not bring back an
// old figure.
void AnalyseReportUI::HideEmptied(std::span<VC_Label* const> labels)
{
    for (VC_Label* label : labels) {
        if (!label)
            continue;
        label->SetCaption({});
        label->Hide();
    }
}
