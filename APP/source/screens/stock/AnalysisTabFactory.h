#pragma once
// Makes the analysis screens a stock page frame hosts, by class name. Each analysis screen takes
// its host (StockPageHost) as its one constructor argument; a class without a maker gets a
// placeholder under the same class name that says the tab is not available yet. The composition
// root (app/ScreenRegistry.cpp) registers the makers of the screens that are built.
#include <string>

class CustomUI;
class StockPageHost;

using AnalysisTabMaker = CustomUI* (*)(StockPageHost& host);

// Registers (or replaces) the maker of the class.
void RegisterAnalysisTab(const std::string& className, AnalysisTabMaker make);
// A new screen of the class for the host, owned by the caller; never null.
CustomUI* MakeAnalysisTab(const std::string& className, StockPageHost& host);
// Whether the class has a screen of its own (not the placeholder).
bool IsAnalysisTabBuilt(const std::string& className);
