/*
 * Turns a fund's holding records into two sorted tables, by company and by industry, with flat
 * text cells and a pie sector for each industry. The caller passes in the palette, which
 * BuildHuePalette can supply. An industry's colour follows from its order of first appearance, so
 * sorting does not change it. Cells and sectors are made after the sorts, so they run in the same
 * order as the rows.
 */
#include "screens/kestrin/EtfHoldings.h"

#include "shell/StringPreset.h"
#include "ui/ChartGeometry.h"

#include <algorithm>

std::vector<ColorF> BuildHuePalette()
{
    // Per run, the step of red, green and blue in 64ths: to magenta, blue, cyan, green, yellow, red.
    static constexpr int kSteps[6][3] = { { 0, 0, 1 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, 0, -1 }, { 1, 0, 0 }, { 0, -1, 0 } };
    std::vector<ColorF> palette;
    palette.reserve(384);
    // Starts at full red, but a colour is stored after its step: the first entry is (64, 0, 1) in
    // 64ths and pure red comes last. Each run moves one channel by 64, which keeps all three
    // within 0 to 64.
    int r = 64, g = 0, b = 0;
    for (const auto& step : kSteps) {
        for (int i = 0; i < 64; ++i) {
            r += step[0];
            g += step[1];
            b += step[2];
            palette.push_back({ static_cast<float>(r) / 64, static_cast<float>(g) / 64, static_cast<float>(b) / 64, 1.0f });
        }
    }
    return palette;
}

ColorF EtfIndustryColour(const std::vector<ColorF>& palette, int colorIndex)
{
    if (palette.empty())
        return { 0, 0, 0, 1 };
    const auto size = static_cast<long>(palette.size());
    // Steps of 19 set neighbouring indices apart in hue, and as 19 shares no factor with 384 the
    // full palette repeats only after 384 industries. The second modulo brings negative indices
    // into range: -1 gives -19, then 365.
    return palette[static_cast<std::size_t>(((static_cast<long>(colorIndex) * 19) % size + size) % size)];
}

EtfHoldings BuildEtfHoldings(const std::vector<EtfHoldingInput>& records, const std::vector<ColorF>& palette)
{
    EtfHoldings out;
    float total = 0;
    for (const EtfHoldingInput& record : records) {
        out.companies.push_back({ record.name, record.value, record.weight, record.change });
        // Holdings without an industry still count here, so the shares can add up to less than 1
        // and leave part of the pie open.
        total += record.weight;
        if (record.industry.empty())
            continue;
        auto it = std::find_if(out.industries.begin(), out.industries.end(),
            [&](const EtfIndustryRow& row) { return row.name == record.industry; });
        if (it != out.industries.end()) {
            it->weight += record.weight;
        } else {
            EtfIndustryRow row;
            row.name = record.industry;
            row.weight = record.weight;
            // Taken before the push, so the first industry gets 0.
            row.colorIndex = static_cast<int>(out.industries.size());
            out.industries.push_back(std::move(row));
        }
    }
    std::sort(out.companies.begin(), out.companies.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
    for (const EtfCompanyRow& row : out.companies) {
        out.companyCells.push_back(row.name);
        out.companyCells.push_back(GetString(9, static_cast<double>(row.value)));
        out.companyCells.push_back(GetString(9, static_cast<double>(row.weight)));
        out.companyCells.push_back(GetString(9, static_cast<double>(row.change)) + "%");
    }
    // The shares must be set before the sort below, which compares them.
    for (EtfIndustryRow& row : out.industries)
        row.share = total != 0 ? row.weight / total : 0.0f;
    std::sort(out.industries.begin(), out.industries.end(), [](const auto& a, const auto& b) { return a.share > b.share; });
    float start = 0;
    for (EtfIndustryRow& row : out.industries) {
        out.industryCells.push_back(GetString(10, row.colorIndex));
        out.industryCells.push_back(row.name);
        out.industryCells.push_back(GetString(9, total != 0 ? static_cast<double>(row.weight) * 100 / total : 0.0) + "%");
        row.color = EtfIndustryColour(palette, row.colorIndex);
        // Without a total there is no share to draw.
        if (total == 0)
            continue;
        // Each sector starts where the last ended: shares of 0.5 and 0.25 cover 0 to 180 and 180
        // to 270 degrees.
        const float end = start + row.share * 360;
        BuildRadialWipeFan(start, end, row.sector);
        start = end;
    }
    return out;
}
