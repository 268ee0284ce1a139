#pragma once
// The stock comparison page (product 6's compare button): on the left the chosen stocks, at most
// ten, loaded from the profile's "CompareHistory" at every show, with a search box that adds one
// (Enter or a pick), a delete mark, a move handle to drag a row to another place and a tap that
// opens the stock; on the right the table of 21 items of every compared stock, dragged to scroll.
// The confirm button compares the chosen stocks (two at least); a successful comparison becomes the
// profile's history, which the export button asks the service's report link for, opened in the
// user's browser. The first visible frame compares the stocks of the history. Main thread only.
#include "screens/marketlists/ChosenStock.h"
#include "screens/marketlists/CompareRow.h"
#include "ui/CustomUI.h"
#include "ui/StockSearchBox.h"

#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class CompareUI : public CustomUI {
public:
    static constexpr std::size_t kMostStocks = 10;

    CompareUI();
    ~CompareUI() override;

    std::string GetClassName() const override { return "CompareUI"; }
    UI* CreateInstance() const override { return new CompareUI(); }
    std::string GetLayoutFileName() const override { return "ui/compareui.xml"; }
    void FitToMainFrame() override;

    void SendCompareRequest();
    void SendExportRequest();
    void BuildCompareRows();
    void LayoutCompareColumns();
    void ClearCompareRows();
    void DrawCompareTable();
    // Table drag scrolling, coordinates relative to "ItemListPanel".
    void OnTablePressed(int x, int y);
    void OnTableMoved(int x, int y);
    void OnTableReleased();

    // The chooser.
    void LoadChosenStocks();
    void ClearChosenStocks();
    void LayoutChosenStocks();
    void FilterSearchResults();
    void OnStockEditKeyDown(int key);
    void OnSearchListMouseUp();
    void AddTypedStock();
    // The chosen stock under a window point, or -1.
    int FindChosenStockAt(int x, int y) const;
    // Pointer handlers of the chosen list, coordinates relative to "StockListPanel".
    void OnChosenListMouseDown(int x, int y);
    void OnChosenListMouseMove(int x, int y);
    void OnChosenListMouseUp(int x, int y);
    void DrawChosenStocks();

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    const std::vector<CompareRow>& GetCompareRows() const { return m_compareRows; }
    const std::vector<std::unique_ptr<ChosenStock>>& GetChosenStocks() const { return m_chosenStocks; }
    std::vector<std::string> ChosenCodes() const;
    float GetScrollX() const { return m_scrollX; }
    float GetScrollY() const { return m_scrollY; }
    float GetContentWidth() const { return m_contentWidth; }
    bool IsAddRequested() const { return m_addRequested; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void BindControls();
    int RowHeight() const;
    void ResetTableScroll();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_stockListPanel { nullptr };
    VC_Edit* m_stockEdit { nullptr };
    VC_Control* m_boardPanel { nullptr };
    VC_Control* m_delPanel { nullptr };
    VC_Control* m_movePanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Label* m_stockLabel { nullptr };
    VC_Listbox* m_stockListBox { nullptr };
    VC_Control* m_exportButton { nullptr };
    VC_Control* m_confirmButton { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Control* m_topPanel { nullptr };
    VC_Control* m_titlePanel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Label* m_numLabel { nullptr };
    VC_Control* m_seperatePanel { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };

    std::vector<CompareRow> m_compareRows;
    std::vector<std::unique_ptr<ChosenStock>> m_chosenStocks;
    int m_pressedStock { -1 };
    int m_draggedStock { -1 };
    int m_dragAnchorX { 0 };
    int m_dragAnchorY { 0 };
    float m_scrollX { 0 };
    float m_scrollY { 0 };
    float m_contentWidth { 0 };
    float m_contentHeight { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
    bool m_tableDragging { false };
    bool m_addRequested { false };
    bool m_initialCompareSent { false };
    StockSearchBox m_search;
    ChartPainter* m_painter;
};
