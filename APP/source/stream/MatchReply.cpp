/*
 * Parses reply text into the caller's record; success means its match is non-empty afterwards.
 */
#include "stream/MatchReply.h"

#include "Plinth/base/TreeNode.h"
#include "stream/DravelStock.h"

bool ReadMatchReply(const std::string& text, DravelStock& record)
{
    TreeNode node;
    if (text.empty() || !node.ParseXml(text))
        return false;
    record.ParseDetails(node, false);
    return !record.match.empty();
}
