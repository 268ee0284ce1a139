#pragma once
// What the two combined-tactics pages share: the user's screening strategies of two to five
// conditions as a vertical list of boards over the stock list, and the editor in which a strategy's
// conditions are ticked in a chooser of a long and a short tab and given a name.
//
// Choosing a board runs its strategy (the page's own StartStrategy). In edit mode ("EditButton"
// down) a board is dragged into another place after a press of a quarter second, deleted on its
// delete mark, or opened in the editor; "NewButton" opens the editor on a new strategy and
// "ConfirmButton" stores the list (the page's own SaveStrategies). An accepted edit is kept as the
// pending set of its record (TacticsRecord) in the page's strategy records until the list is
// stored; a record made since the last store is found by the uid its board shows.
//
// The pages build the chooser's cells (ReloadGroups) and say where their records live, how a stored
// condition list reads and what leaving edit mode throws away. Main thread only.
#include "Plinth/base/Rect.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/ConditionCell.h"
#include "screens/strategy/StrategyBoard.h"
#include "shell/LockedRecordList.h"
#include "shell/TacticsRecord.h"
#include "ui/SelectionReplies.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

class ChartPainter;
class ViewStockUI;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class CombinedTacticsPage : public ViewPageframeUI {
public:
    static constexpr int kMaxConditions = 5;
    static constexpr int kMinConditions = 2;
    static constexpr float kDragDelay = 0.25f;

    CombinedTacticsPage();
    ~CombinedTacticsPage() override;

    void SelectGroup(PageframeGroupItem*) override { }
    void Refresh() override { }
    void FitToMainFrame() override;
    // The edit-mode toggle of "EditButton".
    void OpenGroupEditor() override;
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    // Strategies and boards.
    virtual void ReloadStrategies() = 0;
    virtual void SaveStrategies() = 0;
    // Runs the strategy of the chosen board.
    virtual void StartStrategy(const std::vector<SelectedCondition>& conditions) = 0;
    // The conditions of a stored condition list.
    virtual std::vector<SelectedCondition> ConditionsFromCodes(const std::string& tactics) const = 0;
    void LayoutBoards();
    void DrawBoards();
    void OnBoardsMouseDown(int x, int y);
    void OnBoardsMouseMove(int x, int y);
    void OnBoardsMouseUp(int x, int y);
    void DropDraggedBoard(int pointerY);
    void OnConfirmClicked();

    // The editor.
    void SelectChooserTab(VC_Control* tabButton);
    void OnChooserMouseDown(int x, int y);
    // The chooser scrolls under the finger; a release after a drag past the threshold ticks nothing.
    void OnChooserMouseMove(int x, int y);
    void OnChooserMouseUp(int x, int y);
    void DrawChooser();
    void OnNewClicked();
    void OpenEditor(const StrategyBoard& board);
    void OnOkClicked();
    void OnCancelClicked();
    void OnFilterClicked();
    // The codes of the selected conditions joined with ",", in chooser order.
    std::string SelectedCodesText() const;

    const std::deque<StrategyBoard>& GetBoards() const { return m_boards; }
    const std::deque<ConditionCell>& GetCells() const { return m_cells; }
    const std::vector<SelectedCondition>& GetSelected() const { return m_selected; }
    bool IsEditMode() const { return m_editMode; }
    bool IsEditorOpen() const;
    int GetTab() const { return m_tab; }
    // The cell's box in the chooser panel's coordinates; the board's top in the list's.
    Rect CellBox(const ConditionCell& cell) const;
    int BoardTop(const StrategyBoard& board) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;

    // Where the page keeps its strategy records (null while it has none to keep them in).
    virtual LockedRecordList<TacticsRecord>* StrategyRecords() = 0;
    // What leaving edit mode with "EditButton" throws away before the boards are rebuilt.
    virtual void DiscardPendingEdits() { }
    // A board was deleted on its delete mark.
    virtual void OnBoardDeleted(const StrategyBoard&) { }

    // The stock list's page on its current filter; the chosen board stays chosen across shows.
    void ShowListKeepingBoard();
    // The show's common part: the chooser on the current tab with both heights measured anew, the
    // browse state and the stock list's owner buttons.
    void ShowBrowseState();
    // The boards of the page's records (deleted ones left out), laid out; the remembered board, or
    // the first, chosen and run; without boards the empty state and an empty stock list. In edit
    // mode the boards keep the order they were dragged into.
    void ShowRecordBoards();
    void ShowEmptyState(bool show);
    // The record whose board shows the uid: its pending uid when it has one, else its uid.
    RefPtr<TacticsRecord> FindRecordOfBoard(const std::string& uid);
    // The boards that are not deleted as a strategy list text, in board order.
    std::string BoardsListText() const;
    // A uid for a new strategy: the time of creation in seconds, the next free second when a board
    // has it already.
    std::string NewStrategyUid() const;
    // Empties the chooser (and forgets its pressed cell).
    void ClearCells();
    void LayoutChooser();
    void MarkSelectedCells();
    void CollectSelectedConditions();
    StrategyBoard MakeBoard(const TacticsRecord& record) const;
    void ShowError(int textId);
    // A strategy starts its run: the replies of the run left since are not applied, and the stock
    // list shows that it loads until the new run's result.
    void BeginRun();
    // Whether the reply of a step request is the current run's: another page's is left alone, and one
    // of a run left since is dropped (marked handled).
    bool TakesStepReply(const UiMessage& message, bool& handled) const;
    // The run's stocks in the stock list: a new run's first result starts at the first row, the same
    // run's later results keep the stock picked while they list it and the place scrolled to, and
    // one that lists the same stocks changes nothing. The list given them, or null when nothing changed.
    ViewStockUI* ShowRunStocks(const std::vector<std::string>& stocks);

    // Tags the step requests with the run they were sent for.
    SelectionReplies m_replies;

    // The chooser, in chooser order; the pages fill it in ReloadGroups.
    std::deque<ConditionCell> m_cells;
    std::vector<SelectedCondition> m_selected;
    std::deque<StrategyBoard> m_boards;
    // Condition code text to the decimal text of the condition's id.
    std::map<std::string, std::string> m_codeMap;
    std::array<VC_Control*, 2> m_tabButtons {};
    VC_Control* m_boardListPanel { nullptr };
    VC_Control* m_refreshButton { nullptr };
    int m_tab { 0 };
    bool m_editMode { false };
    // The run started has shown no result yet; the stocks its last result listed.
    bool m_newRun { false };
    std::vector<std::string> m_runStocks;

private:
    StrategyBoard* BoardAt(int y);
    ConditionCell* CellAt(int x, int y);
    void DrawBoard(const StrategyBoard& board, int dx, int dy, bool highlight);
    void DrawConditionRow(const SelectedCondition& condition, int dy);
    void SetEditControls();
    int ScrollPosition() const;

    // Controls.
    VC_Label* m_topLabel { nullptr };
    VC_Control* m_chooserPanel { nullptr };
    VC_Control* m_longButton { nullptr };
    VC_Control* m_shortButton { nullptr };
    VC_Edit* m_nameEdit { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    VC_Control* m_filterButton { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_confirmButton { nullptr };
    VC_Control* m_newButton { nullptr };
    std::array<VC_Control*, 3> m_boardButtons {};
    std::array<VC_Control*, 3> m_boardPanels {};
    VC_Label* m_nameLabel { nullptr };
    VC_Control* m_dotPanel { nullptr };
    VC_Label* m_conditionLabel { nullptr };
    VC_Control* m_delPanel { nullptr };
    VC_Control* m_editableButton { nullptr };
    VC_Control* m_startButton { nullptr };
    VC_Control* m_hintLabel { nullptr };
    VC_Control* m_noDataPanel { nullptr };
    VC_Control* m_noDataLabel { nullptr };
    ChartPainter* m_painter { nullptr };

    // Boards.
    StrategyBoard* m_pressedBoard { nullptr };
    StrategyBoard* m_draggedBoard { nullptr };
    float m_dragDelay { 0 };
    int m_grabOffset { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };

    // The editor.
    int m_longHeight { 0 };
    int m_shortHeight { 0 };
    ConditionCell* m_pressedCell { nullptr };
    bool m_chooserDragging { false };
    std::string m_editingUid;
};
