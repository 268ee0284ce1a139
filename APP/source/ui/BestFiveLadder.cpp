#include "ui/BestFiveLadder.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr ColorF kUp { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kDown { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr ColorF kWhite { 1, 1, 1, 1 };
constexpr ColorF kSeparator { 0.29803923f, 0.29803923f, 0.29803923f, 1 };

void ShareBar(ChartPainter& painter, const BestFiveStamps& c, float sellPercent)
{
    if (!c.greenPanel || !c.redPanel)
        return;
    const float s = std::clamp(sellPercent, 0.0f, 100.0f) / 100;
    const int t = c.greenPanel->GetWidth();
    const int redWidth = static_cast<int>(std::trunc(static_cast<float>(t) * (1 - s)));
    const int savedRed = c.redPanel->GetWidth();
    c.greenPanel->SetWidth(t - redWidth);
    c.redPanel->SetWidth(redWidth);
    painter.Stamp(*c.greenPanel, c.greenPanel->GetLeft(), c.greenPanel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.redPanel, c.greenPanel->GetLeft() + t - redWidth, c.greenPanel->GetTop(), nullptr, nullptr);
    c.greenPanel->SetWidth(t);
    c.redPanel->SetWidth(savedRed);
    const std::string buyRate = StringPrintf("%.01f%%", static_cast<double>((1 - s) * 100));
    const std::string sellRate = StringPrintf("%.01f%%", static_cast<double>(s * 100));
    if (c.buyRateLabel)
        painter.Stamp(*c.buyRateLabel, c.buyRateLabel->GetLeft(), c.buyRateLabel->GetTop(), &buyRate, nullptr);
    if (c.sellRateLabel)
        painter.Stamp(*c.sellRateLabel, c.sellRateLabel->GetLeft(), c.sellRateLabel->GetTop(), &sellRate, nullptr);
}

void Titles(ChartPainter& painter, const BestFiveStamps& c)
{
    if (!c.buyVTitleLabel || !c.buyTitleLabel || !c.sellTitleLabel || !c.sellVTitleLabel)
        return;
    painter.SetColor(kUp);
    painter.Outline(static_cast<float>(c.buyVTitleLabel->GetLeft()), static_cast<float>(c.buyVTitleLabel->GetTop()),
        static_cast<float>(c.buyTitleLabel->GetLeft() + c.buyTitleLabel->GetWidth() - c.buyVTitleLabel->GetLeft()),
        static_cast<float>(c.buyVTitleLabel->GetHeight()));
    painter.Stamp(*c.buyVTitleLabel, c.buyVTitleLabel->GetLeft(), c.buyVTitleLabel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.sellVTitleLabel, c.sellVTitleLabel->GetLeft(), c.sellVTitleLabel->GetTop(), nullptr, nullptr);
    painter.SetColor(kDown);
    painter.Outline(static_cast<float>(c.sellTitleLabel->GetLeft()), static_cast<float>(c.sellTitleLabel->GetTop()),
        static_cast<float>(c.sellVTitleLabel->GetLeft() + c.sellVTitleLabel->GetWidth() - c.sellTitleLabel->GetLeft()),
        static_cast<float>(c.sellTitleLabel->GetHeight()));
    painter.Stamp(*c.buyTitleLabel, c.buyTitleLabel->GetLeft(), c.buyTitleLabel->GetTop(), nullptr, nullptr);
    painter.Stamp(*c.sellTitleLabel, c.sellTitleLabel->GetLeft(), c.sellTitleLabel->GetTop(), nullptr, nullptr);
}

void Levels(ChartPainter& painter, const BestFiveBook& book, const std::vector<std::pair<float, float>>& depth, VC_Control* bar,
    bool growLeft, VC_Label& volumeLabel, VC_Label& priceLabel)
{
    const int rowHeight = volumeLabel.GetHeight();
    for (std::size_t i = 0; i < depth.size(); ++i) {
        const int row = static_cast<int>(i);
        const auto [price, volume] = depth[i];
        const int vol = static_cast<int>(std::trunc(std::clamp(volume, -2.0e9f, 2.0e9f) + 0.5f));
        if (bar && book.largestVolume > 0 && vol >= 1) {
            const int full = bar->GetWidth();
            const int barWidth = static_cast<int>(static_cast<int64_t>(std::min(vol, book.largestVolume)) * full / book.largestVolume);
            bar->SetWidth(barWidth);
            painter.Stamp(*bar, growLeft ? bar->GetLeft() + full - barWidth : bar->GetLeft(), bar->GetTop() + row * rowHeight,
                nullptr, nullptr);
            bar->SetWidth(full);
        }
        const std::string volumeText = book.levelVolumeText(vol);
        painter.Stamp(volumeLabel, volumeLabel.GetLeft(), volumeLabel.GetTop() + row * volumeLabel.GetHeight(), &volumeText, nullptr);
        std::string priceText = "- -";
        ColorF colour = kWhite;
        bool boxed = false;
        if (price > 0) {
            priceText = StringPrintf("%.02f", static_cast<double>(price));
            const double p = price;
            if (p > book.reference) {
                colour = kUp;
                boxed = book.atLimit(p, true);
            } else if (p < book.reference) {
                colour = kDown;
                boxed = book.atLimit(p, false);
            }
        }
        const int top = priceLabel.GetTop() + row * priceLabel.GetHeight();
        if (boxed) {
            painter.SetColor(colour);
            painter.FillRect(static_cast<float>(priceLabel.GetLeft()), static_cast<float>(top), static_cast<float>(priceLabel.GetWidth()),
                static_cast<float>(priceLabel.GetHeight()));
            colour = kWhite;
        }
        painter.Stamp(priceLabel, priceLabel.GetLeft(), top, &priceText, &colour);
    }
}

} // namespace

void DrawBestFiveLadder(ChartPainter& painter, const BestFiveStamps& c, const BestFiveBook& book)
{
    static const std::vector<std::pair<float, float>> kNone;
    const auto& bids = book.bids ? *book.bids : kNone;
    const auto& asks = book.asks ? *book.asks : kNone;
    if (!c.panel)
        return;
    if (bids.empty() && asks.empty()) {
        if (c.noDataLabel)
            painter.Stamp(*c.noDataLabel, c.noDataLabel->GetLeft(), c.noDataLabel->GetTop(), nullptr, nullptr);
        return;
    }
    ShareBar(painter, c, book.sellPercent);
    Titles(painter, c);
    if (!c.buyVLabel || !c.sellVLabel || !c.buyLabel || !c.sellLabel)
        return;
    Levels(painter, book, bids, c.buyPanel, true, *c.buyVLabel, *c.buyLabel);
    Levels(painter, book, asks, c.sellPanel, false, *c.sellVLabel, *c.sellLabel);

    // The totals under the levels.
    const int n = static_cast<int>(bids.size());
    const int h = c.sellVLabel->GetHeight();
    const float lineY = static_cast<float>(c.sellVLabel->GetTop() + n * h);
    painter.SetColor(kSeparator);
    painter.Line(static_cast<float>(c.panel->GetLeft()), lineY, static_cast<float>(c.panel->GetLeft() + c.panel->GetWidth()), lineY, 1);
    const std::string sellTotal = book.totalVolumeText(book.askTotal);
    const std::string buyTotal = book.totalVolumeText(book.bidTotal);
    painter.Stamp(*c.sellVLabel, c.sellVLabel->GetLeft(), c.sellVLabel->GetTop() + n * h, &sellTotal, nullptr);
    painter.Stamp(*c.buyVLabel, c.buyVLabel->GetLeft(), c.buyVLabel->GetTop() + n * h, &buyTotal, nullptr);
}
