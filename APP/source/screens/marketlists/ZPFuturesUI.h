#pragma once
// The stock-futures spread page: every listed stock with a stock future paired with it, and two
// lists side by side of the pairs whose gap can be traded: the premium list (the future's bid above
// the stock's ask) and the discount list (the stock's bid above the future's ask), each by more than
// half a percent of the stock price. Each showing loads the last matches of all stocks and futures;
// stream updates of a pair's best prices queue it for a REST refresh, sent at most once a second
// per endpoint (at once with twenty codes). A row's click opens its list's stocks in the frame's
// stock list with the analysis tabs (the analysis mode); the list button returns to both lists.
// Main thread only.
#include "data/PacedCodeBatch.h"
#include "screens/marketlists/StockFuturesPair.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/RetryPause.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class VC_Button;
class VC_Label;
class VC_Scrollbar;

class ZPFuturesUI : public ViewPageframeUI {
public:
    static constexpr int kColumnCount = 9;
    static constexpr float kRefreshDelay = 0.1f;
    static constexpr float kSilentSeconds = 10.0f;

    ZPFuturesUI();
    ~ZPFuturesUI() override;

    std::string GetClassName() const override { return "ZPFuturesUI"; }
    UI* CreateInstance() const override { return new ZPFuturesUI(); }
    std::string GetLayoutFileName() const override { return "ui/zpfuturesui.xml"; }
    void FitToMainFrame() override;
    void OnEnter() override { }

    // {"<key>":["A","B"]}: the codes as they are, in set order.
    static std::string RequestBody(const char* key, const std::set<std::string>& codes);

    void DeletePairs();
    void RebuildPairs();
    void ShowOverview();
    // The list of the type in the frame's stock list; again: the same list anew (the day's reset,
    // the pairs built again), which keeps the trader's place and picked stock.
    void ShowList(VC_Control* typeButton, bool again = false);
    void CacheStockMatches();
    void CacheFutureMatches();
    void ApplyStockMatches();
    void ApplyFutureMatches();

    // The two lists.
    void PaintList(VC_Control* panel);
    void LayoutList(int list);
    void SortAndLayout();
    void SortList(int list);
    void SetSortColumn(int list, int column);
    int HitTestHeader(int list, int x, int y) const;
    StockFuturesPair* HitTestPair(int list, int x, int y) const;
    void OnListMouseDown(VC_Control* panel, int x, int y);
    void OnListMouseUp(VC_Control* panel, int x, int y);
    void OnFuncButtonUp(VC_Control* button);

    const std::vector<std::unique_ptr<StockFuturesPair>>& GetPairs() const { return pairs; }
    const std::set<std::string>& GetPendingStockCodes() const { return stockRequests.Pending(); }
    const std::set<std::string>& GetPendingCommodityCodes() const { return futureRequests.Pending(); }
    int GetListType() const { return listType; }
    int GetSortColumn(int list) const { return sortColumn[static_cast<std::size_t>(list)]; }
    int GetSortDirection(int list) const { return sortDirection[static_cast<std::size_t>(list)]; }
    bool InAnalysisMode() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    // The lists' cells and their empty words again in their streams' look.
    void OnStreamLookTurned() override;

private:
    // Some pair's stock book or future is away: an empty list is not known to be empty.
    bool AnySideAway();
    // Every stock of the stock table with a commodity code queued for both requests.
    void QueueAllCodes();
    // The same for one request: the stocks' numbers, or their futures' commodity codes.
    void QueueCodes(bool stocks);
    // Both lists asked for from the start, the overview shown.
    void LoadLists();
    void ReenterMode();
    // Steps of the per-frame refresh; false when a full batch ends the walk over the pairs.
    bool RefreshStockSide(StockFuturesPair& pair, float seconds);
    bool RefreshFutureSide(StockFuturesPair& pair, float seconds);
    void SendPending(float seconds);
    int ListOf(const VC_Control* panel) const;
    int ListDx(int list) const;
    void SetListCaptions(int list);
    void DrawRow(int list, StockFuturesPair& pair, int dx, int dy);

    VC_Control* listPanel { nullptr };
    std::array<VC_Control*, 2> itemListPanels {};
    VC_Control* titlePanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Control* newPanel { nullptr };
    VC_Label* stateLabel { nullptr };
    std::array<VC_Label*, 2> noDataLabels {};
    // The layout's words of an empty list, shown while both sides' streams run.
    std::array<std::string, 2> noDataTexts;
    std::array<VC_Label*, kColumnCount> titleLabels {};
    VC_Label* contentLabel { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* industryLabel { nullptr };
    VC_Button* arrowButton { nullptr };
    std::array<VC_Button*, 2> typeButtons {};
    VC_Button* listButton { nullptr };
    std::array<VC_Button*, 2> funcButtons {};
    std::array<VC_Scrollbar*, 2> scrollBars {};
    std::vector<std::unique_ptr<StockFuturesPair>> pairs;
    const StockFuturesPair* pressedPair { nullptr };
    int listType { 0 };
    std::array<int, 2> sortColumn { -1, -1 };
    std::array<int, 2> sortDirection { 0, 0 };
    PacedCodeBatch stockRequests;
    std::map<std::string, std::string> stockMatchCache;
    PacedCodeBatch futureRequests;
    std::map<std::string, std::string> futureMatchCache;
    float resortTimer { 0 };
    // Shown without the lecturer service's token: the lists load when it comes.
    bool awaitsToken { false };
    // A first quote reply was refused for want of a market-data token, or could not be asked
    // without one: the new token asks again.
    bool quotesAwaitToken { false };
    // The pace at which a refused first reply of the stocks (0) or the futures (1) is asked again.
    std::array<RetryPause, 2> firstReplyPause;
};
