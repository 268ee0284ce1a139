// The KN diagnosis tab's two scrolled lists: the introduction (gene facts, company information, the
// grid of detail items) and the state list (the valuation zones, the summary items), their places,
// drawing and tips.
#include "screens/kestrin/AnalyseKNInductionUI.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/kestrin/DiagnosisRules.h"
#include "screens/kestrin/KNFluidRows.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// A missing control counts as 0, so the drawing arithmetic below can use the left edge of an
// optional control without testing it first.
int DiagnosisLeftOf(const VC_Control* control)
{
    return control ? control->GetLeft() : 0;
}

// Red marks a rise and green a fall, as is usual on the Taiwan market. White is for a value
// without either mark.
constexpr ColorF kDiagnosisRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr ColorF kDiagnosisFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr ColorF kDiagnosisWhite { 1, 1, 1, 1 };

// A control that is null or not a VC_Label is passed over silently, so callers can hand in the
// result of a lookup by name unchecked.
void SetDiagnosisText(VC_Control* control, const std::string& text)
{
    if (auto* label = dynamic_cast<VC_Label*>(control))
        label->SetCaption(text);
}

// The scroll bar over a content of that height: its range, its place kept within it.
void FitDiagnosisScroll(VC_Scrollbar* bar, int maximum)
{
    if (!bar)
        return;
    // The maximum is floored at 0 before the clamp, because std::clamp needs a lower bound that is
    // not above its upper one. Content shorter than the panel thus leaves a range of 0 to 0.
    bar->SetMax(std::max(0, maximum));
    bar->SetPosition(std::clamp(bar->GetPosition(), 0, bar->GetMax()));
    bar->SetMin(0);
}

// Gives the Taiwan local day as one number, year * 10000 + month * 100 + day, so that later days
// compare greater. tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
int IntroductionToday()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

} // namespace

// Fills the two company viewers, then appends one evaluated item per numbered rule list.
// detailItems is not emptied here, so a second call without clearing it would show every item
// twice. The items have no place until LayoutDiagnosisLists has run.
void AnalyseKNInductionUI::BuildIntroduction()
{
    GameCenter* hub = Hub();
    // Without basic data the notice label appears and nothing is built, neither company texts nor
    // detail items.
    if (!hub || hub->basicDataList.Count() == 0) {
        ShowControl(C("NoneLabel"), true);
        return;
    }
    auto* titles = As<VC_HTMLViewer>("TitleViewer");
    auto* basic = As<VC_HTMLViewer>("BasicViewer");
    RefPtr<GameCenter::BasicData> record = hub->basicDataList.At(0);
    if (titles && basic && record) {
        std::string capital;
        FormatAmountWithUnit(record->column6 * 1000, capital, 2, false);
        StockInfo* stock = frame->GetOpenedStock();
        // The company's texts are the service's: escaped where they join the markup.
        basic->documentText = { HtmlEscaped(record->column5) + "<br>",
            HtmlEscaped(record->column8.empty() ? record->column9 : record->column8) + "<br>",
            GetString(stock && stock->hasStockFuture > 0 ? 8108 : 8107) + "<br>", capital + "<br>", HtmlEscaped(record->column10) + "<br>" };
        // The caption follows the same test as the text above: when column8 is empty the viewer
        // shows column9 and the caption changes from string 8109 to 8110. Change both tests
        // together.
        titles->documentText = { GetString(record->column8.empty() ? 8110 : 8109) };
        basic->ApplyDocument(false, 0);
        titles->ApplyDocument(false, 0);
        // contentHeight is read only after ApplyDocument has taken in the new text. A content
        // height of 0 keeps the layout's height.
        if (basic->contentHeight > 0)
            basic->SetHeight(basic->contentHeight);
        // Both viewers get one height, so their rows end together. LayoutDiagnosisLists starts the
        // detail grid from the bottom of TitleViewer, so this height must be set before it runs.
        titles->SetHeight(basic->GetHeight());
    }
    // Stays false when the symbol is not in the stock table or its entry is not a StockPreset.
    bool industryFlag = false;
    if (auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(frame->GetCurrentSymbol())))
        industryFlag = stock->IndustryName.find(GetString(7901)) != std::string::npos;
    DiagnosisRules rules(*hub, frame->GetCurrentSymbol(), IntroductionToday(), industryFlag);
    // String 8050 holds the number of items. Each takes two consecutive strings, title then rules:
    // k = 0 reads 8051 and 8052, k = 1 reads 8053 and 8054.
    const int count = std::atoi(GetString(8050).c_str());
    for (int k = 0; k < count; ++k) {
        auto item = std::make_unique<DiagnosisItem>();
        const std::string title = GetString(8051 + 2 * k);
        // "i" and four digits of the tip, then the heading; a shorter title stays whole.
        item->title = title;
        // For example "i8120Growth" gives tip 8120 and the heading "Growth": character 0 is
        // skipped, 1 to 4 are the number, the rest is the heading.
        if (title.size() >= 5) {
            item->titleTipId = std::atoi(title.substr(1, 4).c_str());
            item->title = title.substr(5);
        }
        const TextSplitter entries(GetString(8052 + 2 * k), ',');
        // Each piece is taken by value because it is edited and then moved into the item. A
        // bracketed part goes onto a second line, so "ABC(x)" becomes "ABC", a line break and
        // "(x)".
        for (std::string piece : entries.Pieces()) {
            const auto bracket = piece.find('(');
            if (bracket != std::string::npos)
                piece.insert(bracket, "\n");
            item->ruleCodes.push_back(std::move(piece));
        }
        // The rule codes must be complete before evaluation, and the item is evaluated before the
        // move, after which the local pointer is null.
        rules.EvaluateDetail(*item);
        detailItems.push_back(std::move(item));
    }
}

// Writes the gene record's facts into the layout's labels and keeps its band limits for
// UpdateRiverZones. Without a record for the current symbol it returns at once, leaving the
// earlier texts and bands as they were.
void AnalyseKNInductionUI::FillGeneFacts()
{
    GameCenter* hub = Hub();
    RefPtr<GameCenter::GeneStock> gene = hub ? hub->geneStockList.FindByKey(frame->GetCurrentSymbol()) : nullptr;
    if (!gene)
        return;
    if (RefPtr<GameCenter::PerformanceData> newest = hub->performanceList.At(0))
        SetDiagnosisText(C("EarnDescLabel"), GetString(8173, newest->column[10]));
    // Takes the first year in list order whose textB[3] is filled and adds its four valueA and
    // four valueB. With 1.0 in each valueA and 0.5 in each valueB the sum is 6.0. If no year
    // qualifies, the label keeps its text.
    for (int i = 0; i < hub->seasonDividendList.Count(); ++i) {
        RefPtr<GameCenter::SeasonDividendData> year = hub->seasonDividendList.At(static_cast<std::size_t>(i));
        if (!year || year->textB[3].empty())
            continue;
        float sum = 0;
        for (std::size_t g = 0; g < 4; ++g)
            sum += year->valueA[g] + year->valueB[g];
        SetDiagnosisText(C("ContinuousDescLabel"), GetString(8165, gene->dividend, static_cast<double>(sum)));
        break;
    }
    // From 20 upwards a "+" follows the figure: 19 stays plain, 20 gets the sign.
    const std::string years = GetString(8177, gene->dividend) + (gene->dividend >= 20 ? "+" : "");
    SetDiagnosisText(C("ContinuousButton"), years);
    SetDiagnosisText(C("HContinuousButton"), years);
    SetDiagnosisText(C("FrictionLabel"), gene->facial);
    // The comparison is on text: "2" picks string 8174, "1" picks 8175, and everything else, an
    // empty value included, picks 8176.
    SetDiagnosisText(C("FrictionDescLabel"), GetString(gene->facial == "2" ? 8174 : gene->facial == "1" ? 8175 : 8176));
    for (const char* name : { "EarnButton", "HEarnButton" }) {
        if (auto* button = As<VC_Button>(name))
            button->SetDown(gene->make_loss > 0);
    }
    // These labels are blanked first because only some are written again below: FluidLabel and
    // FluidResultLabel 0 and 1, and the Pe and Pb limits. The others stay empty.
    for (int i = 0; i < 4; ++i) {
        SetDiagnosisText(Find("FluidLabel" + std::to_string(i)), "");
        SetDiagnosisText(Find("FluidResultLabel" + std::to_string(i)), "");
    }
    for (int i = 0; i < 3; ++i) {
        for (const char* family : { "PeLabel", "PbLabel", "InLabel", "KdLabel" })
            SetDiagnosisText(Find(family + std::to_string(i)), "");
    }
    peBands = { gene->PE1, gene->PE2, gene->PE3, gene->PE4, gene->PE5 };
    pbBands = { gene->net_worth_ratio1, gene->net_worth_ratio2, gene->net_worth_ratio3, gene->net_worth_ratio4,
        gene->net_worth_ratio5 };
    // A stock without earnings (book value) has no bands: its limits show no figure, as its zone.
    const auto limit = [](float band) { return band > 0 ? GetString(9, static_cast<double>(band)) : std::string("- -"); };
    // Only the three inner limits of the five have labels: label 0 shows band 1, label 2 shows
    // band 3. The outer two still count when the zone is found.
    for (std::size_t k = 0; k < 3; ++k) {
        SetDiagnosisText(Find("PeLabel" + std::to_string(k)), limit(peBands[k + 1]));
        SetDiagnosisText(Find("PbLabel" + std::to_string(k)), limit(pbBands[k + 1]));
    }
    // Must come after both band arrays are set, since the zones are worked out from them.
    UpdateRiverZones();
}

// Uses only the stored bands and the opened stock's price, so it can run again for a new price
// without reading the gene record. With no opened stock the price is taken as 0.
void AnalyseKNInductionUI::UpdateRiverZones()
{
    StockInfo* stock = frame->GetOpenedStock();
    const double price = stock ? stock->price : 0.0;
    // Numbered as the band tab numbers the same price among the same bands; no bands, no zone.
    auto zoneText = [price](const std::array<float, 5>& bands) {
        const int zone = KNBandZone(bands, price);
        // A negative zone means there is none, and the empty text clears whatever zone was shown
        // before.
        return zone < 0 ? std::string() : GetString(16, zone);
    };
    const std::string pe = zoneText(peBands);
    const std::string pb = zoneText(pbBands);
    SetDiagnosisText(C("FluidLabel0"), pe);
    SetDiagnosisText(C("FluidResultLabel0"), pe);
    SetDiagnosisText(C("FluidLabel1"), pb);
    SetDiagnosisText(C("FluidResultLabel1"), pb);
}

// Gives each item its y and height, measured from the top of its panel before scrolling. Drawing
// and mouse handling both subtract the scroll position from this y, so they agree only while this
// runs after every change of the items or their rule codes.
void AnalyseKNInductionUI::LayoutDiagnosisLists(bool reset)
{
    VC_Control* introduction = C("IntroductPanel");
    VC_Control* tips = C("TipsPanel");
    const int introTop = ControlTop(introduction);
    // Sizes come from the layout's template controls: the heading's bottom within the panel is the
    // heading height, and the first cell's distance from the panel top serves as the gap
    // throughout.
    const int name = ControlBottom(C("TipsNameLabel")) - introTop;
    const int gap = ControlTop(tips) - introTop;
    int y = ControlBottom(C("TitleViewer")) + 2 * gap - introTop;
    for (auto& item : detailItems) {
        item->y = y;
        // Rounds up to rows of three: 3 codes give 1 row, 4 give 2. With a heading of 30, cells of
        // 40 and a gap of 10, 4 codes make a height of 30 + 2 * 50 = 130, and the next item starts
        // 140 lower.
        const int rows = static_cast<int>((item->ruleCodes.size() + 2) / 3);
        item->height = name + rows * (ControlHeight(tips) + gap);
        y += item->height + gap;
    }
    auto* introBar = As<VC_Scrollbar>("ScrollBar");
    // The range is what does not fit: content of 900 in a panel of 600 scrolls by 300, while
    // content of 400 scrolls by 0.
    FitDiagnosisScroll(introBar, std::max(y + gap, ControlHeight(introduction)) - ControlHeight(introduction));
    if (introBar) {
        // Each layout returns the list to its top, so the place kept by FitDiagnosisScroll does
        // not last here.
        introBar->SetPosition(0);
        GetScrollCtrl().Attach(introBar, 0);
    }
    SetControlTop(C("TipsLinePanel"), ControlBottom(C("TitleViewer")) + gap);

    VC_Control* stateList = C("StateListPanel");
    // The distance from a heading to its first line, taken from the template labels. An item with
    // 3 lines is this plus three times the line height.
    const int line0 = ControlTop(C("SubLabel")) - ControlTop(C("SeperateLabel"));
    // With reset the items begin at HeadPanel's place within the list, otherwise at its very top.
    y = reset ? ControlTop(C("HeadPanel")) - ControlTop(stateList) : 0;
    for (auto& item : summaryItems) {
        item->y = y;
        item->height = line0 + static_cast<int>(item->ruleCodes.size()) * ControlHeight(C("SubLabel"));
        y += item->height;
    }
    // The state list scrolls over its own panel's height.
    auto* stateBar = As<VC_Scrollbar>("ScrollBar0");
    FitDiagnosisScroll(stateBar, std::max(y, ControlHeight(stateList)) - ControlHeight(stateList));
    if (stateBar)
        stateBar->SetPosition(0);
}

// The layout's controls serve as templates: each is stamped at shifted places, as often as needed,
// without being moved itself. After ClipTo there is no early return, so ClipOff is reached on each
// path.
void AnalyseKNInductionUI::DrawIntroduction(VC_Control* panel)
{
    if (!panel || detailItems.empty())
        return;
    ChartPainter& painter = Painter();
    const auto stamp = [&](VC_Control* control, int d, const std::string* caption = nullptr, const ColorF* colour = nullptr) {
        if (control)
            painter.Stamp(*control, control->GetLeft(), control->GetTop() + d, caption, colour);
    };
    const auto* bar = As<VC_Scrollbar>("ScrollBar");
    const int s = bar ? bar->GetPosition() : 0;
    painter.ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
    VC_Control* nameLabel = C("TipsNameLabel");
    VC_Control* titlePanel = C("TipsTitlePanel");
    // The part above the grid is drawn as one block for as long as its closing line has not
    // scrolled past the panel's top.
    if (ControlTop(C("TipsLinePanel")) - panel->GetTop() - s >= 0) {
        for (const char* name : { "FrictionLabel", "HContinuousButton", "HEarnButton", "DotPanel0", "DotPanel1", "DotPanel2",
                 "ContinuousButton", "EarnButton", "FrictionButton", "ContinuousDescLabel", "EarnDescLabel", "FrictionDescLabel",
                 "TitleViewer", "BasicViewer" })
            stamp(C(name), -s);
        // The shift that brings the heading template from the panel top to just above TitleViewer.
        // With the panel at 100, the viewer at 300 and a heading height of 30 it is 170, so a
        // label laid out at 105 is stamped at 275.
        const int v = ControlTop(C("TitleViewer")) - panel->GetTop() - ControlHeight(nameLabel);
        stamp(titlePanel, v - s);
        VC_Control* titleViewer = C("TitleViewer");
        // The heading is kept in the viewer's hint, because the name label is shared by all
        // headings and has no fixed caption of its own.
        const std::string heading = titleViewer ? titleViewer->GetHint() : std::string();
        stamp(nameLabel, v - s, &heading);
        stamp(C("TipsLinePanel"), -s);
    }
    VC_Control* cell = C("TipsPanel");
    auto* cellTitle = As<VC_Label>("TipsTitleLabel");
    auto* cellValue = As<VC_Label>("TipsLabel");
    VC_Control* info = C("InfoPanel");
    const int hgap = DiagnosisLeftOf(cell) - panel->GetLeft();
    const int vgap = ControlTop(cell) - panel->GetTop();
    for (const auto& item : detailItems) {
        // The item's shift from the template's place after scrolling. Items wholly above or below
        // the panel are skipped; those partly in view are drawn and cut by the clip.
        const int d = item->y - s;
        if (d + item->height < 0 || d > panel->GetHeight())
            continue;
        stamp(titlePanel, d);
        stamp(nameLabel, d, &item->title);
        const int w = MeasureTextWidth(dynamic_cast<VC_Label*>(nameLabel), item->title);
        // The tip icon follows the heading's measured text with one icon width between them,
        // centred on the title bar's height.
        if (info && titlePanel && item->titleTipId > 0)
            painter.Stamp(*info, DiagnosisLeftOf(nameLabel) + info->GetWidth() + w,
                titlePanel->GetTop() + d + (titlePanel->GetHeight() - info->GetHeight()) / 2, nullptr, nullptr);
        for (std::size_t j = 0; j < item->ruleCodes.size() && cell; ++j) {
            // Cells fill from left to right, then downwards: j = 4 lands in column 1 of row 1.
            const int column = static_cast<int>(j % 3), row = static_cast<int>(j / 3);
            const int left = cell->GetLeft() + column * (cell->GetWidth() + hgap);
            const int top = cell->GetTop() + row * (cell->GetHeight() + vgap) + ControlHeight(nameLabel) + d;
            painter.Stamp(*cell, left, top, nullptr, nullptr);
            const std::string label = DiagnosisRuleLabel(item->ruleCodes[j]);
            if (cellTitle)
                painter.Stamp(*cellTitle, left, top, &label, nullptr);
            if (!cellValue)
                continue;
            // The result lists may be shorter than the rule codes. A missing mark counts as none
            // and a missing value shows "-".
            const std::string& mark = j < item->markTexts.size() ? item->markTexts[j] : std::string();
            std::string value = j < item->resultTexts.size() ? item->resultTexts[j] : std::string("-");
            ColorF colour = kDiagnosisWhite;
            if (mark == "1") {
                colour = kDiagnosisRise;
                value += GetString(1);
            } else if (mark == "2") {
                colour = kDiagnosisFall;
                value += GetString(2);
            }
            painter.Stamp(*cellValue, left, top + ControlHeight(cellTitle), &value, &colour);
        }
    }
    painter.ClipOff();
}

// Each item is a heading with a rule line reaching the panel's right edge, then one line per rule
// code. The same few template labels are stamped for all of them.
void AnalyseKNInductionUI::DrawStateList(VC_Control* panel)
{
    if (!panel || summaryItems.empty())
        return;
    ChartPainter& painter = Painter();
    const auto* bar = As<VC_Scrollbar>("ScrollBar0");
    const int s = bar ? bar->GetPosition() : 0;
    auto* separatorLabel = As<VC_Label>("SeperateLabel");
    auto* subLabel = As<VC_Label>("SubLabel");
    auto* numLabel = As<VC_Label>("NumLabel");
    VC_Control* resultLabel = C("ResultLabel");
    VC_Control* emojiLabel = C("EmojiLabel");
    VC_Control* separator = C("SeperatePanel");
    VC_Control* info = C("InfoPanel");
    const auto stamp = [&](VC_Control* control, int dx, int dy, const std::string* caption = nullptr) {
        if (control)
            painter.Stamp(*control, control->GetLeft() + dx, control->GetTop() + dy, caption, nullptr);
    };
    painter.ClipTo(panel->GetLeft(), panel->GetTop(), panel->GetWidth(), panel->GetHeight());
    if (ControlTop(separatorLabel) - panel->GetTop() - s >= 0) {
        VC_Control* first = C("FluidLabel0");
        const std::string heading = first ? first->GetHint() : std::string();
        stamp(separatorLabel, 0, -s, &heading);
        for (const char* name : { "FluidTitleLabel0", "FluidLabel0", "FluidResultLabel0", "FluidTitleLabel1", "FluidLabel1",
                 "FluidResultLabel1", "PeLabel0", "PbLabel0", "PeLabel1", "PbLabel1", "PeLabel2", "PbLabel2" })
            stamp(C(name), 0, -s);
    }
    const int right = panel->GetLeft() + panel->GetWidth();
    for (const auto& item : summaryItems) {
        const int d = item->y - s;
        if (d + item->height < 0 || d > panel->GetHeight())
            continue;
        stamp(separatorLabel, 0, d, &item->title);
        // Where the icon or the line may start, measured from the label's left. With a title of 80
        // and an icon of 16 the icon stands at 96 and the line starts at 128; without a tip the
        // line starts at 96.
        int w = MeasureTextWidth(separatorLabel, item->title) + ControlWidth(info);
        if (item->titleTipId > 0 && info && separatorLabel) {
            painter.Stamp(*info, separatorLabel->GetLeft() + w,
                separatorLabel->GetTop() + d + (separatorLabel->GetHeight() - info->GetHeight()) / 2, nullptr, nullptr);
            w += 2 * info->GetWidth();
        }
        if (separator && separatorLabel) {
            // The separator is really moved and resized, since Stamp takes no width. Its layout
            // values are put back afterwards, so that drawing leaves the control as it was.
            const int left = separator->GetLeft(), width = separator->GetWidth();
            separator->SetLeft(separatorLabel->GetLeft() + w);
            separator->SetWidth(std::max(0, right - separator->GetLeft()));
            stamp(separator, 0, d);
            separator->SetLeft(left);
            separator->SetWidth(width);
        }
        for (std::size_t j = 0; j < item->ruleCodes.size(); ++j) {
            const int o = static_cast<int>(j) * ControlHeight(subLabel) + d;
            const std::string label = DiagnosisRuleLabel(item->ruleCodes[j]);
            stamp(subLabel, 0, o, &label);
            if (item->lineTipId > 0 && static_cast<int>(j) == item->tipLine && info && subLabel)
                painter.Stamp(*info, subLabel->GetLeft() + info->GetWidth() + MeasureTextWidth(subLabel, label),
                    subLabel->GetTop() + o + (subLabel->GetHeight() - info->GetHeight()) / 2, nullptr, nullptr);
            // "-" stands for nothing to show, and an entry missing from a shorter list is treated
            // the same. The references may bind to temporaries, which live until the end of this
            // loop pass.
            const std::string& number = j < item->numberTexts.size() ? item->numberTexts[j] : "-";
            const std::string& result = j < item->resultTexts.size() ? item->resultTexts[j] : "-";
            const std::string& level = j < item->levelTexts.size() ? item->levelTexts[j] : "-";
            // Level, number and result line up from the right edge.
            if (number != "-")
                stamp(numLabel, result != "-" ? -(right - DiagnosisLeftOf(resultLabel)) : 0, o, &number);
            if (result != "-")
                stamp(resultLabel, 0, o, &result);
            if (level != "-") {
                int dx = 0;
                // The level stands a quarter line left of the number, so that a count and a figure
                // ("3" and "81.22%") never read as one ("381.22%").
                if (number != "-")
                    dx += ControlRight(resultLabel) - right - MeasureTextWidth(numLabel, number) - ControlHeight(numLabel) / 4;
                if (result != "-")
                    dx += DiagnosisLeftOf(resultLabel) - right;
                stamp(emojiLabel, dx, o, &level);
            }
        }
    }
    painter.ClipOff();
}

namespace {

// The edges themselves do not count: with a left of 10 and a width of 20, x hits from 11 to 29.
bool InsideTip(int x, int y, int left, int top, int width, int height)
{
    return left < x && x < left + width && top < y && y < top + height;
}

} // namespace

// Finds the item under the press from the y and scroll position that drawing uses, and sends its
// tip text as a warning message. The first hit ends the search.
void AnalyseKNInductionUI::OnStateListMouseDown(VC_Control* panel, int x, int y)
{
    if (!panel)
        return;
    // The press arrives relative to the panel, while the template controls are placed in the same
    // coordinates as the panel itself, so its origin is added.
    const int px = panel->GetLeft() + x, py = panel->GetTop() + y;
    const auto* bar = As<VC_Scrollbar>("ScrollBar0");
    const int s = bar ? bar->GetPosition() : 0;
    VC_Control* title = C("SeperateLabel");
    VC_Control* line = C("SubLabel");
    const int infoWidth = ControlWidth(C("InfoPanel"));
    for (const auto& item : summaryItems) {
        int tip = 0;
        // The whole label width plus one icon width responds, not just the icon. A line's tip is
        // looked at only when the item has no title tip, and then only on the line numbered
        // tipLine.
        if (item->titleTipId > 0 && title
            && InsideTip(px, py, title->GetLeft(), item->y + title->GetTop() - s, title->GetWidth() + infoWidth, title->GetHeight()))
            tip = item->titleTipId;
        else if (item->titleTipId <= 0 && item->lineTipId > 0 && line
            && InsideTip(px, py, line->GetLeft(), item->y + line->GetTop() - s + item->tipLine * line->GetHeight(),
                line->GetWidth() + infoWidth, line->GetHeight()))
            tip = item->lineTipId;
        if (tip > 0) {
            UiMessage message;
            message.id = EventShowWarning;
            message.text = GetString(tip);
            // The tab's own manager is preferred, with the current one as a fallback. If neither
            // exists the press has no effect.
            if (UIManager* manager = GetManager() ? GetManager() : UIManager::GetCurrent())
                manager->DispatchMessage(message);
            return;
        }
    }
}

// Works as the state list's handler does, but here only headings carry tips; presses on the grid
// cells do nothing.
void AnalyseKNInductionUI::OnIntroductionMouseDown(VC_Control* panel, int x, int y)
{
    if (!panel)
        return;
    const int px = panel->GetLeft() + x, py = panel->GetTop() + y;
    const auto* bar = As<VC_Scrollbar>("ScrollBar");
    const int s = bar ? bar->GetPosition() : 0;
    VC_Control* title = C("TipsNameLabel");
    if (!title)
        return;
    const int infoWidth = ControlWidth(C("InfoPanel"));
    for (const auto& item : detailItems) {
        // Items without a tip are passed over before any geometry is tested, so the message below
        // is sent only with a positive string number.
        if (item->titleTipId <= 0
            || !InsideTip(px, py, title->GetLeft(), item->y + title->GetTop() - s, title->GetWidth() + infoWidth, title->GetHeight()))
            continue;
        UiMessage message;
        message.id = EventShowWarning;
        message.text = GetString(item->titleTipId);
        if (UIManager* manager = GetManager() ? GetManager() : UIManager::GetCurrent())
            manager->DispatchMessage(message);
        return;
    }
}
