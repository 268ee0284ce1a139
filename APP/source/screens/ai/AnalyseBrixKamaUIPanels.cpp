// The KAMA tab's side panels: the score cells and stars, the buy/sell ring with the day's candle,
// the five-level book and the tick list's cells.
#include "screens/ai/AnalyseBrixKamaUI.h"

#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>

namespace {

// Stamps the picture panel once per offset, side by side from its layout place, each showing the
// part of its picture that starts at the offset.
template <std::size_t N>
void StampFrames(ChartPainter& painter, VC_BitPanel& picture, const std::array<double, N>& offsets)
{
    const ImageProperty saved = picture.GetGlyph();
    for (std::size_t i = 0; i < N; ++i) {
        ImageProperty frame = saved;
        frame.u = static_cast<float>(offsets[i]);
        picture.SetGlyph(frame);
        painter.Stamp(picture, picture.GetLeft() + static_cast<int>(i) * picture.GetWidth(), picture.GetTop(), nullptr, nullptr);
    }
    picture.SetGlyph(saved);
}

} // namespace

void AnalyseBrixKamaUI::DrawScoreCells(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (scorePanel)
        StampFrames(painter, *scorePanel, scoreCells);
    if (starPanel)
        StampFrames(painter, *starPanel, starCells);
}

void AnalyseBrixKamaUI::DrawGauge(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    const float left = static_cast<float>(panel->GetLeft());
    const float top = static_cast<float>(panel->GetTop());
    if (bullPanel)
        painter.ImageFan(*bullPanel, left, top, buyFan, kEvenColour);
    if (bearPanel)
        painter.ImageFan(*bearPanel, left, top, sellFan, kEvenColour);
    // Before the day's first trade there is no candle to draw.
    if (!(dayHigh > 0) || !(dayLow > 0) || !(lastPrice > 0))
        return;
    const int h = panel->GetHeight() / 2;
    const float g = top + static_cast<float>(h) / 2;
    const double range = dayHigh - dayLow;
    // A day that traded at one price draws its candle as a flat line through the middle.
    const auto yOf = [&](double price) {
        return range > 0 ? static_cast<float>((dayHigh - price) * h / range) + g : g + static_cast<float>(h) / 2;
    };
    const float yPrice = yOf(lastPrice);
    const float yMid = yOf(midLinePrice);
    const ColorF& colour = lastPrice > midLinePrice ? kRiseColour : lastPrice < midLinePrice ? kFallColour : kEvenColour;
    const float bodyTop = std::min(yPrice, yMid);
    const float bodyHeight = std::fabs(yPrice - yMid);
    const float cx = left + static_cast<float>(panel->GetWidth() / 2);
    const float bw = static_cast<float>(panel->GetWidth() / 8);
    painter.SetColor(colour);
    if (range > 0)
        painter.Line(cx, g, cx, g + static_cast<float>(h), 1);
    if (bodyHeight > 1)
        painter.FillRect(cx - bw / 2, bodyTop, bw, bodyHeight);
    else
        painter.Line(cx - bw / 2, bodyTop, cx + bw / 2, bodyTop, 1);
}

void AnalyseBrixKamaUI::DrawFivePriceBook(VC_Control* panel)
{
    if (!panel)
        return;
    const StockPageHost& frame = *pageFrame;
    const BestFiveLook look { .reference = refPrice, .limitUp = frame.limitUpPrice, .limitDown = frame.limitDownPrice,
        .sellPercent = frame.sellPercent, .shareKnown = frame.sellPercentKnown };
    if (book.Empty() && noDataLabels[1]) {
        Painter().StampOver(noDataLabels[1], *panel);
        return;
    }
    DrawBestFiveLadder(Painter(), bookStamps, book, look);
}

void AnalyseBrixKamaUI::DrawTickCell(VC_Control* list, int cell, const Rect& rect)
{
    if (auto* box = dynamic_cast<VC_Listbox*>(list))
        ::DrawTickCell(*box, cell, rect, 6);
}
