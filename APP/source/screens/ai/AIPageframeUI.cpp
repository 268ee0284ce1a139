// The AI page's object: binding, showing, the side switch, the REST chains and robot topics of the
// two sides, and the composition of the stock list.
#include "screens/ai/AIPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/ai/AISignalSources.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenSubscriptions.h"

#include <cstdio>

namespace {

// The chain starts on the next frame after a side switch, a little later after the daily reset.
constexpr float kStartSoon = 0.001f;
constexpr float kStartAfterReset = 0.1f;
constexpr int kSlotsPerSide = aisources::kRobotCount;

} // namespace

AIPageframeUI::AIPageframeUI()
{
    // The page lists signal sources, not the opened stock's strategy history.
    strategyFeedEnabled = false;
    m_longSelection = aisources::OfferedIds(aisources::kLongSide);
    m_shortSelection = aisources::OfferedIds(aisources::kShortSide);
    for (int i = 0; i < kSlotsPerSide; ++i) {
        m_longFeed.slots[static_cast<std::size_t>(i)].topic = aisources::RobotTopic(aisources::kLongSide, i);
        m_shortFeed.slots[static_cast<std::size_t>(i)].topic = aisources::RobotTopic(aisources::kShortSide, i);
    }
}

AIPageframeUI::~AIPageframeUI() = default;

void AIPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    for (std::size_t i = 0; i < m_sideButtons.size(); ++i) {
        m_sideButtons[i] = BindControlAs<VC_Button>(*this, "FuncButton" + std::to_string(i));
        InstallHandlers(m_sideButtons[i], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* sender, int, int, int) { OnSideButton(sender); };
        });
    }
    m_sourcePanel = BindControl(*this, "BrokerListPanel");
    InstallHandlers(m_sourcePanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnSourcePanelDown(x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnSourcePanelUp(x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawSourcePanel(panel); };
    });
    m_topLabel = BindControl(*this, "TopLabel");
    m_longTemplate = BindControlAs<VC_Button>(*this, "LongButton");
    m_shortTemplate = BindControlAs<VC_Button>(*this, "ShortButton");
    ShowControl(m_longTemplate, false);
    ShowControl(m_shortTemplate, false);
    m_applyButton = BindControl(*this, "OkButton");
    OnControlClick(m_applyButton, [this](VC_Control*) { OnApply(); });
    m_sourceScrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    if (m_sourcePanel && m_sourceScrollBar)
        AddWheelScroll(m_sourcePanel, m_sourceScrollBar);
}

void AIPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(0);
    ShowControl(addButton, true);
    m_longFeed.chain.Stop();
    m_shortFeed.chain.Stop();
    ForgetSubscriptions();
    OnSideButton(m_sideButtons[static_cast<std::size_t>(m_side)]);
    ShowControl(m_applyButton, false);
}

void AIPageframeUI::OnSideButton(VC_Control* released)
{
    for (std::size_t i = 0; i < m_sideButtons.size(); ++i) {
        VC_Button* button = m_sideButtons[i];
        if (!button)
            continue;
        button->SetDown(false);
        if (button == released) {
            button->SetDown(true);
            m_side = static_cast<int>(i);
        }
    }
    m_longFeed.chain.Stop();
    m_shortFeed.chain.Stop();
    // The list of the side left goes; the side's own comes with its chain.
    m_replies.NewSelection();
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
    m_cells.Rebuild(m_side, GetSelection(m_side));
    LayoutSourceCells();
    AISideFeed& feed = Feed(m_side);
    feed.chain.Start(kStartSoon);
    // The next frame takes the side's topics again and reads their latest lists.
    for (AIStreamSlot& slot : feed.slots)
        slot.subscriptionId.clear();
    ShowControl(m_applyButton, false);
}

AIStreamSlot& AIPageframeUI::RobotSlot(int index)
{
    AISideFeed& feed = index < kSlotsPerSide ? m_longFeed : m_shortFeed;
    return feed.slots[static_cast<std::size_t>(index % kSlotsPerSide)];
}

void AIPageframeUI::ForgetSubscriptions()
{
    for (int i = 0; i < 2 * kSlotsPerSide; ++i)
        RobotSlot(i).subscriptionId.clear();
}

void AIPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunCountdown(aisources::kLongSide, seconds);
    RunCountdown(aisources::kShortSide, seconds);
    SubscribeRobotTopics();
}

void AIPageframeUI::RunCountdown(int side, float seconds)
{
    AISideFeed& feed = Feed(side);
    // The chain runs on a switch and every minute of the session.
    if (!feed.chain.Tick(seconds, IsTradingDay()))
        return;
    GameCenter* hub = Hub();
    if (side == aisources::kLongSide)
        Asked(side, hub && hub->RequestSectorMoneyFlowLong(m_replies.Tag(), true));
    else
        Asked(side, hub && hub->RequestSectorMoneyFlowShort(m_replies.Tag(), true));
}

void AIPageframeUI::Asked(int side, bool sent)
{
    // A step the hub could not send (no token: another screen's refusal dropped it, or none came
    // yet) would end the run with nothing to start it again after the session, the list left
    // loading: the side waits for the token as after a 401 and runs its chain again once it is there.
    if (!sent)
        m_chainRetry.Took(Hub(), side, AskRetry::kUnauthorised, Feed(side).chain);
}

void AIPageframeUI::SubscribeRobotTopics()
{
    for (int i = 0; i < 2 * kSlotsPerSide; ++i) {
        AIStreamSlot& slot = RobotSlot(i);
        Subscriptions().LatestMessage(slot.topic);
        // The pool names the subscription once a client carries it, anew after a reconnect.
        std::string id = Subscriptions().LatestMessageId(slot.topic);
        if (id.empty() || id == slot.subscriptionId)
            continue;
        slot.subscriptionId = std::move(id);
        ReadRobotTopic(i);
    }
}

void AIPageframeUI::ReadRobotTopic(int index)
{
    m_robotLists[static_cast<std::size_t>(index)] = aisources::ReadRobotStocks(m_heldTopics.Read(RobotSlot(index).topic));
}

bool AIPageframeUI::HandleChainReply(const UiMessage& message)
{
    if (message.id < EventSectorMoneyFlowLongReady || message.id > EventCowBearTypeReady202)
        return false;
    // Another page asks for some of these lists too: its replies are left alone. A chain of the
    // side left since goes no further.
    if (!m_replies.IsOwn(message))
        return false;
    if (!m_replies.IsCurrent(message))
        return true;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    // A refused run ends here and starts again: with the new token after a 401, at the pace of every
    // refusal after another (the first of a run told), and on the side's poll.
    if (!m_chainRetry.Took(hub, m_side, error, Feed(m_side).chain)) {
        if (m_chainRetry.Tell())
            ShowListError(error);
        return true;
    }
    switch (message.id) {
    case EventSectorMoneyFlowLongReady:
        Asked(m_side, hub && hub->RequestTaiexLong(m_replies.Tag(), true));
        break;
    case EventTaiexLongReady:
        Asked(m_side, hub && hub->RequestTechLong(m_replies.Tag(), true));
        break;
    case EventTechLongReady:
        Asked(m_side, hub && hub->RequestStrongStocks(m_replies.Tag(), true));
        break;
    case EventStrongStocksReady:
        Asked(m_side, hub && hub->RequestTpexVolumeFilterLong(m_replies.Tag(), true));
        break;
    case EventSectorMoneyFlowShortReady:
        Asked(m_side, hub && hub->RequestTaiexShort(m_replies.Tag(), true));
        break;
    case EventTaiexShortReady:
        Asked(m_side, hub && hub->RequestCowBearTypes("206", m_replies.Tag(), true));
        break;
    case EventCowBearTypeReady206:
        Asked(m_side, hub && hub->RequestCowBearTypes("202", m_replies.Tag(), true));
        break;
    case EventCowBearTypeReady202:
        Asked(m_side, hub && hub->RequestWeakStocks(m_replies.Tag(), true));
        break;
    case EventWeakStocksReady:
        Asked(m_side, hub && hub->RequestTpexVolumeFilterShort(m_replies.Tag(), true));
        break;
    case EventTpexVolumeFilterLongReady:
    case EventTpexVolumeFilterShortReady:
        // The hub asks for the side's volume-Keltner list itself when the OTC filter arrives; a
        // second request would only compose the list twice.
        break;
    case EventVolumeKeltnerLongReady:
        if (m_side == aisources::kLongSide)
            ComposeStockList(aisources::kLongSide, true);
        break;
    case EventVolumeKeltnerShortReady:
        if (m_side == aisources::kShortSide)
            ComposeStockList(aisources::kShortSide, true);
        break;
    default:
        break;
    }
    return true;
}

void AIPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    for (const int side : m_chainRetry.TokenCame(message))
        Feed(side).chain.Start();
    if (HandleChainReply(message)) {
        handled = true;
        return;
    }
    switch (message.id) {
    case EventLatestMessageReady: {
        const std::string id = "sub-" + std::to_string(message.param1);
        for (int i = 0; i < 2 * kSlotsPerSide; ++i) {
            if (!RobotSlot(i).subscriptionId.empty() && RobotSlot(i).subscriptionId == id) {
                ReadRobotTopic(i);
                break;
            }
        }
        break;
    }
    case EventLatestMessageStreamError:
        ForgetSubscriptions();
        break;
    case EventDailyReset:
        m_longFeed.chain.Stop();
        m_shortFeed.chain.Stop();
        Feed(m_side).chain.Start(kStartAfterReset);
        ForgetSubscriptions();
        break;
    default:
        break;
    }
    ViewPageframeUI::OnEvent(message, handled);
}

void AIPageframeUI::ComposeStockList(int side, bool again)
{
    ViewStockUI* list = GetStockList();
    GameCenter* hub = Hub();
    if (!list)
        return;
    const bool sameList = again && side == m_composedSide;
    m_composedSide = side;
    if (sameList)
        list->KeepPlaceThroughNextLoad();
    list->ClearRows();
    const std::set<int>& selection = GetSelection(side);
    aisources::CowBearSplit split;
    if (side == aisources::kShortSide && hub)
        split = aisources::SplitCowBear(
            hub->GetSymbolQueue(GameCenter::CowBearTypesQueue), hub->GetSymbolQueue(GameCenter::CowBearTypesSecondQueue));
    for (const aisources::Source& source : aisources::SourcesOf(side)) {
        if (!selection.count(source.textId))
            continue;
        std::deque<std::string> symbols;
        switch (source.origin) {
        case aisources::Origin::HubQueue:
            if (hub)
                symbols = hub->GetSymbolQueue(static_cast<std::size_t>(source.index));
            break;
        case aisources::Origin::Only206:
            symbols = split.only206;
            break;
        case aisources::Origin::Only202:
            symbols = split.only202;
            break;
        case aisources::Origin::Both:
            symbols = split.both;
            break;
        case aisources::Origin::Robot:
            symbols = m_robotLists[static_cast<std::size_t>(side * kSlotsPerSide + source.index)];
            break;
        }
        list->AddSignalToRows(side, source.textId, symbols);
    }
    list->LayoutFiveColumns();
    std::string shown;
    for (const auto& row : list->GetRows()) {
        if (row->visible)
            shown += " " + row->symbol;
    }
    std::printf("ai: %s side composed, %zu rows:%s\n", side == 0 ? "long" : "short", list->GetRows().size(), shown.c_str());
}

void AIPageframeUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    for (VC_Control* panel : { bgBasePanel, stockListPanel, m_sourcePanel }) {
        if (panel)
            panel->SetHeight(bottom - panel->GetTop());
    }
    if (m_sourceScrollBar && m_sourcePanel)
        m_sourceScrollBar->SetHeight(m_sourcePanel->GetHeight());
    if (m_applyButton)
        m_applyButton->SetTop(bottom - m_applyButton->GetHeight());
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    // The strip as on the other list pages: the buttons edge to edge, ending at the last one's
    // place in the layout.
    for (int i = 13; i >= 0; --i) {
        VC_Button* button = tabButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        button->Show();
        VC_Button* next = i <= 12 ? tabButtons[static_cast<std::size_t>(i + 1)] : nullptr;
        if (next)
            button->SetLeft(next->GetLeft() - button->GetWidth());
    }
    LayoutSourceCells();
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    PlaceStockList();
    PlaceShownTabScreen();
}

ChartPainter& AIPageframeUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}
