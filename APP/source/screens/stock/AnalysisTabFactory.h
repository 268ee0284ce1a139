#pragma once
// Makes the analysis screens a stock page frame hosts, by class name. Each analysis screen takes
// its page frame (its StockPageHost) as its one constructor argument; a class whose screen is not
// built yet gets a placeholder under the same class name that says the tab is not available yet.
// A screen that lands adds its line to the table in AnalysisTabFactory.cpp.
#include <string>

class CustomUI;
class StockPageHost;

using AnalysisTabMaker = CustomUI* (*)(StockPageHost& frame);

// A new screen of the class for the page frame, owned by the caller; never null.
CustomUI* MakeAnalysisTab(const std::string& className, StockPageHost& frame);
// Whether the class has a screen of its own (not the placeholder).
bool IsAnalysisTabBuilt(const std::string& className);
