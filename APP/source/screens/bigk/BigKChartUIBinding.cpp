// Binding the controls of the layout, the overlay check boxes and the scroll bar.
#include "screens/bigk/BigKChartUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/ScreenControls.h"

namespace {

template <typename Control>
Control* BindAs(UI& screen, const std::string& name, bool hide)
{
    auto* control = BindControlAs<Control>(screen, name);
    if (control && hide)
        control->Hide();
    return control;
}

} // namespace

void BigKChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    const auto click = [this](VC_Control* control, void (BigKChartUI::*handler)(VC_Control*)) {
        OnControlClick(control, [this, handler](VC_Control* sender) { (this->*handler)(sender); });
    };
    const auto chartHandlers = [this](VC_Control* panel, bool pointer, void (BigKChartUI::*paint)(VC_Control&)) {
        if (!panel)
            return;
        ControlHandlers handlers = panel->GetHandlers();
        if (pointer) {
            handlers.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
            handlers.OnDoubleClick
                = [this](VC_Control* sender, int button, int x, int y) { OnChartDoubleClick(sender, button, x, y); };
        }
        handlers.OnPaint = [this, paint](VC_Control* sender) { (this->*paint)(*sender); };
        panel->SetHandlers(handlers);
    };
    const auto realtimeHandlers = [this](VC_Control* panel) {
        if (!panel)
            return;
        ControlHandlers handlers = panel->GetHandlers();
        handlers.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnRealtimePointerMove(sender, x, y); };
        handlers.OnDoubleClick
            = [this](VC_Control* sender, int button, int x, int y) { OnRealtimeDoubleClick(sender, button, x, y); };
        handlers.OnPaint = [this](VC_Control* sender) { PaintRealtimeChart(*sender); };
        panel->SetHandlers(handlers);
    };
    const auto volumeHandler = [this](VC_Control* panel) {
        if (!panel)
            return;
        ControlHandlers handlers = panel->GetHandlers();
        handlers.OnPaint = [this](VC_Control* sender) { PaintRealtimeVolume(*sender); };
        panel->SetHandlers(handlers);
    };

    c.BgPanel = BindAs<VC_Control>(*this, "BgPanel", false);
    c.LeftBasePanel = BindAs<VC_Control>(*this, "LeftBasePanel", false);
    c.LeftPanel = BindAs<VC_Control>(*this, "LeftPanel", false);
    c.RightBasePanel = BindAs<VC_Control>(*this, "RightBasePanel", false);
    c.RightPanel = BindAs<VC_Control>(*this, "RightPanel", false);
    c.BottomPanel = BindAs<VC_Control>(*this, "BottomPanel", false);
    c.XPanel = BindAs<VC_Control>(*this, "XPanel", true);
    c.YPanel = BindAs<VC_Control>(*this, "YPanel", true);
    for (std::size_t i = 0; i < c.ArrawButtons.size(); ++i) {
        c.ArrawButtons[i] = BindAs<VC_Button>(*this, "ArrawButton" + std::to_string(i), false);
        click(c.ArrawButtons[i], &BigKChartUI::OnArrowButton);
    }
    for (std::size_t i = 0; i < c.TypeButtons.size(); ++i) {
        c.TypeButtons[i] = BindAs<VC_Button>(*this, "TypeButton" + std::to_string(i), false);
        click(c.TypeButtons[i], &BigKChartUI::SelectPeriod);
    }
    for (std::size_t i = 0; i < c.FuncButtons.size(); ++i) {
        c.FuncButtons[i] = BindAs<VC_Button>(*this, "FuncButton" + std::to_string(i), false);
        click(c.FuncButtons[i], &BigKChartUI::OnFunctionButton);
    }
    for (std::size_t i = 0; i < c.MinuteButtons.size(); ++i) {
        c.MinuteButtons[i] = BindAs<VC_Button>(*this, "MinuteButton" + std::to_string(i), true);
        click(c.MinuteButtons[i], &BigKChartUI::OnMinuteButton);
    }
    c.Description0 = BindAs<VC_HTMLViewer>(*this, "Description0", true);
    c.Description1 = BindAs<VC_HTMLViewer>(*this, "Description1", true);
    c.RDescription0 = BindAs<VC_HTMLViewer>(*this, "RDescription0", false);
    c.RDescription1 = BindAs<VC_HTMLViewer>(*this, "RDescription1", false);
    c.LongCheckBox = BindAs<VC_CheckBox>(*this, "LongCheckBox", true);
    c.EmaCheckBox = BindAs<VC_CheckBox>(*this, "EmaCheckBox", false);
    c.Boll2CheckBox = BindAs<VC_CheckBox>(*this, "Boll2CheckBox", false);
    c.Boll1CheckBox = BindAs<VC_CheckBox>(*this, "Boll1CheckBox", false);
    c.KeltnerCheckBox = BindAs<VC_CheckBox>(*this, "KeltnerCheckBox", false);
    c.SarCheckBox = BindAs<VC_CheckBox>(*this, "SarCheckBox", false);
    c.LockButton = BindAs<VC_Button>(*this, "LockButton", true);
    c.ShortCheckBox = BindAs<VC_CheckBox>(*this, "ShortCheckBox", true);
    for (VC_CheckBox* box : { c.LongCheckBox, c.EmaCheckBox, c.Boll2CheckBox, c.Boll1CheckBox, c.KeltnerCheckBox,
             c.SarCheckBox, c.ShortCheckBox })
        click(box, &BigKChartUI::OnCheckBoxClick);
    c.ChartPanel = BindAs<VC_Control>(*this, "ChartPanel", true);
    chartHandlers(c.ChartPanel, true, &BigKChartUI::PaintPriceChart);
    c.RealTimePanel = BindAs<VC_Control>(*this, "RealTimePanel", true);
    realtimeHandlers(c.RealTimePanel);
    c.ShinePanel = BindAs<VC_Control>(*this, "ShinePanel", true);
    c.ShineCenterPanel = BindAs<VC_Control>(*this, "ShineCenterPanel", true);
    c.TrianglePanel = BindAs<VC_Control>(*this, "TrianglePanel", true);
    c.DotPanel = BindAs<VC_Control>(*this, "DotPanel", true);
    c.MainLabel = BindAs<VC_Label>(*this, "MainLabel", true);
    c.LeftLabel = BindAs<VC_Label>(*this, "LeftLabel", false);
    c.RightLabel = BindAs<VC_Label>(*this, "RightLabel", false);
    if (IsFutureFamily())
        c.NameLabel = BindAs<VC_Label>(*this, "NameLabel", true);
    c.EmptyLabel = BindAs<VC_Label>(*this, "EmptyLabel", true);
    c.EmptyMinuteLabel = BindAs<VC_Label>(*this, "EmptyMinuteLabel", true);
    c.NumLabel = BindAs<VC_Label>(*this, "NumLabel", true);
    c.DateLabel = BindAs<VC_Label>(*this, "DateLabel", true);
    c.XLabel = BindAs<VC_Label>(*this, "XLabel", true);
    c.YLabel = BindAs<VC_Label>(*this, "YLabel", true);
    c.MarkLabel = BindAs<VC_Label>(*this, "MarkLabel", true);
    c.VolumePanel = BindAs<VC_Control>(*this, "VolumePanel", true);
    chartHandlers(c.VolumePanel, true, &BigKChartUI::PaintSubPanel);
    c.RealVolumePanel = BindAs<VC_Control>(*this, "RealVolumePanel", true);
    volumeHandler(c.RealVolumePanel);
    c.MatchListBox = BindAs<VC_Listbox>(*this, "MatchListBox", false);
    c.HalfRealPanel = BindAs<VC_Control>(*this, "HalfRealPanel", true);
    realtimeHandlers(c.HalfRealPanel);
    c.HalfChartPanel = BindAs<VC_Control>(*this, "HalfChartPanel", true);
    chartHandlers(c.HalfChartPanel, true, &BigKChartUI::PaintPriceChart);
    c.FullBgBasePanel = BindAs<VC_Control>(*this, "FullBgBasePanel", true);
    c.FullBgPanel = BindAs<VC_Control>(*this, "FullBgPanel", true);
    c.FullRealPanel = BindAs<VC_Control>(*this, "FullRealPanel", true);
    realtimeHandlers(c.FullRealPanel);
    c.FullRealVolumePanel = BindAs<VC_Control>(*this, "FullRealVolumePanel", true);
    volumeHandler(c.FullRealVolumePanel);
    c.FullListBox = BindAs<VC_Listbox>(*this, "FullListBox", true);
    for (std::size_t i = 0; i < 2; ++i) {
        c.FullRealButtons[i] = BindAs<VC_Button>(*this, "FullRealButton" + std::to_string(i), false);
        click(c.FullRealButtons[i], &BigKChartUI::ShowFullRealtimeArrangement);
        c.FullKButtons[i] = BindAs<VC_Button>(*this, "FullKButton" + std::to_string(i), false);
        click(c.FullKButtons[i], &BigKChartUI::ShowFullChartArrangement);
    }
    c.NormalButton = BindAs<VC_Button>(*this, "NormalButton", true);
    click(c.NormalButton, &BigKChartUI::ShowNormalArrangement);
    c.FullChartPanel = BindAs<VC_Control>(*this, "FullChartPanel", true);
    chartHandlers(c.FullChartPanel, true, &BigKChartUI::PaintPriceChart);
    c.FullVolumePanel = BindAs<VC_Control>(*this, "FullVolumePanel", true);
    chartHandlers(c.FullVolumePanel, true, &BigKChartUI::PaintSubPanel);
    c.ScrollBar = BindAs<VC_Scrollbar>(*this, "ScrollBar", false);
    if (c.ScrollBar) {
        ControlHandlers handlers = c.ScrollBar->GetHandlers();
        handlers.OnChange = [this](VC_Control* sender) { OnScrollBarChange(sender); };
        c.ScrollBar->SetHandlers(handlers);
    }

    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);

    if (c.MatchListBox)
        AddWheelScroll(c.MatchListBox, &c.MatchListBox->GetVScrollBar());
    if (c.FullListBox)
        AddWheelScroll(c.FullListBox, &c.FullListBox->GetVScrollBar());
    for (VC_Control* region : { c.ChartPanel, c.VolumePanel, c.HalfChartPanel, c.FullChartPanel, c.FullVolumePanel })
        AddWheelHandler(region, c.ScrollBar);
    TakeLegendRoom();
}

void BigKChartUI::OnCheckBoxClick(VC_Control*)
{
    ComputeVisibleRanges();
    ShowLatestInfo();
}

void BigKChartUI::OnScrollBarChange(VC_Control*)
{
    if (c.ScrollBar)
        followLatestOff = c.ScrollBar->GetPosition() < c.ScrollBar->GetMax();
    ComputeVisibleRanges();
}
