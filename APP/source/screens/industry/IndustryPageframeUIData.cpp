// The industry page's data: the countdowns of its update, the replies of the data hub, the sectors
// turned into tiles and treemap rectangles, the grids' cells and the stock list of the chosen
// sector, concept or group.
#include "screens/industry/IndustryPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/IndustryRecords.h"
#include "data/StockListRecords.h"
#include "data/StockPreset.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/MainFrameHost.h"
#include "screens/industry/IndustryTreemap.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/Countdown.h"
#include "shell/PresetDB.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kUnauthorised = 401;
constexpr float kAskNow = 0.001f;
constexpr int kChangeText = 9;

float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

std::unique_ptr<IndustryTile> MakeTile(const GameCenter::Industry& record, int sortIndex)
{
    auto tile = std::make_unique<IndustryTile>();
    tile->key = record.key;
    tile->name = record.name;
    const float amount = Finite(record.amount);
    const float ratio = Finite(record.value68);
    tile->change = Finite(record.value152);
    tile->changePercent = Finite(record.value160);
    if (sortIndex == 0) {
        tile->value = amount;
        FormatAmountWithUnit(static_cast<double>(amount), tile->valueText, 2, true);
    } else {
        tile->value = sortIndex == 1 ? ratio : tile->changePercent;
        tile->valueText = SignedPercentText(static_cast<double>(tile->value), 1, false);
    }
    // A change that shows as zero has no sign: "0.00(0.0%)", never "-0.00(-0.0%)".
    const double change = ShownSign(static_cast<double>(tile->change), 2) == 0 ? 0.0 : static_cast<double>(tile->change);
    tile->changeText = GetString(kChangeText, change) + "("
        + SignedPercentText(static_cast<double>(tile->changePercent), 1, false) + ")";
    return tile;
}

void AppendTiles(LockedRecordList<GameCenter::Industry>& list, int sortIndex, std::vector<std::unique_ptr<IndustryTile>>& tiles)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        if (const RefPtr<GameCenter::Industry> record = list.At(i))
            tiles.push_back(MakeTile(*record, sortIndex));
    }
}

// The listed stocks of a list, in its order.
template <typename Record, typename Symbol>
std::vector<std::string> ListedSymbols(LockedRecordList<Record>& list, Symbol symbolOf)
{
    std::vector<std::string> symbols;
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        const RefPtr<Record> record = list.At(i);
        if (!record)
            continue;
        const std::string& symbol = symbolOf(*record);
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(symbol));
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2))
            symbols.push_back(symbol);
    }
    return symbols;
}

void ReloadGrid(LockedRecordList<GameCenter::IndustryDistrib>& list, const std::string& filter,
    std::vector<IndustryGridItem>& cells)
{
    cells.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(list.Count()); ++i) {
        const RefPtr<GameCenter::IndustryDistrib> record = list.At(i);
        if (!record)
            continue;
        if (filter.empty() || record->name.find(filter) != std::string::npos)
            cells.push_back({ record->name, false });
    }
}

} // namespace

void IndustryPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    GameCenter* hub = Hub();
    // The ranking is asked on a pick and every half minute of the session.
    if (m_sectorPoll.Tick(seconds, IsTradingDay())) {
        if (hub && m_functionMode == 0)
            hub->RequestMainSectorLongRanking(true, SectorTag());
        else if (hub && m_functionMode == 1)
            hub->RequestSectorLongRanking(true, SectorTag());
    }
    if (m_conceptCountdown > 0) {
        m_conceptCountdown -= seconds;
        if (m_conceptCountdown <= 0 && hub) {
            if (hub->conceptList.Count() == 0)
                hub->RequestConcepts(GetClassName(), true);
            else
                ReloadConcepts();
        }
    }
    if (m_groupCountdown > 0) {
        m_groupCountdown -= seconds;
        if (m_groupCountdown <= 0 && hub) {
            if (hub->groupShareList.Count() == 0)
                hub->RequestGroupShares(GetClassName(), true);
            else
                ReloadGroups();
        }
    }
    if (RunsOut(m_stocksCountdown, seconds))
        AskAgain(m_stocksEvent);
    if (RunsOut(m_summaryCountdown, seconds))
        AskAgain(EventSectorSummaryReady);
}

void IndustryPageframeUI::AskAgain(int event)
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    switch (event) {
    case EventConceptsReady:
        m_conceptCountdown = kAskNow;
        break;
    case EventGroupSharesReady:
        m_groupCountdown = kAskNow;
        break;
    case EventSectorLongRankingReady:
    case EventSectorShortRankingReady:
        m_sectorPoll.Start();
        break;
    // The summary of the period shown now, which the rankings' poll does not ask for.
    case EventSectorSummaryReady:
        ShowPeriodAgain();
        break;
    // The stocks of what the page shows now: a sector, concept or group chosen since is asked for
    // under its own name.
    case EventSectorStocksReady:
        if (m_viewType == 0 && !GetTopCaption().empty())
            RequestIndustryStocks();
        break;
    case EventConceptStocksReady:
        if (m_viewType == 1 && !GetTopCaption().empty())
            hub->RequestConceptStocks(GetTopCaption(), GetClassName(), true);
        break;
    case EventGroupShareStocksReady:
        if (m_viewType == 2 && !GetTopCaption().empty())
            hub->RequestGroupShareStocks(GetTopCaption(), GetClassName(), true);
        break;
    default:
        break;
    }
}

void IndustryPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == EventGoBack) {
        if (MainFrameHost* frame = GetMainFrameHost())
            frame->GoBack(true);
        handled = true;
        return;
    }
    // What was refused for want of a token is asked again once the new one is there.
    for (const int refused : m_tokenRetry.TokenCame(message))
        AskAgain(refused);
    // The new day (or the wake) took the finished day's summaries and rankings: the rankings and the
    // period shown are asked for again now, as a page shown now asks for them (a poll resting
    // outside the session would leave the ranking of the hour it stopped until the next session).
    // The reset's new token asks the rankings again: what the reset asked without a token was not
    // sent.
    if (message.id == EventDailyReset) {
        m_sectorPoll.Start();
        m_rankingDue = true;
        if (m_viewType == 0)
            ShowPeriodAgain();
    } else if (message.id == EventAuthTokenReady && message.param1 == 0 && m_rankingDue) {
        m_sectorPoll.Start();
        m_rankingDue = false;
    }
    switch (message.id) {
    case EventSectorLongRankingReady:
    case EventSectorShortRankingReady:
    case EventSectorSummaryReady:
        // Only the replies of the page's requests in its present mode fill the lists it reads.
        if (message.text != SectorTag()) {
            if (!handled)
                ViewPageframeUI::OnEvent(message, handled);
            return;
        }
        break;
    case EventSectorStocksReady:
    case EventConceptStocksReady:
    case EventGroupShareStocksReady:
    case EventConceptsReady:
    case EventGroupSharesReady:
        break;
    default:
        if (!handled)
            ViewPageframeUI::OnEvent(message, handled);
        return;
    }
    handled = true;
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    if (error == kUnauthorised) {
        m_tokenRetry.Refused(hub, static_cast<int>(message.id));
        return;
    }
    // A refused list is asked again at the pace of every refusal, quietly: the stock list says
    // that its stocks did not come, and the lists it reads in the background say nothing.
    const auto pace = [error](RetryPause& retry, float& countdown) {
        if (error != 0)
            retry.Arm(countdown);
        else
            retry.Answered();
    };
    switch (message.id) {
    case EventConceptsReady:
        pace(m_conceptRetry, m_conceptCountdown);
        break;
    case EventGroupSharesReady:
        pace(m_groupRetry, m_groupCountdown);
        break;
    case EventSectorSummaryReady:
        pace(m_summaryRetry, m_summaryCountdown);
        break;
    case EventSectorLongRankingReady:
    case EventSectorShortRankingReady:
        // The rankings' poll goes on at its half minute; a refusal asks sooner, at the pace.
        if (error != 0)
            m_sectorPoll.StartWithin(m_sectorRetry.Refused());
        else
            m_sectorRetry.Answered();
        break;
    case EventSectorStocksReady:
    case EventConceptStocksReady:
    case EventGroupShareStocksReady:
        pace(m_stocksRetry, m_stocksCountdown);
        if (error != 0) {
            m_stocksEvent = static_cast<int>(message.id);
            if (ViewStockUI* list = GetStockList())
                list->ShowLoadFailed();
        }
        break;
    default:
        break;
    }
    if (error != 0)
        return;
    switch (message.id) {
    case EventSectorLongRankingReady:
        if (hub && m_functionMode == 0)
            hub->RequestMainSectorShortRanking(true, SectorTag());
        else if (hub && m_functionMode == 1)
            hub->RequestSectorShortRanking(true, SectorTag());
        break;
    case EventSectorShortRankingReady:
        if (m_dayIndex == 0)
            RebuildTiles();
        break;
    case EventSectorSummaryReady:
        RebuildTiles();
        break;
    case EventSectorStocksReady:
        LoadSectorStocks();
        break;
    case EventConceptStocksReady:
        LoadConceptStocks();
        break;
    case EventGroupShareStocksReady:
        LoadGroupShareStocks();
        break;
    case EventConceptsReady:
        ReloadConcepts();
        break;
    case EventGroupSharesReady:
        ReloadGroups();
        break;
    default:
        break;
    }
}

void IndustryPageframeUI::RequestSummary()
{
    GameCenter* hub = Hub();
    if (hub && m_functionMode == 0)
        hub->RequestMainSectorSummary(true, SectorTag());
    else if (hub && m_functionMode == 1)
        hub->RequestSectorSummary(true, SectorTag());
}

void IndustryPageframeUI::RequestIndustryStocks()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    if (m_functionMode == 0)
        hub->RequestMainSectorStocks(GetTopCaption(), true, GetClassName());
    else if (m_functionMode == 1)
        hub->RequestSectorStocks(GetTopCaption(), true, GetClassName());
}

void IndustryPageframeUI::ResetStockFeed()
{
    rememberedSymbol.clear();
    if (ViewStockUI* list = GetStockList()) {
        // The rows give back their quote keys from the list's own subscription set; streams that
        // other screens hold stay.
        list->ClearRows();
        list->SetCurrentSymbol({});
    }
}

void IndustryPageframeUI::StartListFeeds()
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    std::printf("industry: %zu stocks listed\n", list->GetRows().size());
    std::fflush(stdout);
    switch (ProductMode()) {
    case 3:
    case 5:
        list->PrepareSymbolsRequest();
        break;
    case 0:
        list->RequestHighLowMatch();
        break;
    case 2:
        list->SubscribeCowBearTopics();
        break;
    default:
        break;
    }
}

void IndustryPageframeUI::ListStocks(std::vector<std::string> symbols)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The same stocks again (the shown sector's, asked with each refresh of the rankings): the list
    // stays as the trader left it, scrolled, sorted and pressed, its rows' streams held; only the
    // rows' day figures are asked for again.
    std::vector<std::string> held;
    for (const auto& row : list->GetRows())
        held.push_back(row->symbol);
    std::vector<std::string> sorted = symbols;
    std::sort(sorted.begin(), sorted.end());
    std::sort(held.begin(), held.end());
    if (!held.empty() && held == sorted) {
        if (ProductMode() == 0)
            list->RequestHighLowMatch();
        return;
    }
    // The shown one's stocks changed: they stand where the trader scrolled them. Another one's
    // (the rankings' first sector turned another) start at the top.
    const bool same = !held.empty() && m_listedCaption == GetTopCaption();
    m_listedCaption = GetTopCaption();
    if (same)
        list->KeepPlaceThroughNextLoad();
    list->SetStockList(symbols);
    StartListFeeds();
}

void IndustryPageframeUI::LoadSectorStocks()
{
    GameCenter* hub = Hub();
    // A late reply for the sector chosen before is not this sector's: its own reply is on its way.
    if (!hub || !KeyIs(hub->sectorStockList, GetTopCaption()))
        return;
    ListStocks(ListedSymbols(hub->sectorStockList, [](const GameCenter::IndustryStock& r) -> const std::string& {
        return r.symbol;
    }));
}

void IndustryPageframeUI::LoadConceptStocks()
{
    GameCenter* hub = Hub();
    if (!hub || !KeyIs(hub->conceptStockList, GetTopCaption()))
        return;
    ListStocks(
        ListedSymbols(hub->conceptStockList, [](const GameCenter::Stock& r) -> const std::string& { return r.symbol; }));
}

void IndustryPageframeUI::LoadGroupShareStocks()
{
    GameCenter* hub = Hub();
    if (!hub || !KeyIs(hub->groupShareStockList, GetTopCaption()))
        return;
    ListStocks(
        ListedSymbols(hub->groupShareStockList, [](const GameCenter::Stock& r) -> const std::string& { return r.symbol; }));
}

void IndustryPageframeUI::RebuildTiles()
{
    ClearTiles();
    GameCenter* hub = Hub();
    if (hub) {
        GameCenter::SectorLists& lists = hub->SectorListsOf(SectorTag());
        if (m_dayIndex == 0) {
            AppendTiles(lists.longRanking, m_sortIndex, m_tiles);
            AppendTiles(lists.shortRanking, m_sortIndex, m_tiles);
        } else if (m_dayIndex >= 1 && m_dayIndex <= 4) {
            AppendTiles(lists.summaries[static_cast<std::size_t>(m_dayIndex - 1)], m_sortIndex, m_tiles);
        }
    }
    std::stable_sort(m_tiles.begin(), m_tiles.end(),
        [](const std::unique_ptr<IndustryTile>& a, const std::unique_ptr<IndustryTile>& b) { return a->value > b->value; });
    if (m_sortIndex == 0 && !m_tiles.empty()) {
        // The list's amounts keep one unit, that of its largest.
        const double largest = std::max(std::fabs(static_cast<double>(m_tiles.front()->value)), std::fabs(static_cast<double>(m_tiles.back()->value)));
        const double unit = AmountUnitFor(largest);
        for (const auto& tile : m_tiles)
            FormatAmountInUnit(static_cast<double>(tile->value), unit, tile->valueText, 2, true);
    }
    if (!m_tiles.empty()) {
        SetTopCaption(m_selectedIndustryName.empty() ? m_tiles.front()->name : m_selectedIndustryName);
        RequestIndustryStocks();
    }
    const int width = m_industryRatePanel ? m_industryRatePanel->GetWidth() / 2 : 0;
    const int height = m_industryRatePanel ? m_industryRatePanel->GetHeight() : 0;
    m_risingRects = industry_treemap::LayoutHalf(industry_treemap::Weights(m_tiles, m_sortIndex, true), width, height, true);
    m_fallingRects
        = industry_treemap::LayoutHalf(industry_treemap::Weights(m_tiles, m_sortIndex, false), width, height, false);
    LayoutListRows();
    std::printf("industry: %zu sectors, %zu rising and %zu falling tiles\n", m_tiles.size(), m_risingRects.size(),
        m_fallingRects.size());
    std::fflush(stdout);
}

void IndustryPageframeUI::LayoutListRows()
{
    if (!m_hLinePanel || !m_industryListPanel)
        return;
    const int h = m_hLinePanel->GetTop() - m_industryListPanel->GetTop();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->rowTop = static_cast<int>(i) * h;
        m_tiles[i]->rowHeight = h;
    }
    if (!m_scrollBar3)
        return;
    const int panelHeight = m_industryListPanel->GetHeight();
    const int max = std::max(static_cast<int>(m_tiles.size()) * h, panelHeight) - panelHeight;
    m_scrollBar3->SetMax(max);
    if (m_scrollBar3->GetPosition() > max)
        m_scrollBar3->SetPosition(max);
    m_scrollBar3->SetAutoDragSize(false);
    m_scrollBar3->SetPageSize(h);
    m_scrollBar3->SetMin(0);
}

void IndustryPageframeUI::ReloadConcepts()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    m_pressedGrid = nullptr;
    ReloadGrid(hub->conceptList, m_filterEdit ? m_filterEdit->GetText() : std::string(), m_conceptCells);
    if (m_viewType == 1)
        SelectView(m_typeButtons[1]);
}

void IndustryPageframeUI::ReloadGroups()
{
    GameCenter* hub = Hub();
    if (!hub)
        return;
    m_pressedGrid = nullptr;
    ReloadGrid(hub->groupShareList, m_filterEdit ? m_filterEdit->GetText() : std::string(), m_groupCells);
    if (m_viewType == 2)
        SelectView(m_typeButtons[2]);
}
