#include "screens/charts/DetailRowCells.h"

#include "shell/StringPreset.h"
#include "ui/LargeTradeMinute.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kNumber = 10;
constexpr int kSeriesTexts[] = { 161, 161, 162, 162, 163, 163 };
constexpr int kValueTitle = 164;
constexpr int kChangeTitle = 165;
constexpr int kTitleColon = 166;

int32_t Magnitude(int64_t value)
{
    return static_cast<int32_t>(std::min<int64_t>(std::llabs(value), INT32_MAX));
}

} // namespace

void CopyDetailRows(const std::vector<LargeTradeMinute>& minutes, std::vector<DetailRow>& rows)
{
    rows.clear();
    rows.reserve(minutes.size());
    for (const LargeTradeMinute& minute : minutes) {
        DetailRow& row = rows.emplace_back();
        row.key = minute.time;
        row.seconds = minute.seconds;
        row.category1 = minute.a;
        row.category2 = minute.b;
        row.category3 = minute.c;
    }
}

DetailRowCells DetailRowCellValues(const std::vector<DetailRow>& rows, std::size_t index)
{
    DetailRowCells cells {};
    if (index >= rows.size())
        return cells;
    const DetailRow& row = rows[index];
    const int32_t values[] = { row.category1, row.category2, row.category3 };
    for (std::size_t k = 0; k < 3; ++k) {
        cells[2 * k] = values[k];
        int64_t change = values[k];
        if (index > 0) {
            const DetailRow& before = rows[index - 1];
            const int32_t previous[] = { before.category1, before.category2, before.category3 };
            change -= previous[k];
        }
        cells[2 * k + 1] = static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX));
    }
    return cells;
}

DetailRowCells DetailRowCellScales(const std::vector<DetailRow>& rows)
{
    DetailRowCells scales {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DetailRow& row = rows[i];
        const DetailRowCells cells = DetailRowCellValues(rows, i);
        const int32_t series[] = { row.category1, row.category2, row.category3 };
        for (std::size_t k = 0; k < 3; ++k) {
            if (series[k] == 0)
                continue;
            scales[2 * k] = std::max(scales[2 * k], Magnitude(cells[2 * k]));
            scales[2 * k + 1] = std::max(scales[2 * k + 1], Magnitude(cells[2 * k + 1]));
        }
    }
    return scales;
}

std::string DetailRowCellCaption(std::size_t cell, int32_t value, bool magnitude)
{
    if (cell >= std::size(kSeriesTexts))
        return {};
    const char* colour = value > 0 ? "#e13b3b" : value < 0 ? "#31a931" : "#ffffff";
    const int64_t shown = magnitude ? static_cast<int64_t>(Magnitude(value)) : static_cast<int64_t>(value);
    return "<b>" + GetString(cell % 2 == 0 ? kValueTitle : kChangeTitle) + GetString(kSeriesTexts[cell]) + GetString(kTitleColon)
        + "<font color=\"" + colour + "\">" + GetString(kNumber, static_cast<int>(shown)) + "</font></b>";
}
