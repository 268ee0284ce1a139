// The financial statements tab: binding, the request chain, the replies and the page frame's notices,
// the statement and period pickers, the chart series and grid, and the table layout.
#include "screens/finance/AnalyseFinanceUI.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// The number of periods asked for is far above the 20 that the grid scale and the scroll width
// take into account. The step is the wait in seconds before each stage of the request chain.
constexpr int kFinanceRequestCount = 999;
constexpr float kFinanceStep = 0.1f;
constexpr std::size_t kFinanceShownPeriods = 20;

} // namespace

AnalyseFinanceUI::AnalyseFinanceUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseFinanceUI::~AnalyseFinanceUI() = default;

GameCenter* AnalyseFinanceUI::Hub() const
{
    return CurrentHub();
}

void AnalyseFinanceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    funcButton = BindControlAs<VC_Button>(*this, "FuncButton");
    funcListBox = BindControlAs<VC_Listbox>(*this, "FuncListBox");
    funcLabel = BindControlAs<VC_Label>(*this, "FuncLabel");
    typeButton = BindControlAs<VC_Button>(*this, "TypeButton");
    typeListBox = BindControlAs<VC_Listbox>(*this, "TypeListBox");
    typeLabel = BindControlAs<VC_Label>(*this, "TypeLabel");
    infoButton = BindControl(*this, "InfoButton");
    bgPanel = BindControl(*this, "BgPanel");
    linePanel = BindControl(*this, "LinePanel");
    chartPanel = BindControl(*this, "ChartPanel");
    dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    valueLabel = BindControlAs<VC_Label>(*this, "ValueLabel");
    xPanel = BindControl(*this, "XPanel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    yPanel = BindControl(*this, "YPanel");
    yLabel = BindControlAs<VC_Label>(*this, "YLabel");
    noneLabel = BindControlAs<VC_Label>(*this, "NoneLabel");
    titlePanel0 = BindControl(*this, "TitlePanel0");
    titlePanel1 = BindControl(*this, "TitlePanel1");
    listPanel0 = BindControl(*this, "ListPanel0");
    listPanel1 = BindControl(*this, "ListPanel1");
    nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    titleLabel0 = BindControlAs<VC_Label>(*this, "TitleLabel0");
    titleLabel1 = BindControlAs<VC_Label>(*this, "TitleLabel1");
    unitLabel = BindControlAs<VC_Label>(*this, "UnitLabel");
    for (std::size_t k = 0; k < bitCheckBoxes.size(); ++k)
        bitCheckBoxes[k] = BindControlAs<VC_CheckBox>(*this, "BitCheckBox" + std::to_string(k));
    markLabel = BindControlAs<VC_Label>(*this, "MarkLabel");
    showCheckBox = BindControlAs<VC_CheckBox>(*this, "ShowCheckBox");

    // Each button toggles its own list and closes the other one, so the two drop-downs are not
    // open together.
    OnControlClick(funcButton, [this](VC_Control*) {
        ShowControl(typeListBox, false);
        ShowControl(funcListBox, !ControlShown(funcListBox));
    });
    OnControlClick(typeButton, [this](VC_Control*) {
        ShowControl(funcListBox, false);
        ShowControl(typeListBox, !ControlShown(typeListBox));
    });
    InstallHandlers(funcListBox, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { SelectStatement(funcListBox->GetRowIndex()); };
    });
    InstallHandlers(typeListBox, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { SelectPeriodType(typeListBox->GetRowIndex()); };
    });
    InstallHandlers(chartPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* p) { DrawChartPanel(p); }; });
    // Both tables share the same handlers, and SelectStatement shows at most one of them at a
    // time.
    for (VC_Control* list : { listPanel0, listPanel1 }) {
        InstallHandlers(list, [this](ControlHandlers& h) {
            h.OnPaint = [this](VC_Control* p) { DrawListPanel(p); };
            h.OnMouseDown = [this](VC_Control* p, int b, int x, int y) { OnListMouseDown(p, b, x, y); };
            h.OnMouseMove = [this](VC_Control* p, int x, int y) { OnListMouseMove(p, x, y); };
            h.OnMouseUp = [this](VC_Control* p, int b, int x, int y) { OnListMouseUp(p, b, x, y); };
        });
    }
    for (VC_Control* stamp : std::initializer_list<VC_Control*> { infoButton, valueLabel, dateLabel, linePanel, noneLabel, nameLabel,
             numLabel, xPanel, xLabel, yPanel, yLabel, titleLabel0, titleLabel1, markLabel })
        ShowControl(stamp, false);
    // A box appears when BuildChartSeries finds a line of the chosen statement that has its series
    // slot.
    for (VC_CheckBox* box : bitCheckBoxes)
        ShowControl(box, false);
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void AnalyseFinanceUI::OnClose()
{
    // The lines are loaded again when startCountdown next runs out, which OnShow sets going.
    items.clear();
    CustomUI::OnClose();
}

// Puts the tab back to the first statement and first period type and starts the request chain.
// SelectStatement comes before SelectPeriodType because it refills the period list, whose row
// count SelectPeriodType reads.
void AnalyseFinanceUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    ShowControl(funcListBox, false);
    ShowControl(typeListBox, false);
    grid.top = grid.bottom = 0;
    grid.labels.clear();
    statement = 0;
    periodType = 0;
    dragging = false;
    if (funcListBox)
        funcListBox->SetRowIndex(0);
    SelectStatement(0);
    if (typeListBox)
        typeListBox->SetRowIndex(0);
    SelectPeriodType(0);
    startCountdown = kFinanceStep;
}

// Drives the chain start, performance list, basic data, rows. One countdown arms each stage, and a
// stage either finds its list in the hub and moves on or sends a request whose reply arms the next
// one.
void AnalyseFinanceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // While the start is pending the other two countdowns stand still, so a stock change cannot
    // run a later stage with the old lines.
    if (startCountdown > 0) {
        startCountdown -= seconds;
        if (startCountdown > 0)
            return;
        // Fresh definitions replace the lines and with them the values of the stock shown before.
        // The basic step's countdown is dropped because that step has to follow the performance
        // list again.
        LoadItemDefinitions();
        performanceCountdown = kFinanceStep;
        basicCountdown = 0;
        chartRows.clear();
        grid.top = grid.bottom = 0;
        grid.labels.clear();
        ApplyStatement();
        return;
    }
    if (RunsOut(performanceCountdown, seconds))
        RequestPerformanceStep();
    if (RunsOut(basicCountdown, seconds))
        RequestBasicStep();
}

// Skips the request when the hub already holds this stock's list and arms the basic step directly.
// Otherwise EventPerformanceReady arms it. Without a hub or symbol the chain stops here until an
// event or OnShow arms it again.
void AnalyseFinanceUI::RequestPerformanceStep()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || symbol.empty())
        return;
    if (HeldFor(hub->performanceList, symbol, 1))
        basicCountdown = kFinanceStep;
    else
        hub->RequestPerformance(symbol, kFinanceRequestCount, true, "");
}

// The last stage of the chain: it builds the rows from lists already held, or asks for the basic
// data and leaves the building to EventBasicDataReady.
void AnalyseFinanceUI::RequestBasicStep()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || symbol.empty())
        return;
    if (HeldFor(hub->basicDataList, symbol, 1))
        BuildRows();
    else
        hub->RequestBasicData(symbol, 1, true, "");
}

void AnalyseFinanceUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab can pass over events because OnShow starts the whole chain again.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    constexpr int kUnauthorised = 401;
    // A reply of the chain's own step: on success the next step; a refused token is asked for again
    // (its reply starts the chain again); another refusal asks the step again at the pace, the
    // first of a run told, so that the tab does not stand empty until another stock is opened.
    const auto stepReply = [&](float& countdown) {
        if (error == 0) {
            refusalPause.Answered();
            return true;
        }
        if (error == kUnauthorised) {
            ChipsStageSucceeded(*this, error);
        } else {
            if (refusalPause.Fresh())
                ShowErrorCode(error);
            refusalPause.Arm(countdown);
        }
        return false;
    };
    switch (message.id) {
    case EventStockOpened:
    case EventDailyReset:
        // A new stock and the daily reset both go through the full start, which reloads the
        // definitions and empties the chart. The run of refusals is closed too, so the next
        // refusal is shown.
        startCountdown = kFinanceStep;
        refusalPause.Answered();
        break;
    case EventAuthTokenReady:
        // The new token starts the chain again.
        if (error == 0) {
            performanceCountdown = kFinanceStep;
            // Drops a waiting basic step, since the performance step arms it again once its list
            // is there.
            basicCountdown = 0;
        }
        break;
    case EventKLineReady:
        if (ChipsStageSucceeded(*this, error) && message.param2 == 3)
            performanceCountdown = kFinanceStep;
        handled = true;
        break;
    case EventSeasonDividendsReady:
        ChipsStageSucceeded(*this, error);
        handled = true;
        break;
    case EventBasicDataReady:
        if (stepReply(basicCountdown))
            BuildRows();
        handled = true;
        break;
    case EventPerformanceReady:
        if (stepReply(performanceCountdown))
            basicCountdown = kFinanceStep;
        handled = true;
        break;
    case EventCapitalExpenditureReady:
    case EventPerformanceSummaryReady:
        if (!ChipsStageSucceeded(*this, error)) {
            handled = true;
            break;
        }
        ShowControl(noneLabel, false);
        if (!hub || !HeldFor(hub->performanceList, symbol, 1)) {
            ShowControl(noneLabel, true);
            return;
        }
        // Capital expenditure leads straight to new rows, while the summary goes through the basic
        // step, which first makes sure the basic data is held.
        if (message.id == EventCapitalExpenditureReady)
            BuildRows();
        else
            basicCountdown = kFinanceStep;
        handled = true;
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void AnalyseFinanceUI::LoadItemDefinitions()
{
    // The indent unit is the gap between the table's left edge and the name label: a label at 130
    // in a panel at 110 gives 20. It is 0 if either control is missing.
    const int indentUnit = nameLabel && listPanel0 ? nameLabel->GetLeft() - listPanel0->GetLeft() : 0;
    items = LoadFinanceItems(indentUnit, ControlWidth(nameLabel));
}

// Fills the values of the loaded lines and shows them. Both lists must be held for the current
// stock; otherwise the rows stay as they are, so a reply that arrives too early does no harm to
// the table.
void AnalyseFinanceUI::BuildRows()
{
    GameCenter* hub = Hub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Lists of another stock (a late reply for the one shown before) count as empty.
    if (!hub || !HeldFor(hub->performanceList, symbol, 1) || !HeldFor(hub->basicDataList, symbol, 1))
        return;
    BuildFinanceValues(items, hub->performanceList, hub->basicDataList);
    ApplyStatement();
    std::printf("%s: %s with %zu lines over %zu quarters\n", GetClassName().c_str(), symbol.c_str(), items.size(),
        items.empty() ? std::size_t { 0 } : items.front().quarterPeriods.size());
    std::fflush(stdout);
}

// Shows the chart and table that belong to a statement and refills the period list for it. Rows 0
// to 2 use the chart and listPanel0, row 3 uses listPanel1 without a chart. For any other row the
// panels stay hidden and the period type is kept.
void AnalyseFinanceUI::SelectStatement(int row)
{
    statement = row;
    if (funcLabel)
        funcLabel->SetCaption(ListRowText(funcListBox, row));
    for (VC_Control* control : std::initializer_list<VC_Control*> { funcListBox, chartPanel, unitLabel, titlePanel0, listPanel0,
             titlePanel1, listPanel1 })
        ShowControl(control, false);
    // The period names come from the type button's hint, separated by commas. With the hint
    // "A,B,C", statement 0 offers A and C, and statements 1 to 3 offer all three.
    const TextSplitter types(typeButton ? typeButton->GetHint() : std::string(), ',');
    std::vector<std::string> rows;
    if (types.Count() > 0)
        rows.push_back(*types.Piece(0));
    // A hint with too few pieces gives a shorter list instead of reading past its end.
    const auto piece = [&](unsigned i) {
        if (i < types.Count())
            rows.push_back(*types.Piece(i));
    };
    const std::string titleHint = titleLabel0 ? titleLabel0->GetHint() : std::string();
    if (row >= 0 && row <= 2) {
        ShowControl(chartPanel, true);
        ShowControl(listPanel0, true);
        if (titleLabel0)
            titleLabel0->SetCaption(titleHint + "(" + GetString(36) + ")");
        // The title controls are shared by both tables and move to the top of the one being shown.
        for (VC_Control* control : std::initializer_list<VC_Control*> { titlePanel0, titleLabel1, titleLabel0 })
            SetControlTop(control, ControlTop(listPanel0));
        if (unitLabel)
            unitLabel->SetCaption("(" + GetString(36) + ")");
        ShowControl(unitLabel, true);
        if (row > 0)
            piece(1);
        piece(2);
    } else if (row == 3) {
        ShowControl(listPanel1, true);
        if (titleLabel0)
            titleLabel0->SetCaption(titleHint + "(%)");
        for (VC_Control* control : std::initializer_list<VC_Control*> { titlePanel0, titleLabel1, titleLabel0 })
            SetControlTop(control, ControlTop(listPanel1));
        piece(1);
        piece(2);
    }
    if (row >= 0 && row <= 3) {
        if (typeListBox) {
            // The new rows may be fewer than before, so the selection, periodType and the label
            // all return to the first entry together.
            typeListBox->SetItems(rows);
            typeListBox->SetRowIndex(0);
        }
        periodType = 0;
        if (typeLabel)
            typeLabel->SetCaption(rows.empty() ? std::string() : rows.front());
    }
    // Measured after the refill, so the drop-down is just as high as its rows: three rows of 24
    // make 72.
    if (typeListBox)
        typeListBox->SetHeight(typeListBox->RowCount() * typeListBox->GetItemHeight());
    ApplyStatement();
}

// Sets which values are shown: 0 the quarter's own, 1 the trailing ones, 2 the year's. A negative
// row counts as 0.
void AnalyseFinanceUI::SelectPeriodType(int row)
{
    periodType = std::max(0, row);
    if (typeLabel)
        typeLabel->SetCaption(ListRowText(typeListBox, row));
    ShowControl(typeListBox, false);
    // A statement of balances offers the quarter and the year only.
    if (typeListBox && typeListBox->RowCount() < 3 && periodType > 0)
        periodType = 2;
    // The period changes the columns but not the lines' heights, so the chart series and content
    // width are worked out again without LayoutItems.
    BuildChartSeries();
}

// Brings the boxes, the line positions and the chart in step with the chosen statement. It runs
// after a statement change and again after new values arrive, and puts the table back to its top
// left corner through LayoutItems.
void AnalyseFinanceUI::ApplyStatement()
{
    chartRows.clear();
    for (VC_CheckBox* box : bitCheckBoxes)
        ShowControl(box, false);
    const std::vector<std::string> captions = FinanceSeriesCaptions(statement);
    // A statement whose number of captions does not match the boxes gets no captions. Captions are
    // set before the boxes are chained, because each box is placed after the measured width of the
    // one before.
    if (captions.size() == bitCheckBoxes.size()) {
        for (std::size_t k = 0; k < bitCheckBoxes.size(); ++k) {
            if (VC_CheckBox* box = bitCheckBoxes[k]) {
                box->SetCaption(captions[k]);
                box->Tick();
            }
        }
        ChainSeriesBoxes();
    }
    LayoutItems();
    BuildChartSeries();
}

void AnalyseFinanceUI::ChainSeriesBoxes()
{
    // Goes from left to right, since each box is placed from the one just moved. A box at 10 with
    // width 16 and total width 60 puts the next one at 86. If one of a pair is missing, the right
    // one keeps its place.
    for (std::size_t k = 0; k + 1 < bitCheckBoxes.size(); ++k) {
        VC_CheckBox* box = bitCheckBoxes[k];
        if (box && bitCheckBoxes[k + 1]) {
            box->Tick();
            bitCheckBoxes[k + 1]->SetLeft(box->GetLeft() + box->GetWidth() + box->GetTotalWidth());
        }
    }
}

// The first line of the chosen statement stands for all its lines when columns are counted. It is
// null before the definitions are loaded, and the pointer holds until items is replaced or
// cleared.
const FinanceItem* AnalyseFinanceUI::FirstItem() const
{
    for (const FinanceItem& item : items) {
        if (item.statementIndex == statement)
            return &item;
    }
    return nullptr;
}

// Types 0 and 1 both count quarters, because the trailing value is stored in the same record as
// the quarter's own.
int AnalyseFinanceUI::ColumnCount(const FinanceItem& item) const
{
    return static_cast<int>(periodType == 2 ? item.yearValues.size() : item.quarterValues.size());
}

// Turns the statement's lines that have a series slot into chart rows, one per period. Every box
// used is shown and checked again, so a choice made by the user is lost on each call.
void AnalyseFinanceUI::BuildChartSeries()
{
    for (VC_CheckBox* box : bitCheckBoxes)
        ShowControl(box, false);
    chartRows.clear();
    const FinanceItem* first = FirstItem();
    if (first) {
        const std::size_t n = static_cast<std::size_t>(ColumnCount(*first));
        // The first line sets the number of rows. The counts below are capped at it, so a longer
        // line cannot write outside chartRows and a shorter one leaves its oldest rows unfilled.
        chartRows.resize(n);
        std::size_t c = 0;
        for (const FinanceItem& item : items) {
            // The slot picks the check box, while c, the order in which lines are met, picks the
            // value column. At most five series are taken.
            if (item.statementIndex != statement || item.seriesSlot <= 0 || c >= 5)
                continue;
            if (VC_CheckBox* box = bitCheckBoxes[static_cast<std::size_t>(item.seriesSlot - 1)]) {
                box->SetChecked(true);
                ShowControl(box, true);
            }
            if (periodType == 2) {
                const std::size_t count = std::min(item.yearValues.size(), n);
                for (std::size_t o = 0; o < count; ++o) {
                    // The values run from newest to oldest and the chart from oldest to newest, so
                    // the order is reversed: with 8 periods, value 0 goes to row 7 and value 7 to
                    // row 0.
                    FinanceChartRow& row = chartRows[n - 1 - o];
                    row.value[c] = item.yearValues[o].value;
                    row.label = GetString(10, o < item.yearPeriods.size() ? item.yearPeriods[o] : 0);
                }
            } else {
                const std::size_t count = std::min(item.quarterValues.size(), n);
                for (std::size_t o = 0; o < count; ++o) {
                    FinanceChartRow& row = chartRows[n - 1 - o];
                    const FinanceQuarterValue& v = item.quarterValues[o];
                    row.value[c] = periodType == 0 ? v.value : v.trailing;
                    const int period = o < item.quarterPeriods.size() ? item.quarterPeriods[o] : 0;
                    // A quarter is coded as year times 100 plus quarter. 202401 leaves 1 and is
                    // labelled with 2024, while 202403 gets no label, so the year appears once. A
                    // missing period counts as 0 and gets none.
                    if (period % 100 == 1)
                        row.label = GetString(10, period / 100);
                }
            }
            ++c;
        }
    }
    ScaleGrid();
    UpdateContentWidth();
}

void AnalyseFinanceUI::ScaleGrid()
{
    // The grid over the newest twenty periods' non-zero values.
    double max = -999999999999999.0, min = 999999999999999.0;
    const std::size_t n = chartRows.size();
    // With 28 rows the scan covers rows 8 to 27. The comparison comes first because subtracting 20
    // from a smaller unsigned count would wrap round to a huge start.
    for (std::size_t k = n > kFinanceShownPeriods ? n - kFinanceShownPeriods : 0; k < n; ++k) {
        for (double v : chartRows[k].value) {
            // A zero is treated as no value, so an unfilled column does not pull the range towards
            // zero. If nothing else is found, max stays below min and is passed on that way.
            // Unchecked series still count.
            if (v == 0)
                continue;
            max = std::max(max, v);
            min = std::min(min, v);
        }
    }
    ScaleFinanceGrid(max, min, ControlHeight(chartPanel), grid);
}

// Stacks the chosen statement's lines from 0 and returns the scroll to the start. Lines of other
// statements keep their old tops, so code that reads a top must check statementIndex first.
void AnalyseFinanceUI::LayoutItems()
{
    int s = 0;
    for (FinanceItem& item : items) {
        if (item.statementIndex != statement)
            continue;
        item.top = s;
        item.height = ControlHeight(nameLabel);
        s += item.height;
    }
    scrollX = scrollY = 0;
    // The lines start under the header, the unit label's height down the table: dragged to its end,
    // the last line stands whole on the table's bottom edge.
    contentHeight = static_cast<float>(s + ControlHeight(unitLabel));
    UpdateContentWidth();
}

void AnalyseFinanceUI::UpdateContentWidth()
{
    const FinanceItem* first = FirstItem();
    // Without quarter values the former width is kept.
    if (!first || first->quarterValues.empty())
        return;
    // The values start where the number label stands in the list, not at the name column's end:
    // measured from there, the oldest column shows whole when the table is dragged to its end.
    const int columns = std::min<int>(static_cast<int>(kFinanceShownPeriods), ColumnCount(*first));
    const int valuesLeft = numLabel && listPanel0 ? numLabel->GetLeft() - listPanel0->GetLeft() : ControlWidth(nameLabel);
    contentWidth = static_cast<float>(valuesLeft + columns * ControlWidth(numLabel));
}

void AnalyseFinanceUI::OnListMouseDown(VC_Control* panel, int, int x, int y)
{
    ShowControl(funcListBox, false);
    ShowControl(typeListBox, false);
    if (!panel)
        return;
    // The anchor is the pressed point in the content, not in the panel. A press at 200 with
    // scrollX at -50 stores 250, and moving to 180 gives 180 - 250 = -70, so the content follows
    // the pointer without a jump.
    dragging = true;
    // The pointer arrives relative to the panel.
    dragAnchorX = static_cast<int>(static_cast<float>(x) - scrollX);
    dragAnchorY = static_cast<int>(static_cast<float>(y) - scrollY);
}

void AnalyseFinanceUI::OnListMouseMove(VC_Control* panel, int x, int y)
{
    if (!dragging || !panel)
        return;
    const float W = static_cast<float>(panel->GetWidth());
    const float H = static_cast<float>(panel->GetHeight());
    // An axis moves when the content is larger than the panel. The scroll then stays between W -
    // contentWidth and 0: a panel of 400 over a content of 1110 stops at -710, with the last
    // column at the right edge.
    if (contentWidth > W) {
        scrollX = static_cast<float>(x - dragAnchorX);
        if (scrollX > 0)
            scrollX = 0;
        else if (W > scrollX + contentWidth)
            scrollX = W - contentWidth;
    }
    if (contentHeight > H) {
        scrollY = static_cast<float>(y - dragAnchorY);
        if (scrollY > 0)
            scrollY = 0;
        else if (H > scrollY + contentHeight)
            scrollY = H - contentHeight;
    }
}

void AnalyseFinanceUI::OnListMouseUp(VC_Control*, int, int, int)
{
    dragging = false;
}

void AnalyseFinanceUI::OnResize(int width, int height)
{
    // The steps below read the geometry this call sets, so they come after it; when it returns
    // false, the base class handles the resize alone.
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    StretchDownTo({ listPanel0, listPanel1 }, ControlBottom(bgPanel));
    // The relayout put the series boxes back at their design places, one over the other.
    ChainSeriesBoxes();
    // Line heights come from the name label, so they are taken again after the relayout, which
    // also returns the table to its start. The chart rows themselves do not depend on the size and
    // are kept, and with them the checked state of the boxes.
    LayoutItems();
    // The grid's steps stand at places on the chart's new height.
    ScaleGrid();
}
