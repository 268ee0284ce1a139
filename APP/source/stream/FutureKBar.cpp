/*
 * Copies a bar object's named members into a fresh FutureKBar, whose numbers start at zero;
 * KBar::FromJson fills its base part through it.
 */
#include "stream/FutureKBar.h"

#include "stream/StreamText.h"

FutureKBar FutureKBar::FromJson(TreeNode& node)
{
    FutureKBar bar;
    CopyMember(node, "date", bar.date);
    CopyMember(node, "hhmm", bar.hhmm);
    ReadDoubleMember(node, "open", bar.open);
    ReadDoubleMember(node, "high", bar.high);
    ReadDoubleMember(node, "low", bar.low);
    ReadDoubleMember(node, "close", bar.close);
    ReadIntMember(node, "volume", bar.volume);
    return bar;
}
