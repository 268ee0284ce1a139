// The market overview's up/down views: how many stocks stand in each of twelve change buckets, with
// the share of falling and rising stocks, and four lines of counts per minute of the session.
#include "screens/market/MarketUI.h"

#include "data/GameCenter.h"
#include "data/MarketListRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// Sums the hub's bucket records into bar counts and minute series, then draws them and answers
// presses and hovers on them. RebuildUpDown fills the shared members and the draw methods only
// read them, so it has to run before there is anything to draw; ClearUpDown puts them back to the
// zeros at which the draw methods return early. A bucket is known everywhere by its index in this
// table, the first six falling and the last six rising. The trend hover is a separate state: the
// mouse handlers find a minute, ShowTrendMinute stores its offset and DrawTrendPanel draws the
// line there.
const char* const kBucketKeys[MarketUI::kBucketCount] = { "down8", "down6", "down4", "down2", "down1", "down0", "up0", "up1",
    "up2", "up4", "up6", "up8" };
// The buckets each trend series adds up: two per cent and more up, four and more up, the same down.
constexpr bool kSeriesBuckets[MarketUI::kTrendSeries][MarketUI::kBucketCount] = {
    { false, false, false, false, false, false, false, false, true, true, true, true },
    { false, false, false, false, false, false, false, false, false, true, true, true },
    { true, true, true, true, false, false, false, false, false, false, false, false },
    { true, true, true, false, false, false, false, false, false, false, false, false },
};
// Indexed like kSeriesBuckets, so the two tables must keep the same series order; the numbers
// given to kTrendInfoText follow it too.
const ColorF kSeriesColours[MarketUI::kTrendSeries] = { { 1.0f, 0.0f, 0.098f, 1.0f }, { 1.0f, 0.706f, 0.0f, 1.0f },
    { 0.0f, 1.0f, 0.0f, 1.0f }, { 0.463f, 0.855f, 0.780f, 1.0f } };
const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kHover { 0.973f, 0.788f, 0.110f, 1.0f };
// Text ids for GetString. This one takes a single number and serves the bucket totals, the axis
// values and the hours under the trend chart.
constexpr int kCountText = 16;
constexpr int kMinuteText = 109;
constexpr int kTrendInfoText = 8507;

} // namespace

// Builds everything anew from the hub. Without a hub or records the buckets and series end up
// empty, yet the axis top is still 4, so the trend panel draws its grid without lines.
void MarketUI::RebuildUpDown()
{
    m_buckets.clear();
    // Full length first, so that any accepted minute can be added to directly; the unused tail is
    // cut off below.
    for (std::vector<int32_t>& series : m_trendSeries)
        series.assign(kTrendSlots, 0);
    int used = 0;
    int32_t largestValue = 0;
    if (GameCenter* hub = CurrentHub()) {
        for (int i = 0; i < kBucketCount; ++i) {
            const RefPtr<GameCenter::UpDown> record = hub->upDownList.FindByKey(kBucketKeys[i]);
            // A missing record leaves no entry, so a position in m_buckets can differ from the
            // bucket index stored in it.
            if (!record)
                continue;
            m_buckets.emplace_back(i, record->count);
            for (const auto& [time, value] : record->trend) {
                // Times are hour * 100 + minute, and slot 0 is 09:00: 1015 gives 10 * 60 + 15 -
                // 540 = 75. Times outside the slots are dropped.
                const int slot = (time / 100) * 60 + time % 100 - 540;
                if (slot < 0 || slot >= kTrendSlots)
                    continue;
                for (int s = 0; s < kTrendSeries; ++s) {
                    if (!kSeriesBuckets[s][i])
                        continue;
                    int32_t& total = m_trendSeries[static_cast<std::size_t>(s)][static_cast<std::size_t>(slot)];
                    total += value;
                    // Taken from the running total, not the single value, because the axis has to
                    // hold the sum of several buckets. Totals that only grow end at their maximum.
                    largestValue = std::max(largestValue, total);
                }
                used = std::max(used, slot + 1);
            }
        }
    }
    // All series are cut to the same length, one past the latest minute seen, so the lines stop
    // there instead of falling to 0. TrendMinuteAt relies on this when it asks only the first
    // series for its size. A minute without a record before that end stays 0.
    for (std::vector<int32_t>& series : m_trendSeries)
        series.resize(static_cast<std::size_t>(used));
    // The next multiple of 4 above the largest total: 7 gives 8 and 8 gives 12. The four grid
    // steps then have whole-number labels, and the top is never 0 here, which matters as a
    // divisor.
    m_trendAxisTop = (largestValue / 4) * 4 + 4;
    m_largestBucketCount = 0;
    int32_t falling = 0, rising = 0;
    for (const auto& [bucket, count] : m_buckets) {
        m_largestBucketCount = std::max(m_largestBucketCount, count);
        (bucket < kBucketCount / 2 ? falling : rising) += count;
    }
    m_fallingCount = falling;
    m_risingCount = rising;
    // The label's hint is the fixed text before the number. With no stock in any bucket the
    // captions are emptied rather than showing 0.
    for (const auto& [label, count] : { std::pair { m_bearLabel, falling }, std::pair { m_bullLabel, rising } }) {
        if (label)
            label->SetCaption(m_largestBucketCount < 1 ? std::string() : label->GetHint() + GetString(kCountText, count));
    }
}

void MarketUI::ClearUpDown()
{
    m_buckets.clear();
    for (std::vector<int32_t>& series : m_trendSeries)
        series.clear();
    m_largestBucketCount = 0;
    m_trendAxisTop = 0;
    m_fallingCount = m_risingCount = 0;
    for (VC_Label* label : { m_bearLabel, m_bullLabel }) {
        if (label)
            label->SetCaption({});
    }
}

// Hides both views before showing one, so controls of the previous view cannot remain. Any button
// other than the first, and null too, selects the trend view.
void MarketUI::OnTypeButtonUp(VC_Control* button)
{
    for (VC_Button* type : m_typeButtons) {
        if (type)
            type->SetDown(type == button);
    }
    ShowControl(m_trendPanel, false);
    for (VC_Control* control : { m_upDownPanel, m_ratePanel, static_cast<VC_Control*>(m_bullLabel),
             static_cast<VC_Control*>(m_bearLabel) })
        ShowControl(control, false);
    ShowControl(m_infoViewer, false);
    for (VC_Label* label : m_bucketLabels)
        ShowControl(label, false);
    // The null test keeps a null argument from matching a first button that is itself null.
    if (button && button == m_typeButtons[0]) {
        for (VC_Control* control : { m_upDownPanel, m_ratePanel, static_cast<VC_Control*>(m_bullLabel),
                 static_cast<VC_Control*>(m_bearLabel) })
            ShowControl(control, true);
        for (VC_Label* label : m_bucketLabels)
            ShowControl(label, true);
    } else {
        ShowControl(m_trendPanel, true);
        ShowControl(m_infoViewer, true);
    }
}

void MarketUI::DrawUpDownPanel(VC_Control& panel)
{
    // Also protects the division by the largest count below.
    if (m_largestBucketCount < 1)
        return;
    ChartPainter& painter = *m_painter;
    painter.ClipOff();
    const int countHeight = m_upDownCountTemplate ? m_upDownCountTemplate->GetHeight() : 0;
    // Room is kept above the bars for the count text, so the number over the tallest bar still
    // starts at the panel's top edge.
    const int barRoom = std::max(0, panel.GetHeight() - countHeight);
    const int entries = static_cast<int>(m_buckets.size());
    for (int p = 0; p < entries; ++p) {
        const auto [bucket, count] = m_buckets[static_cast<std::size_t>(p)];
        const VC_Label* label = m_bucketLabels[static_cast<std::size_t>(bucket)];
        const VC_Label* slot = m_bucketLabels[static_cast<std::size_t>(p)];
        if (!label || !slot)
            continue;
        // Scaled to the largest bucket: 30 of at most 120 in a room of 100 gives 25. The product
        // is taken in 64 bits so that a large count cannot overflow before the division.
        const int barHeight = static_cast<int>(static_cast<int64_t>(count) * barRoom / m_largestBucketCount);
        const int barTop = panel.GetHeight() - barHeight;
        const int barLeft = label->GetLeft() + label->GetWidth() * 3 / 8 - panel.GetLeft();
        painter.SetColor(bucket < kBucketCount / 2 ? kFall : kRise);
        painter.FillRect(static_cast<float>(panel.GetLeft() + barLeft), static_cast<float>(panel.GetTop() + barTop),
            static_cast<float>(slot->GetWidth() / 2), static_cast<float>(barHeight));
        if (m_upDownCountTemplate) {
            const std::string text = std::to_string(count);
            painter.Stamp(*m_upDownCountTemplate, label->GetLeft(), panel.GetTop() + barTop - countHeight, &text, nullptr);
        }
    }
}

// Splits the panel's width by share, falling on the left: 30 falling and 90 rising on a width of
// 200 give 50 and 150. Without stocks nothing is drawn, as the ratio would divide by zero.
void MarketUI::DrawRatePanel(VC_Control& panel)
{
    const int32_t total = m_fallingCount + m_risingCount;
    if (total <= 0)
        return;
    ChartPainter& painter = *m_painter;
    const float ratio = static_cast<float>(m_fallingCount) / static_cast<float>(total);
    const float width = static_cast<float>(panel.GetWidth());
    const float left = static_cast<float>(panel.GetLeft());
    const float top = static_cast<float>(panel.GetTop());
    const float height = static_cast<float>(panel.GetHeight());
    painter.SetColor(kFall);
    painter.FillRect(left, top, ratio * width, height);
    painter.SetColor(kRise);
    painter.FillRect(left + ratio * width, top, (1 - ratio) * width, height);
}

// Finds the bucket label whose horizontal span holds the press and opens the page for its caption.
// x counts from the panel's left edge, so label positions are converted first.
void MarketUI::OnUpDownPanelDown(VC_Control& panel, int x)
{
    for (std::size_t p = 0; p < m_buckets.size() && p < m_bucketLabels.size(); ++p) {
        const VC_Label* label = m_bucketLabels[p];
        if (!label)
            continue;
        const int left = label->GetLeft() - panel.GetLeft();
        if (!(left < x && x < left + label->GetWidth()))
            continue;
        const std::string& caption = label->GetCaption();
        if (caption.empty())
            return;
        std::string key = caption;
        // The sign and the one character after it form a key like those in kBucketKeys: a caption
        // starting "+2" gives "up2", one starting "-8" gives "down8". A caption without a sign is
        // passed on whole.
        if (caption[0] == '+' || caption[0] == '-')
            key = (caption[0] == '+' ? "up" : "down") + caption.substr(1, 1);
        if (auto* frame = GetMainFrameHost())
            frame->OpenRiseFallPage(key);
        return;
    }
}

void MarketUI::DrawTrendPanel(VC_Control& panel)
{
    if (m_trendAxisTop <= 0)
        return;
    ChartPainter& painter = *m_painter;
    painter.ClipOff();
    const int left = panel.GetLeft();
    const int top = panel.GetTop();
    const int width = panel.GetWidth();
    const int height = panel.GetHeight();
    for (int b = 0; b <= 4; ++b) {
        const int y = top + b * height / 4;
        painter.SetColor(kGrid);
        painter.Line(static_cast<float>(left), static_cast<float>(y), static_cast<float>(left + width), static_cast<float>(y), 1);
        if (m_trendValueTemplate) {
            // Labels run from the top down: an axis top of 8 gives 8, 6, 4, 2 and 0.
            const std::string text = GetString(kCountText, m_trendAxisTop - m_trendAxisTop * b / 4);
            painter.Stamp(*m_trendValueTemplate, m_trendValueTemplate->GetLeft(),
                top - m_trendValueTemplate->GetHeight() / 2 + b * height / 4, &text, nullptr);
        }
    }
    if (m_trendDateTemplate) {
        for (int c = 0; c <= 4; ++c) {
            const std::string text = GetString(kCountText, 9 + c);
            // An hour is 60 of the 270 minutes across the panel, hence 2/9 of the width: at 540
            // wide the hours 9 to 13 stand 120 apart.
            painter.Stamp(*m_trendDateTemplate, left - m_trendDateTemplate->GetWidth() / 2 + c * width * 2 / 9,
                m_trendDateTemplate->GetTop(), &text, nullptr);
        }
    }
    const float step = static_cast<float>(width) / 270.0f;
    for (int s = 0; s < kTrendSeries; ++s) {
        const std::vector<int32_t>& series = m_trendSeries[static_cast<std::size_t>(s)];
        std::vector<PointF> points;
        // The line starts at slot 1, so the count of 09:00 itself is not drawn. A negative total
        // is skipped and its neighbours are joined directly.
        for (std::size_t slot = 1; slot < series.size(); ++slot) {
            const int32_t v = series[slot];
            if (v < 0)
                continue;
            points.push_back({ static_cast<float>(left) + static_cast<float>(slot) * step,
                static_cast<float>(top + (m_trendAxisTop - v) * height / m_trendAxisTop) });
        }
        painter.SetColor(kSeriesColours[s]);
        painter.LineStrip(points, 1);
    }
    if (!m_trendHover)
        return;
    // The offset is relative to the panel, as ShowTrendMinute stored it, so the line moves along
    // with the panel.
    const float x = static_cast<float>(left) + m_trendHoverOffset;
    painter.SetColor(kHover);
    painter.Line(x, static_cast<float>(top), x, static_cast<float>(top + height), 1);
    if (m_xPanel) {
        painter.Stamp(*m_xPanel, static_cast<int>(x - static_cast<float>(m_xPanel->GetWidth()) / 2), top + height, nullptr,
            nullptr);
        if (m_xLabel) {
            painter.Stamp(*m_xLabel, static_cast<int>(x - static_cast<float>(m_xPanel->GetWidth()) / 2),
                top + height + m_xPanel->GetHeight() - m_xLabel->GetHeight(), nullptr, nullptr);
        }
    }
}

// Returns the minute nearest to x, or -1 if there is none. At a width of 810 a minute is 3 wide,
// so x = 100 lies between 97.5 and 100.5 and gives 33; if the counts end at minute 29, the result
// is 29.
int MarketUI::TrendMinuteAt(const VC_Control& panel, int x) const
{
    const float step = static_cast<float>(panel.GetWidth()) / 270.0f;
    if (step <= 0)
        return -1;
    // The minutes that have counts: past the last one (a minute still to come) the hover stays on
    // it, where the lines end, rather than read counts of 0 that no minute had.
    const int last = static_cast<int>(m_trendSeries[0].size()) - 1;
    if (last < 0)
        return -1;
    // The division already lands next to the right minute; the search covers 20 candidates around
    // it and never starts below 0.
    const int start = std::max(0, static_cast<int>(static_cast<float>(x) / step) - 10);
    for (int k = start; k < start + 20; ++k) {
        const float px = static_cast<float>(x);
        if ((static_cast<float>(k) - 0.5f) * step < px && px < (static_cast<float>(k) + 0.5f) * step)
            return std::min(k, last);
    }
    return -1;
}

void MarketUI::ShowTrendMinute(int minute, const VC_Control& panel)
{
    // Computed from the minute, not the mouse position, so the hover line snaps to the minute
    // whose counts are shown.
    m_trendHoverOffset = static_cast<float>(minute) * static_cast<float>(panel.GetWidth()) / 270.0f;
    // Minutes count from 09:00: 75 becomes hour 10 and minute 15.
    if (m_xLabel)
        m_xLabel->SetCaption(GetString(kMinuteText, minute / 60 + 9, minute % 60));
    if (!m_infoViewer)
        return;
    int values[kTrendSeries] = {};
    for (int s = 0; s < kTrendSeries; ++s) {
        const std::vector<int32_t>& series = m_trendSeries[static_cast<std::size_t>(s)];
        values[s] = minute < static_cast<int>(series.size()) ? series[static_cast<std::size_t>(minute)] : 0;
    }
    m_infoViewer->documentText = { GetString(kTrendInfoText, values[0], values[1], values[2], values[3]) };
    m_infoViewer->ApplyDocument(false, 0);
}

// Switches the hover on or off. Off puts the viewer's hint back; on shows the pressed minute at
// once instead of waiting for a mouse move.
void MarketUI::OnTrendDoubleClick(VC_Control& panel, int x)
{
    m_trendHover = !m_trendHover;
    if (!m_trendHover) {
        if (m_infoViewer) {
            m_infoViewer->documentText = { m_infoViewer->GetHint() };
            m_infoViewer->ApplyDocument(false, 0);
        }
        return;
    }
    const int minute = TrendMinuteAt(panel, x);
    if (minute >= 0)
        ShowTrendMinute(minute, panel);
}

void MarketUI::OnTrendMouseMove(VC_Control& panel, int x)
{
    if (!m_trendHover)
        return;
    // With -1 the last minute shown stays in place.
    const int minute = TrendMinuteAt(panel, x);
    if (minute >= 0)
        ShowTrendMinute(minute, panel);
}

// Opens the same page as a press on a bar, but without choosing a bucket.
void MarketUI::OnRiseFallClicked()
{
    if (auto* frame = GetMainFrameHost())
        frame->OpenRiseFallPage({});
}
