// The Brix scout tab: its list's controls, the two pool-history topics of the shown stock, the
// list's rows, their layout and their drawing.
#include "screens/brix/AnalyseBrixScoutUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "stream/BrixwoldStomp.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps two message bodies for the current symbol and turns them into one scrollable list painted
// from hidden template controls. Showing the tab or opening another stock re-aims the topics.
// After that, Update subscribes and notices new subscription ids, while OnEvent picks up messages
// announced later; both store the body through ReadTopic before RebuildScoutList remakes
// scoutItems. LayoutScoutItems must follow a rebuild, because DrawItemList relies on the row
// offsets and date flags it sets.
constexpr int kTriggeredSuffix = 78;
constexpr int kOrdinalAndType = 6999;
// Indexed like topics: the body from entry 0 is the first argument of BuildScoutItems, the body
// from entry 1 the second.
constexpr const char* kTopicPrefixes[] = { "/topic/poolHistoryDaily.", "/topic/poolEmptyHistoryDaily." };

// Hides the control as soon as it is bound: the row controls serve as templates that DrawItemList
// stamps, and noneLabel is shown later when the list is empty.
template <typename Control>
Control* BindHidden(UI& screen, const std::string& name)
{
    auto* control = BindControlAs<Control>(screen, name);
    ShowControl(control, false);
    return control;
}

} // namespace

void AnalyseBrixScoutUI::OnCreate(UICreateContext& context)
{
    AnalyseBrixChartUI::OnCreate(context);
    for (std::size_t k = 0; k < menuButtons.size(); ++k) {
        menuButtons[k] = BindControlAs<VC_Button>(*this, "MenuButton" + std::to_string(k));
        OnControlClick(menuButtons[k], [this](VC_Control* sender) { SelectList(sender); });
    }
    b.menuButtons = { menuButtons[0], menuButtons[1] };
    itemListPanel = BindControl(*this, "ItemListPanel");
    InstallHandlers(itemListPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawItemList(panel); }; });
    boardPanel = BindHidden<VC_Control>(*this, "TriggerBoardPanel");
    row.triggerPanel = BindHidden<VC_Control>(*this, "TriggerPanel");
    row.linePanel = BindHidden<VC_Control>(*this, "LinePanel");
    for (auto [label, name] : { std::pair { &row.triggerLabel, "TriggerLabel" }, { &row.nameLabel, "NameLabel" },
             { &row.scoutLabel, "ScoutLabel" }, { &row.timeLabel, "TimeLabel" }, { &row.messageLabel, "MessageLabel" },
             { &row.priceLabel, "PriceLabel" }, { &row.stateLabel, "StateLabel" }, { &row.decLabel, "DecLabel" } })
        *label = BindHidden<VC_Label>(*this, name);
    noneLabel = BindHidden<VC_Label>(*this, "NoneLabel");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar1");
    if (itemListPanel && scrollBar)
        AddWheelScroll(itemListPanel, scrollBar);
}

void AnalyseBrixScoutUI::ArrangePanels()
{
    AnalyseBrixChartUI::ArrangePanels();
    if (!c.bgPanel || !itemListPanel)
        return;
    // The list reaches from its own top to the bottom edge of bgPanel: with bgPanel at 40 and 600
    // high and the list at 100, the height is 540.
    const int height = c.bgPanel->GetTop() + c.bgPanel->GetHeight() - itemListPanel->GetTop();
    itemListPanel->SetHeight(height);
    if (scrollBar)
        scrollBar->SetHeight(height);
    // The scroll range depends on the new height, so it is worked out again; this also returns the
    // list to its top.
    LayoutScoutItems();
}

void AnalyseBrixScoutUI::AimTopics()
{
    const std::string& code = pageFrame->GetCurrentSymbol();
    // Clearing the id makes Update take the next id as new and read the topic. Without a stock the
    // destination stays empty and Update skips the topic.
    for (std::size_t k = 0; k < topics.size(); ++k)
        topics[k] = { code.empty() ? std::string() : kTopicPrefixes[k] + code, {}, {} };
    // The list of the stock before goes with its topics: the new stock's comes with its bodies.
    RebuildScoutList();
}

void AnalyseBrixScoutUI::OnShow(bool shown)
{
    AnalyseBrixChartUI::OnShow(shown);
    if (!shown)
        return;
    // Runs before SelectList, which decides on the empty notice from scoutItems.
    AimTopics();
    SelectList(menuButtons[0]);
}

void AnalyseBrixScoutUI::ReadTopic(Topic& topic)
{
    std::string body;
    // A message that fails to decode leaves an empty body, so the previous one does not linger.
    topic.body = DecodeUtf8Text(BrixwoldStomp::GetLatestMessage(topic.destination), body, false) ? body : std::string();
}

void AnalyseBrixScoutUI::Update(float seconds)
{
    AnalyseBrixChartUI::Update(seconds);
    const std::string& code = pageFrame->GetCurrentSymbol();
    if (code.empty())
        return;
    bool changed = false;
    for (Topic& topic : topics) {
        if (topic.destination.empty())
            continue;
        Subscriptions().LatestMessage(topic.destination, code);
        // The id is known once the pool carries the topic; the first body is the one it holds.
        const std::string id = Subscriptions().LatestMessageId(topic.destination);
        // An unchanged id means its first body was already read here; further messages on it
        // arrive through OnEvent.
        if (id.empty() || id == topic.id)
            continue;
        topic.id = id;
        ReadTopic(topic);
        changed = true;
    }
    // Two topics that become ready in the same update cause a single rebuild.
    if (changed)
        RebuildScoutList();
}

void AnalyseBrixScoutUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventStockOpened:
        AimTopics();
        break;
    case EventLatestMessageReady: {
        // Rebuilds the textual id from the event's number, so 17 becomes "sub-17".
        const std::string id = "sub-" + std::to_string(message.param1);
        for (Topic& topic : topics) {
            if (!topic.id.empty() && topic.id == id) {
                ReadTopic(topic);
                RebuildScoutList();
                break;
            }
        }
        // Set whether or not a topic matched; the base class's OnEvent is not reached for this
        // event.
        handled = true;
        return;
    }
    case EventLatestMessageStreamError:
    case EventDailyReset:
        // Only the ids are dropped: the bodies and the list stay until Update sees an id again and
        // rereads the topic.
        for (Topic& topic : topics)
            topic.id.clear();
        break;
    default:
        break;
    }
    AnalyseBrixChartUI::OnEvent(message, handled);
}

void AnalyseBrixScoutUI::SelectList(VC_Control* button)
{
    for (VC_Button* each : menuButtons) {
        if (each)
            each->SetDown(each == button);
    }
    // The check on button matters when a menu button failed to bind: null would equal null, and a
    // null button must fall back to view 0.
    const int view = button == menuButtons[2] && button ? 2 : button == menuButtons[1] && button ? 1 : 0;
    ShowControl(c.detailListBox, view == 0);
    ShowControl(b.bigRatioPanel, view == 1);
    ShowControl(b.buySellListBox, view == 1);
    ShowControl(itemListPanel, view == 2);
    ShowControl(scrollBar, view == 2);
    ShowControl(noneLabel, view == 2 && scoutItems.empty());
}

void AnalyseBrixScoutUI::RebuildScoutList()
{
    scoutItems = BuildScoutItems(topics[0].body, topics[1].body, GetString(kTriggeredSuffix));
    std::printf("%s: %s scout list of %zu rows\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(), scoutItems.size());
    std::fflush(stdout);
    LayoutScoutItems();
}

void AnalyseBrixScoutUI::LayoutScoutItems()
{
    // Without the board template the height is 0, and DrawItemList then skips the rows.
    const int height = boardPanel ? boardPanel->GetHeight() : 0;
    int y = 0;
    const std::string* date = nullptr;
    for (ScoutItem& item : scoutItems) {
        item.row.y = y;
        item.row.height = height;
        // Compares neighbours only, so rows of one day must be adjacent: dates A, A, B give true,
        // false, true.
        item.row.firstOfDate = !date || item.row.date != *date;
        date = &item.row.date;
        y += height;
    }
    if (scrollBar) {
        // Twenty rows of 40 in a list 540 high give a maximum of 800 - 540 = 260; rows that fit
        // give 0.
        scrollBar->SetMax(std::max(0, y - (itemListPanel ? itemListPanel->GetHeight() : 0)));
        scrollBar->SetPosition(0);
    }
    ShowControl(noneLabel, scoutItems.empty() && itemListPanel && itemListPanel->IsVisible());
}

void AnalyseBrixScoutUI::DrawItemList(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    const int offset = scrollBar ? scrollBar->GetPosition() : 0;
    // Draws a template at its laid-out place shifted down by d, leaving the control itself
    // unmoved; an unbound template is skipped.
    const auto stamp = [&](VC_Control* control, int d, const std::string* caption, const ColorF* colour) {
        if (control)
            painter.Stamp(*control, control->GetLeft(), control->GetTop() + d, caption, colour);
    };
    for (const ScoutItem& item : scoutItems) {
        const int d = item.row.y - offset;
        // Skips rows wholly outside the panel: with rows of 40, d = -40 is skipped while d = -39
        // still shows one pixel line.
        if (d >= panel->GetHeight() || d + item.row.height <= 0)
            continue;
        if (item.row.firstOfDate && row.triggerLabel) {
            if (VC_Control* side = row.triggerPanel) {
                const int label = row.triggerLabel->GetLeft();
                // The one side panel is stamped twice, flush against both edges of the date label:
                // a label at 300, 100 wide, with a side 200 wide puts them at 100 and 400.
                painter.Stamp(*side, label - side->GetWidth(), side->GetTop() + d, nullptr, nullptr);
                painter.Stamp(*side, label + row.triggerLabel->GetWidth(), side->GetTop() + d, nullptr, nullptr);
            }
            stamp(row.triggerLabel, d, &item.row.date, nullptr);
        } else {
            stamp(row.linePanel, d, nullptr, nullptr);
        }
        const ColorF colour = PackedRgbColour(item.row.colour);
        const std::string state = GetString(kOrdinalAndType, item.ordinal, item.typeText);
        stamp(row.scoutLabel, d, &item.row.name, nullptr);
        stamp(row.stateLabel, d, &state, nullptr);
        stamp(row.timeLabel, d, &item.row.time, nullptr);
        stamp(row.priceLabel, d, &item.row.price, &colour);
        stamp(row.decLabel, d, &item.row.change, &colour);
    }
}
