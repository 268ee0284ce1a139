#pragma once
// The stock list every stock page frame shows beside its analysis tabs: one card per stock (name,
// number, quote, mini candle and intraday chart, tags, strategy marks, a detail block of signal
// history, signal texts or bond cells), a row of sort headers above and, for some pages, a bar of
// filter buttons below. Rows are not controls: each is painted by hand from hidden template
// controls of "viewstockui.xml", moved to the row's place.
//
// How a page frame drives it:
// - Fill: every loader replaces all rows (ClearRows, rows added, the load ending: sort, then
//   RestoreSelection, which selects the row of the current symbol or else the first shown row and
//   opens it in the owner, or, for a reload under a stock the owner keeps open, selects no row when
//   none lists it). SetStockList takes plain stock numbers; the other loaders build rows
//   from the data hub's records, its stored replies or a topic's JSON list. ClearRows keeps the
//   current symbol, so a reload selects the same stock again while it is listed; a page that wants
//   the first row empties it first (SetCurrentSymbol).
// - Feeds per product mode, after a load: RequestHighLowMatch (0), StartWarningTopics (1),
//   SubscribeCowBearTopics (2), PrepareSymbolsRequest (3 and 5). The list's own update then keeps
//   the rows alive: each row in the visible band subscribes its quote stream and its topics (and
//   releases them when it leaves the band or the list is replaced or hidden), re-subscribes a slot
//   silent for 10 s, and the sell/buy, minute-bar, bond-quote and strategy requests go out batched
//   and paced.
// - Selection: SelectRowBySymbol when the page opened a symbol, SelectSymbol to select and open by
//   key, SelectNextRow / SelectPreviousRow for the arrow keys, FindSelectedRow for the opened row.
// - Placing: the page frame sizes and moves the list (SetSize, MoveTo); the list keeps its stream
//   keys in its own subscription set (CustomUI::Subscriptions), given back when it hides or closes.
//
// Main thread only. The data hub's lists are read one counted record at a time under their locks.
#include "screens/stock/MyStockInfo.h"
#include "screens/stock/TopicItem.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GameCenter;
class StockListOwner;
class VC_BitPanel;
class VC_Button;
class VC_Label;
class VC_Panel;
class VC_Scrollbar;
struct SignalFilterSettings;

class ViewStockUI : public CustomUI {
public:
    static constexpr int kRankButtonCount = 8;
    static constexpr int kFilterButtonCount = 9;
    // Seconds a subscribed slot may stay silent before it subscribes again.
    static constexpr float kSilenceLimit = 10.0f;

    // The countdowns of the list's update, in seconds; 0 or less is idle.
    struct Countdowns {
        float sort { 0 };
        float filter { 0 };
        // Key steps are ignored while it runs.
        float keyStepGuard { 0 };
        float sellBuy { 0 };
        float minuteK { 0 };
        // The rows' quotes by request and the 09:05 strategy's matches, every minute of the session.
        SessionPoll symbolsRequest { 60.0f, 13, 35 };
        SessionPoll strategy0905 { 60.0f, 13, 35 };
        float longShort { 0 };
        float joker { 0 };
    };

    // What a subscription carries: a stock's quote stream, or a topic of the latest-message pool.
    enum class StreamKind { Quote, Topic };

    explicit ViewStockUI(StockListOwner* owner);
    ~ViewStockUI() override;

    std::string GetClassName() const override { return "ViewStockUI"; }
    UI* CreateInstance() const override { return new ViewStockUI(m_owner); }
    std::string GetLayoutFileName() const override { return "ui/viewstockui.xml"; }
    // False, with a report naming the controls, when the layout lacks one the list draws with.
    bool Open(bool activate) override;
    bool IsOpened() const override { return CustomUI::IsOpened() && m_bound; }
    // Its page frame places it (SetSize, MoveTo); the main frame does not centre it.
    bool IsEmbedded() const override { return false; }

    // Rows: one row from the stock table (none for a stock it lacks or does not list); with reuse
    // the listed row of the symbol instead.
    MyStockInfo* AddRow(const std::string& symbol, int order, bool reuse);
    // With keepOpen the owner's open stock (the current symbol) stays open when no row lists it:
    // no row is selected then, instead of the first one opening.
    void SetStockList(const std::vector<std::string>& symbols, bool keepOpen = false);
    // The text id and its text on every row of each symbol; a missing row is added with the kind,
    // after the rows already listed.
    void AddSignalToRows(int kind, int textId, const std::deque<std::string>& symbols);
    // Pairs of stock number and net shares bought by one broker branch.
    void LoadBrokerRows(const std::vector<std::pair<std::string, int32_t>>& pairs);
    // Six texts a bond: stock, bond code, name, listed flag "1", value, receive date.
    void LoadConvertibleBondRows(const std::vector<std::string>& texts);
    void LoadPowerRows(bool latestDayOnly, bool allSignals, int direction, int sortKind);
    void LoadConvertibleBondZPRows(bool showAll);
    // Bits 1, 2 and 4: the three treasure lists.
    void LoadTreasureRows(int listBits);
    void ApplyTavQuotesAndBars();
    void ApplyTavQuotes(bool history);
    void ApplyTavBars(bool history, bool tomorrow);
    void ApplyPoolTavQuotes(bool history);
    void LoadVolumeEnergyStocks(const std::string& body);
    void LoadBrixStocks(const std::string& body);
    void LoadBrixStockList(const std::string& body, bool mergeEnergySurge);
    void LoadScoutStocks(const std::string& body);
    // Deletes every row (their subscriptions released), drops the pending requests, scrolls to the
    // top; the current symbol, the filter and the sort stay.
    void ClearRows();
    // Triples of symbol, bond id and text: the text becomes the value of that bond's cell.
    void SetCellValues(const std::vector<std::string>& triples);
    // Rows that traded first; then the later signal first; then by symbol.
    static bool CompareRowsBySignalTime(const MyStockInfo& a, const MyStockInfo& b);

    // Feeds.
    bool RequestHighLowMatch();
    void StartWarningTopics();
    void SubscribeCowBearTopics();
    void SubscribeKamaTopics();
    void PrepareSymbolsRequest();
    void ClearTopicItems();

    // Filters, sorting and layout.
    void LayoutFiveColumns();
    void OnFilterButton(VC_Control* button);
    void ApplyRowFilter();
    // A row is shown when 2^(level - 1) + kind is one of the keys.
    void MarkRowsByKeySet(const std::set<int32_t>& keys);
    // By the sort column and state; state 0 is the loaders' order, the others put the rows that
    // traded before those that did not.
    void SortRows();
    void LayoutRows();

    // The page asked for another list and waits for it: no rows (their subscriptions released), no
    // stock open in the owner, and the notice says the list is loading, until a loader fills it.
    void ShowLoading();
    // The list asked for did not come: the notice that it loads gives way to one that it failed,
    // until the page asks again. A list that is not loading stays as it is.
    void ShowLoadFailed();

    // Selection. With keepOpen a current symbol no shown row lists stays the owner's open stock.
    void RestoreSelection(bool keepOpen = false);
    bool SelectRowBySymbol(const std::string& symbol);
    void SelectSymbol(const std::string& key);
    void SelectNextRow();
    void SelectPreviousRow();
    void ClearSelection();
    MyStockInfo* FindSelectedRow() const;
    // The first shown row at the screen position.
    MyStockInfo* FindRowAt(int x, int y) const;
    void CollectSymbols(std::vector<std::string>& symbols) const;
    void OpenPressedRowIndustry();

    // What the replies and messages bring to the rows.
    // The minute bars of a reply (the event's own text; the hub's last reply when it has none).
    void ApplyMultiMinuteKLines(const std::string& reply);
    void RefreshMarketTags();
    void BuildWarningLines(MyStockInfo& row);
    void ApplySellBuy(const UiMessage& message);
    void ApplyBondMatches();
    void ApplyHighLowMatches();
    void ApplyStrategy0905Matches();
    void ApplyLongShortMatches();
    void ApplyJokerMatches();
    void ApplyGeneValues();

    // State.
    const std::vector<std::unique_ptr<MyStockInfo>>& GetRows() const { return m_rows; }
    // Null out of range.
    MyStockInfo* GetRow(int index) const;
    MyStockInfo* FindRow(const std::string& symbol) const;
    // The symbol's rows take its quote record's latest quote: the opened stock's, which its page's
    // own replies may have moved on, so that its row shows what its page shows.
    void TakeQuoteOf(const std::string& symbol);
    const std::set<std::string>& GetRowSymbols() const { return m_rowSymbols; }
    const std::string& GetCurrentSymbol() const { return m_currentSymbol; }
    void SetCurrentSymbol(std::string symbol) { m_currentSymbol = std::move(symbol); }
    int GetCurrentRowIndex() const { return m_currentRowIndex; }
    int GetFilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortState() const { return m_sortState; }
    const Countdowns& GetCountdowns() const { return m_countdowns; }
    const std::string& GetTavSymbols() const { return m_tavSymbols; }
    const std::string& GetSymbolsRequestBody() const { return m_symbolsRequestBody; }
    const std::set<std::string>& GetMinuteKSymbols() const { return m_minuteKSymbols; }
    const std::set<std::string>& GetSellBuySymbols() const { return m_sellBuySymbols; }
    const std::vector<std::unique_ptr<TopicItem>>& GetTopicItems() const { return m_topicItems; }
    // How many holds the list has on a stream key (the quote of a symbol, or a topic).
    int CountHolds(StreamKind kind, const std::string& key) const;
    int CountHolds() const { return static_cast<int>(m_heldKeys.size()); }
    int GetScrollOffset() const;
    void SetScrollOffset(int offset);
    // The owner's next load is the list the trader reads come again (the same band or group, asked
    // again on its poll): once loaded it stands where he scrolled it, not at its top or at the
    // selected row. Called right before the load; a list of another band or group is not. A page
    // that calls it names itself in the table of tests/app/screens/PolledStockListsTest.cpp.
    void KeepPlaceThroughNextLoad();
    VC_Control* GetListPanel() const;
    VC_Button* GetRankButton(int index) const;
    VC_Button* GetFilterButton(int index) const;
    StockListOwner* GetOwner() const { return m_owner; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    virtual void DrawVisibleRows(VC_Control* list);
    virtual void OnTouchDown(VC_Control* list, int x, int y);
    virtual void OnTouchUp(VC_Control* list, int x, int y);
    virtual void OnTouchMove(VC_Control* list, int x, int y);
    virtual void OnHeaderButton(VC_Control* button);
    virtual void OnScrollBar() { }
    virtual void DrawRow(VC_Control* list, MyStockInfo& row, int dx, int dy);
    virtual void DrawRowDetail(VC_Control* chart, MyStockInfo& row);
    // The screen's subscription set behind Subscribe and Release: true when the key's data is there
    // to read at once (another screen carries it); false while it waits for its first message. A
    // topic's id stays empty until its connection names the subscription.
    virtual bool SubscribeKey(StreamKind kind, const std::string& key, std::string& id);
    virtual void ReleaseKey(StreamKind kind, const std::string& key);

private:
    // After the announced load: the kept place again, within the rows the load left.
    void RestoreKeptPlace();

    // The layout's controls: the frame of the list, and the hidden templates a row is painted from.
    struct Controls {
        VC_Panel* bgPanel { nullptr };
        VC_Panel* stockListPanel { nullptr };
        VC_Scrollbar* scrollBar { nullptr };
        VC_Panel* chartPanel { nullptr };
        VC_Label* numLabel { nullptr };
        std::array<VC_Control*, 3> stockShinePanels {};
        VC_Control* selectPanel { nullptr };
        VC_Control* xPanel { nullptr };
        VC_Control* warningPanel { nullptr };
        VC_Panel* candlePanel { nullptr };
        VC_Label* stockNameLabel { nullptr };
        VC_Label* stockNoLabel { nullptr };
        VC_Label* testingLabel { nullptr };
        VC_Label* priceLabel { nullptr };
        VC_Label* spreadLabel { nullptr };
        VC_Label* volLabel { nullptr };
        VC_Label* fundsLabel { nullptr };
        VC_Label* brokerLabel { nullptr };
        VC_Label* epsLabel { nullptr };
        VC_Label* perLabel { nullptr };
        VC_Label* industryLabel { nullptr };
        VC_Label* typeLabel { nullptr };
        VC_Label* banLabel { nullptr };
        VC_Label* stateLabel { nullptr };
        VC_Label* chiliLabel { nullptr };
        VC_Control* stockBasePanel { nullptr };
        VC_Panel* limitPanel { nullptr };
        VC_Control* linePanel { nullptr };
        VC_Control* noDataPanel { nullptr };
        VC_Label* noDataLabel { nullptr };
        VC_Control* filterPanel { nullptr };
        std::array<VC_Button*, kFilterButtonCount> filterButtons {};
        VC_Control* tavPanel { nullptr };
        VC_BitPanel* priorityPanel { nullptr };
        VC_BitPanel* birdPanel { nullptr };
        VC_BitPanel* cowPanel { nullptr };
        VC_BitPanel* crownPanel { nullptr };
        VC_BitPanel* spadesPanel { nullptr };
        VC_BitPanel* starPanel { nullptr };
        VC_BitPanel* goldPanel { nullptr };
        VC_Label* conditionLabel { nullptr };
        VC_Label* attackLabel { nullptr };
        VC_Label* estimateLabel { nullptr };
        VC_Control* blockTopPanel { nullptr };
        VC_Control* blockCenPanel { nullptr };
        VC_Control* blockBtmPanel { nullptr };
        VC_Control* histSeperatePanel { nullptr };
        VC_Label* histSeperateLabel { nullptr };
        VC_Label* histPriceLabel { nullptr };
        VC_Label* histTimeLabel { nullptr };
        VC_Label* histSpreadLabel { nullptr };
        VC_BitPanel* dotPanel { nullptr };
        VC_Label* paramLabel { nullptr };
        VC_Label* hitBeanLabel { nullptr };
        VC_Label* hitMessageLabel { nullptr };
        std::array<VC_Button*, kRankButtonCount> rankButtons {};
        VC_Button* arrawButton { nullptr };
    };

    // Binding: the controls by name; the names of those the layout lacks.
    std::vector<std::string> BindControls();
    GameCenter* Hub() const;
    // The main window's edition, or -1.
    int ProductMode() const;
    SignalFilterSettings FilterSettings() const;
    bool IsTradingWindow() const;
    // Arm a session poll's countdown as a round of its own (a load, a reset, a retry), which asks
    // whatever the time.
    void ArmSymbolsRequest(float seconds);
    void ArmStrategy0905(float seconds);

    // The standard load ending and its parts.
    void FinishLoad(bool keepOpen = false);
    void ShowHeaderButtons(int hideFirst, int hideSecond);
    void HideFilterBar();
    // The list panel and the scroll bar end above the filter bar, or reach down over it.
    void EndListAtFilterBar(bool overBar);
    // Shows the filter buttons first..last side by side from the background's left, count + 1 parts
    // wide when the run includes button 5 (which is twice as wide).
    void SpreadFilterButtons(int first, int last, int parts);
    // Appends a row made outside AddRow (the strategy loaders' tables).
    MyStockInfo& AppendRow(MyStockInfo row);
    void RenumberRows();
    void SortRowsBySignalTime();
    // The signal-history rebuild shared by the four Tav operations.
    struct TavRebuild;
    void RebuildFromSignalHistory(const TavRebuild& mode);
    void FinishTavRebuild(int columns, int noticeText, int lastHour, int lastMinute);
    // The JSON stock-list loaders' shared ending.
    void FinishJsonLoad();

    // Subscriptions: the only two places the list takes or gives back a stream key; they count the
    // rows that hold a key, so that it goes with the last of them.
    bool Subscribe(StreamKind kind, const std::string& key, std::string& id);
    void Release(StreamKind kind, const std::string& key);
    // Gives back a topic key and empties its id (a topic taken but not yet named is given back too).
    void ReleaseTopic(const std::string& topic, std::string& id);
    // Gives back the row's quote and topic keys and empties their ids.
    void ReleaseRowKeys(MyStockInfo& row);
    void ReleaseTopicItemKeys();
    void ReleaseAllKeys();
    bool InVisibleBand(const MyStockInfo& row) const;
    // The row's share of the frame: its stream and topic slots, its queued requests. False when the
    // sell/buy batch filled up and the rest of the rows wait for the next frame.
    // The row's quote from the hub's record; the first one its own stream brings (fromStream), like
    // its first trade, puts it in the sorted order.
    void TakeRowQuote(MyStockInfo& row, bool fromStream);
    bool UpdateRow(MyStockInfo& row, float seconds);
    // Subscribes a row's topic (slot 0 cow-bear, 1 kama, 2 scoring table) while its id is empty.
    void UpdateTopicSlot(MyStockInfo& row, const std::string& topic, std::string& id, float& age, int slot);
    void SendPacedRequests(float seconds);
    void UpdateTopicItems();
    void OnLatestMessage(int number);
    void OnStreamReset(bool quotes, bool topics);
    bool HandleReply(const UiMessage& message);

    // Drawing pieces.
    void PaintAt(VC_Control* control, int dx, int dy);
    // Paints the label with the caption, in the next cell of the row being drawn (if any).
    void PaintCaption(VC_Label* label, const std::string& caption, int dx, int dy);
    int DrawMarks(VC_Control* list, MyStockInfo& row, int dx, int dy);
    void DrawDetailBlock(MyStockInfo& row, int dx, int dy);
    void DrawBlockFrame(const MyStockInfo& row, int dx, int dy);
    int DrawBondLines(const MyStockInfo& row, int dx, int dy, int line);
    void PaintSprite(VC_BitPanel* panel, float u, float v, int dx, int dy);
    // Selects the row, every other unselected, and opens it in the owner.
    void SelectAndOpen(MyStockInfo& row, const std::string& bondCode);
    void StepSelection(int direction);
    void ShowNoData(bool show);
    void OpenInOwner(const std::string& symbol, const std::string& bondCode);

    StockListOwner* m_owner { nullptr };
    Controls m_controls;
    bool m_bound { false };
    std::vector<std::string> m_missingControls;
    std::vector<std::unique_ptr<MyStockInfo>> m_rows;
    std::set<std::string> m_rowSymbols;
    std::string m_currentSymbol;
    int m_currentRowIndex { 0 };
    // The place kept through the load the owner announced, and whether that load has begun.
    std::optional<int> m_keptPlace;
    bool m_keptPlaceLoading { false };
    MyStockInfo* m_pressedRow { nullptr };
    int m_filterIndex { 0 };
    int m_priceFilterLow { 0 };
    int m_priceFilterHigh { 0 };
    int m_sortColumn { -1 };
    // 0 the loaders' order, 1 descending, 2 ascending.
    int m_sortState { 0 };
    Countdowns m_countdowns;
    // The pace at which a refused strategy match is asked again.
    RetryPause m_matchRetry;
    std::string m_symbolsRequestBody;
    // The bonds' last ask was refused for its token: the new token asks again.
    bool m_bondsAwaitToken { false };
    std::set<std::string> m_sellBuySymbols;
    // The symbols a sell/buy round has asked for since the rows were loaded.
    std::set<std::string> m_sellBuyAsked;
    std::set<std::string> m_minuteKSymbols;
    std::string m_tavSymbols;
    std::vector<std::unique_ptr<TopicItem>> m_topicItems;
    bool m_warningLinesDirty { false };
    std::multiset<std::pair<StreamKind, std::string>> m_heldKeys;
    // Reused by the mini chart every frame.
    std::vector<PointF> m_linePoints;
    // The cells of the row being drawn, and the next one a caption takes.
    std::vector<LabelCellLayout>* m_paintingCells { nullptr };
    std::size_t m_paintingCell { 0 };
    // The unit of the rows' amounts in this frame, and the amount being painted.
    double m_amountUnit { 1 };
    std::string m_amountText;
    std::vector<ColorVertex> m_fillVertices;
    std::vector<ColorVertex> m_segmentVertices;
};
