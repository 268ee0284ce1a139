#pragma once
// The quote header of a stock as an HTML document: the name and number as a link to the stock's page
// ("1=" and the number), the industry as a link to its page ("2=" and the industry code), then the
// price and change in the direction's colour and the volume in light grey; "- -" before the first
// trade. At a limit price the price line is white and the header's limit marker (a box behind the
// price, second-to-last laid-out item) shows in red (limit up) or green (limit down). Texts that
// come from tables or servers are escaped. Any screen with an HTML viewer and a marker control can
// show one.
#include "Plinth/display/ColorF.h"

#include <string>
#include <vector>

class StockInfo;
class VC_Control;
class VC_HTMLViewer;

struct QuoteHeader {
    enum class Marker { Keep, Hide, LimitUp, LimitDown };

    std::vector<std::string> lines;
    Marker marker { Marker::Keep };
};

// The header of the stock (its symbol, name, classification code and name, price, limits, change
// percent and the price, change and volume texts); with old (its quote stream away) the price line
// stands in the grey of an old quote.
QuoteHeader BuildQuoteHeader(const StockInfo& stock, bool old = false);

// The lines into the viewer and laid out; the marker coloured and shown, hidden or left, then
// placed over the second-to-last laid-out item when the document has at least four.
void ShowQuoteHeader(const QuoteHeader& header, VC_HTMLViewer& viewer, VC_Control* marker);
void PlaceQuoteHeaderMarker(VC_HTMLViewer& viewer, VC_Control& marker);
