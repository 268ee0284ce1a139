// The market overview's spine: its controls, the countdowns and subscriptions of its per-frame
// update, its reactions to replies and stream messages, and its layout on a resize.
#include "screens/market/MarketUI.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/market/IndexQuoteLine.h"
#include "shell/Countdown.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/StreamEvents.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ChartPainter.h"
#include "ui/QuoteHours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sstream>

namespace {

constexpr int kMarketSymbolText = 3002;
constexpr int kFirstContributionText = 3021;
constexpr int kSecondContributionText = 3022;
constexpr float kNextFrame = 0.1f;
constexpr float kRealTimePeriod = 60.0f;
// The real-time label over the institutional panel ("RealLabel3").
constexpr std::size_t kInstitutionalRealTimeLabel = 3;
constexpr float kListPeriod = 1.0f;
constexpr int kUnauthorized = 401;
// The members of the money-flow reply: the day's inflow, outflow and net flow.
constexpr int kMoneyFlowMemberTexts[] = { 2101, 2102, 2103 };

bool TradingDay()
{
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

// A Taiwan moment as the stamps keep it: stamps of one era compare as their moments do.
std::string StampOf(const std::tm& moment)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d", moment.tm_year + 1900, moment.tm_mon + 1,
        moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
    return text;
}

// The current Taiwan time as the stamps keep it.
std::string NowStamp()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    return StampOf(now);
}

// Today's hour:minute:00 as the stamps keep it.
std::string StampOfToday(int hour, int minute)
{
    std::tm moment {};
    GetTaiwanLocalTime(moment);
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = 0;
    return StampOf(moment);
}

template <typename T>
bool HasRows(LockedRecordList<T>& list)
{
    return list.Count() > 0;
}

} // namespace

MarketUI::MarketUI()
    : m_charts(MiniChartStyle { true, true })
    , m_painter(&DefaultChartPainter())
    , m_contributionDestinations { GetString(kFirstContributionText), GetString(kSecondContributionText) }
{
}

MarketUI::~MarketUI() = default;

void MarketUI::SetPainter(ChartPainter& painter)
{
    m_painter = &painter;
    m_charts.SetPainter(painter);
}

float MarketUI::GetCountdown(int which) const
{
    switch (which) {
    case SectorLong:
        return m_sectorLongCountdown;
    case SectorShort:
        return m_sectorShortCountdown;
    case MoneyFlow:
        return m_moneyFlowCountdown;
    case Corporate:
        return m_corporateCountdown;
    case MarketCorporate:
        return m_marketCorporateCountdown;
    case EtfHoldings:
        return m_etfHoldingsCountdown;
    case StockFutures:
        return m_stockFuturesPoll.Countdown();
    case UpDown:
        return m_upDownCountdown;
    default:
        return m_realTimeCountdown;
    }
}

void MarketUI::SetTextColor(VC_Label* label, const ColorF& colour)
{
    if (!label)
        return;
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

void MarketUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (m_futureList)
        AddWheelScroll(m_futureList, &m_futureList->GetVScrollBar());
}

void MarketUI::BindControls()
{
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    m_charts.Bind(*this);
    const auto handlers = [](VC_Control* control, const std::function<void(ControlHandlers&)>& set) {
        if (!control)
            return;
        ControlHandlers table = control->GetHandlers();
        set(table);
        control->SetHandlers(table);
    };
    const auto hide = [](std::initializer_list<VC_Control*> controls) {
        for (VC_Control* control : controls)
            ShowControl(control, false);
    };
    static const char* const kSortButtons[] = { "NetFlowButton", "NetRatioButton", "SpreadButton" };
    const std::function<void()> sortBy[] = { [this] { OnNetFlowClicked(); }, [this] { OnNetRatioClicked(); },
        [this] { OnSpreadClicked(); } };
    for (int i = 0; i < 3; ++i) {
        m_sortButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, kSortButtons[i]);
        OnControlClick(m_sortButtons[static_cast<std::size_t>(i)], [sort = sortBy[i]](VC_Control*) { sort(); });
    }
    OnControlClick(BindControl(*this, "TrackButton"), [this](VC_Control*) { OnTrackClicked(); });
    m_sectorPanel = BindControl(*this, "IndustryInfoPanel");
    handlers(m_sectorPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* panel, int, int x, int y) { OnSectorPanelDown(*panel, x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawSectorPanel(*panel); };
    });
    m_sectorNameTemplate = BindControlAs<VC_Label>(*this, "IndustryNameLabel");
    m_sectorValueTemplate = BindControlAs<VC_Label>(*this, "IndustryNumLabel");
    OnControlClick(BindControl(*this, "FullButton"), [this](VC_Control*) { OnFullClicked(); });
    OnControlClick(BindControl(*this, "Top50Button"), [this](VC_Control*) { OnTop50Clicked(); });
    m_weightPanel = BindControl(*this, "WeightStockPanel");
    handlers(m_weightPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* panel, int, int x, int y) { OnWeightPanelDown(*panel, x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawWeightPanel(*panel); };
    });
    m_stockNameTemplate = BindControlAs<VC_Label>(*this, "StockNameLabel");
    m_weightScoreTemplate = BindControlAs<VC_Label>(*this, "WeightScoreLabel");
    hide({ m_sectorNameTemplate, m_sectorValueTemplate, m_stockNameTemplate, m_weightScoreTemplate,
        BindControl(*this, "MarkLabel") });
    for (int i = 0; i < 3; ++i)
        ShowControl(BindControl(*this, "WeightRangeLabel" + std::to_string(i)), false);
    m_upDownPanel = BindControl(*this, "UDPanel");
    handlers(m_upDownPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* panel, int, int x, int) { OnUpDownPanelDown(*panel, x); };
        h.OnPaint = [this](VC_Control* panel) { DrawUpDownPanel(*panel); };
    });
    m_ratePanel = BindControl(*this, "RatePanel");
    handlers(m_ratePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawRatePanel(*panel); }; });
    m_bullLabel = BindControlAs<VC_Label>(*this, "BullLabel");
    m_bearLabel = BindControlAs<VC_Label>(*this, "BearLabel");
    m_upDownCountTemplate = BindControlAs<VC_Label>(*this, "UDNumLabel");
    hide({ m_upDownCountTemplate });
    // The rate bar and the count row go with the distribution: shown while it is.
    for (VC_Control* control : { m_ratePanel, static_cast<VC_Control*>(m_bullLabel), static_cast<VC_Control*>(m_bearLabel) })
        ShowControl(control, m_upDownPanel && m_upDownPanel->IsVisible());
    OnControlClick(BindControl(*this, "ViewButton"), [this](VC_Control*) { OnRiseFallClicked(); });
    for (int i = 0; i < kBucketCount; ++i)
        m_bucketLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, "UDLabel" + std::to_string(i));
    m_trendPanel = BindControl(*this, "UDTrendPanel");
    handlers(m_trendPanel, [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* panel, int x, int) { OnTrendMouseMove(*panel, x); };
        h.OnDoubleClick = [this](VC_Control* panel, int, int x, int) { OnTrendDoubleClick(*panel, x); };
        h.OnPaint = [this](VC_Control* panel) { DrawTrendPanel(*panel); };
    });
    m_trendValueTemplate = BindControlAs<VC_Label>(*this, "TrendLabel");
    m_trendDateTemplate = BindControlAs<VC_Label>(*this, "TrendDateLabel");
    m_infoViewer = BindControlAs<VC_HTMLViewer>(*this, "InfoViewer");
    hide({ m_trendPanel, m_trendValueTemplate, m_trendDateTemplate, m_infoViewer });
    for (int i = 0; i < 2; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
        m_typeButtons[static_cast<std::size_t>(i)] = button;
        handlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* sender, int, int, int) { OnTypeButtonUp(sender); };
        });
    }
    for (int i = 0; i < 6; ++i)
        BindControl(*this, "GroupPanel" + std::to_string(i));
    m_groupPanel2 = BindControl(*this, "GroupPanel2");
    m_groupPanel5 = BindControl(*this, "GroupPanel5");
    for (int i = 0; i < 4; ++i)
        BindControl(*this, "VLinePanel" + std::to_string(i));
    m_vLinePanel2 = BindControl(*this, "VLinePanel2");
    m_stdPanel = BindControl(*this, "StdPanel");
    ShowControl(m_stdPanel, false);
    static const char* const kNetFlowLabels[] = { "NetFlow1Label", "NetFlow3Label", "NetFlow10Label" };
    for (int i = 0; i < 3; ++i) {
        m_netFlowLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, kNetFlowLabels[i]);
        // The three figures are the members of the money-flow reply named by these texts (the
        // day's inflow, outflow and net): each is captioned with the name of what it shows.
        if (auto* caption = BindControlAs<VC_Label>(*this, std::string(kNetFlowLabels[i]) + "Caption"))
            caption->SetCaption(GetString(kMoneyFlowMemberTexts[i]));
    }
    m_financingLabel = BindControlAs<VC_Label>(*this, "FinancingLabel");
    m_marginLabel = BindControlAs<VC_Label>(*this, "MarginLabel");
    m_corporateLabel = BindControlAs<VC_Label>(*this, "CorporateLabel");
    m_foreignLabel = BindControlAs<VC_Label>(*this, "ForeignLabel");
    m_trustLabel = BindControlAs<VC_Label>(*this, "TrustLabel");
    m_selfLabel = BindControlAs<VC_Label>(*this, "SelfLabel");
    m_sumLabel = BindControlAs<VC_Label>(*this, "SumLabel");
    m_futureList = BindControlAs<VC_Listbox>(*this, "FutureListBox");
    handlers(m_futureList, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int item, const Rect& cell) {
            if (auto* box = dynamic_cast<VC_Listbox*>(list))
                DrawFutureItem(*box, item, cell);
        };
    });
    OnControlClick(BindControl(*this, "ViewFutureButton"), [this](VC_Control*) { OnViewFuturesClicked(); });
    m_updateLabel = BindControlAs<VC_Label>(*this, "UpdateLabel");
    m_figuresDayLabel = BindControlAs<VC_Label>(*this, "FiguresDayLabel");
    BindControl(*this, "TXFUpdateLabel");
    for (int i = 0; i < 6; ++i)
        m_realTimeLabels[static_cast<std::size_t>(i)] = BindControlAs<VC_Label>(*this, "RealLabel" + std::to_string(i));
    m_xPanel = BindControl(*this, "XPanel");
    m_xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    hide({ m_xPanel, m_xLabel, BindControl(*this, "YPanel"), BindControl(*this, "YLabel") });
    m_contributionPanel = BindControl(*this, "ItemListPanel");
    handlers(m_contributionPanel, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control* panel, int, int x, int y) { OnContributionPanelDown(*panel, x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawContributionPanel(*panel); };
    });
    m_lineTemplate = BindControl(*this, "LinePanel");
    m_rankTemplate = BindControlAs<VC_Label>(*this, "RankLabel");
    m_nameTemplate = BindControlAs<VC_Label>(*this, "NameLabel");
    m_pointTemplate = BindControlAs<VC_Label>(*this, "PointLabel");
    hide({ m_lineTemplate, m_rankTemplate, m_nameTemplate, m_pointTemplate });
    OnControlClick(BindControl(*this, "ViewContribButton"), [this](VC_Control*) { OnViewContributionClicked(); });
    for (const char* name : { "InfoButton", "InfoButton2" })
        OnControlClick(BindControl(*this, name), [this](VC_Control* button) { OnInfoClicked(button); });
    for (int i = 0; i < 2; ++i) {
        m_contributionButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, "ContribButton" + std::to_string(i));
        OnControlClick(m_contributionButtons[static_cast<std::size_t>(i)],
            [this](VC_Control* button) { OnContributionTabClicked(button); });
    }
}

bool MarketUI::ShouldRequest(const std::string& stamp, bool preOpen)
{
    if (TradingDay()) {
        if (IsTaiwanTime0900To1330())
            return true;
        if (preOpen && (IsTaiwanTime0825To0829() || IsTaiwanTime0830To0859()))
            return false;
        // The session's final figures come with its close: data loaded before it is asked for once
        // more after it, as a page opened then would ask.
        if (!stamp.empty() && IsTaiwanTimeAtOrAfter(13, 31) && stamp < StampOfToday(13, 30))
            return true;
    }
    return stamp.empty();
}

void MarketUI::ResetCountdowns(float sectorLong)
{
    m_sectorLongCountdown = sectorLong;
    m_sectorShortCountdown = 0;
    m_moneyFlowCountdown = 0.15f;
    m_corporateCountdown = 0.2f;
    m_marketCorporateCountdown = 0.2f;
    m_etfHoldingsCountdown = 0.25f;
    m_stockFuturesPoll.Start(0.5f);
    m_upDownCountdown = 0.3f;
    m_institutionalCheckCountdown = kRequestPeriod;
    m_sectorStamp.clear();
    m_moneyFlowStamp.clear();
    m_upDownStamp.clear();
}

void MarketUI::OnShow(bool shown)
{
    if (!shown)
        return;
    for (const char* name : { "NetRatioButton", "SpreadButton", "FullButton", "Top50Button", "ViewContribButton", "ViewButton" })
        ShowControl(BindControl(*this, name), true);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    AttachListScroller(nullptr);
    m_charts.ClearPoints();
    ForgetAllIds();
    // The rows come again with the ranking asked for now; their streams stay until it says which go.
    m_futureRows.clear();
    m_largestBucketCount = 0;
    m_trendAxisTop = 0;
    m_futuresSortCountdown = 0.1f;
    m_futuresRefreshCountdown = 0;
    m_weightRefreshCountdown = 0.1f;
    m_trendHover = false;
    if (m_futureList) {
        // The columns follow the list's width by the fractions of its hint.
        std::istringstream fractions(m_futureList->GetHint());
        int column = 0;
        for (float fraction = 0; fractions >> fraction; ++column)
            m_futureList->SetColumnWidth(column, static_cast<int>(static_cast<float>(m_futureList->GetWidth()) * fraction));
    }
    ResetCountdowns(0.1f);
    m_realTimeCountdown = 1;
    m_hoursShown = -1;
}

void MarketUI::KeepOnlyListed(
    std::vector<std::string>& held, std::vector<std::string> listed, const std::function<void(const std::string&)>& release)
{
    for (const std::string& key : held) {
        if (std::find(listed.begin(), listed.end(), key) == listed.end())
            release(key);
    }
    held = std::move(listed);
}

void MarketUI::ForgetAllIds()
{
    m_charts.ForgetIndexIds();
    m_charts.ForgetFutureIds();
    for (std::string& id : m_contributionIds)
        id.clear();
}

void MarketUI::RefreshRealTimeLabels()
{
    const bool live = TradingDay() && IsTaiwanTimeAtOrAfter(9, 0) && IsTaiwanTimeAtOrBefore(13, 29);
    for (std::size_t i = 0; i < m_realTimeLabels.size(); ++i) {
        VC_Label* label = m_realTimeLabels[i];
        // The institutional panel's figures come after the close: it is live only beside today's.
        const bool shown = live && (i != kInstitutionalRealTimeLabel || InstitutionalFiguresOfToday());
        if (label)
            label->SetCaption(shown ? label->GetHint() : std::string());
    }
}

bool MarketUI::InstitutionalFiguresDue() const
{
    return TradingDay() && IsTaiwanTimeAtOrAfter(15, 0) && !InstitutionalFiguresOfToday();
}

bool MarketUI::InstitutionalFiguresOfToday() const
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    char today[40];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return !m_institutionalDay.empty() && m_institutionalDay == today;
}

int MarketUI::HoursShownBy()
{
    const bool tradingDay = TradingDay();
    return static_cast<int>(QuoteHoursAt(tradingDay)) * 2 + (FutureChangeHidden(tradingDay) ? 1 : 0);
}

void MarketUI::FollowTheHours()
{
    RefreshRealTimeLabels();
    m_charts.ShowQuotesAgain();
    for (MarketWeightRow& row : m_weightRows) {
        if (!row.subscriptionId.empty())
            RefreshWeightRow(row);
    }
    for (MarketFutureRow& row : m_futureRows) {
        if (!row.subscriptionId.empty())
            RefreshFutureRow(row);
    }
    m_futuresRefreshCountdown = kNextFrame;
    // From 08:25 of a trading day the finished session's sector flows and up/down counts are gone
    // (the gate asks for none till the open), as they are from a page opened then.
    if (IsBeforeTheOpen(QuoteHoursAt(TradingDay()))) {
        m_sectorRows.clear();
        ClearUpDown();
    }
}

void MarketUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // A figure whose look follows the hour (a change that counts only from the open, a session's
    // live marks, a pre-opening's "- -") is shown again as the hour turns, not only at its stream's
    // next message, and at a show after hours the page spent hidden.
    if (const int hours = HoursShownBy(); hours != m_hoursShown) {
        m_hoursShown = hours;
        FollowTheHours();
    }
    if (m_sortedListsShown == SortedListsShown::Drawn) {
        m_sortedListsShown = SortedListsShown::Logged;
        std::printf("market: overview lists sorted\n");
        std::fflush(stdout);
    }
    if (RunsOut(m_realTimeCountdown, seconds)) {
        RefreshRealTimeLabels();
        m_realTimeCountdown = kRealTimePeriod;
    }
    if (GameCenter* hub = CurrentHub())
        RunCountdowns(seconds, *hub);
    SubscribeStreams();
    if (RunsOut(m_futuresRefreshCountdown, seconds))
        RefreshFutureList();
    if (RunsOut(m_futuresSortCountdown, seconds)) {
        if (!m_futureRows.empty()) {
            // Rows of equal volume stand in the future table's order, whatever order the ranking
            // of another hour gave them, so that a list kept open sorts as one opened afresh.
            std::sort(m_futureRows.begin(), m_futureRows.end(), [](const MarketFutureRow& a, const MarketFutureRow& b) {
                if (a.totalVolume != b.totalVolume)
                    return a.totalVolume > b.totalVolume;
                return a.tableOrder < b.tableOrder;
            });
            RefreshFutureList();
            m_futuresSortedQuoted = std::all_of(m_futureRows.begin(), m_futureRows.end(),
                [](const MarketFutureRow& row) { return row.referencePrice > 0; });
        }
        m_futuresSortCountdown = kListPeriod;
    }
    if (RunsOut(m_weightRefreshCountdown, seconds)) {
        SortWeightRows();
        m_weightSortedQuoted = !m_weightRows.empty()
            && std::all_of(m_weightRows.begin(), m_weightRows.end(), [](const MarketWeightRow& row) { return row.quoted; });
        m_weightRefreshCountdown = kListPeriod;
    }
}

void MarketUI::RunCountdowns(float seconds, GameCenter& hub)
{
    const std::string tag = GetClassName();
    if (RunsOut(m_sectorLongCountdown, seconds)) {
        if (ShouldRequest(m_sectorStamp, true))
            hub.RequestMainSectorLongRanking(false, tag);
        m_sectorLongCountdown = kRequestPeriod;
    }
    if (RunsOut(m_sectorShortCountdown, seconds))
        hub.RequestMainSectorShortRanking(false, tag);
    if (RunsOut(m_etfHoldingsCountdown, seconds)) {
        if (!hub.etf0050Holdings.Get().empty())
            RebuildWeightRows();
        else
            hub.RequestEtf0050Holdings(false, tag);
    }
    if (RunsOut(m_moneyFlowCountdown, seconds)) {
        if (ShouldRequest(m_moneyFlowStamp, false))
            hub.RequestMoneyFlow(false, tag);
        m_moneyFlowCountdown = kRequestPeriod;
    }
    if (m_stockFuturesPoll.Tick(seconds, TradingDay()))
        hub.RequestStockFuturesVolumeRanking(false, tag);
    // The index's institutional row and the market's table are figures of a finished day, which come
    // out after its close: both are asked once a show, together, so that rows held from an earlier show
    // (of an older day) never stand beside a newer table. What the hub holds is shown meanwhile.
    if (RunsOut(m_corporateCountdown, seconds)) {
        LockedRecordList<GameCenter::CorporateData>& rows = hub.corporateLists[1];
        const std::string market = GetString(kMarketSymbolText);
        // The market's list may hold another index's rows, which are not this market's figures; it
        // takes the one reply its key names.
        if (HeldFor(rows, market, 1))
            ShowInstitutionalFigures();
        AwaitReplyFor(rows, market);
        hub.RequestCorporateData(market, 1, false, false, tag);
    }
    if (RunsOut(m_marketCorporateCountdown, seconds)) {
        if (HasRows(hub.marketCorporateList))
            ShowInstitutionalFigures();
        hub.RequestMarketCorporateData(false, tag);
    }
    // A finished day's figures come out at 15:00 of that day: while the panel shows an older day's
    // (and neither half waits for its own repeat), both are asked again together each period.
    if (RunsOut(m_institutionalCheckCountdown, seconds)) {
        if (InstitutionalFiguresDue() && m_olderInstitutional == OlderInstitutional::None && m_corporateCountdown <= 0
            && m_marketCorporateCountdown <= 0)
            m_corporateCountdown = m_marketCorporateCountdown = kNextFrame;
        m_institutionalCheckCountdown = kRequestPeriod;
    }
    if (RunsOut(m_upDownCountdown, seconds)) {
        if (ShouldRequest(m_upDownStamp, true))
            hub.RequestUpDownCount(false, tag);
        m_upDownCountdown = kRequestPeriod;
    }
}

void MarketUI::SubscribeStreams()
{
    ScreenSubscriptions& subscriptions = Subscriptions();
    m_charts.Subscribe(subscriptions);
    for (std::size_t i = 0; i < m_contributionIds.size(); ++i) {
        if (!m_contributionIds[i].empty())
            continue;
        m_contributionIds[i] = subscriptions.Index(m_contributionDestinations[i]);
        const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(m_contributionDestinations[i]);
        if (record && !record->IsEmpty())
            OnIndexStreamMessage(m_contributionIds[i]);
    }
    for (MarketFutureRow& row : m_futureRows) {
        if (!row.subscriptionId.empty())
            continue;
        row.subscriptionId = subscriptions.Future(row.key, row.destination);
        if (RefreshFutureRow(row))
            m_futuresRefreshCountdown = kNextFrame;
    }
    for (MarketWeightRow& row : m_weightRows) {
        if (!row.subscriptionId.empty())
            continue;
        row.subscriptionId = subscriptions.Quote(row.symbol);
        RefreshWeightRow(row);
    }
}

void MarketUI::RefreshToken()
{
    if (GameCenter* hub = CurrentHub())
        hub->RequestAuthToken(true, {});
}

void MarketUI::OnReply(int id, int code, bool& handled)
{
    // The countdown a failed reply retries (none: the ranking's poll), and whether the reply is
    // marked handled.
    struct Reply {
        int id;
        float MarketUI::*countdown;
        bool handled;
    };
    static const Reply kReplies[] = {
        { EventMoneyFlowReady, &MarketUI::m_moneyFlowCountdown, false },
        { EventSectorLongRankingReady, &MarketUI::m_sectorLongCountdown, true },
        { EventSectorShortRankingReady, &MarketUI::m_sectorShortCountdown, true },
        { EventEtf0050HoldingsReady, &MarketUI::m_etfHoldingsCountdown, true },
        { EventUpDownCountReady, &MarketUI::m_upDownCountdown, true },
        { EventUpDownTrendlineReady, &MarketUI::m_upDownCountdown, true },
        { EventCorporateDataReady, &MarketUI::m_corporateCountdown, true },
        { EventMarketCorporateDataReady, &MarketUI::m_marketCorporateCountdown, false },
        { EventStockFuturesVolumeRankingReady, nullptr, true },
    };
    const Reply* reply = nullptr;
    for (const Reply& candidate : kReplies) {
        if (candidate.id == id)
            reply = &candidate;
    }
    if (!reply)
        return;
    if (reply->handled)
        handled = true;
    if (code == kUnauthorized) {
        RefreshToken();
        return;
    }
    if (code != 0) {
        // A refused ranking is asked again whatever the hour, as the page's own ask is.
        const float pause = m_refusedRetry.Refused();
        if (reply->countdown)
            this->*(reply->countdown) = pause;
        else
            m_stockFuturesPoll.Start(pause);
        return;
    }
    m_refusedRetry.Answered();
    switch (id) {
    case EventMoneyFlowReady:
        m_moneyFlowStamp = NowStamp();
        break;
    case EventSectorLongRankingReady:
        m_sectorShortCountdown = kNextFrame;
        break;
    case EventSectorShortRankingReady:
        RebuildSectorRows();
        m_sectorStamp = NowStamp();
        break;
    case EventEtf0050HoldingsReady:
        RebuildWeightRows();
        break;
    case EventUpDownCountReady:
        // The count comes without its trend: the up/down data is loaded only once the trend line
        // asked for now has come too, so that a refused trend line is asked for again after the
        // session as well, with its count.
        RebuildUpDown();
        if (GameCenter* hub = CurrentHub())
            hub->RequestUpDownTrendline(GetClassName(), false);
        break;
    case EventUpDownTrendlineReady:
        RebuildUpDown();
        m_upDownStamp = NowStamp();
        break;
    case EventMarketCorporateDataReady:
    case EventCorporateDataReady:
        ShowInstitutionalFigures();
        // Of two days, the older of the index row and the table is asked for again.
        if (m_olderInstitutional == OlderInstitutional::IndexRow)
            m_corporateCountdown = kRequestPeriod;
        else if (m_olderInstitutional == OlderInstitutional::Table)
            m_marketCorporateCountdown = kRequestPeriod;
        break;
    case EventStockFuturesVolumeRankingReady:
        RebuildFutureRows();
        break;
    default:
        break;
    }
}

void MarketUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventFutureMessageReady:
        if (!message.text.empty() && message.text == m_charts.TxfQuoteId()) {
            m_charts.ShowTxfQuote();
            m_futuresRefreshCountdown = kNextFrame;
        } else {
            if (OnFutureRowMessage(message.text))
                m_futuresRefreshCountdown = kNextFrame;
        }
        break;
    case EventFuture3012Ready:
        if (!message.text.empty() && message.text == m_charts.TxfKBarId())
            m_charts.RefreshTxfChart();
        break;
    case EventFutureStreamError:
        m_charts.ForgetFutureIds();
        for (MarketFutureRow& row : m_futureRows)
            row.subscriptionId.clear();
        break;
    case EventStockStreamReady:
        for (MarketWeightRow& row : m_weightRows) {
            if (!row.subscriptionId.empty() && row.subscriptionId == message.text)
                RefreshWeightRow(row);
        }
        break;
    case EventStockStreamError:
        // The pools keep held keys subscribed themselves: the rows only take theirs again.
        for (MarketWeightRow& row : m_weightRows)
            row.subscriptionId.clear();
        break;
    case EventIndexStreamReady:
        OnIndexStreamMessage(message.text);
        break;
    case EventIndexStreamError:
        m_charts.ForgetIndexIds();
        for (std::string& id : m_contributionIds)
            id.clear();
        break;
    case EventMoneyFlowFirstValue:
    case EventMoneyFlowSecondValue:
    case EventMoneyFlowThirdValue:
        if (VC_Label* label = m_netFlowLabels[static_cast<std::size_t>(message.id - EventMoneyFlowFirstValue)]) {
            char text[32];
            std::snprintf(text, sizeof text, "%.02f", static_cast<double>(FloatFromEventArgument(message.param1)));
            label->SetCaption(text);
        }
        handled = true;
        break;
    case EventAuthTokenReady:
        if (code == 0)
            ResetCountdowns(0.15f);
        break;
    case EventDailyReset:
        ForgetAllIds();
        m_charts.ClearQuotes();
        // The constituents come again with the holdings asked for now; their streams stay till then.
        m_weightRows.clear();
        // The finished session's sector flows and up/down counts go with it, as a page opened now
        // has none until its first replies (none before the open).
        m_sectorRows.clear();
        ClearUpDown();
        for (MarketFutureRow& row : m_futureRows)
            row.subscriptionId.clear();
        ResetCountdowns(0.15f);
        break;
    case EventSectorLongRankingReady:
    case EventSectorShortRankingReady:
        // Another page's sector rankings are not the overview's.
        if (message.text == GetClassName())
            OnReply(message.id, code, handled);
        break;
    default:
        OnReply(message.id, code, handled);
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void MarketUI::FitBackground(int width, int height)
{
    FitBackgroundToArea(*this, m_bgPanel, width, height);
}

void MarketUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    FitBackground(width, height);
    KeepAnchorAtOrigin(*this);
    if (!m_bgPanel || !m_bgBasePanel)
        return;
    const int baseBottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    m_charts.StackBands(*m_bgBasePanel, baseBottom);
    const int spacing = m_stdPanel ? m_stdPanel->GetHeight() : 0;
    if (m_groupPanel2) {
        m_groupPanel2->SetHeight(baseBottom - m_groupPanel2->GetTop());
        const int bottom = m_groupPanel2->GetTop() + m_groupPanel2->GetHeight() - spacing;
        for (VC_Control* control : { m_weightPanel, m_vLinePanel2 }) {
            if (control)
                control->SetHeight(bottom - control->GetTop());
        }
    }
    if (m_groupPanel5) {
        m_groupPanel5->SetHeight(baseBottom - m_groupPanel5->GetTop());
        if (m_futureList)
            m_futureList->SetHeight(m_groupPanel5->GetTop() + m_groupPanel5->GetHeight() - spacing - m_futureList->GetTop());
    }
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
}
