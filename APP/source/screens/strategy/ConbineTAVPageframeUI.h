#pragma once
// The combined-tactics page (menu page 30 of product 2): the user's screening strategies of two to
// five conditions, kept in the profile ("TAV_Conditioins"), as a list of boards. Choosing a board
// runs its strategy (StrategyRun: one condition's list after the other) and shows the stocks that
// meet every condition in the stock list. In edit mode boards are dragged into another order,
// deleted, or opened in the editor, whose chooser ticks conditions on a long and a short tab; the
// confirm button stores the list. Edits accepted in the editor stay until the page is closed.
#include "Plinth/base/Rect.h"
#include "screens/stock/ViewPageframeUI.h"
#include "screens/strategy/ConditionCell.h"
#include "screens/strategy/StrategyBoard.h"
#include "screens/strategy/StrategyRun.h"
#include "shell/LockedRecordList.h"
#include "shell/TacticsRecord.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

class ChartPainter;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

class ConbineTAVPageframeUI : public ViewPageframeUI {
public:
    static constexpr int kMaxConditions = 5;
    static constexpr int kMinConditions = 2;
    static constexpr float kDragDelay = 0.25f;

    ConbineTAVPageframeUI();
    ~ConbineTAVPageframeUI() override;

    std::string GetClassName() const override { return "ConbineTAVPageframeUI"; }
    UI* CreateInstance() const override { return new ConbineTAVPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/conbinetavpageframeui.xml"; }

    // The chooser, rebuilt from the condition tables with the selected conditions ticked.
    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem*) override { }
    void Refresh() override { }
    void FitToMainFrame() override;
    // The edit-mode toggle of "EditButton".
    void OpenGroupEditor() override;
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    // Strategies and boards.
    void ReloadStrategies();
    void SaveStrategies();
    void LayoutBoards();
    void DrawBoards();
    void OnBoardsMouseDown(int x, int y);
    void OnBoardsMouseMove(int x, int y);
    void OnBoardsMouseUp(int x, int y);
    void DropDraggedBoard(int pointerY);
    void OnConfirmClicked();

    // The editor.
    void BuildConditionCodeMap();
    std::vector<SelectedCondition> ConditionsFromCodes(const std::string& tactics) const;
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

    // The run.
    void StartStrategy(const std::vector<SelectedCondition>& conditions);
    void RunNextStep();
    void SendStepRequest();
    void OnStepReply(int conditionId, const std::string& stocks);
    void OnRefreshClicked();

    const std::deque<StrategyBoard>& GetBoards() const { return m_boards; }
    const std::deque<ConditionCell>& GetCells() const { return m_cells; }
    const std::vector<SelectedCondition>& GetSelected() const { return m_selected; }
    const StrategyRun& GetRun() const { return m_run; }
    bool IsEditMode() const { return m_editMode; }
    bool IsEditorOpen() const;
    int GetTab() const { return m_tab; }
    LockedRecordList<TacticsRecord>& Strategies() { return m_strategies; }
    // The cell's box in the chooser panel's coordinates; the board's top in the list's.
    Rect CellBox(const ConditionCell& cell) const;
    int BoardTop(const StrategyBoard& board) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void LayoutChooser();
    void MarkSelectedCells();
    void CollectSelectedConditions();
    StrategyBoard MakeBoard(const TacticsRecord& record) const;
    StrategyBoard* BoardAt(int y);
    ConditionCell* CellAt(int x, int y);
    void DrawBoard(const StrategyBoard& board, int dx, int dy, bool highlight);
    void DrawConditionRow(const SelectedCondition& condition, int dy);
    void SetBrowseControls();
    int ScrollPosition() const;
    void ShowError(int textId);

    // Controls.
    VC_Label* m_topLabel { nullptr };
    VC_Control* m_chooserPanel { nullptr };
    VC_Control* m_longButton { nullptr };
    VC_Control* m_shortButton { nullptr };
    VC_Edit* m_nameEdit { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    VC_Control* m_filterButton { nullptr };
    std::array<VC_Control*, 2> m_tabButtons {};
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_confirmButton { nullptr };
    VC_Control* m_newButton { nullptr };
    VC_Control* m_refreshButton { nullptr };
    VC_Control* m_boardListPanel { nullptr };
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
    ChartPainter* m_painter { nullptr };

    // Strategies and boards.
    LockedRecordList<TacticsRecord> m_strategies;
    std::deque<StrategyBoard> m_boards;
    bool m_editMode { false };
    StrategyBoard* m_pressedBoard { nullptr };
    StrategyBoard* m_draggedBoard { nullptr };
    float m_dragDelay { 0 };
    int m_grabOffset { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };

    // The editor.
    std::deque<ConditionCell> m_cells;
    std::vector<SelectedCondition> m_selected;
    int m_tab { 0 };
    int m_longHeight { 0 };
    int m_shortHeight { 0 };
    ConditionCell* m_pressedCell { nullptr };
    bool m_chooserDragging { false };
    std::string m_editingUid;
    std::map<std::string, std::string> m_codeMap;

    // The run.
    StrategyRun m_run;
    int m_currentConditionId { 0 };
    int m_currentKind { 0 };
    std::string m_dataCode;
    int m_parameter { 0 };
    bool m_sendPending { false };
};
