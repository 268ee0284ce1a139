#pragma once
// What the ranking screens do alike with their rows: a row from a net buy or sell record, its quote
// taken from the screen's subscription (or the main frame's last cached quote), and the quote
// subscription a drawn row keeps. Main thread only.
#include "data/GameCenter.h"
#include "Plinth/display/ColorF.h"
#include "screens/rankings/RankingRow.h"

#include <memory>

class CustomUI;

// The row of a net buy or sell record, or null when the stock table does not know the stock.
std::unique_ptr<RankingRow> MakeNetSellBuyRow(const GameCenter::NetSellBuyInShares& record);
void RefreshRankingQuote(CustomUI& screen, RankingRow& row);
// A drawn row without a subscription takes one (and its quote); one that has had no quote for ten
// seconds drops its id to take it again.
void KeepRankingSubscription(CustomUI& screen, RankingRow& row, float seconds);
// Red above 0, green below, white at 0.
ColorF RankingSignColour(double value);
