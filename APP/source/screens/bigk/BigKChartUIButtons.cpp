// The arrow toggles of the two columns, the function and minute buttons, the period switch and the
// rebuild of the bar series.
#include "screens/bigk/BigKChartUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/bigk/BigKBarLoading.h"
#include "shell/BarWindow.h"

#include "Plinth/base/TextConvert.h"
#include "ui/ControlGeometry.h"

#include <algorithm>

namespace {

// control sits on the bottom of base / sits above base.
void SitOnBottom(VC_Control* control, const VC_Control* base)
{
    if (control && base)
        control->SetTop(ControlBottom(base) - control->GetHeight());
}
void SitAbove(VC_Control* control, const VC_Control* base)
{
    if (control && base)
        control->SetTop(base->GetTop() - control->GetHeight());
}
bool IsDown(const VC_Button* button)
{
    return button && button->IsDown();
}
void SetDown(VC_Button* button, bool down)
{
    if (button)
        button->SetDown(down);
}

} // namespace

std::vector<int> BigKChartUI::FunctionButtonsOf(int period) const
{
    switch (period) {
    case BigKMinute:
        return { 0, 1, 2, 3, 4, 10 };
    case BigKDay:
        if (IsFutureFamily())
            return { 0, 1, 2, 3, 4, 8, 9, 10 };
        return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    case BigKWeek:
    case BigKMonth:
        if (IsFutureFamily())
            return { 0, 1, 2, 3, 4, 10 };
        return { 0, 1, 2, 3, 4, 5, 6, 7, 10 };
    default:
        return {};
    }
}

void BigKChartUI::OnArrowButton(VC_Control* button)
{
    std::vector<VC_Control*> boxes { c.ShortCheckBox, c.LongCheckBox, c.EmaCheckBox, c.Boll1CheckBox, c.Boll2CheckBox,
        c.KeltnerCheckBox, c.SarCheckBox };
    const int H = ControlHeight(c.BottomPanel);
    const auto placeBoxes = [&](VC_Control* arrow, VC_Control* sample) {
        if (!arrow)
            return;
        const int top = arrow->GetTop() + (H - ControlHeight(sample)) / 2 - H;
        for (VC_Control* box : boxes) {
            if (box)
                box->SetTop(top);
        }
    };
    if (!button)
        return;
    if (button == c.ArrawButtons[0]) {
        SetDown(c.ArrawButtons[2], IsDown(c.ArrawButtons[0]));
        Show(c.RealTimePanel, false);
        Show(c.RealVolumePanel, true);
        Show(c.MatchListBox, false);
        Show(c.HalfRealPanel, false);
        if (IsDown(c.ArrawButtons[0])) {
            Show(c.HalfRealPanel, true);
            SitOnBottom(c.RealVolumePanel, c.HalfRealPanel);
            SitOnBottom(c.ArrawButtons[0], c.LeftPanel);
        } else {
            Show(c.RealTimePanel, true);
            Show(c.MatchListBox, true);
            SitOnBottom(c.RealVolumePanel, c.RealTimePanel);
            SitAbove(c.ArrawButtons[0], c.MatchListBox);
        }
        SitAbove(c.RDescription1, c.ArrawButtons[0]);
    } else if (button == c.ArrawButtons[1]) {
        SetDown(c.ArrawButtons[3], IsDown(c.ArrawButtons[1]));
        for (VC_Control* control : { c.ChartPanel, c.VolumePanel, c.HalfChartPanel, static_cast<VC_Control*>(c.Description1) })
            Show(control, false);
        if (IsDown(c.ArrawButtons[1])) {
            Show(c.HalfChartPanel, true);
            if (c.ArrawButtons[1] && c.RightPanel)
                c.ArrawButtons[1]->SetTop(ControlBottom(c.RightPanel) - ControlHeight(c.ScrollBar) - c.ArrawButtons[1]->GetHeight());
            for (VC_Button* function : c.FuncButtons)
                Show(function, false);
        } else {
            Show(c.ChartPanel, true);
            Show(c.VolumePanel, true);
            Show(c.Description1, true);
            SitAbove(c.ArrawButtons[1], c.Description1);
            ShowFunctionButtons();
        }
        placeBoxes(c.ArrawButtons[1], c.FuncButtons[1]);
    } else if (button == c.ArrawButtons[2]) {
        SetDown(c.ArrawButtons[0], IsDown(c.ArrawButtons[2]));
        for (VC_Control* control : { c.FullRealPanel, c.FullRealVolumePanel, static_cast<VC_Control*>(c.FullListBox),
                 c.FullChartPanel, c.FullVolumePanel, c.RealTimePanel, static_cast<VC_Control*>(c.MatchListBox),
                 c.HalfRealPanel })
            Show(control, false);
        if (c.FullRealPanel)
            c.FullRealPanel->SetHeight(IsDown(c.ArrawButtons[2]) ? ControlHeight(c.HalfRealPanel) : ControlHeight(c.RealTimePanel));
        Show(c.FullRealPanel, true);
        Show(c.FullRealVolumePanel, true);
        SitOnBottom(c.FullRealVolumePanel, c.FullRealPanel);
        if (IsDown(c.ArrawButtons[2])) {
            SitOnBottom(c.ArrawButtons[2], c.LeftPanel);
        } else {
            Show(c.FullListBox, true);
            SitAbove(c.ArrawButtons[2], c.FullListBox);
        }
        SitAbove(c.RDescription1, c.ArrawButtons[2]);
    } else if (button == c.ArrawButtons[3]) {
        SetDown(c.ArrawButtons[1], IsDown(c.ArrawButtons[3]));
        for (VC_Control* control : { c.FullRealPanel, c.FullRealVolumePanel, static_cast<VC_Control*>(c.FullListBox),
                 c.FullChartPanel, c.FullVolumePanel, c.ChartPanel, c.VolumePanel, c.HalfChartPanel,
                 static_cast<VC_Control*>(c.Description1) })
            Show(control, false);
        if (IsDown(c.ArrawButtons[3])) {
            if (c.FullChartPanel)
                c.FullChartPanel->SetHeight(ControlHeight(c.HalfChartPanel));
            Show(c.FullChartPanel, true);
            if (c.ArrawButtons[3] && c.RightPanel)
                c.ArrawButtons[3]->SetTop(ControlBottom(c.RightPanel) - ControlHeight(c.ScrollBar) - c.ArrawButtons[3]->GetHeight());
            for (VC_Button* function : c.FuncButtons)
                Show(function, false);
        } else {
            if (c.FullChartPanel)
                c.FullChartPanel->SetHeight(ControlHeight(c.ChartPanel));
            Show(c.FullChartPanel, true);
            Show(c.FullVolumePanel, true);
            Show(c.Description1, true);
            SitAbove(c.ArrawButtons[3], c.Description1);
            ShowFunctionButtons();
        }
        placeBoxes(c.ArrawButtons[3], c.FuncButtons[3]);
    }
}

void BigKChartUI::ShowFunctionButtons()
{
    for (int k : FunctionButtonsOf(selectedTypeButton))
        Show(c.FuncButtons[static_cast<std::size_t>(k)], true);
}

void BigKChartUI::OnFunctionButton(VC_Control* button)
{
    VC_Button* pressed = nullptr;
    for (int k = 0; k < kFunctionCount; ++k) {
        VC_Button* function = c.FuncButtons[static_cast<std::size_t>(k)];
        if (function && function == button) {
            selectedFunction = k;
            pressed = function;
        }
        SetDown(function, false);
    }
    if (!pressed)
        return;
    pressed->SetDown(true);
    ShowLatestInfo();
}

void BigKChartUI::OnMinuteButton(VC_Control* button)
{
    int pressed = -1;
    for (int k = 0; k < kMinuteButtonCount; ++k) {
        VC_Button* minute = c.MinuteButtons[static_cast<std::size_t>(k)];
        if (minute && minute == button)
            pressed = k;
        else
            SetDown(minute, false);
    }
    if (pressed < 0)
        return;
    if (IsFutureFamily())
        followLatestOff = false;
    VC_Button* minute = c.MinuteButtons[static_cast<std::size_t>(pressed)];
    minute->SetDown(true);
    int minutes = 0;
    ExtractInt(minute->GetCaption(), minutes);
    minutePeriod = IsFutureFamily() ? minutes : minutes * 60;
    selectedMinuteButton = pressed;
    barsReloadPending = true;
    bars.clear();
    pointedBar = -1;
}

void BigKChartUI::SelectPeriod(VC_Control* button)
{
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        VC_Button* type = c.TypeButtons[static_cast<std::size_t>(i)];
        if (type && type == button) {
            index = i;
            selectedTypeButton = i;
        } else {
            SetDown(type, false);
        }
    }
    if (index >= 0) {
        followLatestOff = false;
        bars.clear();
        pointedBar = -1;
        SetDown(c.TypeButtons[static_cast<std::size_t>(index)], true);
        if (c.ChartPanel)
            barSpacing = static_cast<float>(c.ChartPanel->GetWidth()) / 45.0f;
        crosshairActive = false;
        Show(c.LockButton, false);
        for (VC_Button* minute : c.MinuteButtons)
            Show(minute, false);
        for (VC_Button* function : c.FuncButtons)
            Show(function, false);
        for (VC_Control* box : OverlayCheckBoxes())
            Show(box, false);
        Show(c.ChartPanel, false);
        visibleBarCount = pendingVisibleBarCount > 0 ? pendingVisibleBarCount : kDefaultVisibleBars;
        windowSlots = visibleBarCount;
        pendingVisibleBarCount = 0;
        periodType = index;
        const int gap = c.LeftPanel ? c.LeftPanel->GetLeft() / 4 : 0;
        VC_CheckBox* previous = nullptr;
        for (VC_CheckBox* box : { c.ShortCheckBox, c.LongCheckBox, c.EmaCheckBox, c.Boll1CheckBox, c.Boll2CheckBox,
                 c.KeltnerCheckBox, c.SarCheckBox }) {
            if (!box)
                continue;
            Show(box, true);
            box->Tick();
            if (previous)
                box->SetLeft(previous->GetLeft() + previous->GetTotalWidth() + gap);
            previous = box;
        }
        if (c.LockButton && c.ChartPanel)
            c.LockButton->SetTop(c.ChartPanel->GetTop() - c.LockButton->GetHeight());
        Show(c.BottomPanel, true);
        Show(c.Description0, true);
        Show(c.Description1, true);
        if (c.DateLabel && c.ChartPanel) {
            c.DateLabel->SetTop(ControlBottom(c.ChartPanel));
            if (c.XPanel)
                c.XPanel->SetTop(c.DateLabel->GetTop());
            if (c.XLabel && c.XPanel)
                c.XLabel->SetTop(ControlBottom(c.XPanel) - c.XLabel->GetHeight());
        }
        VC_Control* previousButton = nullptr;
        for (int k : FunctionButtonsOf(index)) {
            VC_Button* function = c.FuncButtons[static_cast<std::size_t>(k)];
            if (!function)
                continue;
            Show(function, true);
            if (previousButton)
                function->SetLeft(previousButton->GetLeft() + previousButton->GetWidth() + gap);
            previousButton = function;
        }
        SelectPeriodData(index);
    }
    if (c.ArrawButtons[3] && c.ArrawButtons[3]->IsVisible()) {
        OnArrowButton(c.ArrawButtons[3]);
    } else {
        OnArrowButton(c.ArrawButtons[0]);
        OnArrowButton(c.ArrawButtons[1]);
    }
}

void BigKChartUI::RebuildBars()
{
    switch (periodType) {
    case BigKDay:
        LoadDayBars();
        break;
    case BigKWeek:
        LoadWeekBars();
        break;
    case BigKMonth:
        LoadMonthBars();
        break;
    case BigKMinute:
        LoadMinuteBars();
        break;
    default:
        break;
    }
    MergeQuoteIntoBars();
    if (!bars.empty()) {
        ComputeAllIndicators();
        ShowLatestInfo();
    } else {
        // No bar to describe: the legends of the series that was go with it.
        for (VC_HTMLViewer* legend : { c.Description0, c.Description1 }) {
            if (legend && !legend->documentText.empty()) {
                legend->documentText.clear();
                legend->ApplyDocument(false, 0);
            }
        }
    }
    FitWindowToBars();
}

void BigKChartUI::FitWindowToBars()
{
    if (!bars.empty()) {
        const int count = static_cast<int>(bars.size());
        visibleBarCount = BarsInWindow(windowSlots, count);
        VC_Control* chart = c.FullChartPanel && c.FullChartPanel->IsVisible() ? c.FullChartPanel : c.ChartPanel;
        if (chart && visibleBarCount > 0)
            barSpacing = BarSlotWidth(static_cast<float>(chart->GetWidth()), windowSlots, visibleBarCount);
        if (c.ScrollBar) {
            const int maximum = std::max(0, count - visibleBarCount);
            c.ScrollBar->SetMin(0);
            c.ScrollBar->SetMax(maximum);
            c.ScrollBar->SetPageSize(std::max(1, visibleBarCount));
            if (!followLatestOff)
                c.ScrollBar->SetPosition(maximum);
            if (c.ScrollBar->GetPosition() > maximum)
                c.ScrollBar->SetPosition(maximum);
        }
    }
    ComputeVisibleRanges();
}
