#include "screens/dashboard/ViewExpChartUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/dashboard/ChartUnitCaption.h"
#include "screens/dashboard/ChartUnitDrawing.h"
#include "screens/market/MiniChartSeries.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/MarketColours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFutureKind = 3007;

} // namespace

void ViewExpChartUI::SetIndexKind(int kind)
{
    // The figures shown stay through a stream error (the record goes with the connection), not
    // across another index.
    if (kind != indexKind)
        shownFigures = {};
    indexKind = kind;
    streamKey.clear();
    destination = GetString(kind + 2);
}

void ViewExpChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!streamKey.empty() || destination.empty())
        return;
    streamKey = Subscriptions().Index(destination);
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    if (record && !record->IsEmpty())
        Reload();
}

bool ViewExpChartUI::ShowIndexCaption()
{
    if (indexKind <= 0)
        return false;
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    IndexFigures read;
    int count = 0;
    std::string timeText;
    if (record && record->GetQuote(read.price, read.change, read.percent, count, read.value, timeText)) {
        read.read = true;
        shownFigures = read;
    }
    if (!shownFigures.read)
        return false;
    double price = shownFigures.price, change = shownFigures.change, percent = shownFigures.percent;
    const double value = shownFigures.value;
    std::tm now {};
    GetTaiwanLocalTime(now);
    if (chartunit::IndexPreOpen(now, TradingDay()))
        change = percent = 0;
    if (!std::isfinite(change) || !std::isfinite(percent))
        change = percent = 0;
    std::string name = GetString(indexKind);
    if (indexKind != kFutureKind)
        name = chartunit::FirstHalfOfCharacters(name);
    const bool old = Looks().Old(StreamSource::Index(destination));
    const char* colour = streamlook::Hex(old, chartunit::ChangeColour(change));
    std::string line = chartunit::FillCaptionTemplate(CaptionTemplate(), (nameViewer ? nameViewer->GetFont().size : 0) + 2,
        { name, colour, GetString(9, price), colour, chartunit::IndexChangeText(change, percent) });
    line = chartunit::CutToBytes(line, chartunit::kCaptionMaxLength);
    // The day's traded value in units of 100 million (the unit of the text).
    const std::string traded = GetString(58, std::isfinite(value) ? value / 1e8 : 0.0);
    ApplyCaption(line, old ? " <font color=\"" + std::string(kOldQuoteHex) + "\">" + traded + "</font>" : " " + traded);
    return true;
}

void ViewExpChartUI::RefreshCaption()
{
    ShowIndexCaption();
}

void ViewExpChartUI::LoadBars()
{
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    if (!record || record->IsEmpty())
        return;
    bars.clear();
    ShowIndexCaption();
    double openValue = 0, high = 0, low = 0, previousClose = 0;
    double price = 0, change = 0, percent = 0, value = 0;
    int count = 0;
    std::string timeText;
    const bool quoted = record->GetQuote(price, change, percent, count, value, timeText);
    if (quoted)
        record->GetOpenHighLowPrevClose(openValue, high, low, previousClose);
    else
        high = low = 0;
    const std::vector<std::string> lines = record->dataRows;
    if (lines.empty())
        return;
    // One day's line: before the open none of the finished session's against the new reference.
    bars = chartunit::IndexBars(lines, MinuteChartFromDay());
    if (high <= 0 || low <= 0) {
        float highest = 0, lowest = 9999999.0f;
        for (const ChartUnitBar& bar : bars) {
            highest = std::max(highest, bar.close);
            lowest = std::min(lowest, bar.close);
        }
        high = highest;
        low = lowest;
    }
    const ChartPriceRange range = chartunit::WholePercentRange(previousClose, high, low);
    topPrice = range.top;
    bottomPrice = range.bottom;
    referencePrice = previousClose;
}

void ViewExpChartUI::DrawChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartUnitPicture picture;
    picture.bars = &bars;
    picture.range = { topPrice, bottomPrice };
    picture.reference = static_cast<float>(referencePrice);
    picture.axis = Axis();
    DrawChartUnit(Painter(), PanelBox::Of(*panel), picture, dateLabel);
}

ChartUnitAxis ViewExpChartUI::Axis() const
{
    return ChartUnitAxis::Index;
}

void ViewExpChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventIndexStreamReady:
        if (!streamKey.empty() && message.text == streamKey)
            Reload();
        break;
    case EventIndexStreamError:
        SetIndexKind(indexKind);
        break;
    default:
        break;
    }
    ViewChartUI::OnEvent(message, handled);
}
