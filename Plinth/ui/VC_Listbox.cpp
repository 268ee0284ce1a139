/*
 * Lays out, hit-tests and paints a scrolling grid of text cells whose column count comes from the
 * headers. Cell text is read through CellCount and CellText, so the list's own items and an
 * outside source take the same path. Tick settles item height, column widths, header band and
 * frozen width; hit tests and painting then work from those values and from the scroll offsets
 * that the attached bars hand back through ScrollPositionClamped. Changes to cells or headers just
 * set m_necessary layout state through m_needsLayout, which a later Tick acts on when automatic
 * widths are on.
 */
#include "Plinth/ui/VC_Listbox.h"

#include "Plinth/display/DrawObserver.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"

#include <algorithm>

VC_Listbox::VC_Listbox()
{
    // Gives both bar pointers their bars. Reading, writing and the wheel handler dereference them
    // without a check, so this has to happen in the constructor.
    AttachScrollBars(*this, *this, 2, m_vScrollBar, m_hScrollBar);
}

VC_Listbox::~VC_Listbox() = default;

void VC_Listbox::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "Items", m_items);
    object.Read(prefix + "RowIndex", m_rowIndex);
    object.Read(prefix + "ItemWidth", m_itemWidth);
    object.Read(prefix + "ItemHeight", m_itemHeight);
    object.Read(prefix + "HeaderHeight", m_headerHeight);
    object.Read(prefix + "Font", m_font);
    // A layout without a header font uses the cell font, which is why Font has to be read first.
    if (!object.Read(prefix + "HeaderFont", m_headerFont))
        m_headerFont = m_font;
    object.Read(prefix + "Selectable", m_selectable);
    object.Read(prefix + "AutoScroll", m_autoScroll);
    object.Read(prefix + "AutoItemHeight", m_autoItemHeight);
    object.Read(prefix + "AutoItemWidth", m_autoItemWidth);
    object.Read(prefix + "TextPadding", m_textPadding);
    object.Read(prefix + "FreezeColumns", m_freezeColumns);
    object.Read(prefix + "Headers", m_headers);
    object.Read(prefix + "ShowHeader", m_showHeader);
    object.Read(prefix + "HeaderColor", m_headerColor);
    object.Read(prefix + "GridColor", m_gridColor);
    object.Read(prefix + "HighlightColor", m_highlightColor);
    object.Read(prefix + "HotSpotColor", m_hotSpotColor);
    object.ReadChoice(prefix + "ScrollType", m_scrollType);
    m_vScrollBar->ReadProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->ReadProperties(object, prefix + "HScrollBar.");
    // Keeps at least one column, so that the widths assigned below are never an empty list.
    if (m_headers.empty())
        m_headers.emplace_back();
    // Every column starts at the common item width; with automatic widths on, the next Tick
    // replaces these with measured ones.
    m_columnWidths.assign(m_headers.size(), m_itemWidth);
    m_needsLayout = true;
}

void VC_Listbox::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Items", m_items });
    object.AddProperty({ prefix + "RowIndex", m_rowIndex });
    object.AddProperty({ prefix + "ItemWidth", m_itemWidth });
    object.AddProperty({ prefix + "ItemHeight", m_itemHeight });
    object.AddProperty({ prefix + "HeaderHeight", m_headerHeight });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "HeaderFont", m_headerFont });
    object.AddProperty({ prefix + "Selectable", m_selectable });
    object.AddProperty({ prefix + "AutoScroll", m_autoScroll });
    object.AddProperty({ prefix + "AutoItemHeight", m_autoItemHeight });
    object.AddProperty({ prefix + "AutoItemWidth", m_autoItemWidth });
    object.AddProperty({ prefix + "TextPadding", m_textPadding });
    object.AddProperty({ prefix + "FreezeColumns", m_freezeColumns });
    object.AddProperty({ prefix + "Headers", m_headers });
    object.AddProperty({ prefix + "ShowHeader", m_showHeader });
    object.AddProperty({ prefix + "HeaderColor", m_headerColor });
    object.AddProperty({ prefix + "GridColor", m_gridColor });
    object.AddProperty({ prefix + "HighlightColor", m_highlightColor });
    object.AddProperty({ prefix + "HotSpotColor", m_hotSpotColor });
    object.AddChoice(prefix + "ScrollType", m_scrollType, { "SCROLL_NONE", "SCROLL_VERTICAL", "SCROLL_HORIZONTAL", "SCROLL_BOTH" });
    m_vScrollBar->WriteProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->WriteProperties(object, prefix + "HScrollBar.");
}

void VC_Listbox::SetItems(std::vector<std::string> items)
{
    m_items = std::move(items);
    // The source is dropped before CellsChanged, which counts rows and would otherwise check the
    // selection against the old source.
    m_source = nullptr;
    CellsChanged();
}

void VC_Listbox::SetCellSource(const ListboxCells* source)
{
    m_source = source;
    CellsChanged();
}

// Has to run after the cells have changed, because it compares the selected row with the new row
// count. With 10 cells in 3 columns there are 4 rows, so a selected row 5 becomes -1 while row 3
// stays selected.
void VC_Listbox::CellsChanged()
{
    if (m_rowIndex < 0 || m_rowIndex >= RowCount())
        m_rowIndex = -1;
    m_needsLayout = true;
}

std::size_t VC_Listbox::CellCount() const
{
    return m_source ? m_source->CellCount() : m_items.size();
}

// The index is not checked here: callers keep it below CellCount, as the loops in DrawCells and
// MeasureColumnWidths do.
const std::string& VC_Listbox::CellText(std::size_t cell) const
{
    return m_source ? m_source->CellText(cell) : m_items[cell];
}

void VC_Listbox::SetHeaders(std::vector<std::string> headers)
{
    m_headers = std::move(headers);
    if (m_headers.empty())
        m_headers.emplace_back();
    // Columns that remain keep their width by position, even if their header text is different
    // now.
    m_columnWidths.resize(m_headers.size(), 0);
    m_needsLayout = true;
}

// Answers 0 for a column without a stored width. The loops over ColumnCount depend on this, since
// a list that has had no headers set counts one column while its width list is still empty.
int VC_Listbox::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnWidths.size()) ? m_columnWidths[static_cast<std::size_t>(column)] : 0;
}

void VC_Listbox::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The width list can be shorter than the column count, as in a list with no headers yet, so it
    // is grown before the write. With automatic widths on, the next measurement overwrites the
    // value set here.
    if (static_cast<int>(m_columnWidths.size()) < ColumnCount())
        m_columnWidths.resize(static_cast<std::size_t>(ColumnCount()), 0);
    m_columnWidths[static_cast<std::size_t>(column)] = width;
}

int VC_Listbox::RowCount() const
{
    const int cells = static_cast<int>(CellCount());
    if (m_headers.empty())
        return cells;
    const int columns = ColumnCount();
    // A partly filled last row counts as a row: 10 cells in 3 columns give 3 full rows plus 1, so
    // 4.
    return cells / columns + (cells % columns ? 1 : 0);
}

int VC_Listbox::RowAt(int y) const
{
    // Testing the height here also keeps the division below from dividing by zero.
    if (y <= m_headerBand || m_itemHeight <= 0)
        return -1;
    // Undoes the placement used by CellRect. With a band of 20, rows of 12 and a scroll of 30, y =
    // 25 gives (30 - 20 + 25) / 12 = row 2, which is drawn from 14 to 26.
    const int row = (m_scrollY - m_headerBand + y) / m_itemHeight;
    return row < RowCount() ? row : -1;
}

int VC_Listbox::CellAt(int x, int y) const
{
    const int row = RowAt(y);
    if (row < 0)
        return -1;
    const int columns = ColumnCount();
    int start = 0;
    for (int c = 0; c < columns; ++c) {
        // The scroll offset is taken off once, at the first column that scrolls, and carries on to
        // the columns after it. Frozen columns are tried first, so they win where a scrolled
        // column has slid beneath them: with widths of 50, one frozen column and a scroll of 30, x
        // = 40 hits column 0 although column 1 starts at 20.
        if (c == m_freezeColumns)
            start -= m_scrollX;
        const int width = GetColumnWidth(c);
        if (start <= x && x < start + width) {
            const int cell = row * columns + c;
            // The last row may be short: no cell lies beyond the items.
            return cell < static_cast<int>(CellCount()) ? cell : -1;
        }
        start += width;
    }
    return -1;
}

int VC_Listbox::ColumnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    return column >= m_freezeColumns ? left - m_scrollX : left;
}

// The rectangle is neither clipped nor tested for visibility, so it may lie outside the box or
// behind the header. With 3 columns, rows of 12, a band of 20 and a scroll of 30, cell 7 is row 2,
// column 1, and its top is 24 + 20 - 30 = 14.
bool VC_Listbox::CellRect(int cell, Rect& rect) const
{
    if (cell < 0 || cell >= static_cast<int>(CellCount()))
        return false;
    const int columns = ColumnCount();
    const int row = cell / columns;
    const int column = cell % columns;
    rect.top = m_itemHeight * row + m_headerBand - m_scrollY;
    rect.bottom = rect.top + m_itemHeight;
    rect.left = ColumnLeft(column);
    rect.right = rect.left + GetColumnWidth(column);
    return true;
}

int VC_Listbox::TotalColumnWidth() const
{
    int total = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        total += GetColumnWidth(c);
    return total;
}

int VC_Listbox::ContentHeight(bool withHeader) const
{
    return RowCount() * m_itemHeight + (withHeader && m_showHeader ? m_headerHeight : 0);
}

// Reads and measures the text of the whole list, including cells that a source makes on demand, so
// the cost grows with the cell count. Tick therefore calls it just when the layout is marked as
// out of date.
void VC_Listbox::MeasureColumnWidths()
{
    const int columns = ColumnCount();
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    m_canvas.SetTextStyle(m_font);
    const auto measure = [this](const std::string& text) {
        int width = 0, height = 0;
        m_canvas.MeasureText(text, width, height);
        return width;
    };
    const std::size_t cells = CellCount();
    for (std::size_t k = 0; k < cells; ++k) {
        // Cells are stored row by row, so the remainder picks the column: with 3 columns, cells 1,
        // 4 and 7 all widen column 1.
        int& widest = widths[k % static_cast<std::size_t>(columns)];
        widest = std::max(widest, measure(CellText(k)));
    }
    for (int c = 0; c < columns; ++c) {
        int& width = widths[static_cast<std::size_t>(c)];
        if (c < static_cast<int>(m_headers.size()))
            width = std::max(width, measure(m_headers[static_cast<std::size_t>(c)]));
        // Padding goes on both sides: a widest text of 60 with a padding of 4 makes a column 68
        // wide.
        width += 2 * m_textPadding;
    }
    m_columnWidths = std::move(widths);
}

void VC_Listbox::Tick()
{
    // The font has to be on the canvas before the character is measured, as the item height and
    // the vertical text placement come from that measurement.
    m_canvas.SetTextStyle(m_font);
    static const std::string kWidestChar = "W";
    m_measuredChar.Measure(m_canvas, kWidestChar, m_charWidth, m_charHeight);
    if (m_autoItemHeight)
        m_itemHeight = m_charHeight + 2 * m_textPadding;
    // Comes after the item height is settled, since a header without a height of its own takes
    // that value and keeps it from then on.
    if (m_headerHeight <= 0)
        m_headerHeight = m_itemHeight;
    // The mark is cleared only when widths are really measured. While automatic widths are off it
    // stays set, so turning them on later leads to a measurement at the next Tick.
    if (m_autoItemWidth && m_needsLayout) {
        m_needsLayout = false;
        MeasureColumnWidths();
    }
    // The band is 0 while the header is hidden, which lets hit tests and cell placement use one
    // formula for both cases.
    m_headerBand = m_showHeader ? m_headerHeight : 0;
    m_frozenWidth = 0;
    for (int c = 0; c < m_freezeColumns && c < ColumnCount(); ++c)
        m_frozenWidth += GetColumnWidth(c);
    // The base runs last, so that anything it updates sees the heights and widths settled in this
    // tick.
    VC_BitPanel::Tick();
}

void VC_Listbox::UpdateScrollRange(AttachedScrollBar& bar)
{
    bar.SetMin(0);
    if (&bar == m_hScrollBar) {
        // Until the box has a width the horizontal maximum is left alone. After that, columns
        // totalling 500 in a box 300 wide give a maximum of 200.
        if (m_width > 0)
            bar.SetMax(std::max(TotalColumnWidth() - m_width, 0));
        return;
    }
    // The header takes room from the rows, so it counts as content: 20 rows of 12 and a header of
    // 20 in a box 100 high give 260 - 100 = 160.
    bar.SetMax(std::max(ContentHeight(true) - m_height, 0));
}

// The one place where the scroll offsets change. Hit tests and drawing read those offsets and not
// the bars, and the lower bound of 0 keeps the first row from being placed below the header band.
void VC_Listbox::ScrollPositionClamped(AttachedScrollBar& bar)
{
    // Also with no range left: content that shrank while scrolled comes back into view.
    const int position = std::max(bar.GetPosition(), 0);
    if (&bar == m_hScrollBar)
        m_scrollX = position;
    else
        m_scrollY = position;
}

void VC_Listbox::MouseDown(int button, int x, int y)
{
    // A press below the last row clears the selection, because RowAt answers -1 there; a press on
    // the header leaves it alone. The row changes before the base handles the press, so code
    // called from there reads the new selection.
    if (y > m_headerBand && m_selectable)
        m_rowIndex = RowAt(y);
    VC_BitPanel::MouseDown(button, x, y);
}

void VC_Listbox::MouseMove(int x, int y)
{
    if (y > m_headerBand && m_selectable)
        m_hotRow = RowAt(y);
    VC_BitPanel::MouseMove(x, y);
}

void VC_Listbox::MouseWheel(int delta)
{
    // The delta is added to the position as it is, so a positive one moves towards the end of the
    // list.
    m_vScrollBar->SetPosition(m_vScrollBar->GetPosition() + delta);
    m_vScrollBar->Tick();
    VC_BitPanel::MouseWheel(delta);
}

// The order sets what covers what: row bands lie above the background and below the header and the
// cell text. The clip is saved first because header and cell drawing replace it column by column.
void VC_Listbox::Paint()
{
    Rect saved;
    m_canvas.GetClipRect(saved);
    DrawBackground();
    DrawSelectedRow();
    DrawHotRow();
    if (m_showHeader)
        DrawHeader();
    DrawCells();
    // The bevel is framed in the control's own clip, not the last cell's.
    m_canvas.SetClipRect(&saved);
    DrawBevel();
    // Goes to VC_Control directly, as the background and bevel have been drawn above.
    VC_Control::Paint();
    m_canvas.SetClipRect(&saved);
}

void VC_Listbox::FillRowBand(int row, const ColorF& colour)
{
    const int top = row * m_itemHeight - m_scrollY;
    // A row more than half scrolled past the band's lower edge gets no fill: with rows of 12 and a
    // scroll of 10, row 0 has top -10, and -10 + 6 is below 0.
    if (top + m_itemHeight / 2 < 0)
        return;
    m_canvas.penColor = colour;
    m_canvas.MoveTo(-m_scrollX, top + m_headerBand);
    m_canvas.FillRect(TotalColumnWidth(), m_itemHeight);
}

void VC_Listbox::DrawSelectedRow()
{
    // SetRowIndex stores any number, so the range is checked again before drawing.
    if (m_rowIndex >= 0 && m_rowIndex < RowCount())
        FillRowBand(m_rowIndex, m_highlightColor);
}

void VC_Listbox::DrawHotRow()
{
    // A fully transparent hot colour, which is the default, turns the effect off. The selected row
    // is left out so that the two fills do not blend on top of each other.
    if (IsPointerInside() && m_hotSpotColor.a > 0.0f && m_hotRow != -1 && m_hotRow != m_rowIndex)
        FillRowBand(m_hotRow, m_hotSpotColor);
}

bool VC_Listbox::ClipToVisible(int column, const Rect& rect, int top)
{
    const bool scrolls = column >= m_freezeColumns;
    int left = std::max(rect.left, 0);
    // A scrolled column may not paint over the frozen ones: with a frozen width of 50, a cell
    // spanning 20 to 70 is clipped to start at 50.
    if (scrolls)
        left = std::max(left, m_frozenWidth);
    // On false the clip is still that of an earlier cell, so callers have to skip the cell and
    // draw nothing.
    if (left > m_width || rect.right < 0 || (scrolls && rect.right < m_frozenWidth))
        return false;
    const Rect clip { left, top, std::min(m_width, rect.right) + 1, std::min(m_height, rect.bottom) + 1 };
    m_canvas.SetClipRect(&clip);
    return true;
}

void VC_Listbox::DrawHeader()
{
    m_canvas.penColor = m_headerColor;
    m_canvas.MoveTo(-m_scrollX, 0);
    m_canvas.FillRect(TotalColumnWidth(), m_headerHeight);
    const int columns = ColumnCount();
    int start = 0;
    for (int c = 0; c < columns; ++c) {
        const int width = GetColumnWidth(c);
        // The same rule as ColumnLeft, with a running sum in place of adding up the widths again
        // for each column.
        const int left = c >= m_freezeColumns ? start - m_scrollX : start;
        start += width;
        const Rect rect { left, 0, left + width, m_headerHeight };
        if (!ClipToVisible(c, rect, 0))
            continue;
        m_canvas.penColor = m_gridColor;
        m_canvas.MoveTo(left, 0);
        m_canvas.FrameRect(width, m_headerHeight);
        // The pen is an anchor whose meaning follows the alignment: for a column from 0 to 100
        // with a padding of 4, x is 4 for left, 96 for right and 50 for centred text.
        int x = left + m_textPadding;
        if (m_headerFont.hAlign == TextStyle::AlignRight)
            x = left + width - m_textPadding;
        else if (m_headerFont.hAlign == TextStyle::AlignCentre)
            x = left + width / 2;
        int y = 0;
        switch (m_headerFont.vAlign) {
        case TextStyle::VAlignBottom:
            y = m_headerHeight;
            break;
        case TextStyle::VAlignCentre:
            y = m_headerHeight / 2;
            break;
        case TextStyle::VAlignAuto:
            y = m_headerFont.hAlign == TextStyle::AlignCentre ? m_headerHeight / 2 : (m_headerHeight - m_charHeight) / 2;
            break;
        default:
            break;
        }
        // Pen position and font are set before the call because the default drawing in
        // DrawHeaderCell outputs text without giving a position.
        m_canvas.MoveTo(x, y);
        m_canvas.SetTextStyle(m_headerFont);
        DrawHeaderCell(c, rect);
    }
}

void VC_Listbox::DrawHeaderCell(int column, const Rect& rect)
{
    // Lives until the method returns, so it spans both the handler's drawing and the default text.
    const ObservedPaint observed(*this, rect);
    if (m_handlers.userData && m_handlers.OnDrawHeader) {
        m_handlers.OnDrawHeader(this, column, &rect, nullptr);
        return;
    }
    // A list without headers still has one column, so column 0 may have no caption to draw.
    if (column >= 0 && column < static_cast<int>(m_headers.size()))
        m_canvas.TextOut(m_headers[static_cast<std::size_t>(column)]);
}

void VC_Listbox::DrawCells()
{
    const int columns = ColumnCount();
    const int cells = static_cast<int>(CellCount());
    std::vector<int> lefts(static_cast<std::size_t>(columns));
    int start = 0;
    for (int c = 0; c < columns; ++c) {
        lefts[static_cast<std::size_t>(c)] = c >= m_freezeColumns ? start - m_scrollX : start;
        start += GetColumnWidth(c);
    }
    // Rows wholly above the box would be skipped cell by cell: start at the first that may show.
    const int firstRow = m_itemHeight > 0 ? std::max(m_scrollY / m_itemHeight - 1, 0) : 0;
    for (int k = firstRow * columns; k < cells; ++k) {
        const int row = k / columns;
        const int column = k % columns;
        Rect rect;
        rect.top = m_itemHeight * row + m_headerBand - m_scrollY;
        rect.bottom = rect.top + m_itemHeight;
        // Rows come in order from top to bottom, so the first one below the box ends the loop;
        // this keeps a long list to about a screenful of work.
        if (rect.top > m_height)
            break;
        if (rect.bottom < m_headerBand)
            continue;
        rect.left = lefts[static_cast<std::size_t>(column)];
        rect.right = rect.left + GetColumnWidth(column);
        // The clip starts no higher than the header band. The header is already painted, and a
        // half-scrolled row would otherwise draw over it.
        if (!ClipToVisible(column, rect, std::max(rect.top, m_headerBand)))
            continue;
        if (m_gridColor.a != 0.0f) {
            m_canvas.penColor = m_gridColor;
            m_canvas.MoveTo(rect.left, rect.top);
            m_canvas.FrameRect(rect.right - rect.left, rect.bottom - rect.top);
        }
        int x = rect.left + m_textPadding;
        if (m_font.hAlign == TextStyle::AlignRight)
            x = rect.right - m_textPadding;
        else if (m_font.hAlign == TextStyle::AlignCentre)
            x = (rect.left + rect.right) / 2;
        int y = rect.top;
        switch (m_font.vAlign) {
        case TextStyle::VAlignAuto:
            // Centred text is anchored on the middle of the row, other text by its top edge: a row
            // of 20 with characters 12 high puts that edge 4 below the row's top.
            y = rect.top + (m_font.hAlign == TextStyle::AlignCentre ? m_itemHeight / 2 : (m_itemHeight - m_charHeight) / 2);
            break;
        case TextStyle::VAlignBottom:
            y = rect.bottom;
            break;
        case TextStyle::VAlignCentre:
            y = rect.top + m_itemHeight / 2;
            break;
        default:
            break;
        }
        m_canvas.MoveTo(x, y);
        // Set again for each cell, since the grid frame above leaves its own colour in the pen.
        m_canvas.penColor = m_color;
        m_canvas.SetTextStyle(m_font);
        DrawCell(k, rect);
    }
}

void VC_Listbox::DrawCell(int cell, const Rect& rect)
{
    const ObservedPaint observed(*this, rect);
    // A handler replaces the default text completely, and is used only when user data is set as
    // well.
    if (m_handlers.userData && m_handlers.OnDrawItem) {
        m_handlers.OnDrawItem(this, cell, rect);
        return;
    }
    m_canvas.TextOut(CellText(static_cast<std::size_t>(cell)));
}
