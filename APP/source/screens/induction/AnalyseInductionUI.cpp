#include "screens/induction/AnalyseInductionUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/induction/InductionColumns.h"
#include "screens/induction/InductionPanels.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "shell/BarWindow.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCloseText = 9;
constexpr int kNoDataText = 87;
constexpr int kNoStockText = 88;
// The fewest bar slots the wheel leaves in view.
constexpr int kFewestSlots = 10;

// Edits the handler table of a bound control; nothing for a control the layout lacks.
template <typename Edit>
void Install(VC_Control* control, Edit edit)
{
    if (!control)
        return;
    ControlHandlers handlers = control->GetHandlers();
    edit(handlers);
    control->SetHandlers(handlers);
}

bool IsShown(const VC_Control* control)
{
    return control && control->IsVisible();
}

} // namespace

AnalyseInductionUI::AnalyseInductionUI(std::unique_ptr<InductionHost> inductionHost)
    : host(std::move(inductionHost))
{
    funcCaptions.resize(kFunctionCount);
    for (auto& caption : funcCaptions)
        caption = std::make_unique<HtmlDocument>();
}

AnalyseInductionUI::~AnalyseInductionUI() = default;

void AnalyseInductionUI::CentreVertically(VC_Control* control, const VC_Control* in)
{
    if (control && in)
        control->SetTop(in->GetTop() + (in->GetHeight() - control->GetHeight()) / 2);
}

int AnalyseInductionUI::Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

void AnalyseInductionUI::SetBottom(VC_Control* control, int bottom)
{
    if (control)
        control->SetTop(bottom - control->GetHeight());
}

UI* AnalyseInductionUI::CreateInstance() const
{
    return new AnalyseInductionUI(host ? host->Clone() : nullptr);
}

std::string AnalyseInductionUI::Symbol() const
{
    return host ? host->CurrentSymbol() : std::string();
}

int AnalyseInductionUI::GetFirstVisibleBar() const
{
    return chartScrollBar ? chartScrollBar->GetPosition() : 0;
}

ChartPainter& AnalyseInductionUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

GameCenter* AnalyseInductionUI::Hub()
{
    return CurrentHub();
}

VC_Control* AnalyseInductionUI::BindHidden(const std::string& name, bool hidden)
{
    VC_Control* control = BindControl(*this, name);
    if (hidden)
        ShowControl(control, false);
    return control;
}

void AnalyseInductionUI::BindControls()
{
    const auto label = [this](const std::string& name, bool hidden) { return dynamic_cast<VC_Label*>(BindHidden(name, hidden)); };
    const auto button = [this](const std::string& name, bool hidden) { return dynamic_cast<VC_Button*>(BindHidden(name, hidden)); };
    const auto chartHandlers = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* c, int x, int y) { OnChartPointerMove(c, x, y); };
        h.OnDoubleClick = [this](VC_Control* c, int b, int x, int y) { OnChartDoubleClick(c, b, x, y); };
    };

    bgPanel = BindHidden("BgPanel", false);
    chartPanel = BindHidden("ChartPanel", false);
    Install(chartPanel, [&](ControlHandlers& h) {
        chartHandlers(h);
        h.OnPaint = [this](VC_Control* c) { DrawMainChart(c); };
    });
    volumePanel = BindHidden("VolumePanel", false);
    Install(volumePanel, [&](ControlHandlers& h) {
        chartHandlers(h);
        h.OnPaint = [this](VC_Control* c) { DrawSubPanels(c); };
    });
    trianglePanel = BindHidden("TrianglePanel", true);
    seperatePanel = BindHidden("SeperatePanel", false);
    seperatePanel1 = BindHidden("SeperatePanel1", false);
    numLabel = label("NumLabel", true);
    dateLabel = label("DateLabel", true);
    markLabel = label("MarkLabel", true);
    xPanel = BindHidden("XPanel", true);
    yPanel = BindHidden("YPanel", true);
    supportPanel = BindHidden("SupportPanel", true);
    xLabel = label("XLabel", true);
    yLabel = label("YLabel", true);
    supportLabel = label("SupportLabel", true);
    noDataLabel = label("NoDataLabel", true);
    fullButton = button("FullButton", false);
    OnControlClick(fullButton, [this](VC_Control*) { OnFullButton(); });
    fullBasePanel = BindHidden("FullBasePanel", true);
    fullChartPanel = BindHidden("FullChartPanel", true);
    Install(fullChartPanel, [&](ControlHandlers& h) {
        chartHandlers(h);
        h.OnPaint = [this](VC_Control* c) { DrawMainChart(c); };
    });
    filterPanel = BindHidden("FilterPanel", false);
    chartScrollBar = dynamic_cast<VC_Scrollbar*>(BindHidden("ScrollBar0", false));
    Install(chartScrollBar, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnChartScroll(); }; });
    // The main chart paints the bar's information line itself, above its candles: the viewer does
    // not paint again on its own.
    infoViewer = dynamic_cast<VC_HTMLViewer*>(BindHidden("SubDescriptionViewer0", true));
    captionViewer = dynamic_cast<VC_HTMLViewer*>(BindHidden("SubDescriptionViewer1", true));
    for (int i = 0; i < kSwitchCount; ++i) {
        auto* box = dynamic_cast<VC_CheckBox*>(BindHidden("BitCheckBox" + std::to_string(i), true));
        checkBoxes[static_cast<std::size_t>(i)] = box;
        OnControlClick(box, [this](VC_Control* c) { OnSwitchClicked(c); });
    }
    checkPanel = BindHidden("CheckPanel", false);
    Install(checkPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnSwitchStripPointerDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnSwitchStripPointerMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnSwitchStripPointerUp(x, y); };
        h.OnPaint = [this](VC_Control* c) { DrawSwitchStrip(c); };
    });
    checkScrollBar = dynamic_cast<VC_Scrollbar*>(BindHidden("ScrollBar2", true));
    funcButtons.assign(static_cast<std::size_t>(std::max(FunctionCount(), 1)), nullptr);
    for (int i = 0; i < static_cast<int>(funcButtons.size()); ++i) {
        funcButtons[static_cast<std::size_t>(i)] = button("FuncButton" + std::to_string(i), true);
        OnControlClick(funcButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectFuncButton(c); });
    }
    funcPanel = BindHidden("FuncPanel", false);
    Install(funcPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnFuncPanelDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnFuncPanelMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnFuncPanelUp(x, y); };
        h.OnPaint = [this](VC_Control* c) { DrawFuncPanel(c); };
    });
    funcScrollBar = dynamic_cast<VC_Scrollbar*>(BindHidden("ScrollBar3", true));
    for (std::size_t i = 0; i < 2; ++i) {
        leftButtons[i] = BindHidden("LeftButton" + std::to_string(i), true);
        OnControlClick(leftButtons[i], [this](VC_Control* c) { OnLeftButton(c); });
        rightButtons[i] = BindHidden("RightButton" + std::to_string(i), true);
        OnControlClick(rightButtons[i], [this](VC_Control* c) { OnRightButton(c); });
    }
    funcSelectButton = button("FuncSelectButton", false);
    OnControlClick(funcSelectButton, [this](VC_Control*) { OnFuncSelectButton(); });
    funcOpenButton = button("FuncOpenButton", false);
    funcListBox = dynamic_cast<VC_Listbox*>(BindHidden("FuncListBox", true));
    Install(funcListBox, [this](ControlHandlers& h) { h.OnMouseDown = [this](VC_Control*, int, int, int) { SelectFunction(); }; });
    itemListPanel = BindHidden("ItemListPanel", false);
    Install(itemListPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* c) { DrawTriggerRows(c); }; });
    boardPanel = BindHidden("BoardPanel", true);
    triggerPanel = BindHidden("TriggerPanel", true);
    linePanel = BindHidden("LinePanel", true);
    triggerLabel = label("TriggerLabel", true);
    nameLabel = label("NameLabel", true);
    scoutLabel = label("ScoutLabel", true);
    timeLabel = label("TimeLabel", true);
    messageLabel = label("MessageLabel", true);
    priceLabel = label("PriceLabel", true);
    stateLabel = label("StateLabel", true);
    decLabel = label("DecLabel", true);
    noneLabel = BindHidden("NoneLabel", true);
    itemScrollBar = dynamic_cast<VC_Scrollbar*>(BindHidden("ScrollBar1", false));
    for (int i = 0; i < kFilterTabCount; ++i) {
        filterButtons[static_cast<std::size_t>(i)] = button("FilterButton" + std::to_string(i), false);
        OnControlClick(filterButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectFilterTab(c); });
    }
    highLowButton = button("HighLowButton", true);
    strategyButton = button("StrategyButton", true);
    OnControlClick(strategyButton, [this](VC_Control*) { OnStrategyButton(); });
    openButton = button("OpenButton", false);
    groupListBox = dynamic_cast<VC_Listbox*>(BindHidden("GroupListBox", true));
    Install(groupListBox, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* c, int, int, int) { SelectSignalType(c); };
    });
}

void AnalyseInductionUI::ShiftSevenLayoutSwitches()
{
    constexpr int kLayoutSwitches = 7;
    static_assert(SwitchTurnLine + kLayoutSwitches - 1 <= kSwitchCount);
    VC_CheckBox* last = checkBoxes[static_cast<std::size_t>(kLayoutSwitches - 1)];
    for (int i = kLayoutSwitches - 2; i >= 0; --i)
        checkBoxes[static_cast<std::size_t>(i + SwitchTurnLine)] = checkBoxes[static_cast<std::size_t>(i)];
    checkBoxes[0] = nullptr;
    checkBoxes[static_cast<std::size_t>(SwitchTurnMarks)] = last;
}

void AnalyseInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(itemListPanel, itemScrollBar);
    for (VC_Control* panel : { chartPanel, volumePanel, fullChartPanel })
        AddWheelHandler(panel, chartScrollBar);
}

void AnalyseInductionUI::OnClose()
{
    ClearBars();
    for (auto& caption : funcCaptions)
        caption.reset();
    CustomUI::OnClose();
}

void AnalyseInductionUI::OnMessageBoxResult(const MessageBoxRequest&, int)
{
}

void AnalyseInductionUI::ClearBars()
{
    bars.clear();
    pendingInfoBar = -1;
}

void AnalyseInductionUI::ClearTexts()
{
    for (VC_HTMLViewer* viewer : { infoViewer, captionViewer }) {
        if (!viewer)
            continue;
        viewer->documentText.clear();
        viewer->ApplyDocument(false, 0);
    }
    for (auto& caption : funcCaptions) {
        if (caption)
            caption->ClearLines();
    }
    shownInfoLine.clear();
    shownCaptions.clear();
}

void AnalyseInductionUI::ResetStages()
{
    stages.dayKLine = 0.001f;
    stages.corporate = 0;
    stages.highLow = 0;
    historyPoll.Start(0.3f);
    highLowAwaitsToken = historyAwaitsToken = false;
    chainRetry.Answered();
    historyRetry.Answered();
    chainAwaitsToken = highLowAwaitsNewToken = false;
}

void AnalyseInductionUI::KeepHighLowForSymbol()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const std::string symbol = Symbol();
    // A list that names another stock holds that stock's marks: it must not be taken for this one's.
    if (hub->ostrelHighLowList.key != symbol)
        hub->ostrelHighLowList.Clear();
    hub->ostrelHighLowList.key = symbol;
}

void AnalyseInductionUI::ApplyNoDataTexts()
{
    const bool noStock = Symbol().empty();
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(noStock ? kNoStockText : kNoDataText));
    ShowControl(noneLabel, noStock);
}

void AnalyseInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    NoteShown(shown);
    if (!shown)
        return;
    crosshairOn = false;
    ClearBars();
    ResetStages();
    viewPinned = false;
    KeepHighLowForSymbol();
    triggerRows.clear();
    ClearTexts();
    ApplySwitchesFromProfile(0);
    ShowControl(strategyButton, false);
    ShowControl(openButton, false);
    ShowControl(groupListBox, false);
    SelectFuncButton(funcButtons[static_cast<std::size_t>(std::clamp(lowerFunction, 0, static_cast<int>(funcButtons.size()) - 1))]);
    ApplyNoDataTexts();
}

void AnalyseInductionUI::ApplySwitchesFromProfile(std::size_t first)
{
    const UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    // A shorter text leaves the switches past its end as they are.
    const std::string& text = profile->JujiaSwitchs;
    for (std::size_t i = 0; i < checkBoxes.size() && first + i < text.size(); ++i) {
        if (checkBoxes[i])
            checkBoxes[i]->SetChecked(text[first + i] == '1');
    }
}

void AnalyseInductionUI::OnResize(int width, int height)
{
    int designWidth = 0;
    int designHeight = 0;
    if (bgPanel)
        std::sscanf(bgPanel->GetHint().c_str(), "%d %d", &designWidth, &designHeight);
    // The relayout puts the controls at their design places; the screen stays where its host moved it.
    int x = 0, y = 0;
    GetLayout().GetPosition(x, y);
    RelayoutForWidth(width, height, designWidth, designHeight);
    GetLayout().ClearOrigin();
    GetLayout().SetPosition(x, y);
    if (bgPanel)
        bgPanel->SetBounds(bgPanel->GetLeft(), bgPanel->GetTop(), width, height);
    const int bgBottom = Bottom(bgPanel);
    for (VC_Control* control : { itemListPanel, static_cast<VC_Control*>(itemScrollBar) }) {
        if (control && itemListPanel)
            control->SetHeight(bgBottom - itemListPanel->GetTop());
    }
    FitTriggerPage();
    SetBottom(filterPanel, bgBottom);
    CentreVertically(chartScrollBar, filterPanel);
    if (funcPanel && filterPanel)
        SetBottom(funcPanel, filterPanel->GetTop());
    CentreVertically(leftButtons[1], funcPanel);
    CentreVertically(rightButtons[1], funcPanel);
    SplitChartArea();
    if (checkPanel && seperatePanel)
        SetBottom(checkPanel, seperatePanel->GetTop());
    if (fullBasePanel && filterPanel)
        fullBasePanel->SetHeight(filterPanel->GetTop() - fullBasePanel->GetTop());
    if (fullChartPanel && filterPanel)
        fullChartPanel->SetHeight(filterPanel->GetTop() - (xPanel ? xPanel->GetHeight() : 0) - fullChartPanel->GetTop()
            - (fullButton ? fullButton->GetHeight() : 0));
    if (fullButton) {
        SetBottom(fullButton, IsShown(fullBasePanel) ? (filterPanel ? filterPanel->GetTop() : 0)
                                                      : (seperatePanel ? seperatePanel->GetTop() : 0));
        if (checkPanel)
            checkPanel->SetTop(fullButton->GetTop());
        for (VC_CheckBox* box : checkBoxes)
            CentreVertically(box, fullButton);
    }
    CentreVertically(leftButtons[0], checkPanel);
    CentreVertically(rightButtons[0], checkPanel);
    if (seperatePanel) {
        for (VC_Control* control : { volumePanel, static_cast<VC_Control*>(funcSelectButton) }) {
            if (control)
                control->SetTop(Bottom(seperatePanel));
        }
    }
    CentreVertically(funcOpenButton, funcSelectButton);
    if (funcListBox && funcSelectButton) {
        funcListBox->SetTop(Bottom(funcSelectButton));
        funcListBox->SetHeight(static_cast<int>(funcListBox->GetItems().size()) * funcListBox->GetItemHeight());
    }
    if (seperatePanel1 && bgPanel)
        seperatePanel1->SetHeight(bgPanel->GetHeight());
    SelectFilterTab(filterButtons[static_cast<std::size_t>(std::clamp(filterTab, 0, kFilterTabCount - 1))]);
    if (visibleBars > 0 && chartPanel)
        barWidth = BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleBars);
    ComputeChartRanges();
    ShowLatestInfo();
    RebuildStripSlots();
}

void AnalyseInductionUI::RelayoutForWidth(int width, int height, int designWidth, int designHeight)
{
    const int listDesignWidth = seperatePanel1 ? designWidth - DesignInt("SeperatePanel1", "Left") : 0;
    const induction::ColumnFit fit = induction::FitColumns(width, designWidth, listDesignWidth, CurrentScaleX);
    messageCaptionShown = stateCaptionShown = true;
    narrowHost = fit.narrow;
    if (!fit.narrow) {
        RelayoutFromLayout(width, height, designWidth, designHeight);
        return;
    }
    RelayoutFromLayout(fit.horizontal, fit.vertical);
    FitNarrowColumns(fit.shift);
    FitNarrowCaptions();
}

void AnalyseInductionUI::FitNarrowCaptions()
{
    const auto textWidth = [](VC_Label& label, const std::string& text) {
        int width = 0, height = 0;
        label.GetCanvas().SetTextStyle(label.GetFont());
        label.GetCanvas().MeasureText(text, width, height);
        return width;
    };
    const int margin = static_cast<int>(8.0f * CurrentScaleX + 0.5f);
    if (fullButton) {
        const int grow = textWidth(*fullButton, fullButton->GetCaption()) + margin - fullButton->GetWidth();
        if (grow > 0) {
            fullButton->SetBounds(fullButton->GetLeft() - grow, fullButton->GetTop(), fullButton->GetWidth() + grow, fullButton->GetHeight());
            for (VC_Control* control : { checkPanel, static_cast<VC_Control*>(checkScrollBar) }) {
                if (control)
                    control->SetWidth(std::max(control->GetWidth() - grow, 1));
            }
            if (rightButtons[0])
                rightButtons[0]->SetLeft(rightButtons[0]->GetLeft() - grow);
        }
    }
    // The function strip's buttons, each as wide as its caption needs at least.
    for (VC_Button* button : funcButtons) {
        if (button)
            button->SetWidth(std::max(button->GetWidth(), textWidth(*button, button->GetCaption()) + margin));
    }
    // The date header keeps its middle; its side rules follow its edges.
    if (triggerLabel) {
        const int grow = textWidth(*triggerLabel, "0000/00/00") + margin - triggerLabel->GetWidth();
        if (grow > 0)
            triggerLabel->SetBounds(triggerLabel->GetLeft() - grow / 2, triggerLabel->GetTop(), triggerLabel->GetWidth() + grow,
                triggerLabel->GetHeight());
    }
    const auto yieldTo = [&](VC_Label* caption, VC_Label* value, bool& shown) {
        if (!caption || !value || textWidth(*caption, caption->GetCaption()) <= caption->GetWidth())
            return;
        shown = false;
        const int right = value->GetLeft() + value->GetWidth();
        value->SetBounds(caption->GetLeft(), value->GetTop(), right - caption->GetLeft(), value->GetHeight());
    };
    yieldTo(messageLabel, priceLabel, messageCaptionShown);
    yieldTo(stateLabel, decLabel, stateCaptionShown);
}

void AnalyseInductionUI::FitNarrowColumns(int shift)
{
    if (shift <= 0)
        return;
    const int split = seperatePanel1 ? seperatePanel1->GetLeft() : (bgPanel ? bgPanel->GetWidth() : 0);
    const auto isSwitch = [this](const VC_Control* control) {
        return std::find(checkBoxes.begin(), checkBoxes.end(), control) != checkBoxes.end();
    };
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        if (!control || isSwitch(control))
            continue;
        if (control->GetLeft() >= split)
            control->SetLeft(control->GetLeft() - shift);
        else if (control->GetWidth() > split / 2)
            control->SetWidth(std::max(control->GetWidth() - shift, 1));
        else if (control->GetLeft() > split / 2)
            control->SetLeft(control->GetLeft() - shift);
    }
}

bool AnalyseInductionUI::StripEntryShown(const StripEntry& entry, int position, const VC_Control* strip, std::size_t arrows) const
{
    int from = 0;
    int to = strip->GetWidth();
    if (const VC_Control* left = leftButtons[arrows]; IsShown(left))
        from = std::max(from, left->GetLeft() + left->GetWidth() - strip->GetLeft());
    if (const VC_Control* right = rightButtons[arrows]; IsShown(right))
        to = std::min(to, right->GetLeft() - strip->GetLeft());
    const int d = entry.offset - position;
    return d >= from && d + entry.extent <= to;
}

void AnalyseInductionUI::SplitChartArea()
{
    if (!chartPanel || !funcPanel || !seperatePanel)
        return;
    // The chart and the lower panel share the height evenly, two date rows under the chart.
    const int dateHeight = dateLabel ? dateLabel->GetHeight() : 0;
    const int half = (funcPanel->GetTop() - 2 * dateHeight - chartPanel->GetTop() - seperatePanel->GetHeight()) / 2;
    chartPanel->SetHeight(std::max(half, 1));
    if (volumePanel)
        volumePanel->SetHeight(std::max(half, 1));
    seperatePanel->SetTop(Bottom(chartPanel) + 2 * dateHeight);
}

void AnalyseInductionUI::SplitChartAreaOverDateBox()
{
    if (!chartPanel || !funcPanel || !seperatePanel)
        return;
    const int buttonHeight = fullButton ? fullButton->GetHeight() : 0;
    const int dateBoxHeight = xPanel ? xPanel->GetHeight() : 0;
    const int half = (funcPanel->GetTop() - buttonHeight - seperatePanel->GetHeight() - chartPanel->GetTop()) / 2;
    if (volumePanel)
        volumePanel->SetHeight(std::max(half, 1));
    chartPanel->SetHeight(std::max(half - dateBoxHeight, 1));
    seperatePanel->SetTop(Bottom(chartPanel) + buttonHeight + dateBoxHeight);
}

int AnalyseInductionUI::CheckStripLength() const
{
    if (checkSlots.empty())
        return 0;
    return checkSlots.back().offset + checkSlots.back().extent * 5 / 4;
}

int AnalyseInductionUI::FuncSlotAdvance(int buttonWidth) const
{
    return buttonWidth * 5 / 4;
}

void AnalyseInductionUI::RebuildStripSlots()
{
    checkSlots.clear();
    if (checkPanel) {
        for (VC_CheckBox* box : checkBoxes) {
            if (!box)
                continue;
            box->Tick();
            int offset = box->GetLeft() - checkPanel->GetLeft();
            // In a narrow host the captions keep their size while the places shrink: a switch
            // starts clear of the one before it.
            if (narrowHost && !checkSlots.empty())
                offset = std::max(offset, checkSlots.back().offset + checkSlots.back().extent * 5 / 4);
            checkSlots.push_back({ offset, box->GetTotalWidth(), box });
        }
    }
    if (checkScrollBar) {
        int maximum = 0;
        if (!checkSlots.empty() && checkPanel)
            maximum = std::max(0, CheckStripLength() - checkPanel->GetWidth());
        checkScrollBar->SetMin(0);
        checkScrollBar->SetMax(maximum);
        checkScrollBar->SetPosition(0);
        // The strip scrolls under the pointer; the screen itself stays where its host put it.
        GetScrollCtrl().Attach(checkScrollBar, false);
    }
    funcSlots.clear();
    int offset = 0;
    for (std::size_t i = 1; i < funcButtons.size(); ++i) {
        VC_Button* button = funcButtons[i];
        if (!button)
            continue;
        funcSlots.push_back({ offset, button->GetWidth(), button });
        offset += FuncSlotAdvance(button->GetWidth());
    }
    if (funcScrollBar) {
        const int maximum = std::max(0, offset - (funcPanel ? funcPanel->GetWidth() : 0));
        funcScrollBar->SetMin(0);
        funcScrollBar->SetMax(maximum);
        funcScrollBar->SetPosition(0);
        // A strip longer than its panel also follows a drag: its arrows only reach its two ends.
        if (maximum > 0)
            GetFuncScroller().Attach(funcScrollBar, false);
    }
}

void AnalyseInductionUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    if (bars.empty() || !region || !chartScrollBar)
        return;
    const int n = static_cast<int>(bars.size());
    const int right = n - chartScrollBar->GetPosition() - visibleBars;
    int slots = ZoomedCount(visibleBars, steps);
    slots = std::max(slots, 0);
    if (slots > n)
        slots = n;
    else if (slots < kFewestSlots)
        slots = kFewestSlots;
    if (slots <= 0)
        return;
    visibleBars = windowSlots = slots;
    barWidth = static_cast<float>(region->GetWidth()) / static_cast<float>(visibleBars);
    const int maximum = std::max(0, n - visibleBars);
    chartScrollBar->SetMax(maximum);
    chartScrollBar->SetPosition(std::clamp(n - right - visibleBars, 0, maximum));
    viewPinned = true;
    ComputeChartRanges();
    OnChartPointerMove(region, x, y);
}

void AnalyseInductionUI::PickBarUnderPointer()
{
    if (bars.empty() || visibleBars <= 0 || !(barWidth > 0))
        return;
    const float half = barWidth * 0.5f;
    const int first = GetFirstVisibleBar();
    const float pointer = static_cast<float>(pointerX);
    for (int i = 0; i < visibleBars; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * barWidth;
        int pick = -2;
        if (centre - half < pointer && pointer < centre + half)
            pick = i;
        else if (pointer < centre - half)
            pick = first + i == 0 ? 0 : i - 1;
        if (pick == -2)
            continue;
        // A slot past the series' end (the view holds more slots than bars) keeps the newest bar.
        const int index = std::clamp(first + pick, 0, static_cast<int>(bars.size()) - 1);
        hoverIndex = index - first;
        SetHoverBar();
        crosshairOn = true;
        viewPinned = true;
        return;
    }
}

void AnalyseInductionUI::SetHoverBar()
{
    const int index = GetFirstVisibleBar() + hoverIndex;
    if (index < 0 || index >= static_cast<int>(bars.size()))
        return;
    const InductionBar& bar = bars[static_cast<std::size_t>(index)];
    pendingInfoBar = index;
    if (yLabel)
        yLabel->SetCaption(GetString(kCloseText, static_cast<double>(bar.close)));
    if (xLabel)
        xLabel->SetCaption(bar.dateLabel2);
    crosshairX = static_cast<int>((static_cast<float>(hoverIndex) + 0.5f) * barWidth);
    const float height = chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0.0f;
    crosshairY = static_cast<int>(PriceY(bar.close, ranges.priceMax, ranges.priceMin, 0, height));
}

void AnalyseInductionUI::ShowLatestInfo()
{
    if (bars.empty())
        return;
    const int n = static_cast<int>(bars.size());
    if (crosshairOn && GetFirstVisibleBar() + hoverIndex < n - 1)
        return;
    BuildInfoHtml(bars.back(), n > 1 ? &bars[static_cast<std::size_t>(n - 2)] : nullptr);
}

void AnalyseInductionUI::OnFullButton()
{
    if (!fullButton)
        return;
    const bool full = fullButton->IsDown();
    ShowControl(chartPanel, !full);
    ShowControl(volumePanel, !full);
    ShowControl(fullBasePanel, full);
    ShowControl(fullChartPanel, full);
    ShowControl(funcPanel, !full);
    if (full)
        SetBottom(fullButton, Bottom(fullBasePanel));
    else if (seperatePanel)
        SetBottom(fullButton, seperatePanel->GetTop());
    if (checkPanel)
        checkPanel->SetTop(fullButton->GetTop());
    CentreVertically(leftButtons[0], checkPanel);
    CentreVertically(rightButtons[0], checkPanel);
}

void AnalyseInductionUI::SelectFuncButton(VC_Control* button)
{
    int chosen = -1;
    const int count = static_cast<int>(funcButtons.size());
    for (int i = 0; i < count; ++i) {
        if (funcButtons[static_cast<std::size_t>(i)] && funcButtons[static_cast<std::size_t>(i)] == button)
            chosen = i;
    }
    if (chosen < 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (funcButtons[static_cast<std::size_t>(i)])
            funcButtons[static_cast<std::size_t>(i)]->SetDown(i == chosen);
    }
    lowerFunction = chosen;
}

UI_ScrollCtrl& AnalyseInductionUI::GetFuncScroller()
{
    if (!listScroller) {
        listScroller = std::make_unique<UI_ScrollCtrl>(this);
        listScroller->SetFriction(2.0f);
        listScroller->SetOverscroll(static_cast<int>(static_cast<float>(bgPanel ? bgPanel->GetHeight() : 0) * 0.2f));
    }
    return *listScroller;
}

void AnalyseInductionUI::OnFuncPanelDown(int x, int y)
{
    GetFuncScroller().OnPointerDown(x, y);
}

void AnalyseInductionUI::OnFuncPanelMove(int x, int y)
{
    GetFuncScroller().OnPointerMove(x, y);
}

void AnalyseInductionUI::OnFuncPanelUp(int x, int y)
{
    UI_ScrollCtrl& scroller = GetFuncScroller();
    scroller.OnPointerUp(x, y);
    if (std::abs(scroller.GetMoved()) > DragThresholdX)
        return;
    const int position = funcScrollBar ? funcScrollBar->GetPosition() : 0;
    for (const StripEntry& entry : funcSlots) {
        if (StripEntryShown(entry, position, funcPanel, 1) && entry.offset - position < x && x < entry.offset - position + entry.extent) {
            SelectFuncButton(entry.control);
            return;
        }
    }
}

void AnalyseInductionUI::DrawFuncPanel(VC_Control* panel)
{
    const int position = funcScrollBar ? funcScrollBar->GetPosition() : 0;
    for (const StripEntry& entry : funcSlots) {
        if (!StripEntryShown(entry, position, panel, 1))
            continue;
        const int d = entry.offset - position;
        const int top = panel->GetTop() + (panel->GetHeight() - entry.control->GetHeight()) / 2;
        Painter().Stamp(*entry.control, panel->GetLeft() + d, top, nullptr, nullptr);
    }
}

void AnalyseInductionUI::OnFuncSelectButton()
{
    if (!funcOpenButton)
        return;
    funcOpenButton->SetDown(!funcOpenButton->IsDown());
    ShowControl(funcListBox, funcOpenButton->IsDown());
}

void AnalyseInductionUI::SelectFunction()
{
    if (funcListBox) {
        const int row = funcListBox->GetRowIndex();
        const int count = static_cast<int>(funcListBox->GetItems().size());
        if (row >= 0 && row < count && row < static_cast<int>(funcCaptions.size())) {
            upperFunction = row;
            if (funcSelectButton)
                funcSelectButton->SetCaption(ListRowText(funcListBox, row));
        }
    }
    if (funcOpenButton)
        funcOpenButton->SetDown(false);
    ShowControl(funcListBox, false);
}

void AnalyseInductionUI::OnLeftButton(VC_Control* button)
{
    VC_Scrollbar* bar = button == leftButtons[0] ? checkScrollBar : button == leftButtons[1] ? funcScrollBar : nullptr;
    if (bar)
        bar->SetPosition(0);
    ShowControl(button, false);
}

void AnalyseInductionUI::OnRightButton(VC_Control* button)
{
    VC_Scrollbar* bar = button == rightButtons[0] ? checkScrollBar : button == rightButtons[1] ? funcScrollBar : nullptr;
    if (bar)
        bar->SetPosition(bar->GetMax());
    ShowControl(button, false);
}

void AnalyseInductionUI::UpdateCheckArrows()
{
    UpdateStripArrows(checkScrollBar, leftButtons[0], rightButtons[0]);
}

void AnalyseInductionUI::UpdateFuncArrows()
{
    UpdateStripArrows(funcScrollBar, leftButtons[1], rightButtons[1]);
}

void AnalyseInductionUI::OnChartScroll()
{
    if (!chartScrollBar)
        return;
    viewPinned = chartScrollBar->GetPosition() < chartScrollBar->GetMax();
    ComputeChartRanges();
}

void AnalyseInductionUI::DrawSubPanels(VC_Control* panel)
{
    if (bars.empty()) {
        if (noDataLabel) {
            noDataLabel->SetBounds(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
            noDataLabel->Paint();
        }
        return;
    }
    if (!captionViewer)
        return;
    const int half = static_cast<int>(static_cast<float>(panel->GetHeight()) * 0.5f);
    HtmlDocument* saved = captionViewer->GetDocument();
    // The upper caption starts right of the function button and its drop-down arrow.
    int shift = funcSelectButton ? funcSelectButton->GetWidth() : 0;
    for (const VC_Control* button : { static_cast<const VC_Control*>(funcSelectButton), static_cast<const VC_Control*>(funcOpenButton) }) {
        if (IsShown(button))
            shift = std::max(shift, button->GetLeft() + button->GetWidth() - captionViewer->GetLeft());
    }
    const int numHalf = numLabel ? numLabel->GetHeight() / 2 : 0;
    const int last = static_cast<int>(funcCaptions.size()) - 1;
    const int upper = std::clamp(upperFunction, 0, last);
    const int lower = std::clamp(lowerFunction, 0, last);
    // A caption wrapped in a narrow host pushes its drawing down instead of running into it.
    const auto captionHeight = [this] { return std::max(captionViewer->GetHeight(), captionViewer->contentHeight); };

    captionViewer->SetLeft(captionViewer->GetLeft() + shift);
    captionViewer->SetTop(panel->GetTop());
    captionViewer->SetDocument(funcCaptions[static_cast<std::size_t>(upper)].get(), true);
    captionViewer->Paint();
    captionViewer->SetLeft(captionViewer->GetLeft() - shift);
    DrawFunction(upper, panel, captionHeight(), static_cast<float>(half - captionHeight() - numHalf));

    captionViewer->SetTop(panel->GetTop() + half);
    captionViewer->SetDocument(funcCaptions[static_cast<std::size_t>(lower)].get(), true);
    captionViewer->Paint();
    if (lower != 0)
        DrawFunction(lower, panel, captionHeight() + half, static_cast<float>(half - captionHeight() - numHalf));
    captionViewer->SetDocument(saved, true);
}

void AnalyseInductionUI::DrawFunction(int function, VC_Control* panel, int top, float height)
{
    switch (function) {
    case 0: DrawVolumePanel(panel, top, height); break;
    case 1: DrawKdPanel(panel, top, height); break;
    case 2: DrawMacdPanel(panel, top, height); break;
    case 3: DrawRsiPanel(panel, top, height); break;
    case 4: DrawForeignPanel(panel, top, height); break;
    case 5: DrawInvestmentPanel(panel, top, height); break;
    case 6: DrawDealerPanel(panel, top, height); break;
    case 7: DrawBiasPanel(panel, top, height); break;
    case 8: DrawTrendPanel(panel, top, height); break;
    default: break;
    }
}
