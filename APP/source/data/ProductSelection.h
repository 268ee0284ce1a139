#pragma once
// The product a login takes: its number (0 to 6) on the data hub and its name, string-table text
// 30000 + 2 x number, which the feedback form puts into its subject.
class GameCenter;

inline constexpr int kProductCount = 7;

// Nothing for a null hub or a number outside 0 to 6.
void SelectProductOnHub(GameCenter* hub, int product);
