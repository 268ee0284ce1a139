#pragma once
// Which analysis tabs a stock page frame shows: the ordered class names for the product mode (the
// edition, 0 to 6) and the kind of the opened stock, and every analysis screen class a page frame
// creates. Each tab button of a page frame's layout names its screen's class in its hint.
#include <string>
#include <vector>

// Emerging board first, then a stock with convertible bonds, else standard; no stock is standard.
enum class AnalysisStockKind { Standard, Bond, Emerging };

// The tab classes in strip order; empty for a mode outside 0 to 6.
std::vector<std::string> AnalysisTabClasses(int productMode, AnalysisStockKind kind);

// The screen a tab shows for the stock: an emerging-board stock's intraday and quote-panel tabs are the
// board's own (09:00 to 15:00, volumes in shares, no large-trade view, whose data the board has not),
// as the stock page's lists name them; a page whose strip its layout fixes names the listed ones.
// Every other tab, and every tab of another stock, is the class it names.
std::string TabScreenClass(const std::string& className, AnalysisStockKind kind);

// The 45 analysis screen classes a page frame creates, in the order it creates them.
const std::vector<std::string>& AnalysisScreenClasses();
