// The directors' and supervisors' tab: the pie, the group list's bars and the company rows, and the
// press on a related stock's link.
#include "screens/holders/AnalyseSupervisorUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/MainFrameHost.h"

#include <algorithm>
#include <cstdlib>

namespace {

const ColorF kCellRule { 0.3f, 0.3f, 0.3f, 1.0f };

} // namespace

void AnalyseSupervisorUI::DrawPie(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    // The text appears only once the holdings are known to be missing. While a reply is awaited
    // this area stays blank and the row panel carries the waiting text.
    if (slices.empty()) {
        if (holdingsMissing)
            painter.StampOver(noDataLabel, *panel);
        return;
    }
    auto* disc = dynamic_cast<VC_BitPanel*>(colorPanel);
    if (!disc)
        return;
    for (const SupervisorSlice& slice : slices) {
        // A slice without a fan still has its row in the list but adds nothing to the disc. The
        // fan is placed at the hidden panel's own position, so moving that panel moves the pie.
        if (!slice.fan.empty())
            painter.ImageFan(*disc, static_cast<float>(disc->GetLeft()), static_cast<float>(disc->GetTop()), slice.fan,
                slice.colour);
    }
}

void AnalyseSupervisorUI::DrawDistribCell(int item, const Rect& rect)
{
    VC_Listbox* list = distribListBox;
    if (!list || slices.empty() || item < 0 || item >= static_cast<int>(list->CellCount()))
        return;
    Canvas& canvas = list->GetCanvas();
    const std::string& text = list->CellText(static_cast<size_t>(item));
    // The bar, the text and the rule all move the pen, so its place is put back at the end. The
    // incoming height is also the one at which the text has to be written.
    const int penX = canvas.penX, penY = canvas.penY;
    const size_t row = static_cast<size_t>(item / 3);
    TextStyle style = list->GetFont();
    if (item % 3 == 2 && row < slices.size()) {
        // The percentage as a bar from a tenth of the cell's width, in the room left of the figure:
        // a slice's colour may be as light as the figure, which therefore never stands on its bar.
        const float value = std::clamp(std::strtof(text.c_str(), nullptr), 0.0f, 100.0f);
        const int barHeight = (rect.bottom - rect.top) / 2;
        int textWidth = 0, textHeight = 0;
        canvas.SetTextStyle(style);
        canvas.MeasureText(text, textWidth, textHeight);
        const int textRight = rect.right - list->GetTextPadding();
        const int barLeft = rect.left + (rect.right - rect.left) / 10;
        // For a cell from 100 to 300 with padding 4 and a figure 40 wide and 20 high, the text
        // ends at 296, the bar starts at 120 and the room is 296 - 40 - 10 - 120 = 126. A value of
        // 50 then fills 63 pixels.
        const int room = std::max(0, textRight - textWidth - textHeight / 2 - barLeft);
        canvas.penColor = slices[row].colour;
        canvas.MoveTo(barLeft, rect.top + barHeight / 2);
        canvas.FillRect(static_cast<int>(static_cast<float>(room) * value / 100.0f), barHeight);
        style.hAlign = TextStyle::AlignRight;
        canvas.MoveTo(textRight, 0);
        // MoveTo is wanted for its x only; the height it set is replaced by the one the list came
        // with, already in window pixels.
        canvas.penY = penY;
    }
    if (item % 3 == 0) {
        // The group's name reads from the left (the pen is kept in window pixels, the cell is not).
        style.hAlign = TextStyle::AlignLeft;
        canvas.MoveTo(rect.left + list->GetTextPadding(), 0);
        canvas.penY = penY;
    }
    canvas.SetTextStyle(style);
    canvas.TextOut(text);
    canvas.penColor = kCellRule;
    canvas.MoveTo(rect.left, rect.top);
    canvas.LineTo(rect.right, rect.top);
    canvas.penX = penX;
    canvas.penY = penY;
}

void AnalyseSupervisorUI::DrawRows(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (rows.empty()) {
        painter.StampOver(noDataLabel, *panel);
        return;
    }
    const int scroll = ScrollPosition();
    const int panelHeight = panel->GetHeight();
    const int last = static_cast<int>(rows.size());
    for (int i = 0; i < last; ++i) {
        const SupervisorContentRow& row = rows[static_cast<size_t>(i)];
        // The templates lie where the first row stands unscrolled, so one shift serves all of
        // them: a row at 96 with a scroll of 40 is painted 56 lower.
        const int d = row.top - scroll;
        // A row is skipped only when wholly outside. One at 96 and 24 high is still drawn at a
        // scroll of 119, with one pixel showing, and skipped at 120.
        if (d >= panelHeight || row.height + d <= 0)
            continue;
        if (linePanel)
            painter.Stamp(*linePanel, linePanel->GetLeft(), linePanel->GetTop() + d, nullptr, nullptr);
        if (titleLabel)
            painter.Stamp(*titleLabel, titleLabel->GetLeft(), titleLabel->GetTop() + d, &row.title, nullptr);
        // Link rows go through the viewer even with a single line, so that the links are painted
        // where the document places them and LinkAt finds them there.
        const bool plain = i < kFirstLinkRow && row.document->lines.size() < 2;
        if (plain) {
            if (contentLabel) {
                const auto items = row.document->CollectItems();
                const std::string text = items.empty() ? std::string() : items.front()->text;
                painter.Stamp(*contentLabel, contentLabel->GetLeft(), contentLabel->GetTop() + d, &text, nullptr);
            }
        } else if (contentViewer) {
            HtmlDocument* own = contentViewer->GetDocument();
            const int ownHeight = contentViewer->GetHeight();
            contentViewer->SetDocument(row.document.get(), true);
            // The viewer takes the height of this document for the stamp. Its height and document
            // are put back afterwards, since the next row uses the same viewer and the document
            // belongs to the row.
            contentViewer->SetHeight(row.documentHeight);
            painter.Stamp(*contentViewer, contentViewer->GetLeft(), contentViewer->GetTop() + d, nullptr, nullptr);
            contentViewer->SetHeight(ownHeight);
            contentViewer->SetDocument(own, true);
        }
    }
}

int AnalyseSupervisorUI::HitTestRow(int x, int y) const
{
    // Also covers the time before any rows are built, when there is no link row to test.
    if (!contentLabel || rows.size() <= static_cast<size_t>(kFirstLinkRow))
        return -1;
    const int scroll = ScrollPosition();
    const int left = contentLabel->GetLeft();
    const int right = left + contentLabel->GetWidth();
    for (size_t i = kFirstLinkRow; i < rows.size(); ++i) {
        const int top = rows[i].top - scroll + contentLabel->GetTop();
        // The bounds are exclusive, so a point exactly on an edge hits no row.
        if (x > left && x < right && y > top && y < top + rows[i].height)
            return static_cast<int>(i);
    }
    return -1;
}

std::string AnalyseSupervisorUI::LinkAt(int x, int y) const
{
    if (!dataListPanel || !contentViewer)
        return {};
    const int absoluteX = dataListPanel->GetLeft() + x;
    const int absoluteY = dataListPanel->GetTop() + y;
    const int index = HitTestRow(absoluteX, absoluteY);
    if (index < 0)
        return {};
    const SupervisorContentRow& row = rows[static_cast<size_t>(index)];
    const int lx = absoluteX - contentViewer->GetLeft();
    // Turns the press into a height within the row's document: with y 50, a scroll of 200, a row
    // at 240 and the viewer 4 below the panel's top, it is 50 + 200 - 240 - 4 = 6.
    const int ly = y + ScrollPosition() - row.top - (contentViewer->GetTop() - dataListPanel->GetTop());
    for (const HtmlItem* item : row.document->CollectItems()) {
        // Only a link opens a stock: its target is the code (the separators between links have none).
        if (item->x < lx && lx < item->x + item->width && item->y < ly && ly < item->y + item->height)
            return item->link;
    }
    return {};
}

void AnalyseSupervisorUI::OnRowsMouseDown(int x, int y)
{
    // Held as a copy, so the code stays valid even if opening the stock clears the rows it was
    // read from.
    const std::string code = LinkAt(x, y);
    if (code.empty())
        return;
    if (MainFrameHost* frame = GetMainFrameHost())
        frame->OpenStock(code, {}, {}, {});
}
