/*
 * Fills one match entry from a reply row's symbol, strategy number and flag.
 */
#include "data/StrategyMatchEntry.h"

#include "data/RecordFields.h"

void StrategyMatchEntry::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "strategy_id", strategy_id);
    ReadFlagMember(row, "current_match", "Y", current_match);
}
