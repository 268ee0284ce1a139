#include "screens/industry/IndustryPageframeUI.h"

#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "data/StockPreset.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <cstdio>

namespace {

// Exit, Logout, Search and LookAt.
constexpr int kToolbarButtons = 0x1d;
constexpr float kListsSoon = 0.1f;
constexpr int kBondMode = 5;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// The analysis screens of tabs 1 and 2 by product mode.
struct ModeTabs {
    const char* tab1;
    const char* tab2;
};
constexpr ModeTabs kModeTabs[] = {
    { "AnalyseInductionMiniUI", "AnalyseChartUI" },
    { "AnalyseBrixInductionMiniUI", "AnalyseBrixChartUI" },
    { "AnalyseTavInductionMiniUI", "AnalyseTavChartUI" },
    { "AnalyseCBInductionMiniUI", "AnalyseChartUI" },
    { "AnalyseLMInductionMiniUI", "AnalyseChartUI" },
    { "AnalyseCBMiniUI", "AnalyseChartUI" },
    { "AnalyseKNInductionMiniUI", "AnalyseChartUI" },
};

template <std::size_t N>
VC_Button* Member(const std::array<VC_Button*, N>& family, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? family[static_cast<std::size_t>(index)] : nullptr;
}

template <std::size_t N>
void ShowFamily(const std::array<VC_Button*, N>& family, bool show)
{
    for (VC_Button* button : family)
        ShowControl(button, show);
}

} // namespace

IndustryPageframeUI::IndustryPageframeUI()
    : m_painter(&DefaultChartPainter())
{
}

IndustryPageframeUI::~IndustryPageframeUI() = default;

void IndustryPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindIndustryControls();
}

void IndustryPageframeUI::BindIndustryControls()
{
    char name[32];
    for (int i = 0; i < kFunctionCount; ++i) {
        std::snprintf(name, sizeof name, "FuncButton%d", i);
        m_funcButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, name);
        OnControlClick(m_funcButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectFunction(c); });
    }
    for (int i = 0; i < kViewCount; ++i) {
        std::snprintf(name, sizeof name, "TypeButton%d", i);
        m_typeButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, name);
        OnControlClick(m_typeButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectView(c); });
    }
    for (int i = 0; i < kSortCount; ++i) {
        std::snprintf(name, sizeof name, "SortButton%d", i);
        m_sortButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, name);
        OnControlClick(m_sortButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectSort(c); });
    }
    for (int i = 0; i < kDayCount; ++i) {
        std::snprintf(name, sizeof name, "DayButton%d", i);
        m_dayButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, name);
        OnControlClick(m_dayButtons[static_cast<std::size_t>(i)], [this](VC_Control* c) { SelectDay(c); });
    }
    m_topLabel = BindControlAs<VC_Label>(*this, "TopLabel");
    m_industryBasePanel = BindControl(*this, "IndustryBasePanel");
    m_industryListPanel = BindControl(*this, "IndustryListPanel");
    if (m_industryListPanel) {
        ControlHandlers handlers = m_industryListPanel->GetHandlers();
        handlers.OnMouseMove = [](VC_Control*, int, int) { };
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnListMouseDown(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnListMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawList(); };
        m_industryListPanel->SetHandlers(handlers);
    }
    m_hLinePanel = BindControl(*this, "HLinePanel");
    ShowControl(m_hLinePanel, false);
    m_vLinePanel = BindControl(*this, "VLinePanel");
    m_rateLabel = BindControlAs<VC_Label>(*this, "RateLabel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_diffLabel = BindControlAs<VC_Label>(*this, "DiffLabel");
    m_hintLabel = BindControlAs<VC_Label>(*this, "HintLabel");
    for (VC_Control* label : { static_cast<VC_Control*>(m_rateLabel), static_cast<VC_Control*>(m_nameLabel),
             static_cast<VC_Control*>(m_diffLabel), static_cast<VC_Control*>(m_hintLabel) })
        ShowControl(label, false);
    m_industryRatePanel = BindControl(*this, "IndustryRatePanel");
    if (m_industryRatePanel) {
        ControlHandlers handlers = m_industryRatePanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnTreemapMouseDown(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnTreemapMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawTreemap(); };
        m_industryRatePanel->SetHandlers(handlers);
    }
    m_conceptBasePanel = BindControl(*this, "ConceptBasePanel");
    m_conceptPanel = BindControl(*this, "ConceptPanel");
    if (m_conceptPanel) {
        ControlHandlers handlers = m_conceptPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnConceptMouseDown(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnConceptMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawConceptGrid(); };
        m_conceptPanel->SetHandlers(handlers);
    }
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    if (m_groupPanel) {
        ControlHandlers handlers = m_groupPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnGroupMouseDown(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnGroupMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawGroupGrid(); };
        m_groupPanel->SetHandlers(handlers);
    }
    m_hLineButton = BindControlAs<VC_Button>(*this, "HLineButton");
    ShowControl(m_hLineButton, false);
    m_filterEdit = BindControlAs<VC_Edit>(*this, "FilterEdit");
    if (m_filterEdit) {
        ControlHandlers handlers = m_filterEdit->GetHandlers();
        handlers.OnChange = [this](VC_Control*) {
            if (m_conceptPanel && m_conceptPanel->IsVisible())
                ReloadConcepts();
            else if (m_groupPanel && m_groupPanel->IsVisible())
                ReloadGroups();
        };
        m_filterEdit->SetHandlers(handlers);
    }
    m_clearButton = BindControl(*this, "ClearButton");
    OnControlClick(m_clearButton, [this](VC_Control*) {
        if (!m_filterEdit)
            return;
        m_filterEdit->SetText({});
        m_filterEdit->SetFocus();
    });
    m_scrollBar0 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar0");
    m_scrollBar3 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    AddWheelScroll(m_industryListPanel, m_scrollBar3);
    AddWheelScroll(m_conceptPanel, m_scrollBar0);
    AddWheelScroll(m_groupPanel, m_scrollBar0);
}

std::string IndustryPageframeUI::GetTopCaption() const
{
    return m_topLabel ? m_topLabel->GetCaption() : std::string();
}

void IndustryPageframeUI::SetTopCaption(const std::string& text)
{
    if (m_topLabel)
        m_topLabel->SetCaption(text);
}

void IndustryPageframeUI::OnClose()
{
    ClearTiles();
    // The stock list and the analysis screens go with the page.
    ViewPageframeUI::OnClose();
}

void IndustryPageframeUI::ClearTiles()
{
    m_pressedTile = nullptr;
    m_tiles.clear();
    m_risingRects.clear();
    m_fallingRects.clear();
}

void IndustryPageframeUI::SelectView(VC_Control* control)
{
    const int view = PressOneOf(m_typeButtons, control);
    for (VC_Control* hidden : { m_conceptBasePanel, m_conceptPanel, m_groupBasePanel, m_groupPanel,
             static_cast<VC_Control*>(m_filterEdit), m_clearButton, m_industryRatePanel, m_industryListPanel,
             static_cast<VC_Control*>(m_scrollBar0), static_cast<VC_Control*>(m_scrollBar3) })
        ShowControl(hidden, false);
    ShowFamily(m_funcButtons, false);
    ShowFamily(m_dayButtons, false);
    ShowFamily(m_sortButtons, false);
    SetTopCaption({});
    rememberedSymbol.clear();
    OpenSymbol({}, {});
    if (ViewStockUI* list = GetStockList()) {
        list->ClearRows();
        list->SetCurrentSymbol({});
    }
    m_viewType = view;
    m_sectorPoll.Stop();
    m_pressedGrid = nullptr;
    m_pressedCell = -1;
    if (view == 0) {
        for (VC_Control* shown : { m_industryRatePanel, m_industryListPanel, static_cast<VC_Control*>(m_scrollBar3) })
            ShowControl(shown, true);
        ShowFamily(m_funcButtons, true);
        ShowFamily(m_dayButtons, true);
        ShowFamily(m_sortButtons, true);
        if (MainFrameHost* frame = Frame()) {
            const std::string pendingClass = frame->GetPendingIndustryClass();
            const std::string pendingName = frame->GetPendingIndustryName();
            if (!pendingClass.empty()) {
                m_functionMode = 1;
                frame->ClearPendingIndustry();
                SetTopCaption(pendingClass);
            } else if (!pendingName.empty()) {
                m_functionMode = 0;
                frame->ClearPendingIndustry();
                SetTopCaption(pendingName);
            }
        }
        SelectFunction(Member(m_funcButtons, m_functionMode));
        m_selectedIndustryName = GetTopCaption();
        rememberedSymbol.clear();
        m_sectorPoll.Start();
        return;
    }
    if (view != 1 && view != 2)
        return;
    const bool concepts = view == 1;
    VC_Control* basePanel = concepts ? m_conceptBasePanel : m_groupBasePanel;
    VC_Control* panel = concepts ? m_conceptPanel : m_groupPanel;
    for (VC_Control* shown : { basePanel, panel, static_cast<VC_Control*>(m_scrollBar0),
             static_cast<VC_Control*>(m_filterEdit), m_clearButton })
        ShowControl(shown, true);
    std::vector<IndustryGridItem>& grid = concepts ? m_conceptCells : m_groupCells;
    std::printf("industry: grid of %zu cells\n", grid.size());
    std::fflush(stdout);
    if (grid.empty())
        return;
    FitGridScroll(grid, panel);
    for (IndustryGridItem& cell : grid)
        cell.selected = false;
    grid.front().selected = true;
    SetTopCaption(grid.front().name);
    if (GameCenter* hub = Hub()) {
        if (concepts)
            hub->RequestConceptStocks(GetTopCaption(), GetClassName(), true);
        else
            hub->RequestGroupShareStocks(GetTopCaption(), GetClassName(), true);
    }
}

void IndustryPageframeUI::FitGridScroll(const std::vector<IndustryGridItem>& grid, VC_Control* panel, bool fromTop)
{
    if (!m_scrollBar0 || !m_hLineButton || !panel)
        return;
    const int rows = (static_cast<int>(grid.size()) + 2) / 3;
    const int max = std::max(0, rows * m_hLineButton->GetHeight() - panel->GetHeight());
    const int position = fromTop ? 0 : std::min(m_scrollBar0->GetPosition(), max);
    m_scrollBar0->SetMax(max);
    m_scrollBar0->SetMin(0);
    m_scrollBar0->SetPosition(position);
    m_scrollBar0->SetPageSize(m_hLineButton->GetHeight());
}

void IndustryPageframeUI::SelectFunction(VC_Control* control)
{
    const int mode = PressOneOf(m_funcButtons, control);
    if (mode >= 0)
        m_functionMode = mode;
    rememberedSymbol.clear();
    m_selectedIndustryName.clear();
    m_sectorPoll.Start();
    if (GameCenter* hub = Hub()) {
        GameCenter::SectorLists& lists = hub->SectorListsOf(SectorTag());
        lists.longRanking.Clear();
        lists.shortRanking.Clear();
        for (auto& summary : lists.summaries)
            summary.Clear();
    }
    if (ViewStockUI* list = GetStockList())
        list->SetCurrentSymbol({});
    SelectSort(Member(m_sortButtons, m_sortIndex));
}

void IndustryPageframeUI::SelectSort(VC_Control* control)
{
    const int sort = PressOneOf(m_sortButtons, control);
    if (sort < 0)
        return;
    m_sortIndex = sort;
    SelectDay(Member(m_dayButtons, m_dayIndex));
}

void IndustryPageframeUI::SelectDay(VC_Control* control)
{
    const int day = PressOneOf(m_dayButtons, control);
    if (day < 0)
        return;
    m_dayIndex = day;
    if (day == 0) {
        RebuildTiles();
        return;
    }
    GameCenter* hub = Hub();
    if (!hub)
        return;
    bool anyEmpty = false;
    for (auto& summary : hub->SectorListsOf(SectorTag()).summaries)
        anyEmpty = anyEmpty || summary.Count() == 0;
    // The day's tiles stand at once from what the hub holds (none while its summary is on its way),
    // never the day before's under this one's button.
    RebuildTiles();
    if (anyEmpty)
        RequestSummary();
}

void IndustryPageframeUI::ShowPeriodAgain()
{
    if (m_viewType == 0 && m_dayIndex != 0)
        SelectDay(Member(m_dayButtons, m_dayIndex));
}

void IndustryPageframeUI::BuildTabs(int productMode)
{
    for (int i = 1; i < kTabButtonCount; ++i)
        ShowControl(tabButtons[static_cast<std::size_t>(i)], false);
    bool bondless = false;
    if (productMode == kBondMode && openedStock) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(openedStock->symbol));
        bondless = !stock || stock->ConvertibleBonds.empty();
    }
    ShowControl(tabButtons[2], true);
    if (!bondless)
        ShowControl(tabButtons[1], true);
    PlaceTabButtons(bondless);
    if (bondless && currentTabIndex == 1)
        currentTabIndex = 0;
    for (TabEntry& entry : tabEntries) {
        if (entry.button)
            entry.button->SetDown(false);
        if (productMode < 0 || productMode >= static_cast<int>(std::size(kModeTabs)))
            continue;
        const ModeTabs& tabs = kModeTabs[productMode];
        if (entry.button && entry.button == tabButtons[1])
            entry.className = tabs.tab1;
        else if (entry.button && entry.button == tabButtons[2])
            entry.className = tabs.tab2;
    }
    SelectAnalysisTab(GetTabButton(currentTabIndex));
}

void IndustryPageframeUI::PlaceTabButtons(bool skipTabOne)
{
    VC_Button* tab0 = tabButtons[0];
    VC_Button* tab1 = tabButtons[1];
    VC_Button* tab2 = tabButtons[2];
    if (!tab0 || !tab2)
        return;
    if (skipTabOne || !tab1) {
        tab2->SetLeft(tab0->GetLeft() - tab2->GetWidth());
    } else {
        tab1->SetLeft(tab0->GetLeft() - tab1->GetWidth());
        tab2->SetLeft(tab1->GetLeft() - tab2->GetWidth());
    }
    if (plusButton)
        plusButton->SetLeft(tab2->GetLeft() - plusButton->GetWidth() * 3 / 2);
}

void IndustryPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    const auto stretched = [bottom](VC_Control* control) { return control ? bottom - control->GetTop() : 0; };
    for (VC_Control* panel : { bgBasePanel, stockListPanel, m_industryBasePanel }) {
        if (panel)
            panel->SetHeight(stretched(panel));
    }
    const int listHeight = stretched(m_industryListPanel);
    for (VC_Control* panel : { m_industryListPanel, m_vLinePanel, static_cast<VC_Control*>(m_scrollBar3) }) {
        if (panel)
            panel->SetHeight(listHeight);
    }
    const int baseHeight = stretched(m_conceptBasePanel);
    for (VC_Control* panel : { m_conceptBasePanel, m_groupBasePanel }) {
        if (panel)
            panel->SetHeight(baseHeight);
    }
    const int gridHeight = stretched(m_conceptPanel);
    for (VC_Control* panel : { m_conceptPanel, m_groupPanel, static_cast<VC_Control*>(m_scrollBar0) }) {
        if (panel)
            panel->SetHeight(gridHeight);
    }
    // The shown grid scrolls to its last row at the new height.
    if (m_viewType == 1)
        FitGridScroll(m_conceptCells, m_conceptPanel, false);
    else if (m_viewType == 2)
        FitGridScroll(m_groupCells, m_groupPanel, false);
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    if (entered && m_viewType == 0)
        RebuildTiles();
    PlaceTabButtons(false);
    PlaceStockList();
    for (auto& [name, slot] : tabScreens) {
        if (slot.shown) {
            PlaceTabScreen(slot);
            break;
        }
    }
}

void IndustryPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    entered = false;
    FitToMainFrame();
    SelectView(Member(m_typeButtons, m_viewType));
    m_groupCountdown = kListsSoon;
    m_conceptCountdown = kListsSoon;
    ShowControl(addButton, true);
    std::printf("industry: page shown in view %d\n", m_viewType);
    std::fflush(stdout);
}

void IndustryPageframeUI::OnLinkClicked(VC_Control*, const std::string& link)
{
    if (link.size() < 3 || link[0] != '1')
        return;
    MainFrameHost* frame = Frame();
    if (!frame)
        return;
    std::string industry;
    std::string classification;
    if (m_viewType == 0) {
        if (const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(currentSymbol))) {
            if (m_functionMode == 0)
                industry = stock->IndustryName;
            else if (m_functionMode == 1)
                classification = stock->Classification;
        }
    }
    frame->OpenStock(currentSymbol, {}, industry, classification);
}
