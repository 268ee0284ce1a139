#pragma once
// A quote's reference price (the previous close) is what its change, its percentage and its rise or
// fall colour are measured from, and what an intraday value axis centres on. A quote without one (0 or
// less, or not a number) has no change: every screen then shows none (no change, no percentage, no
// sign, no arrow, no colour), as the quote header's "--", and centres its axis on the day's own prices.
#include "shell/NumberFormat.h"

#include <optional>

// What a quote without a reference shows where its change would stand (the quote header's text).
inline constexpr char kNoChangeText[] = "--";

bool HasReference(double reference);

// The change of the price from the reference with its percentage, "+1.25(+0.40%)" (ChangeAndPercentText);
// nothing without a reference or without a price.
std::optional<ShownChange> ChangeFromReference(double price, double reference);

// 1 above the reference, -1 below, 0 at it, and 0 for every price without a reference (at two
// decimals: a difference that shows as 0.00 is none).
int SideOfReference(double price, double reference);

// The centre of a value axis: the reference; without one, the middle of the day's high and low, or the
// last price, or 0 when the day has no price either. Extremes of 0 or less are not known.
double AxisCentre(double reference, double high, double low, double last = 0);

// The half height of a value axis around its centre for a day that has not moved from it (before the
// first trade, with no high and low yet, or a day whose high and low both show as the centre): one
// percent of the centre, so that the axis labels read distinct prices rather than one price or 0 on
// every line; 0 for a day that moved, and without a centre above 0.
double UnmovedHalfRange(double centre, double high, double low);
