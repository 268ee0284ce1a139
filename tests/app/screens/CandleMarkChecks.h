#pragma once
// What a K-line chart's marks must keep to, checked from what it drew: each calendar tag and each
// high/low mark inside the chart, over no candle, a tag over no other tag and a mark over no tag.
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/ui/VC_Control.h"
#include "ui/CandleMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace candlemarks {

// The boxes of the candles' bodies and wicks, drawn as two triangles (six vertices) each.
inline std::vector<CandleMarkBox> CandleBoxesOf(const std::vector<ColorVertex>& vertices)
{
    std::vector<CandleMarkBox> boxes;
    for (std::size_t i = 0; i + 6 <= vertices.size(); i += 6) {
        float left = vertices[i].x, right = left, top = vertices[i].y, bottom = top;
        for (std::size_t k = i; k < i + 6; ++k) {
            left = std::min(left, vertices[k].x);
            right = std::max(right, vertices[k].x);
            top = std::min(top, vertices[k].y);
            bottom = std::max(bottom, vertices[k].y);
        }
        boxes.push_back(CandleBoxOf(left, top, right, bottom));
    }
    return boxes;
}

// A calendar tag as stamped: its text and its box.
using DrawnTags = std::vector<std::pair<std::string, CandleMarkBox>>;

// The tags, and the marks stamped from markLabel over their grounds, against the chart and the
// candles; expects the tags' number.
inline void ExpectClearOfCandlesAndEachOther(const RecordingChartPainter& painter, const VC_Control& chart,
    const VC_Control* markLabel, const std::vector<CandleMarkBox>& candles, const DrawnTags& tags, std::size_t tagCount)
{
    const CandleMarkBox chartBox { chart.GetLeft(), chart.GetTop(), chart.GetWidth(), chart.GetHeight() };
    const auto inside = [&](const CandleMarkBox& box) {
        return box.left >= chartBox.left && box.top >= chartBox.top && box.left + box.width <= chartBox.left + chartBox.width
            && box.top + box.height <= chartBox.top + chartBox.height;
    };
    ASSERT_EQ(tags.size(), tagCount) << "a tag for each event";
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const auto& [text, box] = tags[i];
        EXPECT_TRUE(inside(box)) << text;
        for (const CandleMarkBox& candle : candles)
            EXPECT_FALSE(CandleMarkBoxesOverlap(box, candle)) << text << " over a candle at " << candle.left;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(CandleMarkBoxesOverlap(box, tags[j].second)) << text << " over " << tags[j].first;
    }
    const auto marks = painter.StampsOf(markLabel);
    ASSERT_EQ(marks.size(), 2u);
    for (const auto* mark : marks) {
        const auto ground = std::find_if(painter.fills.begin(), painter.fills.end(), [&](const auto& fill) {
            return fill.x == static_cast<float>(mark->left) && fill.y == static_cast<float>(mark->top);
        });
        ASSERT_NE(ground, painter.fills.end()) << mark->caption;
        const CandleMarkBox box { mark->left, mark->top, static_cast<int>(ground->width), static_cast<int>(ground->height) };
        EXPECT_TRUE(inside(box)) << mark->caption;
        for (const CandleMarkBox& candle : candles)
            EXPECT_FALSE(CandleMarkBoxesOverlap(box, candle)) << mark->caption << " over a candle at " << candle.left;
        for (const auto& [text, tag] : tags)
            EXPECT_FALSE(CandleMarkBoxesOverlap(box, tag)) << mark->caption << " over " << text;
    }
}

} // namespace candlemarks
