#pragma once
// The caption of a detached window, which also tells which window shows which page: the kind's text
// (string 9900 + kind, a single word) and a blank, followed for a stock page (kind 0) by the stock's
// code and name.
#include <string>

constexpr int DetachedPageKindCount = 11;

// The stock's code and name come from the stock table; a key it does not hold adds nothing.
std::string DetachedWindowTitle(int pageKind, const std::string& pageName);
// The kind whose text starts the caption (up to its first blank); 0 when none does.
int DetachedPageKindOfTitle(const std::string& title);
