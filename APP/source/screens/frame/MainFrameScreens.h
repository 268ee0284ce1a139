#pragma once
// The screens the main frame makes by class name: the pages of its page table, its index bar
// ("ViewExponentUI") and the window's news ("GlobalNewsUI"). The composition root
// (app/ScreenRegistry.cpp) registers their makers at start-up; a page without one is a placeholder
// that says it is not available yet.
#include <string>

class CustomUI;

using MainFrameScreenMaker = CustomUI* (*)();

// Registers (or replaces) the maker of the class.
void RegisterMainFrameScreen(const std::string& className, MainFrameScreenMaker make);
// A new screen of the class, owned by the caller; null when the class has no maker.
CustomUI* MakeMainFrameScreen(const std::string& className);
