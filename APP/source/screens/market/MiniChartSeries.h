#pragma once
// The data routines of the index mini charts: minute items and futures minute bars into points,
// the value range centred on the reference price, and the value labels. The market overview and
// the index mini-chart screen share them; the one difference between the two (the overview widens
// the index future's range also when the day's high and low lie equally far from the reference)
// is an argument.
#include "screens/market/MiniChartPoint.h"
#include "ui/AxisLabel.h"

#include <string>
#include <string_view>
#include <vector>

struct FutureKBar;

// The start of an index range before any data: nothing at the top, everything below.
inline constexpr float kEmptyRangeTop = 0.0f;
inline constexpr float kEmptyRangeBottom = 9999999.0f;

// A point with the same seconds gets the new value (its label stays); otherwise a copy is appended.
void UpsertChartPoint(std::vector<MiniChartPoint>& points, const MiniChartPoint& point);
// The first point with those seconds, or null.
const MiniChartPoint* FindChartPoint(const std::vector<MiniChartPoint>& points, int seconds);

// The first day whose minutes a day chart draws ("YYYYMMDD"): today's from the reset to the open
// (the streams may still carry the finished session's minutes; they stand against the new day's
// reference no more, as on a chart opened after the open), none (any day's) otherwise.
std::string MinuteChartFromDay();
// The one day a day chart draws of minutes of one or more days, each given by its date ("YYYYMMDD"
// at its front): the newest up to today's (a later one is a garbled date), or none (empty) when
// that day is before fromDay (empty: any day). Two days on one time axis would run the line back
// across the chart, or draw the older day under the newer day's caption.
std::string DrawnDay(const std::vector<std::string_view>& days, const std::string& fromDay);

// The index's minute items ("YYYYMMDDhhmmss,value,..." with at least six fields) of one day
// (DrawnDay) as points from 09:00: a minute with seconds is rounded up to the next minute, items
// from 13:31 on only update the last point, items from 14:00 on are dropped. hourLabelText is the
// string-table text of the hour captions.
void ParseIndexMinuteItems(const std::vector<std::string>& items, std::vector<MiniChartPoint>& points, int hourLabelText,
    const std::string& fromDay = {});
// The future's minute bars of one day (DrawnDay) as points from its 08:45, captioned with the bar's
// two-digit hour at whole hours; malformed bars are skipped.
void ParseFutureKBarRows(const std::vector<FutureKBar>& rows, std::vector<MiniChartPoint>& points, const std::string& fromDay = {});

// Centres top and bottom on the reference: both lie the largest deviation of the day, rounded up to
// the next whole percent of the reference, away from it. Equal deviations on its two sides leave the
// range as it is unless widenEqual is set. A day that has not moved from the reference (no range yet:
// top 0 or below, or top below bottom; or top and bottom at the reference) spans one percent on each
// side. A reference that is not above 0 changes nothing.
void CenterRangeOnReference(float& top, float& bottom, float reference, bool widenEqual);
// Five labels from top to bottom, "%.02f", spread over the panel height; an inverted range (top
// below bottom: nothing to show) empties the list.
void BuildValueLabels(float top, float bottom, int panelHeight, std::vector<AxisLabel>& labels);
// The labels spread again from 0 to the panel height after a resize.
void SpaceValueLabels(std::vector<AxisLabel>& labels, int panelHeight);
