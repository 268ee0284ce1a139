#pragma once
// The industry page of the main menu: a stock page frame whose left part shows one of three views
// chosen by the view buttons: the industry view (a treemap of the rising sectors in its left half
// and the falling ones in its right half, and a two-column ranked list of the same sectors, by the
// function buttons' main sectors or sectors, the sort buttons' figure and the day buttons' period),
// the concept grid and the business-group grid (three columns, filtered by a text). Choosing a
// sector, concept or group shows its name in "TopLabel" and loads its stocks into the frame's stock
// list; the analysis tabs show the picked stock as in every page frame.
//
// Data: the sector rankings are asked for on the sector countdown (every 30 s in the session of a
// trading day), the long ranking's reply chains the short one, whose reply rebuilds the sectors;
// the summaries of 3 to 20 days are asked for once per function; the concept and business-group
// lists once while the data hub has none. Every request names the page as requester. Main thread.
#include "screens/industry/IndustryGridItem.h"
#include "screens/industry/IndustryTile.h"
#include "screens/stock/ViewPageframeUI.h"

#include "data/TokenRetry.h"
#include "Plinth/base/TreemapLayout.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ChartPainter;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class IndustryPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kFunctionCount = 2;
    static constexpr int kViewCount = 3;
    static constexpr int kSortCount = 3;
    static constexpr int kDayCount = 5;

    IndustryPageframeUI();
    ~IndustryPageframeUI() override;

    std::string GetClassName() const override { return "IndustryPageframeUI"; }
    UI* CreateInstance() const override { return new IndustryPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/industrypageframeui.xml"; }

    void FitToMainFrame() override;
    void BuildTabs(int productMode) override;
    void ReloadGroups() override;
    void Refresh() override { }
    void OnLinkClicked(VC_Control* control, const std::string& link) override;

    // The selections, each given the clicked button of its family (null or a foreign control
    // selects nothing).
    void SelectView(VC_Control* control);
    void SelectFunction(VC_Control* control);
    void SelectSort(VC_Control* control);
    void SelectDay(VC_Control* control);

    void RebuildTiles();
    // The tag of the page's sector requests in its present mode (main sectors or the whole
    // classification): it names the hub's lists that only those requests' replies fill.
    std::string SectorTag() const { return GetClassName() + "/" + std::to_string(m_functionMode); }
    void LayoutListRows();
    void ReloadConcepts();
    void RequestIndustryStocks();
    // The summaries of the present mode.
    void RequestSummary();
    void LoadSectorStocks();
    void LoadConceptStocks();
    void LoadGroupShareStocks();

    // Pointer handlers, coordinates relative to their panel.
    void OnTreemapMouseDown(int x, int y);
    void OnTreemapMouseUp(int x, int y);
    void OnListMouseDown(int x, int y);
    void OnListMouseUp(int x, int y);
    void OnConceptMouseDown(int x, int y);
    void OnConceptMouseUp(int x, int y);
    void OnGroupMouseDown(int x, int y);
    void OnGroupMouseUp(int x, int y);
    // The tile of the list row under a window point, or null.
    IndustryTile* HitTestListRow(int x, int y);
    // The cell of the grid under a window point, or null.
    IndustryGridItem* HitTestGridCell(std::vector<IndustryGridItem>& grid, int x, int y);

    void DrawTreemap();
    void DrawList();
    void DrawConceptGrid();
    void DrawGroupGrid();

    // Tests draw on a recording painter.
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    int GetViewType() const { return m_viewType; }
    int GetFunctionMode() const { return m_functionMode; }
    int GetSortIndex() const { return m_sortIndex; }
    int GetDayIndex() const { return m_dayIndex; }
    float GetSectorCountdown() const { return m_sectorPoll.Countdown(); }
    float GetConceptCountdown() const { return m_conceptCountdown; }
    float GetGroupCountdown() const { return m_groupCountdown; }
    float GetStocksCountdown() const { return m_stocksCountdown; }
    const std::string& GetSelectedIndustryName() const { return m_selectedIndustryName; }
    const std::vector<std::unique_ptr<IndustryTile>>& GetTiles() const { return m_tiles; }
    const std::vector<TreemapRect>& GetRisingRects() const { return m_risingRects; }
    const std::vector<TreemapRect>& GetFallingRects() const { return m_fallingRects; }
    const std::vector<IndustryGridItem>& GetConceptCells() const { return m_conceptCells; }
    const std::vector<IndustryGridItem>& GetGroupCells() const { return m_groupCells; }
    std::string GetTopCaption() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void BindIndustryControls();
    void SetTopCaption(const std::string& text);
    // Before the stocks of another sector, concept or group are asked for: the opened stock and the
    // list's rows go, and with them the quote streams this page's list held.
    void ResetStockFeed();
    void StartListFeeds();
    // The stock list of the chosen sector, concept or group from a reply's listed symbols.
    void ListStocks(std::vector<std::string> symbols);
    // Asks again for what the reply event answers: the stocks of the shown sector, concept or group,
    // the concept or group list, or the sector rankings.
    void AskAgain(int event);
    // The chosen period of several days again: its summary is asked for when the hub has none.
    void ShowPeriodAgain();
    void ClearTiles();
    void ClickGridCell(std::vector<IndustryGridItem>& grid, bool concepts, int x, int y);
    void DrawGrid(VC_Control* panel, const std::vector<IndustryGridItem>& grid);
    // The grid's scroll range for the panel's height; from its top, or else kept where it was as
    // far as the range allows.
    void FitGridScroll(const std::vector<IndustryGridItem>& grid, VC_Control* panel, bool fromTop = true);
    // Tab button 1 left of tab 0, tab 2 left of tab 1 (only tab 2 when skipping 1), "PlusButton"
    // left of tab 2.
    void PlaceTabButtons(bool skipTabOne);

    VC_Label* m_topLabel { nullptr };
    VC_Control* m_industryBasePanel { nullptr };
    VC_Control* m_industryListPanel { nullptr };
    VC_Control* m_industryRatePanel { nullptr };
    VC_Control* m_hLinePanel { nullptr };
    VC_Control* m_vLinePanel { nullptr };
    VC_Label* m_rateLabel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_diffLabel { nullptr };
    VC_Label* m_hintLabel { nullptr };
    VC_Control* m_conceptBasePanel { nullptr };
    VC_Control* m_conceptPanel { nullptr };
    VC_Control* m_groupBasePanel { nullptr };
    VC_Control* m_groupPanel { nullptr };
    VC_Button* m_hLineButton { nullptr };
    VC_Edit* m_filterEdit { nullptr };
    VC_Control* m_clearButton { nullptr };
    std::array<VC_Button*, kFunctionCount> m_funcButtons {};
    std::array<VC_Button*, kSortCount> m_sortButtons {};
    std::array<VC_Button*, kDayCount> m_dayButtons {};
    std::array<VC_Button*, kViewCount> m_typeButtons {};
    VC_Scrollbar* m_scrollBar0 { nullptr };
    VC_Scrollbar* m_scrollBar3 { nullptr };

    std::vector<std::unique_ptr<IndustryTile>> m_tiles;
    std::vector<IndustryGridItem> m_conceptCells;
    std::vector<IndustryGridItem> m_groupCells;
    // What the last press hit, compared on release: a tile by pointer (the tiles live until the
    // next rebuild, which forgets it) and a cell by index into its grid.
    IndustryTile* m_pressedTile { nullptr };
    const std::vector<IndustryGridItem>* m_pressedGrid { nullptr };
    int m_pressedCell { -1 };
    int m_functionMode { 0 };
    int m_sortIndex { 0 };
    int m_dayIndex { 0 };
    // The sector ranking's poll, every half minute of the session to its last minute.
    SessionPoll m_sectorPoll { 30.0f, 13, 29 };
    // The ranking asked at the daily reset, to be asked again with the reset's new token.
    bool m_rankingDue { false };
    int m_viewType { 0 };
    float m_conceptCountdown { 0 };
    float m_groupCountdown { 0 };
    // The stocks of the shown sector, concept or group, refused: asked again when this runs out.
    float m_stocksCountdown { 0 };
    // A refused summary is asked again when this runs out.
    float m_summaryCountdown { 0 };
    int m_stocksEvent { 0 };
    // The replies refused for want of a token, by their events; and the pace of each list refused.
    TokenRetry m_tokenRetry;
    RetryPause m_sectorRetry;
    RetryPause m_conceptRetry;
    RetryPause m_groupRetry;
    RetryPause m_stocksRetry;
    RetryPause m_summaryRetry;
    std::string m_selectedIndustryName;
    // The sector, concept or group whose stocks the stock list shows.
    std::string m_listedCaption;
    std::vector<TreemapRect> m_risingRects;
    std::vector<TreemapRect> m_fallingRects;
    ChartPainter* m_painter;
};
