// Drawing the bond page's rows: the column titles with the sort arrow, then each row inside the
// view as cells painted by moving the hidden stamp labels into place.
#include "screens/convertible/ConvertibleBondUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "ui/DrawPrimitives.h"
#include "ui/ListPanelHandlers.h"

namespace {

// Paints the titles and then the shown rows that overlap the panel, using one set of stamp
// controls for the whole list. DrawRows picks the rows and sets the clip, DrawRow fills the
// columns, and PaintCell lends a stamp the left edge and width of its column's title, so the
// titles decide the column layout. A stamp keeps its last place, caption and colour, so each use
// must set what it needs. LayoutRows must have given the rows their y and height beforehand.
constexpr int kPriceFormat = 9;
constexpr int kWholeFormat = 101;
constexpr float kCandleBody = 10;
const ColorF kWhite { 1, 1, 1, 1 };
// The float divisor matters: 128 / 255.0f is about 0.502, while 128 / 255 in integers would be 0.
const ColorF kMarkColour { 1, 128 / 255.0f, 64 / 255.0f, 1 };

void SetTextColour(VC_Label* label, const ColorF& colour)
{
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

} // namespace

void ConvertibleBondUI::DrawRows()
{
    if (!itemListPanel)
        return;
    Canvas& canvas = itemListPanel->GetCanvas();
    // Titles paint unclipped; the rows after them get a clip that starts below the titles.
    canvas.SetClipRect(nullptr);
    for (int i = 0; i < kColumnCount; ++i) {
        VC_Label* title = titleLabels[static_cast<std::size_t>(i)];
        if (i == sortColumn && sortState < 2 && arrowButton)
            PaintTitleWithArrow(title, arrowButton, 0);
        else if (title)
            title->Paint();
    }
    const int titleHeight = titlePanel ? titlePanel->GetHeight() : 0;
    const int scroll = GetScrollPosition();
    for (const auto& row : rows) {
        if (!row->shown)
            continue;
        const int top = row->y - scroll;
        // With a scroll of 80 and rows 40 high, the row at y 40 has top -40 and ends at 0, so it
        // is skipped; the row at y 80 has top 0 and is drawn.
        row->drawn = top < itemListPanel->GetHeight() && top + row->height > 0;
        if (!row->drawn)
            continue;
        // Rows scrolled under the titles stay hidden behind them.
        const Rect clip { 0, titleHeight, itemListPanel->GetWidth(), itemListPanel->GetHeight() };
        canvas.SetClipRect(&clip);
        DrawRow(*row, top);
    }
    canvas.SetClipRect(nullptr);
}

void ConvertibleBondUI::PaintCell(VC_Control* stamp, int column, int top, const std::string& caption)
{
    VC_Label* title = titleLabels[static_cast<std::size_t>(column)];
    if (!stamp || !title)
        return;
    stamp->SetLeft(title->GetLeft());
    stamp->SetWidth(title->GetWidth());
    // A stamp that is not a label is still placed and painted, only without a caption.
    if (auto* label = dynamic_cast<VC_Label*>(stamp))
        label->SetCaption(caption);
    PaintMoved(stamp, 0, top);
}

void ConvertibleBondUI::DrawRow(CBRow& row, int top)
{
    PaintCell(nameLabel, 0, top, row.stockName + "\n" + row.stockId);
    // Column 0 takes three stamps in turn: the name, the badge, then the industry, so a later one
    // covers an earlier one where they overlap.
    if (row.showNewBadge && newPanel && titleLabels[0]) {
        newPanel->SetLeft(titleLabels[0]->GetLeft());
        PaintMoved(newPanel, 0, top);
    }
    PaintCell(industryLabel, 0, top, row.stockClassification);
    PaintCell(contentLabel, 1, top, row.nameAndCode);
    PaintCell(contentLabel, 2, top, QuotedPriceText(row.stockPrice));
    // The candle bypasses PaintCell, so the stamp must be moved to column 3 here. For a stamp 40
    // high the vertical values are top + 10 and 20, the middle half of the row.
    if (VC_Label* title = titleLabels[3]; title && contentLabel) {
        contentLabel->SetLeft(title->GetLeft());
        contentLabel->SetWidth(title->GetWidth());
        const int height = contentLabel->GetHeight();
        DrawCandle(*contentLabel, static_cast<float>(title->GetWidth() / 2), kCandleBody,
            static_cast<float>(row.stockOpen), static_cast<float>(row.stockHigh), static_cast<float>(row.stockLow),
            static_cast<float>(row.stockPrice), static_cast<float>(row.stockHigh), static_cast<float>(row.stockLow), 0,
            static_cast<float>(top + height / 4), -1, height / 2);
    }
    PaintCell(contentLabel, 4, top, row.BondPriceText());
    PaintCell(contentLabel, 5, top, GetString(kPriceFormat, row.issuePrice));
    PaintCell(contentLabel, 6, top, GetString(kPriceFormat, row.premiumRate));
    PaintCell(contentLabel, 7, top, GetString(kPriceFormat, row.conversionPrice));
    PaintCell(contentLabel, 8, top, row.ParityText());
    PaintCell(contentLabel, 9, top, FormatDateTwoLines(row.approvalDate));
    PaintCell(contentLabel, 10, top, FormatDateTwoLines(row.receiveDate));
    PaintCell(contentLabel, 11, top, FormatDateTwoLines(row.effectiveDate));
    PaintCell(contentLabel, 12, top, FormatDateTwoLines(row.expiryDate));
    PaintCell(contentLabel, 13, top, row.inquiryBidDateBegin + "~\n" + row.inquiryBidDateEnd);
    PaintCell(contentLabel, 14, top, FormatDateTwoLines(row.listingDate));
    PaintCell(contentLabel, 15, top, FormatDateTwoLines(row.dismantlingDate));
    // The cast drops the fraction: 1234.9 is shown from 1234.
    PaintCell(contentLabel, 16, top,
        GetString(kWholeFormat, static_cast<int>(row.existance)) + "\n" + GetString(kPriceFormat, row.sellBack));
    if (contentLabel) {
        // This stamp also serves the other columns and the next rows, so the colour must go back
        // to white after this cell.
        SetTextColour(contentLabel, row.codeEndsInOne ? kMarkColour : kWhite);
        PaintCell(contentLabel, 17, top, row.CodeMarkText());
        SetTextColour(contentLabel, kWhite);
    }
    PaintMoved(linePanel, 0, top);
}
