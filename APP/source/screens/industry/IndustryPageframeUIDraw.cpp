// The industry page's drawing and pointer handling: the treemap, the two-column ranked list and the
// concept and business-group grids, each painted over its panel from hidden template controls.
#include "screens/industry/IndustryPageframeUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/industry/IndustryTreemap.h"
#include "shell/NumberFormat.h"
#include "ui/ChartPainter.h"

#include <cmath>

namespace {

// The list's bars and change texts and the outlines use these fixed colours. The treemap's fills
// do not: each rectangle brings its own colour, packed in its value.
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kBlack { 0.0f, 0.0f, 0.0f, 1.0f };
// Drawing and hit testing both derive a cell's column and row from this, so a click finds the cell
// that was painted only while both use the same number.
constexpr int kColumns = 3;

// Turns the colour carried in a rectangle's value back into float channels, opaque whatever the
// value holds. A double keeps a 32-bit integer exactly, so the cast loses nothing as long as the
// value is a whole number in that range.
ColorF Unpacked(double tag)
{
    const auto packed = static_cast<uint32_t>(tag);
    return { static_cast<float>(industry_treemap::Red(packed)) / 255.0f,
        static_cast<float>(industry_treemap::Green(packed)) / 255.0f,
        static_cast<float>(industry_treemap::Blue(packed)) / 255.0f, 1.0f };
}

// A layout without the scroll bar counts as one scrolled to the top.
int Position(const VC_Scrollbar* bar)
{
    return bar ? bar->GetPosition() : 0;
}

} // namespace

// Paints the rectangles that RebuildTiles laid out; nothing is measured here. Rising rectangle i
// belongs to the i-th tile from the front of m_tiles and falling rectangle i to the i-th from the
// back, so this relies on the tiles keeping their sorted order after the layout.
void IndustryPageframeUI::DrawTreemap()
{
    VC_Control* panel = m_industryRatePanel;
    if (!panel)
        return;
    ChartPainter& painter = *m_painter;
    const int left = panel->GetLeft();
    const int top = panel->GetTop();
    const int half = panel->GetWidth() / 2;
    const std::size_t n = m_tiles.size();
    for (int side = 0; side < 2; ++side) {
        const bool rising = side == 0;
        const std::vector<TreemapRect>& rects = rising ? m_risingRects : m_fallingRects;
        // Both halves were laid out from their own left edge at 0, so the falling one is moved
        // right by half the panel.
        const int shift = rising ? 0 : half;
        // The bound by n also keeps the unsigned n - 1 - i below from wrapping round.
        for (std::size_t i = 0; i < rects.size() && i < n; ++i) {
            const TreemapRect& r = rects[i];
            const float x = static_cast<float>(left + shift + r.x0);
            const float y = static_cast<float>(top + r.y0);
            const float width = static_cast<float>(r.x1 - r.x0);
            const float height = static_cast<float>(r.y1 - r.y0);
            painter.SetColor(Unpacked(r.value));
            painter.FillRect(x, y, width, height);
            painter.SetColor(kBlack);
            painter.Outline(x, y, width, height);
            // A rectangle takes its caption only when it is wide and high enough against the
            // panel's place in the window.
            if (!m_hintLabel || !(width > 2.0f * static_cast<float>(left) && height > static_cast<float>(left)))
                continue;
            // With 10 tiles, rising rectangle 0 names tile 0, the highest value, and falling
            // rectangle 0 names tile 9, the lowest.
            const IndustryTile& tile = *m_tiles[rising ? i : n - 1 - i];
            // One label is the template of every caption, so it takes the size of the rectangle
            // before each stamp and keeps the last one afterwards.
            m_hintLabel->SetWidth(static_cast<int>(width));
            m_hintLabel->SetHeight(static_cast<int>(height));
            painter.Stamp(*m_hintLabel, static_cast<int>(x), static_cast<int>(y), &tile.name, nullptr);
        }
    }
}

// Paints all the tiles twice: the left column runs from the highest value down, the right one from
// the lowest up. HitTestListRow repeats this geometry, so a change to the rows' places belongs in
// both.
void IndustryPageframeUI::DrawList()
{
    VC_Control* panel = m_industryListPanel;
    if (!panel || !m_nameLabel || m_tiles.empty())
        return;
    ChartPainter& painter = *m_painter;
    const int textHeight = m_nameLabel->GetHeight();
    // Three quarters of the text's height, in whole pixels: a height of 20 gives a bar of 15, set
    // (20 - 15) / 2 = 2 below the top of the row.
    const int barHeight = 3 * textHeight / 4;
    // The tiles are sorted by falling value, so the largest magnitude stands at one of the ends: 5
    // in front and -8 at the back give 8.
    const float largest = std::max(std::fabs(m_tiles.front()->value), std::fabs(m_tiles.back()->value));
    const int position = Position(m_scrollBar3);
    const int half = panel->GetWidth() / 2;
    const int lastTop = m_tiles.back()->rowTop;
    const std::size_t n = m_tiles.size();
    ColorF barColour = kRise;
    for (int side = 0; side < 2; ++side) {
        const int shift = side == 0 ? 0 : half;
        for (std::size_t k = 0; k < n; ++k) {
            const IndustryTile& tile = *m_tiles[side == 0 ? k : n - 1 - k];
            // The right column mirrors the row tops. With ten rows of 30 and no scrolling, the
            // last tile has rowTop 270 and lands at 270 - 270 = 0, while the first lands at 270.
            // Both columns move with the one scroll position.
            const int y = side == 0 ? tile.rowTop - position : (lastTop - position) - tile.rowTop;
            if (!(y < panel->GetHeight() && y + tile.rowHeight > 0))
                continue;
            // A value of 0 keeps the colour of the row before, which does not matter because its
            // bar has no length.
            if (tile.value > 0)
                barColour = kRise;
            else if (tile.value < 0)
                barColour = kFall;
            // A list whose every value is 0 has no bars. A bar stands under its value, within the
            // value's column: the longest ends where the column does, short of the name.
            if (largest > 0 && m_rateLabel) {
                // With a largest magnitude of 8 and a column 100 wide, a value of -4 gets a bar of
                // 50; the sign shows only in the colour.
                const float length = std::fabs(tile.value / largest) * static_cast<float>(m_rateLabel->GetWidth());
                painter.SetColor(barColour);
                painter.FillRect(static_cast<float>(m_rateLabel->GetLeft() + shift),
                    static_cast<float>(panel->GetTop() + (textHeight - barHeight) / 2 + y), length,
                    static_cast<float>(barHeight));
            }
            // Stamped after the bar, so that the figure lies on top of it.
            if (m_rateLabel)
                painter.Stamp(*m_rateLabel, m_rateLabel->GetLeft() + shift, m_rateLabel->GetTop() + y, &tile.valueText, nullptr);
            painter.Stamp(*m_nameLabel, m_nameLabel->GetLeft() + shift, m_nameLabel->GetTop() + y, &tile.name, nullptr);
            if (m_diffLabel) {
                // The colour follows the change as shown with two decimals, not the figure the
                // list is sorted by: a change of -0.004 reads 0.00 and stays white.
                const int sign = ShownSign(static_cast<double>(tile.change), 2);
                const ColorF& colour = sign > 0 ? kRise : (sign < 0 ? kFall : kWhite);
                painter.Stamp(*m_diffLabel, m_diffLabel->GetLeft() + shift, m_diffLabel->GetTop() + y, &tile.changeText, &colour);
            }
            // LayoutListRows takes the row height from the distance between the list's top and
            // this line, so the line stands at the foot of each row.
            if (m_hLinePanel)
                painter.Stamp(*m_hLinePanel, m_hLinePanel->GetLeft() + shift, m_hLinePanel->GetTop() + y, nullptr, nullptr);
        }
    }
}

// Paints one button over and over as the cells of either grid. Both grids read the same scroll
// bar, so its position applies to whichever of them is drawn.
void IndustryPageframeUI::DrawGrid(VC_Control* panel, const std::vector<IndustryGridItem>& grid)
{
    if (!panel || !m_hLineButton)
        return;
    const int width = m_hLineButton->GetWidth();
    const int height = m_hLineButton->GetHeight();
    const int position = Position(m_scrollBar0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const int dx = static_cast<int>(i % kColumns) * width;
        // For cells of 100 by 30 scrolled by 20, cell 7 is in column 1 and row 2: 100 to the right
        // and 60 - 20 = 40 down.
        const int dy = static_cast<int>(i / kColumns) * height - position;
        if (!(dy < panel->GetHeight() && dy + height > 0))
            continue;
        // The pressed look stands for the selected cell and has to be set before the stamp, which
        // paints the button as it is at that moment.
        m_hLineButton->SetDown(grid[i].selected);
        m_painter->Stamp(*m_hLineButton, m_hLineButton->GetLeft() + dx, m_hLineButton->GetTop() + dy, &grid[i].name, nullptr);
    }
    // The template is released again, or a selected last cell would leave it down.
    m_hLineButton->SetDown(false);
}

void IndustryPageframeUI::DrawConceptGrid()
{
    DrawGrid(m_conceptPanel, m_conceptCells);
}

void IndustryPageframeUI::DrawGroupGrid()
{
    DrawGrid(m_groupPanel, m_groupCells);
}

// --- pointer ---

void IndustryPageframeUI::OnTreemapMouseDown(int x, int y)
{
    if (!m_industryRatePanel)
        return;
    const std::size_t n = m_tiles.size();
    // The pointer and the rectangles are both relative to the panel, so no window offset is added
    // here, unlike in the list and the grids.
    int hit = industry_treemap::HitRect(m_risingRects, 0, x, y);
    if (hit >= 0 && static_cast<std::size_t>(hit) < n) {
        m_pressedTile = m_tiles[static_cast<std::size_t>(hit)].get();
        return;
    }
    hit = industry_treemap::HitRect(m_fallingRects, m_industryRatePanel->GetWidth() / 2, x, y);
    // Falling rectangles count from the back, as in DrawTreemap: with 10 tiles, rectangle 2 is
    // tile 7.
    if (hit >= 0 && static_cast<std::size_t>(hit) < n)
        m_pressedTile = m_tiles[n - 1 - static_cast<std::size_t>(hit)].get();
}

void IndustryPageframeUI::OnTreemapMouseUp(int x, int y)
{
    if (!m_industryRatePanel)
        return;
    IndustryTile* tile = nullptr;
    const std::size_t n = m_tiles.size();
    int hit = industry_treemap::HitRect(m_risingRects, 0, x, y);
    if (hit >= 0 && static_cast<std::size_t>(hit) < n) {
        tile = m_tiles[static_cast<std::size_t>(hit)].get();
    } else {
        hit = industry_treemap::HitRect(m_fallingRects, m_industryRatePanel->GetWidth() / 2, x, y);
        if (hit >= 0 && static_cast<std::size_t>(hit) < n)
            tile = m_tiles[n - 1 - static_cast<std::size_t>(hit)].get();
    }
    // Only a release on the tile that was pressed selects it; sliding to another one before
    // letting go changes nothing.
    if (!tile || tile != m_pressedTile)
        return;
    // The caption comes first because RequestIndustryStocks asks for the sector it names, and
    // LoadSectorStocks later drops a reply whose key differs from it.
    SetTopCaption(tile->name);
    // Remembered so that the next RebuildTiles keeps this sector in the caption instead of going
    // back to the first tile.
    m_selectedIndustryName = GetTopCaption();
    ResetStockFeed();
    RequestIndustryStocks();
}

// Undoes DrawList's placing for the column the point falls in. The comparisons are strict, so a
// point exactly on the edge between two rows, or on the middle line, hits nothing.
IndustryTile* IndustryPageframeUI::HitTestListRow(int x, int y)
{
    VC_Control* panel = m_industryListPanel;
    if (!panel || m_tiles.empty())
        return nullptr;
    const int position = Position(m_scrollBar3);
    const int half = panel->GetWidth() / 2;
    const int mid = panel->GetLeft() + half;
    if (x >= mid) {
        const int lastTop = m_tiles.back()->rowTop;
        for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it) {
            IndustryTile& tile = **it;
            // The mirrored top of the right column, as drawn: the last tile comes first.
            const int top = panel->GetTop() + lastTop - tile.rowTop - position;
            if (mid < x && x < mid + half && top < y && y < top + tile.rowHeight)
                return &tile;
        }
        return nullptr;
    }
    for (const auto& owned : m_tiles) {
        IndustryTile& tile = *owned;
        const int top = panel->GetTop() + tile.rowTop - position;
        if (x > panel->GetLeft() && top < y && y < top + tile.rowHeight)
            return &tile;
    }
    return nullptr;
}

void IndustryPageframeUI::OnListMouseDown(int x, int y)
{
    // The panel's origin turns the point into window coordinates. A miss stores null, so the
    // release after it selects nothing.
    if (m_industryListPanel)
        m_pressedTile = HitTestListRow(x + m_industryListPanel->GetLeft(), y + m_industryListPanel->GetTop());
}

void IndustryPageframeUI::OnListMouseUp(int x, int y)
{
    if (!m_industryListPanel)
        return;
    IndustryTile* tile = HitTestListRow(x + m_industryListPanel->GetLeft(), y + m_industryListPanel->GetTop());
    if (!tile || tile != m_pressedTile)
        return;
    SetTopCaption(tile->name);
    m_selectedIndustryName = tile->name;
    ResetStockFeed();
    RequestIndustryStocks();
}

// The pointer returned leads into the grid's own vector and holds only until the next reload
// refills it. A point exactly on a cell's edge hits nothing.
IndustryGridItem* IndustryPageframeUI::HitTestGridCell(std::vector<IndustryGridItem>& grid, int x, int y)
{
    if (!m_hLineButton || !m_conceptPanel)
        return nullptr;
    const int width = m_hLineButton->GetWidth();
    const int height = m_hLineButton->GetHeight();
    const int position = Position(m_scrollBar0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const int left = m_hLineButton->GetLeft() + static_cast<int>(i % kColumns) * width;
        const int top = m_conceptPanel->GetTop() + static_cast<int>(i / kColumns) * height - position;
        if (left < x && x < left + width && top < y && y < top + height)
            return &grid[i];
    }
    return nullptr;
}

void IndustryPageframeUI::OnConceptMouseDown(int x, int y)
{
    if (!m_conceptPanel)
        return;
    IndustryGridItem* cell = HitTestGridCell(m_conceptCells, x + m_conceptPanel->GetLeft(), y + m_conceptPanel->GetTop());
    // The press is kept as grid and index, not as a pointer to the cell, because a reload refills
    // the vector; ReloadConcepts and ReloadGroups clear the grid here, which drops a press made
    // before them.
    m_pressedGrid = cell ? &m_conceptCells : nullptr;
    m_pressedCell = cell ? static_cast<int>(cell - m_conceptCells.data()) : -1;
}

void IndustryPageframeUI::OnGroupMouseDown(int x, int y)
{
    if (!m_groupPanel)
        return;
    IndustryGridItem* cell = HitTestGridCell(m_groupCells, x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop());
    m_pressedGrid = cell ? &m_groupCells : nullptr;
    m_pressedCell = cell ? static_cast<int>(cell - m_groupCells.data()) : -1;
}

void IndustryPageframeUI::OnConceptMouseUp(int x, int y)
{
    if (m_conceptPanel)
        ClickGridCell(m_conceptCells, true, x + m_conceptPanel->GetLeft(), y + m_conceptPanel->GetTop());
}

void IndustryPageframeUI::OnGroupMouseUp(int x, int y)
{
    if (m_groupPanel)
        ClickGridCell(m_groupCells, false, x + m_groupPanel->GetLeft(), y + m_groupPanel->GetTop());
}

void IndustryPageframeUI::ClickGridCell(std::vector<IndustryGridItem>& grid, bool concepts, int x, int y)
{
    IndustryGridItem* cell = HitTestGridCell(grid, x, y);
    // Both the grid and the index must match, since the two grids share these fields: a press on
    // concept 4 does not count for group 4.
    const bool pressed = cell && m_pressedGrid == &grid && cell - grid.data() == m_pressedCell;
    if (!pressed)
        return;
    // Keeps at most one cell of this grid marked; the marks of the other grid are left alone.
    for (IndustryGridItem& other : grid)
        other.selected = false;
    cell->selected = true;
    // The request below reads its name from the caption, and the reply is listed only if its key
    // still equals the caption, so the caption is set before asking.
    SetTopCaption(cell->name);
    ResetStockFeed();
    // Without a hub the cell is still marked and the old stocks are gone, but no new ones are
    // asked for.
    if (GameCenter* hub = Hub()) {
        if (concepts)
            hub->RequestConceptStocks(GetTopCaption(), GetClassName(), true);
        else
            hub->RequestGroupShareStocks(GetTopCaption(), GetClassName(), true);
    }
}
