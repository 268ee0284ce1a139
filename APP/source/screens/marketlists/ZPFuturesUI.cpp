// The spread page's life: binding, loading on show, the per-frame refresh of the pairs' quotes,
// the replies and stream events, the two modes and the fit to the main frame.
#include "screens/marketlists/ZPFuturesUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "data/MatchCopies.h"
#include "data/StockPreset.h"
#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/DravelFutureStomp.h"
#include "stream/FutureMessageTarget.h"
#include "stream/StreamEvents.h"
#include "stream/TukStockStompClient.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int kToolbarButtons = 13;
constexpr float kFirstRequest = 0.5f;
constexpr int kMarketDataToken = 1;
constexpr int kFutureTopic = 3112;
// Tabs 0 to 10 stand edge to edge left of tab 11.
constexpr int kPackedTabs = 11;

// A trading day from 09:00 to the end of the stocks' session.
bool StockSessionRuns()
{
    // Without a hub the day doesn't count as a trading day.
    const GameCenter* hub = MainHub();
    return NextSessionPollRound(true, hub && hub->TradesToday(), 13, 35, ZPFuturesUI::kSilentSeconds).ask;
}

} // namespace

ZPFuturesUI::ZPFuturesUI()
{
    strategyFeedEnabled = false;
}

ZPFuturesUI::~ZPFuturesUI() = default;

// Binds the layout's controls by name, gathers those the page can't do without, and refuses
// creation when one is missing. Later code may therefore use the required controls without a test.
void ZPFuturesUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    // Both item lists get the same handlers, which receive the control and can tell the lists
    // apart by it. The handlers capture the page and not this local lambda, so they outlive it.
    const auto bindList = [this](VC_Control* panel) {
        InstallHandlers(panel, [this](ControlHandlers& h) {
            h.OnMouseDown = [this](VC_Control* c, int, int x, int y) { OnListMouseDown(c, x, y); };
            h.OnMouseMove = [this](VC_Control*, int x, int y) { GetScrollCtrl().OnPointerMove(x, y); };
            h.OnMouseUp = [this](VC_Control* c, int, int x, int y) { OnListMouseUp(c, x, y); };
            h.OnPaint = [this](VC_Control* c) { PaintList(c); };
        });
    };
    listPanel = BindControl(*this, "ListPanel");
    titlePanel = BindControl(*this, "TitlePanel");
    linePanel = BindControl(*this, "LinePanel");
    newPanel = BindControl(*this, "NewPanel");
    stateLabel = BindControlAs<VC_Label>(*this, "StateLabel");
    contentLabel = BindControlAs<VC_Label>(*this, "ContentLabel");
    nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    industryLabel = BindControlAs<VC_Label>(*this, "IndustryLabel");
    arrowButton = BindControlAs<VC_Button>(*this, "ArrawButton");
    listButton = BindControlAs<VC_Button>(*this, "ListButton");
    OnControlClick(listButton, [this](VC_Control*) { ShowOverview(); });
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        titleLabels[i] = BindControlAs<VC_Label>(*this, "TitleLabel" + std::to_string(i));
        ShowControl(titleLabels[i], false);
    }
    // NewPanel and the title labels are not in this list, so they can be null on a page that was
    // created and need a test before use.
    std::vector<std::pair<std::string, const VC_Control*>> required { { "ListPanel", listPanel },
        { "TitlePanel", titlePanel }, { "LinePanel", linePanel }, { "StateLabel", stateLabel },
        { "ContentLabel", contentLabel }, { "NameLabel", nameLabel }, { "IndustryLabel", industryLabel },
        { "ArrawButton", arrowButton }, { "ListButton", listButton }, { "BgPanel", bgPanel },
        { "BgBasePanel", bgBasePanel }, { "StockListPanel", stockListPanel } };
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        itemListPanels[i] = BindControl(*this, "ItemListPanel" + n);
        bindList(itemListPanels[i]);
        noDataLabels[i] = BindControlAs<VC_Label>(*this, "NoDataLabel" + n);
        noDataTexts[i] = noDataLabels[i] ? noDataLabels[i]->GetCaption() : std::string();
        ShowControl(noDataLabels[i], false);
        typeButtons[i] = BindControlAs<VC_Button>(*this, "TypeButton" + n);
        OnControlClick(typeButtons[i], [this](VC_Control* button) { ShowList(button); });
        funcButtons[i] = BindControlAs<VC_Button>(*this, "FuncButton" + n);
        InstallHandlers(funcButtons[i], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnFuncButtonUp(c); };
        });
        scrollBars[i] = BindControlAs<VC_Scrollbar>(*this, "ScrollBar" + n);
        for (const auto& [name, control] : std::initializer_list<std::pair<std::string, const VC_Control*>> {
                 { "ItemListPanel" + n, itemListPanels[i] }, { "NoDataLabel" + n, noDataLabels[i] },
                 { "TypeButton" + n, typeButtons[i] }, { "FuncButton" + n, funcButtons[i] },
                 { "ScrollBar" + n, scrollBars[i] } })
            required.emplace_back(name, control);
    }
    for (VC_Control* hidden : { linePanel, newPanel, static_cast<VC_Control*>(stateLabel),
             static_cast<VC_Control*>(contentLabel), static_cast<VC_Control*>(nameLabel),
             static_cast<VC_Control*>(industryLabel), static_cast<VC_Control*>(arrowButton) })
        ShowControl(hidden, false);
    // Gathers the missing names, so one message reports them together, as in "the layout lacks
    // ListPanel, LinePanel".
    std::string missing;
    for (const auto& [name, control] : required) {
        if (!control)
            missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) {
        RefuseCreate("the layout lacks " + missing);
        return;
    }
    // Reached only when both item lists and both scroll bars exist.
    for (std::size_t i = 0; i < 2; ++i)
        AddWheelScroll(itemListPanels[i], scrollBars[i]);
}

void ZPFuturesUI::OnClose()
{
    DeletePairs();
    ViewPageframeUI::OnClose();
}

// Gives the streams back and then drops the pairs, in this order because the release needs each
// pair's number. An empty pairs list also tells OnEvent that the next replies are first replies,
// to be cached and not applied.
void ZPFuturesUI::DeletePairs()
{
    // The stock's best five and its future's depth both go by the stock's number.
    for (const auto& pair : pairs)
        ReleaseRowSymbol(pair->stockNo);
    pairs.clear();
}

// Writes the codes as a JSON list under the key: "symbols" with A1 and B2 gives
// {"symbols":["A1","B2"]}. The set keeps them sorted and free of duplicates.
std::string ZPFuturesUI::RequestBody(const char* key, const std::set<std::string>& codes)
{
    std::string body = std::string("{\"") + key + "\":[";
    bool first = true;
    for (const std::string& code : codes) {
        body += (first ? "\"" : ",\"") + code + "\"";
        first = false;
    }
    return body + "]}";
}

// Starts over with both requests. The caches are emptied along with the queues, so RebuildPairs
// waits for two new replies instead of joining a new one to an old one. The queues are filled but
// not started; that is left to the caller.
void ZPFuturesUI::QueueAllCodes()
{
    stockRequests.Clear();
    futureRequests.Clear();
    stockMatchCache.clear();
    futureMatchCache.clear();
    QueueCodes(true);
    QueueCodes(false);
}

// Walks the whole stock table for one side: stock numbers for the stock request, commodity codes
// for the future request. A stock without a commodity code has no future to pair with and is
// passed over. One side can be queued alone, which a refused first reply needs.
void ZPFuturesUI::QueueCodes(bool stocks)
{
    PresetDB& table = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock || stock->CommodityCode.empty())
            continue;
        if (stocks)
            stockRequests.Add(stock->StockNo);
        else
            futureRequests.Add(stock->CommodityCode);
    }
}

// Hiding resets the list type and the sorting, so the page comes back in its starting state.
// Showing drops the old pairs and loads everything anew, as events that arrived while the page was
// hidden were ignored.
void ZPFuturesUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        awaitsToken = false;
        listType = 0;
        sortColumn = { -1, -1 };
        sortDirection = { 0, 0 };
        return;
    }
    if (MainFrameHost* frame = GetMainFrameHost()) {
        frame->SetToolbarButtons(kToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    ShowControl(addButton, true);
    // Stopped before anything else can return, so a request left from the last showing doesn't go
    // out while the page waits for its token.
    stockRequests.Stop();
    futureRequests.Stop();
    resortTimer = 0;
    DeletePairs();
    GameCenter* hub = Hub();
    if (!hub)
        return;
    // Without the token nothing is loaded yet; EventLecturerTokenReady finds this flag set and
    // carries on with LoadLists.
    awaitsToken = hub->lecturerLogicToken.Get().empty();
    if (awaitsToken) {
        hub->RequestLecturerLogicAuth(GetClassName());
        return;
    }
    LoadLists();
}

// Fills the queues, shows the overview while the pairs are still empty, and then starts both
// requests after a short delay. The pairs appear when both replies are in.
void ZPFuturesUI::LoadLists()
{
    QueueAllCodes();
    ShowOverview();
    stockRequests.Start(kFirstRequest);
    futureRequests.Start(kFirstRequest);
}

// Keeps the pair's best-five stream taken, asks for a new match some time after the stream spoke,
// and gives up a stream that stays silent. False means that the stock queue is full and goes out
// this frame, so Update must stop its round over the pairs.
bool ZPFuturesUI::RefreshStockSide(StockFuturesPair& pair, float seconds)
{
    // The pairs' streams go through the page's set, which lets go of them when the page hides; they
    // are taken every frame, as the page frame lets go of every other symbol's keys when it opens a
    // stock.
    const bool fresh = pair.best5Id.empty();
    pair.best5Id = Subscriptions().BestFive(pair.stockNo);
    if (fresh) {
        // Levels the stream brought already (another screen holds the stock) show at once.
        if (TukStockStompClient::FindSubscription(pair.stockNo)) {
            pair.ApplyBest5();
            pair.stockRefreshTimer = kRefreshDelay;
        }
        // The silence is counted from the moment the stream is taken, and a fresh pair does
        // nothing more this frame.
        pair.silentSeconds = 0;
        return true;
    }
    // Each stream message sets this timer back to kRefreshDelay, so a burst of messages ends in
    // one match request, sent once the stream has been quiet for that long.
    if (pair.stockRefreshTimer > 0) {
        pair.stockRefreshTimer -= seconds;
        if (pair.stockRefreshTimer <= 0) {
            // The future's code is queued along with the stock's, so the two matches are renewed
            // together. The result is kept until both are in, as an early return would leave the
            // future out.
            const bool full = stockRequests.Add(pair.stockNo);
            futureRequests.Add(pair.commodityCode);
            if (full) {
                stockRequests.SendThisFrame(seconds);
                return false;
            }
        }
    }
    // Once a match or a best five has arrived for the pair, its silence is no longer counted.
    if (!pair.hasStockData) {
        pair.silentSeconds += seconds;
        // A stream silent too long in the session is given back and taken again on the next frame.
        // Outside it a silent stock is one with nothing to tell until its next session (suspended,
        // not traded): it stays taken and its count starts over, instead of being given back and
        // taken again every 10 s through the night.
        if (pair.silentSeconds > kSilentSeconds && !StockSessionRuns())
            pair.silentSeconds = 0;
        if (pair.silentSeconds > kSilentSeconds) {
            // The release covers the future's depth too, so both ids are cleared; an empty id is
            // what makes each side take its stream again as fresh.
            ReleaseRowSymbol(pair.stockNo);
            pair.best5Id.clear();
            pair.futureSubId.clear();
        }
    }
    return true;
}

// The future's counterpart of RefreshStockSide, with the same timer and the same meaning of false.
// It doesn't count silence; when the stock side gives up its stream, the cleared futureSubId makes
// this side fresh again.
bool ZPFuturesUI::RefreshFutureSide(StockFuturesPair& pair, float seconds)
{
    const bool fresh = pair.futureSubId.empty();
    pair.futureSubId = Subscriptions().Future(pair.futureSubName, pair.futureDestination);
    if (fresh) {
        if (DravelFutureStomp::FindSubscription(pair.futureDestination)) {
            pair.ApplyFutureDepth();
            pair.futureRefreshTimer = kRefreshDelay;
        }
        return true;
    }
    if (pair.futureRefreshTimer > 0) {
        pair.futureRefreshTimer -= seconds;
        if (pair.futureRefreshTimer <= 0) {
            if (futureRequests.Add(pair.commodityCode)) {
                futureRequests.SendThisFrame(seconds);
                return false;
            }
        }
    }
    return true;
}

// Runs the pairs first, so codes they queue can go out with SendPending in the same frame, and
// lays the lists out last, when a resort is due.
void ZPFuturesUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    for (const auto& pair : pairs) {
        // A full queue ends the round at once: the future side of that pair and the pairs after it
        // wait for the next frame, and nothing more is added before the queue is sent.
        if (!RefreshStockSide(*pair, seconds) || !RefreshFutureSide(*pair, seconds))
            break;
    }
    SendPending(seconds);
    if (resortTimer > 0) {
        // Runs out once and then rests at or below 0 until ApplyFutureMatches sets it again.
        // Replies that follow each other closely share one layout.
        resortTimer -= seconds;
        if (resortTimer <= 0)
            SortAndLayout();
    }
}

// Sends whichever queue is due this frame; Tick gives an empty set when there is nothing to send.
void ZPFuturesUI::SendPending(float seconds)
{
    GameCenter* hub = Hub();
    bool unsent = false;
    const std::set<std::string> stockCodes = stockRequests.Tick(seconds);
    if (!stockCodes.empty() && hub)
        unsent = !hub->RequestMatch(RequestBody("symbols", stockCodes), 1, false, GetClassName()) || unsent;
    const std::set<std::string> commodityCodes = futureRequests.Tick(seconds);
    // The request stands left of the ||, so it is made even when the stock request has already
    // failed.
    if (!commodityCodes.empty() && hub)
        unsent = !hub->RequestStockFuturesMatch(RequestBody("codes", commodityCodes), false, GetClassName()) || unsent;
    // The hub sends nothing without its market-data token, which it renews: without pairs nothing
    // would ask again, so the token asks for both lists.
    if (unsent && pairs.empty())
        quotesAwaitToken = true;
}

// Matches each reply or stream message to its pair and hands it on to the base page. A hidden page
// ignores events, the base's share included, and catches up by loading anew in OnShow.
void ZPFuturesUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    switch (message.id) {
    case EventBestFiveReady:
        // The id is the one BestFive gave the pair, so at most one pair is served and the search
        // stops there.
        for (const auto& pair : pairs) {
            if (pair->best5Id == message.text) {
                pair->ApplyBest5();
                pair->stockRefreshTimer = kRefreshDelay;
                break;
            }
        }
        break;
    case EventFuture3112Ready: {
        FutureMessageTarget target(message.text);
        for (const auto& pair : pairs) {
            // A pair that has no future stream at the moment has an empty id and is left out of
            // the comparison.
            if (!pair->futureSubId.empty() && target.IsOf(pair->futureSubId, pair->futureDestination)) {
                pair->ApplyFutureDepth();
                pair->futureRefreshTimer = kRefreshDelay;
                break;
            }
        }
        break;
    }
    case EventBestFiveStreamError:
        // An empty id makes RefreshStockSide take the stream again on the next frame.
        for (const auto& pair : pairs)
            pair->best5Id.clear();
        break;
    case EventMatchReady1:
    case EventStockFuturesMatchReady:
        if (error == 0) {
            const bool stocks = message.id == EventMatchReady1;
            firstReplyPause[stocks ? 0 : 1].Answered();
            // With pairs standing, a reply updates them in place. Without pairs it is one of the
            // two first replies: it is cached, and RebuildPairs builds nothing until the other one
            // is there too.
            if (!pairs.empty()) {
                stocks ? ApplyStockMatches() : ApplyFutureMatches();
            } else {
                stocks ? CacheStockMatches() : CacheFutureMatches();
                RebuildPairs();
            }
        } else if (error == 401 && hub) {
            // Standing pairs ask again through their own timers. Without pairs the flag makes the
            // renewed token ask for both lists; a flag already set stays set.
            quotesAwaitToken = quotesAwaitToken || pairs.empty();
            hub->RenewRefusedToken(kMarketDataToken, GetClassName());
        } else if (error != 401 && pairs.empty()) {
            // A first reply refused: no pair stands to ask again, so its whole list is asked again
            // at the refusal pace (the other's reply, when it came, stays cached).
            const bool stocks = message.id == EventMatchReady1;
            QueueCodes(stocks);
            (stocks ? stockRequests : futureRequests).Start(firstReplyPause[stocks ? 0 : 1].Refused());
        }
        break;
    // The flag is taken back only when the token arrived without an error, so after a failed
    // renewal it still waits for the next one.
    case EventAuthTokenReady:
        // Without both first replies no pair stands, and no pair asks again: the new token asks
        // for both lists as the showing did.
        if (error == 0 && std::exchange(quotesAwaitToken, false) && pairs.empty()) {
            QueueAllCodes();
            stockRequests.Start(kFirstRequest);
            futureRequests.Start(kFirstRequest);
        }
        break;
    case EventLecturerTokenReady:
        // Without the token the page asked for nothing; the lists load now instead of at the next showing.
        if (error == 0 && awaitsToken && hub && !hub->lecturerLogicToken.Get().empty()) {
            awaitsToken = false;
            LoadLists();
        }
        break;
    // The waiting flags are dropped because both lists are asked for here anyway. Standing pairs
    // are kept and updated by the replies; without pairs the replies build them.
    case EventDailyReset:
        awaitsToken = false;
        quotesAwaitToken = false;
        QueueAllCodes();
        ReenterMode();
        stockRequests.Start(kFirstRequest);
        futureRequests.Start(kFirstRequest);
        break;
    default:
        break;
    }
    // The base follows after the page's own handling, and the tabs are hidden after it, since
    // hiding them earlier would be undone when it builds them.
    ViewPageframeUI::OnEvent(message, handled);
    // The frame builds its tabs anew on a refreshed stock table; the overview has none.
    if (message.id == EventStockPresetsRefreshed && !InAnalysisMode())
        HideAnalysisTabs();
}

// Replaces the whole cache with the texts of the latest reply, which RebuildPairs looks up by
// stock number.
void ZPFuturesUI::CacheStockMatches()
{
    if (GameCenter* hub = Hub())
        stockMatchCache = MatchTexts(hub->matchLists[0]);
}

// The same for the futures, looked up by commodity code.
void ZPFuturesUI::CacheFutureMatches()
{
    if (GameCenter* hub = Hub())
        futureMatchCache = MatchTexts(hub->stockFuturesMatchList);
}

// Gives each match to the one pair with that stock number. The lists are not judged again here;
// that is done in ApplyFutureMatches, whose codes are queued together with the stocks'.
void ZPFuturesUI::ApplyStockMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    for (const auto& [symbol, text] : CopyMatches(hub->matchLists[0])) {
        for (const auto& pair : pairs) {
            if (pair->stockNo == symbol) {
                pair->ApplyStockMatch(text);
                break;
            }
        }
    }
}

// Applies the futures' matches, judges membership anew for the pairs that got one, and sets the
// timer that lays the lists out again. By then the gaps already hold the latest depth, because the
// streams recompute them as they speak.
void ZPFuturesUI::ApplyFutureMatches()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    const auto matches = CopyMatches(hub->stockFuturesMatchList);
    for (const auto& [symbol, text] : matches) {
        for (const auto& pair : pairs) {
            // The reply's symbol holds the commodity code as a part, so "ABCF5" belongs to the
            // pair with code "ABC".
            if (symbol.find(pair->commodityCode) != std::string::npos) {
                pair->ApplyFutureMatch(text);
                pair->UpdateMembership();
                break;
            }
        }
    }
    // An empty reply changes nothing, so it starts no layout.
    if (!matches.empty())
        resortTimer = kRefreshDelay;
}

// Called after each first reply and does nothing until both caches are filled. It then makes one
// pair for each stock that has a commodity code and is no ETF, and fills it from the cached texts.
void ZPFuturesUI::RebuildPairs()
{
    if (stockMatchCache.empty() || futureMatchCache.empty())
        return;
    DeletePairs();
    PresetDB& stocks = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = stocks.FindFirstFrom(nullptr, 0, cursor); record; record = stocks.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock || stock->IsETF > 0 || stock->CommodityCode.empty())
            continue;
        auto pair = std::make_unique<StockFuturesPair>();
        // The future's stream is taken under the stock's number too, which is why DeletePairs can
        // release both with that one number.
        pair->stockNo = pair->futureSubName = stock->StockNo;
        pair->stockName = stock->Name;
        pair->industry = stock->Classification;
        pair->commodityCode = stock->CommodityCode;
        // The topic's text followed by the commodity code; the futures stream finds its
        // subscription by this same string.
        pair->futureDestination = GetString(kFutureTopic) + stock->CommodityCode;
        pair->stateText = stock->InDisposal > 0 ? "c" : "";
        // A stock missing from a reply still gets its pair, with the prices left at 0.
        if (const auto text = stockMatchCache.find(stock->StockNo); text != stockMatchCache.end())
            pair->ApplyStockMatch(text->second);
        if (const auto text = futureMatchCache.find(stock->CommodityCode); text != futureMatchCache.end())
            pair->ApplyFutureMatch(text->second);
        // The texts bring last prices but no bids or asks, which come from the streams. The gaps
        // of a new pair are therefore 0 and it joins a list only when a later future match judges
        // it again.
        pair->UpdateMembership();
        pairs.push_back(std::move(pair));
    }
    // Shows the new pairs in the mode the page is in, so a list that is open stays open.
    ReenterMode();
    std::printf("stock futures spread: %zu pairs, %zu premium, %zu discount\n", pairs.size(),
        static_cast<std::size_t>(std::count_if(pairs.begin(), pairs.end(), [](const auto& p) { return p->inList[0]; })),
        static_cast<std::size_t>(std::count_if(pairs.begin(), pairs.end(), [](const auto& p) { return p->inList[1]; })));
    std::fflush(stdout);
}

// The mode is not stored anywhere else: ShowList shows this button and ShowOverview hides it, so
// showing or hiding it in another place would switch the mode.
bool ZPFuturesUI::InAnalysisMode() const
{
    return listButton && listButton->IsVisible();
}

void ZPFuturesUI::ReenterMode()
{
    if (InAnalysisMode())
        ShowList(typeButtons[static_cast<std::size_t>(listType)], true);
    else
        ShowOverview();
}

// The mode with both lists side by side. The analysis side is put away: the stock list is emptied
// and hidden, no tab is selected, and the tabs disappear.
void ZPFuturesUI::ShowOverview()
{
    ShowControl(listButton, false);
    for (VC_Control* control : { static_cast<VC_Control*>(typeButtons[0]), static_cast<VC_Control*>(typeButtons[1]),
             listPanel, static_cast<VC_Control*>(funcButtons[0]), static_cast<VC_Control*>(funcButtons[1]),
             itemListPanels[0], itemListPanels[1], titlePanel, static_cast<VC_Control*>(scrollBars[0]),
             static_cast<VC_Control*>(scrollBars[1]) })
        ShowControl(control, true);
    SortAndLayout();
    if (ViewStockUI* list = GetStockList()) {
        list->SetStockList({});
        list->SetVisible(false);
    }
    SelectAnalysisTab(nullptr);
    HideAnalysisTabs();
}

// The analysis mode: hides the overview's controls and puts the chosen list's stocks into the
// stock list, with the first tab open. With again set it refreshes a list that is already open and
// keeps its place; otherwise the current symbol is reset.
void ZPFuturesUI::ShowList(VC_Control* typeButton, bool again)
{
    // The first test keeps a null button from matching a missing second button; a null falls to
    // list 0.
    listType = typeButton && typeButton == typeButtons[1] ? 1 : 0;
    for (VC_Control* control : { listPanel, static_cast<VC_Control*>(funcButtons[0]),
             static_cast<VC_Control*>(funcButtons[1]), itemListPanels[0], itemListPanels[1], titlePanel,
             static_cast<VC_Control*>(scrollBars[0]), static_cast<VC_Control*>(scrollBars[1]),
             static_cast<VC_Control*>(typeButtons[0]), static_cast<VC_Control*>(typeButtons[1]),
             static_cast<VC_Control*>(noDataLabels[0]), static_cast<VC_Control*>(noDataLabels[1]),
             static_cast<VC_Control*>(GetTabButton(kBondTabSlot)) })
        ShowControl(control, false);
    ShowControl(listButton, true);
    // Runs before the codes are gathered, as they are taken in the order in which the pairs stand
    // afterwards.
    SortAndLayout();
    std::vector<std::string> codes;
    for (const auto& pair : pairs) {
        if (pair->inList[static_cast<std::size_t>(listType)])
            codes.push_back(pair->stockNo);
    }
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // Must come before SetStockList, which starts the load that the place is kept through.
    if (again)
        list->KeepPlaceThroughNextLoad();
    else
        list->SetCurrentSymbol({});
    list->SetStockList(codes);
    PlaceStockList();
    list->SetVisible(true);
    // The tabs have to be built before the first of them can be selected.
    BuildTabs(ProductMode());
    SelectAnalysisTab(GetTabButton(0));
}

// Fits the page to the frame's content height. The background panel is sized first, and the other
// heights follow from its bottom edge; the lists are laid out near the end, once their panels have
// their new sizes.
void ZPFuturesUI::FitToMainFrame()
{
    if (!bgPanel)
        return;
    // Without a main frame the panel's own size is used, which leaves its height unchanged.
    Rect content { 0, 0, bgPanel->GetWidth(), bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    bgPanel->SetHeight(content.bottom - content.top);
    if (listPanel)
        listPanel->SetHeight(content.bottom - content.top);
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    // Each control keeps its top and is stretched to the background's bottom edge: with the bottom
    // at 900, a control at 60 becomes 840 high.
    for (VC_Control* control : { bgBasePanel, stockListPanel, itemListPanels[0], static_cast<VC_Control*>(scrollBars[0]) }) {
        if (control)
            control->SetHeight(bottom - control->GetTop());
    }
    // The second list and its bar copy the first one's height, so the two sides end level.
    if (itemListPanels[0] && itemListPanels[1])
        itemListPanels[1]->SetHeight(itemListPanels[0]->GetHeight());
    if (scrollBars[0] && scrollBars[1])
        scrollBars[1]->SetHeight(scrollBars[0]->GetHeight());
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
    if (titlePanel) {
        int x = titlePanel->GetLeft();
        for (VC_Label* title : titleLabels) {
            if (!title)
                continue;
            // The titles are set edge to edge from the panel's left; a missing one takes up no
            // room.
            title->SetLeft(x);
            x += title->GetWidth();
        }
    }
    // Goes from right to left because each tab is placed against its right neighbour, which must
    // already stand. With tab 11 at 800, a tab 10 of width 60 goes to 740 and a tab 9 of width 50
    // to 690.
    for (int i = kPackedTabs - 1; i >= 0; --i) {
        VC_Button* tab = GetTabButton(i);
        VC_Button* next = GetTabButton(i + 1);
        if (tab && next)
            tab->SetLeft(next->GetLeft() - tab->GetWidth());
    }
    // One and a half widths to the left leaves a gap of half a button: a button 20 wide starts 30
    // before tab 0 and ends 10 before it.
    if (VC_Button* first = GetTabButton(0); first && plusButton)
        plusButton->SetLeft(first->GetLeft() - plusButton->GetWidth() * 3 / 2);
    if (descriptionViewer)
        descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
    LayoutList(0);
    LayoutList(1);
    // The stock list is a screen of its own, so it is given the size and place of the panel that
    // stands for it, after that panel was stretched.
    if (ViewStockUI* list = GetStockList(); list && stockListPanel) {
        list->SetSize(stockListPanel->GetWidth(), stockListPanel->GetHeight());
        list->MoveTo(stockListPanel->GetLeft(), stockListPanel->GetTop());
    }
    PlaceShownTabScreen();
}
