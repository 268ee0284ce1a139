/*
 * Builds a stock's header as HTML lines plus a marker state, and puts such a header on screen.
 * Building touches no control, so the result can be made first and shown later. Showing hands the
 * lines to the viewer, sets the marker's look, lays the document out and then reads the laid-out
 * items to place the marker. The placing step can also be called alone after another layout.
 */
#include "screens/browse/QuoteHeader.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Panel.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/MarketColours.h"
#include "ui/StockInfo.h"

#include <cmath>

namespace {

constexpr int kNameText = 99;
constexpr int kPriceLineText = 116;
constexpr double kTolerance = 0.0001;
constexpr ColorF kLimitUp { 0.882f, 0.231f, 0.231f, 1.0f };

} // namespace

QuoteHeader BuildQuoteHeader(const StockInfo& stock, bool old)
{
    QuoteHeader header;
    const std::string name = HtmlEscaped(stock.name);
    const std::string symbol = HtmlEscaped(stock.symbol);
    std::string links = "<a href=\"1=" + symbol + "\">" + GetString(kNameText, name, symbol) + "</a> ";
    links += "<a href=\"2=" + HtmlEscaped(stock.classifyCode) + "\"><font color=\"#10a9cf\">" + HtmlEscaped(stock.classification)
        + "</font></a> ";
    header.lines.push_back("<b>");
    header.lines.push_back(std::move(links));
    // Without a trade the marker state stays Keep, so the box is neither shown nor hidden for "-
    // -".
    if (stock.price > 0) {
        std::string colour = stock.changePercent > 0 ? "#e13b3b" : stock.changePercent < 0 ? "#31a931" : "#ffffff";
        header.marker = QuoteHeader::Marker::Hide;
        const float price = static_cast<float>(stock.price);
        // The limits are compared within 0.0001 because the price was narrowed to float; a limit
        // of 0 does not match an ordinary price.
        if (std::fabs(price - stock.limitUpPrice) <= kTolerance) {
            header.marker = QuoteHeader::Marker::LimitUp;
            colour = "#ffffff";
        } else if (std::fabs(price - stock.limitDownPrice) <= kTolerance) {
            header.marker = QuoteHeader::Marker::LimitDown;
            colour = "#ffffff";
        }
        // Comes last so that the old-quote grey also replaces the white of a limit price; the
        // marker state is kept.
        if (old)
            colour = kOldQuoteHex;
        header.lines.push_back(GetString(kPriceLineText, colour, HtmlEscaped(stock.priceText + " " + stock.changeText))
            + "<font color = \"#F0F0F0\">" + HtmlEscaped(stock.volumeText) + "</font>");
    } else {
        header.lines.push_back("- -");
    }
    header.lines.push_back("</b>");
    return header;
}

void ShowQuoteHeader(const QuoteHeader& header, VC_HTMLViewer& viewer, VC_Control* marker)
{
    viewer.documentText = header.lines;
    if (marker) {
        auto* panel = dynamic_cast<VC_Panel*>(marker);
        switch (header.marker) {
        case QuoteHeader::Marker::Keep:
            break;
        case QuoteHeader::Marker::Hide:
            marker->Hide();
            break;
        case QuoteHeader::Marker::LimitUp:
        case QuoteHeader::Marker::LimitDown:
            // A marker of another control type is still shown, just without the colour.
            if (panel) {
                ColorF down;
                down.FromRGB(StockInfo::kGreen);
                panel->SetColor(header.marker == QuoteHeader::Marker::LimitUp ? kLimitUp : down);
            }
            marker->Show();
            break;
        }
    }
    // The layout must run before the placing, which reads the positions of the new items.
    viewer.ApplyDocument(false, 0);
    if (marker)
        PlaceQuoteHeaderMarker(viewer, *marker);
}

void PlaceQuoteHeaderMarker(VC_HTMLViewer& viewer, VC_Control& marker)
{
    HtmlDocument* document = viewer.GetDocument();
    if (!document)
        return;
    const std::vector<HtmlItem*> items = document->CollectItems();
    if (items.size() < 4)
        return;
    // With six items this is items[4]; its position counts from the viewer's corner, hence the
    // viewer's own left and top are added below.
    const HtmlItem* item = items[items.size() - 2];
    if (!item)
        return;
    marker.SetLeft(viewer.GetLeft() + item->x);
    marker.SetTop(viewer.GetTop() + item->y);
    marker.SetWidth(item->width);
    marker.SetHeight(item->height);
}
