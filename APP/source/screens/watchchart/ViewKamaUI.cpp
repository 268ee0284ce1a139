// The watch-list chart view's screen: binding the layout, the page layout in the main frame's
// content area, showing and closing, and the switch between the eight chart modes.
#include "screens/watchchart/ViewKamaUI.h"

#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/MainFrameHost.h"
#include "screens/dialogs/TimePickUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/watchchart/KamaBarLoading.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/StockInfo.h"

#include <algorithm>

namespace {

constexpr const char* kOverlayNames[] = { "LongCheckBox", "ShortCheckBox", "BollCheckBox", "KeltnerCheckBox",
    "MainforceCheckBox", "ForeignCheckBox", "CreditCheckBox", "FinancingCheckBox" };

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

int Height(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

int Top(const VC_Control* control)
{
    return control ? control->GetTop() : 0;
}

int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

void SetTop(VC_Control* control, int top)
{
    if (control)
        control->SetTop(top);
}

void SetHeight(VC_Control* control, int height)
{
    if (control)
        control->SetHeight(std::max(0, height));
}

void ClearViewer(VC_HTMLViewer* viewer)
{
    if (!viewer)
        return;
    viewer->documentText.clear();
    viewer->ApplyDocument(false, 0);
}

} // namespace

ViewKamaUI::ViewKamaUI()
    : tseDestination(GetString(3003))
    , twoDestination(GetString(3006))
    , txfDestination(GetString(3009))
{
}

ViewKamaUI::~ViewKamaUI() = default;

VC_Control* ViewKamaUI::Control(const std::string& name) const
{
    LayoutObject* object = const_cast<ViewKamaUI*>(this)->GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

ChartPainter& ViewKamaUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void ViewKamaUI::OnCreate(UICreateContext& context)
{
    ViewGroupUI::OnCreate(context);
    BindControls();
}

void ViewKamaUI::BindControls()
{
    const auto bind = [this]<typename T>(T*& slot, const std::string& name, bool hidden) {
        slot = dynamic_cast<T*>(BindControl(*this, name));
        if (slot && hidden)
            slot->Hide();
        return slot;
    };
    const auto install = [](VC_Control* control, auto&& edit) {
        if (!control)
            return;
        ControlHandlers h = control->GetHandlers();
        edit(h);
        control->SetHandlers(h);
    };
    bind(logoPanel, "LogoPanel", false);
    install(bind(stockListPanel, "StockListPanel", false), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int button, int x, int y) { OnStockListPointerDown(button, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnStockListPointerMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int button, int x, int y) { OnStockListPointerUp(button, x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawStockList(sender); };
    });
    bind(stockBasePanel, "StockBasePanel", true);
    bind(tseLabel, "TSELabel", false);
    bind(tseDecLabel, "TSEDecLabel", false);
    // The areas over the index quotes take their clicks and do nothing with them.
    OnControlClick(bind(tseButton, "TSEButton", false), [](VC_Control*) { });
    bind(twoLabel, "TWOLabel", false);
    bind(twoDecLabel, "TWODecLabel", false);
    OnControlClick(bind(twoButton, "TWOButton", false), [](VC_Control*) { });
    bind(txfLabel, "TXFLabel", false);
    bind(txfDecLabel, "TXFDecLabel", false);
    OnControlClick(bind(txfButton, "TXFButton", false), [](VC_Control*) { });
    install(bind(scrollBar0, "ScrollBar0", false),
        [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnChartScroll(); }; });
    bind(scrollBar2, "ScrollBar2", true);
    bind(scrollBar3, "ScrollBar3", true);
    bind(limitPanel, "LimitPanel", true);
    bind(linePanel, "LinePanel", true);
    bind(nonePanel, "NonePanel", true);
    bind(noneLabel, "NoneLabel", true);
    bind(selectPanel, "SelectPanel", true);
    bind(stockShinePanel, "StockShinePanel", true);
    bind(xPanel, "XPanel", true);
    bind(stockNameLabel, "StockNameLabel", true);
    bind(stockNoLabel, "StockNoLabel", true);
    bind(priceLabel, "PriceLabel", true);
    bind(spreadLabel, "SpreadLabel", true);
    bind(volLabel, "VolLabel", true);
    bind(evalLabel, "EvalLabel", true);
    bind(fundsLabel, "FundsLabel", true);
    bind(industryLabel, "IndustryLabel", true);
    bind(bgBasePanel, "BgBasePanel", false);
    install(bind(mousePanel, "MousePanel", false), [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartPointerMove(x, y); };
        h.OnDoubleClick = [this](VC_Control*, int button, int x, int y) { OnChartDoubleClick(button, x, y); };
    });
    install(bind(chartPanel, "ChartPanel", false),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { DrawPriceChart(sender); }; });
    install(bind(netFlowPanel, "NetFlowPanel", false),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { DrawNetFlowPanel(sender); }; });
    install(bind(volumePanel, "VolumePanel", false),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { DrawSubChart(sender); }; });
    bind(trianglePanel, "TrianglePanel", true);
    for (int i = 0; i < 2; ++i)
        bind(seperatePanels[static_cast<std::size_t>(i)], "SeperatePanel" + std::to_string(i), false);
    bind(numLabel, "NumLabel", true);
    bind(dateLabel, "DateLabel", true);
    bind(markLabel, "MarkLabel", true);
    bind(addPanel, "AddPanel", false);
    bind(filterPanel, "FilterPanel", false);
    install(bind(addEdit, "AddEdit", false), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnAddEditPointerDown(); };
        h.OnChange = [this](VC_Control*) { OnAddEditChanged(); };
    });
    for (VC_Edit** edit : { &startEdit, &endEdit }) {
        install(bind(*edit, edit == &startEdit ? "StartEdit" : "EndEdit", false), [this](ControlHandlers& h) {
            h.OnMouseDown = [this](VC_Control*, int, int, int) { OnDateEditPointerDown(); };
        });
    }
    bind(editLabel, "EditLabel", false);
    install(bind(searchListBox, "SearchListBox", true), [this](ControlHandlers& h) {
        h.OnMouseUp = [this](VC_Control*, int, int, int) { OnSearchListPicked(); };
    });
    install(bind(bottomPanel, "BottomPanel", false), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { GetSubChartTabScroller()->OnPointerDown(x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { GetSubChartTabScroller()->OnPointerMove(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnSubChartStripRelease(x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawSubChartTabs(sender); };
    });
    for (int i = 0; i < kTypeCount; ++i)
        bind(typeButtons[static_cast<std::size_t>(i)], "TypeButton" + std::to_string(i), true);
    VC_CheckBox** overlays[] = { &longCheckBox, &shortCheckBox, &bollCheckBox, &keltnerCheckBox, &mainforceCheckBox,
        &foreignCheckBox, &creditCheckBox, &financingCheckBox };
    for (int i = 0; i < 8; ++i) {
        if (VC_CheckBox* box = bind(*overlays[i], kOverlayNames[i], i >= 4))
            OnControlClick(box, [this](VC_Control* sender) { OnOverlayCheckBoxClick(sender); });
    }
    for (int i = 0; i < kRankCount; ++i) {
        if (VC_Button* button = bind(rankButtons[static_cast<std::size_t>(i)], "RankButton" + std::to_string(i), false))
            OnControlClick(button, [this](VC_Control* sender) { OnRankButtonClick(sender); });
    }
    for (int i = 0; i < kRankCount; ++i)
        bind(arrawButtons[static_cast<std::size_t>(i)], "ArrawButton" + std::to_string(i), true);
    for (int i = 0; i < kModeCount; ++i) {
        if (VC_Button* button = bind(dateTimeButtons[static_cast<std::size_t>(i)], "DateTimeButton" + std::to_string(i), false))
            OnControlClick(button, [this](VC_Control* sender) { SelectChartMode(sender); });
    }
    bind(descriptionViewer, "DescriptionViewer", false);
    for (int i = 0; i < 3; ++i)
        bind(subDescriptionViewers[static_cast<std::size_t>(i)], "SubDescriptionViewer" + std::to_string(i), false);
    bind(chartEmptyLabel, "ChartEmptyLabel", true);
}

void ViewKamaUI::LayoutPage(bool fromShow)
{
    Rect content;
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 0);
    if (bgPanel && content.Height() > 0)
        bgPanel->SetHeight(content.Height());
    const int B = Bottom(bgPanel);
    const int addHeight = Height(addPanel);
    for (VC_Control* control : { bgBasePanel, stockListPanel })
        SetHeight(control, B - addHeight - Top(control));
    SetTop(addPanel, B - addHeight);
    SetTop(filterPanel, B - addHeight);
    const int editTop = Top(addPanel) + (addHeight - Height(addEdit)) / 2;
    for (VC_Control* control : std::initializer_list<VC_Control*> { addEdit, scrollBar0, editLabel, endEdit, startEdit })
        SetTop(control, editTop);
    const auto centreNotice = [this] {
        if (nonePanel && stockListPanel)
            nonePanel->SetTop(Top(stockListPanel) + (Height(stockListPanel) - Height(nonePanel) - Height(noneLabel)) / 2);
        SetTop(noneLabel, Bottom(nonePanel));
    };
    if (fromShow) {
        if (searchListBox) {
            searchListBox->SetTop(Top(addPanel) - searchListBox->GetHeight());
            searchListBox->GetVScrollBar().SetPageSize(searchListBox->GetHeight());
        }
    }
    centreNotice();
    const int g = Height(seperatePanels[0]);
    SetTop(bottomPanel, Top(filterPanel) - Height(bottomPanel) - g);
    for (VC_Button* button : typeButtons)
        SetTop(button, Top(bottomPanel));
    const int checkTop = Top(bottomPanel) - Height(shortCheckBox) - g;
    for (VC_CheckBox* box : { longCheckBox, shortCheckBox, bollCheckBox, keltnerCheckBox, mainforceCheckBox,
             foreignCheckBox, creditCheckBox, financingCheckBox })
        SetTop(box, checkTop);
    SetHeight(mousePanel, Top(shortCheckBox) - Top(chartPanel) - g);
    VC_Control* desc1 = subDescriptionViewers[1];
    VC_Control* desc2 = subDescriptionViewers[2];
    const int E = Height(mousePanel) - 2 * (Height(seperatePanels[1]) + g) - Height(dateLabel) - Height(desc1) - Height(desc2);
    SetHeight(chartPanel, E / 2);
    SetHeight(volumePanel, E / 4);
    SetHeight(netFlowPanel, E / 4);
    SetTop(seperatePanels[0], Bottom(chartPanel) + g);
    SetTop(desc1, Bottom(seperatePanels[0]));
    SetTop(netFlowPanel, Bottom(desc1));
    SetTop(seperatePanels[1], Bottom(netFlowPanel) + Height(seperatePanels[1]));
    SetTop(desc2, Bottom(seperatePanels[1]));
    SetTop(volumePanel, Bottom(desc2));
    if (chartEmptyLabel && chartPanel)
        chartEmptyLabel->SetTop(Top(chartPanel) + (Height(chartPanel) - chartEmptyLabel->GetHeight()) / 2);
    if (bgPanel)
        SetSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (scrollBar0 && chartPanel)
        scrollBar0->SetPageSize(chartPanel->GetWidth());
}

void ViewKamaUI::FitToMainFrame()
{
    LayoutPage(false);
    SortContent();
    userScrolled = false;
    crosshairOn = false;
    pendingInfoBar = -1;
    hoverIndex = -1;
    refreshPending = true;
}

void ViewKamaUI::OnShow(bool shown)
{
    ViewGroupUI::OnShow(shown);
    if (!shown)
        return;
    if (MainFrameHost* frame = IsEmbedded() ? Frame() : nullptr) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(4);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    LayoutPage(true);
    ShowIndexDashes();
    tseSubscriptionId.clear();
    twoSubscriptionId.clear();
    txfSubscriptionId.clear();
    ShowControl(nonePanel, false);
    ShowControl(noneLabel, false);
    ClearViewer(descriptionViewer);
    for (VC_HTMLViewer* viewer : subDescriptionViewers)
        ClearViewer(viewer);
    refreshPending = false;
    userScrolled = false;
    crosshairOn = false;
    pendingInfoBar = -1;
    hoverIndex = -1;
    Reload();
    SelectChartMode(ModeButton(std::clamp(chartMode, 0, kModeCount - 1)));
}

void ViewKamaUI::Reload()
{
    currentGroup = nullptr;
    pressedStock = nullptr;
    currentStock = nullptr;
    ClearStockCache();
    ReloadGroups();
    ShowControl(nonePanel, groupItems.empty());
    ShowControl(noneLabel, groupItems.empty());
}

void ViewKamaUI::ClearContent()
{
    shownStocks.clear();
}

void ViewKamaUI::ClearStockCache()
{
    // The rows point into the cache: they go with it.
    shownStocks.clear();
    pressedStock = nullptr;
    currentStock = nullptr;
    for (const auto& stock : stockCache)
        Subscriptions().ReleaseSymbol(stock->symbol);
    stockCache.clear();
}

void ViewKamaUI::ClearGroupItems()
{
    FreeGroupItems();
}

void ViewKamaUI::ClearSubChartTabs()
{
    subChartTabs.clear();
}

void ViewKamaUI::OnClose()
{
    ClearContent();
    ClearStockCache();
    ClearGroupItems();
    stockListScroller.reset();
    subChartTabScroller.reset();
    ViewGroupUI::OnClose();
}

void ViewKamaUI::SelectChartMode(VC_Control* button)
{
    int mode = -1;
    for (int i = 0; i < kModeCount; ++i) {
        VC_Button* candidate = ModeButton(i);
        if (!candidate)
            continue;
        candidate->SetDown(false);
        if (button && candidate == button) {
            candidate->SetDown(true);
            mode = i;
        }
    }
    if (mode < 0)
        return;
    chartMode = mode;
    barWidth = selectPanel ? static_cast<float>(selectPanel->GetWidth()) * 0.5f : 8.0f;
    scales.volumeTop = 0;
    scales.priceAxisLabels.clear();
    bars.clear();
    pendingInfoBar = -1;
    for (VC_HTMLViewer* viewer : subDescriptionViewers)
        ClearViewer(viewer);
    for (VC_CheckBox* box : { mainforceCheckBox, foreignCheckBox, creditCheckBox, financingCheckBox })
        ShowControl(box, false);
    dayKCountdown = weekKCountdown = monthKCountdown = corporateCountdown = netFlowCountdown = 0;
    ClearSubChartTabs();
    userScrolled = false;
    visibleBars = 120;
    const std::vector<int> offered = mode >= kama::kDayMode ? std::vector<int> { 0, 1, 2, 3, 4, 6, 7, 8 }
                                                            : std::vector<int> { 0, 1, 2, 3, 4 };
    for (int type : offered)
        subChartTabs.push_back(std::make_unique<SubChartTab>(SubChartTab { 0, 0, typeButtons[static_cast<std::size_t>(type)] }));
    LayoutSubChartTabs();
    if (std::find(offered.begin(), offered.end(), subChartType) == offered.end())
        subChartType = 0;
    if (mode == kama::kDayMode) {
        for (VC_CheckBox* box : { mainforceCheckBox, foreignCheckBox, creditCheckBox, financingCheckBox })
            ShowControl(box, true);
        dayKCountdown = 0.001f;
    } else if (mode == kama::kWeekMode) {
        weekKCountdown = 0.001f;
    } else if (mode == kama::kMonthMode) {
        monthKCountdown = 0.001f;
    } else {
        refreshPending = true;
    }
    SelectSubChartType(typeButtons[static_cast<std::size_t>(subChartType)]);
}

const std::string& ViewKamaUI::GetIndexSubscriptionId(int k) const
{
    return k == 0 ? tseSubscriptionId : (k == 1 ? twoSubscriptionId : txfSubscriptionId);
}

int ViewKamaUI::GetFirstBar() const
{
    return scrollBar0 ? scrollBar0->GetPosition() : 0;
}

float ViewKamaUI::ChartWidth() const
{
    return chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
}

kama::ChartWindow ViewKamaUI::Window() const
{
    kama::ChartWindow window;
    window.first = GetFirstBar();
    window.visibleBars = visibleBars;
    window.barWidth = barWidth;
    window.chartWidth = ChartWidth();
    window.chartHeight = chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0.0f;
    return window;
}

kama::Overlays ViewKamaUI::ShownOverlays() const
{
    const auto on = [](const VC_CheckBox* box) { return box && box->IsVisible() && box->IsChecked(); };
    kama::Overlays overlays;
    overlays.shortAverages = on(shortCheckBox);
    overlays.longAverages = on(longCheckBox);
    overlays.bollinger = on(bollCheckBox);
    // The channel's box counts whenever it is ticked.
    overlays.keltner = keltnerCheckBox && keltnerCheckBox->IsChecked();
    overlays.mainForceCost = on(mainforceCheckBox);
    overlays.foreignCost = on(foreignCheckBox);
    overlays.creditCost = on(creditCheckBox);
    overlays.financingCost = on(financingCheckBox);
    return overlays;
}
