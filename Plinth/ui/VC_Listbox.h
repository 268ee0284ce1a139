#pragma once
// A grid of text cells in rows, with an optional header row, a selected row and the row under the
// pointer, leading columns that stay put while the rest scroll sideways, and attached vertical and
// horizontal scroll bars. The cells are one row-major list; the number of columns is the number
// of headers. Screens usually draw the cells themselves through OnDrawItem and OnDrawHeader.
//
// The cells are the list's own items, or come from a source that makes them when they are drawn:
// a list of a whole day's trades then costs a screenful of cells a frame, whatever its length.

#include "Plinth/display/MeasuredText.h"
#include "Plinth/ui/AttachedScrollHost.h"
#include "Plinth/ui/VC_BitPanel.h"

#include <vector>

class AttachedHScrollBar;
class AttachedVScrollBar;

// Cells that the list does not hold; the source outlives its use by the list.
class ListboxCells {
public:
    virtual ~ListboxCells() = default;
    virtual std::size_t CellCount() const = 0;
    // The text of a cell below CellCount, valid until the next call.
    virtual const std::string& CellText(std::size_t cell) const = 0;
};

class VC_Listbox : public VC_BitPanel, public AttachedScrollHost {
public:
    VC_Listbox();
    ~VC_Listbox() override;

    // Drops a selected row that no longer exists; the list holds its own items again.
    void SetItems(std::vector<std::string> items);
    // The cells come from the source from now on (none: the list's own items); CellsChanged tells
    // the list that they did.
    void SetCellSource(const ListboxCells* source);
    const ListboxCells* GetCellSource() const { return m_source; }
    void CellsChanged();
    std::size_t CellCount() const;
    const std::string& CellText(std::size_t cell) const;
    // An empty list gives one empty header; new columns start 0 wide.
    void SetHeaders(std::vector<std::string> headers);
    int RowCount() const;
    // The row at a control-local y, or -1 (the header band, below the last row).
    int RowAt(int y) const;
    // The cell at a control-local point, or -1.
    int CellAt(int x, int y) const;
    // The control-local rectangle of a cell; false for a cell that does not exist.
    bool CellRect(int cell, Rect& rect) const;
    int TotalColumnWidth() const;
    int ContentHeight(bool withHeader) const;

    virtual void DrawHeaderCell(int column, const Rect& rect);
    virtual void DrawCell(int cell, const Rect& rect);
    virtual void DrawSelectedRow();
    virtual void DrawHotRow();
    virtual void DrawHeader();
    virtual void DrawCells();

    const std::vector<std::string>& GetItems() const { return m_items; }
    const std::vector<std::string>& GetHeaders() const { return m_headers; }
    int ColumnCount() const { return m_headers.empty() ? 1 : static_cast<int>(m_headers.size()); }
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    int GetRowIndex() const { return m_rowIndex; }
    void SetRowIndex(int row) { m_rowIndex = row; }
    int GetHotRow() const { return m_hotRow; }
    int GetItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height) { m_itemHeight = height; }
    int GetHeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int height) { m_headerHeight = height; }
    int GetHeaderBand() const { return m_headerBand; }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    const TextStyle& GetHeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const TextStyle& font) { m_headerFont = font; }
    void SetSelectable(bool on) { m_selectable = on; }
    void SetAutoScroll(bool on) { m_autoScroll = on; }
    void SetAutoItemHeight(bool on) { m_autoItemHeight = on; }
    void SetAutoItemWidth(bool on) { m_autoItemWidth = on; }
    void SetShowHeader(bool on) { m_showHeader = on; }
    int GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(int padding) { m_textPadding = padding; }
    int GetFreezeColumns() const { return m_freezeColumns; }
    void SetFreezeColumns(int count) { m_freezeColumns = count; }
    int GetFrozenWidth() const { return m_frozenWidth; }
    void SetHeaderColor(const ColorF& colour) { m_headerColor = colour; }
    void SetGridColor(const ColorF& colour) { m_gridColor = colour; }
    void SetHighlightColor(const ColorF& colour) { m_highlightColor = colour; }
    void SetHotSpotColor(const ColorF& colour) { m_hotSpotColor = colour; }
    void SetScrollType(int type) { m_scrollType = type; }
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    AttachedVScrollBar& GetVScrollBar() const { return *m_vScrollBar; }
    AttachedHScrollBar& GetHScrollBar() const { return *m_hScrollBar; }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;
    void Invalidate() override { m_needsLayout = true; }
    void MouseMove(int x, int y) override;
    void MouseDown(int button, int x, int y) override;
    void MouseWheel(int delta) override;

    bool GetAutoScroll() const override { return m_autoScroll; }
    int GetScrollType() const override { return m_scrollType; }
    void UpdateScrollRange(AttachedScrollBar& bar) override;
    void ScrollPositionClamped(AttachedScrollBar& bar) override;

private:
    void MeasureColumnWidths();
    // Left edge of a column, scrolled unless frozen.
    int ColumnLeft(int column) const;
    void FillRowBand(int row, const ColorF& colour);
    // Clips to the visible part of a cell; false when nothing of it shows.
    bool ClipToVisible(int column, const Rect& rect, int top);

    std::vector<std::string> m_items;
    const ListboxCells* m_source { nullptr };
    int m_rowIndex { -1 };
    int m_itemWidth { 100 };
    int m_itemHeight { 12 };
    int m_headerHeight { 0 };
    TextStyle m_font;
    TextStyle m_headerFont;
    bool m_selectable { true };
    bool m_autoScroll { true };
    bool m_autoItemHeight { true };
    bool m_autoItemWidth { false };
    bool m_showHeader { false };
    int m_textPadding { 4 };
    int m_freezeColumns { 0 };
    std::vector<std::string> m_headers;
    ColorF m_headerColor { 0.75f, 0.75f, 0.75f, 1.0f };
    ColorF m_gridColor { 0.0f, 0.0f, 0.0f, 1.0f };
    ColorF m_highlightColor { 0.0f, 0.0f, 0.8f, 0.5f };
    ColorF m_hotSpotColor { 0.0f, 0.0f, 0.0f, 0.0f };
    int m_scrollType { ScrollNone };
    // Children, owned through the control base.
    AttachedVScrollBar* m_vScrollBar { nullptr };
    AttachedHScrollBar* m_hScrollBar { nullptr };
    std::vector<int> m_columnWidths;
    int m_hotRow { -1 };
    int m_headerBand { 0 };
    int m_frozenWidth { 0 };
    int m_scrollX { 0 };
    int m_scrollY { 0 };
    int m_charWidth { 0 };
    MeasuredText m_measuredChar;
    int m_charHeight { 0 };
    bool m_needsLayout { false };
};
