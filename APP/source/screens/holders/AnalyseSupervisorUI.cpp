// The directors' and supervisors' tab: binding, the requests, the replies, the holder groups, the
// company rows and their layout.
#include "screens/holders/AnalyseSupervisorUI.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/StockPreset.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/NumberFormat.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both requests pass this to the hub, although the tab itself builds from record 0 of each list.
constexpr int kRequestCount = 999;
constexpr int kWaitingText = 87;
constexpr int kNoDataText = 88;
constexpr int kPercentText = 9;
constexpr int kCountText = 16;
// Group 1, the three listed groups, the rest.
constexpr int kPledgedText = 191;
constexpr int kBoardText = 196;
constexpr int kManagersText = 197;
constexpr int kLargeHoldersText = 198;
constexpr int kOthersText = 195;
const char kNoTotal[] = "- -";

// A template because the holdings and the basic data sit in lists of different record types.
// Request uses this test to decide whether to ask, and both rebuilds use it to decide whether to
// read, so the two decisions always agree.
template <typename T>
bool ShownStock(LockedRecordList<T>& list, const std::string& symbol)
{
    return HeldFor(list, symbol, 1);
}

// The text, or a blank for an empty one (an empty document would lay out no line).
std::string OrBlank(const std::string& text)
{
    return text.empty() ? " " : text;
}

std::string StockName(const std::string& code)
{
    // The cast yields null for a null lookup result as well as for a record of another type, so
    // either case ends in an empty name.
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(code));
    return stock ? stock->Name : std::string();
}

} // namespace

AnalyseSupervisorUI::AnalyseSupervisorUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseSupervisorUI::~AnalyseSupervisorUI() = default;

void AnalyseSupervisorUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    leftBasePanel = BindControl(*this, "LeftBasePanel");
    rightBasePanel = BindControl(*this, "RightBasePanel");
    sharesTitleLabel = BindControlAs<VC_Label>(*this, "SharesTitleLabel");
    sharesLabel = BindControlAs<VC_Label>(*this, "SharesLabel");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    piePanel = BindControl(*this, "PiePanel");
    colorPanel = BindControl(*this, "ColorPanel");
    linePanel = BindControl(*this, "LinePanel");
    titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    contentLabel = BindControlAs<VC_Label>(*this, "ContentLabel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    contentViewer = BindControlAs<VC_HTMLViewer>(*this, "ContentViewer");
    distribListBox = BindControlAs<VC_Listbox>(*this, "DistribListBox");
    dataListPanel = BindControl(*this, "DataListPanel");
    // Painted only by the page, at the places it gives them.
    for (VC_Control* stamp : { colorPanel, linePanel, static_cast<VC_Control*>(titleLabel),
             static_cast<VC_Control*>(contentLabel), static_cast<VC_Control*>(noDataLabel),
             static_cast<VC_Control*>(contentViewer) })
        ShowControl(stamp, false);
    // piePanel receives the paint call, but the picture and its position come from the hidden
    // colorPanel. That is why OnResize has to move both.
    InstallHandlers(piePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawPie(panel); }; });
    InstallHandlers(distribListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) { DrawDistribCell(item, rect); };
    });
    InstallHandlers(dataListPanel, [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* panel) { DrawRows(panel); };
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnRowsMouseDown(x, y); };
    });

    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(dataListPanel, scrollBar);
}

void AnalyseSupervisorUI::OnClose()
{
    ClearSlices();
    CustomUI::OnClose();
}

ChartPainter& AnalyseSupervisorUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

int AnalyseSupervisorUI::ScrollPosition() const
{
    return scrollBar ? scrollBar->GetPosition() : 0;
}

void AnalyseSupervisorUI::ShowTotal(bool shown, const std::string& text)
{
    ShowControl(sharesTitleLabel, shown);
    ShowControl(sharesLabel, shown);
    if (sharesLabel)
        sharesLabel->SetCaption(text);
}

// Leaves the company rows alone, so both callers run ClearRows first. The caption set at the end
// is painted in the row panel only while there are no rows.
void AnalyseSupervisorUI::ResetToWaiting()
{
    ClearSlices();
    if (distribListBox)
        distribListBox->SetItems({});
    ShowTotal(true, kNoTotal);
    requestPending = true;
    // Update does nothing else while a countdown runs, so it must be zeroed for the pending
    // request to go out at the next Update.
    requestCountdown = 0;
    const bool open = !pageFrame->GetCurrentSymbol().empty();
    // Without an open stock there is nothing to wait for, so both are marked missing at once and
    // DrawPie shows the no-data text. With one open the pie area stays blank until the reply.
    basicDataMissing = holdingsMissing = !open;
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(open ? kWaitingText : kNoDataText));
}

void AnalyseSupervisorUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // The company rows are laid out again from the lists of the stock shown now (at the next frame
    // where the hub holds them): the frame may have opened another stock while the tab was hidden.
    ClearRows();
    ResetToWaiting();
}

void AnalyseSupervisorUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The countdown holds back a request that is already pending. The call that brings it to zero
    // only raises the flag, and the next call asks: from 1.0 with frames of 0.4 it goes 0.6, 0.2,
    // below zero, and the fourth Update sends the request.
    if (requestCountdown > 0) {
        requestCountdown -= seconds;
        if (requestCountdown <= 0) {
            requestCountdown = 0;
            requestPending = true;
        }
        return;
    }
    if (requestPending) {
        // Lowered before the call so that one flag leads to one request instead of one in each
        // frame.
        requestPending = false;
        Request();
    }
}

// Treats the two lists independently: one already held for this stock is built from directly, with
// no reply to wait for, while the other may still be asked for. An empty symbol also takes the
// rebuild branch, so nothing is requested for it.
void AnalyseSupervisorUI::Request()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    // A list held for another stock (a late reply for the one shown before) is asked again.
    if (!symbol.empty() && !ShownStock(hub->supervisorHoldingList, symbol))
        hub->RequestSupervisorHoldings(symbol, kRequestCount, true, tag);
    else
        RebuildHoldings();
    if (!symbol.empty() && !ShownStock(hub->basicDataList, symbol))
        hub->RequestBasicData(symbol, kRequestCount, true, tag);
    else
        RebuildCompanyRows();
}

void AnalyseSupervisorUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab drops the message without passing it to the base class. Nothing is lost by
    // that, because OnShow clears the tab and asks again when it is next shown.
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    // A list refused is asked again, quietly: with the new token after a 401, at the pace of every
    // refusal after another.
    const auto reply = [&](auto build) {
        // Set whether or not the list is accepted, so a refused reply does not reach the base
        // class either. The build runs only when Took returns true.
        handled = true;
        if (askRetry.Took(CurrentHub(), static_cast<int>(message.id), error, requestCountdown))
            build();
    };
    askRetry.TokenCame(message);
    switch (message.id) {
    case EventDailyReset:
        // After the second has passed, Request asks only for the lists no longer held for this
        // stock and rebuilds the rest from what the hub has.
        requestCountdown = 1.0f;
        break;
    case EventStockOpened:
        ClearRows();
        ResetToWaiting();
        break;
    case EventSupervisorHoldingsReady:
        reply([this] { RebuildHoldings(); });
        break;
    case EventBasicDataReady:
        reply([this] { RebuildCompanyRows(); });
        break;
    case EventAuthTokenReady:
        if (error == 0)
            requestPending = true;
        break;
    default:
        break;
    }
    // The two list replies end here. The reset, stock and token messages are acted on above but
    // still go on to the base class, unless they arrived already handled.
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Empties the pie and the list before any check, so an early return never leaves the figures of
// the previous stock on screen. A list not held for this stock hides the total; a null first
// record keeps the dashes and marks the holdings missing for DrawPie.
void AnalyseSupervisorUI::RebuildHoldings()
{
    ClearSlices();
    if (distribListBox)
        distribListBox->SetItems({});
    ShowTotal(true, kNoTotal);
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (!hub || !ShownStock(hub->supervisorHoldingList, symbol)) {
        ShowTotal(false, kNoTotal);
        return;
    }
    RefPtr<GameCenter::SupervisorData> record = hub->supervisorHoldingList.At(0);
    if (!record) {
        holdingsMissing = true;
        return;
    }
    const std::array<int, 5> columns { record->column1, record->column2, record->column3, record->column4,
        record->column5 };
    // The labels are matched by position, so their order must follow the order of the groups that
    // BuildSupervisorSlices makes.
    slices = BuildSupervisorSlices(columns, { GetString(kPledgedText), GetString(kBoardText),
        GetString(kManagersText), GetString(kLargeHoldersText), GetString(kOthersText) });
    if (slices.empty()) {
        ShowTotal(false, kNoTotal);
        return;
    }
    char total[32];
    // The fifth column is the total of all groups, which is why it is shown above the pie.
    FormatThousandsToBuffer(columns[4], total, sizeof total);
    ShowTotal(true, total);
    std::vector<std::string> cells;
    // Three cells a slice, row after row. DrawDistribCell depends on this layout: it takes item /
    // 3 as the slice and item % 3 as the column, so cell 7 is the share count of slice 2.
    for (const SupervisorSlice& slice : slices) {
        cells.push_back(slice.label);
        std::string shares;
        FormatThousands(slice.value, shares);
        cells.push_back(shares);
        // DrawDistribCell reads the bar's length back from this text, so the format string must
        // put the number first.
        cells.push_back(GetString(kPercentText, static_cast<double>(slice.percent)));
    }
    if (distribListBox)
        distribListBox->SetItems(cells);
    std::printf("%s: %s holdings of %d\n", GetClassName().c_str(), symbol.c_str(), columns[4]);
    std::fflush(stdout);
}

// Borrows the hidden viewer to lay out a document at its width, then gives it back its own
// document and text. Without a viewer the height is 0 and the document stays without lines, so the
// row falls back to the title's height.
int AnalyseSupervisorUI::LayOutValue(HtmlDocument& document, const std::string& value)
{
    if (!contentViewer)
        return 0;
    HtmlDocument* own = contentViewer->GetDocument();
    std::vector<std::string> ownText = std::move(contentViewer->documentText);
    contentViewer->SetDocument(&document, true);
    // The value goes in as markup, so the caller must have escaped any plain text in it.
    contentViewer->documentText = { "<b>", value, "</b>" };
    contentViewer->ApplyDocument(false, 0);
    const int height = contentViewer->contentHeight;
    // The row owns the borrowed document and destroys it in ClearRows, so the viewer must not keep
    // pointing at it.
    contentViewer->SetDocument(own, true);
    contentViewer->documentText = std::move(ownText);
    return height;
}

void AnalyseSupervisorUI::RebuildCompanyRows()
{
    ClearRows();
    GameCenter* hub = CurrentHub();
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    RefPtr<GameCenter::BasicData> record;
    if (hub && ShownStock(hub->basicDataList, symbol))
        record = hub->basicDataList.At(0);
    if (!record) {
        // With the rows cleared, DrawRows paints this caption instead. The scroll range is zeroed
        // too, or the bar would keep the range of the rows just removed.
        basicDataMissing = true;
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(kNoDataText));
        if (scrollBar) {
            scrollBar->SetMax(0);
            scrollBar->SetPosition(0);
        }
        return;
    }
    basicDataMissing = false;
    const GameCenter::BasicData& data = *record;
    std::string capital;
    // Multiplying by a double keeps large figures from overflowing: 3000000 becomes 3000000000,
    // more than a signed 32-bit integer holds.
    FormatNumberGroupedUnsigned(data.column6 * 1000.0, 0, capital);
    // The second field stands in when the first is empty. This is a reference into the record,
    // which has to stay alive until the rows are built.
    const std::string& address = data.column8.empty() ? data.column9 : data.column8;
    // The order here is the order on screen. The three link rows must stay last, at indexes 13 to
    // 15, because drawing and hit testing tell them apart by kFirstLinkRow alone.
    const std::pair<int, std::string> values[kRowCount] = {
        { 1101, HtmlEscaped(OrBlank(data.column4)) },
        { 1117, HtmlEscaped(OrBlank(data.column5)) },
        { 1103, capital },
        { 1104, GetString(kCountText, data.column28) },
        { 1105, HtmlEscaped(OrBlank(data.column7)) },
        { 1106, HtmlEscaped(OrBlank(address)) },
        { 1107, HtmlEscaped(OrBlank(data.column11)) },
        { 1108, HtmlEscaped(OrBlank(data.column12)) },
        { 1116, HtmlEscaped(OrBlank(data.column22)) },
        { 1109, HtmlEscaped(OrBlank(data.column10)) },
        { 1110, HtmlEscaped(OrBlank(data.column17)) },
        { 1111, HtmlEscaped(OrBlank(data.column29)) },
        { 1112, HtmlEscaped(OrBlank(data.column13)) },
        { 1113, RelatedStockLinks(data.column19, StockName) },
        { 1114, RelatedStockLinks(data.column20, StockName) },
        { 1115, RelatedStockLinks(data.column21, StockName) },
    };
    rows.resize(kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
        SupervisorContentRow& row = rows[static_cast<size_t>(i)];
        row.title = GetString(values[i].first);
        row.documentHeight = LayOutValue(*row.document, values[i].second);
    }
    // Rows of one line are as high as the title; longer ones as their text with the viewer's margin
    // above and below.
    const int pad = ControlTop(contentViewer) - ControlTop(dataListPanel);
    int y = 0;
    for (SupervisorContentRow& row : rows) {
        row.top = y;
        // With a margin of 4, a document of two lines and 40 pixels gives a row of 48. Link rows
        // follow the same rule.
        row.height = row.document->lines.size() >= 2 ? row.documentHeight + 2 * pad : ControlHeight(titleLabel);
        y += row.height;
    }
    if (scrollBar) {
        // The range is the part that does not fit: rows of 500 in a panel of 300 scroll by 200,
        // and shorter content by 0. Each rebuild, including the one after a resize, returns to the
        // top.
        scrollBar->SetMax(std::max(0, y - ControlHeight(dataListPanel)));
        scrollBar->SetPosition(0);
    }
}

void AnalyseSupervisorUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    const int bottom = ControlBottom(bgPanel);
    // Has to come before the rebuild at the end, which takes the scroll range from the new height
    // of dataListPanel.
    StretchDownTo({ leftBasePanel, rightBasePanel, dataListPanel, scrollBar }, bottom);
    if (distribListBox)
        distribListBox->SetTop(bottom - distribListBox->GetHeight());
    // The pie centred in the gap between the total and the list; a square of the gap where it is lower.
    const int below = ControlBottom(sharesLabel);
    const int gap = ControlTop(distribListBox) - below;
    for (VC_Control* pie : { piePanel, colorPanel }) {
        if (!pie)
            continue;
        // With a gap of 100 and a pie 140 high, the pie becomes 100 by 100; over a list at 20 that
        // is 200 wide, its left is 20 + 50 = 70. With a gap of 200 it keeps its size and only
        // moves 30 below the total. A negative gap gives it no size.
        if (gap < pie->GetHeight()) {
            pie->SetTop(below);
            pie->SetWidth(std::max(0, gap));
            pie->SetHeight(std::max(0, gap));
            pie->SetLeft((distribListBox ? distribListBox->GetLeft() : 0) + (ControlWidth(distribListBox) - gap) / 2);
        } else {
            pie->SetTop(below + (gap - pie->GetHeight()) / 2);
        }
    }
    ShareListColumns(distribListBox, { 1.3f, 1.2f, 1.5f });
    // The documents are laid out again at the viewer's new width. Without rows there is nothing to
    // lay out: the data area keeps its waiting or no-data text.
    if (!rows.empty())
        RebuildCompanyRows();
}
