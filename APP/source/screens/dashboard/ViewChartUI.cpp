/*
 * Runs a dashboard tile for one stock, from subscribing its quote to drawing its minute line.
 * Update is the driver: it rebuilds the time axis, performs a pending reload, subscribes, then
 * counts down to the next K-line request. Replies come back through OnEvent, which updates the
 * caption at once but only flags new bars, so parsing waits for the next Update. LoadBars and
 * ComputeRange then fill the bars and price range that DrawChart reads. SetStock must supply a
 * stock before anything is subscribed or requested, and an empty streamKey means the subscription
 * is still to be made.
 */
#include "screens/dashboard/ViewChartUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Panel.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/dashboard/ChartUnitCaption.h"
#include "screens/dashboard/ChartUnitDrawing.h"
#include "shell/ShellEvents.h"
#include "stream/DravelKBars.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kRequestInterval = 15.0f;
constexpr int kHtmlViewerType = 17;
constexpr int kUnauthorised = 401;

const TreeNode* Child(const TreeNode& node, const char* name)
{
    for (const TreeNode& child : node.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

// The font size of the layout's HTML viewer objects (the last one read), 0 without one.
int ViewerFontSize(const TreeNode& tree)
{
    // Only the children of the tree's first child are searched. A size that is not a number reads
    // as 0, which makes OnResize leave the font alone.
    int size = 0;
    if (tree.children.empty())
        return 0;
    for (const TreeNode& object : tree.children.front().children) {
        const TreeNode* type = Child(object, "Type");
        const TreeNode* property = Child(object, "Property");
        const TreeNode* font = property ? Child(*property, "Font") : nullptr;
        const TreeNode* fontSize = font ? Child(*font, "Size") : nullptr;
        if (type && std::atoi(type->value.c_str()) == kHtmlViewerType && fontSize)
            size = std::atoi(fontSize->value.c_str());
    }
    return size;
}

} // namespace

void ViewChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
    chartPanel = BindControl(*this, "ChartPanel");
    if (chartPanel) {
        // The handlers are read, changed in one place and set back, so any others already on the
        // control survive.
        ControlHandlers handlers = chartPanel->GetHandlers();
        handlers.OnPaint = [this](VC_Control* sender) { DrawChart(sender); };
        chartPanel->SetHandlers(handlers);
    }
    dateLabel = BindControl(*this, "DateLabel");
    ShowControl(dateLabel, false);
    limitPanel = BindControl(*this, "LimitPanel");
    ShowControl(limitPanel, false);
    nameViewer = BindControlAs<VC_HTMLViewer>(*this, "NameViewer");
    if (nameViewer) {
        ControlHandlers handlers = nameViewer->GetHandlers();
        handlers.OnLinkClick = [this](VC_Control*, const std::string& target) { OnLinkClicked(target); };
        nameViewer->SetHandlers(handlers);
    }
    layoutFontSize = ViewerFontSize(GetLayoutTree());
}

// The steps build on each other: the background gets its size first, the chart is measured from
// it, and the caption's width from the chart. The caption is laid out again only after its font
// and width are final, because the limit box is placed from that layout.
void ViewChartUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 1024, 600);
    int storedWidth = 0, storedHeight = 0;
    GetRequestedSize(storedWidth, storedHeight);
    if (bgPanel) {
        bgPanel->SetWidth(storedWidth);
        bgPanel->SetHeight(storedHeight);
    }
    if (chartPanel && bgPanel) {
        const int labelHeight = dateLabel ? dateLabel->GetHeight() : 0;
        // The chart fills what the date label leaves at the bottom. With a background at top 0 of
        // height 150, a label of 14 and a chart top of 30, the height is 106. The clamp keeps a
        // very small tile from getting a negative size.
        chartPanel->SetHeight(std::max(0, bgPanel->GetHeight() + bgPanel->GetTop() - labelHeight - chartPanel->GetTop()));
        // The right margin mirrors the left one: a width of 240 with the chart 6 to the right of
        // the background gives 228.
        chartPanel->SetWidth(std::max(0, storedWidth - 2 * (chartPanel->GetLeft() - bgPanel->GetLeft())));
    }
    if (nameViewer) {
        // The caption's size follows the tile's width against the reference width of the layout.
        const int reference = bgPanel ? std::atoi(bgPanel->GetHint().c_str()) : 0;
        const float scale = CurrentScaleX > 0 ? CurrentScaleX : 1.0f;
        if (reference > 0 && layoutFontSize > 0) {
            TextStyle font = nameViewer->GetFont();
            // For a width of 300, a reference of 200, a layout size of 12 and a scale of 1.5 this
            // gives 300 / 200 * 12 / 1.5 = 12. The fraction is cut off and the size never falls
            // below 1.
            font.size = std::max(1, static_cast<int>(std::trunc(static_cast<float>(storedWidth) / static_cast<float>(reference)
                                         * static_cast<float>(layoutFontSize) / scale)));
            nameViewer->SetFont(font);
        }
        if (chartPanel)
            nameViewer->SetWidth(std::max(0, chartPanel->GetWidth() + chartPanel->GetLeft() - nameViewer->GetLeft()));
    }
    RefreshCaption();
    KeepAnchorAtOrigin(*this);
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    // The axis depends on the chart's pixel width, so it is rebuilt; both flags are served by the
    // next Update.
    reloadPending = true;
    axisBuilt = false;
}

void ViewChartUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    if (bgPanel)
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    axisBuilt = false;
}

// Clearing the key makes the next Update subscribe, and the short countdown lets the first request
// follow soon after. The bars already loaded are not cleared here, so after a stream error the
// line stays drawn. Null is accepted: Update then stops after the axis.
void ViewChartUI::SetStock(StockInfo* info)
{
    stock = info;
    streamKey.clear();
    refreshCountdown = 0.1f;
    hasBars = false;
    barsAnsweredEmpty = false;
    reloadPending = false;
}

void ViewChartUI::Reload()
{
    LoadBars();
    if (!bars.empty()) {
        hasBars = true;
        ComputeRange();
    }
}

// Without a main hub the day counts as not trading, which also closes the session test in Update.
bool ViewChartUI::TradingDay()
{
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

void ViewChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!axisBuilt) {
        timeAxis = chartunit::StockTimeAxis(chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f,
            stock && stock->isEmerging, timeAxis.labels);
        axisBuilt = true;
    }
    if (!stock)
        return;
    // One flag gathers several replies or resizes into a single parse.
    if (reloadPending) {
        Reload();
        reloadPending = false;
    }
    if (streamKey.empty()) {
        streamKey = Subscriptions().Quote(stock->symbol);
        const DravelStock* record = Subscriptions().Stock(stock->symbol);
        // The record may already be held when the tile subscribes, so the caption is filled now
        // instead of waiting for the next stream message.
        if (record && !record->IsEmpty()) {
            stock->UpdateFromStream();
            RefreshCaption();
        }
        return;
    }
    // The countdown starts only once there is a key. From 0.1 with steps of 0.016 s, the seventh
    // step brings it below zero and the request goes out.
    if (refreshCountdown > 0)
        refreshCountdown -= seconds;
    if (refreshCountdown > 0)
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int minutes = now.tm_hour * 60 + now.tm_min;
    // Both ends are inclusive in whole minutes: 09:00 is 540 and 13:31 is 811, so 13:31:59 still
    // counts and 13:32 does not.
    const bool session = TradingDay() && minutes >= 9 * 60 && minutes <= 13 * 60 + 31;
    // Without bars the stock is asked again every 15 s, unless the service has told that it has
    // none: then, as once they are built, only while the session runs, so that a tile left open at
    // night does not ask for bars that cannot come before the next session. A refused reply tells
    // nothing and is asked again after its pause.
    if ((!hasBars && !barsAnsweredEmpty) || session) {
        if (GameCenter* hub = CurrentHub())
            hub->RequestMinuteKLine(stock->symbol, true, false, GetClassName());
    }
    // Restarted even when nothing was sent, so the conditions are tested once per interval and the
    // opening of a session may be noticed up to 15 s late.
    refreshCountdown = kRequestInterval;
}

// Every early return leaves the previous bars untouched; they are replaced only when there is text
// that parses to bars and a readable match date.
void ViewChartUI::LoadBars()
{
    if (!stock)
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    // Before the open the bars of the last session stay.
    if (chartunit::IndexPreOpen(now, TradingDay()))
        return;
    const DravelStock* record = Subscriptions().Stock(stock->symbol);
    if (!record || record->IsEmpty())
        return;
    DravelKBars parsed;
    parsed.ParseContent(record->GetKBarsText(1));
    if (parsed.bars.empty())
        return;
    int year = 0, month = 0, day = 0;
    if (std::sscanf(stock->matchTime.c_str(), "%04d/%02d/%02d", &year, &month, &day) != 3)
        return;
    // The date is packed into one number, year * 10000 + month * 100 + day, so month 3 and day 5
    // add 305. The day comes from the stock's last match, not from the clock.
    bars = chartunit::StockBars(parsed.bars, year * 10000 + month * 100 + day);
}

void ViewChartUI::ComputeRange()
{
    if (!stock)
        return;
    const ChartPriceRange range = chartunit::StockRange(bars, static_cast<float>(stock->referencePrice));
    topPrice = range.top;
    bottomPrice = range.bottom;
}

std::string ViewChartUI::CaptionTemplate() const
{
    return nameViewer ? nameViewer->GetHint() : std::string();
}

void ViewChartUI::ApplyCaption(const std::string& line)
{
    if (!nameViewer)
        return;
    nameViewer->documentText = { "<b>", line, "</b>" };
    nameViewer->ApplyDocument(false, 0);
}

void ViewChartUI::ApplyCaption(const std::string& line, const std::string& tail)
{
    // The wrap can only be measured on a laid-out document, so the full text is applied first and
    // replaced by the line alone if it wraps.
    ApplyCaption(line + tail);
    if (!tail.empty() && CaptionWraps())
        ApplyCaption(line);
}

bool ViewChartUI::CaptionWraps() const
{
    if (!nameViewer || !nameViewer->GetDocument())
        return false;
    const std::vector<HtmlItem*> items = nameViewer->GetDocument()->CollectItems();
    if (items.empty())
        return false;
    // Items of one line differ in height (the tail's font is the viewer's own); one of the next
    // line starts below the first one.
    const int firstBottom = items.front()->y + items.front()->height;
    return std::any_of(items.begin(), items.end(), [firstBottom](const HtmlItem* item) { return item->y >= firstBottom; });
}

void ViewChartUI::RefreshCaption()
{
    if (!stock)
        return;
    // Hidden first, so that a box from an earlier price does not stay once the stock has left its
    // limit.
    ShowControl(limitPanel, false);
    const chartunit::StockCaption caption = chartunit::BuildStockCaption(*stock, CaptionTemplate(),
        nameViewer ? nameViewer->GetFont().size : 0, Looks().Old(StreamSource::Quote(stock->symbol)));
    if (auto* box = dynamic_cast<VC_Panel*>(limitPanel); box && caption.limit != chartunit::LimitBox::None) {
        box->SetColor(caption.limit == chartunit::LimitBox::Up ? ColorF { 0.882f, 0.231f, 0.231f, 1.0f }
                                                                      : ColorF { 0.192f, 0.663f, 0.192f, 1.0f });
        ShowControl(limitPanel, true);
    }
    ApplyCaption(caption.line);
    // Must follow ApplyCaption, since the position is taken from the items just laid out.
    PlaceLimitPanel();
}

void ViewChartUI::PlaceLimitPanel()
{
    if (!limitPanel || !nameViewer || !nameViewer->GetDocument())
        return;
    const std::vector<HtmlItem*> items = nameViewer->GetDocument()->CollectItems();
    if (items.size() < 3)
        return;
    // Of five items this takes the one at index 3. Its position is relative to the viewer, so the
    // viewer's left and top are added.
    const HtmlItem& item = *items[items.size() - 2];
    limitPanel->SetBounds(item.x + nameViewer->GetLeft(), item.y + nameViewer->GetTop(), item.width, item.height);
}

ChartPainter& ViewChartUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

void ViewChartUI::DrawChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartUnitPicture picture;
    // The picture borrows the bars and the axis by pointer, so both must stay unchanged until
    // DrawChartUnit returns.
    picture.bars = &bars;
    picture.range = { topPrice, bottomPrice };
    picture.reference = stock ? static_cast<float>(stock->referencePrice) : 0.0f;
    picture.axis = ChartUnitAxis::Stock;
    picture.stockAxis = &timeAxis;
    DrawChartUnit(Painter(), PanelBox::Of(*panel), picture, dateLabel);
}

void ViewChartUI::OnLinkClicked(const std::string& link)
{
    // Only the first character chooses the action; the symbol sent comes from the stock, not from
    // the link. "1=" is too short and does nothing.
    if (link.size() < 3 || !stock)
        return;
    int id = 0;
    if (link[0] == '1')
        id = EventOpenStock;
    else if (link[0] == '2')
        id = EventOpenIndustryOfStock;
    UIManager* manager = GetManager();
    if (id == 0 || !manager)
        return;
    UiMessage message;
    message.id = id;
    message.text = stock->symbol;
    manager->DispatchMessage(message);
}

void ViewChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tile drops the message before the base class sees it, too.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventStockStreamReady:
        if (stock && !streamKey.empty() && message.text == streamKey) {
            stock->UpdateFromStream();
            RefreshCaption();
        }
        break;
    case EventStockStreamError:
        // Setting the same stock again resets the key and the countdown, so the next Update
        // subscribes afresh.
        SetStock(stock);
        break;
    case EventMinuteKBarsReady:
        if (!streamKey.empty() && message.text == streamKey) {
            if (stock) {
                const DravelStock* record = Subscriptions().Stock(stock->symbol);
                DravelKBars parsed;
                if (record)
                    parsed.ParseContent(record->GetKBarsText(1));
                // Without a record the answer says nothing about the stock, so the flag stays
                // false and the regular requests go on. A later reply with bars clears it again.
                barsAnsweredEmpty = record && parsed.bars.empty();
            }
            reloadPending = true;
            handled = true;
            return;
        }
        break;
    case EventAuthTokenReady:
        // A failed token is the hub's to ask again: it raises no box.
        if (message.param1 == 0)
            refreshCountdown = 0.1f;
        break;
    case EventMinuteKLineReady:
        // Only a refused token needs action here. Once the new one arrives, EventAuthTokenReady
        // shortens the countdown so the request is repeated soon.
        if (message.param1 == kUnauthorised) {
            if (GameCenter* hub = CurrentHub())
                hub->RenewRefusedToken(false, GetClassName());
        }
        handled = true;
        return;
    case EventDailyReset:
        // Subscribes again as after a stream error, but keeps hasBars and the empty answer, so
        // outside the session no extra request follows from the reset.
        streamKey.clear();
        refreshCountdown = 0.1f;
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}
