#pragma once
// The pages the main frame reaches, by class: those each edition's menu shows, and those a hidden
// or named key opens from other pages (the main page, the stock views, the lists they lead to).
#include <string>
#include <vector>

// The editions of the product, 0 to 6, each with a menu of its own.
constexpr int kEditionCount = 7;

// The classes of the pages the edition's menu shows, left to right; none for another edition.
std::vector<std::string> MenuPageClasses(int edition);
// The classes of the pages no menu button shows, in the order of the page table.
std::vector<std::string> KeyedPageClasses();
