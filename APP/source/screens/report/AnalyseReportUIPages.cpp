// The financial report tab's pages: selecting one (its controls, titles, legends and info buttons),
// the period buttons, each chart's window and its axes, the wheel zoom and the scroll bars, the
// page-button strip and the relayout.
#include "screens/report/AnalyseReportUI.h"

#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_BitCheckBox.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "screens/report/ReportDividendSummary.h"
#include "screens/report/ReportPages.h"
#include "shell/ColorText.h"
#include "shell/IntSplitter.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kInfoNumberText = 16;
constexpr int kColourListText = 320;
constexpr int kLeftTitleText = 321;
constexpr int kRightTitleText = 324;
constexpr int kLeftNamesText = 322;
constexpr int kLeftIndicesText = 323;
constexpr int kRightNamesText = 325;
constexpr int kRightIndicesText = 326;
constexpr int kTextsPerPage = 6;

int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

void SetText(VC_Label* label, const std::string& text)
{
    if (label)
        label->SetCaption(text);
}

void ShowWithText(VC_Label* label, int textId)
{
    if (!label)
        return;
    label->SetCaption(GetString(textId));
    label->Show();
}

// The label's top under the panel: the panel's bottom and the label's own height below it.
void PlaceUnder(VC_Label* label, const VC_Control* panel)
{
    if (label && panel)
        label->SetTop(Bottom(panel) + label->GetHeight());
}

// Two numbers of a text separated by white space; a number that cannot be read counts as 0.
std::pair<int, int> TwoNumbers(const std::string& text)
{
    std::istringstream in(text);
    int a = 0, b = 0;
    if (!(in >> a))
        return { 0, 0 };
    if (!(in >> b))
        b = 0;
    return { a, b };
}

} // namespace

void AnalyseReportUI::SelectPage(VC_Control* button)
{
    int chosen = -1;
    for (int p = 0; p < kReportPageCount; ++p) {
        VC_Button* candidate = PageButton(p);
        if (!candidate)
            continue;
        if (button && candidate == button)
            chosen = p;
        else
            candidate->SetDown(false);
    }
    if (chosen < 0)
        return;
    pageIndex = chosen;
    PageButton(chosen)->SetDown(true);

    HideChartsAndFigures();
    for (std::size_t k = 0; k < 2; ++k) {
        ShowControl(title1Labels[k], false);
        ShowControl(title2Labels[k], false);
        ShowControl(infoButtons[k], false);
        ShowControl(lTitleLabels[k], false);
        ShowControl(rTitleLabels[k], false);
        ShowControl(valueCheckBoxes[k], true);
        ShowControl(scrollBars[k], true);
        for (VC_CheckBox* legend : legends[k])
            ShowControl(legend, false);
        for (VC_Button* season : seasonButtons[k]) {
            if (!season)
                continue;
            season->SetDown(false);
            season->Hide();
        }
    }

    // The page button's hint names the texts of its two info buttons.
    const auto [first, second] = TwoNumbers(PageButton(chosen)->GetHint());
    const int infoTexts[2] = { first, second };
    for (std::size_t k = 0; k < 2; ++k) {
        if (infoTexts[k] > 0 && infoButtons[k]) {
            infoButtons[k]->SetHint(GetString(kInfoNumberText, infoTexts[k]));
            infoButtons[k]->Show();
        }
    }

    ShowControl(description, false);
    for (VC_Listbox* list : listBoxes)
        ShowControl(list, false);
    leftPalette.clear();
    rightPalette.clear();
    SetListScrollLocked(false);
    SetText(leftTitleLabel, GetString(kLeftTitleText + kTextsPerPage * chosen));
    SetText(rightTitleLabel, GetString(kRightTitleText + kTextsPerPage * chosen));
    LayOutLegends(0, chosen);
    LayOutLegends(1, chosen);
    ShowPageControls(chosen);
    RefreshPage();
}

void AnalyseReportUI::LayOutLegends(int side, int page)
{
    std::vector<ColorF>& palette = side == 0 ? leftPalette : rightPalette;
    const std::vector<std::string> colours = TextSplitter(GetString(kColourListText), ',').Pieces();
    const int namesText = (side == 0 ? kLeftNamesText : kRightNamesText) + kTextsPerPage * page;
    const int indicesText = (side == 0 ? kLeftIndicesText : kRightIndicesText) + kTextsPerPage * page;
    const std::vector<int> indices = IntSplitter(GetString(indicesText), ',').Values();
    for (int index : indices) {
        if (index >= 0 && index < static_cast<int>(colours.size()))
            palette.push_back(ParseColorText(colours[static_cast<std::size_t>(index)]));
    }
    const std::vector<std::string> names = TextSplitter(GetString(namesText), ',').Pieces();
    auto& boxes = legends[static_cast<std::size_t>(side)];
    for (std::size_t k = 0; k < names.size() && k < boxes.size(); ++k) {
        VC_CheckBox* box = boxes[k];
        if (!box)
            continue;
        const std::string& entry = names[k];
        const int digit = entry.empty() ? 0 : entry[0] - '0';
        if (auto* bitBox = dynamic_cast<VC_BitCheckBox*>(box)) {
            ImageProperty mark = bitBox->GetMark();
            mark.u = static_cast<float>(std::max(digit, 0)) * mark.width;
            bitBox->SetMark(mark);
        }
        box->SetChecked(true);
        box->Show();
        box->SetCaption(entry.empty() ? std::string() : entry.substr(1));
        box->Tick();
        if (k < palette.size())
            box->SetMarkColor(palette[k]);
    }
    RelayLegendRow(side);
}

void AnalyseReportUI::RelayLegendRow(int side)
{
    // The boxes after the first follow it in a row, each after its neighbour's caption.
    const auto& boxes = legends[static_cast<std::size_t>(side)];
    const VC_CheckBox* first = legends[0][0];
    if (!first || !bgPanel)
        return;
    // A relayout has changed the fonts since the captions were last measured.
    for (VC_CheckBox* box : boxes) {
        if (box)
            box->Tick();
    }
    const int gap = first->GetLeft() - bgPanel->GetLeft();
    for (std::size_t k = 1; k < boxes.size(); ++k) {
        VC_CheckBox* box = boxes[k];
        const VC_CheckBox* before = boxes[k - 1];
        if (!box || !before || !box->IsVisible())
            continue;
        box->SetLeft(before->GetLeft() + before->GetWidth() / 4 + gap + before->GetTotalWidth());
    }
}

void AnalyseReportUI::ShowPageControls(int page)
{
    const auto show = [](VC_Control* control) { ShowControl(control, true); };
    const auto lists = [this](int left, int right) {
        VC_Listbox* first = ListBox(left);
        VC_Listbox* second = right >= 0 ? ListBox(right) : nullptr;
        ShowControl(first, true);
        ShowControl(second, true);
        if (infoButtons[0] && first)
            infoButtons[0]->SetTop(first->GetTop());
        if (infoButtons[1] && second)
            infoButtons[1]->SetTop(second->GetTop());
    };
    const auto panel = [this](int k) { return ChartPanel(k); };
    switch (page) {
    case 0:
        show(buttonPanels[0]);
        show(buttonPanels[1]);
        show(panel(ChartPanel0));
        show(panel(RChartPanel1));
        show(seperatePanels[2]);
        show(seperatePanels[4]);
        ShowWithText(title0Labels[4], 301);
        ShowWithText(title0Labels[5], 302);
        show(data0Labels[3]);
        show(data0Labels[4]);
        ShowWithText(title1Labels[0], 306);
        ShowWithText(title1Labels[1], 307);
        show(data1Labels[0]);
        show(data1Labels[1]);
        lists(IncomeList, EpsList);
        break;
    case 1:
        ShowControl(valueCheckBoxes[1], false);
        ShowControl(scrollBars[1], false);
        show(panel(RChartPanel0));
        ShowWithText(lTitleLabels[0], 316);
        PlaceUnder(lTitleLabels[0], panel(RChartPanel0));
        show(buttonPanels[0]);
        show(buttonPanels[2]);
        for (int k : { 0, 1, 3 })
            show(seperatePanels[static_cast<std::size_t>(k)]);
        ShowWithText(title2Labels[0], 314);
        ShowWithText(title2Labels[1], 315);
        show(data2Labels[0]);
        show(data2Labels[1]);
        ShowWithText(title0Labels[0], 311);
        ShowWithText(title0Labels[1], 312);
        ShowWithText(title0Labels[2], 313);
        for (std::size_t k = 0; k < 3; ++k)
            show(data0Labels[k]);
        lists(YearDividList, SeasonDividList);
        break;
    case 2:
    case 5:
        show(panel(page == 2 ? RChartLPanel0 : ChartLPanel0));
        show(panel(page == 2 ? ChartLPanel1 : RChartLPanel1));
        for (auto& group : seasonButtons) {
            for (VC_Button* season : group)
                show(season);
            if (group[0])
                group[0]->SetDown(true);
        }
        if (page == 2)
            lists(LossList, ProfitList);
        else
            lists(FinanceList, CashList);
        break;
    case 3:
        show(panel(ChartLPanel0));
        show(panel(ChartLPanel1));
        ShowWithText(lTitleLabels[0], 317);
        PlaceUnder(lTitleLabels[0], panel(ChartLPanel0));
        lists(ExpendList, ContractList);
        break;
    case 4:
        show(panel(ChartLPanel0));
        show(panel(ChartLPanel1));
        ShowWithText(lTitleLabels[1], 317);
        PlaceUnder(lTitleLabels[1], panel(ChartLPanel1));
        lists(StockList, ManageList);
        break;
    case 6:
        show(panel(RChartLPanel0));
        show(panel(RChartLPanel1));
        lists(DebtsList, NetvalueList);
        break;
    case 7:
        show(panel(ChartLPanel0));
        show(panel(ChartLPanel1));
        lists(PerList, PbrList);
        break;
    case 8:
        show(panel(ChartLPanel0));
        show(seasonButtons[0][0]);
        show(seasonButtons[0][1]);
        if (seasonButtons[0][0])
            seasonButtons[0][0]->SetDown(true);
        lists(RewardList, -1);
        ShowWithText(lTitleLabels[0], 318);
        PlaceUnder(lTitleLabels[0], panel(ChartLPanel0));
        ShowWithText(rTitleLabels[0], 317);
        if (rTitleLabels[0] && lTitleLabels[0])
            rTitleLabels[0]->SetTop(lTitleLabels[0]->GetTop());
        ShowControl(valueCheckBoxes[1], false);
        break;
    default:
        break;
    }
}

void AnalyseReportUI::RefreshPage()
{
    if (pageFrame->GetCurrentSymbol().empty())
        return;
    const ReportPage& page = ReportPageOf(pageIndex);
    for (int side = 0; side < 2; ++side) {
        if (page.sides[static_cast<std::size_t>(side)].HasChart())
            FitSide(side);
    }
    ScaleCurrentPageAxes();
}

void AnalyseReportUI::FitSide(int side)
{
    const ReportChartSide& chart = ReportPageOf(pageIndex).sides[static_cast<std::size_t>(side)];
    if (chart.HasPeriods()) {
        // The first pressed button of the side's group names the set shown.
        const auto& group = seasonButtons[static_cast<std::size_t>(side)];
        for (std::size_t k = 0; k < group.size(); ++k) {
            const int source = chart.periodSets[k];
            if (source >= 0 && group[k] && group[k]->IsVisible() && group[k]->IsDown()) {
                contents.Rows(chart.rowSet) = contents.Rows(source);
                break;
            }
        }
    }
    const int rows = static_cast<int>(contents.Rows(chart.rowSet).size());
    const VC_Control* panel = ChartPanel(chart.panel);
    windows[static_cast<std::size_t>(side)].Fit(rows, panel ? panel->GetWidth() : 0);
    if (rows > 0)
        SyncScrollBar(side);
}

void AnalyseReportUI::SyncScrollBar(int side)
{
    VC_Scrollbar* bar = scrollBars[static_cast<std::size_t>(side)];
    if (!bar)
        return;
    const ReportChartWindow& window = windows[static_cast<std::size_t>(side)];
    bar->SetMin(0);
    bar->SetMax(window.maximum);
    bar->SetPosition(window.position);
}

ReportFigureLabels AnalyseReportUI::FigureLabels() const
{
    ReportFigureLabels labels;
    labels.title0 = title0Labels;
    labels.data0 = data0Labels;
    labels.title1 = title1Labels;
    labels.data1 = data1Labels;
    labels.title2 = title2Labels;
    labels.data2 = data2Labels;
    return labels;
}

void AnalyseReportUI::ScaleCurrentPageAxes()
{
    const ReportPage& page = ReportPageOf(pageIndex);
    std::array<int, 2> heights {};
    for (std::size_t side = 0; side < 2; ++side) {
        const int panel = page.sides[side].HasChart() ? page.sides[side].panel : page.sides[0].panel;
        const VC_Control* control = ChartPanel(panel);
        heights[side] = control ? control->GetHeight() : 0;
    }
    ReportAxisScaler scaler(contents, axes, windows, heights, FigureLabels());
    if (Edition() != ReportEdition::Plain) {
        std::string newestMonth;
        if (GameCenter* hub = CurrentHub()) {
            if (RefPtr<GameCenter::MonthlyRevenue> month = hub->monthlyRevenueList.At(0))
                newestMonth = month->column0;
        }
        scaler.SetEdition(Edition(), std::move(newestMonth));
    }
    scaler.ScaleCurrentPageAxes(pageIndex);
    if (pageIndex == 1) {
        if (GameCenter* hub = CurrentHub())
            WriteDividendSummary(*hub, pageFrame->GetCurrentSymbol(), contents, FigureLabels());
    }
    FillRefilledListBoxes();
}

int AnalyseReportUI::GetChartRowCount(int side) const
{
    const ReportPage& page = ReportPageOf(pageIndex);
    const ReportChartSide* chart = &page.sides[static_cast<std::size_t>(side == 1 ? 1 : 0)];
    if (!chart->HasChart())
        chart = &page.sides[0];
    return chart->HasChart() ? static_cast<int>(contents.Rows(chart->rowSet).size()) : 0;
}

int AnalyseReportUI::GetChartWidth(int side) const
{
    const VC_Control* panel = ChartPanel(ReportPageOf(pageIndex).widthPanels[static_cast<std::size_t>(side == 1 ? 1 : 0)]);
    return panel ? panel->GetWidth() : 0;
}

void AnalyseReportUI::OnSeasonLButtonClick(VC_Control* button)
{
    for (VC_Button* season : seasonButtons[0]) {
        if (season)
            season->SetDown(season == button);
    }
    RefreshPage();
}

void AnalyseReportUI::OnSeasonRButtonClick(VC_Control* button)
{
    for (VC_Button* season : seasonButtons[1]) {
        if (season)
            season->SetDown(season == button);
    }
    RefreshPage();
}

void AnalyseReportUI::OnInfoButtonClick(VC_Control* button)
{
    if (!button)
        return;
    const int text = std::atoi(button->GetHint().c_str());
    if (text <= 0)
        return;
    UIManager* manager = GetManager() ? GetManager() : UIManager::GetCurrent();
    if (!manager)
        return;
    UiMessage message;
    message.id = EventShowWarning;
    message.text = GetString(text);
    manager->DispatchMessage(message);
}

void AnalyseReportUI::OnChartScroll(VC_Control* scrollBar)
{
    for (std::size_t side = 0; side < 2; ++side) {
        if (scrollBar && scrollBar == scrollBars[side])
            windows[side].position = std::clamp(scrollBars[side]->GetPosition(), 0, windows[side].maximum);
    }
    ScaleCurrentPageAxes();
}

void AnalyseReportUI::OnWheel(VC_Control* region, int, int, float steps)
{
    int side = -1;
    for (int panel = 0; panel < kReportPanelCount; ++panel) {
        if (region && region == ChartPanel(panel))
            side = panel < ChartPanel1 ? 0 : 1;
    }
    if (side < 0)
        return;
    const int rows = GetChartRowCount(side);
    if (rows <= 0)
        return;
    ReportChartWindow& window = windows[static_cast<std::size_t>(side)];
    if (VC_Scrollbar* bar = scrollBars[static_cast<std::size_t>(side)])
        window.position = bar->GetPosition();
    window.Zoom(rows, GetChartWidth(side), steps);
    SyncScrollBar(side);
    ScaleCurrentPageAxes();
}

void AnalyseReportUI::PaintTabStrip(VC_Control* panel)
{
    if (!panel)
        return;
    const int position = scrollBar2 ? scrollBar2->GetPosition() : 0;
    for (const TabStripItem& item : tabStrip) {
        const int d = item.x - position;
        if (d >= panel->GetWidth() || d + item.width <= 0 || !item.button)
            continue;
        VC_Button& button = *item.button;
        const int left = button.GetLeft();
        button.SetTop(panel->GetTop() + (panel->GetHeight() - button.GetHeight()) / 2);
        button.SetLeft(left + d);
        button.Paint();
        button.SetLeft(left);
    }
}

void AnalyseReportUI::OnTabStripMouseDown(int, int x, int y)
{
    GetStripScrollCtrl().OnPointerDown(x, y);
}

void AnalyseReportUI::OnTabStripMouseMove(int x, int y)
{
    GetStripScrollCtrl().OnPointerMove(x, y);
}

void AnalyseReportUI::OnTabStripMouseUp(int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetStripScrollCtrl();
    const bool dragged = std::abs(scroller.GetMoved()) > DragThresholdY;
    scroller.OnPointerUp(x, y);
    if (dragged)
        return;
    const int position = scrollBar2 ? scrollBar2->GetPosition() : 0;
    for (const TabStripItem& item : tabStrip) {
        if (item.x - position < x && x < item.x - position + item.width && item.button) {
            item.button->SetDown(!item.button->IsDown());
            SelectPage(item.button);
            return;
        }
    }
}

void AnalyseReportUI::OnResize(int width, int height)
{
    int designWidth = 0, designHeight = 0;
    if (bgPanel) {
        std::istringstream hint(bgPanel->GetHint());
        hint >> designWidth >> designHeight;
    }
    if (!bgPanel || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    RelayoutFromLayout(width, height, designWidth, designHeight);
    bgPanel->SetWidth(width);
    bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);
    VC_Scrollbar* leftBar = scrollBars[0];
    for (VC_Scrollbar* bar : scrollBars) {
        if (bar && leftBar)
            bar->SetTop(Bottom(bgPanel) - leftBar->GetHeight());
    }
    if (leftBasePanel && scrollBars[0])
        leftBasePanel->SetHeight(scrollBars[0]->GetTop() - leftBasePanel->GetTop());
    if (rightBasePanel && scrollBars[1])
        rightBasePanel->SetHeight(scrollBars[1]->GetTop() - rightBasePanel->GetTop());
    const auto stretchTo = [](VC_Control* list, const VC_Control* panel) {
        if (list && panel)
            list->SetHeight(std::max(0, Bottom(panel) - list->GetTop()));
    };
    for (int list : { IncomeList, YearDividList, LossList, FinanceList, ExpendList, ManageList, DebtsList, PerList, RewardList })
        stretchTo(ListBox(list), leftBasePanel);
    for (int list : { EpsList, ProfitList, ContractList, StockList, CashList, NetvalueList, PbrList })
        stretchTo(ListBox(list), rightBasePanel);
    stretchTo(ListBox(SeasonDividList), bgPanel);
    // The columns share the list's width, which the window's size has scaled: evenly, unless the
    // layout gives the list its columns' shares (the relayout has applied them).
    for (VC_Listbox* list : listBoxes) {
        if (!list || list->ColumnCount() <= 0 || !list->GetHint().empty())
            continue;
        const int columns = list->ColumnCount();
        for (int c = 0; c < columns; ++c)
            list->SetColumnWidth(c, list->GetWidth() * (c + 1) / columns - list->GetWidth() * c / columns);
    }
    int x = 0;
    for (TabStripItem& item : tabStrip) {
        item.x = x;
        item.width = item.button ? item.button->GetWidth() : 0;
        x += item.width;
    }
    if (scrollBar2) {
        scrollBar2->SetMin(0);
        scrollBar2->SetMax(std::max(0, x - (topPanel ? topPanel->GetWidth() : 0)));
        scrollBar2->SetPosition(0);
        GetStripScrollCtrl().Attach(scrollBar2, false);
    }
    RelayLegendRow(0);
    RelayLegendRow(1);
    RefreshPage();
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}
