/*
 * Turns minute bars and the KAMA stream's body into points, then works out which of them are in
 * view, the axes over them and the cursor. Rebuild runs the whole chain: points, KAMA values,
 * view, scales. Wheel and ScrollTo change the view and then redo the scales, because the axes
 * cover the points in view alone. The cursor works in slots of the view, so a slot plus the
 * position gives the index in the series.
 */
#include "screens/ai/KamaSeries.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "shell/AxisScale.h"
#include "shell/PriceFormat.h"
#include "shell/ZoomedCount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kHalfHour = 1800;
constexpr int kBlankLabelCount = 11;
constexpr int kPriceLabelSteps = 5;

std::string MemberText(TreeNode& element, const char* name)
{
    TreeNode* member = element.FindChild(name);
    return member ? member->value : std::string();
}

// "YYYYMMDDhhmm" as "YYYY/MM/DD hh:mm:00"; pieces past the text's end stay empty.
std::string EntryDateTime(const std::string& time)
{
    // substr throws when the start lies past the end, hence the check. A ten-character time has no
    // minutes and gives "YYYY/MM/DD hh::00".
    const auto piece = [&](std::size_t at, std::size_t count) { return at < time.size() ? time.substr(at, count) : std::string(); };
    return piece(0, 4) + "/" + piece(4, 2) + "/" + piece(6, 2) + " " + piece(8, 2) + ":" + piece(10, 2) + ":00";
}

} // namespace

void KamaSeries::Rebuild(const std::vector<MinuteBar>& bars, const std::string& kamaBody, float panelWidth, float panelHeight)
{
    m_points.clear();
    m_points.reserve(bars.size());
    int32_t cumulative = 0;
    for (const MinuteBar& bar : bars) {
        KamaPoint& point = m_points.emplace_back();
        point.rawTime = bar.rawTime;
        point.timeText = bar.time;
        point.seconds = bar.seconds;
        point.open = bar.open;
        point.high = bar.high;
        point.low = bar.low;
        point.close = bar.close;
        point.volume = bar.volume;
        cumulative += bar.volume;
        point.cumulativeVolume = cumulative;
        // 5400 seconds is a multiple of 1800 and gets a mark, 5460 is not. The length check keeps
        // substr from throwing on a short time.
        if (bar.seconds % kHalfHour == 0 && bar.time.size() >= 11)
            point.axisText = bar.time.substr(11, 5);
    }
    if (m_points.empty()) {
        BlankLabels(panelHeight);
        volumeAxisMax = 0;
        return;
    }
    // The order matters: the scales read the KAMA texts this call fills in, and the position and
    // count that FitView sets.
    ApplyKamaBody(kamaBody);
    FitView(panelWidth);
    RecomputeScales(panelHeight);
}

void KamaSeries::ApplyKamaBody(const std::string& body)
{
    if (body.empty())
        return;
    TreeNode root("root");
    JsonDocument document(&root);
    // A bare array is wrapped in an object so that both forms are found under "kamas". The front()
    // call relies on the empty body having been turned away above.
    if (!document.ParseObject(body.front() == '[' ? "{\"kamas\":" + body + "}" : body))
        return;
    bool haveBase = false;
    std::tm base {};
    for (TreeNode* entry = root.FindChild("kamas"); entry; entry = root.FindNext()) {
        const std::string time = MemberText(*entry, "time");
        // Ten characters reach as far as the hour; anything shorter cannot be placed.
        if (time.size() < 10)
            continue;
        std::tm moment {};
        const std::string entryTime = EntryDateTime(time);
        ExtractDateTime(entryTime, moment);
        if (!haveBase) {
            // The session of the first entry's day starts the count.
            base = moment;
            base.tm_hour = 9;
            base.tm_min = 0;
            base.tm_sec = 0;
            haveBase = true;
        }
        // For a first entry at 10:05 the base is 09:00 of that day, and the result is 3900, the
        // same count a point's seconds holds.
        const int seconds = static_cast<int>(DiffTime(moment, base));
        // A minute of another day (a body kept from the day before, over the daily reset) is not
        // one of these minutes, though it stands as far from its own 09:00.
        auto point = std::find_if(m_points.begin(), m_points.end(), [&](const KamaPoint& p) {
            return p.seconds == seconds && p.timeText.compare(0, 10, entryTime, 0, 10) == 0;
        });
        if (point == m_points.end())
            continue;
        // When two entries name the same minute, the later one overwrites the earlier. The texts
        // are kept beside the numbers because they show whether a value was given.
        point->scoreText = MemberText(*entry, "scoringTable");
        ExtractInt(point->scoreText, point->score);
        point->kamaText = MemberText(*entry, "kama");
        ExtractFloat(point->kamaText, point->kama);
    }
}

// Sets only the wishes; position, step and bounds follow at the next FitView.
void KamaSeries::ResetView()
{
    visibleCount = kDefaultVisible;
    m_wantedCount = kDefaultVisible;
    userScrolled = false;
}

void KamaSeries::FitView(float panelWidth)
{
    const int count = static_cast<int>(m_points.size());
    // The count the user asked for (or the default) as far as the series reaches, so that a view
    // of an early series widens again as the minutes come.
    visibleCount = std::min(m_wantedCount, count);
    // 60 points on 600 pixels get 10 pixels each; an early series of 20 gets 30 each.
    pointStep = visibleCount > 0 ? panelWidth / static_cast<float>(visibleCount) : 0;
    // With 100 points and 60 in view the position runs from 0 to 40. The clamp below matters when
    // the user has scrolled and the series has since become shorter.
    maximum = std::max(0, count - visibleCount);
    if (!userScrolled)
        position = maximum;
    position = std::clamp(position, 0, maximum);
}

// One past the last point in view, so loops run while the index is below it.
int KamaSeries::VisibleEnd() const
{
    return std::min(position + visibleCount, static_cast<int>(m_points.size()));
}

void KamaSeries::BlankLabels(float panelHeight)
{
    // No minutes yet (before the open): the grid stands without figures rather than reading 0 on
    // every line.
    priceLabels.assign(kBlankLabelCount, AxisLabel {});
    for (int k = 0; k < kBlankLabelCount; ++k)
        priceLabels[static_cast<std::size_t>(k)].position = static_cast<int>(panelHeight * static_cast<float>(k) / 10.0f);
}

void KamaSeries::RecomputeScales(float panelHeight)
{
    if (m_points.empty())
        return;
    int maxVolume = 0;
    float high = 0;
    float low = 999999;
    float kamaMax = -999;
    float kamaMin = 999;
    // Only points in view count, so position and visibleCount must be settled before this runs.
    for (int i = std::max(0, position); i < VisibleEnd(); ++i) {
        const KamaPoint& p = m_points[static_cast<std::size_t>(i)];
        maxVolume = std::max(maxVolume, p.volume);
        high = std::max(high, p.high);
        low = std::min(low, p.low);
        if (!p.kamaText.empty()) {
            kamaMax = std::max(kamaMax, p.kama);
            kamaMin = std::min(kamaMin, p.kama);
        }
    }
    const double mid = (static_cast<double>(low) + high) / 2;
    // The limit is spread evenly about the middle of the prices. Low 95 and high 103 with a limit
    // of 10 give an axis from 104 down to 94, labelled every 2.
    const double half = NiceAxisLimit(high - low) / 2;
    axisTop = mid + half;
    axisBottom = mid - half;
    std::string format;
    // The format picked for the top price serves every label, so all show the same decimals.
    GetPriceFormat(static_cast<float>(axisTop), format);
    const double range = axisTop - axisBottom;
    const double step = range / kPriceLabelSteps;
    priceLabels.resize(kPriceLabelSteps + 1);
    for (int k = 0; k <= kPriceLabelSteps; ++k) {
        AxisLabel& label = priceLabels[static_cast<std::size_t>(k)];
        char text[64];
        std::snprintf(text, sizeof text, format.c_str(), axisTop - k * step);
        label.text = text;
        // A flat range spreads the labels evenly instead of dividing by nothing.
        label.position = range > 0 ? static_cast<int>(panelHeight * k * step / range)
                                   : static_cast<int>(panelHeight * static_cast<float>(k) / kPriceLabelSteps);
    }
    if (maxVolume > 0) {
        // Rounds up to a multiple of ten: 123 becomes 130, 120 stays.
        volumeAxisMax = (maxVolume + 9) / 10 * 10;
        // The search's start values are no axis: minutes without KAMA in view leave the band flat.
        kamaInView = kamaMin <= kamaMax;
        // The band is symmetric about zero: values from -2 to 5 give an axis from 5 to -5.
        kamaAxisTop = kamaInView ? std::max(std::fabs(kamaMax), std::fabs(kamaMin)) : 0;
        kamaAxisBottom = -kamaAxisTop;
        scoreAxisTop = 100;
        scoreAxisBottom = 0;
    } else {
        volumeAxisMax = 0;
    }
}

void KamaSeries::Wheel(float delta, float panelWidth, float panelHeight)
{
    if (m_points.empty())
        return;
    const int count = static_cast<int>(m_points.size());
    const int old = visibleCount;
    int wanted = std::max(0, ZoomedCount(old, delta));
    if (wanted < kMinimumVisible)
        wanted = kMinimumVisible;
    // What the user asked for holds as the series grows; what is shown never exceeds the series.
    m_wantedCount = std::min(wanted, std::max(count, kMinimumVisible));
    // In a series of 6 points the wish stays at 10 while 6 are shown.
    wanted = std::min(wanted, count);
    visibleCount = wanted;
    pointStep = wanted > 0 ? panelWidth / static_cast<float>(wanted) : 0;
    maximum = std::max(0, count - wanted);
    // The view's right edge stays on the same point.
    position = std::clamp(position + old - wanted, 0, maximum);
    userScrolled = true;
    RecomputeScales(panelHeight);
}

void KamaSeries::ScrollTo(int newPosition, float panelHeight)
{
    position = std::clamp(newPosition, 0, maximum);
    // Scrolling back to the right end lets the view follow new minutes again.
    userScrolled = position < maximum;
    RecomputeScales(panelHeight);
}

// Drops the cursor along with the points, whereas Rebuild leaves a locked cursor as it is. The
// view and the scales are not touched.
void KamaSeries::Clear()
{
    m_points.clear();
    cursorLocked = false;
    cursorLineX = -1;
    cursorLineY = -1;
    pendingInfoPoint = -1;
}

bool KamaSeries::LocateCursor(float panelHeight)
{
    if (m_points.empty() || cursorX < 0 || cursorY < 0 || visibleCount <= 0)
        return false;
    // A slot's hit area is three quarters of its step. At a step of 10, slot 0 takes 1.25 to 8.75
    // and slot 1 starts at 11.25; x = 10 falls in the gap and goes to the left slot. Right of the
    // last hit area nothing is found.
    const float half = pointStep * 0.75f / 2;
    const float x = static_cast<float>(cursorX);
    int found = -1;
    for (int i = 0; i < visibleCount; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * pointStep;
        if (centre - half <= x && x <= centre + half) {
            found = i;
            break;
        }
        if (x < centre - half) {
            found = std::max(i - 1, 0);
            break;
        }
    }
    if (found < 0)
        return false;
    cursorIndex = found;
    cursorLocked = true;
    // Keeps FitView from scrolling the view away under the cursor when new minutes arrive.
    userScrolled = true;
    UpdateCursorLines(panelHeight);
    return true;
}

void KamaSeries::UpdateCursorLines(float panelHeight)
{
    const int index = position + cursorIndex;
    if (index < 0 || index >= static_cast<int>(m_points.size()))
        return;
    pendingInfoPoint = index;
    const KamaPoint& p = m_points[static_cast<std::size_t>(index)];
    const double range = axisTop - axisBottom;
    cursorLineX = static_cast<int>((static_cast<float>(cursorIndex) + 0.5f) * pointStep);
    // On an axis from 104 to 94 over 200 pixels, a close of 99 lands at 100. A flat axis puts the
    // line at half height.
    cursorLineY = range > 0 ? static_cast<int>((axisTop - p.close) * panelHeight / range) : static_cast<int>(panelHeight / 2);
}

void KamaSeries::DoubleClick(int x, int y, float panelHeight)
{
    if (cursorLocked) {
        cursorLocked = false;
        return;
    }
    cursorX = x;
    cursorY = y;
    // The lock is set even if no point is found, so PointerMoved goes on trying as the pointer
    // moves.
    cursorLocked = true;
    LocateCursor(panelHeight);
}

void KamaSeries::PointerMoved(int x, int y, float panelHeight)
{
    if (!cursorLocked)
        return;
    cursorX = x;
    cursorY = y;
    LocateCursor(panelHeight);
}

void KamaSeries::ScoreCells(int value, std::array<double, 20>& cells, std::array<double, 2>& stars)
{
    const double third = static_cast<double>(1.0f / 3.0f);
    const double twoThirds = static_cast<double>(2.0f / 3.0f);
    // Whole fives only: 88 lights 17 cells and gives one half star. Values above 100 light all
    // twenty, and negative ones light none.
    const int count = value / 5;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<int>(i) < count ? 0.5 : 0;
    stars = { 0, 0 };
    if (count >= 20)
        stars = { third, third };
    else if (count == 19)
        stars = { third, twoThirds };
    else if (count == 18)
        stars = { third, 0 };
    else if (count == 17)
        stars = { twoThirds, 0 };
}

int KamaSeries::RingDegrees(float sellPercent)
{
    // clamp would pass a NaN through, and casting that to int is undefined, so an unusable share
    // counts as 50 and gives 180 degrees.
    const float share = std::isfinite(sellPercent) ? std::clamp(sellPercent, 0.0f, 100.0f) : 50.0f;
    // The cast drops the fraction before the multiplication: a share of 33.4 leaves 66, which
    // gives 237 degrees.
    return static_cast<int>(100.0f - share) * 360 / 100;
}
