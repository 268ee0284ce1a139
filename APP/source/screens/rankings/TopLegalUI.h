#pragma once
// An institutional ranking list screen, one of the four pages of the ranking page frame. Its list
// type, fixed at construction, picks what it shows:
//   0  four lists from the hub's ranking table: foreign investors, investment trusts, dealers and
//      the three together, by side (net buy or net sell) and period (1 to 60 days);
//   1, 2  the investment-trust and foreign-investor net buy or net sell lists ("TUKS-10025b",
//      "TUKS-10024b"), each row with four more numbers;
//   3  the main-force over-buy lists of the broker strategies D101 (by ratio) and D102 (by amount),
//      loaded only in product edition 3.
// Rows are drawn by stamping hidden template controls, keep a live quote while they are drawn,
// sort by their column buttons (descending, ascending, back to the list's default order) and open
// their stock on a click. "MainLabel" names the day of the shown figures; figures loaded before the
// newest after-close figures came out (15:00 of a trading day), or of a day before today's once
// today's are due, are loaded again. Main thread only.
#include "data/AskRetry.h"
#include "screens/rankings/RankingRow.h"
#include "ui/AfterCloseRefresh.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ChartPainter;
class LegalRankingTable;
class VC_Button;
class VC_Label;
class VC_Scrollbar;

class TopLegalUI : public CustomUI {
public:
    // The eight lists, in the order every pass over them follows.
    enum List : int { Foreign, Trust, Dealer, Total, TrustNet, ForeignNet, MainForceRatio, MainForceBuy, kListCount };
    static constexpr int kSortColumns = 12;
    static constexpr int kPeriodCount = 7;
    using Rows = std::vector<std::unique_ptr<RankingRow>>;

    TopLegalUI(int listType, int side);
    ~TopLegalUI() override;

    std::string GetClassName() const override { return "TopLegalUI"; }
    UI* CreateInstance() const override { return new TopLegalUI(m_listType, m_side); }
    std::string GetLayoutFileName() const override { return "ui/toplegalui.xml"; }

    // The host's calls: the ranking period (type 0) and the side of every list.
    void SelectDate(int index);
    void SelectFunction(int index);

    // The marker buttons' handlers, also run by the screen itself.
    void OnFuncButtonClick(VC_Control* button);
    void OnPageButtonClick(VC_Control* button);
    void OnDateButtonClick(VC_Control* button);
    // The sort buttons of the four families ("FSortButton", "ISortButton", "SSortButton", "TSortButton").
    void OnSortButtonClick(int family, VC_Control* button);

    void FillInvestorLists();
    void FillNetSellBuyLists();
    void FillMainForceLists();
    void LayoutRows();
    void SortLists();

    // The row under a window point on a visible list, or null.
    RankingRow* RowAt(int x, int y);

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    int GetListType() const { return m_listType; }
    int GetSide() const { return m_side; }
    int GetPeriod() const { return m_period; }
    int GetSortState(int column) const { return m_sortStates[static_cast<std::size_t>(column)]; }
    const Rows& GetRows(List list) const { return m_rows[static_cast<std::size_t>(list)]; }
    VC_Control* GetListPanel(List list) const { return m_listPanels[static_cast<std::size_t>(list)]; }
    VC_Scrollbar* GetListScrollBar(List list) const;
    VC_Button* GetSortButton(int family, int index) const;
    VC_Button* GetArrow(int column) const { return m_arrows[static_cast<std::size_t>(column)]; }
    VC_Button* GetPageButton(int side) const { return m_pageButtons[static_cast<std::size_t>(side)]; }
    VC_Label* GetTitleLabel(int index) const { return m_titleLabels[static_cast<std::size_t>(index)]; }
    VC_Label* GetMainLabel() const { return m_mainLabel; }
    // The day of the shown lists' figures ("YYYYMMDD"), empty without figures.
    const std::string& GetFiguresDay() const { return m_figuresDay; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { CustomUI::OnClose(); }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void BindControls();
    void ClearRows(List list);
    // Rows from one ranking-table cell (symbol and value texts in pairs); the content height.
    int AppendRankingPairs(const std::vector<std::string>& items, Rows& rows);
    void AppendRow(Rows& rows, std::unique_ptr<RankingRow> row);
    void FitScroll(List list, int contentHeight);
    // Sorts the shown type's lists by their shown sort columns; the others by their own order, or,
    // sortedOnly, not at all.
    void SortListsOfType(bool sortedOnly);
    // A fill keeps the order of the columns the trader sorted by.
    void KeepShownOrder();
    void KeepSubscriptions(float seconds);
    void RefreshRowQuote(RankingRow& row);
    void PaintList(List list);
    void DrawRow(RankingRow& row, int dx, int y, int kind);
    void PlaceArrow(int column, VC_Button* button);
    int RowHeight() const;
    // Sends the request or answers from what the hub holds, when the countdown runs out.
    void RunCountdowns(float seconds);
    // The countdown that asks again for what the reply event answers (null for another event).
    float* CountdownOf(int event);
    // Names the day of the figures a fill of the shown list type took ("2025/03/12" or "20250312"
    // as they come), and when it was made.
    void SetFiguresDay(const std::string& date);
    // Loads the lists again when their figures are older than the newest that are out.
    void KeepFiguresCurrent(float seconds);
    // Every list type's change column shows the live quote and its ranked column the figures' day:
    // when the two days differ, each header names its day ("漲跌 03/12", "買超 03/11"), and so does
    // each number column of the net and main-force lists, its day under its caption.
    void NameColumnDays();
    // The caption of a number column (0-3) of a list of the kind (0 net, 1 main-force ratio, 2
    // main-force amount), with its day under it while the days differ.
    std::string NumberCaption(const std::string& caption, int kind, std::size_t column) const;

    int m_listType { 0 };
    int m_side { 0 };
    int m_period { 0 };
    bool m_reloadPending { true };
    std::string m_figuresDay;
    // What the dated headers were last worked out from (NameColumnDays): the quotes' newest day, the
    // ranked side's caption and the figures' day; worked out again only when one of them changes.
    bool m_columnDaysNamed { false };
    std::string m_namedQuoteDay;
    std::string m_namedRankedCaption;
    std::string m_namedFiguresDay;
    // The two days as the headers name them ("03/12"), while they differ; empty while they are one.
    std::string m_quoteDayCaption;
    std::string m_figuresDayCaption;
    // The ranked column's caption as the side or the list type set it.
    std::string m_rankedCaption;
    // When the shown lists load again by themselves (after 15:00, and while an older day's show).
    AfterCloseRefresh m_freshness;
    float m_netSellBuy10024Countdown { 0 };
    float m_netSellBuy10025Countdown { 0 };
    float m_mainForceD101Countdown { 0 };
    float m_mainForceD102Countdown { 0 };
    // The table of the investors' lists, asked again when this runs out after a refusal.
    float m_legalTableCountdown { 0 };
    // The lists' replies refused, by their events: asked again with the market data's or the
    // strategy service's new token after a 401, at the pace of every refusal after another.
    AskRetry m_marketDataRetry;
    AskRetry m_logicRetry { TokenRetry::Token::CbLogic, "TopLegalUI" };
    std::array<int, kSortColumns> m_sortStates {};
    RankingRow* m_pressedRow { nullptr };
    std::array<Rows, kListCount> m_rows;

    VC_Control* m_bgPanel { nullptr };
    VC_Label* m_mainLabel { nullptr };
    std::array<VC_Label*, 8> m_titleLabels {};
    std::array<VC_Control*, 2> m_groupPanels {};
    std::array<VC_Control*, 4> m_listBasePanels {};
    std::array<VC_Control*, kListCount> m_listPanels {};
    std::array<VC_Scrollbar*, 4> m_scrollBars {};
    VC_Control* m_currStatePanel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_difLabel { nullptr };
    VC_Label* m_volLabel { nullptr };
    VC_Control* m_linePanel { nullptr };
    std::array<VC_Label*, 4> m_numLabels {};
    std::array<VC_Label*, 4> m_captionLabels {};
    std::array<VC_Control*, 4> m_nameButtons {};
    std::array<VC_Button*, 4> m_funcButtons {};
    std::array<VC_Button*, kPeriodCount> m_dateButtons {};
    std::array<VC_Button*, 2> m_pageButtons {};
    // The sort buttons by family: F (6), I (2), S (6), T (2).
    std::array<std::vector<VC_Button*>, 4> m_sortButtons;
    // The change column's header of each family as the layout gives it.
    std::array<std::string, 4> m_changeCaptions;
    std::array<VC_Button*, kSortColumns> m_arrows {};
    ChartPainter* m_painter;
};
