// The spread page's two lists: the premium list (0) and the discount list (1) share the pairs and
// the column geometry of list 0, moved by the distance between the panels. Their headers, rows,
// sorting, layout and the pointer on them.
#include "screens/marketlists/ZPFuturesUI.h"

#include "data/StockPreset.h"
#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/MainFrameAccess.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lays out, sorts, paints and hit-tests both lists from one shared vector of pairs and one set of
// label controls. A sort reorders that vector, and the layout that follows writes each pair's row
// position for that list into listY, so the two lists can stand in different orders. Painting and
// hit testing read listY less the scrollbar's position and skip pairs without a row. Since titles
// and cell labels serve both lists, their captions and places are set again just before they are
// drawn. A press sorts by a header or remembers a pair; the release opens that pair's industry
// page or the list's stocks.
constexpr int kPriceFormat = 9;
constexpr int kWholeFormat = 16;
constexpr int kPercentFormat = 70;

// The piece of a hint "first,second"; a missing piece is empty.
std::string HintPiece(const VC_Control* control, std::size_t index)
{
    if (!control)
        return {};
    const TextSplitter pieces(control->GetHint(), ',');
    return index < pieces.Pieces().size() ? pieces.Pieces()[index] : std::string();
}

std::string Price(double value)
{
    return GetString(kPriceFormat, value);
}

std::string Whole(double value)
{
    // The cast drops the fraction, so 1234.9 is formatted as 1234; the value must fit an int.
    return GetString(kWholeFormat, static_cast<int>(value));
}

std::string PriceAndVolume(float price, float volume)
{
    // One cell of two lines, the price above its volume.
    return Price(price) + "\n" + Whole(volume);
}

// The sort key of a column of a list; columns 1 to 8.
double SortKey(const StockFuturesPair& pair, int list, int column)
{
    const bool premium = list == 0;
    switch (column) {
    case 1: return pair.stockPrice;
    case 2: return pair.stockTotalVolume;
    case 3: return pair.futurePrice;
    case 4: return pair.futureTotalVolume;
    case 5: return premium ? pair.futureMatchItem6 : pair.stockBidPrice;
    case 6: return premium ? pair.stockAskPrice : pair.futureMatchItem7;
    case 7: return premium ? pair.premiumSpread : pair.discountSpread;
    case 8: return premium ? pair.premiumRatio : pair.discountRatio;
    default: return 0;
    }
}

// A pair listed and given its row by the list's last layout. A pair that joined the list since (its
// gap grew with a reply; the re-sort lays the lists out a moment later) has no row yet and would be
// drawn over the first.
bool IsPlaced(const StockFuturesPair& pair, int list)
{
    const std::size_t l = static_cast<std::size_t>(list);
    return pair.inList[l] && pair.listY[l] != StockFuturesPair::kUnplaced;
}

} // namespace

int ZPFuturesUI::ListOf(const VC_Control* panel) const
{
    // Anything but the second panel counts as list 0, a null pointer included.
    return panel && panel == itemListPanels[1] ? 1 : 0;
}

int ZPFuturesUI::ListDx(int list) const
{
    const VC_Control* panel = itemListPanels[static_cast<std::size_t>(list)];
    // Zero for list 0 itself and when a panel is missing. With the panels' left edges at 10 and
    // 650, list 1 gets 640, which is added to the geometry of list 0.
    return panel && itemListPanels[0] ? panel->GetLeft() - itemListPanels[0]->GetLeft() : 0;
}

void ZPFuturesUI::SetListCaptions(int list)
{
    const VC_Button* function = funcButtons[static_cast<std::size_t>(list)];
    // A title's hint holds the fixed end of its caption. SetCaption leaves the hint as the source,
    // so the caption can be built again for either list without growing.
    const auto own = [this](std::size_t column) {
        return titleLabels[column] ? titleLabels[column]->GetHint() : std::string();
    };
    if (titleLabels[5])
        titleLabels[5]->SetCaption(HintPiece(function, 0) + own(5));
    if (titleLabels[6])
        titleLabels[6]->SetCaption(HintPiece(function, 1) + own(6));
    // This title's hint carries both whole captions, one piece for each list, where columns 5 and
    // 6 take their first part from the list's function button.
    if (titleLabels[7])
        titleLabels[7]->SetCaption(HintPiece(titleLabels[7], static_cast<std::size_t>(list)));
}

void ZPFuturesUI::PaintList(VC_Control* panel)
{
    if (!panel)
        return;
    const int list = ListOf(panel);
    const int dx = ListDx(list);
    // The titles are shared and may still hold the other list's captions, so this must come before
    // they are painted.
    SetListCaptions(list);
    for (int k = 0; k < kColumnCount; ++k) {
        VC_Label* title = titleLabels[static_cast<std::size_t>(k)];
        if (!title)
            continue;
        const int direction = sortDirection[static_cast<std::size_t>(list)];
        // A list not yet sorted has column -1, which matches no title, so no arrow is drawn. The
        // one arrow button serves both lists and is set down for descending order (direction 0).
        if (k == sortColumn[static_cast<std::size_t>(list)] && direction <= 1 && arrowButton) {
            arrowButton->SetDown(direction == 0);
            PaintTitleWithArrow(title, arrowButton, dx);
        } else {
            PaintMoved(title, dx, 0);
        }
    }
    Canvas& canvas = panel->GetCanvas();
    // Rows are clipped below the title strip, so a row partly scrolled out does not paint over the
    // titles drawn above.
    const Rect clip { 0, titlePanel ? titlePanel->GetHeight() : 0, panel->GetWidth(), panel->GetHeight() };
    canvas.SetClipRect(&clip);
    const VC_Scrollbar* bar = scrollBars[static_cast<std::size_t>(list)];
    const int scroll = bar ? bar->GetPosition() : 0;
    for (const auto& pair : pairs) {
        if (!IsPlaced(*pair, list))
            continue;
        // A row laid out at 120 with the list scrolled by 100 is drawn moved down by 20. Rows
        // wholly outside the panel are skipped.
        const int d = pair->listY[static_cast<std::size_t>(list)] - scroll;
        if (d >= panel->GetHeight() || d + pair->rowHeight <= 0)
            continue;
        DrawRow(list, *pair, dx, d);
        PaintMoved(linePanel, dx, d);
    }
    // The clip is lifted again so that it does not cut what is painted on this canvas afterwards.
    canvas.SetClipRect(nullptr);
}

void ZPFuturesUI::DrawRow(int list, StockFuturesPair& pair, int dx, int dy)
{
    const VC_Label* first = titleLabels[0];
    if (!first)
        return;
    // Puts a shared label in a title's column and paints it at the row. The list's shift already
    // goes into the label's left edge, so PaintMoved gets only the vertical one; passing dx there
    // too would apply it twice.
    const auto stamp = [dx, dy](VC_Label* label, const VC_Label* title, const std::string& text, bool width) {
        if (!label || !title)
            return;
        label->SetLeft(title->GetLeft() + dx);
        if (width)
            label->SetWidth(title->GetWidth());
        label->SetCaption(text);
        PaintMoved(label, 0, dy);
    };
    stamp(stateLabel, first, pair.stateText, false);
    stamp(nameLabel, first, pair.stockName + "\n" + pair.stockNo, true);
    stamp(industryLabel, first, pair.industry, true);
    const bool premium = list == 0;
    // Entry k - 1 belongs to column k, as in the array of old flags below; column 0 holds the
    // state, name and industry stamps. The ratio is a fraction, so 0.0075 is shown as 0.75.
    const std::string cells[] = {
        Price(pair.stockPrice),
        Whole(pair.stockTotalVolume),
        Price(pair.futurePrice),
        Whole(pair.futureTotalVolume),
        premium ? PriceAndVolume(pair.futureBidPrice, pair.futureBidVolume)
                : PriceAndVolume(pair.stockBidPrice, pair.stockBidVolume),
        premium ? PriceAndVolume(pair.stockAskPrice, pair.stockAskVolume)
                : PriceAndVolume(pair.futureAskPrice, pair.futureAskVolume),
        Price(premium ? pair.premiumSpread : pair.discountSpread),
        GetString(kPercentFormat, static_cast<double>(premium ? pair.premiumRatio : pair.discountRatio) * 100),
    };
    // A side whose stream is away keeps its best bid and ask, in the grey of an old quote, and the
    // gaps taken from them too while either side is away.
    const bool stockOld = Looks().Old(StreamSource::Book(pair.stockNo));
    const bool futureOld = Looks().Old(StreamSource::Future(pair.futureDestination));
    // In the premium list with only the future's stream away, columns 5, 7 and 8 turn grey while
    // column 6, the stock's ask, keeps its colour. The first four columns are never greyed.
    const bool old[] = { false, false, false, false, premium ? futureOld : stockOld, premium ? stockOld : futureOld,
        stockOld || futureOld, stockOld || futureOld };
    const TextStyle font = contentLabel ? contentLabel->GetFont() : TextStyle();
    for (int k = 1; k < kColumnCount; ++k) {
        if (contentLabel) {
            TextStyle cellFont = font;
            // Each cell starts from the saved font, so the grey of one cell does not carry over to
            // the next.
            cellFont.textColor = streamlook::Colour(old[k - 1], cellFont.textColor);
            contentLabel->SetFont(cellFont);
        }
        stamp(contentLabel, titleLabels[static_cast<std::size_t>(k)], cells[k - 1], true);
    }
    // The label gets its own font back, because the next row reads its base colour from it.
    if (contentLabel)
        contentLabel->SetFont(font);
}

void ZPFuturesUI::LayoutList(int list)
{
    const std::size_t l = static_cast<std::size_t>(list);
    const int h = contentLabel ? contentLabel->GetHeight() : 0;
    int n = 0;
    for (const auto& pair : pairs) {
        pair->rowHeight = h;
        // The counter moves on only for listed pairs, so rows have no gaps: listed, not listed,
        // listed with a height of 60 gives 0, kUnplaced, 60.
        pair->listY[l] = pair->inList[l] ? n++ * h : StockFuturesPair::kUnplaced;
    }
    VC_Control* panel = itemListPanels[l];
    VC_Scrollbar* bar = scrollBars[l];
    if (panel && bar) {
        const int visible = panel->GetHeight() - (titlePanel ? titlePanel->GetHeight() : 0);
        // The range is what does not fit under the titles: ten rows of 60 in a visible 400 give
        // 200, three rows give 0.
        const int maximum = std::max(0, std::max(n * h, visible) - visible);
        bar->SetMax(maximum);
        // When the list has become shorter the old position may lie past its end, which would
        // leave the rows out of view.
        if (bar->GetPosition() > maximum)
            bar->SetPosition(maximum);
        bar->SetAutoDragSize(false);
        bar->SetPageSize(h);
    }
    ShowControl(noDataLabels[l], false);
    if (n == 0 && panel && panel->IsVisible()) {
        // No pair listed while a side's quotes are away says that they are, not that no gap is
        // there to take.
        if (noDataLabels[l])
            noDataLabels[l]->SetCaption(AnySideAway() ? GetString(streamlook::kQuotesAwayText) : noDataTexts[l]);
        ShowControl(noDataLabels[l], true);
    }
}

bool ZPFuturesUI::AnySideAway()
{
    // Looks at all pairs, listed or not, since a pair may be missing from a list just because its
    // quotes are away. Without any pairs the answer is false and the layout's own words are shown.
    for (const auto& pair : pairs) {
        if (Looks().AnyOld({ StreamSource::Future(pair->futureDestination), StreamSource::Book(pair->stockNo) }))
            return true;
    }
    return false;
}

void ZPFuturesUI::OnStreamLookTurned()
{
    ViewPageframeUI::OnStreamLookTurned();
    LayoutList(0);
    LayoutList(1);
}

void ZPFuturesUI::SortList(int list)
{
    const int column = sortColumn[static_cast<std::size_t>(list)];
    // Column -1, the state before the first header press, leaves the pairs in their present order.
    if (column < 1 || column >= kColumnCount)
        return;
    const bool ascending = sortDirection[static_cast<std::size_t>(list)] == 1;
    // Only the owning pointers change places; the pairs stay where they are in memory, so a
    // remembered pressedPair still points to the same pair after a sort.
    std::sort(pairs.begin(), pairs.end(), [list, column, ascending](const auto& a, const auto& b) {
        const double x = SortKey(*a, list, column);
        const double y = SortKey(*b, list, column);
        return ascending ? x < y : x > y;
    });
}

void ZPFuturesUI::SortAndLayout()
{
    // Each list must be laid out straight after its own sort: the second sort reorders the same
    // vector, and list 0 keeps its order only through the listY values already written.
    SortList(0);
    LayoutList(0);
    SortList(1);
    LayoutList(1);
}

void ZPFuturesUI::SetSortColumn(int list, int column)
{
    const std::size_t l = static_cast<std::size_t>(list);
    // A second press on the same column turns the order round. A new column starts at 0,
    // descending, so a first press on column 8 puts the largest ratio on top.
    if (sortColumn[l] == column) {
        sortDirection[l] = sortDirection[l] == 0 ? 1 : 0;
    } else {
        sortColumn[l] = column;
        sortDirection[l] = 0;
    }
    SortAndLayout();
}

// Takes page coordinates, not panel ones. Column 0 is left out and so cannot be sorted by; -1
// means no column was hit.
int ZPFuturesUI::HitTestHeader(int list, int x, int y) const
{
    if (!titlePanel || y > titlePanel->GetTop() + titlePanel->GetHeight())
        return -1;
    const int dx = ListDx(list);
    for (int k = 1; k < kColumnCount; ++k) {
        const VC_Label* title = titleLabels[static_cast<std::size_t>(k)];
        if (title && x > title->GetLeft() + dx && x < title->GetLeft() + dx + title->GetWidth())
            return k;
    }
    return -1;
}

StockFuturesPair* ZPFuturesUI::HitTestPair(int list, int x, int y) const
{
    const std::size_t l = static_cast<std::size_t>(list);
    const VC_Control* panel = itemListPanels[l];
    // A point on the title strip hits no row, even where a scrolled row lies beneath it.
    if (!titlePanel || !panel || y <= titlePanel->GetTop() + titlePanel->GetHeight())
        return nullptr;
    if (x <= panel->GetLeft() || x >= panel->GetLeft() + panel->GetWidth())
        return nullptr;
    const int scroll = scrollBars[l] ? scrollBars[l]->GetPosition() : 0;
    for (const auto& pair : pairs) {
        if (!IsPlaced(*pair, list))
            continue;
        // The same position as in painting, in page coordinates: listY 60, panel top 50, title
        // height 30 and scroll 20 give a top of 120. With a row height of 60, y from 121 to 179
        // hits; the edges belong to no row.
        const int top = pair->listY[l] + panel->GetTop() + titlePanel->GetHeight() - scroll;
        if (y > top && y < top + pair->rowHeight)
            return pair.get();
    }
    return nullptr;
}

void ZPFuturesUI::OnListMouseDown(VC_Control* panel, int x, int y)
{
    const int list = ListOf(panel);
    // The pointer arrives relative to the panel, which must not be null; the hit tests want page
    // coordinates.
    const int X = x + panel->GetLeft();
    const int Y = y + panel->GetTop();
    // The list under the finger follows its drag, as every list does.
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    scroll.Attach(scrollBars[static_cast<std::size_t>(list)], false);
    scroll.OnPointerDown(x, y);
    const int column = HitTestHeader(list, X, Y);
    if (column >= 1)
        SetSortColumn(list, column);
    else
        pressedPair = HitTestPair(list, X, Y);
}

void ZPFuturesUI::OnListMouseUp(VC_Control* panel, int x, int y)
{
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    scroll.OnPointerUp(x, y);
    // A drag that scrolled the list opens nothing.
    if (std::abs(scroll.GetMoved()) > DragThresholdY)
        return;
    const int list = ListOf(panel);
    const StockFuturesPair* pair = HitTestPair(list, x + panel->GetLeft(), y + panel->GetTop());
    // The release must be on the pair that was pressed, and its stock must be in the stock table.
    if (!pair || pair != pressedPair || pair->stockNo.empty() || !GetStockTable().FindByKey(pair->stockNo))
        return;
    // Copied, so that the calls below do not depend on the pair.
    const std::string stock = pair->stockNo;
    const VC_Scrollbar* bar = scrollBars[static_cast<std::size_t>(list)];
    // The industry stamp stands at the name column's place in every row.
    if (industryLabel && itemListPanels[0] && titleLabels[0]) {
        // The stamp's left edge is taken from the title, as the label's own was last set by
        // whichever list was painted last. Measured from panel 0 it is the same offset within
        // either panel, which suits the panel-relative x.
        const int ix = titleLabels[0]->GetLeft() - itemListPanels[0]->GetLeft();
        const int iy = pair->listY[static_cast<std::size_t>(list)] + industryLabel->GetTop() - (bar ? bar->GetPosition() : 0)
            - panel->GetTop();
        if (x > ix && x < ix + industryLabel->GetWidth() && y > iy && y < iy + industryLabel->GetHeight()) {
            if (MainFrameAccess* frame = GetMainFrame())
                frame->OpenIndustryPageForStock(stock);
            return;
        }
    }
    // The list is opened first, so that the stock is picked among the symbols of this list.
    ShowList(typeButtons[static_cast<std::size_t>(list)]);
    if (ViewStockUI* list = GetStockList())
        list->SelectSymbol(stock);
}

void ZPFuturesUI::OnFuncButtonUp(VC_Control* button)
{
    int list = -1;
    for (std::size_t i = 0; i < funcButtons.size(); ++i) {
        if (!funcButtons[i])
            continue;
        // All function buttons are raised before the pressed one is set down, so at most one stays
        // down. A button that is not among them ends the call without a rebuild.
        funcButtons[i]->SetDown(false);
        if (funcButtons[i] == button)
            list = static_cast<int>(i);
    }
    if (list < 0)
        return;
    funcButtons[static_cast<std::size_t>(list)]->SetDown(true);
    SetListCaptions(list);
    RebuildPairs();
}
