/*
 * Builds a stock's minute bar: the shared futures part first, then its own members, and last a
 * time value computed from the date and time texts.
 */
#include "stream/KBar.h"

#include "Plinth/base/TreeNode.h"
#include "stream/StreamText.h"

#include <cstdio>

KBar KBar::FromJson(TreeNode& node)
{
    KBar bar;
    // Assigns the base part only; the members KBar adds keep their defaults until read below.
    static_cast<FutureKBar&>(bar) = FutureKBar::FromJson(node);
    ReadDoubleMember(node, "avgPrice", bar.avgPrice);
    ReadDoubleMember(node, "price", bar.price);
    ReadIntMember(node, "mainForce", bar.mainForce);
    ReadIntMember(node, "foreign", bar.foreign);
    ReadIntMember(node, "investment", bar.investment);
    ReadIntMember(node, "selfEmploy", bar.selfEmploy);
    ReadIntMember(node, "selfHedge", bar.selfHedge);
    ReadIntMember(node, "equivalent", bar.equivalent);

    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // The widths split digits that have no separators: "20240315" gives 2024, 3 and 15, and "0905"
    // below gives 9 and 5.
    std::sscanf(bar.date.c_str(), "%4d%2d%2d", &year, &month, &day);
    std::sscanf(bar.hhmm.c_str(), "%2d%2d", &hour, &minute);
    bar.timeValue = TaiwanCalendarSeconds(year, month, day, hour, minute, 0);
    return bar;
}
