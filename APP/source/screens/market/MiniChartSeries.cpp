/*
 * Turns raw minute data into chart points and works out the value axis they are drawn against.
 * Both parsers run over their input twice: the first pass collects the dates of usable entries,
 * DrawnDay picks one of them, and the second pass makes points of that day alone, in seconds from
 * the session's start. The axis is built separately, with CenterRangeOnReference settling top and
 * bottom before BuildValueLabels divides them into captions. No state is held between calls; the
 * callers own the vectors and the range.
 */
#include "screens/market/MiniChartSeries.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TextConvert.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "shell/TextSplitter.h"
#include "stream/FutureKBar.h"
#include "ui/QuoteHours.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr int kSessionLastMinute = 30; // 13:30 is the last minute of the index session
constexpr int kSessionEndHour = 14;

// The number at the front of characters [from, from + count) of the text; 0 when there is none.
int FieldNumber(const std::string& text, std::size_t from, std::size_t count)
{
    int value = 0;
    // substr throws when its start lies past the end of the text, so a field the text is too short
    // for is left at 0. A twelve-character stamp therefore reads as second 0.
    if (from < text.size())
        ExtractInt(std::string_view(text).substr(from, count), value);
    return value;
}

std::tm ReadMinute(const std::string& text)
{
    std::tm time {};
    std::istringstream in(text);
    ReadDateTime(in, time);
    return time;
}

// Eight digits with the year first sort as text in date order, which is what lets DrawnDay compare
// days as plain strings.
bool IsDayText(std::string_view day)
{
    return day.size() == 8 && std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string MinuteChartFromDay()
{
    return IsBeforeTheOpen(QuoteHoursNow()) ? GetTaiwanDateString() : std::string();
}

std::string DrawnDay(const std::vector<std::string_view>& days, const std::string& fromDay)
{
    const std::string today = GetTaiwanDateString();
    std::string_view newest;
    for (std::string_view day : days) {
        // The views may cover a whole minute item, so they are cut to the date in front. They
        // point into the caller's strings, which must outlive the call.
        day = day.substr(0, 8);
        if (IsDayText(day) && day <= today && day > newest)
            newest = day;
    }
    if (newest.empty() || (!fromDay.empty() && newest < fromDay))
        return {};
    return std::string(newest);
}

void UpsertChartPoint(std::vector<MiniChartPoint>& points, const MiniChartPoint& point)
{
    for (MiniChartPoint& held : points) {
        if (held.seconds == point.seconds) {
            held.value = point.value;
            return;
        }
    }
    points.push_back(point);
}

const MiniChartPoint* FindChartPoint(const std::vector<MiniChartPoint>& points, int seconds)
{
    for (const MiniChartPoint& point : points) {
        if (point.seconds == seconds)
            return &point;
    }
    return nullptr;
}

void ParseIndexMinuteItems(const std::vector<std::string>& items, std::vector<MiniChartPoint>& points, int hourLabelText,
    const std::string& fromDay)
{
    points.clear();
    TextSplitter fields;
    std::vector<std::string_view> days;
    for (const std::string& item : items) {
        fields.Split(item, ',');
        // This test must stay the same as the one in the second pass. Otherwise a skipped item
        // could decide the day and leave the chart without points.
        if (fields.Count() >= 6 && fields.Piece(0)->size() >= 12)
            days.push_back(item);
    }
    const std::string day = DrawnDay(days, fromDay);
    if (day.empty())
        return;
    bool haveOrigin = false;
    std::tm origin {};
    for (const std::string& item : items) {
        fields.Split(item, ',');
        if (fields.Count() < 6 || fields.Piece(0)->size() < 12)
            continue;
        const std::string& stamp = *fields.Piece(0);
        if (stamp.compare(0, 8, day) != 0)
            continue;
        const int year = FieldNumber(stamp, 0, 4);
        const int month = FieldNumber(stamp, 4, 2);
        // From here on day is the number and hides the string of the same name, so the comparison
        // with the drawn day has to come before it.
        const int day = FieldNumber(stamp, 6, 2);
        int hour = FieldNumber(stamp, 8, 2);
        int minute = FieldNumber(stamp, 10, 2);
        const int second = FieldNumber(stamp, 12, 2);
        float value = 0;
        ExtractFloat(*fields.Piece(1), value);
        if (hour >= kSessionEndHour)
            continue;
        // With points up to 13:30 held, an item of 13:33 adds no point but overwrites the value at
        // 13:30, so the line ends on the closing value at the session's last minute.
        if (hour == kSessionEndHour - 1 && minute > kSessionLastMinute) {
            // After the close: the closing value replaces the last minute's.
            if (!points.empty())
                points.back().value = value;
            continue;
        }
        // 09:00:01 becomes 09:01, and 09:59:30 carries over into 10:00.
        if (second != 0 && ++minute == 60) {
            minute = 0;
            ++hour;
        }
        std::tm time = ReadMinute(StringPrintf("%04d/%02d/%02d %02d:%02d:00", year, month, day, hour, minute));
        // The first item kept supplies the date, and its clock is set to 09:00. A point at 10:30
        // then lies at 5400 seconds.
        if (!haveOrigin) {
            origin = time;
            origin.tm_hour = 9;
            origin.tm_min = 0;
            origin.tm_sec = 0;
            haveOrigin = true;
        }
        MiniChartPoint point;
        point.seconds = static_cast<int32_t>(DiffTime(time, origin));
        point.value = value;
        if (point.seconds % 3600 == 0)
            point.label = GetString(hourLabelText, hour);
        // Rounding can put two items on one minute. The later value then replaces the earlier one
        // and the point keeps its place in the line.
        UpsertChartPoint(points, point);
    }
}

void ParseFutureKBarRows(const std::vector<FutureKBar>& rows, std::vector<MiniChartPoint>& points, const std::string& fromDay)
{
    points.clear();
    std::vector<std::string_view> days;
    for (const FutureKBar& row : rows) {
        if (row.hhmm.size() >= 2)
            days.push_back(row.date);
    }
    const std::string day = DrawnDay(days, fromDay);
    if (day.empty())
        return;
    for (const FutureKBar& row : rows) {
        if (row.date.compare(0, 8, day) != 0 || row.hhmm.size() < 2)
            continue;
        const std::string date = row.date.substr(0, 4) + "/" + row.date.substr(4, 2) + "/" + row.date.substr(6, 2);
        const std::string hour = row.hhmm.substr(0, 2);
        // A two-character hhmm passes the test above and gives an empty minute here, since substr
        // accepts a start equal to the size.
        const std::string minute = row.hhmm.substr(2, 2);
        // The future opens a quarter of an hour before the index, so its 09:00 bar lies at 900
        // seconds, not at 0.
        std::tm origin = ReadMinute(date + " 08:45:00");
        std::tm time = ReadMinute(date + " " + hour + ":" + minute + ":00");
        MiniChartPoint point;
        point.seconds = static_cast<int32_t>(DiffTime(time, origin));
        point.value = static_cast<float>(row.close);
        if (minute == "00")
            point.label = hour;
        points.push_back(point);
    }
}

void CenterRangeOnReference(float& top, float& bottom, float reference, bool widenEqual)
{
    // Written as a negation so that a NaN reference is turned away too.
    if (!(reference > 0))
        return;
    // Before the first trade (no range yet, or only the reference) the range still spans a percent.
    if (const double half = UnmovedHalfRange(reference, top, bottom); half > 0) {
        top = reference + static_cast<float>(half);
        bottom = reference - static_cast<float>(half);
        return;
    }
    if (top < bottom)
        return;
    const float above = std::fabs(top - reference);
    const float below = std::fabs(reference - bottom);
    // Equal deviations on the two sides of the reference are a range around it already; a day at one
    // price off the reference is not.
    if (above == below && top > bottom && !widenEqual)
        return;
    const float deviation = std::max(above, below);
    // With reference 20000, top 20250 and bottom 19900 the larger deviation is 250, or 1.25
    // percent. The cast cuts that to 1, adding 1 gives 2 percent, half becomes 400, and the range
    // runs from 19600 to 20400.
    const int percent = static_cast<int>(deviation / reference * 100) % 100 + 1;
    const float half = static_cast<float>(percent) * reference / 100;
    top = reference + half;
    bottom = reference - half;
}

void BuildValueLabels(float top, float bottom, int panelHeight, std::vector<AxisLabel>& labels)
{
    if (top < bottom) {
        labels.clear();
        return;
    }
    // Four steps part five labels. A range of 20400 to 19600 over 210 pixels gives captions 200
    // apart at 0, 52, 105, 157 and 210, the half pixels being cut off.
    const float step = (top - bottom) * 0.25f;
    const float pixelStep = static_cast<float>(panelHeight) * 0.25f;
    labels.resize(5);
    for (int i = 0; i < 5; ++i) {
        AxisLabel& label = labels[static_cast<std::size_t>(i)];
        label.text = StringPrintf("%.02f", static_cast<double>(top - static_cast<float>(i) * step));
        label.position = static_cast<int>(static_cast<float>(i) * pixelStep);
    }
}

void SpaceValueLabels(std::vector<AxisLabel>& labels, int panelHeight)
{
    // One label would make the divisor below zero, and an empty list would wrap the unsigned size
    // around.
    if (labels.size() < 2) {
        for (AxisLabel& label : labels)
            label.position = 0;
        return;
    }
    const float step = static_cast<float>(panelHeight) / static_cast<float>(labels.size() - 1);
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i].position = static_cast<int>(static_cast<float>(i) * step);
}
