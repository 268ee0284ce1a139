// The KN diagnosis tab's trigger list: the stock's own signals or those of a chosen strategy group,
// newest date first under date headings; and the fund view's pie and cells.
#include "screens/kestrin/AnalyseKNInductionUI.h"

#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/StockListRecords.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/induction/TriggerRows.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/DropDownList.h"
#include "ui/ScreenControls.h"
#include "ui/StockPageHost.h"

#include <algorithm>

namespace {

constexpr int32_t kTriggerWhite = 0xFFFFFF;
// The lowest byte holds red: 0x3B3BE1 is red 225, green 59, blue 59, the same red that
// DrawCompanyCell mixes from 225/59/59. A rise is red here and a fall green.
constexpr int32_t kTriggerRed = 0x3B3BE1;
constexpr int32_t kTriggerGreen = 0x31A931;

} // namespace

// Sets both buttons before it looks at the choice: null or a control that is neither button
// releases both and changes nothing else. Choosing the current function again sends no new
// request.
void AnalyseKNInductionUI::SelectFunction(VC_Control* button)
{
    auto* first = As<VC_Button>("FuncButton0");
    auto* second = As<VC_Button>("FuncButton1");
    for (VC_Button* b : { first, second }) {
        if (b)
            b->SetDown(b == button);
    }
    const int index = button && button == first ? 0 : button && button == second ? 1 : -1;
    if (index < 0 || index == funcIndex)
        return;
    funcIndex = index;
    VC_Control* strategy = C("StrategyButton");
    VC_Control* list = C("ItemListPanel");
    VC_Control* bar = C("ScrollBar1");
    // Without the strategy button the list starts at the button's top, with it at the button's
    // bottom. The height is counted from BgPanel's bottom, so the lower edge stays put: bottom 600
    // and top 130 give 470.
    const int top = index == 0 ? ControlTop(strategy) : ControlBottom(strategy);
    ShowControl(strategy, index == 1);
    ShowControl(C("OpenButton"), index == 1);
    for (VC_Control* control : { list, bar }) {
        SetControlTop(control, top);
        SetControlHeight(control, ControlBottom(C("BgPanel")) - top);
    }
    // SelectGroup sets the caption, closes the drop-down and sends the request itself; going on to
    // the call below would ask twice.
    if (index == 1) {
        SelectGroup(C("GroupListBox"));
        return;
    }
    SendTriggerRequest();
}

// Fills row and group and returns true if both lists hold the row. The lists run in parallel: the
// number at a row belongs to the name at that row, so they must be changed together.
bool AnalyseKNInductionUI::ChosenGroup(int& row, int& group) const
{
    auto* names = As<VC_Listbox>("GroupListBox");
    auto* numbers = As<VC_Listbox>("GroupIndexListBox");
    if (!names || !numbers)
        return false;
    // A list without a chosen row takes its first.
    row = std::clamp(names->GetRowIndex(), 0, std::max(names->RowCount() - 1, 0));
    // For an empty list the clamp still yields row 0, so this test is what rejects it. It also
    // rejects a row beyond a number list that is shorter than the names.
    if (row >= static_cast<int>(names->GetItems().size()) || row >= static_cast<int>(numbers->GetItems().size()))
        return false;
    group = 0;
    ExtractInt(numbers->GetItems()[static_cast<std::size_t>(row)], group);
    return true;
}

// Clears the old rows, names the stock whose reply is awaited and then asks for it;
// FillTriggerList makes the new rows from the answer. In the group function without a readable
// group nothing is touched.
void AnalyseKNInductionUI::SendTriggerRequest()
{
    int row = 0, group = 0;
    if (funcIndex == 1 && !ChosenGroup(row, group))
        return;
    historyCountdown = 0;
    triggers.clear();
    // With no rows LayoutTriggerRows sets the bar back to zero and shows NoneLabel2, so it must
    // run before the label is hidden.
    LayoutTriggerRows();
    // Nothing is listed until the answer is in: the list is not said to be empty before it.
    ShowControl(C("NoneLabel2"), false);
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Named first: the history of a stock shown before that comes after this one's is dropped.
    AwaitReplyFor(hub->symbolSignalHistoryList, frame->GetCurrentSymbol());
    if (funcIndex == 1)
        hub->RequestKestrinHistory78(group, frame->GetCurrentSymbol(), false, GetClassName());
    else
        hub->RequestKestrinStockHistory(frame->GetCurrentSymbol(), false, GetClassName());
}

void AnalyseKNInductionUI::ToggleGroupList()
{
    ToggleDropDown(As<VC_Listbox>("GroupListBox"), As<VC_Button>("OpenButton"));
}

// Accepts GroupListBox alone and does nothing when no group can be read. ChosenGroup has by then
// proved that row lies within names, so the caption can index it without a further test.
void AnalyseKNInductionUI::SelectGroup(VC_Control* control)
{
    auto* names = dynamic_cast<VC_Listbox*>(control);
    int row = 0, group = 0;
    if (!names || names != As<VC_Listbox>("GroupListBox") || !ChosenGroup(row, group))
        return;
    if (auto* strategy = As<VC_Button>("StrategyButton"))
        strategy->SetCaption(names->GetItems()[static_cast<std::size_t>(row)]);
    CloseDropDown(names, As<VC_Button>("OpenButton"));
    SendTriggerRequest();
}

// Rebuilds triggers from the hub's history: each record is matched to a layout group by its type
// and turned into display texts and colours, then the rows are sorted and laid out.
void AnalyseKNInductionUI::FillTriggerList()
{
    triggers.clear();
    GameCenter* hub = Hub();
    auto* names = As<VC_Listbox>("GroupListBox");
    auto* numbers = As<VC_Listbox>("GroupIndexListBox");
    if (!hub || !names || !numbers)
        return;
    const auto& groupNames = names->GetItems();
    const auto& groupNumbers = numbers->GetItems();
    auto& list = hub->symbolSignalHistoryList;
    // The history is labelled with the stock it was asked for: a late reply for the stock shown
    // before lists nothing here. A group's list holds that group's signals only: a late answer for
    // the group chosen before lists nothing under this one's name.
    const bool own = KeyIs(list, frame->GetCurrentSymbol());
    int row = 0, chosenGroup = 0;
    const bool oneGroup = funcIndex == 1 && ChosenGroup(row, chosenGroup);
    // own stands in the loop condition, so a list for another stock yields no rows but still
    // reaches the layout, which resets the bar and shows the empty-list label.
    for (int i = 0; own && i < list.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = list.At(static_cast<std::size_t>(i));
        if (!record || (oneGroup && record->type != chosenGroup))
            continue;
        std::size_t group = 0;
        for (; group < groupNumbers.size(); ++group) {
            int number = 0;
            ExtractInt(groupNumbers[group], number);
            if (number == record->type)
                break;
        }
        // Signals of a group the layout does not list are left out.
        if (group >= groupNumbers.size())
            continue;
        TriggerRecord row;
        row.titleColor = kTriggerWhite;
        row.title = group < groupNames.size() ? groupNames[group] : std::string();
        // A stamp of digits ("YYYYMMDDhhmm") shows its day as "YYYY/MM/DD"; a written date its first ten characters.
        const std::string& stamp = record->key;
        // The length is tested first because begin() + 8 on a shorter stamp would pass its end.
        // substr(0, 10) takes a shorter stamp whole, an empty one included.
        const bool digits = stamp.size() >= 8 && std::all_of(stamp.begin(), stamp.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
        row.dateText = digits ? stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2) : stamp.substr(0, 10);
        row.priceText = GetString(9, static_cast<double>(record->price));
        // Unsigned above zero as these rows have always shown a rise; a change that shows as zero has
        // no arrow and no colour.
        const ShownChange shown = ChangeAndPercentText(static_cast<double>(record->change), static_cast<double>(record->changeRate));
        row.changeText = shown.text;
        std::erase(row.changeText, '+');
        row.changeColor = kTriggerWhite;
        if (shown.sign < 0) {
            row.changeText += GetString(2);
            row.changeColor = kTriggerGreen;
        } else if (shown.sign > 0) {
            row.changeText += GetString(1);
            row.changeColor = kTriggerRed;
        }
        triggers.push_back(std::move(row));
    }
    SortTriggerRows(triggers);
    LayoutTriggerRows();
}

// Places the rows, then fits the scrollbar and the empty-list label to them. The :: picks the free
// function of the same name; without it the call would find this method, which takes no arguments.
void AnalyseKNInductionUI::LayoutTriggerRows()
{
    const int height = ::LayoutTriggerRows(triggers, ControlHeight(C("BoardPanel")));
    if (auto* bar = As<VC_Scrollbar>("ScrollBar1")) {
        // The bar covers what does not fit: rows 900 high in a list 500 high give a range of 400,
        // and rows that fit give 0. Each layout starts at the top again.
        bar->SetMax(std::max(0, height - ControlHeight(C("ItemListPanel"))));
        bar->SetPosition(0);
        bar->SetPageSize(bar->GetHeight() / 10);
    }
    // Visible rows are looked for, not rows as such: a list whose rows are all hidden shows the
    // label just as an empty one does.
    const bool any = std::any_of(triggers.begin(), triggers.end(), [](const TriggerRecord& row) { return row.visible; });
    ShowControl(C("NoneLabel2"), !any);
}

void AnalyseKNInductionUI::DrawTriggerRows(VC_Control* panel)
{
    if (!panel)
        return;
    TriggerRowTemplates templates;
    templates.triggerPanel = C("TriggerPanel");
    templates.triggerLabel = As<VC_Label>("TriggerLabel");
    templates.linePanel = C("LinePanel2");
    templates.nameLabel = As<VC_Label>("NameLabel2");
    templates.messageLabel = As<VC_Label>("MessageLabel2");
    templates.stateLabel = As<VC_Label>("StateLabel2");
    templates.timeLabel = As<VC_Label>("TimeLabel2");
    templates.priceLabel = As<VC_Label>("PriceLabel2");
    templates.decLabel = As<VC_Label>("DecLabel2");
    templates.timeOnEveryRow = true;
    // Below the group button the rows stand lower by its height.
    VC_Control* strategy = C("StrategyButton");
    const int a = ControlShown(strategy) ? ControlHeight(strategy) : 0;
    const auto* bar = As<VC_Scrollbar>("ScrollBar1");
    const int s = bar ? bar->GetPosition() : 0;
    ChartPainter& painter = Painter();
    // Clipping cuts rows that are scrolled partly out of the panel. ClipOff must follow the
    // drawing, or the painter's later output would be cut to this panel too.
    painter.ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
    // The offset is the scroll position less the button's height: at position 50 with a button 30
    // high it is 20, and at position 0 it is -30, which moves the rows down.
    StampTriggerRows(painter, triggers, templates, s - a, panel->GetHeight());
    painter.ClipOff();
}

// Fills the fund view from the hub's holdings. Rows and cells are emptied first, so the early
// return for missing or foreign holdings leaves nothing of the former fund in the lists or the
// pie.
void AnalyseKNInductionUI::BuildEtfHoldings()
{
    industryRows.clear();
    companyRows.clear();
    for (const char* name : { "EtfPanel", "EtfTitleLabel", "EtfUpdateLabel", "EtfCompanyListBox", "EtfIndustryListBox" })
        ShowControl(C(name), true);
    auto* companies = As<VC_Listbox>("EtfCompanyListBox");
    auto* industries = As<VC_Listbox>("EtfIndustryListBox");
    for (VC_Listbox* list : { companies, industries }) {
        if (list)
            list->SetItems({});
    }
    GameCenter* hub = Hub();
    std::vector<EtfHoldingInput> records;
    std::string date;
    // Holdings of the fund shown before are not this fund's.
    if (hub && !KeyIs(hub->etfHoldingList, frame->GetCurrentSymbol()))
        hub = nullptr;
    for (int i = 0, n = hub ? hub->etfHoldingList.Count() : 0; i < n; ++i) {
        if (RefPtr<GameCenter::ETF_ShareHolding> record = hub->etfHoldingList.At(static_cast<std::size_t>(i))) {
            date = record->column0;
            records.push_back({ record->column3, record->column4, record->column6, record->column7, record->column8 });
        }
    }
    if (records.empty()) {
        ShowControl(C("NoIndustryLabel"), true);
        ShowControl(C("NoCompanyLabel"), true);
        return;
    }
    // DrawIndustryCell passes the same palette to EtfIndustryColour, so list and pie work from one
    // set of colours. The cells move into the list boxes while the rows stay behind for
    // DrawIndustryChart.
    EtfHoldings holdings = ::BuildEtfHoldings(records, palette);
    companyRows = std::move(holdings.companies);
    industryRows = std::move(holdings.industries);
    if (companies)
        companies->SetItems(std::move(holdings.companyCells));
    if (industries)
        industries->SetItems(std::move(holdings.industryCells));
    // The fixed part of the caption is kept as the label's hint; adding to the caption itself
    // would pile up dates with each call.
    if (auto* update = As<VC_Label>("EtfUpdateLabel"))
        update->SetCaption(update->GetHint() + date);
    ShowControl(C("NoIndustryLabel"), industryRows.empty());
    ShowControl(C("NoCompanyLabel"), !companies || companies->GetItems().empty());
    std::printf("%s: %s with %zu holdings in %zu industries\n", GetClassName().c_str(), frame->GetCurrentSymbol().c_str(),
        companyRows.size(), industryRows.size());
    std::fflush(stdout);
}

// Draws one fan per industry from the sectors BuildEtfHoldings stored, placed at CirclePanel's
// corner. Without rows nothing is drawn.
void AnalyseKNInductionUI::DrawIndustryChart(VC_Control*)
{
    auto* circle = As<VC_BitPanel>("CirclePanel");
    if (!circle)
        return;
    ChartPainter& painter = Painter();
    for (const EtfIndustryRow& row : industryRows) {
        if (!row.sector.empty())
            painter.ImageFan(*circle, static_cast<float>(circle->GetLeft()), static_cast<float>(circle->GetTop()), row.sector, row.color);
    }
}

void AnalyseKNInductionUI::DrawIndustryCell(VC_Control* control, int cell, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0 || cell >= static_cast<int>(list->GetItems().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->GetItems()[static_cast<std::size_t>(cell)];
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Cells count on row by row, three to a row: cell 7 is column 1 of the third row.
    switch (cell % 3) {
    case 0: {
        // The industry's colour as a small square in the middle of the cell.
        int index = 0;
        ExtractInt(text, index);
        canvas.penColor = EtfIndustryColour(palette, index);
        canvas.MoveTo(rect.left + width / 4, rect.top + height / 4);
        canvas.FillRect(width / 2, height / 2);
        break;
    }
    case 2: {
        TextStyle style = list->GetFont();
        style.hAlign = TextStyle::AlignCentre;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        canvas.TextOut(text);
        break;
    }
    default:
        canvas.TextOut(text);
        break;
    }
}

// Four cells make a row: the first is set left with padding, the fourth coloured by its text, and
// the two between are drawn as the canvas stands.
void AnalyseKNInductionUI::DrawCompanyCell(VC_Control* control, int cell, const Rect& rect)
{
    auto* list = dynamic_cast<VC_Listbox*>(control);
    if (!list || cell < 0 || cell >= static_cast<int>(list->GetItems().size()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->GetItems()[static_cast<std::size_t>(cell)];
    TextStyle style = list->GetFont();
    switch (cell % 4) {
    case 0:
        style.hAlign = TextStyle::AlignLeft;
        style.vAlign = TextStyle::VAlignCentre;
        canvas.SetTextStyle(style);
        canvas.MoveTo(rect.left + list->GetTextPadding(), (rect.top + rect.bottom) / 2);
        break;
    // The sign is read from the text: "-1.20%" turns green, "0.00%" keeps the font's colour,
    // "1.20%" turns red. style is a copy, so the list's own font stays as it is.
    case 3:
        // A fall green, a rise red, no change in the list's colour.
        if (!text.empty() && text[0] == '-')
            style.textColor = { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
        else if (text != "0.00%")
            style.textColor = { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
        canvas.SetTextStyle(style);
        break;
    default:
        break;
    }
    canvas.TextOut(text);
}
